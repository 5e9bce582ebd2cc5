#pragma once
// A small media library "deflib" with the search engine's data files, made
// in a temporary folder, for the search session and window tests:
//
//   images:      ten00..ten09 (essence "ten"), thirty00..29 ("thirty"),
//                four00..four23 ("twentyfour"), dog (variants o1s1c1,
//                o1s1c3, o2s1c1; keyword "pet"), nopreview (no preview entry;
//                keyword "pet")
//   animations:  walk00..walk24 (essence "walk", 4 frames of 10 x 10)
//   backgrounds: sky, grass (essence "nature")
//
// Every image and animation object has its o1s1c1 entry and a preview.
// The topic lists add "unicorn", which no object has. With brokenAnimation
// the animations add "broken" (essence "jump", 4 frames), which has a
// preview but no library entry.
#include "support/archivefixture.h"
#include "base/settings.h"
#include "media/magazine.h"
#include "media/medialib.h"
#include "media/resarchive.h"
#include "search/searchdata.h"

#include <QTemporaryDir>

class TSearchFixture
{
public:
    explicit TSearchFixture(bool brokenAnimation = false)
    {
        FDir = FRoot.path() + u'/';
        TFixtureEntries images, imagePreviews, anims, animPreviews, bkds, bkdPreviews;
        QString imageText, animText, bkdText;
        QStringList imageItems;
        auto object = [](QString &text, const QString &type, const QString &name, const QString &display, int frames,
                         const QString &essence, const QStringList &keywords) {
            text += QStringLiteral("deflib/%1/%2\r\n%3\r\n%4\r\n0\r\n%5\r\n%6\r\n")
                        .arg(type, name, display)
                        .arg(frames)
                        .arg(essence)
                        .arg(keywords.size());
            for (const QString &k : keywords)
                text += k + QStringLiteral("\r\n");
        };
        auto image = [&](const QString &name, const QString &essence, const QStringList &keywords) {
            const QString display = name.left(1).toUpper() + name.mid(1);
            object(imageText, "image", name, display, 1, essence, keywords);
            imageItems << display;
            images << qMakePair(name + "\\o1s1c1.bmp", Bmp8Bytes(12, 8));
            if (name != QLatin1String("nopreview"))
                imagePreviews << qMakePair(name + ".bmp", Bmp8Bytes(6, 4));
        };
        for (int i = 0; i < 10; ++i)
            image(QStringLiteral("ten%1").arg(i, 2, 10, QLatin1Char('0')), "ten", {"number"});
        for (int i = 0; i < 30; ++i)
            image(QStringLiteral("thirty%1").arg(i, 2, 10, QLatin1Char('0')), "thirty", {"number"});
        for (int i = 0; i < 24; ++i)
            image(QStringLiteral("four%1").arg(i, 2, 10, QLatin1Char('0')), "twentyfour", {"number"});
        image("dog", "dog", {"pet"});
        images << qMakePair(QStringLiteral("dog\\o1s1c3.bmp"), BmpBytes(12, 8, Qt::red))
               << qMakePair(QStringLiteral("dog\\o2s1c1.bmp"), BmpBytes(12, 8, Qt::blue));
        image("nopreview", "lonely", {"pet"});
        for (int i = 0; i < 25; ++i) {
            const QString name = QStringLiteral("walk%1").arg(i, 2, 10, QLatin1Char('0'));
            object(animText, "anim", name, name, 4, "walk", {"step"});
            anims << qMakePair(name + "\\o1s1c1.bmp", Bmp8Bytes(40, 10));
            animPreviews << qMakePair(name + ".bmp", Bmp8Bytes(10, 10));
        }
        if (brokenAnimation) {
            object(animText, "anim", "broken", "Broken", 4, "jump", {});
            animPreviews << qMakePair(QStringLiteral("broken.bmp"), Bmp8Bytes(10, 10));
        }
        for (const char *name : {"sky", "grass"}) {
            object(bkdText, "bkd", name, name, 1, "nature", {});
            bkds << qMakePair(QString::fromLatin1(name) + ".bmp", BmpBytes(20, 10, Qt::cyan));
            bkdPreviews << qMakePair(QString::fromLatin1(name) + ".bmp", BmpBytes(10, 5, Qt::cyan));
        }
        WriteArchive(FDir + "Library", "image", images);
        WriteArchive(FDir + "Preview", "image", imagePreviews);
        WriteArchive(FDir + "Library", "anim", anims);
        WriteArchive(FDir + "Preview", "anim", animPreviews);
        WriteArchive(FDir + "Library", "bkd", bkds);
        WriteArchive(FDir + "Preview", "bkd", bkdPreviews);
        WriteArchive(FDir + "JavaLib", "image", {{"dog\\o2s1c1.gif", GifBytes()}});

        const QString data = DataDir();
        WriteFixtureFile(data + "image.txt", imageText.toUtf8());
        WriteFixtureFile(data + "ImageTL.dat", "ten\r\nthirty\r\ntwentyfour\r\ndog\r\ncat\r\npet\r\nnumber\r\nunicorn\r\n");
        WriteFixtureFile(data + "ImageIL.dat", (imageItems.join("\r\n") + "\r\n").toUtf8());
        WriteFixtureFile(data + "imageK.txt", "dog\r\nnumber\r\n");
        WriteFixtureFile(data + "anim.txt", animText.toUtf8());
        WriteFixtureFile(data + "AnimTL.dat", brokenAnimation ? "jump\r\nwalk\r\nstep\r\n" : "walk\r\nstep\r\n");
        WriteFixtureFile(data + "AnimIL.dat", "walk00\r\n");
        WriteFixtureFile(data + "animK.txt", "walk\r\n");
        WriteFixtureFile(data + "bkd.txt", bkdText.toUtf8());
        WriteFixtureFile(data + "BkdTL.dat", "nature\r\n");
        WriteFixtureFile(data + "BkdIL.dat", "sky\r\ngrass\r\n");
        WriteFixtureFile(data + "BkdK.txt", "nature\r\n");
        QDir().mkpath(FDir + "Temp/Image");
        QDir().mkpath(FDir + "Temp/Animation");
        QDir().mkpath(FDir + "Temp/Sound");
    }

    // Points the settings at the library, loads its indexes, the search data
    // and empty magazines in the fixture's own instance temp directory.
    void Start(int historyLimit = 20)
    {
        ResetResourceArchives();
        TSettings &s = Settings();
        s = TSettings();
        s.SearchEnabled = true;
        s.HistoryLimit = historyLimit;
        s.DataDir = DataDir();
        s.InstanceTempDir = FDir + "Temp/";
        s.searchLibrary = FDir + "Library/";
        s.searchPreview = FDir + "Preview/";
        s.searchJava = FDir + "JavaLib/";
        s.LibraryNames = {"deflib"};
        s.LibraryDirs = {s.searchLibrary};
        s.PreviewDirs = {s.searchPreview};
        s.JavaDirs = {s.searchJava};
        LoadLibraryIndexes();
        SetupSearchEngine();
        ImageMagazine().LoadMagazine();
        AnimMagazine().LoadMagazine();
    }

    ~TSearchFixture()
    {
        ResetResourceArchives();
        SearchData().Clear();
    }

    QString Dir() const { return FDir; }
    QString DataDir() const { return FDir + "Data/"; }

private:
    QTemporaryDir FRoot;
    QString FDir;
};
