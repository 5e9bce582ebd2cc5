#pragma once
// Small WAV files built byte by byte for the sound tests.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

inline QByteArray Le16(int value)
{
    QByteArray b(2, '\0');
    b[0] = char(value & 0xFF);
    b[1] = char((value >> 8) & 0xFF);
    return b;
}

inline QByteArray Le32(uint32_t value)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((value >> (8 * i)) & 0xFF);
    return b;
}

// One chunk: identifier, size of body, body and, for an odd size, a pad byte
// unless pad is false. sizeOverride (>= 0) writes another size than the body's.
inline QByteArray WavChunk(const char *id, const QByteArray &body, bool pad = true, qint64 sizeOverride = -1)
{
    QByteArray chunk(id, 4);
    chunk += Le32(uint32_t(sizeOverride >= 0 ? sizeOverride : body.size()));
    chunk += body;
    if (pad && body.size() % 2)
        chunk += '\0';
    return chunk;
}

inline QByteArray WavFormatBody(int tag, int channels, int rate, int bits)
{
    const int blockAlign = channels * bits / 8;
    return Le16(tag) + Le16(channels) + Le32(uint32_t(rate)) + Le32(uint32_t(rate * blockAlign))
           + Le16(blockAlign) + Le16(bits);
}

// "RIFF", the RIFF size (that of the body unless riffSize >= 0), "WAVE" and
// the chunks.
inline QByteArray WavFile(const QList<QByteArray> &chunks, qint64 riffSize = -1)
{
    QByteArray body("WAVE");
    for (const QByteArray &c : chunks)
        body += c;
    return QByteArray("RIFF") + Le32(uint32_t(riffSize >= 0 ? riffSize : body.size())) + body;
}

// The data bytes of interleaved samples: 8-bit values are written as the
// unsigned bytes given, 16-bit ones as signed little-endian values.
inline QByteArray PcmBytes(int bits, const std::vector<int> &samples)
{
    QByteArray data;
    data.reserve(qsizetype(samples.size()) * bits / 8);
    for (int s : samples)
        data += bits == 8 ? QByteArray(1, char(s)) : Le16(s);
    return data;
}

inline QByteArray PcmWav(int channels, int rate, int bits, const std::vector<int> &samples)
{
    return WavFile({WavChunk("fmt ", WavFormatBody(1, channels, rate, bits)),
                    WavChunk("data", PcmBytes(bits, samples))});
}

inline QString WriteTestFile(const QString &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(dir).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}
