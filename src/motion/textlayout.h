#pragma once
// Fonts of text items and the letters drawn with them. Texts are measured and
// drawn letter by letter: a letter's width is its own advance (no kerning
// between letters), a line's width the sum of its letters' widths, and the
// height of every line the height of the font. Fonts are shared by name, size
// and style, and each keeps the letters it has measured.
#include "base/colors.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QStringView>

#include <memory>

class QPainter;

// Whether text can be measured and drawn at all: fonts need a QGuiApplication.
bool TextCanBeRendered();

// The pixel height of a size in points on the stage: the size is first made
// size x 96 / pixels per inch, as a screen font of that many points, so that a
// text keeps its pixel size on every screen.
int FontPixelSize(qint32 points);

// One code point of a text from index i on (a surrogate pair counts as one
// letter); i moves past it.
char32_t NextLetter(QStringView text, qsizetype &i);
// Number of letters (code points) of a text.
int LetterCount(QStringView text);

struct TLetter
{
    quint32 Glyph = 0;   // 0: the font lacks it, it is drawn as text
    int Advance = 0;     // pixels the pen moves
    int LeftBearing = 0; // negative: the letter reaches left of the pen
};

class TLetterFont
{
public:
    TLetterFont(const QString &name, int pixelSize, qint32 style);

    const QFont &Font() const { return FFont; }
    const QRawFont &Raw() const { return FRaw; }
    int Height() const { return FHeight; } // of every line, "Wg" and "A" alike
    int Ascent() const { return FAscent; }

    const TLetter &Letter(char32_t letter) const;
    // Sum of the letters' advances.
    int TextWidth(QStringView text) const;

private:
    QFont FFont;
    QFontMetrics FMetrics;
    QRawFont FRaw;
    int FHeight = 0;
    int FAscent = 0;
    mutable QHash<char32_t, TLetter> FLetters;
};

// The shared font of a name at a size in points with a style (bit 0 bold,
// bit 1 italic). Needs TextCanBeRendered().
std::shared_ptr<const TLetterFont> LetterFont(const QString &name, qint32 points, qint32 style);

// Paints letters one at a time, each at its own place, in its own font and
// colour; consecutive letters of the same font and colour go out together.
class TLetterPainter
{
public:
    explicit TLetterPainter(QPainter &painter) : FPainter(painter) {}
    ~TLetterPainter() { Flush(); }
    TLetterPainter(const TLetterPainter &) = delete;
    TLetterPainter &operator=(const TLetterPainter &) = delete;

    // The letter with the top-left of its line box at (x, top).
    void Add(const std::shared_ptr<const TLetterFont> &font, QRgb colour, int x, int top, char32_t letter);
    void Flush();

private:
    QPainter &FPainter;
    std::shared_ptr<const TLetterFont> FFont;
    QRgb FColour = 0;
    QList<quint32> FGlyphs;
    QList<QPointF> FPositions;
};
