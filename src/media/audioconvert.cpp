#include "media/audioconvert.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// The filter's shape, in fractions of the new rate (8012 Hz: the response
// is down 6 dB at 3750 Hz and falls from about 3450 to about 4050 Hz).
constexpr double CutoffPerRate = 0.475;
constexpr double TransitionPerRate = 0.0375;
// Stopband attenuation of the Kaiser window, in dB.
constexpr double StopbandDb = 40;
// Rows of weights per source sample of offset: the instant is rounded to
// 1/128 of a sample, far below what the µ-law coder resolves.
constexpr int Phases = 64;
constexpr int TapGroup = 32;

// The modified Bessel function I0, by its power series.
double BesselI0(double x)
{
    double sum = 1, term = 1;
    const double q = x * x / 4;
    for (int k = 1; k < 50 && term > sum * 1e-12; ++k) {
        term *= q / (double(k) * k);
        sum += term;
    }
    return sum;
}
}

TAntiAliasFilter::TAntiAliasFilter(int oldRate, int newRate)
{
    if (oldRate <= newRate || newRate <= 0)
        return;
    // Kaiser's estimate of the length for the attenuation and transition.
    const double transition = TransitionPerRate * newRate / oldRate; // cycles per source sample
    const double beta = 0.1102 * (StopbandDb - 8.7);
    // Rates far above any real recording (a damaged header) would ask for
    // millions of taps; past MaxHalfTaps the transition band just widens.
    constexpr double MaxHalfTaps = 2048;
    const int half = int(std::min(MaxHalfTaps, std::ceil((StopbandDb - 7.95) / (14.36 * transition) / 2)));
    // Weights at distances -half < d < half from the instant: taps
    // -(half - 1) to half of a row, padded in front to a whole group.
    FAfter = half;
    FTaps = (2 * half + TapGroup - 1) / TapGroup * TapGroup;
    FBefore = FTaps - 1 - FAfter;
    const double cutoff = std::min(CutoffPerRate * newRate, 0.5 * oldRate) / oldRate; // cycles per source sample
    const double i0Beta = BesselI0(beta);
    FTable.assign(size_t(Phases + 1) * size_t(FTaps), 0.0f);
    std::vector<double> row(static_cast<size_t>(FTaps));
    for (int p = 0; p <= Phases; ++p) {
        const double offset = double(p) / Phases;
        double sum = 0;
        for (int t = 0; t < FTaps; ++t) {
            const double d = double(t - FBefore) - offset;
            double w = 0;
            if (std::abs(d) < half) {
                const double x = d / half;
                const double window = BesselI0(beta * std::sqrt(1 - x * x)) / i0Beta;
                const double a = 2 * M_PI * cutoff * d;
                w = window * (d == 0 ? 1.0 : std::sin(a) / a);
            }
            row[size_t(t)] = w;
            sum += w;
        }
        // Unit gain at 0 Hz for every phase.
        for (int t = 0; t < FTaps; ++t)
            FTable[size_t(p) * size_t(FTaps) + size_t(t)] = float(row[size_t(t)] / sum);
    }
}

namespace {
typedef float TLanes __attribute__((vector_size(32)));
static_assert(TapGroup * sizeof(float) == 4 * sizeof(TLanes));

// The sum of a[t] * b[t] for t below n (a multiple of TapGroup), in four
// vector sums (so that the additions do not wait for each other). Built
// also for processors with AVX2 and FMA, where that runs about twice as
// fast; the loader picks the build once.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
float Dot(const float *a, const float *b, int n)
{
    constexpr int lanes = int(sizeof(TLanes) / sizeof(float));
    TLanes sums[4] = {};
    for (int t = 0; t < n; t += TapGroup) {
        for (int k = 0; k < 4; ++k) {
            TLanes x, y;
            std::memcpy(&x, a + t + k * lanes, sizeof x);
            std::memcpy(&y, b + t + k * lanes, sizeof y);
            sums[k] += x * y;
        }
    }
    const TLanes z = (sums[0] + sums[1]) + (sums[2] + sums[3]);
    return ((z[0] + z[1]) + (z[2] + z[3])) + ((z[4] + z[5]) + (z[6] + z[7]));
}
}

int32_t TAntiAliasFilter::ValueAt(const float *at, double offset) const
{
    const int phase = std::clamp(int(offset * Phases + 0.5), 0, Phases);
    const float value = Dot(at - FBefore, FTable.data() + size_t(phase) * size_t(FTaps), FTaps);
    return int32_t(std::clamp(std::lrintf(value), -32768L, 32767L));
}

TSampleWindow::TSampleWindow(qsizetype count, int before, int after)
    : FCount(count), FBefore(before), FAfter(after), FFirst(-qsizetype(before))
{
}

bool AntiAliasLowPass(TAudio &audio, int newRate)
{
    if (audio.FSampleRate <= newRate || newRate <= 0)
        return true;
    // The samples ResampleTo reads: it stops at the shortest of them.
    qsizetype count = std::min<qsizetype>(audio.FSamples, qsizetype(audio.FLeft.size()));
    if (audio.FChannels == 2)
        count = std::min<qsizetype>(count, qsizetype(audio.FRight.size()));
    for (std::vector<int32_t> *channel : {&audio.FLeft, &audio.FRight}) {
        if (channel->empty())
            continue;
        int32_t *samples = channel->data();
        qsizetype next = 0;
        // The window reads a sample before the filter's value replaces it.
        ForEachLowPassedSample(
            count, audio.FSampleRate, newRate,
            [&](float *to, qsizetype n) {
                for (qsizetype k = 0; k < n; ++k)
                    to[k] = float(samples[next + k]);
                next += n;
            },
            [&](qsizetype i, int32_t value) { samples[i] = value; });
    }
    return true;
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
    const bool stereo = audio.FChannels == 2;
    qsizetype count = std::min<qsizetype>(audio.FSamples, qsizetype(audio.FLeft.size()));
    if (stereo)
        count = std::min<qsizetype>(count, qsizetype(audio.FRight.size()));
    // At most one sample is kept per source sample.
    const size_t room = std::min<size_t>(
        size_t(count), size_t(std::nearbyint(double(count) * newRate / audio.FSampleRate)) + 2);
    std::vector<int32_t> left(room), right(stereo ? room : 0);
    size_t kept = 0;
    ForEachKeptSample(count, audio.FSampleRate, newRate, [&](qsizetype i) {
        if (kept == room)
            return;
        left[kept] = audio.FLeft[size_t(i)];
        if (stereo)
            right[kept] = audio.FRight[size_t(i)];
        ++kept;
    });
    left.resize(kept);
    right.resize(stereo ? kept : 0);
    audio.FLeft.swap(left);
    audio.FRight.swap(right);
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
