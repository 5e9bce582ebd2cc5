#pragma once
// What the text window edits of a text item, as plain data: its lines, font
// name, size, bold, italic and alignment. The window is filled from a
// TTextChoice and answers one; the commands below write it into the card.
//
//     TTextChoice choice = TextChoiceOf(*text);
//     if (form.Edit(choice, choice))
//         EditSelectedText(document, choice);
#include "document/itemtext.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class TCardDocument;
class TItemBase;

struct TTextChoice
{
    QStringList Lines;
    QString FontName;
    qint32 Size = 18;
    bool Bold = false, Italic = false;
    quint8 Align = 0; // 0 left, 1 right, 2 centre

    bool operator==(const TTextChoice &) const = default;
};

// The size a new or unreadable size box stands for, and the largest size.
constexpr qint32 DefaultTextSize = 18;
constexpr qint32 MaxTextSize = 200;

// The size box's number: DefaultTextSize for an empty text, one that is no
// number or below 1; MaxTextSize for anything above it.
qint32 ParseTextSize(const QString &text);
// The font list's entry for a font name (letter case ignored), in the list's
// spelling; the first entry when the name is not listed, so a card naming a
// font this installation does not offer is shown and kept with that one.
QString ListedFontName(const QString &name);

// What a text shows now (its font name as the font list has it).
TTextChoice TextChoiceOf(const TItemText &text);
// A new text: the text defaults and no lines.
TTextChoice NewTextChoice();
// Writes the choice through the text's setters (measured again, and the
// look becomes the text defaults); the item takes its name from the first line.
void ApplyTextChoice(TItemText &text, const TTextChoice &choice);

// Whether the text shows the choice already (its font name as stored).
bool TextShowsChoice(const TItemText &text, const TTextChoice &choice);

// The selected text item takes the choice: undo code 13 ("replace item"),
// seek, panels and cast list refreshed. False (no undo step) when no text
// item is selected, while playing or drawing a path, when the choice has no
// lines, or when it changes nothing.
bool EditSelectedText(TCardDocument &document, const TTextChoice &choice);
// A new text item at the stage centre showing the choice, selected: undo
// code 9 ("add item"). nullptr without a scene, while playing or drawing a
// path, or for a choice without lines.
TItemBase *InsertTextItem(TCardDocument &document, const TTextChoice &choice);
