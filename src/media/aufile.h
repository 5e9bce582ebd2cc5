#pragma once
// The applet's sound format: Sun/NeXT AU, 8-bit G.711 µ-law, mono, 8012 Hz.
#include "media/wavefile.h"

// Samples per second of every published sound.
constexpr int AuSampleRate = 8012;

// Mixes audio to mono, low-passes it (AntiAliasLowPass), resamples it to
// 8012 Hz, codes it to µ-law and writes it as an AU file to destination
// (replacing it). audio is changed on the way.
// False after "Cannot write output file" when the file cannot be written.
bool WriteAuFile(TWaveTool &tool, TAudio &audio, const QString &destination);

// Converts the WAV file source into the AU file destination with the bytes
// of ReadWaveFile + WriteAuFile, reading and writing in blocks, so that
// memory stays the same whatever the sound's length.
// converted, when given, receives the sound as written (mono "Mu-Law" at
// 8012 Hz, samples and duration, no sample arrays).
bool ConvertWaveFile(const QString &source, const QString &destination, TAudio *converted = nullptr);

// Converts base + ".wav" into the AU file destination. False without a
// message when the WAV file does not exist; false after the reader's or
// writer's message when it cannot be read or the output written.
bool ConvertWavToAu(const QString &base, const QString &destination);
