// Packing and unpacking a 50 MB working directory, side by side with
// `tar -cf` and `tar -xf` on the same files (target: at least 70 % of tar's speed).
#include "document/projectarchive.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

constexpr qint64 WorkingBytes = 50LL * 1024 * 1024;

void WriteFile(const QString &path, qsizetype size, QRandomGenerator &gen)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i + 4 <= size; i += 4) {
        const quint32 v = gen.generate();
        memcpy(bytes.data() + i, &v, 4);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != size)
        std::abort();
}

// A working directory of about 50 MB: a card file, many pictures, a few large
// animation strips and sounds, the magazine files and the lock file.
struct TFixture
{
    QTemporaryDir Root;
    QString Work, Archive, Tar, Target;

    TFixture()
    {
        Work = Root.filePath("work");
        Archive = Root.filePath("card.orv");
        Tar = Root.filePath("card.tar");
        Target = Root.filePath("target");
        QRandomGenerator gen(1997);
        for (const char *folder : {"Image", "Animation", "Sound"}) {
            QDir().mkpath(Work + u'/' + QLatin1String(folder));
            QDir().mkpath(Target + u'/' + QLatin1String(folder));
        }
        qint64 total = 0;
        WriteFile(Work + "/Card.Dat", 300 * 1024, gen);
        total += 300 * 1024;
        for (int i = 0; i < 20; ++i, total += 1200 * 1024)
            WriteFile(QStringLiteral("%1/Animation/strip%2.bmp").arg(Work).arg(i), 1200 * 1024, gen);
        for (int i = 0; i < 20; ++i, total += 400 * 1024)
            WriteFile(QStringLiteral("%1/Sound/sound%2.wav").arg(Work).arg(i), 400 * 1024, gen);
        for (int i = 0; total < WorkingBytes; ++i) {
            const qsizetype size = qMin<qint64>(20 * 1024 + gen.bounded(300 * 1024), WorkingBytes - total);
            WriteFile(QStringLiteral("%1/Image/picture%2.bmp").arg(Work).arg(i), size, gen);
            total += size;
        }
        for (const char *magazine : {"Image/ImageMagazine.INI", "Animation/AnimMagazine.INI", "Sound/SoundMagazine.INI"})
            WriteFile(Work + u'/' + QLatin1String(magazine), 4096, gen);
        QFile(Work + "/Temp").open(QIODevice::WriteOnly);
        if (!PackDirectory(Work, Archive))
            std::abort();
        Shell(QStringLiteral("tar -cf '%1' -C '%2' .").arg(Tar, Work));
    }

    static void Shell(const QString &command)
    {
        if (std::system(command.toLocal8Bit().constData()) != 0)
            std::abort();
    }
};

TFixture &Fixture()
{
    static TFixture fixture;
    return fixture;
}

void Finish(benchmark::State &state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * WorkingBytes);
}

void BM_PackDirectory(benchmark::State &state)
{
    TFixture &f = Fixture();
    for (auto _ : state)
        if (!PackDirectory(f.Work, f.Archive))
            state.SkipWithError("pack failed");
    Finish(state);
}

void BM_TarCreate(benchmark::State &state)
{
    TFixture &f = Fixture();
    const QString command = QStringLiteral("tar -cf '%1' -C '%2' .").arg(f.Tar, f.Work);
    for (auto _ : state)
        TFixture::Shell(command);
    Finish(state);
}

// Both unpack into a fresh folder holding only the media folders, as opening
// a card does; emptying it again is not timed.
void FreshTarget(benchmark::State &state, const TFixture &f)
{
    state.PauseTiming();
    QDir(f.Target).removeRecursively();
    for (const char *folder : {"Image", "Animation", "Sound"})
        QDir().mkpath(f.Target + u'/' + QLatin1String(folder));
    state.ResumeTiming();
}

void BM_UnpackArchive(benchmark::State &state)
{
    TFixture &f = Fixture();
    for (auto _ : state) {
        FreshTarget(state, f);
        if (!UnpackArchive(f.Archive, f.Target))
            state.SkipWithError("unpack failed");
    }
    Finish(state);
}

void BM_TarExtract(benchmark::State &state)
{
    TFixture &f = Fixture();
    const QString command = QStringLiteral("tar -xf '%1' -C '%2'").arg(f.Tar, f.Target);
    for (auto _ : state) {
        FreshTarget(state, f);
        TFixture::Shell(command);
    }
    Finish(state);
}

} // namespace

// Wall-clock time: tar runs in a child process.
BENCHMARK(BM_PackDirectory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TarCreate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnpackArchive)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TarExtract)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
