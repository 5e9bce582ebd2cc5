#pragma once
// Reading WAV files (RIFF PCM, 8 or 16 bits, 1 or 2 channels) into a decoded
// sound. Every message goes through ShowSoundError and so starts with the
// name of the file being read or written.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QFile;

// A decoded sound. After reading, samples are signed values on the 16-bit
// scale; after µ-law coding each one holds a code byte 0-255.
struct TAudio
{
    int FChannels = 0;          // 1 or 2
    int FBitsPerSample = 0;     // 8 or 16, as read
    int FSampleRate = 0;        // samples per second
    qsizetype FSamples = 0;     // samples per channel
    QString FEncoding;          // "PCM" after reading, "Mu-Law" after coding
    std::vector<int32_t> FLeft;
    std::vector<int32_t> FRight; // empty unless FChannels == 2
    double FDuration = 0;       // seconds, rounded to hundredths
};

// The reader's state: the open file, read through in order (headers byte
// by byte, samples in blocks, so memory stays the same whatever the file's
// length), and the counters of the RIFF body and of the current chunk.
struct TWaveTool
{
    TWaveTool();
    ~TWaveTool();
    TWaveTool(TWaveTool &&) noexcept;
    TWaveTool &operator=(TWaveTool &&) noexcept;

    std::unique_ptr<QFile> FFile;
    qint64 FSize = 0;      // bytes of the file
    qint64 FPosition = 0;  // bytes read or skipped
    QString FChunkId;
    uint32_t FRiffSize = 0;
    uint64_t FRiffCount = 0;   // bytes read since the "WAVE" tag
    uint32_t FChunkSize = 0;
    uint64_t FChunkCount = 0;  // bytes read in the current chunk
    qsizetype FSampleIndex = 0;

    qint64 Remaining() const { return FSize - FPosition; }
    bool ReadByte(uint8_t &value);
    bool ReadWord(uint16_t &value);
    bool ReadLong(uint32_t &value);
    bool ReadId(QString &id);
    // Reads the next size bytes into to; false when the file gives fewer.
    bool ReadBytes(char *to, qint64 size);
    // Closes the file.
    void Release();
};

// Reads the WAV file at path into audio; false (after a message) when the
// file is missing, not a PCM WAVE file of 1 or 2 channels and 8 or 16 bits,
// or shorter than its headers say.
bool ReadWaveFile(TWaveTool &tool, TAudio &audio, const QString &path);

// ReadWaveFile without decoding: audio gets the format, FSamples and
// FDuration but no samples; tool keeps the file open with FPosition at the
// first sample (FSamples whole frames follow). Same checks and messages.
bool ReadWaveHeader(TWaveTool &tool, TAudio &audio, const QString &path);

// One sample on the 16-bit scale from the file's bytes: an unsigned 8-bit
// byte, or a signed 16-bit little-endian value.
inline int32_t WaveSample8(const uint8_t *in)
{
    return int32_t(in[0]) * 256 - 32768;
}
inline int32_t WaveSample16(const uint8_t *in)
{
    return int16_t(uint16_t(in[0] | (in[1] << 8)));
}

// The name (without folder) that ShowSoundError puts in front of its text;
// set by the reader and the writer to the file they work on.
void SetCurrentSoundFile(const QString &path);
QString CurrentSoundFile();
// Reports current file name + ": " + text in an "Error" box.
void ShowSoundError(const QString &text);

// Seconds of audio at its rate, rounded to hundredths.
double SoundDuration(const TAudio &audio);
