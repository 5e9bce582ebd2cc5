// WAV -> AU conversion of 60 s of 44.1 kHz stereo 16-bit sound, ours and, on
// the same file, sox's (sox -D IN -r 8012 -c 1 -e mu-law OUT.au) for comparison.
// Run twice: in the system's temporary folder, where our QSaveFile also
// flushes the file to disk (sox does not), and in /dev/shm (memory), where
// that flush costs nothing and only the conversion is compared.
#include "media/aufile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {
constexpr int Rate = 44100;
constexpr int Seconds = 60;

void Put16(QByteArray &out, int v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

void Put32(QByteArray &out, uint32_t v)
{
    Put16(out, int(v & 0xFFFF));
    Put16(out, int(v >> 16));
}

// Two tones, one per channel, with a slow swell.
QByteArray TestWav()
{
    const uint32_t frames = uint32_t(Rate) * Seconds;
    QByteArray wav;
    wav.reserve(44 + qsizetype(frames) * 4);
    wav += "RIFF";
    Put32(wav, 36 + frames * 4);
    wav += "WAVEfmt ";
    Put32(wav, 16);
    Put16(wav, 1);
    Put16(wav, 2);
    Put32(wav, Rate);
    Put32(wav, Rate * 4);
    Put16(wav, 4);
    Put16(wav, 16);
    wav += "data";
    Put32(wav, frames * 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = double(i) / Rate;
        const double swell = 0.5 + 0.5 * std::sin(2 * M_PI * 0.25 * t);
        Put16(wav, int(std::lround(30000 * swell * std::sin(2 * M_PI * 440 * t))));
        Put16(wav, int(std::lround(20000 * std::sin(2 * M_PI * 660 * t))));
    }
    return wav;
}

struct TFixture
{
    QTemporaryDir Dir;
    QString Base, Wav, Au, SoxAu;
    explicit TFixture(const QString &parent)
        : Dir(parent.isEmpty() ? QDir::tempPath() + QStringLiteral("/bench_wav2au-XXXXXX")
                               : parent + QStringLiteral("/bench_wav2au-XXXXXX"))
    {
        if (!Dir.isValid())
            return;
        Base = Dir.filePath(QStringLiteral("tune"));
        Wav = Base + QStringLiteral(".wav");
        Au = Dir.filePath(QStringLiteral("ours.au"));
        SoxAu = Dir.filePath(QStringLiteral("sox.au"));
        QFile file(Wav);
        const QByteArray bytes = TestWav();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the test WAV file");
    }
};

// 0: the temporary folder, 1: /dev/shm.
TFixture *Fixture(benchmark::State &state)
{
    static TFixture disk{QString()};
    static std::unique_ptr<TFixture> memory;
    if (state.range(0) == 0)
        return &disk;
    if (!memory && QDir(QStringLiteral("/dev/shm")).exists())
        memory = std::make_unique<TFixture>(QStringLiteral("/dev/shm"));
    if (!memory || !memory->Dir.isValid()) {
        state.SkipWithError("no /dev/shm");
        return nullptr;
    }
    return memory.get();
}

void BM_Wav2Au(benchmark::State &state)
{
    TFixture *fixture = Fixture(state);
    if (!fixture)
        return;
    TFixture &f = *fixture;
    state.SetLabel(state.range(0) == 0 ? "temp folder" : "/dev/shm");
    for (auto _ : state) {
        if (!ConvertWavToAu(f.Base, f.Au)) {
            state.SkipWithError("conversion failed");
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * QFile(f.Wav).size());
}
BENCHMARK(BM_Wav2Au)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sox(benchmark::State &state)
{
    TFixture *fixture = Fixture(state);
    if (!fixture)
        return;
    TFixture &f = *fixture;
    state.SetLabel(state.range(0) == 0 ? "temp folder" : "/dev/shm");
    const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    if (sox.isEmpty()) {
        state.SkipWithError("sox is not installed");
        return;
    }
    const QStringList args{QStringLiteral("-D"), f.Wav, QStringLiteral("-r"), QStringLiteral("8012"),
                           QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-e"),
                           QStringLiteral("mu-law"), f.SoxAu};
    for (auto _ : state) {
        if (QProcess::execute(sox, args) != 0) {
            state.SkipWithError("sox failed");
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * QFile(f.Wav).size());
}
BENCHMARK(BM_Sox)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK_MAIN();
