// sitelarks-cli gif: a picture of any readable format reduced to 8 bits as
// an import reduces it and written as a GIF whose transparency is the key
// colour.
#include "cli/verbs.h"
#include "base/error.h"
#include "media/gifconvert.h"
#include "media/gifwriter.h"
#include "media/imageload.h"
#include "base/settings.h"

#include <cstdio>

namespace {

// "R,G,B" with each value 0..255 -> 0x00BBGGRR.
TColor ParseKey(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    int rgb[3] = {};
    bool ok = parts.size() == 3;
    for (int i = 0; ok && i < 3; ++i) {
        rgb[i] = parts[i].trimmed().toInt(&ok);
        ok = ok && rgb[i] >= 0 && rgb[i] <= 255;
    }
    if (!ok)
        throw TCliUsageError(QStringLiteral("--key needs R,G,B with values 0 to 255, not '%1'").arg(text));
    return TColor(rgb[0]) | (TColor(rgb[1]) << 8) | (TColor(rgb[2]) << 16);
}

int RunGif(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("in"), QStringLiteral("The picture (BMP, PNG, JPEG, GIF, TIFF, TGA, WebP, ...)."));
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("The GIF file to write (replaced)."));
    const QCommandLineOption key(QStringLiteral("key"),
                                 QStringLiteral("Transparent colour as R,G,B (default 0,255,0)."),
                                 QStringLiteral("R,G,B"));
    parser.addOption(key);
    if (!ParseVerbArguments(parser, args, 2, 2))
        return 0;
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(key))
        Settings().TransparentColor = ParseKey(parser.value(key));
    const TColor transparent = Settings().TransparentColor;

    const QImage picture = LoadImageFile(files[0], 0);
    int transparentIndex = -1;
    const QImage ready = GifReadyImage(picture, transparent, &transparentIndex);
    WriteGifFile(files[1], {TGifFrame{ready, 0}}, transparentIndex);
    std::printf("%s: %dx%d, %lld palette entries, transparent index %d\n", qPrintable(files[1]), ready.width(),
                ready.height(), static_cast<long long>(ready.colorCount()), transparentIndex);
    return 0;
}

} // namespace

SITELARKS_CLI_VERB(gif, "gif [--key R,G,B] IN_IMAGE OUT.gif",
                   "Reduces a picture to 8 bits keeping the transparent colour and writes it as a GIF.", RunGif)
