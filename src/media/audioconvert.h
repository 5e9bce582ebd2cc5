#pragma once
// The conversion chain from a read WAV sound to the applet's format: mix to
// mono, resample by keeping or dropping whole samples, G.711 µ-law coding.
#include "media/wavefile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#if defined(__SSE__)
#include <immintrin.h>
#endif

// Two channels become one: each sample is floor((left + right) / 2).
bool MixToMono(TAudio &audio);
// Before a lower rate: every sample that ResampleTo(audio, newRate) will keep
// becomes the low-passed sound at its instant (TAntiAliasFilter); the
// samples it drops are left as they are. Nothing when the rate does not go
// down.
bool AntiAliasLowPass(TAudio &audio, int newRate);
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

// The table's entries are the position of the highest set bit, which the
// coder below takes straight from the processor.
static_assert([] {
    for (unsigned i = 1; i < 256; ++i)
        if (MuLawExponentTable[i] != 31 - __builtin_clz(i))
            return false;
    return true;
}());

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
    // value / 128 is 1 to 255 here: its exponent table entry.
    const int exponent = 31 - __builtin_clz(unsigned(value) >> 7);
    const int mantissa = (value >> (exponent + 3)) & 0x0F;
    const uint8_t code = uint8_t(~(sign | (exponent << 4) | mantissa));
    return code == 0 ? 2 : code;
}

// The samples that resampling from oldRate to newRate keeps of count
// samples, a block at a time: an accumulator of elapsed source time (double
// precision) passes the target step. Next() fills up to most indices and
// their offsets, in order, and answers how many, 0 at the end. An offset is
// where, in source samples after the kept one, that step was passed: 0 to 1
// when the rate goes down, 0 for equal rates (which keep all), meaningless
// when it goes up.
class TKeptSamples
{
public:
    TKeptSamples(qsizetype count, int oldRate, int newRate)
        : FCount(count), FOldRate(oldRate), FEqual(oldRate == newRate), FSourceStep(1.0 / oldRate),
          FTargetStep(1.0 / newRate)
    {
    }
    // Out of line: a small loop of its own, whose accumulator stays in a
    // register (each source sample's addition waits for the last one's).
    int Next(qsizetype *index, double *offset, int most);

private:
    qsizetype FCount;
    int FOldRate;
    bool FEqual;
    double FSourceStep, FTargetStep;
    double FAccumulator = 0;
    qsizetype FNext = 0;
};

// Calls keep(i, offset), in order, for the index i and the offset of each
// sample that TKeptSamples keeps.
template <class TKeep>
void ForEachKeptSampleAt(qsizetype count, int oldRate, int newRate, TKeep &&keep)
{
    TKeptSamples kept(count, oldRate, newRate);
    constexpr int Block = 256;
    qsizetype index[Block];
    double offset[Block];
    for (int n; (n = kept.Next(index, offset, Block)) > 0;) {
        for (int k = 0; k < n; ++k)
            keep(index[k], offset[k]);
    }
}

// ForEachKeptSampleAt without the offset: keep(i).
template <class TKeep>
void ForEachKeptSample(qsizetype count, int oldRate, int newRate, TKeep &&keep)
{
    ForEachKeptSampleAt(count, oldRate, newRate, [&keep](qsizetype i, double) { keep(i); });
}

// The low-pass filter that keeps what lies above half the new rate out of
// a lowered rate (where keeping or dropping whole samples would fold it
// back into the band): a Kaiser-windowed sinc, flat to about 3.7 kHz and
// down by more than 35 dB from about 3.97 kHz on for 8012 Hz. It is
// evaluated only where a sample is kept, at the instant the resampling
// stands for (the kept sample + its offset), so the kept samples lose the
// timing jitter of whole-sample picking too. Inactive when the rate does
// not go down.
class TAntiAliasFilter
{
public:
    TAntiAliasFilter(int oldRate, int newRate);
    // FTableStart belongs to this FTable.
    TAntiAliasFilter(const TAntiAliasFilter &) = delete;
    TAntiAliasFilter &operator=(const TAntiAliasFilter &) = delete;
    bool Active() const { return FAfter > 0; }
    // Samples read before and after the kept one.
    int Before() const { return FBefore; }
    int After() const { return FAfter; }
    // The filtered value, rounded to the 16-bit scale, offset (0 to 1)
    // samples after at[0]; at[-Before()] to at[After()] are read. Inline:
    // it runs once for every kept sample.
    int32_t ValueAt(const float *at, double offset) const
    {
        return Rounded(FDot(at - FBefore, Row(Phase(offset)), FTaps));
    }
    // ValueAt(at + (index[k] - index[0]), offset[k]) into value[k] for each
    // k below n, the sums worked out side by side.
    void ValuesAt(const float *at, const qsizetype *index, const double *offset, int n, int32_t *value) const;
    // The sum of the products of n (a multiple of 16) weights and samples.
    using TDot = float (*)(const float *, const float *, int);
    // TDot for four pairs at once: sum[j] of a[j] and b[j].
    using TDot4 = void (*)(const float *const *, const float *const *, int, float *);

private:
    // Rows of weights per source sample of offset: the instant is rounded to
    // 1/128 of a sample, far below what the µ-law coder resolves.
    static constexpr int Phases = 64;
    static int Phase(double offset) { return std::clamp(int(offset * Phases + 0.5), 0, Phases); }
    const float *Row(int phase) const { return FTable.data() + FTableStart + size_t(phase) * size_t(FTaps); }
    // The nearest integer (ties to even, as lrintf) of a value already
    // within the 16-bit scale, without a call into the maths library.
    static int32_t RoundToInt(float value)
    {
#if defined(__SSE__)
        return _mm_cvtss_si32(_mm_set_ss(value));
#else
        return int32_t(std::lrintf(value));
#endif
    }

    static int32_t Rounded(float value) { return RoundToInt(std::clamp(value, -32768.0f, 32767.0f)); }

    TDot FDot = nullptr;       // the builds for this processor
    TDot4 FDot4 = nullptr;
    int FBefore = 0, FAfter = 0;
    int FTaps = 0;             // Before() + 1 + After(), a multiple of 16
    // One row of FTaps weights per phase from FTableStart on, where the
    // first row begins on a 64-byte boundary, and so every row (FTaps is
    // a multiple of 16): a whole group of weights is read from one cache
    // line.
    std::vector<float> FTable;
    size_t FTableStart = 0;
};

// A sliding window over a sound read in order, for the filter: indices
// before 0 or from count on read as 0.
class TSampleWindow
{
public:
    TSampleWindow(qsizetype count, int before, int after);
    // The window's sample i, with at least before samples ahead of it and
    // after samples behind it; read(to, n) delivers the next n samples of
    // the sound. i only grows from call to call.
    template <class TRead>
    const float *At(qsizetype i, TRead &&read)
    {
        return At(i, i, read);
    }
    // The same for the samples first to last at once (first <= last): the
    // window's sample first, with before samples ahead of it and after
    // samples behind last.
    template <class TRead>
    const float *At(qsizetype first, qsizetype last, TRead &&read)
    {
        if (last + FAfter >= FFirst + qsizetype(FSamples.size()))
            Refill(first, last, [&read](float *to, qsizetype n) { read(to, n); });
        return FSamples.data() + (first - FFirst);
    }

private:
    // Once a block: kept out of line, so that At() stays small enough to
    // be inlined into the resampling loop.
    template <class TRead>
    __attribute__((noinline)) void Refill(qsizetype i, qsizetype last, TRead &&read);

    qsizetype FCount;
    int FBefore, FAfter;
    qsizetype FFirst;          // the index of FSamples[0]
    qsizetype FRead = 0;       // samples of the sound read so far
    std::vector<float> FSamples;
};

template <class TRead>
void TSampleWindow::Refill(qsizetype i, qsizetype last, TRead &&read)
{
    // Keep what the filter still needs, then read one block on.
    const qsizetype first = i - FBefore;
    const qsizetype end = FFirst + qsizetype(FSamples.size());
    const qsizetype kept = std::max<qsizetype>(0, end - first);
    if (kept > 0)
        std::copy(FSamples.end() - kept, FSamples.end(), FSamples.begin());
    const qsizetype block = std::max<qsizetype>(FBefore + FAfter + 1 + (last - i), 16384);
    FSamples.resize(size_t(kept + block));
    float *to = FSamples.data() + kept;
    qsizetype next = std::max(end, first);
    const qsizetype stop = first + kept + block;
    // Indices of the window that lie before the sound, or skipped by a
    // jump, read as 0 (skipped ones are still read, in order).
    for (; next < stop && next < 0; ++next)
        *to++ = 0;
    while (FRead < next && FRead < FCount) {
        const qsizetype n = std::min<qsizetype>(next - FRead, FCount - FRead);
        std::vector<float> skipped(static_cast<size_t>(n));
        read(skipped.data(), n);
        FRead += n;
    }
    const qsizetype fromSound = std::clamp<qsizetype>(std::min(stop, FCount) - next, 0, stop - next);
    if (fromSound > 0) {
        read(to, fromSound);
        FRead += fromSound;
        to += fromSound;
        next += fromSound;
    }
    std::fill(to, FSamples.data() + FSamples.size(), 0.0f);
    FFirst = first;
}

// The most samples in one block of ForEachLowPassedBlock.
inline constexpr int LowPassBlock = 256;

// Calls keep(index, value, n), in order, for blocks of the samples that
// ResampleTo keeps of a mono sound of count samples read in order by
// read(to, n): index[k] is a kept sample's index and value[k] the
// low-passed sound at that sample's instant when the rate goes down, the
// sample itself otherwise, for k below n (at most LowPassBlock).
template <class TRead, class TKeep>
void ForEachLowPassedBlock(qsizetype count, int oldRate, int newRate, TRead &&read, TKeep &&keep)
{
    const TAntiAliasFilter filter(oldRate, newRate);
    TSampleWindow window(count, filter.Before(), filter.After());
    TKeptSamples kept(count, oldRate, newRate);
    // A block of kept samples at a time: first which ones, then their
    // values, then keep(), each a loop of its own.
    qsizetype index[LowPassBlock];
    double offset[LowPassBlock];
    int32_t value[LowPassBlock];
    for (int n; (n = kept.Next(index, offset, LowPassBlock)) > 0;) {
        const float *at = window.At(index[0], index[n - 1], read);
        if (filter.Active()) {
            filter.ValuesAt(at, index, offset, n, value);
        } else {
            for (int k = 0; k < n; ++k)
                value[k] = int32_t(at[index[k] - index[0]]);
        }
        keep(static_cast<const qsizetype *>(index), static_cast<const int32_t *>(value), n);
    }
}

// ForEachLowPassedBlock one sample at a time: keep(i, value).
template <class TRead, class TKeep>
void ForEachLowPassedSample(qsizetype count, int oldRate, int newRate, TRead &&read, TKeep &&keep)
{
    ForEachLowPassedBlock(count, oldRate, newRate, read, [&keep](const qsizetype *index, const int32_t *value, int n) {
        for (int k = 0; k < n; ++k)
            keep(index[k], value[k]);
    });
}
