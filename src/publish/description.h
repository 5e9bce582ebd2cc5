#pragma once
// The card description that the player of a published card reads: every
// object of the card writes a flat record of values into a memory stream in
// applet mode, and the stream's lines are joined into one string (the ".dsc"
// file and the page's Card parameter).
//
//     TExportLists lists;
//     const QString dsc = BuildDescription(card, "shop", lists);
//     // lists.ExportImageList / ExportSoundList: the media to convert
#include "base/colors.h"

#include <QList>
#include <QString>
#include <QStringList>

class TActionBase;
class TCard;
class TGfxItemBase;
class TItemBase;
class TItemText;
class TScene;
class TTextStr;
struct TExportLists;

// 0x00BBGGRR (top byte ignored) -> R * 65536 + G * 256 + B.
qint32 JavaColor(TColor color);

// The player's name of an editor font: "Courier New" -> "Courier",
// "MS Sans Serif" -> "Dialog", "Arial" -> "Helvetica", "Times New Roman" ->
// "TimesRoman"; a name of the font list stays, any other is "TimesRoman".
QString JavaFontName(const QString &fontName);

// Point size -> pixels at 96 pixels per inch, rounded.
int TextPixelSize(qint32 pointSize);

// The lines of a description as one string: each line made safe (an empty
// line is "0", a line in single quotes loses them, '"' -> "/q", ';' -> "/c"),
// followed by ';', without the last ';'.
QString DescriptionString(const QStringList &lines);

// The x offset of every line of a text as the player places it (left
// alignment and texts running effects: 0).
QList<int> TextLineOffsets(const TItemText &text);

// Writes the records of a card's objects into a stream (its mode becomes
// smApplet) and collects the media they use.
class TDescriptionWriter
{
public:
    TDescriptionWriter(const TCard &card, TTextStr &stream, TExportLists &lists);

    // Base name + "/ver970815", the scene count, the scene records.
    void WriteCard(const QString &baseName);
    // The stage values, the item counts, the records of the scene's own items
    // and the closing item.
    void WriteScene(const TScene *scene);
    // The item record; position is the item's place in its scene's Items.
    void WriteItem(const TItemBase *item, qint32 position);
    void WriteAction(const TActionBase *action);

private:
    void WriteGraphic(const TGfxItemBase *graphic);
    void WriteText(const TItemText *text);
    void WriteActionList(const QList<class TBaseObject *> &actions);
    qint32 ItemPosition(const TItemBase *item) const;
    qint32 ScenePosition(const TScene *scene, const QString &sceneName) const;
    // A text value; one that begins with a single quote is quoted, so the
    // quote rule of the string leaves it whole.
    void Text(const QString &value);
    void Int(qint32 value);

    const TCard &FCard;
    TTextStr &FStream;
    TExportLists &FLists;
};

// The lines of the card's description for an export base name. Empties the
// lists first; afterwards they hold the media the description names.
QStringList DescriptionLines(const TCard &card, const QString &baseName, TExportLists &lists);

// DescriptionString(DescriptionLines(...)).
QString BuildDescription(const TCard &card, const QString &baseName, TExportLists &lists);
