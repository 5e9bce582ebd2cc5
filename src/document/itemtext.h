#pragma once
// Text graphics: lines of text with font, colour, alignment and text effects,
// and the process-wide defaults for new texts.
#include "base/colors.h"
#include "document/gfxitem.h"

#include <QFont>
#include <QStringList>

// Bits of TItemText::Effects.
enum TTextEffect : quint8 { teBlink = 0, teNervous = 1, teElastic = 2, teTypeWriter = 3, teShrink = 4, TeTolaat = 5 };

struct TTextFont
{
    TColor Color = 0;
    QString Name;    // at most 31 characters
    qint32 Size = 0; // points
};

class TItemText : public TGfxItemBase
{
public:
    explicit TItemText(TBaseObject *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TItemText"); }
    QString ClassDesc() const override { return QStringLiteral("Text"); }

    // First line trimmed, at most 25 characters, or "None".
    QString MediaName() const override;
    // Item name: first line trimmed, at most 10 characters, or "NoName".
    void ApplyMediaName() override;
    int GetWidth() const override { return FTextWidth; }
    int GetHeight() const override { return FTextHeight; }
    // Drawing, the preview of the first letters and the effect counters
    // (motion/texteffects.cpp, motion/textlayout.cpp).
    void Draw(QPainter &painter, TDrawStyle style) override;
    bool HitTest(int x, int y) const override;
    QRect GetBounds() const override;
    void DrawPreview(QPainter &painter, QPoint point) override;
    void AdvanceTo(qint32 frame) override;

    // Measures the text block: width and height, and the item's drawing margins.
    void MeasureText();
    // The font the text is measured and drawn with, at a size in points.
    QFont TextFont(qint32 size) const;
    bool HasEffect(TTextEffect effect) const { return Effects & (1u << effect); }
    // An effect that is chosen while the effects are enabled.
    bool EffectActive(TTextEffect effect) const { return EffectsEnabled && HasEffect(effect); }
    // No effect applies: not enabled, or none chosen (the alignment then holds).
    bool WithoutEffects() const { return !EffectsEnabled || (Effects & 0x3F) == 0; }
    void SetEffect(TTextEffect effect, bool on);

    // Property setters; changing the look also makes it the text defaults.
    void SetLines(const QStringList &lines); // line breaks inside an entry split it
    void SetTextColor(TColor color);
    void SetFontName(const QString &name);
    void SetSize(qint32 size);
    void SetTextStyle(qint32 style);
    void SetSpacing(qint32 spacing);
    void SetTextAlign(quint8 align);

    QStringList FLines;
    TTextFont Font;
    qint32 Spacing = 0;
    qint32 TextStyle = 0;  // bit 0 bold, bit 1 italic
    quint8 TextAlign = 0;  // 0 left, 1 right, 2 centre
    qint32 EffectDelay = 1;
    quint8 Effects = 0;
    bool EffectsEnabled = false;
    // Layout: the measured block and the effect counters.
    qint32 FTextWidth = 0, FTextHeight = 0;
    qint32 FZoomSize = 0, FEffectPos = 0, FStretch = 0;

protected:
    void SaveFields(TTextStr &stream, const QString &label) override;
    void LoadFields(TTextStr &stream) override;
};

// Font name, size, colour, spacing, style and alignment of new texts.
struct TTextDefaults
{
    QString FontName;
    qint32 FontSize = 0;
    TColor FontColor = 0;
    qint32 FontSpacing = 0;
    qint32 FontStyle = 0;
    qint32 FontAlign = 0;
};

TTextDefaults &TextDefaults();
// From the settings FontName, FontSize, FontColor, FontSpacing, FontStyle, FontAlign.
void CopyTextDefaultsFromSettings();
// The text's six values become the defaults and the settings.
void RememberTextDefaults(const TItemText &text);
// The defaults go into the text, which is measured again.
void ApplyTextDefaults(TItemText &text);
