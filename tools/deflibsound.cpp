#include "deflibsound.h"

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
    return {
        {QStringLiteral("chime"), QStringLiteral("Chime"), QStringLiteral("EFFECTS"), QStringLiteral("Bells"),
         EncodeMonoWav(Chime(22050), 22050, 16)},
        {QStringLiteral("click"), QStringLiteral("Click"), QStringLiteral("EFFECTS"), QStringLiteral("Buttons"),
         EncodeMonoWav(Click(11025), 11025, 8)},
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
