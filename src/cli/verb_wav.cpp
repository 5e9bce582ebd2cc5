// sitelarks-cli wav2au and wavinfo: the publishing conversion of a WAV file
// into the applet's µ-law AU file, and what the WAV reader sees in a file.
#include "cli/verbs.h"
#include "base/error.h"
#include "base/messages.h"
#include "media/aufile.h"
#include "media/wavefile.h"

#include <cstdio>

namespace {

// Collects the reader's and writer's messages while it lives, so that a
// failure becomes the verb's error.
class TMessageCollector
{
public:
    TMessageCollector()
        : FPrevious(SetMessageHandler([this](const QString &, const QString &text) { FTexts << text; }))
    {
    }
    ~TMessageCollector() { SetMessageHandler(FPrevious); }
    [[noreturn]] void Fail(const QString &fallback) const
    {
        throw SitelarksError(FTexts.isEmpty() ? fallback : FTexts.join(QStringLiteral("; ")));
    }

private:
    QStringList FTexts;
    TMessageHandler FPrevious;
};

void ReadOrFail(TWaveTool &tool, TAudio &audio, const QString &path)
{
    TMessageCollector messages;
    if (!ReadWaveFile(tool, audio, path))
        messages.Fail(QStringLiteral("cannot read ") + path);
}

int RunWav2Au(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("in"), QStringLiteral("The WAV file (PCM, 8 or 16 bits, 1 or 2 channels)."));
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("The AU file to write (replaced)."));
    if (!ParseVerbArguments(parser, args, 2, 2))
        return 0;
    const QStringList files = parser.positionalArguments();
    TAudio audio;
    {
        // The publishing conversion.
        TMessageCollector messages;
        if (!ConvertWaveFile(files[0], files[1], &audio))
            messages.Fail(QStringLiteral("cannot convert ") + files[0]);
    }
    std::printf("%s: %lld samples, %d Hz, mono mu-law, %.2f s\n", qPrintable(files[1]),
                static_cast<long long>(audio.FSamples), audio.FSampleRate, audio.FDuration);
    return 0;
}

int RunWavInfo(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("in"), QStringLiteral("The WAV file."));
    if (!ParseVerbArguments(parser, args, 1, 1))
        return 0;
    TWaveTool tool;
    TAudio audio;
    ReadOrFail(tool, audio, parser.positionalArguments().first());
    std::printf("channels: %d\nbits: %d\nrate: %d\nsamples: %lld\nseconds: %.2f\n", audio.FChannels,
                audio.FBitsPerSample, audio.FSampleRate, static_cast<long long>(audio.FSamples), audio.FDuration);
    return 0;
}

} // namespace

SITELARKS_CLI_VERB_WITHOUT_FONTS(wav2au, "wav2au IN.wav OUT.au",
                   "Converts a WAV file into the published sound format (mono 8-bit mu-law AU, 8012 Hz).", RunWav2Au)
SITELARKS_CLI_VERB_WITHOUT_FONTS(wavinfo, "wavinfo IN.wav", "Shows channels, bits, rate, samples and seconds of a WAV file.",
                   RunWavInfo)
