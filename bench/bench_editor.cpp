// The editor's window side. Start-up: the editor started as a process with
// the largest example card, timed from the moment the process is started
// until it reports its main window shown with the card open (target: under
// 500 ms). One play tick of a 468 x 120 banner with 50 items: the playback
// step, the composition and the stage view painted (target: under 4 ms).
// One drag step on the same banner: a mouse move with the button held sent
// to the stage view until the view has repainted (target: under 4 ms).
// A 2001-point path stroke drawn on it, every move shown before the next
// (target: the slowest move within a 16 ms screen refresh).
#include "bannerscene.h"
#include "commands/carddocument.h"
#include "commands/stageediting.h"
#include "commands/undohistory.h"
#include "document/card.h"
#include "document/stage.h"
#include "editor/bezierform.h"
#include "editor/editorapp.h"
#include "editor/mainform.h"
#include "editor/stageview.h"
#include "motion/pathstroke.h"
#include "motion/playback.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString AppDir = QStringLiteral(SITELARKS_APPDIR "/");
const QString LargestExample = QStringLiteral(SITELARKS_EXAMPLES_DIR "/03-leaderboard.orv");

// Settings, user values and temp folders of a run, inside root.
TSettingsLocation BenchLocation(const QString &root)
{
    TSettingsLocation location;
    location.ApplicationDir = AppDir;
    location.InstallIniPath = root + QStringLiteral("Sitelarks.ini");
    location.UserIniPath = root + QStringLiteral("user/Sitelarks.ini");
    location.TempParentDir = root + QStringLiteral("tmp/");
    QFile::copy(AppDir + QStringLiteral("Sitelarks.ini"), location.InstallIniPath);
    return location;
}

void BM_StartupToMainWindowShown(benchmark::State &state)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SITELARKS_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("TMPDIR"), home.path());
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto _ : state) {
        QProcess editor;
        editor.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        editor.start(AppDir + QStringLiteral("sitelarks"), {LargestExample});
        bool shown = false;
        while (!shown && editor.waitForReadyRead(10000))
            shown = editor.readAllStandardOutput().contains("shown");
        const double seconds = clock.nsecsElapsed() / 1e9;
        editor.waitForFinished(10000);
        if (!shown) {
            state.SkipWithError("the editor did not report its main window");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

// The editor with a banner of 50 items open, playing or not; the ticks are driven here.
struct TPlayFixture
{
    QTemporaryDir Root;
    std::unique_ptr<TEditorApp> App;

    explicit TPlayFixture(bool play = true)
    {
        TEditorOptions options;
        options.Arguments = {QStringLiteral("sitelarks")};
        options.Location = BenchLocation(Root.path() + u'/');
        options.LockFolder = Root.path();
        App = std::make_unique<TEditorApp>(options);
        App->Start();
        TCardDocument &document = App->Document();
        WriteMedia();
        TCard &card = document.Card();
        card.CardWidth = 468;
        card.CardHeight = 120;
        TStage *stage = card.CurrentStage();
        stage->SetBackgroundPicture(QStringLiteral("Tile"));
        stage->BorderVisible = true;
        stage->BorderWidth = 2;
        FillScene(card.CurrentScene, 50, 468, 120);
        emit document.cardChanged();
        document.Playback().Seek();
        if (!play)
            return;
        document.Playback().ScenePlay();
        App->MainForm().PlayTimer().stop();
    }
};

void BM_PlayTickComposedAndPainted(benchmark::State &state)
{
    TPlayFixture f;
    TStageView *view = f.App->MainForm().StageView();
    TPlaybackEngine &playback = f.App->Document().Playback();
    for (auto _ : state) {
        playback.PlayTick(); // composes through the view
        view->repaint();
        playback.TakeEvents();
    }
    state.counters["items"] = 50;
}

void SendMove(QWidget *view, QPoint to)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(view->mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

void BM_DragStepMovedAndPainted(benchmark::State &state)
{
    TPlayFixture f(false);
    TStageView *view = f.App->MainForm().StageView();
    TCardDocument &document = f.App->Document();
    // A point where a press finds an item.
    QPoint press(-1, -1);
    for (int y = 10; y < 110 && press.x() < 0; y += 3)
        for (int x = 10; x < 458 && press.x() < 0; x += 3)
            if (document.Editing().StageHitTest(x, y).Item)
                press = QPoint(x, y);
    if (press.x() < 0) {
        state.SkipWithError("no item to drag");
        return;
    }
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(press), QPointF(view->mapToGlobal(press)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &down);
    SendMove(view, press + QPoint(10, 0)); // past the threshold: the drag has begun
    int step = 0;
    for (auto _ : state) {
        SendMove(view, press + QPoint(10 + (++step & 1), 0)); // one pixel there and back
        view->repaint();
    }
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(press), QPointF(view->mapToGlobal(press)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &up);
    if (!document.History().CanUndo())
        state.SkipWithError("the drag moved nothing");
    state.counters["items"] = 50;
}


// A freehand path stroke of 2001 points on the same banner, every move sent
// to the stage view and painted before the next: the manual time is the
// slowest move of the stroke (it must stay within a screen refresh, 16 ms),
// "mean_ms" the average move; the release simplifies and commits it.
void BM_PathStrokeMoveShown(benchmark::State &state)
{
    TPlayFixture f(false);
    TMainForm &main = f.App->MainForm();
    TStageView *view = main.StageView();
    TCardDocument &document = f.App->Document();
    TItemBase *item = document.Card().CurrentScene->ItemAt(0);
    document.Editing().SelectItem(item);
    const QPoint start(item->FPosX, item->FPosY);
    double slowest = 0, total = 0;
    qint64 moves = 0;
    int slowestAt = 0;
    for (auto _ : state) {
        main.BezierForm()->CreateOrContinue();
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(start), QPointF(view->mapToGlobal(start)),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &down);
        slowest = 0;
        // A zigzag of 6-pixel steps: every move is far enough to be taken.
        QPoint at = start;
        for (int i = 1; i < TPathStroke::AngleTableSize; ++i) {
            at += QPoint((i / 60) % 2 ? -6 : 6, (i % 60) < 30 ? 1 : -1);
            QElapsedTimer clock;
            clock.start();
            SendMove(view, at);
            view->repaint();
            const double seconds = clock.nsecsElapsed() / 1e9;
            if (seconds > slowest) {
                slowest = seconds;
                slowestAt = i;
            }
            total += seconds;
            ++moves;
        }
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), QPointF(view->mapToGlobal(at)), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &up);
        state.SetIterationTime(slowest);
        if (main.BezierForm()->Drawing().Editor().Stroke().RawPoints().size() != TPathStroke::AngleTableSize) {
            state.SkipWithError("the stroke did not take every move");
            return;
        }
        document.History().Undo();
        item = document.Card().CurrentScene->ItemAt(0);
        document.Editing().SelectItem(item);
    }
    state.counters["mean_ms"] = moves ? 1000 * total / double(moves) : 0;
    state.counters["points"] = TPathStroke::AngleTableSize;
    state.counters["slowest_at"] = slowestAt; // which move of the last stroke
}

} // namespace

BENCHMARK(BM_DragStepMovedAndPainted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartupToMainWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlayTickComposedAndPainted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathStrokeMoveShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TEditorApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
