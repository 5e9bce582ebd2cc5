#pragma once
// The media library built from SVG clip art (see genclipart.cpp): reading
// the pictures' metadata, choosing names and topics, rendering the entries
// and packing them into the library's archives.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

struct TSvgMeta
{
    QString Title;        // the work's dc:title (else the SVG's own <title>)
    QStringList Keywords; // the rdf:li texts of dc:subject, as written
    QString Creator;      // the dc:title of dc:creator
};

// The metadata of an SVG file image; empty fields where it has none.
TSvgMeta ReadSvgMeta(const QByteArray &svg);

// Keywords split at "," and ";", lower case, spaces simplified, "[" and "]"
// dropped; empty words, repeats and the author's name left out.
QStringList CleanKeywords(const QStringList &raw, const QString &creator);

// The essence: the last word of the title that is a keyword and not a
// general word such as "clip art"; else the first such keyword; else the
// first keyword; empty without keywords.
QString ChooseEssence(const QString &title, const QStringList &keywords);

// The SVG with every href that does not point into the file itself (or is
// not a data: address) turned into a reference to nothing, so rendering
// never reads other files.
QByteArray WithoutExternalReferences(QByteArray svg);
// Whether the picture has clipPath or mask elements, which Qt SVG does not draw.
bool UsesClipOrMask(const QByteArray &svg);

// An 8-bit run-length encoded (BI_RLE8) Windows BMP of a Format_Indexed8
// picture, whose palette holds only the entries up to the highest one used.
QByteArray EncodeRle8Bmp(const QImage &indexed);

struct TClipartOptions
{
    QString SvgFolder;
    QString OutFolder;
    QString Library = QStringLiteral("openclipart");
    int Limit = -1; // at most this many SVG files (in name order); -1 all
    // Picture number n (in name order) also becomes an animation when
    // n % AnimEvery == AnimOffset, a banner background when
    // n % BannerEvery == BannerOffset.
    int AnimEvery = 24, AnimOffset = 5;
    int BannerEvery = 60, BannerOffset = 11;
};

struct TClipartCounts
{
    int Images = 0;
    int Animations = 0;
    int Backgrounds = 0;
    int Skipped = 0;  // files that do not render or show nothing
    qint64 Bytes = 0; // of all archives
};

// Builds the library. Throws SitelarksError when it cannot write.
TClipartCounts BuildClipartLibrary(const TClipartOptions &options);
