#include "media/wavefile.h"

#include "base/messages.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>

namespace {
const QString ReadErrorText = QStringLiteral("Read error in file ");

QString &CurrentName()
{
    static QString name;
    return name;
}

// Bytes needed to skip the rest of a chunk two bytes at a time, which also
// consumes the pad byte of an odd-sized chunk.
uint64_t RestOfChunk(const TWaveTool &tool)
{
    if (tool.FChunkCount >= tool.FChunkSize)
        return 0;
    return (uint64_t(tool.FChunkSize) - tool.FChunkCount + 1) & ~uint64_t(1);
}

bool Skip(TWaveTool &tool, uint64_t count)
{
    if (count > uint64_t(tool.Remaining()) || !tool.FFile->seek(tool.FPosition + qint64(count))) {
        tool.FPosition = tool.FSize;
        ShowSoundError(ReadErrorText);
        return false;
    }
    tool.FPosition += qint64(count);
    tool.FChunkCount += count;
    tool.FRiffCount += count;
    return true;
}

bool ReadFormatChunk(TWaveTool &tool, TAudio &audio)
{
    uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0, byteRate = 0;
    if (!tool.ReadWord(tag))
        return false;
    if (tag != 1) {
        ShowSoundError(QStringLiteral("Unidentified encoding in .WAV file"));
        return false;
    }
    audio.FEncoding = QStringLiteral("PCM");
    if (!tool.ReadWord(channels))
        return false;
    // A count of 0 is refused too: it would leave nothing to divide the data by.
    if (channels != 1 && channels != 2) {
        ShowSoundError(QStringLiteral("This file has") + QString::number(channels)
                       + QStringLiteral("channels. Only 1 and 2 channel files are implemented"));
        return false;
    }
    audio.FChannels = channels;
    if (!tool.ReadLong(rate) || !tool.ReadLong(byteRate) || !tool.ReadWord(blockAlign)
        || !tool.ReadWord(bits))
        return false;
    if (bits != 8 && bits != 16) {
        ShowSoundError(QStringLiteral("This file has %1 bits per sample. Only 8 and 16 bit files are implemented")
                           .arg(bits));
        return false;
    }
    if (rate == 0 || rate > uint32_t(std::numeric_limits<int>::max())) {
        ShowSoundError(QStringLiteral("This file has an invalid sample rate of %1 samples per second").arg(rate));
        return false;
    }
    audio.FSampleRate = int(rate);
    audio.FBitsPerSample = bits;
    return Skip(tool, RestOfChunk(tool));
}

// Checks the data chunk and counts its whole frames; the samples stay in the
// stream from tool.FPosition on.
bool ReadDataChunkSize(TWaveTool &tool, TAudio &audio)
{
    const int frameBytes = audio.FChannels * audio.FBitsPerSample / 8;
    // Only whole frames inside the chunk are samples; a chunk that claims more
    // bytes than the file holds is refused rather than read short.
    if (uint64_t(tool.FChunkSize) > uint64_t(tool.Remaining())) {
        ShowSoundError(QStringLiteral("error reading data."));
        return false;
    }
    audio.FSamples = qsizetype(tool.FChunkSize / uint32_t(frameBytes));
    return true;
}

// Reads the samples in blocks of frames; false after "error reading data."
// when the file ends early (it was shortened since the header was read).
bool DecodeSamples(TWaveTool &tool, TAudio &audio)
{
    const qsizetype samples = audio.FSamples;
    const int sampleBytes = audio.FBitsPerSample / 8;
    const int frameBytes = audio.FChannels * sampleBytes;
    audio.FLeft.assign(size_t(samples), 0);
    audio.FRight.assign(audio.FChannels == 2 ? size_t(samples) : 0, 0);
    int32_t *left = audio.FLeft.data();
    int32_t *right = audio.FRight.data();

    constexpr qsizetype BlockFrames = 16384;
    std::vector<char> block(size_t(BlockFrames * frameBytes));
    for (qsizetype done = 0; done < samples;) {
        const qsizetype n = std::min(BlockFrames, samples - done);
        if (!tool.ReadBytes(block.data(), qint64(n) * frameBytes)) {
            ShowSoundError(QStringLiteral("error reading data."));
            return false;
        }
        const auto *in = reinterpret_cast<const uint8_t *>(block.data());
        for (qsizetype k = 0; k < n; ++k, in += frameBytes) {
            left[done + k] = sampleBytes == 1 ? WaveSample8(in) : WaveSample16(in);
            if (right)
                right[done + k] = sampleBytes == 1 ? WaveSample8(in + 1) : WaveSample16(in + 2);
        }
        done += n;
    }
    const uint64_t used = uint64_t(samples) * uint64_t(frameBytes);
    tool.FChunkCount += used;
    tool.FRiffCount += used;
    tool.FSampleIndex = samples;
    return true;
}
}

TWaveTool::TWaveTool() = default;
TWaveTool::~TWaveTool()
{
    Release();
}
TWaveTool::TWaveTool(TWaveTool &&) noexcept = default;
TWaveTool &TWaveTool::operator=(TWaveTool &&) noexcept = default;

void TWaveTool::Release()
{
    FFile.reset();
    FSize = 0;
    FPosition = 0;
}

bool TWaveTool::ReadByte(uint8_t &value)
{
    char c = 0;
    if (FPosition >= FSize || !FFile || !FFile->getChar(&c)) {
        ShowSoundError(ReadErrorText);
        return false;
    }
    value = uint8_t(c);
    ++FPosition;
    ++FChunkCount;
    ++FRiffCount;
    return true;
}

bool TWaveTool::ReadBytes(char *to, qint64 size)
{
    qint64 done = 0;
    while (FFile && done < size) {
        const qint64 n = FFile->read(to + done, size - done);
        if (n <= 0)
            break;
        done += n;
    }
    FPosition += done;
    return done == size;
}

bool TWaveTool::ReadWord(uint16_t &value)
{
    uint8_t lo = 0, hi = 0;
    if (!ReadByte(lo) || !ReadByte(hi))
        return false;
    value = uint16_t(lo | (hi << 8));
    return true;
}

bool TWaveTool::ReadLong(uint32_t &value)
{
    uint16_t lo = 0, hi = 0;
    if (!ReadWord(lo) || !ReadWord(hi))
        return false;
    value = uint32_t(lo) | (uint32_t(hi) << 16);
    return true;
}

bool TWaveTool::ReadId(QString &id)
{
    char chars[4];
    for (char &c : chars) {
        uint8_t b = 0;
        if (!ReadByte(b))
            return false;
        c = char(b);
    }
    id = QString::fromLatin1(chars, 4);
    return true;
}

void SetCurrentSoundFile(const QString &path)
{
    CurrentName() = QFileInfo(path).fileName();
}

QString CurrentSoundFile()
{
    return CurrentName();
}

void ShowSoundError(const QString &text)
{
    ReportMessage(QStringLiteral("Error"), CurrentName() + QStringLiteral(": ") + text);
}

double SoundDuration(const TAudio &audio)
{
    if (audio.FSampleRate <= 0)
        return 0;
    return std::nearbyint(double(audio.FSamples) / audio.FSampleRate * 100) * 0.01;
}

namespace {
bool ParseHeader(TWaveTool &tool, TAudio &audio, const QString &path)
{
    SetCurrentSoundFile(path);
    tool = TWaveTool();
    audio = TAudio();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        ShowSoundError(QStringLiteral("file ") + path
                       + (info.isDir() ? QStringLiteral(" is a folder, not a sound file") : QStringLiteral(" not found")));
        return false;
    }
    tool.FFile = std::make_unique<QFile>(path);
    if (!tool.FFile->open(QIODevice::ReadOnly)) {
        ShowSoundError(ReadErrorText);
        return false;
    }
    tool.FSize = tool.FFile->size();

    QString id;
    if (!tool.ReadId(id))
        return false;
    if (id != QLatin1String("RIFF")) {
        ShowSoundError(QStringLiteral("file ") + path + QStringLiteral(" is not a RIFF file"));
        return false;
    }
    if (!tool.ReadLong(tool.FRiffSize) || !tool.ReadId(id))
        return false;
    if (id != QLatin1String("WAVE")) {
        ShowSoundError(QStringLiteral("file ") + path + QStringLiteral(" is not a WAVE file"));
        return false;
    }
    tool.FRiffCount = 0;

    bool formatSeen = false;
    while (tool.FRiffCount < tool.FRiffSize) {
        if (!tool.ReadId(tool.FChunkId) || !tool.ReadLong(tool.FChunkSize))
            return false;
        tool.FChunkCount = 0;
        if (tool.FChunkId == QLatin1String("fmt ")) {
            if (!ReadFormatChunk(tool, audio))
                return false;
            formatSeen = true;
        } else if (tool.FChunkId == QLatin1String("data")) {
            if (!formatSeen) {
                ShowSoundError(QStringLiteral("Data Chunk before Format Chunk"));
                return false;
            }
            if (!ReadDataChunkSize(tool, audio))
                return false;
            audio.FDuration = SoundDuration(audio);
            return true;
        } else if (!Skip(tool, RestOfChunk(tool))) {
            return false;
        }
    }
    // The RIFF body ended before any sample data: nothing to play.
    ShowSoundError(ReadErrorText);
    return false;
}
}

bool ReadWaveHeader(TWaveTool &tool, TAudio &audio, const QString &path)
{
    if (ParseHeader(tool, audio, path))
        return true;
    tool.Release();
    return false;
}

bool ReadWaveFile(TWaveTool &tool, TAudio &audio, const QString &path)
{
    const bool read = ReadWaveHeader(tool, audio, path) && DecodeSamples(tool, audio);
    tool.Release();
    return read;
}
