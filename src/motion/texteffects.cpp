// Drawing a text item at a frame: the layout of its lines and the five text
// effects (blink, wave, bungee, typewriter, zoom).
#include "document/itembase.h"
#include "document/itemtext.h"
#include "base/rendersettings.h"
#include "motion/textlayout.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Pascal's Round: halves go to the even neighbour.
int RoundEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

constexpr QRgb Silver = 0xFFC0C0C0;

} // namespace

void TItemText::AdvanceTo(qint32 frame)
{
    if (!EffectsEnabled)
        return;
    // A delay of 0 from a damaged card would divide by zero.
    const qint32 d = std::max(1, EffectDelay);
    const qint32 rel = std::max(0, frame);
    if (HasEffect(teElastic)) {
        const qint32 b = (rel / d) % 60;
        FStretch = (b < 30 ? b : 60 - b) + 1;
    }
    if (HasEffect(teTypeWriter) || HasEffect(TeTolaat))
        FEffectPos = rel / d + 1;
    if (HasEffect(teShrink)) {
        const qint64 period = 10 * qint64(d);
        double r = 2.0 * double(rel % period) / double(period);
        if (r > 1)
            r = 2 - r;
        FZoomSize = std::max(1, RoundEven(r * Font.Size));
    }
}

void TItemText::Draw(QPainter &painter, TDrawStyle style)
{
    const TItemBase *item = Item();
    if (!item || !TextCanBeRendered())
        return;
    const bool plain = WithoutEffects();
    const bool zoom = EffectActive(teShrink);
    const bool wave = EffectActive(TeTolaat);
    const bool bungee = EffectActive(teElastic);
    const bool typewriter = EffectActive(teTypeWriter);
    const bool blink = EffectActive(teBlink);
    const qint32 size = zoom ? std::max(1, FZoomSize) : Font.Size;
    const auto font = LetterFont(Font.Name, size, TextStyle);
    const QRgb textColour = ColorToRgb(Font.Color);

    const QPen oldPen = painter.pen();
    const QFont oldFont = painter.font();
    {
        TLetterPainter letters(painter);
        const int lineHeight = font->Height();
        const int lines = int(FLines.size());
        int y = item->FPosY - item->FHalfHeight;
        if (zoom && lines > 0) // the shrunken block stays centred on the full one
            y += RoundEven((double(FTextHeight) / lines - lineHeight) * lines * 0.5);
        int i = 0; // letters so far, counted across the lines
        for (const QString &line : FLines) {
            if (line.isEmpty()) {
                y += lineHeight;
                continue;
            }
            const int w = font->TextWidth(line) + (LetterCount(line) - 1) * Spacing;
            int x = item->FPosX - item->FHalfWidth;
            if (plain) {
                if (TextAlign == 1)
                    x += FTextWidth - w;
                else if (TextAlign == 2)
                    x += (FTextWidth - w) / 2;
            }
            if (zoom)
                x += (FTextWidth - w) / 2;
            int pen = x;
            int p = 0;
            for (qsizetype at = 0; at < line.size();) {
                const char32_t c = NextLetter(line, at);
                ++p;
                ++i;
                if (typewriter && i > FEffectPos)
                    break;
                int dx = 0, dy = 0;
                auto letterFont = font;
                if (wave) {
                    qint32 waveSize = size;
                    if (i == FEffectPos - 1 || i == FEffectPos + 1)
                        waveSize = 2 * size;
                    else if (i == FEffectPos)
                        waveSize = 3 * size;
                    if (waveSize != size) {
                        letterFont = LetterFont(Font.Name, waveSize, TextStyle);
                        dy = -2 * (waveSize / 2 - size / 2);
                    }
                }
                if (bungee)
                    dx = p * FStretch;
                QRgb colour = textColour;
                if (style == dsDimmed)
                    colour = Silver;
                else if (blink)
                    colour = ColorToRgb(NextBlinkColor());
                letters.Add(letterFont, colour, pen + dx, y + dy, c);
                // The shift of a bungee letter carries over to the ones after it.
                pen += dx + letterFont->Letter(c).Advance + Spacing;
            }
            y += lineHeight;
        }
    }
    painter.setPen(oldPen);
    painter.setFont(oldFont);
}
