#include "deflibart.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cstdint>
#include <functional>

namespace {

// Three shades of one colour: highlight, body, outline.
struct TTone
{
    QColor Light, Base, Dark;
};

const TTone Gold{QColor(255, 244, 150), QColor(250, 196, 40), QColor(176, 110, 10)};
const TTone Silver{QColor(246, 248, 255), QColor(170, 184, 210), QColor(82, 94, 124)};
const TTone Ruby{QColor(255, 150, 150), QColor(220, 40, 50), QColor(120, 10, 24)};
const TTone Azure{QColor(150, 206, 255), QColor(40, 120, 220), QColor(16, 56, 130)};
const TTone Leaf{QColor(170, 230, 150), QColor(46, 160, 70), QColor(18, 90, 36)};
const TTone Tangerine{QColor(255, 210, 140), QColor(246, 140, 30), QColor(150, 70, 6)};
const TTone Rose{QColor(255, 200, 224), QColor(240, 110, 170), QColor(150, 40, 96)};
const TTone Violet{QColor(214, 180, 255), QColor(136, 80, 210), QColor(70, 30, 120)};
const TTone SunGold{QColor(255, 252, 200), QColor(255, 204, 20), QColor(230, 120, 0)};
const TTone Sunset{QColor(255, 226, 170), QColor(250, 128, 40), QColor(196, 50, 20)};

QImage Canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void Prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QPen Outline(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QColor Mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// A soft white shine over an already painted, opaque shape.
void Gloss(QPainter &p, const QRectF &area, int alpha)
{
    QRadialGradient shine(area.center(), area.width() / 2);
    shine.setColorAt(0, QColor(255, 255, 255, alpha));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(area);
}

// --- images -------------------------------------------------------------------

// A faceted five-pointed star: each arm has a lit and a shaded half.
QImage Star(int size, const TTone &tone, qreal turn)
{
    QImage image = Canvas(size, size);
    QPainter p(&image);
    Prepare(p);
    const QPointF c(size / 2.0, size / 2.0 + size * 0.03);
    const qreal outer = size * 0.47, inner = outer * 0.42;
    QList<QPointF> pts;
    for (int i = 0; i < 10; ++i) {
        const qreal a = qDegreesToRadians(turn - 90 + i * 36.0);
        const qreal r = i % 2 ? inner : outer;
        pts << c + QPointF(qCos(a) * r, qSin(a) * r);
    }
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 10; i += 2) {
        const QPointF before = pts[(i + 9) % 10], tip = pts[i], after = pts[i + 1];
        p.setBrush(Mix(tone.Light, tone.Base, 0.25));
        p.drawPolygon(QPolygonF({c, before, tip}));
        p.setBrush(Mix(tone.Base, tone.Dark, 0.2));
        p.drawPolygon(QPolygonF({c, tip, after}));
    }
    p.setPen(Outline(tone.Dark, size / 32.0));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF(pts));
    Gloss(p, QRectF(c.x() - outer * 0.45, c.y() - outer * 0.55, outer * 0.6, outer * 0.6), 150);
    return image;
}

// A bold arrow; direction 0 right, 1 left, 2 up, 3 down.
QImage Arrow(int size, const TTone &tone, int direction)
{
    QImage image = Canvas(size, size);
    QPainter p(&image);
    Prepare(p);
    static const qreal angles[] = {0, 180, -90, 90};
    p.translate(size / 2.0, size / 2.0);
    p.rotate(angles[direction]);
    p.scale(size, size);
    const QPolygonF shape({{-0.42, -0.12}, {0.04, -0.12}, {0.04, -0.32}, {0.44, 0.0},
                           {0.04, 0.32}, {0.04, 0.12}, {-0.42, 0.12}});
    QLinearGradient fill(0, -0.32, 0, 0.32);
    fill.setColorAt(0, tone.Light);
    fill.setColorAt(0.45, tone.Base);
    fill.setColorAt(1, tone.Dark);
    p.setPen(Outline(tone.Dark, 1.6 / size));
    p.setBrush(fill);
    p.drawPolygon(shape);
    // a highlight along the upper edge of shaft and head
    p.setPen(Outline(QColor(255, 255, 255, 150), 1.2 / size));
    p.drawPolyline(QPolygonF({{-0.38, -0.08}, {0.08, -0.08}, {0.08, -0.23}}));
    return image;
}

// A glossy button with a play sign: a pill (round false) or a disc.
QImage Button(int width, int height, const TTone &tone, bool round)
{
    QImage image = Canvas(width, height);
    QPainter p(&image);
    Prepare(p);
    const qreal line = qMax(1.0, height / 24.0);
    const QRectF body = QRectF(0, 0, width, height).adjusted(line, line, -line, -line);
    const qreal radius = round ? body.width() / 2 : body.height() / 2;
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, tone.Light);
    fill.setColorAt(0.5, tone.Base);
    fill.setColorAt(1, tone.Dark);
    p.setPen(Outline(tone.Dark, line));
    p.setBrush(fill);
    p.drawRoundedRect(body, radius, radius);
    // glass: a pale band over the upper half
    const QRectF band = body.adjusted(body.height() * 0.12, body.height() * 0.06, -body.height() * 0.12,
                                      -body.height() * 0.52);
    QLinearGradient glass(band.topLeft(), band.bottomLeft());
    glass.setColorAt(0, QColor(255, 255, 255, 170));
    glass.setColorAt(1, QColor(255, 255, 255, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    const qreal bandRadius = round ? band.width() / 2 : band.height() / 2;
    p.drawRoundedRect(band, bandRadius, bandRadius);
    // the play sign, with a thin shade below it
    const qreal s = body.height() * 0.22;
    const QPointF c = body.center() + QPointF(s * 0.25, 0);
    const QPolygonF play({c + QPointF(-s, -s * 1.1), c + QPointF(s * 1.1, 0), c + QPointF(-s, s * 1.1)});
    p.setBrush(tone.Dark);
    p.drawPolygon(play.translated(0, line));
    p.setBrush(QColor(255, 255, 255));
    p.drawPolygon(play);
    return image;
}

// A sun: a glowing disc in a ring of pointed rays, turned by turn degrees.
QImage Sun(int size, const TTone &tone, qreal turn)
{
    QImage image = Canvas(size, size);
    QPainter p(&image);
    Prepare(p);
    const QPointF c(size / 2.0, size / 2.0);
    const qreal outer = size * 0.48, disc = size * 0.27;
    p.setPen(Outline(tone.Dark, size / 48.0));
    for (int i = 0; i < 12; ++i) {
        const qreal a = qDegreesToRadians(turn + i * 30.0), half = qDegreesToRadians(9.0);
        const qreal reach = i % 2 ? outer * 0.82 : outer;
        const QPointF tip = c + QPointF(qCos(a) * reach, qSin(a) * reach);
        const QPointF left = c + QPointF(qCos(a - half), qSin(a - half)) * disc * 1.08;
        const QPointF right = c + QPointF(qCos(a + half), qSin(a + half)) * disc * 1.08;
        QLinearGradient ray(c, tip);
        ray.setColorAt(0.3, tone.Base);
        ray.setColorAt(1, tone.Dark);
        p.setBrush(ray);
        p.drawPolygon(QPolygonF({left, tip, right}));
    }
    QRadialGradient glow(c - QPointF(disc * 0.3, disc * 0.3), disc * 1.3);
    glow.setColorAt(0, tone.Light);
    glow.setColorAt(0.55, tone.Base);
    glow.setColorAt(1, tone.Dark);
    p.setBrush(glow);
    p.drawEllipse(c, disc, disc);
    Gloss(p, QRectF(c.x() - disc * 0.7, c.y() - disc * 0.75, disc * 0.8, disc * 0.7), 170);
    return image;
}

// A heart with a shine on its left lobe, tilted by tilt degrees.
QImage Heart(int size, const TTone &tone, qreal tilt)
{
    QImage image = Canvas(size, size);
    QPainter p(&image);
    Prepare(p);
    p.translate(size / 2.0, size / 2.0);
    p.rotate(tilt);
    p.scale(size * 0.9, size * 0.9);
    p.translate(-0.5, -0.5);
    QPainterPath heart;
    heart.moveTo(0.5, 0.93);
    heart.cubicTo(0.16, 0.68, 0.0, 0.48, 0.0, 0.31);
    heart.cubicTo(0.0, 0.14, 0.13, 0.05, 0.27, 0.05);
    heart.cubicTo(0.38, 0.05, 0.46, 0.12, 0.5, 0.23);
    heart.cubicTo(0.54, 0.12, 0.62, 0.05, 0.73, 0.05);
    heart.cubicTo(0.87, 0.05, 1.0, 0.14, 1.0, 0.31);
    heart.cubicTo(1.0, 0.48, 0.84, 0.68, 0.5, 0.93);
    QRadialGradient fill(QPointF(0.35, 0.3), 0.75);
    fill.setColorAt(0, tone.Light);
    fill.setColorAt(0.45, tone.Base);
    fill.setColorAt(1, tone.Dark);
    p.setPen(Outline(tone.Dark, 1.4 / size));
    p.setBrush(fill);
    p.drawPath(heart);
    Gloss(p, QRectF(0.12, 0.12, 0.26, 0.22), 200);
    return image;
}

// --- animations -----------------------------------------------------------------

QImage Strip(int frames, int width, int height, const std::function<void(QPainter &, int)> &frame)
{
    QImage image = Canvas(frames * width, height);
    QPainter p(&image);
    Prepare(p);
    for (int i = 0; i < frames; ++i) {
        p.save();
        p.translate(i * width, 0);
        p.setClipRect(0, 0, width, height);
        frame(p, i);
        p.restore();
    }
    return image;
}

// A ring of eight dots with a bright head that runs round, leaving a fading
// tail; clockwise or not.
QImage Spinner(int size, const TTone &tone, bool clockwise)
{
    constexpr int Frames = 8;
    return Strip(Frames, size, size, [&](QPainter &p, int frame) {
        const QPointF c(size / 2.0, size / 2.0);
        const qreal ring = size * 0.34;
        for (int dot = 0; dot < 8; ++dot) {
            // age 0 is the head, 7 the oldest dot of the tail
            const int age = ((clockwise ? frame - dot : dot - frame) % 8 + 8) % 8;
            const qreal a = qDegreesToRadians(-90.0 + dot * 45.0);
            const QPointF at = c + QPointF(qCos(a) * ring, qSin(a) * ring);
            // the tail fades out over five dots; the rest of the ring stays pale
            const qreal fade = qMin(1.0, age / 5.0);
            const qreal r = size * (0.12 - 0.045 * fade);
            const QColor body = Mix(tone.Base, QColor(222, 226, 234), fade);
            QRadialGradient g(at - QPointF(r * 0.35, r * 0.35), r * 1.4);
            g.setColorAt(0, Mix(body, Qt::white, 0.55));
            g.setColorAt(1, body);
            p.setPen(Outline(Mix(body, tone.Dark, 0.6), size / 60.0));
            p.setBrush(g);
            p.drawEllipse(at, r, r);
        }
    });
}

// A ball that drops, squashes on the floor and bounces up again, over its
// shadow.
QImage Bounce(int width, int height, const TTone &tone)
{
    constexpr int Frames = 8;
    return Strip(Frames, width, height, [&](QPainter &p, int frame) {
        const qreal floor = height - height * 0.1;
        const qreal r = width * 0.24;
        const qreal lift = qSin(M_PI * frame / Frames); // 0 on the floor, 1 at the top
        const qreal squash = frame == 0 ? 0.78 : 1.0;
        const qreal rx = r / qSqrt(squash), ry = r * squash;
        const qreal cy = floor - ry - lift * (height - 2 * r - height * 0.16);
        const qreal shadow = r * (1.0 - 0.45 * lift);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(118, 118, 128));
        p.drawEllipse(QPointF(width / 2.0, floor), shadow, shadow * 0.28);
        QRadialGradient g(QPointF(width / 2.0 - rx * 0.35, cy - ry * 0.4), r * 1.5);
        g.setColorAt(0, tone.Light);
        g.setColorAt(0.45, tone.Base);
        g.setColorAt(1, tone.Dark);
        p.setPen(Outline(tone.Dark, width / 40.0));
        p.setBrush(g);
        p.drawEllipse(QPointF(width / 2.0, cy), rx, ry);
        Gloss(p, QRectF(width / 2.0 - rx * 0.62, cy - ry * 0.7, rx * 0.6, ry * 0.5), 190);
    });
}

// --- backgrounds ------------------------------------------------------------------

// A small integer hash: the same "noise" on every build.
uint32_t Hash(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

qreal Unit(uint32_t seed)
{
    return (Hash(seed) & 0xFFFF) / 65535.0;
}

// Draws with the tile's wrap-around, so shapes crossing an edge continue on
// the opposite side.
void Wrapped(QPainter &p, int size, const std::function<void()> &draw)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            p.save();
            p.translate(dx * size, dy * size);
            draw();
            p.restore();
        }
}

QImage Clouds(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(118, 178, 236));
    QPainter p(&image);
    Prepare(p);
    struct TPuff { qreal x, y, r; };
    const TPuff clouds[] = {{0.22, 0.28, 0.13}, {0.70, 0.66, 0.15}, {0.78, 0.18, 0.09}, {0.30, 0.80, 0.08}};
    int seed = 11;
    for (const TPuff &cloud : clouds) {
        // a cloud is a cluster of soft puffs, flatter at the bottom
        for (int i = 0; i < 9; ++i, ++seed) {
            const qreal x = (cloud.x + (Unit(seed) - 0.5) * cloud.r * 3.0) * size;
            const qreal y = (cloud.y + (Unit(seed + 100) - 0.7) * cloud.r * 1.2) * size;
            const qreal r = cloud.r * (0.6 + 0.5 * Unit(seed + 200)) * size;
            Wrapped(p, size, [&] {
                QRadialGradient puff(QPointF(x, y - r * 0.2), r);
                puff.setColorAt(0, QColor(255, 255, 255, 235));
                puff.setColorAt(0.6, QColor(244, 248, 255, 170));
                puff.setColorAt(1, QColor(230, 240, 252, 0));
                p.setPen(Qt::NoPen);
                p.setBrush(puff);
                p.drawEllipse(QPointF(x, y), r, r);
            });
        }
    }
    return image;
}

QImage Paper(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    const QColor cream(244, 236, 216);
    for (int y = 0; y < size; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const int grain = int(Hash(uint32_t(y * size + x) * 2654435761U) % 9) - 4;
            line[x] = qRgb(qBound(0, cream.red() + grain, 255), qBound(0, cream.green() + grain, 255),
                           qBound(0, cream.blue() + grain, 255));
        }
    }
    QPainter p(&image);
    Prepare(p);
    // fibres: short faint curves, light and dark
    for (int i = 0; i < 26; ++i) {
        const QPointF from(Unit(i * 3 + 1) * size, Unit(i * 3 + 2) * size);
        const qreal a = Unit(i * 3 + 3) * 2 * M_PI, len = size * (0.08 + 0.12 * Unit(i + 77));
        const QPointF to = from + QPointF(qCos(a), qSin(a)) * len;
        const QPointF bend = (from + to) / 2 + QPointF(-qSin(a), qCos(a)) * len * 0.25;
        const QColor colour = i % 2 ? QColor(255, 252, 240, 120) : QColor(196, 180, 150, 70);
        Wrapped(p, size, [&] {
            QPainterPath fibre(from);
            fibre.quadTo(bend, to);
            p.setPen(QPen(colour, 0.8));
            p.setBrush(Qt::NoBrush);
            p.drawPath(fibre);
        });
    }
    return image;
}

QImage PreviewFrame(const TArtObject &object)
{
    const QImage &strip = object.Variants.first().Picture;
    const int width = strip.width() / qMax(1, object.Frames);
    return strip.copy(object.PreviewFrame * width, 0, width, strip.height());
}

} // namespace

QList<TArtObject> DeflibImages()
{
    // Size 1 fits a banner 120 pixels high; size 2 is half as large again.
    return {
        {QStringLiteral("star"), 1,
         {{"o1s1c1", Star(48, Gold, 0)}, {"o1s1c2", Star(48, Silver, 0)}, {"o1s1c3", Star(48, Ruby, 0)},
          {"o2s1c1", Star(48, Gold, 18)}, {"o1s2c1", Star(72, Gold, 0)}}},
        {QStringLiteral("arrow"), 1,
         {{"o1s1c1", Arrow(48, Azure, 0)}, {"o1s1c2", Arrow(48, Ruby, 0)}, {"o1s1c3", Arrow(48, Leaf, 0)},
          {"o2s1c1", Arrow(48, Azure, 1)}, {"o3s1c1", Arrow(48, Azure, 2)}, {"o4s1c1", Arrow(48, Azure, 3)},
          {"o1s2c1", Arrow(72, Azure, 0)}}},
        {QStringLiteral("button"), 1,
         {{"o1s1c1", Button(72, 32, Azure, false)}, {"o1s1c2", Button(72, 32, Leaf, false)},
          {"o1s1c3", Button(72, 32, Tangerine, false)}, {"o2s1c1", Button(40, 40, Azure, true)},
          {"o1s2c1", Button(108, 48, Azure, false)}}},
        {QStringLiteral("sun"), 1,
         {{"o1s1c1", Sun(56, SunGold, 0)}, {"o1s1c2", Sun(56, Sunset, 0)}, {"o2s1c1", Sun(56, SunGold, 15)},
          {"o1s2c1", Sun(84, SunGold, 0)}}},
        {QStringLiteral("heart"), 1,
         {{"o1s1c1", Heart(48, Ruby, 0)}, {"o1s1c2", Heart(48, Rose, 0)}, {"o1s1c3", Heart(48, Violet, 0)},
          {"o2s1c1", Heart(48, Ruby, -18)}, {"o1s2c1", Heart(72, Ruby, 0)}}},
    };
}

QList<TArtObject> DeflibAnimations()
{
    return {
        {QStringLiteral("spinner"), 8,
         {{"o1s1c1", Spinner(40, Azure, true)}, {"o1s1c2", Spinner(40, Tangerine, true)},
          {"o2s1c1", Spinner(40, Azure, false)}}},
        {QStringLiteral("bounce"), 8,
         {{"o1s1c1", Bounce(40, 56, Ruby)}, {"o1s1c2", Bounce(40, 56, Azure)}},
         2}, // the ball in mid-air
    };
}

QList<TArtObject> DeflibBackgrounds()
{
    return {
        {QStringLiteral("clouds"), 1, {{QString(), Clouds(96)}}},
        {QStringLiteral("paper"), 1, {{QString(), Paper(64)}}},
    };
}

QImage PreviewPicture(const TArtObject &object, int size)
{
    const QImage source = PreviewFrame(object);
    QImage preview = Canvas(size, size);
    QPainter p(&preview);
    Prepare(p);
    if (object.Variants.first().Suffix.isEmpty()) {
        p.drawImage(QRect(0, 0, size, size), source);
        return preview;
    }
    const QSize fitted = source.width() > size || source.height() > size
                             ? source.size().scaled(size, size, Qt::KeepAspectRatio)
                             : source.size();
    const QRect target(QPoint((size - fitted.width()) / 2, (size - fitted.height()) / 2), fitted);
    p.drawImage(target, source);
    return preview;
}
