// Composing the stage picture, frame after frame: a 468 x 120 banner with 50
// items (images, animations, texts with effects) on a tiled background with a
// border (target: under 2 ms per frame), the same while editing with an item
// selected, an 800 x 600 stage with 200 items (target: under 10 ms), and the
// picture pool: 100 items showing the same picture decode it once.
#include "document/card.h"
#include "document/cardfolders.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/itemtext.h"
#include "document/maskedbitmap.h"
#include "document/refcontainer.h"
#include "document/registerclasses.h"
#include "document/scene.h"
#include "document/stage.h"
#include "media/interarchive.h"
#include "base/pathmath.h"
#include "motion/stagecompose.h"
#include "commands/carddocument.h"
#include "base/settings.h"
#include "commands/workingcopy.h"
#include "bannerscene.h"
#include "guibenchmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

struct TComposeFixture
{
    QTemporaryDir Root;
    std::unique_ptr<TCardDocument> Document;
    TStageComposer Composer;

    TComposeFixture(int width, int height, int items)
    {
        Settings().InstanceTempDir = Root.path() + u'/';
        // The build's interface archive, for the side-button pictures.
        const QString inter = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Data/inter");
        if (QFileInfo::exists(inter + QStringLiteral(".rif")))
            OpenInterfaceArchive(inter);
        RegisterDocumentClasses();
        Document = std::make_unique<TCardDocument>();
        CreateMediaFolders(Settings().InstanceTempDir);
        WriteMedia();
        TCard &card = Document->Card();
        card.CardWidth = width;
        card.CardHeight = height;
        TStage *stage = card.CurrentStage();
        stage->SetBackgroundPicture(QStringLiteral("Tile"));
        stage->BorderVisible = true;
        stage->BorderWidth = 2;
        FillScene(card.CurrentScene, items, width, height);
    }

    // One frame: every graphic advanced, every item shown, then the picture.
    void Frame(qint32 frame, bool playing)
    {
        TCard &card = Document->Card();
        for (TBaseObject *object : card.CurrentScene->Items.List) {
            auto *item = static_cast<TItemBase *>(object);
            item->FCurrentGfx = item->FGfx;
            item->FActive = item->FShown = true;
            item->FCurrentGfx->CenterHotSpot();
            item->FPosX = PointX(item->FCurve[frame % 13]);
            item->FPosY = PointY(item->FCurve[frame % 13]);
            item->FCurrentGfx->AdvanceTo(frame);
        }
        TComposeInput input;
        input.Card = &card;
        input.Playing = playing;
        benchmark::DoNotOptimize(Composer.ComposeStage(input).constBits());
    }
};

void ComposeFrames(benchmark::State &state, int width, int height, int items, bool editing)
{
    TComposeFixture f(width, height, items);
    if (editing)
        f.Document->Card().SelectedItem = f.Document->Card().CurrentScene->ItemAt(1);
    qint32 frame = 0;
    for (auto _ : state)
        f.Frame(frame++, !editing);
    state.counters["items"] = items;
}

void BM_ComposeBanner50(benchmark::State &state)
{
    ComposeFrames(state, 468, 120, 50, false);
}

void BM_ComposeBanner50Editing(benchmark::State &state)
{
    ComposeFrames(state, 468, 120, 50, true);
}

void BM_ComposeStage800x600With200(benchmark::State &state)
{
    ComposeFrames(state, 800, 600, 200, false);
}

// 100 items showing the same picture: one pool entry, one decode.
void BM_SamePictureFor100Items(benchmark::State &state)
{
    TComposeFixture f(468, 120, 0);
    TScene *scene = f.Document->Card().CurrentScene;
    qint64 entries = 0, holders = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            auto *item = new TItemBase(scene);
            auto *image = new TItemImage(item);
            item->SetGfx(image);
            image->SetImageMedia(ImageFolder(), QStringLiteral("Pic1"));
            scene->Items.Add(item);
        }
        const TRefItem *entry = BitmapCache().FindByName(ImagePictureKey(QStringLiteral("Pic1")));
        holders = entry ? entry->RefCount : 0;
        entries = BitmapCache().Count();
        scene->Items.ClearItems();
    }
    state.counters["holders"] = double(holders);
    state.counters["pool_entries"] = double(entries);
}

// One decode of that picture, for comparison.
void BM_DecodePictureOnce(benchmark::State &state)
{
    TComposeFixture f(468, 120, 0);
    for (auto _ : state) {
        TMaskedBitmap picture;
        picture.LoadFromFile(ImageFolder() + QStringLiteral("Pic1.bmp"));
        benchmark::DoNotOptimize(picture.FrameCount());
    }
}

} // namespace

BENCHMARK(BM_ComposeBanner50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeBanner50Editing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeStage800x600With200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SamePictureFor100Items)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodePictureOnce)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    return RunGuiBenchmarks(argc, argv);
}
