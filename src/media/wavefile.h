#pragma once
// Reading WAV files (RIFF PCM, 8 or 16 bits, 1 or 2 channels) into a decoded
// sound. Every message goes through ShowSoundError and so starts with the
// name of the file being read or written.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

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

// The reader's state: the file copied into memory and the counters of the
// RIFF body and of the current chunk.
struct TWaveTool
{
    QByteArray FStream;
    qsizetype FPosition = 0;
    QString FChunkId;
    uint32_t FRiffSize = 0;
    uint64_t FRiffCount = 0;   // bytes read since the "WAVE" tag
    uint32_t FChunkSize = 0;
    uint64_t FChunkCount = 0;  // bytes read in the current chunk
    qsizetype FSampleIndex = 0;

    qsizetype Remaining() const { return FStream.size() - FPosition; }
    bool ReadByte(uint8_t &value);
    bool ReadWord(uint16_t &value);
    bool ReadLong(uint32_t &value);
    bool ReadId(QString &id);
};

// Reads the WAV file at path into audio; false (after a message) when the
// file is missing, not a PCM WAVE file of 1 or 2 channels and 8 or 16 bits,
// or shorter than its headers say.
bool ReadWaveFile(TWaveTool &tool, TAudio &audio, const QString &path);

// The name (without folder) that ShowSoundError puts in front of its text;
// set by the reader and the writer to the file they work on.
void SetCurrentSoundFile(const QString &path);
QString CurrentSoundFile();
// Reports current file name + ": " + text in an "Error" box.
void ShowSoundError(const QString &text);

// Seconds of audio at its rate, rounded to hundredths.
double SoundDuration(const TAudio &audio);
