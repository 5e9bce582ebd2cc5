#include "media/audioconvert.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Exponent of the µ-law segment: position of the highest set bit of the
// index, 0 for 0 and 1.
constexpr std::array<uint8_t, 256> ExponentTable = [] {
    std::array<uint8_t, 256> table{};
    for (int i = 2; i < 256; ++i)
        table[size_t(i)] = uint8_t(table[size_t(i / 2)] + 1);
    return table;
}();

void Resample(std::vector<int32_t> &samples, qsizetype count, double sourceStep, double targetStep,
              qsizetype reserve)
{
    std::vector<int32_t> out;
    out.reserve(size_t(reserve));
    double accumulator = 0;
    for (qsizetype i = 0; i < count; ++i) {
        accumulator += sourceStep;
        if (accumulator > targetStep) {
            out.push_back(samples[size_t(i)]);
            accumulator -= targetStep;
        }
    }
    samples.swap(out);
}
}

uint8_t MuLawCode(int32_t value)
{
    int sign = 0;
    if (value < 0) {
        sign = 0x80;
        value = value < -32635 ? 32635 : -value;
    }
    value = std::min(value, 32635);
    value += 132;
    const int exponent = ExponentTable[size_t((value >> 7) & 0xFF)];
    const int mantissa = (value >> (exponent + 3)) & 0x0F;
    const uint8_t code = uint8_t(~(sign | (exponent << 4) | mantissa));
    return code == 0 ? 2 : code;
}

bool MixToMono(TAudio &audio)
{
    if (audio.FChannels != 2)
        return true;
    const size_t count = std::min(audio.FLeft.size(), audio.FRight.size());
    for (size_t i = 0; i < count; ++i)
        audio.FLeft[i] = (audio.FLeft[i] + audio.FRight[i]) >> 1; // arithmetic shift: floor
    audio.FRight = std::vector<int32_t>();
    audio.FChannels = 1;
    return true;
}

bool ResampleTo(TAudio &audio, int newRate)
{
    if (audio.FSampleRate == newRate)
        return true;
    if (newRate <= 0 || audio.FSampleRate <= 0)
        return false;
    const double sourceStep = 1.0 / audio.FSampleRate;
    const double targetStep = 1.0 / newRate;
    const qsizetype count = std::min<qsizetype>(audio.FSamples, qsizetype(audio.FLeft.size()));
    const qsizetype reserve =
        qsizetype(std::nearbyint(double(count) * newRate / audio.FSampleRate)) + 2;
    Resample(audio.FLeft, count, sourceStep, targetStep, reserve);
    if (audio.FChannels == 2)
        Resample(audio.FRight, count, sourceStep, targetStep, reserve);
    audio.FSamples = qsizetype(audio.FLeft.size());
    audio.FSampleRate = newRate;
    return true;
}

bool EncodeMuLaw(TAudio &audio, const QString &target)
{
    if (audio.FEncoding == target)
        return true;
    if (audio.FEncoding != QLatin1String("PCM") || target != QLatin1String("Mu-Law")) {
        ShowSoundError(QStringLiteral("Unimplemented Encoding Change."));
        return false;
    }
    for (int32_t &sample : audio.FLeft)
        sample = MuLawCode(sample);
    for (int32_t &sample : audio.FRight)
        sample = MuLawCode(sample);
    audio.FEncoding = target;
    return true;
}
