// Publishing: describing the 20-scene card (under 20 ms), and exporting a
// card of 30 distinct pictures and 5 sounds (under 1 s): description, page,
// GIF conversion, au conversion and the player's files.
#include "twentyscenecard.h"

#include "document/registerclasses.h"
#include "media/bmpwriter.h"
#include "media/quantize.h"
#include "base/pathmath.h"
#include "publish/description.h"
#include "publish/exportcard.h"
#include "publish/exportlists.h"
#include "commands/carddocument.h"
#include "base/settings.h"
#include "commands/workingcopy.h"
#include "guibenchmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

namespace {

// A 16-bit mono WAV of the given length with a tone.
QByteArray ToneWav(int rate, double seconds, double frequency)
{
    const int count = int(rate * seconds);
    QByteArray wav("RIFF");
    const auto le32 = [&wav](quint32 v) {
        for (int b = 0; b < 4; ++b)
            wav.append(char((v >> (8 * b)) & 0xFF));
    };
    const auto le16 = [&wav](quint16 v) {
        wav.append(char(v & 0xFF));
        wav.append(char(v >> 8));
    };
    le32(36 + count * 2);
    wav.append("WAVEfmt ");
    le32(16);
    le16(1);
    le16(1);
    le32(rate);
    le32(rate * 2);
    le16(2);
    le16(16);
    wav.append("data");
    le32(count * 2);
    for (int i = 0; i < count; ++i)
        le16(quint16(qint16(std::lround(12000 * std::sin(2 * M_PI * frequency * i / rate)))));
    return wav;
}

// A picture as a magazine holds it: drawn, then an 8-bit BMP with the key at 0.
void WriteMagazinePicture(const QString &path, int index)
{
    QImage picture(120 + 4 * index, 60 + 2 * index, QImage::Format_RGB32);
    picture.fill(qRgb(0, 255, 0));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    for (int ring = 0; ring < 6; ++ring) {
        p.setBrush(QColor::fromHsv((index * 37 + ring * 40) % 360, 200, 230));
        p.drawEllipse(QPointF(picture.width() / 2.0, picture.height() / 2.0), picture.width() / 2.0 - ring * 8,
                      picture.height() / 2.0 - ring * 4);
    }
    p.end();
    WriteBmpFile(path, ReduceColorRes(picture, 0x0000FF00).Image, 8);
}

struct TPublishFixture
{
    QTemporaryDir Root;
    std::unique_ptr<TCardDocument> Document;
    QString OutPath;

    TPublishFixture()
    {
        TSettings &s = Settings();
        s.InstanceTempDir = Root.path() + QStringLiteral("/work/");
        s.ApplicationDir = Root.path() + QStringLiteral("/app/");
        // the page template of the source tree (wherever the benchmark is run from)
        s.HtmlTemplate = QStringLiteral(SITELARKS_SOURCE_DIR "/data/htmlTemp.htm");
        s.SearchEnabled = false;
        QDir().mkpath(s.InstanceTempDir);
        QDir().mkpath(s.ApplicationDir + QStringLiteral("classes"));
        QFile readme(s.ApplicationDir + QStringLiteral("classes/README.md"));
        readme.open(QIODevice::WriteOnly);
        readme.write("player files\n");
        readme.close();
        CreateMediaFolders(s.InstanceTempDir);
        RegisterDocumentClasses();
        Document = std::make_unique<TCardDocument>();
        OutPath = Root.path() + QStringLiteral("/out/card.orv");
    }

    // 30 image items with distinct pictures, 5 of them playing a sound each.
    void BuildMediaCard()
    {
        TCard &card = Document->Card();
        card.NewCard();
        TScene *scene = card.SceneAt(0);
        card.LogicalSetScene(scene);
        for (int i = 0; i < 30; ++i) {
            const QString name = QStringLiteral("Picture %1").arg(i);
            WriteMagazinePicture(ImageFolder() + name + QStringLiteral(".bmp"), i);
            auto *item = new TItemBase(scene);
            auto *image = new TItemImage(item);
            item->SetGfx(image);
            image->SetImageMedia(ImageFolder(), name);
            item->FPathPoints = {PackPoint(15 * i, 60), PackPoint(15 * i + 40, 20), PackPoint(15 * i + 80, 60)};
            item->FGfx->CenterHotSpot();
            item->RebuildCurve();
            scene->Items.Add(item);
            if (i % 6 == 0) {
                const QString sound = QStringLiteral("tune%1.wav").arg(i / 6);
                QFile wav(SoundFolder() + sound);
                wav.open(QIODevice::WriteOnly);
                wav.write(ToneWav(22050, 2.0, 440 + 110 * i));
                wav.close();
                auto *event = new TTimeActions(item);
                event->FTime = (10 * i) << 16;
                auto *play = new TActionPlaySound(item);
                play->SetSound(sound, false);
                event->FActions.Add(play);
                item->FTimedEvents.Add(event);
            }
        }
        card.FinishLoadedScene(scene, card.Scenes);
    }
};

// Made on first use and freed before main returns, while the magazines and
// the application still exist.
std::unique_ptr<TPublishFixture> TheFixture;

TPublishFixture &Fixture()
{
    if (!TheFixture)
        TheFixture = std::make_unique<TPublishFixture>();
    return *TheFixture;
}

void BM_DescribeTwentySceneCard(benchmark::State &state)
{
    TPublishFixture &f = Fixture();
    TCard &card = f.Document->Card();
    BuildTwentySceneCard(card);
    qsizetype length = 0;
    for (auto _ : state) {
        TExportLists lists;
        const QString description = BuildDescription(card, QStringLiteral("card"), lists);
        length = description.size();
        benchmark::DoNotOptimize(length);
    }
    TExportLists lists;
    state.counters["values"] = double(DescriptionLines(card, QStringLiteral("card"), lists).size());
    state.counters["chars"] = double(length);
}

void BM_ExportThirtyPicturesFiveSounds(benchmark::State &state)
{
    TPublishFixture &f = Fixture();
    f.BuildMediaCard();
    TExportReport report;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(f.Root.path() + QStringLiteral("/out")).removeRecursively();
        state.ResumeTiming();
        if (!ExportCard(f.Document->Card(), f.OutPath, &report))
            state.SkipWithError("export failed");
    }
    int gifs = 0, sounds = 0;
    for (const QString &file : report.WrittenFiles) {
        gifs += file.endsWith(QLatin1String(".gif"));
        sounds += file.endsWith(QLatin1String(".au"));
    }
    state.counters["gifs"] = gifs;
    state.counters["au"] = sounds;
}

} // namespace

BENCHMARK(BM_DescribeTwentySceneCard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportThirtyPicturesFiveSounds)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunGuiBenchmarks(argc, argv, [] { TheFixture.reset(); });
}
