// sitelarks-cli search on the fixture library of support/searchfixture.h,
// installed beside a copy of the build's data files.
#include "support/clirun.h"
#include "support/searchfixture.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

class TestCliSearch : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TSearchFixture> FFixture;
    QTemporaryDir FHome;

    TCliRun Search(const QStringList &args)
    {
        return RunCli(FHome.path(), QStringList{"search"} + args + QStringList{"--appdir", FFixture->Dir()});
    }

    QJsonObject Json(const QStringList &args)
    {
        const TCliRun run = Search(args + QStringList{"--json"});
        if (run.Exit != 0)
            return {};
        return QJsonDocument::fromJson(run.Out).object();
    }

private slots:
    void initTestCase()
    {
        FFixture = std::make_unique<TSearchFixture>();
        // the build's data files, except the search engine's, which are the fixture's
        const QString from = QStringLiteral(SITELARKS_APPDIR "/Data/");
        QDirIterator it(from, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString target = FFixture->DataDir() + it.fileName();
            if (!QFileInfo::exists(target))
                QVERIFY(QFile::copy(path, target));
        }
        WriteFixtureFile(FFixture->Dir() + "Sitelarks.ini",
                         "[EDITOR]\nSearchEnabled=1\n[DIRECTORY]\nData=Data\nsearchLibrary=Library\n"
                         "searchPreview=Preview\nsearchJava=JavaLib\n[SEARCHENGINE]\nHistoryLimit=20\n");
    }
    void cleanupTestCase() { FFixture.reset(); }

    void rankedText()
    {
        const TCliRun run = Search({"Dog"});
        QCOMPARE(run.Exit, 0);
        const QStringList lines = QString::fromUtf8(run.Out).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("topic: dog (24 results, page 1 of 1)"));
        QCOMPARE(lines.size(), 25);
        QVERIFY(lines[1].simplified().startsWith("1 1005 Dog deflib/image/dog"));
        // then the associations of dog: first the object sharing its keyword "pet"
        QCOMPARE(lines[2].simplified(), QStringLiteral("2 0 Nopreview deflib/image/nopreview (association)"));
        QVERIFY(lines[3].endsWith("(association)"));
    }

    void json()
    {
        const QJsonObject out = Json({"dog"});
        QCOMPARE(out["topic"].toString(), QStringLiteral("dog"));
        const QJsonArray results = out["results"].toArray();
        QCOMPARE(results.size(), 24);
        const QJsonObject first = results[0].toObject();
        QCOMPARE(first["score"].toInt(), 1005);
        QCOMPARE(first["displayName"].toString(), QStringLiteral("Dog"));
        QCOMPARE(first["name"].toString(), QStringLiteral("deflib/image/dog"));
        QCOMPARE(first["keywords"].toArray(), QJsonArray{"pet"});
        QCOMPARE(first["association"].toBool(), false);
        QCOMPARE(results[1].toObject()["name"].toString(), QStringLiteral("deflib/image/nopreview"));
        QCOMPARE(results[1].toObject()["score"].toInt(), 0);
        QCOMPARE(results[1].toObject()["association"].toBool(), true);
        const QJsonObject pet = Json({"pet"});
        QCOMPARE(pet["results"].toArray()[0].toObject()["score"].toInt(), 510);
        QCOMPARE(pet["results"].toArray()[1].toObject()["score"].toInt(), 510);
        QCOMPARE(pet["results"].toArray()[2].toObject()["association"].toBool(), true);
    }

    void aWordNoTopicBeginsWith()
    {
        const TCliRun run = Search({"zebra"});
        QCOMPARE(run.Exit, 0);
        QCOMPARE(run.Out, QByteArray("Not Available!\n"));
        const QJsonObject out = Json({"zebra"});
        QVERIFY(out["topic"].isNull());
        QVERIFY(out["results"].toArray().isEmpty());
    }

    void aTopicNoObjectHas()
    {
        const QJsonObject out = Json({"uni"});
        QCOMPARE(out["topic"].toString(), QStringLiteral("unicorn"));
        QCOMPARE(out["messages"].toArray(), QJsonArray{"No answers were found!!"});
        const QJsonArray results = out["results"].toArray();
        QCOMPARE(results.size(), 24);
        QCOMPARE(results[0].toObject()["name"].toString(), QStringLiteral("deflib/image/ten00"));
        QCOMPARE(results[0].toObject()["score"].toInt(), 0);
    }

    void otherCategories()
    {
        const QJsonObject walk = Json({"wa", "--category", "animation"});
        QCOMPARE(walk["results"].toArray().size(), 25);
        QCOMPARE(walk["results"].toArray()[0].toObject()["frames"].toInt(), 4);
        const QJsonObject nature = Json({"nature", "--category", "background"});
        QCOMPARE(nature["results"].toArray().size(), 2);
    }

    void badCategory()
    {
        const TCliRun run = Search({"dog", "--category", "sound"});
        QCOMPARE(run.Exit, 2);
        QVERIFY(run.Err.contains("--category is image, animation or background"));
    }
};

QTEST_GUILESS_MAIN(TestCliSearch)
#include "test_cli_search.moc"
