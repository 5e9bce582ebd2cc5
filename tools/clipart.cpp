/*
 * Builds a clip art library from a folder of SVG drawings plus tiles and gradients painted in
 * code. Drawings are listed in sorted order, rendered in chunks on the thread pool into indexed
 * BMP and GIF variants, then packed by the calling thread into nine archives with their indexes,
 * while search objects are collected. Names are made unique only while packing, so each rendering
 * task writes to nothing but its own result. The old stamp file goes first and the new one is
 * written last, after the archives and search files, so a stamp marks a completed build.
 */
#include "clipart.h"
#include "searchfiles.h"

#include "base/error.h"
#include "media/gifconvert.h"
#include "media/gifwriter.h"
#include "media/quantize.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSvgRenderer>
#include <QThreadPool>
#include <QXmlStreamReader>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Green sits in the middle byte, so this value means the same colour whether red or blue comes
// first, and it agrees with KeyRgb.
constexpr TColor KeyColor = 0x0000FF00; // 0,255,0
const QRgb KeyRgb = qRgb(0, 255, 0);

// Picture sizes (the longer side) of the image variants.
constexpr int SizeSmall = 64;  // s1: the default, fits the 80-pixel centre cell
constexpr int SizeLarge = 96;  // s2
constexpr int SizeTiny = 40;   // s3
constexpr int PreviewSize = 48; // the largest result cell is 50 pixels
constexpr int HueTurns[] = {120, 240}; // c2, c3
// Animation strips.
constexpr int AnimFrames = 8;
// Width and height of one frame; a whole animation is a single strip of 8 x 64 = 512 by 64 pixels.
constexpr int AnimFrame = 64;
// The results of one chunk stay in memory until they are packed, so this number bounds memory use
// as well as the work queued at once.
constexpr int ChunkSize = 256;  // pictures rendered at once before packing

// Words too general to be the topic of a picture. ChooseEssence looks them up against cleaned
// keywords, which are lower case, so new entries must be lower case too.
const QSet<QString> &GeneralWords()
{
    static const QSet<QString> words = {
        "clip art", "clipart", "clip-art", "image", "images", "picture", "media", "public domain", "publicdomain",
        "svg", "png", "openclipart", "ocal", "externalsource", "drawing", "line art", "lineart", "icon", "cartoon",
        "color", "colour", "illustration", "remix", "pd", "cc0", "inkscape", "how i did it", "symbol", "sign"};
    return words;
}

// --- the archives --------------------------------------------------------------

class TArchiveWriter
{
public:
    // Nothing appears under the final name yet: QSaveFile writes to a temporary file and drops it
    // unless Close commits it. A failed build therefore leaves an earlier archive as it was.
    void Open(const QString &base)
    {
        QDir().mkpath(QFileInfo(base).absolutePath());
        FData = std::make_unique<QSaveFile>(base + QStringLiteral(".rdf"));
        FIndexPath = base + QStringLiteral(".rif");
        if (!FData->open(QIODevice::WriteOnly))
            throw SitelarksError(QStringLiteral("cannot write %1").arg(FData->fileName()));
    }
    // Entries are laid end to end without headers, so the index is the only way to find them.
    // After a first entry of 1000 bytes, the index reads "name;0;1000" and the next entry starts
    // at offset 1000. A name must not contain a semicolon, which EntryBase ensures for pictures.
    void Add(const QString &name, const QByteArray &bytes)
    {
        if (FData->write(bytes) != bytes.size())
            throw SitelarksError(QStringLiteral("cannot write %1").arg(FData->fileName()));
        FIndex += QStringLiteral("%1;%2;%3\r\n").arg(name.toLower()).arg(FOffset).arg(bytes.size()).toUtf8();
        FOffset += bytes.size();
    }
    // To be called once, after the last Add: the index is gathered in memory and reaches the disk
    // only here. Returns the size of data and index together.
    qint64 Close()
    {
        QSaveFile index(FIndexPath);
        if (!index.open(QIODevice::WriteOnly) || index.write(FIndex) != FIndex.size() || !index.commit()
            || !FData->commit())
            throw SitelarksError(QStringLiteral("cannot write %1").arg(FIndexPath));
        return FOffset + FIndex.size();
    }

private:
    std::unique_ptr<QSaveFile> FData;
    QString FIndexPath;
    QByteArray FIndex;
    // Equals the number of bytes written so far, and so is the start of the next entry.
    qint64 FOffset = 0;
};

// --- pictures ------------------------------------------------------------------

struct TEntry
{
    QString Suffix;     // "o1s1c1" (images, animations) or empty (backgrounds)
    QByteArray Bmp;
    QByteArray Gif;
};

// One object of the library, rendered.
struct TRendered
{
    QString Name;        // entry name (without library and type)
    TSearchObject Search;
    QList<TEntry> Entries;
    QByteArray Preview;
};

// Makes a GIF of one frame with no delay. The index that GifReadyImage leaves in transparent goes
// on to the encoder; it stays -1 if none is set.
QByteArray Gif(const QImage &indexed)
{
    int transparent = -1;
    const QImage ready = GifReadyImage(indexed, KeyColor, &transparent);
    return EncodeGif({TGifFrame{ready, 0}}, transparent);
}

// Both formats come from the same indexed picture, so an entry has the same source colours in the
// Library and JavaLib archives.
TEntry Entry(const QString &suffix, const QImage &indexed)
{
    return {suffix, EncodeRle8Bmp(indexed), Gif(indexed)};
}

// Brings a picture down to a colour table, with KeyColor passed along for the see-through parts.
// An animation strip goes through as one picture, so its frames share one table.
QImage Reduce(const QImage &picture)
{
    return ReduceColorRes(picture, KeyColor).Image;
}

QImage Blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The picture's size when its longer side is box.
QSizeF FitSize(const QSizeF &size, double box)
{
    // A 100 x 50 picture in a box of 64 gets the scale 0.64 and becomes 64 x 32. A 1000 x 2 line
    // would round to a height of 0, so each side is held at 1 or more. The size must not be empty,
    // or this divides by zero; RenderPicture rejects such drawings first.
    const double scale = box / std::max(size.width(), size.height());
    return {std::max(1.0, std::round(size.width() * scale)), std::max(1.0, std::round(size.height() * scale))};
}

// The area of the drawing that sets its proportions. A drawing without a usable viewBox falls back
// to its default size, and the result can still be empty, which callers must check before FitSize.
QRectF ViewBox(QSvgRenderer &renderer)
{
    QRectF box = renderer.viewBoxF();
    if (box.isEmpty())
        box = QRectF(QPointF(), QSizeF(renderer.defaultSize()));
    return box;
}

// Every pixel fully opaque or fully see-through, as the library keeps them.
// Drawings made of hairlines leave only faint pixels at small sizes; their
// lines are kept by counting every pixel that shows at all.
QImage Solid(const QImage &rendered)
{
    // Without this conversion a faint pixel would turn dark once made opaque: pure red at alpha 32
    // is stored premultiplied as 32,0,0, and here becomes 255,0,0 again.
    QImage image = rendered.convertToFormat(QImage::Format_ARGB32); // colours no longer premultiplied
    int shown = 0, solid = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            shown += qAlpha(line[x]) > 0 ? 1 : 0;
            solid += qAlpha(line[x]) >= 128 ? 1 : 0;
        }
    }
    // The low threshold applies when fewer than a quarter of the visible pixels are at least half
    // opaque. With 100 visible pixels, 20 solid ones give 80 < 100 and the threshold 8, while 25
    // give 100 and keep 128. Alphas from 1 to 7 are dropped either way.
    const int threshold = solid * 4 < shown ? 8 : 128;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qAlpha(line[x]) >= threshold ? (line[x] | 0xFF000000u) : 0u;
    }
    return image;
}

// Draws the picture afresh from its vectors for each size instead of scaling a bitmap, which keeps
// small variants sharp. FitSize returns whole numbers, so toSize loses nothing and the drawing
// fills the image exactly.
QImage Render(QSvgRenderer &renderer, int box)
{
    const QSizeF size = FitSize(ViewBox(renderer).size(), box);
    QImage image = Blank(size.toSize());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(), size));
    painter.end();
    return Solid(image);
}

// After Solid a pixel has alpha 0 or 255, so this counts what is left to see. RenderPicture uses
// it to leave out drawings that are practically empty.
int OpaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(line[x]) >= 128 ? 1 : 0;
    }
    return count;
}

// Recolours by changing the colour table alone; the pixel indexes stay as they are, so shape and
// see-through area cannot change. The input must be indexed.
QImage HueTurned(const QImage &indexed, int degrees)
{
    QImage turned = indexed.copy();
    QList<QRgb> table = turned.colorTable();
    // Entry 0 is skipped, as it is taken to hold the key colour and must not be turned.
    for (qsizetype i = 1; i < table.size(); ++i) {
        QColor colour = QColor::fromRgb(table[i]);
        // Greys have no hue and report -1, so black, white and grey outlines keep their colour.
        if (colour.hsvHue() >= 0)
            colour.setHsv((colour.hsvHue() + degrees) % 360, colour.hsvSaturation(), colour.value());
        // A turn can land exactly on the key: red 255,0,0 turned by 120 degrees is 0,255,0. Such a
        // colour would count as see-through, hence the call.
        table[i] = NudgeFromKey(colour.rgb(), KeyRgb);
    }
    turned.setColorTable(table);
    return turned;
}

// Every frame of an indexed strip mirrored in place, the frames in order.
QImage FramesMirrored(const QImage &strip, int frameWidth)
{
    // Works on one byte per pixel, so the strip must be indexed, and its width must be a multiple
    // of frameWidth, or the last columns would be written outside the row.
    QImage mirrored = strip.copy();
    for (int y = 0; y < strip.height(); ++y) {
        const uchar *from = strip.constScanLine(y);
        uchar *to = mirrored.scanLine(y);
        for (int x = 0; x < strip.width(); ++x) {
            const int frame = x / frameWidth;
            // Mirroring the whole strip would also reverse the order of the frames. With frames of
            // 64, column 70 is column 6 of frame 1 and goes to 64 + 57 = 121.
            to[frame * frameWidth + (frameWidth - 1 - x % frameWidth)] = from[x];
        }
    }
    return mirrored;
}

// Only shrinks: a picture that already fits is returned unchanged, and a larger one keeps its
// proportions.
QImage Fitted(const QImage &picture, int box)
{
    if (picture.width() <= box && picture.height() <= box)
        return picture;
    return picture.scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The values index MotionWords and are produced by a remainder of 3 in RenderPicture, so a new
// motion needs changes in all three places.
enum TMotion { mtTurning = 0, mtPulsing = 1, mtBlinking = 2 };
const char *const MotionWords[] = {"turning", "pulsing", "blinking"};

// Paints all frames side by side on one clear image and makes them solid together, so a single
// threshold holds for the whole animation and the lines do not flicker between frames.
QImage Strip(QSvgRenderer &renderer, TMotion motion)
{
    QImage strip = Blank(QSize(AnimFrames * AnimFrame, AnimFrame));
    const QSizeF view = ViewBox(renderer).size();
    // A turning picture needs room for its corners.
    const QSizeF size = FitSize(view, motion == mtTurning ? AnimFrame * 0.7 : AnimFrame - 4);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < AnimFrames; ++i) {
        if (motion == mtBlinking && i >= AnimFrames - 2)
            continue; // off for the last two frames
        painter.save();
        // The origin moves to the middle of the frame, so turning and scaling happen around the
        // centre of the picture. The restore at the end of the pass undoes this before the next
        // frame.
        painter.translate(i * AnimFrame + AnimFrame / 2.0, AnimFrame / 2.0);
        if (motion == mtTurning)
            painter.rotate(360.0 * i / AnimFrames);
        if (motion == mtPulsing) {
            // The scale runs from 1.0 in frame 0 down to 0.4 in frame 4 and back up, so the last
            // frame leads smoothly into the first.
            const double scale = 0.7 + 0.3 * std::cos(2 * M_PI * i / AnimFrames);
            painter.scale(scale, scale);
        }
        renderer.render(&painter, QRectF(QPointF(-size.width() / 2, -size.height() / 2), size));
        painter.restore();
    }
    painter.end();
    return Solid(strip);
}

// A banner of the picture repeated on a pale wash of its own colour.
QImage Banner(QSvgRenderer &renderer, const QImage &small, QSize banner)
{
    // Averages the opaque pixels only, as see-through ones would pull the colour towards black.
    // With nothing opaque, grey is used.
    double r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            const QRgb pixel = small.pixel(x, y);
            if (qAlpha(pixel) < 128)
                continue;
            r += qRed(pixel), g += qGreen(pixel), b += qBlue(pixel), ++n;
        }
    const QColor average = n > 0 ? QColor(int(r / n), int(g / n), int(b / n)) : QColor(Qt::gray);
    // The format has no alpha, so a banner is opaque from edge to edge.
    QImage image(banner, QImage::Format_RGB32);
    QLinearGradient wash(0, 0, 0, banner.height());
    wash.setColorAt(0, average.lighter(185));
    wash.setColorAt(1, average.lighter(150));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(image.rect(), wash);
    const QSizeF size = FitSize(ViewBox(renderer).size(), banner.height() - 8);
    // Distance between the left edges of two copies. The second term keeps very narrow pictures
    // from crowding together.
    const double step = std::max(size.width() * 1.6, banner.height() * 1.2);
    // Centres the row and starts one step early, so both ends show equally cut copies. On 468 x 60
    // a square picture is 52 wide with a step of 83.2; copies start at -41.6, 41.6 and so on to
    // 374.4 and 457.6, so the whole copies leave 41.6 free at each end.
    for (double x = (std::fmod(banner.width(), step) + step - size.width()) / 2 - step; x < banner.width(); x += step)
        renderer.render(&painter, QRectF(QPointF(x, (banner.height() - size.height()) / 2), size));
    return image;
}

// --- names and topics ---------------------------------------------------------

QString EntryBase(const QString &file)
{
    static const QRegularExpression other(QStringLiteral("[^a-z0-9]+"));
    QString base = QFileInfo(file).completeBaseName().toLower().replace(other, QStringLiteral("_"));
    while (base.startsWith(u'_'))
        base.remove(0, 1);
    while (base.endsWith(u'_'))
        base.chop(1);
    base.truncate(40);
    return base.isEmpty() ? QStringLiteral("clip") : base;
}

// The first user of a name gets it bare, later ones a number from 2 up: "cat", "cat_2", "cat_3".
// Case is ignored in the comparison, as archive names are stored in lower case. The chosen name is
// recorded in used, so the call order decides who gets which number.
QString Unique(const QString &wanted, QSet<QString> &used, const QString &separator)
{
    QString name = wanted;
    for (int n = 2; used.contains(name.toLower()); ++n)
        name = wanted + separator + QString::number(n);
    used.insert(name.toLower());
    return name;
}

struct TPicture
{
    QString Path;
    QString Folder; // relative to the SVG folder
};

struct TPictureResult
{
    // Stays false on every early return of RenderPicture, and the packing loop then counts the
    // picture as skipped.
    bool Ok = false;
    QString Title;
    QString Essence;
    QStringList Keywords;
    QString Base; // entry name wanted
    QList<TEntry> Entries;
    QByteArray Preview;
    // an animation and a banner background made of the picture, when chosen
    int Motion = -1;
    QList<TEntry> AnimEntries;
    QByteArray AnimPreview;
    QSize BannerSize;
    // An empty BannerBmp tells the packing loop that there is no banner.
    QByteArray BannerBmp, BannerGif, BannerPreview;
};

// Runs on a pool thread, with a renderer of its own and read-only inputs. The number is the
// picture's place in the whole sorted list, so the same folder and options give the same
// animations and banners each time.
TPictureResult RenderPicture(const TPicture &picture, int number, const TClipartOptions &options)
{
    TPictureResult result;
    QFile file(picture.Path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray bytes = file.readAll();
    // Qt SVG draws a clipped or masked drawing unclipped (often one solid
    // block), which would look broken in the library: such pictures stay out.
    if (UsesClipOrMask(bytes))
        return result;
    const TSvgMeta meta = ReadSvgMeta(bytes);
    // The metadata is read from the original bytes; only the renderer gets the copy with external
    // references disabled.
    QSvgRenderer renderer(WithoutExternalReferences(bytes));
    if (!renderer.isValid() || ViewBox(renderer).isEmpty())
        return result;
    const QImage small = Render(renderer, SizeSmall);
    // A drawing with fewer than 8 visible pixels at the default size would show as an empty cell.
    if (OpaquePixels(small) < 8)
        return result;

    result.Keywords = CleanKeywords(meta.Keywords, meta.Creator);
    if (result.Keywords.isEmpty()) {
        // no keyword: the folder names are the topic
        QStringList folders = picture.Folder.toLower().split(u'/', Qt::SkipEmptyParts);
        if (folders.isEmpty())
            folders << QStringLiteral("clip art");
        // The innermost folder becomes the topic and the outer ones the keywords:
        // "animals/birds/ducks" gives the essence "ducks" and the keywords "animals" and "birds".
        // takeLast shortens the list, so this has to come before the next line.
        result.Essence = CleanKeywords({folders.takeLast()}, QString()).value(0);
        result.Keywords = CleanKeywords(folders, QString());
    } else {
        result.Essence = ChooseEssence(meta.Title, result.Keywords);
        // The essence is kept apart from the keywords, so it is not listed twice.
        result.Keywords.removeAll(result.Essence);
    }
    result.Title = meta.Title.simplified();
    // The library's own name says nothing about the picture, so it is treated like a missing title
    // and the file name is used instead.
    if (result.Title.isEmpty() || result.Title.compare(QLatin1String("Open Clip Art Library"), Qt::CaseInsensitive) == 0)
        result.Title = QFileInfo(picture.Path).completeBaseName().replace(u'_', u' ').simplified();
    result.Base = EntryBase(picture.Path);

    const QImage reduced = Reduce(small);
    // Suffixes combine o (1 as drawn, 2 mirrored), s (size) and c (colours). Only one of the three
    // differs from 1 in any entry, which gives six entries instead of every combination.
    result.Entries << Entry(QStringLiteral("o1s1c1"), reduced)
                   << Entry(QStringLiteral("o2s1c1"), reduced.mirrored(true, false))
                   << Entry(QStringLiteral("o1s2c1"), Reduce(Render(renderer, SizeLarge)))
                   << Entry(QStringLiteral("o1s3c1"), Reduce(Render(renderer, SizeTiny)));
    for (int c = 0; c < int(std::size(HueTurns)); ++c)
        result.Entries << Entry(QStringLiteral("o1s1c%1").arg(c + 2), HueTurned(reduced, HueTurns[c]));
    result.Preview = EncodeRle8Bmp(Reduce(Render(renderer, PreviewSize)));

    // With AnimEvery 10 and AnimOffset 3, pictures 3, 13 and 23 are chosen and become turning,
    // pulsing and blinking. AnimEvery must not be 0, and an offset not below it chooses nothing.
    if (number % options.AnimEvery == options.AnimOffset) {
        result.Motion = (number / options.AnimEvery) % 3;
        const QImage strip = Strip(renderer, TMotion(result.Motion));
        const QImage indexed = Reduce(strip);
        result.AnimEntries << Entry(QStringLiteral("o1s1c1"), indexed)
                           << Entry(QStringLiteral("o2s1c1"), FramesMirrored(indexed, AnimFrame))
                           << Entry(QStringLiteral("o1s1c2"), HueTurned(indexed, 180));
        // Frame 0 serves as the preview because every motion shows the picture there upright, at
        // full scale and switched on.
        result.AnimPreview = EncodeRle8Bmp(Reduce(Fitted(strip.copy(0, 0, AnimFrame, AnimFrame), PreviewSize)));
    }
    if (number % options.BannerEvery == options.BannerOffset) {
        static const QSize sizes[] = {{468, 60}, {468, 120}, {234, 60}};
        // The chosen pictures take the three sizes in turn, by the same counting as the motions.
        result.BannerSize = sizes[(number / options.BannerEvery) % 3];
        const QImage banner = Banner(renderer, small, result.BannerSize);
        const QImage indexed = Reduce(banner);
        result.BannerBmp = EncodeRle8Bmp(indexed);
        result.BannerGif = Gif(indexed);
        result.BannerPreview = EncodeRle8Bmp(Reduce(Fitted(banner, PreviewSize)));
    }
    result.Ok = true;
    return result;
}

// --- generated backgrounds ------------------------------------------------------

struct TNamedColour
{
    const char *Name;
    QColor Light, Dark;
};

const TNamedColour TileColours[] = {
    {"blue", QColor(190, 215, 245), QColor(40, 90, 170)},   {"red", QColor(245, 200, 195), QColor(170, 35, 35)},
    {"green", QColor(200, 235, 195), QColor(40, 130, 60)},  {"yellow", QColor(250, 240, 180), QColor(210, 160, 20)},
    {"purple", QColor(225, 205, 240), QColor(100, 50, 150)}, {"orange", QColor(250, 220, 185), QColor(220, 110, 20)},
    {"grey", QColor(225, 225, 225), QColor(110, 110, 110)}, {"pink", QColor(250, 215, 230), QColor(200, 70, 130)},
};
const char *const TilePatterns[] = {"checks", "stripes", "dots", "diagonals", "grid", "waves"};
constexpr int TileSize = 40;

// Paints one 40 x 40 tile whose opposite edges match, so that it repeats without seams. The number
// is the index into TilePatterns, whose order the cases must follow.
QImage Tile(int pattern, const TNamedColour &colour)
{
    QImage tile(TileSize, TileSize, QImage::Format_RGB32);
    tile.fill(colour.Light);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour.Dark);
    const int h = TileSize / 2;
    switch (pattern) {
    case 0: painter.drawRect(0, 0, h, h), painter.drawRect(h, h, h, h); break;
    case 1: painter.drawRect(0, 0, TileSize / 4, TileSize), painter.drawRect(h, 0, TileSize / 4, TileSize); break;
    case 2: painter.drawEllipse(QPointF(h / 2.0, h / 2.0), 5, 5), painter.drawEllipse(QPointF(h * 1.5, h * 1.5), 5, 5); break;
    case 3:
        painter.setPen(QPen(colour.Dark, 5));
        // The three lines run along x + y = 0, 40 and 80. The two through the corners supply the
        // halves of the thick line that neighbouring tiles need, and all ends lie outside the tile
        // so that no line cap shows.
        painter.drawLine(-10, 10, 10, -10), painter.drawLine(-10, TileSize + 10, TileSize + 10, -10);
        painter.drawLine(TileSize - 10, TileSize + 10, TileSize + 10, TileSize - 10);
        break;
    case 4:
        painter.setPen(QPen(colour.Dark, 2));
        // A pen of width 2 centred on 1 covers the pixels 0 and 1, so the line lies wholly inside
        // the tile and is not cut in half at its edge.
        painter.drawLine(0, 1, TileSize, 1), painter.drawLine(1, 0, 1, TileSize);
        painter.drawLine(0, h + 1, TileSize, h + 1), painter.drawLine(h + 1, 0, h + 1, TileSize);
        break;
    default: {
        QPainterPath wave;
        wave.moveTo(0, h);
        // Starts and ends at the same height and with the same slope: the control points 10,10 and
        // 30,30 make the curve leave 0,20 and reach 40,20 in the direction 10,-10. Neighbouring
        // tiles therefore join in one smooth wave.
        wave.cubicTo(TileSize / 4.0, h - 10, TileSize * 0.75, h + 10, TileSize, h);
        painter.setPen(QPen(colour.Dark, 4));
        // Without this the dark brush set above would fill the area under the curve.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(wave);
        break;
    }
    }
    return tile;
}

struct TGradient
{
    const char *Name;
    QColor From, To;
    QStringList Words;
};

const TGradient Gradients[] = {
    {"sunset", QColor(255, 170, 60), QColor(120, 40, 120), {"orange", "purple", "evening"}},
    {"sky", QColor(200, 230, 255), QColor(40, 110, 200), {"blue", "sky"}},
    {"forest", QColor(170, 220, 130), QColor(20, 90, 40), {"green", "nature"}},
    {"sea", QColor(120, 220, 220), QColor(10, 60, 120), {"blue", "water", "ocean"}},
    {"fire", QColor(255, 230, 80), QColor(200, 30, 10), {"red", "yellow", "hot"}},
    {"night", QColor(60, 60, 130), QColor(5, 5, 30), {"dark", "blue", "black"}},
    {"lemon", QColor(255, 255, 210), QColor(240, 210, 40), {"yellow", "light"}},
    {"rose", QColor(255, 225, 235), QColor(210, 60, 120), {"pink", "love"}},
    {"mint", QColor(230, 255, 240), QColor(60, 190, 140), {"green", "fresh"}},
    {"steel", QColor(235, 240, 245), QColor(90, 100, 120), {"grey", "metal"}},
    {"sand", QColor(250, 240, 215), QColor(200, 160, 100), {"brown", "beach", "desert"}},
    {"grape", QColor(230, 200, 250), QColor(80, 20, 110), {"purple", "violet"}},
};
const QSize GradientSize(468, 120);

// The fill runs from left to right when across is set, otherwise from top to bottom; the other
// coordinate stays 0, so the colour changes in one direction only.
QImage GradientPicture(const TGradient &gradient, bool across)
{
    QImage image(GradientSize, QImage::Format_RGB32);
    QLinearGradient fill(0, 0, across ? GradientSize.width() : 0, across ? 0 : GradientSize.height());
    fill.setColorAt(0, gradient.From);
    fill.setColorAt(1, gradient.To);
    QPainter painter(&image);
    painter.fillRect(image.rect(), fill);
    return image;
}

struct TBackground
{
    QString Name;
    TSearchObject Search;
    QByteArray Bmp, Gif, Preview;
};

// Builds the three encoded forms and a search object for one generated picture.
// BuildClipartLibrary takes only the display name, essence and keywords from that object and
// composes the entry's path again, since the name may still get a number there.
TBackground MakeBackground(const QString &library, const QString &name, const QString &display,
                           const QString &essence, const QStringList &keywords, const QImage &picture)
{
    const QImage indexed = Reduce(picture);
    TBackground background;
    background.Name = name;
    background.Search = {library + QStringLiteral("/bkd/") + name, display, 1, essence, keywords};
    background.Bmp = EncodeRle8Bmp(indexed);
    background.Gif = Gif(indexed);
    background.Preview = EncodeRle8Bmp(Reduce(Fitted(picture, PreviewSize)));
    return background;
}

// Yields 6 patterns in 8 colours and 12 gradients in 2 directions, 48 + 24 = 72 backgrounds. The
// pattern, or the word "gradient", is the essence; colours and moods are keywords.
QList<TBackground> GeneratedBackgrounds(const QString &library)
{
    QList<TBackground> backgrounds;
    for (int p = 0; p < int(std::size(TilePatterns)); ++p) {
        for (const TNamedColour &colour : TileColours) {
            const QString pattern = QLatin1String(TilePatterns[p]);
            const QString name = QStringLiteral("tile_%1_%2").arg(pattern, QLatin1String(colour.Name));
            const QString display = QStringLiteral("%1 %2 tile").arg(QLatin1String(colour.Name), pattern);
            backgrounds << MakeBackground(library, name, display.left(1).toUpper() + display.mid(1), pattern,
                                          {QLatin1String(colour.Name), QStringLiteral("tile"),
                                           QStringLiteral("pattern"), QStringLiteral("background")},
                                          Tile(p, colour));
        }
    }
    for (const TGradient &gradient : Gradients) {
        for (const bool across : {true, false}) {
            const QString word = QLatin1String(gradient.Name);
            const QString name = QStringLiteral("back_gradient_%1_%2").arg(word, across ? "across" : "down");
            const QString display = QStringLiteral("%1 gradient (%2)")
                                        .arg(word.left(1).toUpper() + word.mid(1), across ? "across" : "down");
            backgrounds << MakeBackground(library, name, display, QStringLiteral("gradient"),
                                          QStringList{word} + gradient.Words + QStringList{"background", "banner"},
                                          GradientPicture(gradient, across));
        }
    }
    return backgrounds;
}

QList<TPicture> FindPictures(const QString &folder, int limit)
{
    QList<TPicture> pictures;
    const QDir root(QDir(folder).absolutePath());
    QDirIterator it(root.path(), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString folderOf = QFileInfo(root.relativeFilePath(path)).path();
        // the package keeps copies of pictures in a folder of their own
        if (folderOf.split(u'/').contains(QLatin1String("duplicates")))
            continue;
        // A picture directly in the root has the folder ".", which is stored as empty so that it
        // does not become a keyword.
        pictures.append({path, folderOf == QLatin1String(".") ? QString() : folderOf});
    }
    // The directory iterator promises no order. Sorting makes the picture numbers repeatable, and
    // with them the limit, the choice of animations and banners and the numbering of equal names.
    std::sort(pictures.begin(), pictures.end(), [](const TPicture &a, const TPicture &b) { return a.Path < b.Path; });
    // The limit counts after sorting, so it keeps the first paths; a negative limit keeps them
    // all.
    if (limit >= 0 && pictures.size() > limit)
        pictures.resize(limit);
    return pictures;
}

} // namespace

// --- metadata --------------------------------------------------------------------

namespace {

// Some titles were written with HTML character references ("Chodovian&#39;s").
QString WithoutCharacterReferences(QString text)
{
    static const QRegularExpression reference(QStringLiteral("&(#[0-9]+|#x[0-9a-fA-F]+|amp|quot|apos|lt|gt);"));
    QRegularExpressionMatch match;
    // The XML reader has already resolved references once, so these are the ones left over from
    // text escaped twice. The search goes on behind the inserted character, so each reference is
    // resolved a single time: "&amp;lt;" becomes "&lt;" and not "<".
    for (qsizetype at = text.indexOf(reference, 0, &match); at >= 0; at = text.indexOf(reference, at + 1, &match)) {
        const QString name = match.captured(1);
        QString character;
        if (name.startsWith(QLatin1String("#x")))
            character = QChar(char16_t(name.mid(2).toUInt(nullptr, 16)));
        else if (name.startsWith(u'#'))
            character = QChar(char16_t(name.mid(1).toUInt()));
        else
            character = name == QLatin1String("amp") ? "&" : name == QLatin1String("quot") ? "\""
                      : name == QLatin1String("apos") ? "'" : name == QLatin1String("lt") ? "<" : ">";
        text.replace(at, match.capturedLength(), character);
    }
    return text;
}

} // namespace

// Walks the XML once and gathers the title, creator and keywords by where the elements stand. On
// malformed XML the reader reports its end, the loop stops, and what was found up to there is
// returned.
TSvgMeta ReadSvgMeta(const QByteArray &svg)
{
    TSvgMeta meta;
    QString svgTitle;
    QXmlStreamReader reader(svg);
    QStringList stack; // local names of the open elements
    const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString name = reader.name().toString();
            const bool isDc = reader.namespaceUri() == dc;
            // With no open element the index is -1, for which value returns an empty string.
            const QString parent = stack.value(stack.size() - 1);
            // The same dc:title element names both the work and its creator; only the surrounding
            // elements tell them apart. The first non-empty one of each kind wins.
            if (isDc && name == QLatin1String("title") && parent == QLatin1String("Work") && meta.Title.isEmpty()) {
                meta.Title = reader.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
                // readElementText has consumed the end tag as well, so the name must not be
                // pushed: no EndElement would come to take it off the stack again.
                continue;
            }
            if (isDc && name == QLatin1String("title") && stack.contains(QLatin1String("creator")) && meta.Creator.isEmpty()) {
                meta.Creator = reader.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
                continue;
            }
            if (name == QLatin1String("li") && stack.contains(QLatin1String("subject"))) {
                meta.Keywords << reader.readElementText(QXmlStreamReader::IncludeChildElements);
                continue;
            }
            // A plain title counts only as a direct child of the root, since titles deeper down
            // describe parts of the drawing. It is used if the metadata has none.
            if (name == QLatin1String("title") && !isDc && stack.size() == 1 && svgTitle.isEmpty()) {
                svgTitle = reader.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
                continue;
            }
            stack.append(name);
        } else if (token == QXmlStreamReader::EndElement) {
            if (!stack.isEmpty())
                stack.removeLast();
        } else if (token == QXmlStreamReader::Characters && stack.value(stack.size() - 1) == QLatin1String("subject")
                   && !reader.isWhitespace()) {
            meta.Keywords << reader.text().toString(); // keywords written straight into dc:subject
        }
    }
    if (meta.Title.isEmpty())
        meta.Title = svgTitle;
    meta.Title = WithoutCharacterReferences(meta.Title);
    for (QString &keyword : meta.Keywords)
        keyword = WithoutCharacterReferences(keyword);
    return meta;
}

// Splits, lower-cases and strips raw keywords, keeping the first of equal ones in their original
// order: "cat, [Dog]; 'cat'" gives "cat" and "dog". The creator's name is dropped, as it says
// nothing about the picture.
QStringList CleanKeywords(const QStringList &raw, const QString &creator)
{
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    const QString author = creator.simplified().toLower();
    QStringList words;
    for (const QString &text : raw) {
        for (QString word : text.split(separators)) {
            word.remove(u'[');
            word.remove(u']');
            word = word.simplified().toLower();
            while (!word.isEmpty() && QStringLiteral("\"'()").contains(word.front()))
                word.remove(0, 1);
            while (!word.isEmpty() && QStringLiteral("\"'()").contains(word.back()))
                word.chop(1);
            // Stripping quotes can expose spaces that stood inside them, so the word is trimmed
            // again before it is compared.
            word = word.simplified();
            if (word.isEmpty() || word == author || words.contains(word))
                continue;
            words << word;
        }
    }
    return words;
}

// Picks the word a picture is filed under. The title "Red Apple Icon" with the keywords red, apple
// and icon gives "apple": the title is read from its end, and "icon" is too general. Keywords of
// several words cannot match a single title word and are reached only by the second loop. Returns
// an empty string if there are no keywords.
QString ChooseEssence(const QString &title, const QStringList &keywords)
{
    static const QRegularExpression notLetters(QStringLiteral("[^\\p{L}\\p{N}]+"));
    const QStringList words = title.toLower().split(notLetters, Qt::SkipEmptyParts);
    for (qsizetype i = words.size() - 1; i >= 0; --i) {
        if (keywords.contains(words[i]) && !GeneralWords().contains(words[i]))
            return words[i];
    }
    for (const QString &keyword : keywords) {
        if (!GeneralWords().contains(keyword))
            return keyword;
    }
    return keywords.value(0);
}

// A plain text search, so an element counts even if the drawing never refers to it. The prefix is
// optional, which covers "svg:clipPath", and the character after the name keeps longer element
// names from matching.
bool UsesClipOrMask(const QByteArray &svg)
{
    static const QRegularExpression element(QStringLiteral("<([A-Za-z_][\\w.-]*:)?(clipPath|mask)[\\s/>]"));
    return element.match(QString::fromUtf8(svg)).hasMatch();
}

// Puts a # before a value that points outside the document, so it becomes a reference to an id
// within the drawing: "photo.png" turns into "#photo.png". Local references and embedded data stay
// as they are. The search text also finds "xlink:href=".
QByteArray WithoutExternalReferences(QByteArray svg)
{
    for (qsizetype at = svg.indexOf("href="); at >= 0; at = svg.indexOf("href=", at + 5)) {
        const qsizetype value = at + 5;
        if (value >= svg.size() || (svg[value] != '"' && svg[value] != '\''))
            continue;
        const QByteArray start = svg.mid(value + 1, 5);
        if (start.startsWith('#') || start.startsWith("data:"))
            continue;
        svg.insert(value + 1, '#');
    }
    return svg;
}

QByteArray EncodeRle8Bmp(const QImage &source)
{
    const QImage image = source.format() == QImage::Format_Indexed8 ? source : source.convertToFormat(QImage::Format_Indexed8);
    const int width = image.width();
    const int height = image.height();
    // One more than the highest index in use; the colour table is cut to this length, so unused
    // colours at its end take no space.
    int used = 1;
    for (int y = 0; y < height; ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < width; ++x)
            used = std::max(used, int(line[x]) + 1);
    }
    QByteArray pixels;
    for (int y = height - 1; y >= 0; --y) { // bottom-up
        const uchar *line = image.constScanLine(y);
        int x = 0;
        while (x < width) {
            int run = 1;
            // Counts are stored in one byte, so a longer run is split at 255.
            while (x + run < width && run < 255 && line[x + run] == line[x])
                ++run;
            if (run >= 2) {
                pixels += char(run), pixels += char(line[x]);
                x += run;
                continue;
            }
            // a stretch of different pixels: absolute mode when at least 3
            int length = 1;
            // Stops before two equal neighbours, since these are stored shorter as a run of their
            // own.
            while (x + length < width && length < 255
                   && !(x + length + 1 < width && line[x + length] == line[x + length + 1]))
                ++length;
            // After a 0 byte the values 0, 1 and 2 mean end of line, end of bitmap and a move, so
            // a stretch of one or two pixels cannot use this mode and is written as runs of 1.
            if (length >= 3) {
                pixels += char(0), pixels += char(length);
                pixels.append(reinterpret_cast<const char *>(line + x), length);
                // Absolute stretches must fill whole 16-bit words; without the extra byte a reader
                // would lose its place after an odd length.
                if (length % 2)
                    pixels += char(0);
            } else {
                for (int i = 0; i < length; ++i)
                    pixels += char(1), pixels += char(line[x + i]);
            }
            x += length;
        }
        pixels += char(0), pixels += char(0); // end of line
    }
    // Relies on at least one row having been written, whose closing 0,0 turns into 0,1.
    pixels[pixels.size() - 1] = char(1); // the last end of line becomes the end of the bitmap

    // BMP numbers are little-endian; writing them byte by byte keeps the file the same on any
    // machine.
    auto le = [](QByteArray &out, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xFF);
    };
    // File header, info header and four bytes per colour, which is also where the pixels start:
    // with 16 colours 14 + 40 + 64 = 118.
    const quint32 headers = 14 + 40 + 4 * quint32(used);
    QByteArray bmp;
    bmp += "BM";
    le(bmp, headers + quint32(pixels.size()), 4);
    le(bmp, 0, 4);
    le(bmp, headers, 4);
    le(bmp, 40, 4);
    le(bmp, quint32(width), 4);
    le(bmp, quint32(height), 4);
    le(bmp, 1, 2);
    le(bmp, 8, 2);
    le(bmp, 1, 4); // BI_RLE8
    le(bmp, quint32(pixels.size()), 4);
    le(bmp, 2835, 4);
    le(bmp, 2835, 4);
    le(bmp, quint32(used), 4);
    le(bmp, quint32(used), 4);
    const QList<QRgb> table = image.colorTable();
    for (int i = 0; i < used; ++i) {
        // An index beyond the colour table is written as black, so the table always has the
        // announced number of entries.
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        bmp += char(qBlue(c)), bmp += char(qGreen(c)), bmp += char(qRed(c)), bmp += char(0);
    }
    return bmp + pixels;
}

// --- the library ----------------------------------------------------------------

TClipartCounts BuildClipartLibrary(const TClipartOptions &options)
{
    // This setting holds for the whole process and keeps Qt SVG's messages about odd drawings out
    // of the output.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.svg*=false"));
    const QString out = options.OutFolder + u'/';
    // Removed before anything else, so that a build that stops halfway does not leave a stamp
    // claiming it was completed.
    QFile::remove(out + QStringLiteral("library.stamp"));
    const char *const types[] = {"image", "anim", "bkd"};
    const char *const variants[] = {"Library", "Preview", "JavaLib"};
    TArchiveWriter archives[3][3]; // [type][variant]
    for (int t = 0; t < 3; ++t)
        for (int v = 0; v < 3; ++v)
            archives[t][v].Open(out + QLatin1String(variants[v]) + u'/' + QLatin1String(types[t]));

    const QString library = options.Library.toLower();
    const QList<TPicture> pictures = FindPictures(options.SvgFolder, options.Limit);
    TClipartCounts counts;
    QList<TSearchObject> images, animations, backgrounds;
    // One set per type: an image and an animation may share a name, as they live in different
    // archives.
    QSet<QString> usedEntries[3], usedDisplays[3];

    // Settles the final entry and display names and files the search object under its type. The
    // returned name must be used for the archive entries, or the search would point to a name that
    // the archive does not have.
    auto addObject = [&](int type, const QString &wanted, const QString &display, const QString &essence,
                         const QStringList &keywords, int frames) {
        const QString name = Unique(wanted, usedEntries[type], QStringLiteral("_"));
        TSearchObject object{library + u'/' + QLatin1String(types[type]) + u'/' + name,
                             Unique(display, usedDisplays[type], QStringLiteral(" ")), frames, essence, keywords};
        (type == 0 ? images : type == 1 ? animations : backgrounds).append(object);
        return name;
    };
    // Stores bitmaps in Library, GIFs in JavaLib and one preview per object in Preview. A
    // variant's key is "cat\o1s1c1.bmp"; a background has no suffix and is just "name.bmp".
    auto addEntries = [&](int type, const QString &name, const QList<TEntry> &entries, const QByteArray &preview) {
        for (const TEntry &entry : entries) {
            const QString key = entry.Suffix.isEmpty() ? name : name + u'\\' + entry.Suffix;
            archives[type][0].Add(key + QStringLiteral(".bmp"), entry.Bmp);
            archives[type][2].Add(key + QStringLiteral(".gif"), entry.Gif);
        }
        archives[type][1].Add(name + QStringLiteral(".bmp"), preview);
    };

    for (qsizetype first = 0; first < pictures.size(); first += ChunkSize) {
        // The last chunk may be shorter: 600 pictures are done as 256, 256 and 88.
        const qsizetype count = std::min<qsizetype>(ChunkSize, pictures.size() - first);
        // Has its full size before the first task starts. Each task writes only its own element,
        // so no lock is needed, but the vector must not be resized while tasks run.
        std::vector<TPictureResult> results(static_cast<size_t>(count));
        QThreadPool *pool = QThreadPool::globalInstance();
        for (qsizetype i = 0; i < count; ++i) {
            pool->start([&results, &pictures, &options, first, i] {
                try {
                    // The number counts across all chunks, not within this one, since it decides
                    // on animations and banners.
                    results[size_t(i)] = RenderPicture(pictures[first + i], int(first + i), options);
                } catch (const SitelarksError &) {
                    // An exception must not leave a pool task. The whole result is replaced, so
                    // nothing half finished can be packed.
                    results[size_t(i)] = TPictureResult(); // skipped
                }
            });
        }
        // Must come before the results are read and before the vector goes out of scope, as the
        // tasks hold references to it.
        pool->waitForDone();
        // Packing runs on this thread in list order, whichever task finished first, so names and
        // archive offsets do not depend on timing.
        for (TPictureResult &result : results) {
            if (!result.Ok) {
                ++counts.Skipped;
                continue;
            }
            const QString name = addObject(0, result.Base, result.Title, result.Essence, result.Keywords, 1);
            addEntries(0, name, result.Entries, result.Preview);
            ++counts.Images;
            if (result.Motion >= 0) {
                const QString motion = QLatin1String(MotionWords[result.Motion]);
                // Built on the unique image name, giving for example "cat_2_turning", so an
                // animation can be traced back to its picture.
                const QString anim = addObject(1, name + u'_' + motion, result.Title + u' ' + motion, result.Essence,
                                               result.Keywords + QStringList{motion, QStringLiteral("animation")},
                                               AnimFrames);
                addEntries(1, anim, result.AnimEntries, result.AnimPreview);
                ++counts.Animations;
            }
            if (!result.BannerBmp.isEmpty()) {
                const int w = result.BannerSize.width(), h = result.BannerSize.height();
                const QString banner = addObject(
                    2, QStringLiteral("back_%1_%2x%3").arg(name).arg(w).arg(h),
                    QStringLiteral("%1 banner %2 x %3").arg(result.Title).arg(w).arg(h), result.Essence,
                    result.Keywords + QStringList{QStringLiteral("banner"), QStringLiteral("background")}, 1);
                addEntries(2, banner, {TEntry{QString(), result.BannerBmp, result.BannerGif}}, result.BannerPreview);
                ++counts.Backgrounds;
            }
        }
    }
    // Comes after the banners and shares their set of used names, so a clash would put the number
    // on the generated background.
    for (const TBackground &background : GeneratedBackgrounds(library)) {
        const QString name = addObject(2, background.Name, background.Search.DisplayName, background.Search.Essence,
                                       background.Search.Keywords, 1);
        addEntries(2, name, {TEntry{QString(), background.Bmp, background.Gif}}, background.Preview);
        ++counts.Backgrounds;
    }

    // This is where the archives replace those of an earlier build; an error before this point
    // leaves the old ones in place.
    for (auto &row : archives)
        for (TArchiveWriter &archive : row)
            counts.Bytes += archive.Close();
    WriteSearchFiles(out + QStringLiteral("search"), scImage, images);
    WriteSearchFiles(out + QStringLiteral("search"), scAnimation, animations);
    WriteSearchFiles(out + QStringLiteral("search"), scBackground, backgrounds);
    // Written once everything else has succeeded, since errors in the steps above leave by
    // exception and never get here.
    QSaveFile stamp(out + QStringLiteral("library.stamp"));
    const QByteArray text = QStringLiteral("%1 images, %2 animations, %3 backgrounds\n")
                                .arg(counts.Images).arg(counts.Animations).arg(counts.Backgrounds).toUtf8();
    if (!stamp.open(QIODevice::WriteOnly) || stamp.write(text) != text.size() || !stamp.commit())
        throw SitelarksError(QStringLiteral("cannot write %1").arg(stamp.fileName()));
    return counts;
}
