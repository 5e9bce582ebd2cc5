#pragma once
// Small resource archives and media files built inside a test's temporary
// folder: real BMP, GIF and WAV bytes packed into ".rif"/".rdf" pairs.
#include "support/messagecollector.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

using TFixtureEntries = QList<QPair<QString, QByteArray>>;

inline bool WriteFixtureFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A 24-bit BMP file image filled with one colour.
inline QByteArray BmpBytes(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// An 8-bit palette BMP file image (Qt writes Indexed8 images as 8-bit BMPs).
inline QByteArray Bmp8Bytes(int width, int height)
{
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 255, 0), qRgb(200, 10, 10), qRgb(10, 10, 200)});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, uint((x + y) % 3));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A complete 1 x 1 GIF89a file.
inline QByteArray GifBytes()
{
    return QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");
}

// A PCM WAV file of 8-bit mono samples.
inline QByteArray WavBytes(int rate, const QByteArray &samples)
{
    auto le = [](quint32 v, int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i)
            b += char((v >> (8 * i)) & 0xFF);
        return b;
    };
    QByteArray fmt = le(1, 2) + le(1, 2) + le(quint32(rate), 4) + le(quint32(rate), 4) + le(1, 2) + le(8, 2);
    QByteArray body = QByteArray("WAVE") + "fmt " + le(16, 4) + fmt + "data" + le(quint32(samples.size()), 4) + samples;
    if (samples.size() % 2)
        body += '\0';
    return QByteArray("RIFF") + le(quint32(body.size()), 4) + body;
}

// Writes dir/indexName and dir/dataName from the entries (index lines
// "name;offset;length" in the given order) followed by any extra lines.
inline void WriteArchive(const QString &dir, const QString &indexName, const QString &dataName,
                         const TFixtureEntries &entries, const QStringList &extraLines = {})
{
    QByteArray data;
    QStringList lines;
    for (const auto &entry : entries) {
        lines << QStringLiteral("%1;%2;%3").arg(entry.first).arg(data.size()).arg(entry.second.size());
        data += entry.second;
    }
    lines += extraLines;
    WriteFixtureFile(dir + u'/' + indexName, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    WriteFixtureFile(dir + u'/' + dataName, data);
}

inline void WriteArchive(const QString &dir, const QString &base, const TFixtureEntries &entries,
                         const QStringList &extraLines = {})
{
    WriteArchive(dir, base + QStringLiteral(".rif"), base + QStringLiteral(".rdf"), entries, extraLines);
}

