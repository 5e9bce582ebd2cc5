#include "motion/textlayout.h"

#include "document/itembase.h"
#include "document/itemtext.h"
#include "base/rendersettings.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace {

// Windows' MulDiv: a * b / c rounded half away from zero.
int MulDiv(qint64 a, qint64 b, qint64 c)
{
    if (c == 0)
        return 0;
    const qint64 product = a * b;
    const qint64 half = (product < 0) != (c < 0) ? -(std::abs(c) / 2) : std::abs(c) / 2;
    return static_cast<int>((product + half) / c);
}

struct TFontKey
{
    QString Name;
    int PixelSize;
    qint32 Style;
    bool operator==(const TFontKey &other) const = default;
};

size_t qHash(const TFontKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.Name, key.PixelSize, key.Style);
}

// Zoom and wave sizes make a few dozen fonts per text at most; a cache that
// grows beyond this is emptied (fonts in use live on through their holders).
constexpr qsizetype MaxCachedFonts = 256;

} // namespace

bool TextCanBeRendered()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

int FontPixelSize(qint32 points)
{
    const int ppi = std::max(1, RenderSettings().PixelsPerInch);
    const int screenPoints = MulDiv(points, 96, ppi);
    return std::max(1, MulDiv(screenPoints, ppi, 72));
}

char32_t NextLetter(QStringView text, qsizetype &i)
{
    const QChar c = text[i++];
    if (c.isHighSurrogate() && i < text.size() && text[i].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[i++]);
    return c.unicode();
}

int LetterCount(QStringView text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++count)
        NextLetter(text, i);
    return count;
}

// ---------------------------------------------------------------- TLetterFont

static QFont MakeFont(const QString &name, int pixelSize, qint32 style)
{
    QFont font(name);
    font.setPixelSize(pixelSize);
    font.setBold(style & 1);
    font.setItalic(style & 2);
    // Letters are placed one by one, so pairs are never kerned.
    font.setKerning(false);
    return font;
}

TLetterFont::TLetterFont(const QString &name, int pixelSize, qint32 style)
    : FFont(MakeFont(name, pixelSize, style)), FMetrics(FFont), FRaw(QRawFont::fromFont(FFont))
{
    FHeight = FMetrics.height();
    FAscent = FMetrics.ascent();
}

const TLetter &TLetterFont::Letter(char32_t letter) const
{
    auto found = FLetters.constFind(letter);
    if (found != FLetters.constEnd())
        return *found;
    TLetter measured;
    const QString text = QString::fromUcs4(&letter, 1);
    measured.Advance = FMetrics.horizontalAdvance(text);
    measured.LeftBearing = text.size() == 1 ? FMetrics.leftBearing(text[0]) : 0;
    if (FRaw.isValid()) {
        const QList<quint32> glyphs = FRaw.glyphIndexesForString(text);
        if (glyphs.size() == 1)
            measured.Glyph = glyphs.first();
    }
    return *FLetters.insert(letter, measured);
}

int TLetterFont::TextWidth(QStringView text) const
{
    int width = 0;
    for (qsizetype i = 0; i < text.size();)
        width += Letter(NextLetter(text, i)).Advance;
    return width;
}

std::shared_ptr<const TLetterFont> LetterFont(const QString &name, qint32 points, qint32 style)
{
    static QHash<TFontKey, std::shared_ptr<const TLetterFont>> cache;
    const TFontKey key{name, FontPixelSize(points), style & 3};
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    if (cache.size() >= MaxCachedFonts)
        cache.clear();
    auto font = std::make_shared<const TLetterFont>(key.Name, key.PixelSize, key.Style);
    cache.insert(key, font);
    return font;
}

// ------------------------------------------------------------- TLetterPainter

void TLetterPainter::Add(const std::shared_ptr<const TLetterFont> &font, QRgb colour, int x, int top,
                         char32_t letter)
{
    const TLetter &l = font->Letter(letter);
    if (font != FFont || colour != FColour)
        Flush();
    FFont = font;
    FColour = colour;
    const QPointF baseline(x, top + font->Ascent());
    if (l.Glyph != 0) {
        FGlyphs.append(l.Glyph);
        FPositions.append(baseline);
        return;
    }
    // A letter of another font (a fallback) goes through the text engine.
    Flush();
    FPainter.setFont(font->Font());
    FPainter.setPen(QColor::fromRgb(colour));
    FPainter.drawText(baseline, QString::fromUcs4(&letter, 1));
}

void TLetterPainter::Flush()
{
    if (FGlyphs.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(FFont->Raw());
    run.setGlyphIndexes(FGlyphs);
    run.setPositions(FPositions);
    FPainter.setPen(QColor::fromRgb(FColour));
    FPainter.drawGlyphRun(QPointF(0, 0), run);
    FGlyphs.clear();
    FPositions.clear();
}

// ------------------------------------------------------------ TItemText

QFont TItemText::TextFont(qint32 size) const
{
    if (!TextCanBeRendered())
        return MakeFont(Font.Name, FontPixelSize(size), TextStyle);
    return LetterFont(Font.Name, size, TextStyle)->Font();
}

void TItemText::MeasureText()
{
    int width = 0, height = 0, overhang = 0, letterByLetter = 0;
    if (TextCanBeRendered()) {
        const auto font = LetterFont(Font.Name, Font.Size, TextStyle);
        for (const QString &line : FLines) {
            int letters = 0, sum = 0;
            for (qsizetype i = 0; i < line.size(); ++letters) {
                const TLetter &letter = font->Letter(NextLetter(line, i));
                if (letters == 0)
                    overhang = std::max(overhang, -letter.LeftBearing);
                sum += letter.Advance + Spacing;
            }
            const int lineWidth = sum - Spacing * std::min(letters, 1);
            width = std::max(width, lineWidth);
            letterByLetter = std::max(letterByLetter, sum);
            height += font->Height();
        }
    } else {
        // Without a GUI there are no fonts: an estimate from the size keeps the
        // item usable (tools without a GUI measure nothing they draw).
        const int pixels = FontPixelSize(Font.Size);
        for (const QString &line : FLines) {
            const int letters = LetterCount(line);
            const int sum = letters * (pixels / 2 + Spacing);
            width = std::max(width, sum - Spacing * std::min(letters, 1));
            letterByLetter = std::max(letterByLetter, sum);
            height += pixels + pixels / 5;
        }
    }
    FTextWidth = width;
    FTextHeight = height;
    if (TItemBase *item = Item()) {
        item->FMarginLeft = overhang;
        item->FMarginRight = std::max(0, letterByLetter - width);
    }
}

bool TItemText::HitTest(int x, int y) const
{
    const TItemBase *item = Item();
    if (!item)
        return false;
    const int left = item->FPosX - item->FHalfWidth;
    const int top = item->FPosY - item->FHalfHeight;
    return x >= left && y >= top && x < left + FTextWidth && y < top + FTextHeight;
}

namespace {

// Previews show at most this many letters of each line.
constexpr int PreviewLetters = 5;

QStringView PreviewPart(QStringView line)
{
    qsizetype i = 0;
    for (int n = 0; n < PreviewLetters && i < line.size(); ++n)
        NextLetter(line, i);
    return line.left(i);
}

} // namespace

QRect TItemText::GetBounds() const
{
    if (!TextCanBeRendered())
        return TGfxItemBase::GetBounds();
    const auto font = LetterFont(Font.Name, Font.Size, TextStyle);
    int width = 0;
    for (const QString &line : FLines) {
        const QStringView part = PreviewPart(line);
        if (part.isEmpty())
            continue;
        qsizetype i = 0;
        const int overhang = std::max(0, -font->Letter(NextLetter(part, i)).LeftBearing);
        const int letters = LetterCount(part);
        width = std::max(width, overhang + font->TextWidth(part) + (letters - 1) * Spacing);
    }
    return QRect(0, 0, width, font->Height() * int(FLines.size()));
}

void TItemText::DrawPreview(QPainter &painter, QPoint point)
{
    if (!TextCanBeRendered())
        return;
    const auto font = LetterFont(Font.Name, Font.Size, TextStyle);
    const QRgb colour = ColorToRgb(Font.Color);
    const QPen oldPen = painter.pen();
    const QFont oldFont = painter.font();
    {
        TLetterPainter letters(painter);
        int y = point.y();
        for (const QString &line : FLines) {
            const QStringView part = PreviewPart(line);
            int x = point.x();
            for (qsizetype i = 0; i < part.size();) {
                const bool first = i == 0;
                const char32_t c = NextLetter(part, i);
                if (first) // what the first letter reaches left of the pen stays inside
                    x += std::max(0, -font->Letter(c).LeftBearing);
                letters.Add(font, colour, x, y, c);
                x += font->Letter(c).Advance + Spacing;
            }
            y += font->Height();
        }
    }
    painter.setPen(oldPen);
    painter.setFont(oldFont);
}
