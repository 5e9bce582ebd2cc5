// sitelarks-genclipart SVG_FOLDER OUT_FOLDER [--library NAME] [--jobs N] [--limit N] [--every N]
//
// Builds a media library from a folder of SVG clip art (Debian's
// openclipart-svg: /usr/share/openclipart/svg), each picture rendered with
// Qt SVG. Written into OUT_FOLDER:
//
//   Library/image.rif/.rdf   per picture N: N\o1s1c1.bmp (64 pixels), N\o2s1c1.bmp
//                            (mirrored), N\o1s2c1.bmp (96), N\o1s3c1.bmp (40),
//                            N\o1s1c2.bmp and N\o1s1c3.bmp (hues turned)
//   Library/anim.rif/.rdf    8-frame strips of some pictures turning, pulsing or
//                            blinking: N\o1s1c1.bmp, N\o2s1c1.bmp, N\o1s1c2.bmp
//   Library/bkd.rif/.rdf     tiles ("tile_..."), gradients and clip-art banners
//                            ("back_..."): N.bmp
//   Preview/<type>.rif/.rdf  N.bmp, one small picture per object
//   JavaLib/<type>.rif/.rdf  the GIF of every library entry (".gif")
//   search/                  the search engine's data files of the three categories
//   library.stamp            written last
//
// Titles and keywords come from each file's own metadata (the cc:Work's
// dc:title, the rdf:li of dc:subject), lower-cased and cleaned of empty and
// repeated words and of the author's name; the essence is the last title
// word that is a keyword, else the first keyword; a picture without keywords
// takes its folder name. External files named by a picture are not loaded.
// BMP entries are 8-bit, run-length encoded, on the key colour (0,255,0).
#include "clipart.h"

#include "base/error.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThreadPool>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("svg"), QStringLiteral("Folder of SVG files (searched below)."));
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("Folder of the library."));
    const QCommandLineOption library(QStringLiteral("library"), QStringLiteral("Library name."),
                                     QStringLiteral("NAME"), QStringLiteral("openclipart"));
    const QCommandLineOption jobs(QStringLiteral("jobs"), QStringLiteral("Threads (0: one per core)."), QStringLiteral("N"));
    const QCommandLineOption limit(QStringLiteral("limit"), QStringLiteral("At most N pictures."), QStringLiteral("N"));
    const QCommandLineOption every(QStringLiteral("every"),
                                   QStringLiteral("One picture in N also becomes an animation and a banner."),
                                   QStringLiteral("N"));
    parser.addOptions({library, jobs, limit, every});
    parser.addHelpOption();
    parser.process(app);
    if (parser.positionalArguments().size() != 2) {
        std::fprintf(stderr, "usage: sitelarks-genclipart SVG_FOLDER OUT_FOLDER [--library NAME] [--jobs N] [--limit N] [--every N]\n");
        return 2;
    }
    if (parser.isSet(jobs) && parser.value(jobs).toInt() > 0) // 0: one thread per core
        QThreadPool::globalInstance()->setMaxThreadCount(parser.value(jobs).toInt());
    try {
        QElapsedTimer timer;
        timer.start();
        TClipartOptions options;
        options.SvgFolder = QDir::cleanPath(parser.positionalArguments()[0]);
        options.OutFolder = QDir::cleanPath(parser.positionalArguments()[1]);
        options.Library = parser.value(library);
        options.Limit = parser.isSet(limit) ? parser.value(limit).toInt() : -1;
        if (parser.isSet(every)) {
            options.AnimEvery = options.BannerEvery = std::max(1, parser.value(every).toInt());
            options.AnimOffset = options.BannerOffset = 0;
        }
        const TClipartCounts counts = BuildClipartLibrary(options);
        std::printf("sitelarks-genclipart: %d images, %d animations, %d backgrounds, %d pictures skipped, "
                    "%lld bytes, %.1f s\n",
                    counts.Images, counts.Animations, counts.Backgrounds, counts.Skipped,
                    static_cast<long long>(counts.Bytes), timer.elapsed() / 1000.0);
    } catch (const SitelarksError &error) {
        std::fprintf(stderr, "sitelarks-genclipart: %s\n", qPrintable(error.Text()));
        return 1;
    }
    return 0;
}
