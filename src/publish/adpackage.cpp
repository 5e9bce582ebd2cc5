#include "publish/adpackage.h"

#include "base/error.h"
#include "base/settings.h"
#include "media/gifwriter.h"
#include "media/quantize.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRect>
#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <limits>
#include <zip.h>

namespace {

constexpr qint64 KiB = 1024;

} // namespace

const QList<TAdProfile> &AdProfiles()
{
    // google-ads: 150 KB and 40 files for an uploaded HTML5 zip; an animation
    // stops after 30 s, so a 15 s backup runs twice, and animated images run
    // slower than 5 frames a second (a frame every 6 ticks of 40 ms).
    // ad-manager: the size meta tag, click tags named clickTag\d* declared in
    // the head, and the click macro %%CLICK_URL_UNESC%% before the landing
    // page; its bundle and image limits are taken to be Google's.
    // cm360: up to 100 files, at least one plain clickTag in the primary
    // HTML file; its byte limit for an ad is the IAB's initial load.
    // iab: 150 KB initial load, 15 file requests, animation of 15 s at most
    // and 3 runs.
    // Every network takes the backup image as an upload of its own, so it is
    // written beside the zip and counts in no zip budget.
    static const QList<TAdProfile> profiles{
        {QStringLiteral("google-ads"), QStringLiteral("Google Ads"), 150 * KiB, 40, 15, 2, 1, 6, false, {}},
        {QStringLiteral("ad-manager"), QStringLiteral("Google Ad Manager"), 150 * KiB, 40, 15, 2, 1, 6, false,
         QStringLiteral("%%CLICK_URL_UNESC%%")},
        {QStringLiteral("cm360"), QStringLiteral("Campaign Manager 360"), 150 * KiB, 100, 15, 3, 2, 1, false, {}},
        {QStringLiteral("iab"), QStringLiteral("IAB display guidelines"), 150 * KiB, 15, 15, 3, 2, 1, false, {}},
    };
    return profiles;
}

const TAdProfile *FindAdProfile(const QString &id)
{
    for (const TAdProfile &profile : AdProfiles())
        if (profile.Id.compare(id, Qt::CaseInsensitive) == 0)
            return &profile;
    return nullptr;
}

QStringList ClickTagNames(int addressCount)
{
    if (addressCount == 1)
        return {QStringLiteral("clickTag")};
    QStringList names;
    for (int i = 1; i <= addressCount; ++i)
        names.append(QStringLiteral("clickTag%1").arg(i));
    return names;
}

namespace {

// A JavaScript string literal that cannot end the script element it stands in.
QString ScriptString(const QString &text)
{
    QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    json = json.mid(1, json.size() - 2); // the one string of the array
    QString literal = QString::fromUtf8(json);
    literal.replace(u'<', QStringLiteral("\\u003c")).replace(u'>', QStringLiteral("\\u003e"));
    literal.replace(QChar(0x2028), QStringLiteral("\\u2028")).replace(QChar(0x2029), QStringLiteral("\\u2029"));
    return literal;
}

} // namespace

QString AdPageHtml(const QString &exportedPage, int cardWidth, int cardHeight, const QStringList &addresses,
                   const TAdProfile &profile)
{
    QString page = exportedPage;
    const QString eol = page.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const QStringList names = ClickTagNames(int(addresses.size()));

    QString head;
    static const QRegularExpression sizeTag(QStringLiteral("<meta\\s+name\\s*=\\s*\"ad\\.size\""),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!page.contains(sizeTag))
        head += QStringLiteral("<meta name=\"ad.size\" content=\"width=%1,height=%2\">").arg(cardWidth).arg(cardHeight)
                + eol;
    head += QStringLiteral("<script>") + eol;
    for (int i = 0; i < int(addresses.size()); ++i)
        head += QStringLiteral("var %1 = %2;").arg(names[i], ScriptString(profile.ClickPrefix + addresses[i])) + eol;
    head += QStringLiteral("</script>") + eol;

    QString exits;
    for (int i = 0; i < int(addresses.size()); ++i)
        exits += (i ? QStringLiteral(", ") : QString()) + ScriptString(addresses[i]) + QStringLiteral(": ")
                 + ScriptString(names[i]);
    // The player tells of every web address it is asked to open; the hook
    // opens the address's click tag in a new window instead.
    const QString prefix = profile.ClickPrefix;
    QString hook = QStringLiteral("<script>") + eol
                   + QStringLiteral("(function () {") + eol
                   + QStringLiteral("  var exits = {") + exits + QStringLiteral("};") + eol
                   + QStringLiteral("  function open(name) {") + eol
                   + QStringLiteral("    var url = String(window[name]);") + eol;
    if (!prefix.isEmpty())
        hook += QStringLiteral("    var unserved = %1;").arg(ScriptString(prefix)) + eol
                + QStringLiteral("    if (url.indexOf(unserved) === 0) url = url.slice(unserved.length);") + eol;
    hook += QStringLiteral("    if (/^(https?:|mailto:)/i.test(url) || !/^[^\\/?#]*:/.test(url)) window.open(url, '_blank');")
                + eol
            + QStringLiteral("  }") + eol
            + QStringLiteral("  function hook() {") + eol
            + QStringLiteral("    (window.SitelarksPlayers || []).forEach(function (player) {") + eol
            + QStringLiteral("      player.addEventListener('url', function (event) {") + eol
            + QStringLiteral("        if (!Object.prototype.hasOwnProperty.call(exits, event.detail.url)) return;") + eol
            + QStringLiteral("        event.preventDefault();") + eol
            + QStringLiteral("        open(exits[event.detail.url]);") + eol
            + QStringLiteral("      });") + eol
            + QStringLiteral("    });") + eol
            + QStringLiteral("  }") + eol
            + QStringLiteral("  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', hook);") + eol
            + QStringLiteral("  else hook();") + eol
            + QStringLiteral("})();") + eol
            + QStringLiteral("</script>") + eol;

    const qsizetype headEnd = page.indexOf(QLatin1String("</head>"), 0, Qt::CaseInsensitive);
    if (headEnd < 0)
        throw SitelarksError(QStringLiteral("The page has no head to declare the click tags in"));
    page.insert(headEnd, head);
    static const QRegularExpression playerScript(QStringLiteral("<script\\s+src\\s*=\\s*\"sitelarks-player\\.js\"[^>]*>\\s*</script>[^\\n]*\\n"),
                                                 QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = playerScript.match(page);
    if (match.hasMatch()) {
        page.insert(match.capturedEnd(), hook);
    } else {
        const qsizetype bodyEnd = page.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive);
        page.insert(bodyEnd < 0 ? page.size() : bodyEnd, hook);
    }
    return page;
}

namespace {

QImage Rgb32(const QImage &image)
{
    return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle holding every pixel that differs; empty when none.
QRect ChangedArea(const QImage &before, const QImage &after)
{
    const int w = after.width(), h = after.height();
    int top = -1, bottom = -1, left = w, right = -1;
    for (int y = 0; y < h; ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(before.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(after.constScanLine(y));
        if (std::memcmp(a, b, size_t(w) * sizeof(QRgb)) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int x0 = 0;
        while (a[x0] == b[x0])
            ++x0;
        int x1 = w - 1;
        while (a[x1] == b[x1])
            --x1;
        left = qMin(left, x0);
        right = qMax(right, x1);
    }
    if (top < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The colours of the pictures' changed areas, up to limit + 1 of them.
bool CollectColors(const QList<QImage> &pictures, const QList<QRect> &areas, int limit, QList<QRgb> &colors)
{
    QHash<QRgb, int> seen;
    for (int f = 0; f < int(pictures.size()); ++f) {
        const QRect r = areas[f];
        QRgb last = 0;
        bool haveLast = false;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(pictures[f].constScanLine(y));
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb c = line[x] | 0xFF000000u;
                if (haveLast && c == last)
                    continue;
                last = c;
                haveLast = true;
                if (!seen.contains(c)) {
                    if (int(seen.size()) == limit)
                        return false;
                    seen.insert(c, int(colors.size()));
                    colors.append(c);
                }
            }
        }
    }
    return true;
}

// Pixels to the indexes of a colour table whose entry 0 is see-through: a
// colour of the table to its index, any other to the nearest entry.
class TPaletteMap
{
public:
    explicit TPaletteMap(const QList<QRgb> &table) : FTable(table)
    {
        for (int i = int(table.size()) - 1; i >= 1; --i)
            FIndex.insert(table[i] | 0xFF000000u, i);
    }
    QImage Map(const QImage &rgb)
    {
        QImage out(rgb.size(), QImage::Format_Indexed8);
        out.setColorTable(FTable);
        for (int y = 0; y < rgb.height(); ++y) {
            const auto *src = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
            uchar *dst = out.scanLine(y);
            QRgb last = 0;
            int lastIndex = -1;
            for (int x = 0; x < rgb.width(); ++x) {
                const QRgb c = src[x] | 0xFF000000u;
                if (lastIndex < 0 || c != last) {
                    last = c;
                    lastIndex = Index(c);
                }
                dst[x] = uchar(lastIndex);
            }
        }
        return out;
    }

private:
    int Index(QRgb c)
    {
        const auto found = FIndex.constFind(c);
        if (found != FIndex.constEnd())
            return found.value();
        int best = 1;
        qint64 bestDistance = std::numeric_limits<qint64>::max();
        for (int i = 1; i < int(FTable.size()); ++i) {
            const int dr = qRed(c) - qRed(FTable[i]), dg = qGreen(c) - qGreen(FTable[i]),
                      db = qBlue(c) - qBlue(FTable[i]);
            const qint64 distance = 3LL * dr * dr + 4LL * dg * dg + 2LL * db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        FIndex.insert(c, best);
        return best;
    }
    QList<QRgb> FTable;
    QHash<QRgb, int> FIndex;
};

} // namespace

TBackupGif EncodeBackupGif(const QList<QImage> &pictures, int tickMs, int loopCount)
{
    if (pictures.isEmpty() || tickMs <= 0)
        throw SitelarksError(QStringLiteral("A backup image needs at least one picture."));
    const QSize size = pictures.first().size();

    // Runs of equal pictures become one frame.
    QList<QImage> distinct;
    QList<QRect> areas;
    QList<int> firstTicks, ticks;
    QImage previous;
    for (int t = 0; t < int(pictures.size()); ++t) {
        if (pictures[t].size() != size)
            throw SitelarksError(QStringLiteral("The pictures of a backup image have the same size."));
        const QImage picture = Rgb32(pictures[t]);
        const QRect area = previous.isNull() ? QRect(QPoint(0, 0), size) : ChangedArea(previous, picture);
        if (area.isEmpty()) {
            ++ticks.last();
            continue;
        }
        distinct.append(picture);
        areas.append(area);
        firstTicks.append(t);
        ticks.append(1);
        previous = picture;
    }

    TBackupGif gif;
    gif.FrameCount = int(distinct.size());
    gif.FirstTicks = firstTicks;
    // Delays in whole hundredths that add up to the time of the ticks.
    for (int f = 0; f < int(distinct.size()); ++f) {
        const qint64 start = qint64(firstTicks[f]) * tickMs, end = start + qint64(ticks[f]) * tickMs;
        gif.Delays.append(int(std::llround(end / 10.0) - std::llround(start / 10.0)));
        gif.DurationMs += gif.Delays.last() * 10;
    }

    // One colour table for every frame: the exact colours when they fit,
    // else the quantiser's choice for a picture made of the frames.
    QList<QRgb> colors;
    gif.ExactColors = CollectColors(distinct, areas, 255, colors);
    QList<QRgb> sharedTable;
    if (gif.ExactColors) {
        // Index 0 is the see-through one; its colour is one no pixel has.
        QRgb unused = qRgb(0, 255, 0);
        while (colors.contains(unused))
            unused = qRgb(qRed(unused), qGreen(unused) - 1, qBlue(unused));
        sharedTable = QList<QRgb>{unused} + colors;
    } else {
        const int sample = qMin(int(distinct.size()), 48);
        QImage mosaic(size.width(), size.height() * sample, QImage::Format_RGB32);
        for (int i = 0; i < sample; ++i) {
            const QImage &frame = distinct[int(qint64(i) * distinct.size() / sample)];
            for (int y = 0; y < size.height(); ++y)
                std::memcpy(mosaic.scanLine(i * size.height() + y), frame.constScanLine(y),
                            size_t(size.width()) * sizeof(QRgb));
        }
        sharedTable = ReduceColorRes(mosaic, Settings().TransparentColor).Image.colorTable();
    }
    gif.ColorCount = int(sharedTable.size());
    TPaletteMap palette(sharedTable);

    QList<TGifFrame> frames;
    for (int f = 0; f < int(distinct.size()); ++f) {
        const QRect area = areas[f];
        const QImage part = distinct[f].copy(area);
        QImage indexed = palette.Map(part);
        if (f > 0) {
            const QImage &before = distinct[f - 1];
            for (int y = 0; y < part.height(); ++y) {
                const auto *was = reinterpret_cast<const QRgb *>(before.constScanLine(area.top() + y)) + area.left();
                const auto *now = reinterpret_cast<const QRgb *>(part.constScanLine(y));
                uchar *dst = indexed.scanLine(y);
                for (int x = 0; x < part.width(); ++x)
                    if (was[x] == now[x])
                        dst[x] = 0;
            }
        }
        TGifFrame frame;
        frame.Image = indexed;
        frame.Delay = gif.Delays[f];
        frame.Offset = area.topLeft();
        frame.KeepBelow = f > 0;
        frames.append(frame);
    }
    // A single frame needs no see-through index: nothing lies below it.
    gif.Animated = EncodeGif(frames, frames.size() > 1 ? 0 : -1, loopCount);

    const TGifFrame still(palette.Map(distinct.last()), 0);
    gif.Still = EncodeGif({still});
    return gif;
}

void WriteZipFile(const QString &zipPath, const QList<TZipEntry> &entries)
{
    const auto fail = [&](const QString &why) {
        throw SitelarksError(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(zipPath), why));
    };
    QFile::remove(zipPath);
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        const QString why = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        fail(why);
    }
    for (const TZipEntry &entry : entries) {
        // libzip reads the buffers when the archive is closed; the entries outlive that.
        zip_source_t *source = zip_source_buffer(zip, entry.Data.constData(), zip_uint64_t(entry.Data.size()), 0);
        const zip_int64_t index =
            source ? zip_file_add(zip, entry.Name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
                   : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            const QString why = QString::fromUtf8(zip_strerror(zip));
            zip_discard(zip);
            fail(why);
        }
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        zip_file_set_mtime(zip, zip_uint64_t(index), 0, 0); // the same card gives the same zip
    }
    if (zip_close(zip) != 0) {
        const QString why = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        fail(why);
    }
}

QList<TBudgetRule> AdBudget(const TAdProfile &profile, qint64 zipBytes, int fileCount, int animationMs, int plays)
{
    return {
        {QStringLiteral("zip size"), double(zipBytes), double(profile.MaxZipBytes), QStringLiteral("bytes")},
        {QStringLiteral("files"), double(fileCount), double(profile.MaxFiles), QStringLiteral("files")},
        {QStringLiteral("animation length"), animationMs / 1000.0, double(profile.MaxAnimationSeconds),
         QStringLiteral("s")},
        {QStringLiteral("loops"), double(plays), double(profile.MaxPlays), QStringLiteral("plays")},
    };
}

QString BudgetRuleText(const TBudgetRule &rule)
{
    const auto number = [](double value) { return QString::number(value, 'g', 12); };
    return QStringLiteral("%1 %2: %3 %5 of %4 %5")
        .arg(rule.Pass() ? QStringLiteral("pass") : QStringLiteral("FAIL"), rule.Rule, number(rule.Value),
             number(rule.Limit), rule.Unit);
}

bool BudgetPasses(const QList<TBudgetRule> &rules)
{
    for (const TBudgetRule &rule : rules)
        if (!rule.Pass())
            return false;
    return true;
}
