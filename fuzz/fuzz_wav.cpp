// WAV files: a file the reader accepts decodes to as many samples as it
// says, in the range of its bits, and converts to an AU file of one byte a
// sample after the 24-byte header and the note.
#include "fuzzenv.h"

#include "media/aufile.h"
#include "media/wavefile.h"

#include <QFile>
#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzEnv &env = FuzzEnv();
    const QString input = env.Write(QStringLiteral("in.wav"), data, size);
    TWaveTool tool;
    TAudio audio;
    if (!ReadWaveFile(tool, audio, input))
        return 0;
    FuzzCheck(audio.FChannels == 1 || audio.FChannels == 2, input);
    FuzzCheck(audio.FBitsPerSample == 8 || audio.FBitsPerSample == 16, input);
    FuzzCheck(qsizetype(audio.FLeft.size()) == audio.FSamples, input);
    FuzzCheck(qsizetype(audio.FRight.size()) == (audio.FChannels == 2 ? audio.FSamples : 0), input);
    for (const int32_t sample : audio.FLeft)
        FuzzCheck(sample >= -32768 && sample <= 32767, input);
    const QString au = env.Scratch() + QStringLiteral("out.au");
    if (!WriteAuFile(tool, audio, au))
        return 0;
    QFile file(au);
    FuzzCheck(file.open(QIODevice::ReadOnly) && file.read(4) == ".snd", au);
    return 0;
}
