#include "motion/pathdraw.h"

#include "base/pathmath.h"

#include <cmath>

TColor ContrastColor(TColor background)
{
    bool middle = true;
    for (int shift = 0; shift < 24; shift += 8) {
        const int c = (background >> shift) & 0xFF;
        middle = middle && c > 114 && 255 - c > 114;
    }
    return middle ? 0 : ~background & 0x00FFFFFF;
}

std::optional<std::array<qint32, 3>> ArrowHead(const QList<qint32> &samples, qsizetype h)
{
    const qsizetype at = 6 * h;
    if (h % 2 != 1 || at + 1 >= samples.size())
        return std::nullopt;
    const qint32 q = samples[at];
    const int dx = PointX(samples[at + 1]) - PointX(samples[at - 1]);
    const int dy = PointY(samples[at + 1]) - PointY(samples[at - 1]);
    if (dx == 0 && dy == 0)
        return std::nullopt;
    const double length = std::sqrt(double(dx) * dx + double(dy) * dy);
    const int ux = static_cast<int>(std::trunc(5 * dx / length));
    const int uy = static_cast<int>(std::trunc(5 * dy / length));
    const int bx = PointX(q) - ux;
    const int by = PointY(q) - uy;
    return std::array<qint32, 3>{q, PackPoint(bx - uy, by + ux), PackPoint(bx + uy, by - ux)};
}
