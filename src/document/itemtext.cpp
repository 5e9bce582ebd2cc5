#include "document/itemtext.h"

#include "base/error.h"
#include "document/itembase.h"
#include "document/textstr.h"
#include "base/settings.h"

#include <QRegularExpression>

namespace {

// Leading and trailing characters up to the blank go, as in the old program.
QString TrimBlanks(const QString &text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

// At most count characters, never half of a surrogate pair.
QString CutText(const QString &text, qsizetype count)
{
    if (text.size() <= count)
        return text;
    if (count > 0 && text[count - 1].isHighSurrogate())
        --count;
    return text.left(count);
}

// Colours of text records are strings holding an integer (decimal or "$" hex).
TColor ParseColor(const QString &text)
{
    bool ok = false;
    qint32 value = text.toInt(&ok, 10);
    if (!ok && text.startsWith(u'$'))
        value = static_cast<qint32>(text.mid(1).toUInt(&ok, 16));
    if (!ok || text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        throw SitelarksError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return static_cast<TColor>(value);
}

} // namespace

TItemText::TItemText(TBaseObject *owner) : TGfxItemBase(owner)
{
    ApplyMediaName();
    const TTextDefaults &d = TextDefaults();
    Font.Name = d.FontName;
    Font.Size = d.FontSize;
    Font.Color = d.FontColor;
    Spacing = d.FontSpacing;
    TextStyle = d.FontStyle;
    TextAlign = static_cast<quint8>(d.FontAlign);
    MeasureText();
}

QString TItemText::MediaName() const
{
    return FLines.isEmpty() ? QStringLiteral("None") : CutText(TrimBlanks(FLines.first()), 25);
}

void TItemText::ApplyMediaName()
{
    if (TItemBase *item = Item())
        item->FName = FLines.isEmpty() ? QStringLiteral("NoName") : CutText(TrimBlanks(FLines.first()), 10);
}

void TItemText::SetEffect(TTextEffect effect, bool on)
{
    if (on)
        Effects |= quint8(1u << effect);
    else
        Effects &= quint8(~(1u << effect));
}

// TextFont and MeasureText belong to the text layout (motion/textlayout.cpp).

void TItemText::SetLines(const QStringList &lines)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    // Built apart first: lines may be the text's own FLines.
    QStringList split;
    for (const QString &line : lines)
        split += line.split(breaks);
    FLines = split;
    MeasureText();
    ApplyMediaName();
}

void TItemText::SetTextColor(TColor color)
{
    Font.Color = color;
    RememberTextDefaults(*this);
}

void TItemText::SetFontName(const QString &name)
{
    Font.Name = CutText(name, 31);
    MeasureText();
    RememberTextDefaults(*this);
}

void TItemText::SetSize(qint32 size)
{
    Font.Size = size;
    MeasureText();
    RememberTextDefaults(*this);
}

void TItemText::SetTextStyle(qint32 style)
{
    TextStyle = style;
    MeasureText();
    RememberTextDefaults(*this);
}

void TItemText::SetSpacing(qint32 spacing)
{
    Spacing = spacing;
    MeasureText();
    RememberTextDefaults(*this);
}

void TItemText::SetTextAlign(quint8 align)
{
    TextAlign = align;
}

void TItemText::SaveFields(TTextStr &stream, const QString &label)
{
    stream.WriteLn(label, static_cast<qint32>(FLines.size()));
    // Quoted, so that leading blanks and quotes of the text survive reading.
    for (const QString &line : FLines)
        stream.WriteLn(label, QStringLiteral("'") + line + QStringLiteral("'"));
    stream.WriteLn(label, static_cast<qint32>(Font.Color));
    stream.WriteLn(label, Font.Name);
    stream.WriteLn(label, Font.Size);
    stream.WriteLn(label, TextStyle);
    stream.WriteLn(label, static_cast<qint32>(TextAlign));
    stream.WriteLn(label, Spacing);
    for (TTextEffect effect : {teBlink, TeTolaat, teElastic, teTypeWriter, teShrink})
        stream.WriteLn(label, HasEffect(effect));
    stream.WriteLn(label, EffectsEnabled);
    stream.WriteLn(label, EffectDelay);
}

void TItemText::LoadFields(TTextStr &stream)
{
    const qint32 count = ReadCount(stream, QStringLiteral("Invalid number of text lines %1 in card data"));
    if (count > 0) {
        QStringList lines;
        for (qint32 i = 0; i < count; ++i)
            lines.append(ReadString(stream));
        FLines = lines;
    }
    Font.Color = ParseColor(ReadString(stream));
    Font.Name = CutText(ReadString(stream), 31);
    Font.Size = stream.ReadLong();
    TextStyle = stream.ReadLong();
    TextAlign = static_cast<quint8>(stream.ReadLong());
    Spacing = stream.ReadLong();
    if (stream.OldFormat) {
        // The old layout keeps one more record here, of no use any more.
        QString unknown;
        TBaseObject *discarded = TBaseObject::LoadClass(stream, this, &unknown);
        if (!discarded)
            throw SitelarksError(QStringLiteral("Unknown object class \"%1\" in card data").arg(unknown));
        delete discarded;
    } else {
        for (TTextEffect effect : {teBlink, TeTolaat, teElastic, teTypeWriter, teShrink})
            SetEffect(effect, stream.ReadBool());
        EffectsEnabled = stream.ReadBool();
        EffectDelay = stream.ReadLong();
    }
    MeasureText();
    ApplyMediaName();
}

// -------------------------------------------------------------- text defaults

TTextDefaults &TextDefaults()
{
    static TTextDefaults defaults = [] {
        const TSettings &s = Settings();
        return TTextDefaults{s.FontName, s.FontSize, s.FontColor, s.FontSpacing, s.FontStyle, s.FontAlign};
    }();
    return defaults;
}

void CopyTextDefaultsFromSettings()
{
    const TSettings &s = Settings();
    TextDefaults() = TTextDefaults{s.FontName, s.FontSize, s.FontColor, s.FontSpacing, s.FontStyle, s.FontAlign};
}

void RememberTextDefaults(const TItemText &text)
{
    TTextDefaults &d = TextDefaults();
    d.FontName = text.Font.Name;
    d.FontSize = text.Font.Size;
    d.FontColor = text.Font.Color;
    d.FontSpacing = text.Spacing;
    d.FontStyle = text.TextStyle;
    d.FontAlign = text.TextAlign;
    TSettings &s = Settings();
    s.FontName = d.FontName;
    s.FontSize = d.FontSize;
    s.FontColor = d.FontColor;
    s.FontSpacing = d.FontSpacing;
    s.FontStyle = d.FontStyle;
    s.FontAlign = d.FontAlign;
}

void ApplyTextDefaults(TItemText &text)
{
    const TTextDefaults &d = TextDefaults();
    text.Font.Name = d.FontName;
    text.Font.Size = d.FontSize;
    text.Font.Color = d.FontColor;
    text.Spacing = d.FontSpacing;
    text.TextStyle = d.FontStyle;
    text.TextAlign = static_cast<quint8>(d.FontAlign);
    text.MeasureText();
}
