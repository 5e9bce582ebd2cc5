// sitelarks-searchmerge OUT_FOLDER IN_FOLDER...
//
// Joins the search engine's data files of several libraries (each IN_FOLDER
// holds the twelve files of the three categories, as the library generators
// write them) into the data directory's files: the objects one library after
// another, the topic and keyword lists made again from all of them.
#include "searchfiles.h"

#include "base/error.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: sitelarks-searchmerge OUT_FOLDER IN_FOLDER...\n");
        return 2;
    }
    try {
        for (int c = 0; c < SearchCategoryCount; ++c) {
            const auto category = TSearchCategory(c);
            QList<TSearchObject> objects;
            for (const QString &in : args.mid(1))
                objects += ReadSearchObjects(in, category);
            WriteSearchFiles(args.first(), category, objects);
        }
    } catch (const SitelarksError &error) {
        std::fprintf(stderr, "sitelarks-searchmerge: %s\n", qPrintable(error.Text()));
        return 1;
    }
    return 0;
}
