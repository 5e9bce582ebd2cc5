// Reducing a 640x480 photo to 8 bits and writing its GIF, and the quality of
// the reduction (PSNR over the pixels that are not the key colour) next to
// ImageMagick's "convert photo.png +dither -colors 256 out.gif".
//
// The photo is SITELARKS_BENCH_PHOTO when that names a readable picture
// (cropped to 4:3 and scaled to 640x480), else a generated photo-like
// picture. Both get a key-coloured cut-out, as banner pictures have.
#include "media/gifwriter.h"
#include "media/quantize.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr TColor Key = 0x0000FF00;

QImage GeneratedPhoto()
{
    QImage image(640, 480, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 0, 480);
        sky.setColorAt(0, QColor(70, 120, 200));
        sky.setColorAt(0.55, QColor(190, 210, 230));
        sky.setColorAt(0.56, QColor(90, 130, 60));
        sky.setColorAt(1, QColor(40, 70, 30));
        painter.fillRect(image.rect(), sky);
        painter.setRenderHint(QPainter::Antialiasing);
        QRadialGradient sun(480, 110, 70);
        sun.setColorAt(0, QColor(255, 250, 220));
        sun.setColorAt(1, QColor(255, 180, 80, 0));
        painter.setBrush(sun);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(480, 110), 70, 70);
        QLinearGradient wall(100, 200, 300, 420);
        wall.setColorAt(0, QColor(170, 90, 60));
        wall.setColorAt(1, QColor(90, 40, 30));
        painter.setBrush(wall);
        painter.drawRect(100, 220, 200, 200);
        painter.setBrush(QColor(60, 60, 70));
        painter.drawPolygon(QPolygon({QPoint(90, 225), QPoint(200, 150), QPoint(310, 225)}));
    }
    QRandomGenerator random(42);
    for (int y = 0; y < 480; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < 640; ++x) {
            const int n = int(random.bounded(13)) - 6;
            line[x] = qRgb(qBound(0, qRed(line[x]) + n, 255), qBound(0, qGreen(line[x]) + n, 255),
                           qBound(0, qBlue(line[x]) + n, 255));
        }
    }
    return image;
}

QImage Photo(QString *source)
{
    QImage image;
    const QString path = qEnvironmentVariable("SITELARKS_BENCH_PHOTO");
    if (!path.isEmpty())
        image = QImageReader(path).read();
    if (image.isNull()) {
        *source = QStringLiteral("generated");
        image = GeneratedPhoto();
    } else {
        *source = path;
        image = image.scaled(640, 480, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        image = image.copy((image.width() - 640) / 2, (image.height() - 480) / 2, 640, 480)
                    .convertToFormat(QImage::Format_RGB32);
    }
    QPainter painter(&image);
    painter.fillRect(0, 380, 120, 100, ColorToRgb(Key)); // the see-through corner
    return image;
}

const QImage &ThePhoto()
{
    static QString source;
    static const QImage photo = Photo(&source);
    static const bool told = (std::printf("photo: %s\n", qPrintable(source)), true);
    Q_UNUSED(told);
    return photo;
}

// PSNR over the pixels whose source is not the key; -1 when sizes differ.
double Psnr(const QImage &source, const QImage &result)
{
    if (result.size() != source.size())
        return -1;
    const QImage a = source.convertToFormat(QImage::Format_RGB32);
    const QImage b = result.convertToFormat(QImage::Format_RGB32);
    double squares = 0;
    qint64 samples = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if ((p & 0xFFFFFF) == (ColorToRgb(Key) & 0xFFFFFF))
                continue;
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                squares += double(d) * d;
            samples += 3;
        }
    return 10 * std::log10(255.0 * 255.0 / (squares / double(samples)));
}

void BM_ReduceAndWriteGif(benchmark::State &state)
{
    const QImage &photo = ThePhoto();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.gif"));
    for (auto _ : state) {
        const TReduction reduction = ReduceColorRes(photo, Key);
        WriteGifFile(path, {TGifFrame{reduction.Image, 0}}, 0);
    }
    state.counters["gif_bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_ReduceAndWriteGif)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Quality(benchmark::State &state)
{
    const QImage &photo = ThePhoto();
    QTemporaryDir dir;
    double ours = 0;
    for (auto _ : state) {
        const QString path = dir.filePath(QStringLiteral("ours.gif"));
        WriteGifFile(path, {TGifFrame{ReduceColorRes(photo, Key).Image, 0}}, 0);
        ours = Psnr(photo, QImageReader(path).read());
    }
    state.counters["psnr_ours_db"] = ours;

    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (convert.isEmpty()) {
        state.SetLabel("ImageMagick not installed");
        return;
    }
    const QString png = dir.filePath(QStringLiteral("photo.png"));
    const QString gif = dir.filePath(QStringLiteral("magick.gif"));
    photo.save(png);
    if (QProcess::execute(convert, {png, QStringLiteral("+dither"), QStringLiteral("-colors"), QStringLiteral("256"), gif}) != 0) {
        state.SkipWithError("convert failed");
        return;
    }
    const double magick = Psnr(photo, QImageReader(gif).read());
    state.counters["psnr_magick_db"] = magick;
    state.SetLabel(ours >= magick ? "ours >= ImageMagick" : "ours < ImageMagick");
}
BENCHMARK(BM_Quality)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // image reader plug-ins
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
