#include "commands/textcommands.h"

#include "base/datafiles.h"
#include "commands/carddocument.h"
#include "commands/mediacommands.h"
#include "commands/undohistory.h"
#include "commands/undonames.h"
#include "document/card.h"
#include "document/itembase.h"
#include "motion/playback.h"

namespace {

constexpr qint32 BoldBit = 1, ItalicBit = 2;

} // namespace

qint32 ParseTextSize(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < 1)
        return DefaultTextSize;
    return qint32(qMin<qint64>(value, MaxTextSize));
}

QString ListedFontName(const QString &name)
{
    const QStringList &fonts = DataLists().FontNames;
    for (const QString &font : fonts)
        if (font.compare(name, Qt::CaseInsensitive) == 0)
            return font;
    return fonts.isEmpty() ? name : fonts.first();
}

TTextChoice TextChoiceOf(const TItemText &text)
{
    TTextChoice choice;
    choice.Lines = text.FLines;
    choice.FontName = ListedFontName(text.Font.Name);
    choice.Size = text.Font.Size;
    choice.Bold = text.TextStyle & BoldBit;
    choice.Italic = text.TextStyle & ItalicBit;
    choice.Align = text.TextAlign;
    return choice;
}

TTextChoice NewTextChoice()
{
    const TItemText text;
    TTextChoice choice = TextChoiceOf(text);
    choice.Lines.clear();
    return choice;
}

void ApplyTextChoice(TItemText &text, const TTextChoice &choice)
{
    qint32 style = text.TextStyle & ~(BoldBit | ItalicBit);
    if (choice.Bold)
        style |= BoldBit;
    if (choice.Italic)
        style |= ItalicBit;
    text.SetFontName(choice.FontName);
    text.SetSize(choice.Size);
    text.SetTextStyle(style);
    text.SetTextAlign(choice.Align);
    text.SetLines(choice.Lines);
    RememberTextDefaults(text);
}

bool TextShowsChoice(const TItemText &text, const TTextChoice &choice)
{
    TTextChoice now = TextChoiceOf(text);
    now.FontName = text.Font.Name;
    return now == choice;
}

bool EditSelectedText(TCardDocument &document, const TTextChoice &choice)
{
    TItemBase *item = document.Card().SelectedItem;
    if (!item || document.Playback().EditingBlocked() || choice.Lines.isEmpty())
        return false;
    auto *text = dynamic_cast<TItemText *>(item->FGfx);
    if (!text)
        return false;
    if (TextShowsChoice(*text, choice))
        return false;
    document.History().RecordUndo(ucReplaceItem);
    ApplyTextChoice(*text, choice);
    document.Playback().Seek();
    emit document.stageChanged();
    emit document.panelsChanged();
    emit document.castListChanged();
    return true;
}

TItemBase *InsertTextItem(TCardDocument &document, const TTextChoice &choice)
{
    if (choice.Lines.isEmpty())
        return nullptr;
    return InsertGraphicItem<TItemText>(document, [&](TItemText &text) { ApplyTextChoice(text, choice); });
}
