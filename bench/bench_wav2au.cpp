// WAV -> AU conversion, ours and the standard converter's
// (sox -D IN -r 8012 -c 1 -e mu-law OUT.au), in one run on the same files:
// a 60 s music-like file (44.1 kHz stereo 16-bit: chords of harmonic notes
// reaching far above 4 kHz, with noise bursts) and a 60 s speech-like file
// (espeak-ng, 22050 Hz mono). Each row reports the time of one conversion,
// and from nine paired rounds the standard converter's median time and the
// median ratio of ours to it, the same for sitelarks-cli wav2au as a process
// (start-up and all, as sox is measured), each also in CPU time (cpu_ratio,
// cli_cpu_ratio: steadier on a busy machine; sox spreads its work over
// threads), and the
// SNR of both outputs against a high-quality resampling of the same input
// (sox IN -r 8012 -c 1 -b 16 ref.wav rate -v), at the whole-sample lag that
// suits each best.
// Rows: 0 the system's temporary folder, where our QSaveFile also flushes
// the file to disk (sox does not); 1 /dev/shm, where that costs nothing.
// BM_Wav2AuMemory runs sitelarks-cli wav2au on 1 and 10 minutes of the
// music-like sound and reports the peak resident memory of each process.
#include "media/aufile.h"
#include "media/wavefile.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace {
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

QByteArray WavHeader(int channels, int rate, uint32_t frames)
{
    const uint32_t bytes = frames * uint32_t(channels) * 2;
    QByteArray wav;
    wav += "RIFF";
    Put32(wav, 36 + bytes);
    wav += "WAVEfmt ";
    Put32(wav, 16);
    Put16(wav, 1);
    Put16(wav, channels);
    Put32(wav, uint32_t(rate));
    Put32(wav, uint32_t(rate * channels * 2));
    Put16(wav, channels * 2);
    Put16(wav, 16);
    wav += "data";
    Put32(wav, bytes);
    return wav;
}

// Two voices of notes with every harmonic up to 12 kHz (falling as 1/n),
// a new note every half second, panned apart, and a decaying noise burst
// every quarter second.
QByteArray MusicWav()
{
    constexpr int rate = 44100;
    const uint32_t frames = uint32_t(rate) * Seconds;
    QByteArray wav = WavHeader(2, rate, frames);
    wav.reserve(wav.size() + qsizetype(frames) * 4);
    const double scale[] = {220.0, 246.9, 261.6, 293.7, 329.6, 349.2, 392.0, 440.0};
    uint32_t noise = 1;
    double burst = 0;
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const int note = int(t * 2);
        const double inNote = t * 2 - note;
        const double envelope = std::min(1.0, inNote * 50) * std::exp(-2.5 * inNote);
        double voice[2] = {0, 0};
        for (int v = 0; v < 2; ++v) {
            const double f = scale[(note * (v ? 5 : 3) + v * 2) % 8] * (v ? 1.5 : 1.0);
            for (int n = 1; n * f < 12000; ++n)
                voice[v] += std::sin(2 * M_PI * n * f * t) / n;
        }
        if (i % (rate / 4) == 0)
            burst = 1;
        burst *= 0.9997;
        noise = noise * 1664525u + 1013904223u;
        const double hiss = burst * (double(noise >> 8) / double(1 << 24) - 0.5);
        const double l = 0.7 * voice[0] + 0.3 * voice[1] + 0.6 * hiss;
        const double r = 0.3 * voice[0] + 0.7 * voice[1] + 0.6 * hiss;
        Put16(wav, int(std::lround(std::clamp(6000 * envelope * l, -32767.0, 32767.0))));
        Put16(wav, int(std::lround(std::clamp(6000 * envelope * r, -32767.0, 32767.0))));
    }
    return wav;
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool Run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, args);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

// The samples of an AU file of 8-bit µ-law, decoded to the 16-bit scale.
std::vector<double> ReadMuLawAu(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 24 || !bytes.startsWith(".snd"))
        return {};
    const auto *b = reinterpret_cast<const uint8_t *>(bytes.constData());
    const uint32_t offset = (uint32_t(b[4]) << 24) | (uint32_t(b[5]) << 16) | (uint32_t(b[6]) << 8) | b[7];
    std::vector<double> samples;
    for (qsizetype i = offset; i < bytes.size(); ++i) {
        const int u = ~b[i] & 0xFF;
        int v = ((u & 0x0F) << 3) + 0x84;
        v <<= (u & 0x70) >> 4;
        samples.push_back((u & 0x80) ? 0x84 - v : v - 0x84);
    }
    return samples;
}

std::vector<double> ReadReference(const QString &path)
{
    TWaveTool tool;
    TAudio audio;
    if (!ReadWaveFile(tool, audio, path))
        return {};
    return std::vector<double>(audio.FLeft.begin(), audio.FLeft.end());
}

// The best SNR (dB) of out against ref over whole-sample lags of -4 to 4,
// leaving out the first and last 100 samples.
double Snr(const std::vector<double> &ref, const std::vector<double> &out)
{
    double best = -1e9;
    for (int lag = -4; lag <= 4; ++lag) {
        double signal = 0, error = 0;
        for (qsizetype k = 100; k + 100 < qsizetype(ref.size()); ++k) {
            const qsizetype j = k - lag;
            if (j < 0 || j >= qsizetype(out.size()))
                continue;
            signal += ref[size_t(k)] * ref[size_t(k)];
            error += (out[size_t(j)] - ref[size_t(k)]) * (out[size_t(j)] - ref[size_t(k)]);
        }
        if (error > 0)
            best = std::max(best, 10 * std::log10(signal / error));
    }
    return best;
}

// The CPU time (user and system, milliseconds, all threads) used so far by
// this process (RUSAGE_SELF) or by its ended children (RUSAGE_CHILDREN).
double CpuMilliseconds(int who)
{
    struct rusage usage = {};
    getrusage(who, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The real time and CPU time (milliseconds) of one run of program args;
// negative when it failed.
struct TTimes
{
    double Real = -1, Cpu = -1;
};
TTimes TimeProcess(const QString &program, const QStringList &args)
{
    const double cpuBefore = CpuMilliseconds(RUSAGE_CHILDREN);
    QElapsedTimer timer;
    timer.start();
    if (!Run(program, args))
        return {};
    return {double(timer.nsecsElapsed()) / 1e6, CpuMilliseconds(RUSAGE_CHILDREN) - cpuBefore};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

struct TInput
{
    QString Wav, Base, Ours, Sox;
    QString SoxProgram;
    QStringList SoxArgs;
    double SoxSnr = 0;
    std::vector<double> Reference;
    QString Error;
};

QString SoxPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("sox"));
}

// The input's files in dir, the reference resampling and the standard
// converter's output, time and SNR.
void PrepareInput(TInput &input, const QString &dir, const QString &name)
{
    const QString sox = SoxPath();
    if (sox.isEmpty()) {
        input.Error = QStringLiteral("sox is not installed");
        return;
    }
    input.Base = dir + u'/' + name;
    input.Wav = input.Base + QStringLiteral(".wav");
    input.Ours = dir + u'/' + name + QStringLiteral("-ours.au");
    input.Sox = dir + u'/' + name + QStringLiteral("-sox.au");
    if (name == QLatin1String("music")) {
        if (!WriteFile(input.Wav, MusicWav())) {
            input.Error = QStringLiteral("cannot write the music file");
            return;
        }
    } else {
        const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
        if (espeak.isEmpty()) {
            input.Error = QStringLiteral("espeak-ng is not installed");
            return;
        }
        QString text;
        for (int i = 0; i < 12; ++i)
            text += QStringLiteral("The quick brown fox jumps over the lazy dog while six sharp zebras "
                                   "whistle softly, and the shop sells fresh fish, cheese and chips. ");
        const QString spoken = dir + QStringLiteral("/spoken.wav");
        if (!Run(espeak, {QStringLiteral("-w"), spoken, text})
            || !Run(sox, {QStringLiteral("-D"), spoken, input.Wav, QStringLiteral("trim"), QStringLiteral("0"),
                          QString::number(Seconds)})) {
            input.Error = QStringLiteral("cannot make the speech file");
            return;
        }
    }
    const QString ref = dir + u'/' + name + QStringLiteral("-ref.wav");
    if (!Run(sox, {input.Wav, QStringLiteral("-r"), QStringLiteral("8012"), QStringLiteral("-c"),
                   QStringLiteral("1"), QStringLiteral("-b"), QStringLiteral("16"), ref, QStringLiteral("rate"),
                   QStringLiteral("-v")})) {
        input.Error = QStringLiteral("sox failed on the reference");
        return;
    }
    input.Reference = ReadReference(ref);
    const QStringList args{QStringLiteral("-D"), input.Wav, QStringLiteral("-r"), QStringLiteral("8012"),
                           QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-e"),
                           QStringLiteral("mu-law"), input.Sox};
    input.SoxProgram = sox;
    input.SoxArgs = args;
    if (TimeProcess(sox, args).Real < 0) {
        input.Error = QStringLiteral("sox failed");
        return;
    }
    input.SoxSnr = Snr(input.Reference, ReadMuLawAu(input.Sox));
}

struct TFolder
{
    QTemporaryDir Dir;
    std::map<int, TInput> Inputs;
    explicit TFolder(const QString &parent)
        : Dir(parent + QStringLiteral("/bench_wav2au-XXXXXX"))
    {
    }
};

// state.range(0): 0 the temporary folder, 1 /dev/shm; range(1): 0 music, 1 speech.
TInput *Input(benchmark::State &state)
{
    static std::map<int, std::unique_ptr<TFolder>> folders;
    const int where = int(state.range(0));
    const int kind = int(state.range(1));
    auto &folder = folders[where];
    if (!folder) {
        const QString parent = where == 0 ? QDir::tempPath() : QStringLiteral("/dev/shm");
        folder = std::make_unique<TFolder>(parent);
    }
    if (!folder->Dir.isValid()) {
        state.SkipWithError("no folder for the files");
        return nullptr;
    }
    if (!folder->Inputs.count(kind))
        PrepareInput(folder->Inputs[kind], folder->Dir.path(),
                     kind == 0 ? QStringLiteral("music") : QStringLiteral("speech"));
    TInput &input = folder->Inputs[kind];
    if (!input.Error.isEmpty()) {
        state.SkipWithError(qPrintable(input.Error));
        return nullptr;
    }
    return &input;
}

// Peak resident memory (KiB) of program args, or -1. Measured by GNU time,
// which starts the program from its own small process: a process started
// straight from this one would count this one's memory as its own.
long PeakKiB(const QString &program, const QStringList &args, const QString &report)
{
    if (!Run(QStringLiteral("/usr/bin/time"),
             QStringList{QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), report, program} + args))
        return -1;
    QFile file(report);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const long kib = file.readAll().trimmed().toLong(&ok);
    return ok ? kib : -1;
}

void BM_Wav2AuMemory(benchmark::State &state)
{
    QTemporaryDir dir(QStringLiteral("/dev/shm/bench_wav2au-XXXXXX"));
    const QString sox = SoxPath();
    const QString one = dir.filePath(QStringLiteral("one.wav")), ten = dir.filePath(QStringLiteral("ten.wav"));
    if (!dir.isValid() || sox.isEmpty() || !WriteFile(one, MusicWav())
        || !Run(sox, {QStringLiteral("-D"), one, ten, QStringLiteral("repeat"), QStringLiteral("9")})) {
        state.SkipWithError("cannot make the input files (needs /dev/shm and sox)");
        return;
    }
    const QString out = dir.filePath(QStringLiteral("out.au"));
    long oneKiB = 0, tenKiB = 0;
    for (auto _ : state) {
        const QString report = dir.filePath(QStringLiteral("peak.txt"));
        oneKiB = PeakKiB(QStringLiteral(SITELARKS_CLI), {QStringLiteral("wav2au"), one, out}, report);
        tenKiB = PeakKiB(QStringLiteral(SITELARKS_CLI), {QStringLiteral("wav2au"), ten, out}, report);
        if (oneKiB < 0 || tenKiB < 0) {
            state.SkipWithError("sitelarks-cli wav2au failed (or /usr/bin/time is missing)");
            return;
        }
    }
    state.counters["wav_1min_MiB"] = double(QFile(one).size()) / (1 << 20);
    state.counters["wav_10min_MiB"] = double(QFile(ten).size()) / (1 << 20);
    state.counters["peak_1min_MiB"] = double(oneKiB) / 1024;
    state.counters["peak_10min_MiB"] = double(tenKiB) / 1024;
}
BENCHMARK(BM_Wav2AuMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_Wav2Au(benchmark::State &state)
{
    TInput *input = Input(state);
    if (!input)
        return;
    state.SetLabel(std::string(state.range(0) == 0 ? "temp folder" : "/dev/shm")
                   + (state.range(1) == 0 ? ", music" : ", speech"));
    const auto convert = [&]() -> TTimes {
        const double cpuBefore = CpuMilliseconds(RUSAGE_SELF);
        QElapsedTimer timer;
        timer.start();
        if (!ConvertWaveFile(input->Wav, input->Ours))
            return {};
        return {double(timer.nsecsElapsed()) / 1e6, CpuMilliseconds(RUSAGE_SELF) - cpuBefore};
    };
    for (auto _ : state) {
        if (convert().Real < 0) {
            state.SkipWithError("conversion failed");
            return;
        }
    }
    // Paired rounds, so that a busy moment of the shared machine weighs on
    // both sides alike: the standard converter, our conversion in this
    // process, and sitelarks-cli wav2au as a process (start-up, conversion,
    // exit, as sox is measured). The ratios are medians of the rounds'.
    std::vector<double> sox, soxCpu, ratio, cpuRatio, cli, cliRatio, cliCpuRatio;
    for (int round = 0; round < 9; ++round) {
        const TTimes standard = TimeProcess(input->SoxProgram, input->SoxArgs);
        const TTimes ours = convert();
        const TTimes process = TimeProcess(QStringLiteral(SITELARKS_CLI),
                                           {QStringLiteral("wav2au"), input->Wav, input->Ours});
        if (standard.Real < 0 || ours.Real < 0 || process.Real < 0) {
            state.SkipWithError("a conversion failed");
            return;
        }
        sox.push_back(standard.Real);
        soxCpu.push_back(standard.Cpu);
        ratio.push_back(ours.Real / standard.Real);
        cpuRatio.push_back(ours.Cpu / standard.Cpu);
        cli.push_back(process.Real);
        cliRatio.push_back(process.Real / standard.Real);
        cliCpuRatio.push_back(process.Cpu / standard.Cpu);
    }
    state.counters["sox_ms"] = Median(sox);
    state.counters["ratio"] = Median(ratio);
    state.counters["cli_ms"] = Median(cli);
    state.counters["cli_ratio"] = Median(cliRatio);
    // The same in CPU time, which a busy machine disturbs less than real
    // time (the standard converter spreads its work over several threads).
    state.counters["sox_cpu_ms"] = Median(soxCpu);
    state.counters["cpu_ratio"] = Median(cpuRatio);
    state.counters["cli_cpu_ratio"] = Median(cliCpuRatio);
    state.counters["snr_ours"] = Snr(input->Reference, ReadMuLawAu(input->Ours));
    state.counters["snr_sox"] = input->SoxSnr;
    state.SetBytesProcessed(int64_t(state.iterations()) * QFile(input->Wav).size());
}
BENCHMARK(BM_Wav2Au)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

}


BENCHMARK_MAIN();
