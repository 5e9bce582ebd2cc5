#include "media/transcolor.h"

namespace {

constexpr TColor DefaultKey = 0x0000FF00;

TColor Rgb(int red, int green, int blue)
{
    return TColor(red) | (TColor(green) << 8) | (TColor(blue) << 16);
}

} // namespace

QString TransColorEntry(TColor color)
{
    color &= 0xFFFFFF;
    if (color == DefaultKey)
        return QStringLiteral("Default (0,255,0)");
    return QStringLiteral("%1,%2,%3").arg(color & 0xFF).arg((color >> 8) & 0xFF).arg((color >> 16) & 0xFF);
}

bool TransColorOfEntry(const QString &entry, TColor &color)
{
    if (entry == QLatin1String("Default (0,255,0)")) {
        color = DefaultKey;
        return true;
    }
    const QStringList parts = entry.split(QLatin1Char(','));
    if (parts.size() != 3)
        return false;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        rgb[i] = parts[i].toInt(&ok);
        if (!ok || rgb[i] < 0 || rgb[i] > 255)
            return false;
    }
    color = Rgb(rgb[0], rgb[1], rgb[2]);
    return true;
}

int TTransColorList::IndexOf(TColor color) const
{
    for (int i = 0; i < int(FEntries.size()); ++i) {
        TColor listed = 0;
        if (TransColorOfEntry(FEntries[i], listed) && listed == (color & 0xFFFFFF))
            return i;
    }
    return -1;
}

int TTransColorList::Note(TColor color)
{
    const int index = IndexOf(color);
    if (index >= 0)
        return index;
    FEntries.append(TransColorEntry(color));
    return int(FEntries.size()) - 1;
}

TTransColorList &TransColorList()
{
    static TTransColorList list;
    return list;
}

bool IsColorBoxKey(QChar key)
{
    return (key >= u'0' && key <= u'9') || key == u'+' || key == u'-' || key == u'.' || key == u'\b'
           || key == u'\r' || key == u'\n';
}

QString StepColorBox(const QString &text, int delta)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return QString::number((ok ? value : 0) + delta);
}

int ApplyColorBox(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 0 && value <= 255 ? value : 0;
}

TColor ColorOfBoxes(const QString &red, const QString &green, const QString &blue)
{
    return Rgb(ApplyColorBox(red), ApplyColorBox(green), ApplyColorBox(blue));
}

QString TransColorLockedText()
{
    return QStringLiteral("Transparent color can be modified only when there are no items on the stage.");
}

bool ChangeTransparentColor(TColor chosen)
{
    chosen &= 0xFFFFFF;
    if (chosen == Settings().TransparentColor)
        return false;
    Settings().TransparentColor = chosen;
    return true;
}
