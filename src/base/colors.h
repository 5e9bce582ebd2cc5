#pragma once
// Windows colour values 0x00BBGGRR and their conversion to Qt colours.
#include <QColor>
#include <cstdint>

using TColor = std::uint32_t;

inline QRgb ColorToRgb(TColor c)
{
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline TColor RgbToColor(QRgb rgb)
{
    return TColor(qRed(rgb)) | (TColor(qGreen(rgb)) << 8) | (TColor(qBlue(rgb)) << 16);
}

inline QColor ToQColor(TColor c)
{
    return QColor::fromRgb(ColorToRgb(c));
}
