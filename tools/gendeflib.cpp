// sitelarks-gendeflib OUT_FOLDER
//
// Writes the source tree of the built-in media library "deflib", one folder
// per library variant and media type, ready for sitelarks-rifpack:
//
//   OUT/library/image/<name>/o<o>s<s>c<c>.bmp   8-bit BMP on the key colour
//   OUT/library/anim/<name>/o<o>s<s>c<c>.bmp    frame strips, frames side by side
//   OUT/library/bkd/<name>.bmp                  tiles
//   OUT/library/sound/<name>.wav                PCM WAV
//   OUT/preview/{image,anim,bkd}/<name>.bmp     one small picture per object
//   OUT/applet/{image,anim}/<name>/<variant>.gif, OUT/applet/bkd/<name>.gif
//   OUT/sound.txt                               the sound list of the data directory
//   OUT/search/                                 the search engine's data files
//
// The variant folders are emptied first, so a removed picture leaves no entry.
// GIFs have the key colour (0,255,0) as their transparent colour.
#include "deflibart.h"
#include "deflibsound.h"
#include "searchfiles.h"

#include "base/error.h"
#include "media/bmpwriter.h"
#include "media/gifconvert.h"
#include "media/quantize.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace {

constexpr TColor KeyColor = 0x0000FF00; // 0,255,0
constexpr int PreviewSize = 48;          // the largest result cell is 50 pixels

void MakeParent(const QString &path)
{
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        throw SitelarksError(QStringLiteral("cannot create the folder %1").arg(dir));
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    MakeParent(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw SitelarksError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

// The picture as the library keeps it: reduced to a palette whose entry 0 is
// the key colour, written as an 8-bit BMP and, when asked, as a GIF.
void WritePicture(const QImage &picture, const QString &bmpPath, const QString &gifPath = QString())
{
    const TReduction reduced = ReduceColorRes(picture, KeyColor);
    MakeParent(bmpPath);
    WriteBmpFile(bmpPath, reduced.Image, 8);
    if (!gifPath.isEmpty()) {
        MakeParent(gifPath);
        ConvertImageToGifFile(reduced.Image, gifPath, KeyColor);
    }
}

void WriteObjects(const QString &out, const QString &type, const QList<TArtObject> &objects)
{
    for (const TArtObject &object : objects) {
        for (const TArtVariant &variant : object.Variants) {
            // backgrounds have no variants: the entry is the object's name
            const QString entry = variant.Suffix.isEmpty() ? object.Name : object.Name + u'/' + variant.Suffix;
            WritePicture(variant.Picture, out + QStringLiteral("/library/") + type + u'/' + entry + QStringLiteral(".bmp"),
                         out + QStringLiteral("/applet/") + type + u'/' + entry + QStringLiteral(".gif"));
        }
        WritePicture(PreviewPicture(object, PreviewSize),
                     out + QStringLiteral("/preview/") + type + u'/' + object.Name + QStringLiteral(".bmp"));
    }
}

// What the search engine knows of each picture: display name, essence, keywords.
struct TDeflibTopic
{
    const char *Name;
    const char *Display;
    const char *Essence;
    QStringList Keywords;
};

const TDeflibTopic DeflibTopics[] = {
    {"star", "Star", "star", {"shape", "sky", "night", "gold"}},
    {"arrow", "Arrow", "arrow", {"shape", "direction", "pointer"}},
    {"button", "Button", "button", {"web", "click", "shape"}},
    {"sun", "Sun", "sun", {"sky", "weather", "summer"}},
    {"heart", "Heart", "heart", {"love", "shape", "valentine"}},
    {"spinner", "Spinner", "spinner", {"wait", "turn", "loading"}},
    {"bounce", "Bouncing ball", "ball", {"bounce", "sport", "toy"}},
    {"clouds", "Clouds", "clouds", {"sky", "weather", "tile"}},
    {"paper", "Paper", "paper", {"texture", "tile"}},
};

void WriteSearchData(const QString &out, TSearchCategory category, const QList<TArtObject> &objects)
{
    QList<TSearchObject> search;
    for (const TArtObject &object : objects) {
        TSearchObject entry;
        entry.Name = QStringLiteral("deflib/") + SearchCategoryType(category) + u'/' + object.Name;
        entry.DisplayName = object.Name;
        entry.Essence = object.Name;
        entry.Frames = object.Frames;
        for (const TDeflibTopic &topic : DeflibTopics) {
            if (object.Name == QLatin1String(topic.Name)) {
                entry.DisplayName = QLatin1String(topic.Display);
                entry.Essence = QLatin1String(topic.Essence);
                entry.Keywords = topic.Keywords;
            }
        }
        search.append(entry);
    }
    WriteSearchFiles(out + QStringLiteral("/search"), category, search);
}

void Generate(const QString &out)
{
    for (const char *variant : {"library", "preview", "applet"}) {
        QDir old(out + u'/' + QLatin1String(variant));
        if (old.exists() && !old.removeRecursively())
            throw SitelarksError(QStringLiteral("cannot empty %1").arg(old.path()));
    }
    WriteObjects(out, QStringLiteral("image"), DeflibImages());
    WriteObjects(out, QStringLiteral("anim"), DeflibAnimations());
    WriteObjects(out, QStringLiteral("bkd"), DeflibBackgrounds());
    WriteSearchData(out, scImage, DeflibImages());
    WriteSearchData(out, scAnimation, DeflibAnimations());
    WriteSearchData(out, scBackground, DeflibBackgrounds());
    const QList<TSynthSound> sounds = DeflibSounds();
    for (const TSynthSound &sound : sounds)
        WriteBytes(out + QStringLiteral("/library/sound/") + sound.Name + QStringLiteral(".wav"), sound.Wav);
    WriteBytes(out + QStringLiteral("/sound.txt"), SoundListText(sounds, QStringLiteral("deflib")));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sitelarks-gendeflib OUT_FOLDER\n");
        return 2;
    }
    try {
        Generate(QDir::cleanPath(QString::fromLocal8Bit(argv[1])));
    } catch (const SitelarksError &error) {
        std::fprintf(stderr, "sitelarks-gendeflib: %s\n", qPrintable(error.Text()));
        return 1;
    }
    return 0;
}
