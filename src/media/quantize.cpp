#include "media/quantize.h"

#include "base/error.h"

#include <QHash>
#include <QSet>
#include <libimagequant.h>

#include <cstring>
#include <numeric>
#include <memory>
#include <vector>

// The quantiser's OpenMP threads spin while they wait; on a busy machine
// that costs several times the work itself, so it runs on the calling
// thread. Weak, so that a quantiser built without OpenMP links as well.
extern "C" __attribute__((weak)) void omp_set_num_threads(int);

namespace {

constexpr QRgb RgbMask = 0x00FFFFFF;

struct TLiqDeleter
{
    void operator()(liq_attr *p) const { liq_attr_destroy(p); }
    void operator()(liq_image *p) const { liq_image_destroy(p); }
    void operator()(liq_result *p) const { liq_result_destroy(p); }
    void operator()(liq_histogram *p) const { liq_histogram_destroy(p); }
};
template <typename T>
using TLiqPtr = std::unique_ptr<T, TLiqDeleter>;

QImage PaddedTable(QImage image, QList<QRgb> table, int bits, QRgb key)
{
    const QRgb filler = NudgeFromKey(qRgb(0, 0, 0), key);
    while (table.size() < (1 << bits))
        table.append(filler);
    image.setColorTable(table);
    return image;
}

// Colours that fit: key at 0, the others in order of first appearance.
TReduction ExactReduction(const QImage &rgb, QRgb key, int bits)
{
    QImage out(rgb.size(), QImage::Format_Indexed8);
    QList<QRgb> table{key};
    QHash<QRgb, uchar> index;
    index.insert(key & RgbMask, 0);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *dst = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = line[x] & RgbMask;
            auto it = index.constFind(c);
            if (it == index.constEnd()) {
                it = index.insert(c, uchar(table.size()));
                table.append(c | 0xFF000000);
            }
            dst[x] = *it;
        }
    }
    return {PaddedTable(out, table, bits, key), bits, true};
}

int NearestEntry(const QList<QRgb> &table, QRgb c)
{
    int best = 1;
    int bestDistance = INT_MAX;
    for (int i = 1; i < int(table.size()); ++i) {
        const int dr = qRed(table[i]) - qRed(c);
        const int dg = qGreen(table[i]) - qGreen(c);
        const int db = qBlue(table[i]) - qBlue(c);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// The palette search sees the colour histogram of at most about
// SamplePixels pixels: every step-th pixel in row order, with a step that
// shares no factor with the width so that columns do not repeat. Large
// photos get about the same palette in a fraction of the time.
int SampleStep(int width, int height)
{
    constexpr qint64 SamplePixels = 50000;
    const qint64 pixels = qint64(width) * height;
    int step = int((pixels + SamplePixels - 1) / SamplePixels);
    if (step <= 1)
        return 1;
    while (std::gcd(step, width) != 1)
        ++step;
    return step;
}

TReduction QuantizedReduction(const QImage &rgb, QRgb key)
{
    const int width = rgb.width();
    const int height = rgb.height();
    const QRgb keyRgb = key & RgbMask;

    // RGBA in memory order, key pixels fully transparent.
    std::vector<liq_color> pixels(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        liq_color *dst = pixels.data() + size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            const QRgb c = line[x];
            const bool isKey = (c & RgbMask) == keyRgb;
            dst[x] = {uchar(qRed(c)), uchar(qGreen(c)), uchar(qBlue(c)), uchar(isKey ? 0 : 255)};
        }
    }
    const SitelarksError failed(QStringLiteral("The colours of the image cannot be reduced."));

    if (omp_set_num_threads)
        omp_set_num_threads(1);
    TLiqPtr<liq_attr> attr(liq_attr_create());
    if (!attr)
        throw SitelarksError(QStringLiteral("Not enough memory to reduce the colours."));
    liq_set_max_colors(attr.get(), 256);
    liq_set_speed(attr.get(), 5); // the best trade between time and error on photos
    TLiqPtr<liq_image> image(liq_image_create_rgba(attr.get(), pixels.data(), width, height, 0));
    TLiqPtr<liq_histogram> histogram(liq_histogram_create(attr.get()));
    if (!image || !histogram)
        throw failed;
    QHash<quint32, unsigned> counts;
    // A sample of key pixels only falls back to every pixel.
    for (int step = SampleStep(width, height); counts.isEmpty() && step > 0; step = step > 1 ? 1 : 0) {
        for (size_t i = 0; i < pixels.size(); i += size_t(step)) {
            const liq_color &c = pixels[i];
            if (c.a != 0)
                ++counts[quint32(c.r) | (quint32(c.g) << 8) | (quint32(c.b) << 16)];
        }
    }
    std::vector<liq_histogram_entry> entries;
    entries.reserve(size_t(counts.size()));
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        const quint32 c = it.key();
        entries.push_back({liq_color{uchar(c & 0xFF), uchar((c >> 8) & 0xFF), uchar((c >> 16) & 0xFF), 255}, it.value()});
    }
    if (entries.empty()
        || liq_histogram_add_colors(histogram.get(), attr.get(), entries.data(), int(entries.size()), 0) != LIQ_OK)
        throw failed;
    // One entry always goes to the key pixels: the visible ones get 255.
    if (liq_histogram_add_fixed_color(histogram.get(), liq_color{0, 0, 0, 0}, 0) != LIQ_OK)
        throw failed;
    liq_result *rawResult = nullptr;
    const liq_error error = liq_histogram_quantize(histogram.get(), attr.get(), &rawResult);
    TLiqPtr<liq_result> result(rawResult);
    if (error != LIQ_OK || !result)
        throw SitelarksError(QStringLiteral("The colours of the image cannot be reduced (%1).").arg(int(error)));
    liq_set_dithering_level(result.get(), 0);

    std::vector<uchar> remapped(size_t(width) * height);
    if (liq_write_remapped_image(result.get(), image.get(), remapped.data(), remapped.size()) != LIQ_OK)
        throw failed;
    const liq_palette *palette = liq_get_palette(result.get());

    QList<QRgb> table{key};
    int map[256] = {};
    for (unsigned i = 0; i < palette->count && i < 256; ++i) {
        const liq_color &e = palette->entries[i];
        if (e.a < 128 || table.size() == 256) {
            map[i] = 0; // see-through, or (never expected) beyond 255 visible entries
            continue;
        }
        map[i] = int(table.size());
        table.append(NudgeFromKey(qRgb(e.r, e.g, e.b), key));
    }
    if (table.size() < 2)
        throw failed;

    QImage out(width, height, QImage::Format_Indexed8);
    for (int y = 0; y < height; ++y) {
        const liq_color *src = pixels.data() + size_t(y) * width;
        const uchar *indexes = remapped.data() + size_t(y) * width;
        uchar *dst = out.scanLine(y);
        for (int x = 0; x < width; ++x) {
            if (src[x].a == 0) {
                dst[x] = 0;
                continue;
            }
            int index = map[indexes[x]];
            if (index == 0) // a visible pixel never takes the key's entry
                index = NearestEntry(table, qRgb(src[x].r, src[x].g, src[x].b));
            dst[x] = uchar(index);
        }
    }
    return {PaddedTable(out, table, 8, key), 8, false};
}

} // namespace

QImage KeyedRgb(const QImage &image, TColor key)
{
    const QRgb keyRgb = ColorToRgb(key);
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            line[x] = qAlpha(line[x]) < 128 ? keyRgb : (line[x] | 0xFF000000);
    }
    return argb.convertToFormat(QImage::Format_RGB32);
}

bool IsPaletteImage(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Grayscale8:
        return true;
    default:
        return false;
    }
}

QImage KeyedIndexed(const QImage &image, TColor key)
{
    QImage out;
    if (image.format() == QImage::Format_Grayscale8) {
        out = QImage(image.size(), QImage::Format_Indexed8);
        for (int y = 0; y < image.height(); ++y)
            memcpy(out.scanLine(y), image.constScanLine(y), size_t(image.width()));
        QList<QRgb> grey;
        for (int i = 0; i < 256; ++i)
            grey.append(qRgb(i, i, i));
        out.setColorTable(grey);
        return out;
    }
    out = image.convertToFormat(QImage::Format_Indexed8);
    QList<QRgb> table = out.colorTable();
    for (QRgb &c : table)
        c = qAlpha(c) < 128 ? ColorToRgb(key) : (c | 0xFF000000);
    out.setColorTable(table);
    return out;
}

int CountColors(const QImage &image, TColor key, int limit)
{
    const QImage rgb = KeyedRgb(image, key);
    QSet<QRgb> seen;
    QRgb last = 0;
    bool haveLast = false;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = line[x] & RgbMask;
            if (haveLast && c == last)
                continue;
            last = c;
            haveLast = true;
            seen.insert(c);
            if (int(seen.size()) >= limit)
                return limit;
        }
    }
    return int(seen.size());
}

int TargetBitsPerPixel(int colorCount)
{
    if (colorCount < 2)
        return 1;
    if (colorCount < 16)
        return 4;
    return 8;
}

QRgb NudgeFromKey(QRgb color, QRgb key)
{
    if ((color & RgbMask) != (key & RgbMask))
        return color;
    const int g = qGreen(color);
    return qRgba(qRed(color), g > 0 ? g - 1 : 1, qBlue(color), qAlpha(color));
}

TReduction ReduceColorRes(const QImage &image, TColor key)
{
    if (image.isNull())
        throw SitelarksError(QStringLiteral("There is no image to reduce."));
    const QImage rgb = KeyedRgb(image, key);
    const QRgb keyRgb = ColorToRgb(key);
    const int count = CountColors(rgb, key, 257);
    const int bits = TargetBitsPerPixel(count);
    // Key plus up to 2^bits - 1 other colours fit exactly; only 256 colours
    // without the key among them do not.
    bool fits = count <= 255;
    if (count == 256) {
        for (int y = 0; y < rgb.height() && !fits; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width() && !fits; ++x)
                fits = (line[x] & RgbMask) == (keyRgb & RgbMask);
        }
    }
    if (fits)
        return ExactReduction(rgb, keyRgb, bits);
    return QuantizedReduction(rgb, keyRgb);
}

int KeyIndexOf(const QImage &indexed, TColor key)
{
    const QRgb keyRgb = ColorToRgb(key) & RgbMask;
    const QList<QRgb> table = indexed.colorTable();
    for (int i = 0; i < int(table.size()); ++i)
        if ((table[i] & RgbMask) == keyRgb)
            return i;
    return -1;
}
