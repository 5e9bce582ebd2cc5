#pragma once
// The conversion chain from a read WAV sound to the applet's format: mix to
// mono, resample by keeping or dropping whole samples, G.711 µ-law coding.
#include "media/wavefile.h"

#include <array>

// Two channels become one: each sample is floor((left + right) / 2).
bool MixToMono(TAudio &audio);
// Changes the rate to newRate by keeping or dropping whole samples (no
// interpolation); a lower source rate keeps every sample once.
bool ResampleTo(TAudio &audio, int newRate);
// Codes every sample from "PCM" to target "Mu-Law"; any other change of
// encoding is refused with "Unimplemented Encoding Change.".
bool EncodeMuLaw(TAudio &audio, const QString &target);

// Exponent of the µ-law segment: position of the highest set bit of the
// index, 0 for 0 and 1.
inline constexpr std::array<uint8_t, 256> MuLawExponentTable = [] {
    std::array<uint8_t, 256> table{};
    for (int i = 2; i < 256; ++i)
        table[size_t(i)] = uint8_t(table[size_t(i / 2)] + 1);
    return table;
}();

// The µ-law code byte of one sample on the 16-bit scale (a code of 0 is
// written as 2). Inline: it runs inside the resampling loops.
inline uint8_t MuLawCode(int32_t value)
{
    int sign = 0;
    if (value < 0) {
        sign = 0x80;
        value = value < -32635 ? 32635 : -value;
    }
    value = value < 32635 ? value : 32635;
    value += 132;
    const int exponent = MuLawExponentTable[size_t((value >> 7) & 0xFF)];
    const int mantissa = (value >> (exponent + 3)) & 0x0F;
    const uint8_t code = uint8_t(~(sign | (exponent << 4) | mantissa));
    return code == 0 ? 2 : code;
}

// Calls keep(i), in order, for the index i of each of count samples that
// resampling from oldRate to newRate keeps: an accumulator of elapsed source
// time (double precision) passes the target step. Equal rates keep all.
template <class TKeep>
void ForEachKeptSample(qsizetype count, int oldRate, int newRate, TKeep &&keep)
{
    if (oldRate == newRate) {
        for (qsizetype i = 0; i < count; ++i)
            keep(i);
        return;
    }
    const double sourceStep = 1.0 / oldRate;
    const double targetStep = 1.0 / newRate;
    double accumulator = 0;
    for (qsizetype i = 0; i < count; ++i) {
        accumulator += sourceStep;
        if (accumulator > targetStep) {
            keep(i);
            accumulator -= targetStep;
        }
    }
}
