#include "media/audioconvert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {
// The filter's shape, in fractions of the new rate (8012 Hz: the response
// is down 6 dB at 3830 Hz and falls from about 3690 to about 3970 Hz). Set
// against a high-quality resampling of speech and music: the edge of the
// band weighs more than the depth of the stopband, and a narrower
// transition costs taps in proportion.
constexpr double CutoffPerRate = 0.478;
constexpr double TransitionPerRate = 0.035;
// Stopband attenuation of the Kaiser window, in dB.
constexpr double StopbandDb = 36;
constexpr int TapGroup = 16;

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

namespace {
TAntiAliasFilter::TDot BestDot();
TAntiAliasFilter::TDot4 BestDot4();
}

TAntiAliasFilter::TAntiAliasFilter(int oldRate, int newRate)
{
    if (oldRate <= newRate || newRate <= 0)
        return;
    FDot = BestDot();
    FDot4 = BestDot4();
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
    constexpr size_t LineFloats = 64 / sizeof(float);
    FTable.assign(size_t(Phases + 1) * size_t(FTaps) + LineFloats, 0.0f);
    const auto address = reinterpret_cast<std::uintptr_t>(FTable.data());
    FTableStart = ((64 - address % 64) % 64) / sizeof(float);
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
            FTable[FTableStart + size_t(p) * size_t(FTaps) + size_t(t)] = float(row[size_t(t)] / sum);
    }
}

namespace {
// The sum of a[t] * b[t] for t below n (a multiple of TapGroup): group g of
// 16 products goes into sum g % 4 (four sums, so that the additions do not
// wait for each other), the four are added pairwise, then their 16 lanes.
// Built for plain x86-64, for AVX2 with FMA (about twice as fast) and for
// AVX-512 (twice again); every lane adds in the same order in each build.
typedef float TLanes __attribute__((vector_size(32)));
static_assert(TapGroup * sizeof(float) == 2 * sizeof(TLanes));

float SumLanes(TLanes z)
{
    return ((z[0] + z[1]) + (z[2] + z[3])) + ((z[4] + z[5]) + (z[6] + z[7]));
}

// Adds group g (at t) of the products into sums[g % 4]: whole rounds of
// four groups, then the remaining one to three, with fixed indices so that
// the sums stay in registers.
template <class TAdd>
inline void ForEachTapGroup(int n, TAdd &&add)
{
    int t = 0;
    for (; t + 4 * TapGroup <= n; t += 4 * TapGroup) {
        add(t, std::integral_constant<int, 0>());
        add(t + TapGroup, std::integral_constant<int, 1>());
        add(t + 2 * TapGroup, std::integral_constant<int, 2>());
        add(t + 3 * TapGroup, std::integral_constant<int, 3>());
    }
    if (t < n)
        add(t, std::integral_constant<int, 0>());
    if (t + TapGroup < n)
        add(t + TapGroup, std::integral_constant<int, 1>());
    if (t + 2 * TapGroup < n)
        add(t + 2 * TapGroup, std::integral_constant<int, 2>());
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
float Dot256(const float *a, const float *b, int n)
{
    constexpr int lanes = int(sizeof(TLanes) / sizeof(float));
    TLanes sums[4][2] = {};
    ForEachTapGroup(n, [&](int t, auto g) {
        for (int h = 0; h < 2; ++h) {
            TLanes x, y;
            std::memcpy(&x, a + t + h * lanes, sizeof x);
            std::memcpy(&y, b + t + h * lanes, sizeof y);
            sums[g][h] += x * y;
        }
    });
    const TLanes low = (sums[0][0] + sums[1][0]) + (sums[2][0] + sums[3][0]);
    const TLanes high = (sums[0][1] + sums[1][1]) + (sums[2][1] + sums[3][1]);
    return SumLanes(low + high);
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// Dot256 with AVX-512: a group to a register.
typedef float TWideLanes __attribute__((vector_size(64)));
static_assert(TapGroup * sizeof(float) == sizeof(TWideLanes));

__attribute__((target("arch=x86-64-v4"))) float Dot512(const float *a, const float *b, int n)
{
    TWideLanes sums[4] = {};
    ForEachTapGroup(n, [&](int t, auto g) {
        TWideLanes x, y;
        std::memcpy(&x, a + t, sizeof x);
        std::memcpy(&y, b + t, sizeof y);
        sums[g] += x * y;
    });
    const TWideLanes z = (sums[0] + sums[1]) + (sums[2] + sums[3]);
    TLanes halves[2];
    std::memcpy(halves, &z, sizeof halves);
    return SumLanes(halves[0] + halves[1]);
}
#endif

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// Dot512 for four pairs side by side, each summed exactly as Dot512 sums
// it: sixteen sums in registers, so that the additions of one pair never
// wait for each other's, and the last eight lanes of the four added up
// together, pairwise in Dot512's order (a horizontal add adds neighbours).
// Calls f(j) with j = 0 to 3 as constants, so that arrays indexed by j
// stay in registers.
template <class TF>
inline __attribute__((always_inline)) void ForEachOfFour(TF &&f)
{
    f(std::integral_constant<int, 0>());
    f(std::integral_constant<int, 1>());
    f(std::integral_constant<int, 2>());
    f(std::integral_constant<int, 3>());
}

__attribute__((target("arch=x86-64-v4"))) void Dot512x4(const float *const *a, const float *const *b, int n,
                                                           float *sum)
{
    TWideLanes sums[4][4];
    ForEachOfFour([&](auto j) {
        ForEachOfFour([&](auto g) { sums[j][g] = TWideLanes{}; });
    });
    ForEachTapGroup(n, [&](int t, auto g) {
        ForEachOfFour([&](auto j) {
            TWideLanes x, y;
            std::memcpy(&x, a[j] + t, sizeof x);
            std::memcpy(&y, b[j] + t, sizeof y);
            sums[j][g] += x * y;
        });
    });
    TLanes eight[4];
    ForEachOfFour([&](auto j) {
        const TWideLanes z = (sums[j][0] + sums[j][1]) + (sums[j][2] + sums[j][3]);
        TLanes halves[2];
        std::memcpy(halves, &z, sizeof halves);
        eight[j] = halves[0] + halves[1];
    });
    // (w0 + w1), (w2 + w3), (w4 + w5), (w6 + w7) of pairs 0 and 1, then 2
    // and 3; then their two sums each; then the two halves.
    const __m256 pairs01 = _mm256_hadd_ps(__m256(eight[0]), __m256(eight[1]));
    const __m256 pairs23 = _mm256_hadd_ps(__m256(eight[2]), __m256(eight[3]));
    const __m256 quads = _mm256_hadd_ps(pairs01, pairs23);
    _mm_storeu_ps(sum, _mm_add_ps(_mm256_castps256_ps128(quads), _mm256_extractf128_ps(quads, 1)));
}
#endif

// Four pairs one after the other, for processors without AVX-512.
void Dot256x4(const float *const *a, const float *const *b, int n, float *sum)
{
    for (int j = 0; j < 4; ++j)
        sum[j] = Dot256(a[j], b[j], n);
}

TAntiAliasFilter::TDot BestDot()
{
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
    if (__builtin_cpu_supports("avx512f"))
        return Dot512;
#endif
    return Dot256;
}

TAntiAliasFilter::TDot4 BestDot4()
{
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
    if (__builtin_cpu_supports("avx512f"))
        return Dot512x4;
#endif
    return Dot256x4;
}

}

void TAntiAliasFilter::ValuesAt(const float *at, const qsizetype *index, const double *offset, int n,
                                int32_t *value) const
{
    // In locals, which the calls cannot be taken to change.
    const TDot4 dot4 = FDot4;
    const int taps = FTaps;
    // Kept sample index[k] lies at at + (index[k] - index[0]); its sum
    // begins FBefore samples ahead of it.
    const qsizetype first = index[0] + FBefore;
    const float *const table = Row(0);
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        const float *samples[4], *weights[4];
        for (int j = 0; j < 4; ++j) {
            samples[j] = at + (index[k + j] - first);
            weights[j] = table + size_t(Phase(offset[k + j])) * size_t(taps);
        }
        float sum[4];
        dot4(samples, weights, taps, sum);
        for (int j = 0; j < 4; ++j)
            value[k + j] = Rounded(sum[j]);
    }
    for (; k < n; ++k)
        value[k] = ValueAt(at + (index[k] - index[0]), offset[k]);
}

int TKeptSamples::Next(qsizetype *index, double *offset, int most)
{
    int n = 0;
    qsizetype next = FNext;
    if (FEqual) {
        for (; n < most && next < FCount; ++n, ++next) {
            index[n] = next;
            offset[n] = 0.0;
        }
        FNext = next;
        return n;
    }
    // In locals: the offsets written are doubles too, and could otherwise
    // be taken to change the accumulator.
    double accumulator = FAccumulator;
    const double sourceStep = FSourceStep, targetStep = FTargetStep, oldRate = FOldRate;
    for (; n < most && next < FCount; ++next) {
        accumulator += sourceStep;
        if (accumulator > targetStep) {
            accumulator -= targetStep;
            index[n] = next;
            offset[n] = 1.0 - accumulator * oldRate;
            ++n;
        }
    }
    FAccumulator = accumulator;
    FNext = next;
    return n;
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
