#include "templateart.h"

#include "exampleart.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>

namespace {

QImage Transparent(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void CentredText(QPainter &p, const QRectF &box, const QString &text, int pixelSize, bool bold, QColor color)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, text);
}

} // namespace

QImage GradientBackdrop(int width, int height, QColor top, QColor bottom, bool striped)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(image.rect(), g);
    if (striped) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 28));
        for (int x = -height; x < width; x += 36) {
            const QPointF band[] = {{double(x), double(height)}, {double(x + height), 0},
                                    {double(x + height + 14), 0}, {double(x + 14), double(height)}};
            p.drawPolygon(band, 4);
        }
    }
    return image;
}

QImage LogoPlaceholder(int width, int height)
{
    QImage image = Transparent(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 255, 255, 235));
    QPen pen(QColor(90, 90, 90), 2, Qt::DashLine);
    p.setPen(pen);
    p.drawRoundedRect(QRectF(1.5, 1.5, width - 3, height - 3), 6, 6);
    CentredText(p, QRectF(4, 2, width - 8, height - 4), QStringLiteral("insert your\nlogo here"),
                qMax(8, qMin(height / 3, width / 8)), true, QColor(90, 90, 90));
    return image;
}

QImage BurstBadge(int size, const QString &text, QColor color)
{
    QImage image = Transparent(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    p.setPen(QPen(color.darker(140), 1.5));
    QRadialGradient g(c, size / 2.0);
    g.setColorAt(0, color.lighter(135));
    g.setColorAt(1, color);
    p.setBrush(g);
    p.drawPath(StarPath(c, size / 2.0 - 1, size * 0.38, 0, 14));
    CentredText(p, QRectF(0, 0, size, size), text, size / 4, true, Qt::white);
    return image;
}

QImage PriceTag(int width, int height, const QString &text)
{
    QImage image = Transparent(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tag;
    const double notch = height / 2.0;
    tag.moveTo(notch, 1);
    tag.lineTo(width - 2, 1);
    tag.lineTo(width - 2, height - 2);
    tag.lineTo(notch, height - 2);
    tag.lineTo(1, height / 2.0);
    tag.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(notch * 0.8, height / 2.0), height * 0.1, height * 0.1);
    p.setPen(QPen(QColor(150, 20, 30), 1.5));
    p.setBrush(QColor(220, 40, 50));
    p.drawPath(tag.subtracted(hole));
    CentredText(p, QRectF(notch, 0, width - notch - 2, height), text, height / 2, true, Qt::white);
    return image;
}

QImage EqualizerFrame(int width, int height, int frame, int frames)
{
    QImage image = Transparent(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int bars = 7;
    const double barWidth = double(width) / bars;
    for (int i = 0; i < bars; ++i) {
        const double phase = 2 * M_PI * (double(frame) / frames + i * 0.37);
        const double level = 0.25 + 0.75 * (0.5 + 0.5 * std::sin(phase)) * (0.6 + 0.4 * std::cos(i * 1.7));
        const double h = qMax(3.0, level * (height - 2));
        QLinearGradient g(0, height, 0, 0);
        g.setColorAt(0, QColor(255, 60, 160));
        g.setColorAt(1, QColor(255, 220, 60));
        p.fillRect(QRectF(i * barWidth + 1, height - h, barWidth - 2, h), g);
    }
    return image;
}

QImage MusicNote(int size, QColor color)
{
    QImage image = Transparent(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.save();
    p.translate(size * 0.32, size * 0.78);
    p.rotate(-20);
    p.drawEllipse(QPointF(0, 0), size * 0.2, size * 0.14);
    p.restore();
    p.fillRect(QRectF(size * 0.46, size * 0.12, size * 0.08, size * 0.66), color);
    QPainterPath flag;
    flag.moveTo(size * 0.54, size * 0.12);
    flag.cubicTo(size * 0.7, size * 0.2, size * 0.9, size * 0.3, size * 0.76, size * 0.52);
    flag.cubicTo(size * 0.8, size * 0.36, size * 0.66, size * 0.3, size * 0.54, size * 0.3);
    flag.closeSubpath();
    p.drawPath(flag);
    return image;
}

QImage HousePicture(int size)
{
    QImage image = Transparent(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    p.setPen(QPen(QColor(90, 50, 30), 1.2));
    p.setBrush(QColor(250, 235, 200));
    p.drawRect(QRectF(s * 0.18, s * 0.45, s * 0.64, s * 0.5));
    QPainterPath roof;
    roof.moveTo(s * 0.08, s * 0.48);
    roof.lineTo(s * 0.5, s * 0.1);
    roof.lineTo(s * 0.92, s * 0.48);
    roof.closeSubpath();
    p.setBrush(QColor(200, 60, 40));
    p.drawPath(roof);
    p.setBrush(QColor(120, 70, 40));
    p.drawRect(QRectF(s * 0.44, s * 0.66, s * 0.14, s * 0.29));
    p.setBrush(QColor(150, 210, 255));
    p.drawRect(QRectF(s * 0.24, s * 0.56, s * 0.14, s * 0.13));
    p.drawRect(QRectF(s * 0.64, s * 0.56, s * 0.12, s * 0.13));
    return image;
}

QImage GadgetPicture(int width, int height)
{
    QImage image = Transparent(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 30, 40), 2));
    p.setBrush(QColor(50, 52, 64));
    p.drawRoundedRect(QRectF(2, 2, width - 4, height - 4), width * 0.14, width * 0.14);
    QLinearGradient screen(0, 0, width, height);
    screen.setColorAt(0, QColor(80, 200, 255));
    screen.setColorAt(1, QColor(150, 80, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(screen);
    p.drawRoundedRect(QRectF(width * 0.1, height * 0.09, width * 0.8, height * 0.78), 4, 4);
    p.setBrush(QColor(255, 255, 255, 90));
    QPainterPath shine;
    shine.moveTo(width * 0.1, height * 0.09);
    shine.lineTo(width * 0.6, height * 0.09);
    shine.lineTo(width * 0.1, height * 0.5);
    shine.closeSubpath();
    p.drawPath(shine);
    p.setBrush(QColor(200, 200, 210));
    p.drawEllipse(QPointF(width / 2.0, height * 0.935), width * 0.06, width * 0.06);
    return image;
}

QImage CoffeeCup(int size)
{
    QImage image = Transparent(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    p.setPen(QPen(QColor(90, 50, 30), 1.5));
    p.setBrush(QColor(240, 240, 235));
    p.drawEllipse(QRectF(s * 0.06, s * 0.78, s * 0.88, s * 0.18)); // saucer
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(240, 240, 235), s * 0.07));
    p.drawEllipse(QRectF(s * 0.66, s * 0.38, s * 0.24, s * 0.24)); // handle
    p.setPen(QPen(QColor(90, 50, 30), 1.5));
    p.setBrush(QColor(250, 250, 245));
    QPainterPath cup;
    cup.moveTo(s * 0.16, s * 0.32);
    cup.lineTo(s * 0.76, s * 0.32);
    cup.cubicTo(s * 0.76, s * 0.7, s * 0.64, s * 0.84, s * 0.46, s * 0.84);
    cup.cubicTo(s * 0.28, s * 0.84, s * 0.16, s * 0.7, s * 0.16, s * 0.32);
    p.drawPath(cup);
    p.setBrush(QColor(110, 60, 30));
    p.drawEllipse(QRectF(s * 0.17, s * 0.28, s * 0.58, s * 0.09));
    return image;
}

QImage SteamFrame(int width, int height, int frame, int frames)
{
    QImage image = Transparent(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int strand = 0; strand < 3; ++strand) {
        QPainterPath path;
        const double x0 = width * (0.25 + 0.25 * strand);
        const double phase = 2 * M_PI * double(frame) / frames + strand * 2.1;
        path.moveTo(x0, height - 1);
        for (int y = height - 1; y >= 0; y -= 2) {
            const double t = double(height - y) / height;
            path.lineTo(x0 + std::sin(phase + t * 5) * width * 0.08 * (0.4 + t), y);
        }
        p.setPen(QPen(QColor(200, 200, 200, 200), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
    }
    return image;
}

QImage MoonPicture(int size)
{
    QImage image = Transparent(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath moon;
    moon.addEllipse(QRectF(1, 1, size - 2, size - 2));
    QPainterPath bite;
    bite.addEllipse(QRectF(size * 0.3, -size * 0.1, size * 0.9, size * 0.9));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 170));
    p.drawPath(moon.subtracted(bite));
    return image;
}
