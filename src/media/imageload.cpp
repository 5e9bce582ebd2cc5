#include "media/imageload.h"

#include "base/error.h"
#include "media/bmpwriter.h"
#include "base/medianames.h"
#include "media/quantize.h"
#include "base/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <new>

namespace {

QString Quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Depth a palette picture is written in: what its table and indexes need.
int PaletteDepth(const QImage &indexed)
{
    int highest = 0;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar *line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x)
            highest = qMax(highest, int(line[x]));
    }
    return qMax(BmpBitsForTable(int(indexed.colorCount())), BmpBitsForTable(highest + 1));
}

} // namespace

bool &ReductionNotification()
{
    static bool on = true;
    return on;
}

QString ReductionQuestionText(const QString &name)
{
    return QStringLiteral("The pixel depth of ") + Quoted(name) + QStringLiteral(" is higher than 8 bit. ")
           + QLatin1Char('\n') + QStringLiteral("If you continue the Import process, it will be reduced to 8 bit.");
}

QImage LoadImageFile(const QString &path, int bitsPerPixel)
{
    const QString name = ExtractNameOnly(path);
    const SitelarksError memoryError(QStringLiteral("Not enough memory to load image ") + Quoted(name)
                                     + QLatin1Char('.'));
    const SitelarksError loadError(QStringLiteral("Error loading image ") + Quoted(name) + QLatin1Char('.'));
    {
        // A file that cannot be opened at all is not a damaged picture.
        QFile file(path);
        const bool folder = QFileInfo(path).isDir();
        if (folder || !file.open(QIODevice::ReadOnly))
            throw SitelarksError(QStringLiteral("Cannot open %1: %2")
                                     .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                                          folder ? QStringLiteral("it is a folder") : file.errorString()));
    }
    try {
        QImageReader reader(path);
        const QSize size = reader.size();
        // Qt refuses pictures above its allocation limit (in MB of 32-bit pixels).
        if (size.isValid() && QImageReader::allocationLimit() > 0
            && qint64(size.width()) * size.height() * 4 > qint64(QImageReader::allocationLimit()) * 1024 * 1024)
            throw memoryError;
        QImage image = reader.read();
        if (image.isNull() || image.width() < 1 || image.height() < 1)
            throw loadError;
        if (bitsPerPixel == 24)
            image = KeyedRgb(image, Settings().TransparentColor);
        if (image.isNull())
            throw memoryError;
        return image;
    } catch (const std::bad_alloc &) {
        throw memoryError;
    }
}

bool SaveMagazineBitmap(const QImage &image, const QString &path, TQuestions &questions)
{
    const QString name = ExtractNameOnly(path);
    const TColor key = Settings().TransparentColor;
    try {
        QImage out;
        int bits = 8;
        if (IsPaletteImage(image)) {
            out = KeyedIndexed(image, key);
            bits = PaletteDepth(out);
        } else {
            const int colors = CountColors(image, key, 257);
            if (ReductionNotification() && colors > 256) {
                bool doNotNotifyAgain = false;
                const bool ok = questions.ConfirmReduction(ReductionQuestionText(name), doNotNotifyAgain);
                ReductionNotification() = !doNotNotifyAgain;
                if (!ok)
                    return false;
            }
            const TReduction reduction = ReduceColorRes(image, key);
            out = reduction.Image;
            bits = reduction.BitsPerPixel;
        }
        WriteBmpFile(path, out, bits);
        return true;
    } catch (const std::bad_alloc &) {
        throw SitelarksError(QStringLiteral("Not enough memory to save image ") + Quoted(name) + QLatin1Char('.'));
    } catch (const SitelarksError &) {
        throw SitelarksError(QStringLiteral("Error saving image ") + Quoted(name) + QLatin1Char('.'));
    }
}
