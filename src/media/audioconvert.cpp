#include "media/audioconvert.h"

#include <algorithm>
#include <cmath>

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
