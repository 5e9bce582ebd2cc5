// The card file and the undo snapshot of the 20-scene card: writing the card
// file and reading it back (each under 50 ms), recording one undo snapshot
// into a memory stream and one step of the document's undo history (each
// under 5 ms).
#include "twentyscenecard.h"

#include "document/registerclasses.h"
#include "document/textstr.h"
#include "commands/carddocument.h"
#include "base/settings.h"
#include "commands/undohistory.h"
#include "commands/undonames.h"
#include "commands/workingcopy.h"
#include "guibenchmain.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// The open card of the editor: a document over a working copy.
struct TCardFixture
{
    QTemporaryDir Root;
    std::unique_ptr<TCardDocument> Document;
    TCard *CardPtr = nullptr;
    QString CardFile;

    TCardFixture()
    {
        Settings().InstanceTempDir = Root.path() + u'/';
        CreateMediaFolders(Settings().InstanceTempDir);
        RegisterDocumentClasses();
        Document = std::make_unique<TCardDocument>();
        CardPtr = &Document->Card();
        BuildTwentySceneCard(*CardPtr);
        CardFile = Settings().InstanceTempDir + QStringLiteral("Card.Dat");
        WriteCardFile();
    }

    void WriteCardFile()
    {
        TTextStrFile stream(CardFile);
        stream.Rewrite();
        CardPtr->WriteCardBody(stream);
        stream.Close();
    }
};

TCardFixture &Fixture()
{
    static TCardFixture fixture;
    return fixture;
}

void BM_WriteCardFile(benchmark::State &state)
{
    TCardFixture &f = Fixture();
    for (auto _ : state)
        f.WriteCardFile();
}

void BM_ReadCardFile(benchmark::State &state)
{
    TCardFixture &f = Fixture();
    for (auto _ : state) {
        // Opening a card lets the previous one go first; that is not timed.
        state.PauseTiming();
        f.CardPtr->NewCard();
        state.ResumeTiming();
        TTextStrFile stream(f.CardFile);
        stream.Reset();
        f.CardPtr->ReadCardBody(stream);
    }
    state.counters["scenes"] = double(f.CardPtr->SceneCount());
    state.counters["items"] = double(f.CardPtr->SceneCount() * f.CardPtr->SceneAt(0)->Items.Count());
}

// Recording one undo step: the snapshot stays in the undo list, so freeing it
// is not part of recording; the kept snapshots are freed untimed.
void BM_RecordUndoSnapshot(benchmark::State &state)
{
    TCardFixture &f = Fixture();
    std::vector<std::unique_ptr<TTextStrMem>> kept;
    for (auto _ : state) {
        auto snapshot = std::make_unique<TTextStrMem>();
        snapshot->Mode = smProject;
        f.CardPtr->WriteCardBody(*snapshot);
        kept.push_back(std::move(snapshot));
        if (kept.size() == 10) {
            state.PauseTiming();
            kept.clear();
            state.ResumeTiming();
        }
    }
    TTextStrMem lines;
    f.CardPtr->WriteCardBody(lines);
    state.counters["lines"] = double(lines.FLines.size());
}

// The same once the undo list is full: each step also frees the oldest one.
void BM_RecordUndoSnapshotWithDrop(benchmark::State &state)
{
    TCardFixture &f = Fixture();
    for (auto _ : state) {
        TTextStrMem snapshot;
        snapshot.Mode = smProject;
        f.CardPtr->WriteCardBody(snapshot);
        benchmark::DoNotOptimize(snapshot.FLines.size());
    }
}

// The editor's own step: the document's history records the snapshot with the
// view state; with the list at UndoMaxCount the oldest step goes too.
void BM_RecordUndoStep(benchmark::State &state)
{
    TCardFixture &f = Fixture();
    TUndoHistory &history = f.Document->History();
    for (auto _ : state)
        history.RecordUndo(ucMoveItem);
    state.counters["kept"] = double(history.UndoList.Count());
    history.Clear();
}

} // namespace

BENCHMARK(BM_WriteCardFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCardFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordUndoSnapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordUndoSnapshotWithDrop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordUndoStep)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunGuiBenchmarks(argc, argv);
}
