#include "exampleart.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>
#include <cstdint>

namespace {

QImage Transparent(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void Cloud(QPainter &p, double x, double y, double scale)
{
    QPainterPath path;
    path.addEllipse(QPointF(x, y), 18 * scale, 9 * scale);
    path.addEllipse(QPointF(x + 14 * scale, y - 5 * scale), 12 * scale, 9 * scale);
    path.addEllipse(QPointF(x - 13 * scale, y - 2 * scale), 10 * scale, 7 * scale);
    path.setFillRule(Qt::WindingFill);
    p.fillPath(path.simplified(), QColor(255, 255, 255, 200));
}

} // namespace

QPainterPath StarPath(QPointF centre, double outer, double inner, double angle, int points)
{
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = angle + i * M_PI / points - M_PI / 2;
        const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

QImage SkyBackdrop(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(60, 130, 220));
    sky.setColorAt(1, QColor(190, 225, 255));
    p.fillRect(image.rect(), sky);
    Cloud(p, width * 0.12, height * 0.35, 1.0);
    Cloud(p, width * 0.45, height * 0.25, 0.8);
    Cloud(p, width * 0.78, height * 0.45, 1.1);
    return image;
}

QImage SunPicture(int size)
{
    QImage image = Transparent(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 190, 40));
    p.drawPath(StarPath(c, size * 0.48, size * 0.33, 0, 12));
    QRadialGradient face(c, size * 0.3, c - QPointF(size * 0.08, size * 0.08));
    face.setColorAt(0, QColor(255, 245, 150));
    face.setColorAt(1, QColor(255, 170, 20));
    p.setBrush(face);
    p.drawEllipse(c, size * 0.3, size * 0.3);
    p.setBrush(QColor(120, 60, 0));
    p.drawEllipse(c + QPointF(-size * 0.1, -size * 0.06), size * 0.035, size * 0.045);
    p.drawEllipse(c + QPointF(size * 0.1, -size * 0.06), size * 0.035, size * 0.045);
    p.setPen(QPen(QColor(120, 60, 0), std::max(1.5, size / 30.0), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - size * 0.15, c.y() - size * 0.08, size * 0.3, size * 0.24), 200 * 16, 140 * 16);
    return image;
}

QImage SparkleFrame(int size, int frame, int frames)
{
    QImage image = Transparent(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    const double phase = double(frame) / frames;
    const double pulse = 0.75 + 0.25 * std::sin(phase * 2 * M_PI);
    QRadialGradient glow(c, size * 0.5 * pulse);
    glow.setColorAt(0, QColor(255, 255, 255));
    glow.setColorAt(0.4, QColor(255, 230, 120));
    glow.setColorAt(1, QColor(255, 140, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawPath(StarPath(c, size * 0.48 * pulse, size * 0.12 * pulse, phase * M_PI / 2, 4));
    return image;
}

QImage ButtonPicture(int width, int height, const QString &label, QRgb top, QRgb bottom)
{
    QImage image = Transparent(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box(1, 1, width - 2, height - 2);
    QLinearGradient fill(0, 0, 0, height);
    fill.setColorAt(0, QColor(top));
    fill.setColorAt(1, QColor(bottom));
    p.setPen(QPen(QColor(255, 255, 255, 230), 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(box, height / 2.0, height / 2.0);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(int(height * 0.5));
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255));
    p.drawText(box, Qt::AlignCenter, label);
    return image;
}

QImage PlanePicture(int width, int height)
{
    QImage image = Transparent(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath wing;
    wing.moveTo(width * 0.02, height * 0.45);
    wing.lineTo(width * 0.98, height * 0.1);
    wing.lineTo(width * 0.45, height * 0.9);
    wing.lineTo(width * 0.38, height * 0.6);
    wing.closeSubpath();
    p.setPen(QPen(QColor(40, 60, 110), 1.2));
    p.setBrush(QColor(250, 250, 255));
    p.drawPath(wing);
    QPainterPath fold;
    fold.moveTo(width * 0.38, height * 0.6);
    fold.lineTo(width * 0.98, height * 0.1);
    fold.lineTo(width * 0.3, height * 0.98);
    fold.closeSubpath();
    p.setBrush(QColor(200, 210, 235));
    p.drawPath(fold);
    return image;
}

QByteArray ChimeWav()
{
    constexpr int rate = 11025;
    const int count = rate * 7 / 10;
    QByteArray samples;
    samples.reserve(count * 2);
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        // Two bell notes, the second entering after 150 ms.
        double v = std::exp(-5.0 * t) * (std::sin(2 * M_PI * 880 * t) + 0.3 * std::sin(2 * M_PI * 2640 * t));
        if (t > 0.15)
            v += std::exp(-5.0 * (t - 0.15)) * std::sin(2 * M_PI * 1318.5 * (t - 0.15));
        const auto s = int16_t(std::lround(std::clamp(v * 0.45, -1.0, 1.0) * 32767));
        samples.append(char(s & 0xFF));
        samples.append(char((s >> 8) & 0xFF));
    }
    const auto le32 = [](QByteArray &out, uint32_t v) {
        for (int b = 0; b < 4; ++b)
            out.append(char((v >> (8 * b)) & 0xFF));
    };
    const auto le16 = [](QByteArray &out, uint16_t v) {
        out.append(char(v & 0xFF));
        out.append(char(v >> 8));
    };
    QByteArray wav("RIFF");
    le32(wav, uint32_t(36 + samples.size()));
    wav.append("WAVEfmt ");
    le32(wav, 16);
    le16(wav, 1);
    le16(wav, 1);
    le32(wav, rate);
    le32(wav, rate * 2);
    le16(wav, 2);
    le16(wav, 16);
    wav.append("data");
    le32(wav, uint32_t(samples.size()));
    wav.append(samples);
    return wav;
}
