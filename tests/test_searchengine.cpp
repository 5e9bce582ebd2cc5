// The search engine on a small objects file written by the test: scores,
// ranking and ties, associations of an object, loading and its errors, and
// the category data (topic, item and keyword lists).
#include "search/searchdata.h"
#include "search/searchengine.h"
#include "base/error.h"
#include "support/archivefixture.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// name, display name, frames, essence, keywords
struct TFixtureObject
{
    const char *Name;
    const char *Display;
    int Frames;
    const char *Essence;
    QStringList Keywords;
};

QString ObjectsText(const QList<TFixtureObject> &objects)
{
    QString text;
    for (const TFixtureObject &o : objects) {
        text += QStringLiteral("%1\r\n%2\r\n%3\r\n0\r\n%4\r\n%5\r\n")
                    .arg(QLatin1String(o.Name), QLatin1String(o.Display))
                    .arg(o.Frames)
                    .arg(QLatin1String(o.Essence))
                    .arg(o.Keywords.size());
        for (const QString &k : o.Keywords)
            text += k + QStringLiteral("\r\n");
    }
    return text;
}

const QList<TFixtureObject> &Pets()
{
    static const QList<TFixtureObject> objects = {
        {"deflib/image/dog", "Dog", 1, "dog", {"animal", "pet"}},
        {"deflib/image/puppy", "Puppy", 1, "puppy", {"dog", "pet"}},
        {"deflib/image/cat", "Cat", 1, "cat", {"animal", "pet"}},
        {"deflib/image/bone", "Bone", 1, "bone", {"dog", "food"}},
        {"deflib/image/car", "Car", 1, "car", {"vehicle"}},
        {"deflib/image/hotdog", "Hot dog", 1, "food", {"sausage"}},
    };
    return objects;
}

// Every tie-break number the same: equal scores come out by name, last first.
int SameTieBreak(int lo, int)
{
    return lo;
}

QStringList Short(const QStringList &names)
{
    QStringList shortNames;
    for (const QString &name : names)
        shortNames << name.section(u'/', -1);
    return shortNames;
}

} // namespace

class TestSearchEngine : public QObject
{
    Q_OBJECT

private:
    TSearchEngine FEngine;

private slots:
    void initTestCase()
    {
        FEngine.LoadObjectsText(ObjectsText(Pets()));
        FEngine.SetTieBreak(SameTieBreak);
        QCOMPARE(FEngine.Count(), 6);
    }

    void rankedKeywordSearches_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("keywords");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("best");
        // essence 1000 + its own keyword 5; keyword 500 + shared keyword 10
        QTest::newRow("essence beats keywords, ties by name last first")
            << "dog" << QStringList{"dog"} << QStringList{"dog", "puppy", "bone"} << 1005;
        QTest::newRow("a keyword three objects share")
            << "pet" << QStringList{"pet"} << QStringList{"puppy", "dog", "cat"} << 510;
        QTest::newRow("one object") << "vehicle" << QStringList{"vehicle"} << QStringList{"car"} << 510;
        QTest::newRow("query keywords that are essences add 5 each")
            << "food" << QStringList{"bone", "food"} << QStringList{"hotdog", "bone"} << 1005;
        QTest::newRow("keywords without the essence add 10 a pair")
            << "zebra" << QStringList{"animal", "pet"} << QStringList{"dog", "cat", "puppy"} << 20;
        QTest::newRow("a word no object has") << "unicorn" << QStringList{"unicorn"} << QStringList{} << 0;
        QTest::newRow("comparisons are exact") << "Dog" << QStringList{"Dog"} << QStringList{} << 0;
    }
    void rankedKeywordSearches()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, keywords);
        QFETCH(QStringList, expected);
        QFETCH(int, best);
        QStringList result{"left over"};
        QCOMPARE(FEngine.AssociateKeywords(word, keywords, false, result), best);
        QCOMPARE(Short(result), expected);
    }

    void associationsOfAnObject()
    {
        QStringList result;
        // dog: 1000 + animal 10 + pet 10; puppy: dog 500 + pet 10; bone: dog 500; cat: 20
        QCOMPARE(FEngine.AssociateObject("deflib/image/dog", result, false), 1020);
        QCOMPARE(Short(result), (QStringList{"dog", "puppy", "bone", "cat"}));
        QCOMPARE(FEngine.AssociateObject("deflib/image/dog", result, true), 1020);
        QCOMPARE(Short(result), (QStringList{"dog", "puppy", "bone", "cat", "hotdog", "car"}));
        QCOMPARE(FEngine.AssociateObject("deflib/image/nosuch", result, true), 0);
        QVERIFY(result.isEmpty());
    }

    void tieBreakRanksBeforeTheName()
    {
        TSearchEngine engine;
        engine.LoadObjectsText(ObjectsText(Pets()));
        // drawn in object order: dog, puppy, cat, bone, car, hotdog
        QList<int> draws{1500, 1100, 1900, 1000, 1000, 1000};
        engine.SetTieBreak([&draws](int, int) { return draws.takeFirst(); });
        QStringList result;
        engine.AssociateKeywords("pet", {"pet"}, false, result);
        QCOMPARE(Short(result), (QStringList{"cat", "dog", "puppy"}));
    }

    void equalScoresComeInRandomOrder()
    {
        TSearchEngine engine; // the clock-seeded tie-break
        engine.LoadObjectsText(ObjectsText(Pets()));
        QSet<QString> firsts;
        QStringList result;
        for (int i = 0; i < 200 && firsts.size() < 3; ++i) {
            engine.AssociateKeywords("pet", {"pet"}, false, result);
            QCOMPARE(QSet<QString>(result.begin(), result.end()),
                     (QSet<QString>{"deflib/image/dog", "deflib/image/puppy", "deflib/image/cat"}));
            firsts.insert(result.first());
        }
        QCOMPARE(firsts.size(), 3);
    }

    void emptyEngine()
    {
        TSearchEngine engine;
        QStringList result{"x"};
        QCOMPARE(engine.AssociateKeywords("dog", {"dog"}, true, result), 0);
        QVERIFY(result.isEmpty());
    }

    void loadingLowerCasesNamesEssencesAndKeywords()
    {
        TSearchEngine engine;
        engine.LoadObjectsText(QStringLiteral("DefLib/Anim/Walker\nThe Walker\n8\n3\nWALK\n2\nMan\nStep\n\n\n"));
        QCOMPARE(engine.Count(), 1);
        const TItem &item = engine.Item(0);
        QCOMPARE(item.Name, QStringLiteral("deflib/anim/walker"));
        QCOMPARE(item.DisplayName, QStringLiteral("The Walker"));
        QCOMPARE(item.Frames, 8);
        QCOMPARE(item.Second, 3);
        QCOMPARE(item.Essence, QStringLiteral("walk"));
        QCOMPARE(item.Keywords, (QStringList{"man", "step"}));
        QCOMPARE(engine.IndexOfDisplayName("the walker"), 0);
        QCOMPARE(engine.IndexOfName("deflib/anim/walker"), 0);
    }

    void damagedObjectsFiles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kept");
        QTest::newRow("count line not decimal") << "a\nA\n1\n0\nx\n1\nk\nb\nB\none\n0\ny\n0\n" << 1;
        QTest::newRow("record cut short") << "a\nA\n1\n0\nx\n2\nk\n" << 0;
    }
    void damagedObjectsFiles()
    {
        QFETCH(QString, text);
        QFETCH(int, kept);
        TSearchEngine engine;
        QVERIFY_THROWS_EXCEPTION(SitelarksError, engine.LoadObjectsText(text));
        QCOMPARE(engine.Count(), kept);
    }

    void missingObjectsFileIsReported()
    {
        TMessageCollector messages;
        TSearchEngine engine;
        engine.LoadObjectsText(ObjectsText(Pets()));
        engine.LoadObjects("/nonexistent/image.txt");
        QCOMPARE(engine.Count(), 0);
        QCOMPARE(messages.Messages,
                 QStringList{"Error|Objects resource file -/nonexistent/image.txt-name dose not exist!"});
    }

    void categoryData()
    {
        QTemporaryDir dir;
        const QString d = dir.path() + u'/';
        WriteFixtureFile(d + "image.txt", ObjectsText(Pets()).toUtf8());
        WriteFixtureFile(d + "ImageTL.dat", "pet\r\ncat\r\nCar\r\nanimal\r\n");
        WriteFixtureFile(d + "ImageIL.dat", "Dog\r\nPuppy\r\nHot dog\r\n");
        WriteFixtureFile(d + "imageK.txt", "pet\r\nanimal\r\n");
        TMessageCollector messages;
        TDataLibrary data;
        data.Setup(d);
        QVERIFY(data.IsSetUp());
        QCOMPARE(data.Engine(scImage).Count(), 6);
        QCOMPARE(data.Topics(scImage), (QStringList{"animal", "Car", "cat", "pet"}));
        QCOMPARE(data.Items(scImage), (QStringList{"Dog", "Puppy", "Hot dog"}));
        QCOMPARE(data.Keywords(scImage), (QStringList{"pet", "animal"}));
        QCOMPARE(data.NearestTopic(scImage, "ca"), QStringLiteral("cat"));
        QCOMPARE(data.NearestTopic(scImage, "an"), QStringLiteral("animal"));
        QCOMPARE(data.NearestTopic(scImage, "zz"), QString());
        QCOMPARE(data.NearestItem(scImage, "ho"), QStringLiteral("Hot dog"));
        // the other categories have no files: each missing list and objects file is reported
        QVERIFY(messages.Messages.contains("Error|Objects resource file -" + d + "anim.txt-name dose not exist!"));
        QVERIFY(messages.Messages.contains("Error|List file -" + d + "BkdTL.dat-was not found! Can not load string list!"));
        QVERIFY(messages.Messages.contains("Error|List file -" + d + "AnimIL.dat-was not found! Can not load string list!"));
        QCOMPARE(messages.Messages.size(), 6);
    }

    void cells_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("cell");
        QTest::newRow("centre") << 120 << 200 << 0;
        QTest::newRow("centre edge") << 177 << 270 << 0;
        QTest::newRow("first column top") << 213 << 87 << 1;
        QTest::newRow("last cell") << 496 << 234 << 23;
        QTest::newRow("between cells") << 200 << 100 << -1;
    }
    void cells()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, cell);
        TDataLibrary data;
        QCOMPARE(data.CellAt(x, y), cell);
    }
};

QTEST_GUILESS_MAIN(TestSearchEngine)
#include "test_searchengine.moc"
