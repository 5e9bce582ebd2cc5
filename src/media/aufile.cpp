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

// The file's bytes for audio that is already mono µ-law at 8012 Hz: the
// 28-byte header and one byte per sample.
QByteArray AuFileBytes(const TAudio &audio)
{
    const qsizetype samples = std::min<qsizetype>(audio.FSamples, qsizetype(audio.FLeft.size()));
    QByteArray bytes(28 + samples, Qt::Uninitialized);
    char *out = bytes.data();
    std::memcpy(out, ".snd", 4);
    out += 4;
    AppendBigEndian(out, 28);
    AppendBigEndian(out, uint32_t(samples));
    AppendBigEndian(out, 1); // 8-bit G.711 µ-law
    AppendBigEndian(out, AuSampleRate);
    AppendBigEndian(out, 1); // channels
    std::memcpy(out, "wvau", 4);
    out += 4;
    for (qsizetype i = 0; i < samples; ++i)
        *out++ = char(uint8_t(audio.FLeft[size_t(i)]));
    return bytes;
}
}

bool WriteAuFile(TWaveTool &tool, TAudio &audio, const QString &destination)
{
    SetCurrentSoundFile(destination);
    if (!MixToMono(audio) || !ResampleTo(audio, AuSampleRate)
        || !EncodeMuLaw(audio, QStringLiteral("Mu-Law")))
        return false;
    audio.FDuration = SoundDuration(audio);
    tool.FStream = AuFileBytes(audio);

    QSaveFile file(destination);
    bool written = file.open(QIODevice::WriteOnly)
                   && file.write(tool.FStream) == tool.FStream.size() && file.commit();
    tool.FStream = QByteArray();
    if (!written) {
        ShowSoundError(QStringLiteral("Cannot write output file"));
        return false;
    }
    return true;
}

bool ConvertWavToAu(const QString &base, const QString &destination)
{
    const QString source = base + QStringLiteral(".wav");
    if (!QFileInfo(source).isFile())
        return false;
    TWaveTool tool;
    TAudio audio;
    return ReadWaveFile(tool, audio, source) && WriteAuFile(tool, audio, destination);
}
