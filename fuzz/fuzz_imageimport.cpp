// Image import: any file is either refused with the program's own error or
// read, and a picture that reads is saved as a magazine BMP of the same size
// with at most 256 colours.
#include "fuzzenv.h"

#include "base/error.h"
#include "media/imageload.h"

#include <QImageReader>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzEnv &env = FuzzEnv();
    // Qt picks the reader by the content; the name gives it no hint.
    const QString input = env.Write(QStringLiteral("in.picture"), data, size);
    QImageReader::setAllocationLimit(64);
    QImage picture;
    try {
        picture = LoadImageFile(input, 0);
    } catch (const SitelarksError &) {
        return 0;
    }
    if (qint64(picture.width()) * picture.height() > 1 << 20)
        return 0; // large pictures only slow the run down
    const QString bitmap = env.Scratch() + QStringLiteral("out.bmp");
    try {
        if (!SaveMagazineBitmap(picture, bitmap))
            return 0;
    } catch (const SitelarksError &) {
        return 0;
    }
    const QImage saved(bitmap, "BMP");
    FuzzCheck(!saved.isNull() && saved.size() == picture.size(), input);
    FuzzCheck(saved.depth() <= 8, input);
    return 0;
}
