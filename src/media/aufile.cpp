#include "media/aufile.h"

#include "media/audioconvert.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstring>

namespace {
void AppendBigEndian(char *&out, uint32_t value)
{
    *out++ = char(value >> 24);
    *out++ = char(value >> 16);
    *out++ = char(value >> 8);
    *out++ = char(value);
}

// A file of samples µ-law code bytes: the 28-byte header, then the bytes
// (filled by the caller from data() + AuHeaderSize).
constexpr qsizetype AuHeaderSize = 28;
QByteArray AuFileWithHeader(qsizetype samples)
{
    QByteArray bytes(AuHeaderSize + samples, Qt::Uninitialized);
    char *out = bytes.data();
    std::memcpy(out, ".snd", 4);
    out += 4;
    AppendBigEndian(out, uint32_t(AuHeaderSize));
    AppendBigEndian(out, uint32_t(samples));
    AppendBigEndian(out, 1); // 8-bit G.711 µ-law
    AppendBigEndian(out, AuSampleRate);
    AppendBigEndian(out, 1); // channels
    std::memcpy(out, "wvau", 4);
    return bytes;
}

bool SaveAuFile(const QByteArray &bytes, const QString &destination)
{
    QSaveFile file(destination);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    ShowSoundError(QStringLiteral("Cannot write output file"));
    return false;
}

// Mixing and µ-law coding work sample by sample and resampling only picks
// samples, so picking first and then decoding, mixing and coding just the
// kept frames gives the bytes of ReadWaveFile + WriteAuFile without holding
// the decoded sound.
template <int Bits, bool Stereo>
qsizetype CodeKeptFrames(const uint8_t *frames, qsizetype count, int rate, char *out, const char *end)
{
    constexpr int sampleBytes = Bits / 8;
    constexpr int frameBytes = sampleBytes * (Stereo ? 2 : 1);
    char *const start = out;
    ForEachKeptSample(count, rate, AuSampleRate, [&](qsizetype i) {
        if (out == end)
            return;
        const uint8_t *frame = frames + i * frameBytes;
        int32_t value = Bits == 8 ? WaveSample8(frame) : WaveSample16(frame);
        if constexpr (Stereo)
            value = (value + (Bits == 8 ? WaveSample8(frame + 1) : WaveSample16(frame + 2))) >> 1;
        *out++ = char(MuLawCode(value));
    });
    return out - start;
}
}

bool WriteAuFile(TWaveTool &tool, TAudio &audio, const QString &destination)
{
    SetCurrentSoundFile(destination);
    if (!MixToMono(audio) || !ResampleTo(audio, AuSampleRate)
        || !EncodeMuLaw(audio, QStringLiteral("Mu-Law")))
        return false;
    audio.FDuration = SoundDuration(audio);
    const qsizetype samples = std::min<qsizetype>(audio.FSamples, qsizetype(audio.FLeft.size()));
    tool.Release();
    tool.FStream = AuFileWithHeader(samples);
    char *out = tool.FStream.data() + AuHeaderSize;
    for (qsizetype i = 0; i < samples; ++i)
        out[i] = char(uint8_t(audio.FLeft[size_t(i)]));
    const bool written = SaveAuFile(tool.FStream, destination);
    tool.Release();
    return written;
}

bool ConvertWaveFile(const QString &source, const QString &destination, bool mapFile, TAudio *converted)
{
    TWaveTool tool;
    TAudio audio;
    if (!ReadWaveHeader(tool, audio, source, mapFile))
        return false;

    // At most one sample is kept per source sample.
    const qsizetype most = std::min<qsizetype>(
        audio.FSamples, qsizetype(double(audio.FSamples) * AuSampleRate / audio.FSampleRate) + 2);
    QByteArray bytes = AuFileWithHeader(most);
    const auto *frames = reinterpret_cast<const uint8_t *>(tool.FStream.constData()) + tool.FPosition;
    char *out = bytes.data() + AuHeaderSize;
    const char *end = out + most;
    const bool stereo = audio.FChannels == 2;
    const qsizetype count = audio.FSamples;
    const int rate = audio.FSampleRate;
    const qsizetype samples = audio.FBitsPerSample == 8
                                  ? (stereo ? CodeKeptFrames<8, true>(frames, count, rate, out, end)
                                            : CodeKeptFrames<8, false>(frames, count, rate, out, end))
                                  : (stereo ? CodeKeptFrames<16, true>(frames, count, rate, out, end)
                                            : CodeKeptFrames<16, false>(frames, count, rate, out, end));
    tool.Release();
    bytes.truncate(AuHeaderSize + samples);
    char *sizeField = bytes.data() + 8;
    AppendBigEndian(sizeField, uint32_t(samples));

    SetCurrentSoundFile(destination);
    if (!SaveAuFile(bytes, destination))
        return false;
    if (converted) {
        audio.FChannels = 1;
        audio.FSampleRate = AuSampleRate;
        audio.FSamples = samples;
        audio.FEncoding = QStringLiteral("Mu-Law");
        audio.FDuration = SoundDuration(audio);
        *converted = std::move(audio);
    }
    return true;
}

bool ConvertWavToAu(const QString &base, const QString &destination)
{
    const QString source = base + QStringLiteral(".wav");
    if (!QFileInfo(source).isFile())
        return false;
    // The sound magazine's own copy: mapped rather than copied.
    return ConvertWaveFile(source, destination, true);
}
