#include "deflibsound.h"

#include "base/error.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

void PutLe(QByteArray &out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// Scales the samples so that the loudest one reaches peak.
void Normalise(std::vector<double> &samples, double peak)
{
    double loudest = 0;
    for (double s : samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest > 0)
        for (double &s : samples)
            s *= peak / loudest;
}

// A struck bell: a few inharmonic partials that die away at their own pace.
void Strike(std::vector<double> &out, int rate, double start, double pitch, double level)
{
    struct TPartial { double ratio, amplitude, decay; };
    static const TPartial partials[] = {{1.0, 1.0, 0.55}, {2.0, 0.45, 0.30}, {2.76, 0.25, 0.18},
                                        {5.40, 0.10, 0.08}};
    const size_t first = size_t(start * rate);
    for (size_t i = first; i < out.size(); ++i) {
        const double t = double(i - first) / rate;
        const double attack = std::min(1.0, t / 0.004);
        double v = 0;
        for (const TPartial &partial : partials)
            v += partial.amplitude * std::exp(-t / partial.decay) * std::sin(2 * M_PI * pitch * partial.ratio * t);
        out[i] += level * attack * v;
    }
}

std::vector<double> Chime(int rate)
{
    std::vector<double> samples(size_t(rate * 1.2), 0.0);
    Strike(samples, rate, 0.0, 1318.5, 1.0);  // E6
    Strike(samples, rate, 0.16, 1046.5, 0.9); // C6
    // fade the last 40 ms so the sound ends on silence
    const size_t fade = size_t(rate * 0.04);
    for (size_t i = 0; i < fade; ++i)
        samples[samples.size() - 1 - i] *= double(i) / fade;
    Normalise(samples, 0.8);
    return samples;
}

std::vector<double> Click(int rate)
{
    std::vector<double> samples(size_t(rate * 0.04), 0.0);
    uint32_t noise = 12345;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / rate;
        noise = noise * 1664525U + 1013904223U;
        const double hiss = (double(noise >> 8) / double(1 << 24)) * 2 - 1;
        samples[i] = std::exp(-t / 0.0035) * (0.75 * std::sin(2 * M_PI * 1900 * t) + 0.25 * hiss);
    }
    samples.back() = 0;
    Normalise(samples, 0.9);
    return samples;
}

// A 16-bit mono sample stream at rate filled by the generators below.
std::vector<double> Silence(int rate, double seconds)
{
    return std::vector<double>(size_t(rate * seconds), 0.0);
}

// Fades the first and last few milliseconds so a sound starts and ends on silence.
void FadeEnds(std::vector<double> &samples, int rate, double seconds = 0.005)
{
    const size_t fade = std::min(samples.size() / 2, size_t(rate * seconds));
    for (size_t i = 0; i < fade; ++i) {
        const double gain = double(i) / double(fade);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

// A noise source that gives the same sounds on every build.
struct TNoise
{
    uint32_t State = 12345;
    double Next()
    {
        State = State * 1664525U + 1013904223U;
        return (double(State >> 8) / double(1 << 24)) * 2 - 1;
    }
};

// A tone of a few harmonics (1/n amplitudes) with a short attack and an
// exponential decay, added at start for length seconds.
void Note(std::vector<double> &out, int rate, double start, double length, double pitch, double level,
          int harmonics, double decay)
{
    const size_t first = size_t(start * rate);
    const size_t last = std::min(out.size(), first + size_t(length * rate));
    for (size_t i = first; i < last; ++i) {
        const double t = double(i - first) / rate;
        const double attack = std::min(1.0, t / 0.015);
        const double release = std::min(1.0, (length - t) / 0.03);
        double v = 0;
        for (int n = 1; n <= harmonics; ++n)
            v += std::sin(2 * M_PI * pitch * n * t) / n;
        out[i] += level * attack * release * std::exp(-t / decay) * v;
    }
}

// A sine whose pitch glides exponentially from one frequency to another.
std::vector<double> Sweep(int rate, double seconds, double from, double to, bool square)
{
    std::vector<double> samples = Silence(rate, seconds);
    double phase = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / rate;
        const double pitch = from * std::pow(to / from, t / seconds);
        phase += 2 * M_PI * pitch / rate;
        const double v = std::sin(phase);
        const double shaped = square ? std::tanh(4 * v) : v;
        samples[i] = shaped * (1 - t / seconds);
    }
    FadeEnds(samples, rate);
    Normalise(samples, 0.8);
    return samples;
}

std::vector<double> Ding(int rate)
{
    std::vector<double> samples = Silence(rate, 1.0);
    Strike(samples, rate, 0.0, 1760.0, 1.0);
    FadeEnds(samples, rate, 0.04);
    Normalise(samples, 0.8);
    return samples;
}

std::vector<double> DoorBell(int rate)
{
    std::vector<double> samples = Silence(rate, 1.6);
    Strike(samples, rate, 0.0, 659.3, 1.0);  // E5
    Strike(samples, rate, 0.45, 523.3, 1.0); // C5
    FadeEnds(samples, rate, 0.04);
    Normalise(samples, 0.8);
    return samples;
}

std::vector<double> Beep(int rate)
{
    std::vector<double> samples = Silence(rate, 0.15);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::sin(2 * M_PI * 1000 * double(i) / rate);
    FadeEnds(samples, rate);
    Normalise(samples, 0.7);
    return samples;
}

std::vector<double> Pop(int rate)
{
    std::vector<double> samples = Sweep(rate, 0.07, 650, 180, false);
    return samples;
}

// Noise through a low-pass filter whose corner rises and falls again.
std::vector<double> Whoosh(int rate, double seconds, double lowest, double highest, uint32_t seed)
{
    std::vector<double> samples = Silence(rate, seconds);
    TNoise noise{seed};
    double low = 0, band = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / rate / seconds;
        const double shape = std::sin(M_PI * t);
        // the filter stays stable below a sixth of the rate
        const double corner = std::min(lowest + (highest - lowest) * shape, rate / 6.0);
        // a state-variable filter keeps the band round the corner
        const double f = 2 * std::sin(M_PI * corner / rate);
        const double high = noise.Next() - low - 0.7 * band;
        band += f * high;
        low += f * band;
        samples[i] = band * shape * shape;
    }
    FadeEnds(samples, rate);
    Normalise(samples, 0.8);
    return samples;
}

std::vector<double> Alarm(int rate)
{
    std::vector<double> samples = Silence(rate, 1.2);
    for (int k = 0; k < 8; ++k)
        Note(samples, rate, k * 0.15, 0.15, k % 2 ? 660 : 880, 0.5, 3, 10);
    FadeEnds(samples, rate);
    Normalise(samples, 0.75);
    return samples;
}

std::vector<double> Fanfare(int rate)
{
    std::vector<double> samples = Silence(rate, 1.3);
    const double notes[] = {523.3, 659.3, 784.0, 1046.5}; // C5 E5 G5 C6
    for (int k = 0; k < 3; ++k)
        Note(samples, rate, k * 0.16, 0.16, notes[k], 0.6, 6, 1.0);
    Note(samples, rate, 0.48, 0.8, notes[3], 0.7, 6, 0.6);
    Normalise(samples, 0.8);
    return samples;
}

std::vector<double> TaDa(int rate)
{
    std::vector<double> samples = Silence(rate, 1.3);
    for (double pitch : {392.0, 493.9, 587.3}) // G major
        Note(samples, rate, 0.0, 0.18, pitch, 0.4, 5, 1.0);
    for (double pitch : {523.3, 659.3, 784.0}) // C major
        Note(samples, rate, 0.22, 1.05, pitch, 0.4, 5, 0.5);
    Normalise(samples, 0.8);
    return samples;
}

std::vector<double> Jingle(int rate)
{
    std::vector<double> samples = Silence(rate, 1.4);
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
    for (int k = 0; k < 4; ++k)
        Strike(samples, rate, k * 0.12, notes[k], 0.8);
    FadeEnds(samples, rate, 0.04);
    Normalise(samples, 0.8);
    return samples;
}

std::vector<double> Sparkle(int rate)
{
    std::vector<double> samples = Silence(rate, 1.2);
    TNoise noise{777};
    for (int k = 0; k < 10; ++k)
        Strike(samples, rate, k * 0.07, 2000 + 1500 * (noise.Next() + 1) / 2, 0.5 * (1 - k / 12.0));
    FadeEnds(samples, rate, 0.04);
    Normalise(samples, 0.75);
    return samples;
}

// Two bars at 120 beats a minute that join end to start when looped.
std::vector<double> BeatLoop(int rate)
{
    const double beat = 0.5;
    std::vector<double> samples = Silence(rate, 8 * beat);
    TNoise noise{4242};
    for (int eighth = 0; eighth < 16; ++eighth) {
        const size_t first = size_t(eighth * beat / 2 * rate);
        const bool kick = eighth % 4 == 0, snare = eighth % 4 == 2;
        for (size_t i = first; i < samples.size() && i < first + size_t(0.25 * rate); ++i) {
            const double t = double(i - first) / rate;
            double v = 0.25 * noise.Next() * std::exp(-t / 0.012); // hi-hat
            if (kick)
                v += std::sin(2 * M_PI * (50 + 90 * std::exp(-t / 0.03)) * t) * std::exp(-t / 0.12);
            if (snare)
                v += 0.6 * noise.Next() * std::exp(-t / 0.06) + 0.3 * std::sin(2 * M_PI * 190 * t) * std::exp(-t / 0.05);
            samples[i] += v;
        }
    }
    Normalise(samples, 0.8);
    return samples;
}

std::vector<double> BassLoop(int rate)
{
    const double beat = 0.5;
    std::vector<double> samples = Silence(rate, 8 * beat);
    const double line[] = {65.4, 65.4, 98.0, 87.3, 65.4, 65.4, 116.5, 98.0}; // C2 ... one note a beat
    for (int k = 0; k < 8; ++k)
        Note(samples, rate, k * beat, beat * 0.9, line[k], 0.8, 4, 0.4);
    Normalise(samples, 0.8);
    return samples;
}

// A word or two spoken by espeak-ng (22050 samples a second, 16 bits).
QByteArray Spoken(const QString &text)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        throw SitelarksError(QStringLiteral("cannot make a temporary folder for espeak-ng"));
    const QString wav = folder.filePath(QStringLiteral("voice.wav"));
    QProcess speaker;
    speaker.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-s"),
                                                QStringLiteral("150"), QStringLiteral("-w"), wav, text});
    if (!speaker.waitForFinished(60000) || speaker.exitStatus() != QProcess::NormalExit || speaker.exitCode() != 0)
        throw SitelarksError(QStringLiteral("espeak-ng could not say \"%1\"; it makes the library's spoken words "
                                            "(scripts/install-deps.sh installs it): %2")
                                 .arg(text, speaker.errorString()));
    QFile file(wav);
    if (!file.open(QIODevice::ReadOnly))
        throw SitelarksError(QStringLiteral("espeak-ng wrote no file for \"%1\"").arg(text));
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        throw SitelarksError(QStringLiteral("espeak-ng wrote no WAV file for \"%1\"").arg(text));
    return bytes;
}

} // namespace

QByteArray EncodeMonoWav(const std::vector<double> &samples, int rate, int bits)
{
    const int bytesPerSample = bits / 8;
    const uint32_t dataSize = uint32_t(samples.size()) * uint32_t(bytesPerSample);
    QByteArray out("RIFF");
    PutLe(out, 4 + (8 + 16) + (8 + dataSize + dataSize % 2), 4);
    out.append("WAVEfmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2); // PCM
    PutLe(out, 1, 2); // mono
    PutLe(out, uint32_t(rate), 4);
    PutLe(out, uint32_t(rate * bytesPerSample), 4);
    PutLe(out, uint32_t(bytesPerSample), 2);
    PutLe(out, uint32_t(bits), 2);
    out.append("data");
    PutLe(out, dataSize, 4);
    for (double s : samples) {
        const double v = std::clamp(s, -1.0, 1.0);
        if (bits == 8)
            out.append(char(uint8_t(std::lround(v * 127) + 128)));
        else
            PutLe(out, uint32_t(uint16_t(int16_t(std::lround(v * 32767)))), 2);
    }
    if (dataSize % 2)
        out.append('\0');
    return out;
}

QList<TSynthSound> DeflibSounds()
{
    const QString effects = QStringLiteral("EFFECTS"), music = QStringLiteral("MUSIC"), voice = QStringLiteral("VOICE");
    const auto synth = [](const std::vector<double> &samples, int rate, int bits) {
        return EncodeMonoWav(samples, rate, bits);
    };
    constexpr int Rate = 22050, Low = 11025;
    return {
        {QStringLiteral("chime"), QStringLiteral("Chime"), effects, QStringLiteral("Bells"), synth(Chime(Rate), Rate, 16)},
        {QStringLiteral("click"), QStringLiteral("Click"), effects, QStringLiteral("Buttons"), synth(Click(Low), Low, 8)},
        {QStringLiteral("ding"), QStringLiteral("Ding"), effects, QStringLiteral("Bells"), synth(Ding(Rate), Rate, 16)},
        {QStringLiteral("doorbell"), QStringLiteral("Door Bell"), effects, QStringLiteral("Bells"),
         synth(DoorBell(Rate), Rate, 16)},
        {QStringLiteral("beep"), QStringLiteral("Beep"), effects, QStringLiteral("Buttons"), synth(Beep(Low), Low, 8)},
        {QStringLiteral("pop"), QStringLiteral("Pop"), effects, QStringLiteral("Buttons"), synth(Pop(Low), Low, 8)},
        {QStringLiteral("whoosh"), QStringLiteral("Whoosh"), effects, QStringLiteral("Whooshes"),
         synth(Whoosh(Rate, 0.7, 300, 3000, 99), Rate, 16)},
        {QStringLiteral("swish"), QStringLiteral("Swish"), effects, QStringLiteral("Whooshes"),
         synth(Whoosh(Rate, 0.3, 1500, 7000, 7), Rate, 16)},
        {QStringLiteral("laser"), QStringLiteral("Laser"), effects, QStringLiteral("Lasers"),
         synth(Sweep(Rate, 0.35, 2000, 300, false), Rate, 16)},
        {QStringLiteral("zap"), QStringLiteral("Zap"), effects, QStringLiteral("Lasers"),
         synth(Sweep(Low, 0.2, 1200, 100, true), Low, 8)},
        {QStringLiteral("alarm"), QStringLiteral("Alarm"), effects, QStringLiteral("Alarms"), synth(Alarm(Low), Low, 16)},
        {QStringLiteral("fanfare"), QStringLiteral("Fanfare"), music, QStringLiteral("Fanfares"),
         synth(Fanfare(Rate), Rate, 16)},
        {QStringLiteral("tada"), QStringLiteral("Ta-Da"), music, QStringLiteral("Fanfares"), synth(TaDa(Rate), Rate, 16)},
        {QStringLiteral("jingle"), QStringLiteral("Jingle"), music, QStringLiteral("Jingles"),
         synth(Jingle(Rate), Rate, 16)},
        {QStringLiteral("sparkle"), QStringLiteral("Sparkle"), music, QStringLiteral("Jingles"),
         synth(Sparkle(Rate), Rate, 16)},
        {QStringLiteral("beatloop"), QStringLiteral("Beat Loop"), music, QStringLiteral("Loops"),
         synth(BeatLoop(Low), Low, 16)},
        {QStringLiteral("bassloop"), QStringLiteral("Bass Loop"), music, QStringLiteral("Loops"),
         synth(BassLoop(Low), Low, 16)},
        {QStringLiteral("hello"), QStringLiteral("Hello"), voice, QStringLiteral("Greetings"), Spoken(QStringLiteral("Hello"))},
        {QStringLiteral("welcome"), QStringLiteral("Welcome"), voice, QStringLiteral("Greetings"),
         Spoken(QStringLiteral("Welcome"))},
        {QStringLiteral("goodbye"), QStringLiteral("Goodbye"), voice, QStringLiteral("Greetings"),
         Spoken(QStringLiteral("Goodbye"))},
        {QStringLiteral("clickhere"), QStringLiteral("Click Here"), voice, QStringLiteral("Calls to Action"),
         Spoken(QStringLiteral("Click here"))},
        {QStringLiteral("buynow"), QStringLiteral("Buy Now"), voice, QStringLiteral("Calls to Action"),
         Spoken(QStringLiteral("Buy now"))},
        {QStringLiteral("signup"), QStringLiteral("Sign Up Today"), voice, QStringLiteral("Calls to Action"),
         Spoken(QStringLiteral("Sign up today"))},
        {QStringLiteral("one"), QStringLiteral("One"), voice, QStringLiteral("Numbers"), Spoken(QStringLiteral("One"))},
        {QStringLiteral("two"), QStringLiteral("Two"), voice, QStringLiteral("Numbers"), Spoken(QStringLiteral("Two"))},
        {QStringLiteral("three"), QStringLiteral("Three"), voice, QStringLiteral("Numbers"),
         Spoken(QStringLiteral("Three"))},
    };
}

QByteArray SoundListText(const QList<TSynthSound> &sounds, const QString &library)
{
    QByteArray text;
    for (qsizetype i = 0; i < sounds.size(); ++i) {
        const TSynthSound &sound = sounds[i];
        const QString line = library + QStringLiteral("\\sound\\") + sound.Name + u'\t' + sound.Title + u'\t'
                             + sound.Category + u'\t' + sound.Group + u'\t' + QString::number(i + 1);
        text += line.toUtf8() + "\r\n";
    }
    return text;
}
