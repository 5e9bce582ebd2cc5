#include "media/aufile.h"
#include "base/savefile.h"

#include "media/audioconvert.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>
#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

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

// n frames of WAV samples as the mono values MixToMono makes of them, on the
// 16-bit scale; one loop per layout, so that each runs without a branch.
void WaveFramesToMono(const uint8_t *in, qsizetype n, bool stereo, int sampleBytes, float *to)
{
    if (sampleBytes != 1 && !stereo) {
        for (qsizetype k = 0; k < n; ++k)
            to[k] = float(WaveSample16(in + 2 * k));
    } else if (sampleBytes != 1) {
        for (qsizetype k = 0; k < n; ++k)
            to[k] = float((WaveSample16(in + 4 * k) + WaveSample16(in + 4 * k + 2)) >> 1);
    } else if (!stereo) {
        for (qsizetype k = 0; k < n; ++k)
            to[k] = float(WaveSample8(in + k));
    } else {
        for (qsizetype k = 0; k < n; ++k)
            to[k] = float((WaveSample8(in + 2 * k) + WaveSample8(in + 2 * k + 1)) >> 1);
    }
}

bool SaveAuFile(const QByteArray &bytes, const QString &destination)
{
    QString reason;
    if (WriteFileSafely(destination, bytes, &reason))
        return true;
    ShowSoundError(QStringLiteral("Cannot write output file (%1)").arg(reason));
    return false;
}

// The AU file written block by block: the header first, then the code
// bytes, and at the end the sample count put into the header.
class TAuFileWriter
{
public:
    explicit TAuFileWriter(const QString &destination)
        : FFile(destination)
    {
        // Unbuffered, so that every failed write is seen here.
        FOk = FFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        QByteArray header = AuFileWithHeader(0);
        header.truncate(AuHeaderSize);
        Write(header.constData(), header.size());
    }
    // Appends n code bytes.
    void Append(const uint8_t *codes, size_t n)
    {
        while (n > 0) {
            const size_t part = std::min(n, BlockBytes - FUsed);
            std::memcpy(FBlock.get() + FUsed, codes, part);
            FUsed += part;
            codes += part;
            n -= part;
            if (FUsed == BlockBytes)
                Flush();
        }
    }
    qsizetype Samples() const { return FFlushed + qsizetype(FUsed); }
    bool Ok() const { return FOk; }
    // True when the whole file was written and put in place.
    bool Commit()
    {
        Flush();
        char count[4];
        char *out = count;
        AppendBigEndian(out, uint32_t(Samples()));
        FOk = FOk && FFile.seek(8);
        Write(count, 4);
        if (FOk && FFile.commit())
            return true;
        const QString reason = FReason.isEmpty() ? FFile.errorString() : FReason;
        FFile.cancelWriting();
        ShowSoundError(QStringLiteral("Cannot write output file (%1)").arg(reason));
        return false;
    }

private:
    static constexpr size_t BlockBytes = 65536;
    void Flush()
    {
        Write(FBlock.get(), qint64(FUsed));
#ifdef Q_OS_LINUX
        // Start putting the block on the disk now, while the next ones are
        // worked out, so that the flush of the whole file at the end has
        // little left to wait for.
        if (FOk && FUsed > 0)
            sync_file_range(FFile.handle(), AuHeaderSize + FFlushed, off64_t(FUsed), SYNC_FILE_RANGE_WRITE);
#endif
        FFlushed += qsizetype(FUsed);
        FUsed = 0;
    }
    void Write(const char *bytes, qint64 size)
    {
        if (FOk && !WriteAllBytes(FFile, bytes, size)) {
            FOk = false;
            FReason = FFile.errorString();
        }
    }

    QSaveFile FFile;
    bool FOk = false;
    QString FReason; // why the first failed write failed
    std::unique_ptr<char[]> FBlock = std::make_unique<char[]>(BlockBytes);
    size_t FUsed = 0;        // code bytes in FBlock
    qsizetype FFlushed = 0;  // code bytes written before them
};
}

bool WriteAuFile(TWaveTool &tool, TAudio &audio, const QString &destination)
{
    SetCurrentSoundFile(destination);
    if (!MixToMono(audio) || !AntiAliasLowPass(audio, AuSampleRate) || !ResampleTo(audio, AuSampleRate)
        || !EncodeMuLaw(audio, QStringLiteral("Mu-Law")))
        return false;
    audio.FDuration = SoundDuration(audio);
    const qsizetype samples = std::min<qsizetype>(audio.FSamples, qsizetype(audio.FLeft.size()));
    tool.Release();
    QByteArray bytes = AuFileWithHeader(samples);
    char *out = bytes.data() + AuHeaderSize;
    for (qsizetype i = 0; i < samples; ++i)
        out[i] = char(uint8_t(audio.FLeft[size_t(i)]));
    return SaveAuFile(bytes, destination);
}

bool ConvertWaveFile(const QString &source, const QString &destination, TAudio *converted)
{
    TWaveTool tool;
    TAudio audio;
    if (!ReadWaveHeader(tool, audio, source))
        return false;

    // Mixing, filtering and coding follow the source in order, block by
    // block, and give the bytes of ReadWaveFile + WriteAuFile without
    // holding the sound. At most one sample is kept per source sample.
    const qsizetype most = std::min<qsizetype>(
        audio.FSamples, qsizetype(double(audio.FSamples) * AuSampleRate / audio.FSampleRate) + 2);
    const int sampleBytes = audio.FBitsPerSample / 8;
    const int frameBytes = audio.FChannels * sampleBytes;
    const bool stereo = audio.FChannels == 2;
    std::vector<char> block;
    bool readFailed = false;
    const auto readMono = [&](float *to, qsizetype n) {
        block.resize(size_t(n) * size_t(frameBytes));
        if (!readFailed && !tool.ReadBytes(block.data(), qint64(block.size())))
            readFailed = true;
        if (readFailed) {
            std::fill(to, to + n, 0.0f);
            return;
        }
        WaveFramesToMono(reinterpret_cast<const uint8_t *>(block.data()), n, stereo, sampleBytes, to);
    };

    SetCurrentSoundFile(destination);
    TAuFileWriter writer(destination);
    if (!writer.Ok())
        return writer.Commit(); // reports that it cannot be written
    ForEachLowPassedBlock(audio.FSamples, audio.FSampleRate, AuSampleRate, readMono,
                          [&](const qsizetype *, const int32_t *values, int n) {
                              // The codes in a block of their own first: written straight
                              // into the writer's, each byte could be taken to change its
                              // counts.
                              uint8_t codes[LowPassBlock];
                              const int take = int(std::clamp<qsizetype>(most - writer.Samples(), 0, n));
                              for (int k = 0; k < take; ++k)
                                  codes[k] = MuLawCode(values[k]);
                              writer.Append(codes, size_t(take));
                          });
    tool.Release();
    if (readFailed) {
        SetCurrentSoundFile(source);
        ShowSoundError(QStringLiteral("error reading data."));
        return false;
    }
    if (!writer.Commit())
        return false;
    if (converted) {
        audio.FChannels = 1;
        audio.FSampleRate = AuSampleRate;
        audio.FSamples = writer.Samples();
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
    return ConvertWaveFile(source, destination);
}
