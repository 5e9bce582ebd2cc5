// The ad package of the 728 x 90 leaderboard example (15 s of play for the
// backup image; under 1 s), and in the same run the backup GIF's size against
// gifsicle -O3 on the same frames (within 10%): gifsicle -U spreads our GIF
// into full frames, gifsicle -O3 optimises them again. The ratio is the
// counter gifsicle_ratio (ours / gifsicle's).
#include "base/settings.h"
#include "commands/adpackagecommand.h"
#include "commands/carddocument.h"
#include "document/registerclasses.h"
#include "guibenchmain.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

struct TAdFixture
{
    QTemporaryDir Root;
    std::unique_ptr<TCardDocument> Document;

    TAdFixture()
    {
        TSettings &s = Settings();
        s.InstanceTempDir = Root.path() + QStringLiteral("/work/");
        s.ApplicationDir = QStringLiteral(SITELARKS_BENCH_APPDIR);
        s.HtmlTemplate = QStringLiteral(SITELARKS_SOURCE_DIR "/data/htmlTemp.htm");
        s.SearchEnabled = false;
        QDir().mkpath(s.InstanceTempDir);
        RegisterDocumentClasses();
        Document = std::make_unique<TCardDocument>();
        Document->NewEmptyProject();
        if (!Document->OpenProject(QStringLiteral(SITELARKS_BENCH_EXAMPLES "/03-leaderboard.orv")))
            qFatal("cannot open the leaderboard example");
    }
};

std::unique_ptr<TAdFixture> TheFixture;

TAdFixture &Fixture()
{
    if (!TheFixture)
        TheFixture = std::make_unique<TAdFixture>();
    return *TheFixture;
}

qint64 RunGifsicle(const QStringList &args)
{
    QProcess gifsicle;
    gifsicle.start(QStringLiteral("gifsicle"), args);
    if (!gifsicle.waitForFinished(120000) || gifsicle.exitCode() != 0)
        return -1;
    return QFileInfo(args.last()).size();
}

void BM_PackageLeaderboard(benchmark::State &state)
{
    TAdFixture &f = Fixture();
    const QString zip = f.Root.path() + QStringLiteral("/leaderboard.zip");
    const TAdProfile &profile = *FindAdProfile(QStringLiteral("iab"));
    std::optional<TAdPackageReport> report;
    for (auto _ : state) {
        report = PackageCard(*f.Document, zip, profile);
        if (!report) {
            state.SkipWithError("the package failed");
            return;
        }
    }
    state.counters["zip_bytes"] = double(report->ZipBytes);
    state.counters["gif_bytes"] = double(report->Backup.Animated.size());
    state.counters["gif_frames"] = report->Backup.FrameCount;

    // The same frames through gifsicle.
    if (QStandardPaths::findExecutable(QStringLiteral("gifsicle")).isEmpty()) {
        state.SkipWithError("gifsicle is not installed");
        return;
    }
    const QString full = f.Root.path() + QStringLiteral("/full.gif");
    const QString optimised = f.Root.path() + QStringLiteral("/gifsicle.gif");
    RunGifsicle({QStringLiteral("-U"), report->AnimatedBackup, QStringLiteral("-o"), full});
    const qint64 theirs = RunGifsicle({QStringLiteral("-O3"), full, QStringLiteral("-o"), optimised});
    if (theirs <= 0) {
        state.SkipWithError("gifsicle failed");
        return;
    }
    state.counters["gifsicle_bytes"] = double(theirs);
    state.counters["gifsicle_ratio"] = double(report->Backup.Animated.size()) / double(theirs);
}
BENCHMARK(BM_PackageLeaderboard)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return RunGuiBenchmarks(argc, argv, [] { TheFixture.reset(); });
}
