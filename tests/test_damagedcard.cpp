// Card files that were damaged on the way or made to harm: each is refused
// with a message that says what is wrong and where, the card that was open
// stays, and nothing crashes, hangs or eats memory.
#include "base/error.h"
#include "commands/carddocument.h"
#include "document/actionadd.h"
#include "document/card.h"
#include "document/itembase.h"
#include "document/loadobject.h"
#include "document/registerclasses.h"
#include "document/scene.h"
#include "document/textstr.h"
#include "document/timeactions.h"
#include "support/cardbuilder.h"
#include "support/testenv.h"

#include <QtTest>

namespace {

QStringList RecordLines(const TItemBase *item)
{
    TTextStrMem stream;
    const_cast<TItemBase *>(item)->Save(stream, QString());
    return stream.FLines;
}

// Where the lines of part start inside lines; -1 when they are not there.
qsizetype Find(const QStringList &lines, const QStringList &part)
{
    for (qsizetype i = 0; i + part.size() <= lines.size(); ++i)
        if (lines.mid(i, part.size()) == part)
            return i;
    return -1;
}

} // namespace

class TestDamagedCard : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnv> FEnv;
    std::unique_ptr<TCardDocument> FDoc;
    QStringList FWhole;     // a card of one image item "Box" and one text item
    QStringList FPre, FHead, FInner, FTail, FPost; // a card whose item adds an item: pre head inner tail post

    QString Path(const QString &name) const { return FEnv->Root() + name; }

    // Reads the lines as the card file; answers the error's text, empty when it read.
    QString Read(const QStringList &lines)
    {
        WriteFileBytes(Path("Card.Dat"), CrLfText(lines));
        try {
            ReadCardFile(FDoc->Card(), Path("Card.Dat"));
        } catch (const SitelarksError &e) {
            return e.Text();
        }
        return QString();
    }

    // A card whose first item adds an item that adds an item ... levels deep.
    QStringList Nested(int levels) const
    {
        QStringList lines = FPre;
        for (int i = 1; i < levels; ++i)
            lines += FHead;
        lines += FInner;
        for (int i = 1; i < levels; ++i)
            lines += FTail;
        return lines + FPost;
    }

private slots:
    void initTestCase()
    {
        FEnv = std::make_unique<TTestEnv>();
        RegisterDocumentClasses();
        FDoc = std::make_unique<TCardDocument>();
        FDoc->NewEmptyProject();
        WritePicture(ImageFolder(), "Box", 8, 8);
        TCard &card = FDoc->Card();
        TScene *scene = card.SceneAt(0);
        AddImageItem(scene, "Box", 20, 20);
        AddTextItem(scene, {"first line"}, 100, 30);
        FWhole = CardLines(card);

        // The outer item's add-item action holds the inner item.
        card.NewCard();
        scene = card.SceneAt(0);
        TItemBase *outer = AddImageItem(scene, "Box", 20, 20);
        TItemBase *inner = AddImageItem(scene, "Box", 40, 20);
        auto *add = AddAction<TActionAddItem>(outer, AddTimedEvent(outer, 3)->FActions, false);
        add->SetItem(inner);
        const QStringList lines = CardLines(card);
        const QStringList outerLines = RecordLines(outer), innerLines = RecordLines(inner);
        const qsizetype at = Find(lines, outerLines), innerAt = Find(outerLines, innerLines);
        QVERIFY(at >= 0 && innerAt > 0);
        FPre = lines.mid(0, at);
        FHead = outerLines.mid(0, innerAt);
        FInner = outerLines; // one level: the outer item with its inner one
        FTail = outerLines.mid(innerAt + innerLines.size());
        FPost = lines.mid(at + outerLines.size());
        FInner = FHead + innerLines + FTail;
        // Nested(1) is the card itself.
        QCOMPARE(Nested(1), lines);
        card.NewCard();
    }

    void cleanupTestCase()
    {
        FDoc.reset();
        FEnv.reset();
    }

    void nestingUpToTheLimitReads()
    {
        QCOMPARE(Read(Nested(MaxItemNesting - 1)), QString());
        QCOMPARE(FDoc->Card().SceneAt(0)->Items.Count(), qsizetype(MaxItemNesting));
    }

    void deeperNestingIsDamage_data()
    {
        QTest::addColumn<int>("levels");
        QTest::newRow("one level too deep") << MaxItemNesting;
        QTest::newRow("ten thousand levels") << 10000;
    }

    void deeperNestingIsDamage()
    {
        QFETCH(int, levels);
        const QStringList before = FDoc->CardSnapshot();
        const QString error = Read(Nested(levels));
        QVERIFY2(error.startsWith("The card file is damaged: items nested deeper than 64 levels (line "),
                 qPrintable(error));
        QCOMPARE(FDoc->CardSnapshot(), before);
    }

    void countsBeyondTheFile_data()
    {
        QTest::addColumn<QString>("after");   // the count is the line before this value's line
        QTest::addColumn<QString>("message"); // the error up to " (line "
        QTest::newRow("text lines") << "'first line'" << "Invalid number of text lines 2147483647 in card data";
        QTest::newRow("scenes") << "Scene 1" << "Invalid list length 2147483647 in card data";
    }

    // A count far beyond what the rest of the file holds is damage, found
    // before anything is allocated for it.
    void countsBeyondTheFile()
    {
        QFETCH(QString, after);
        QFETCH(QString, message);
        QStringList lines = FWhole;
        qsizetype at = lines.indexOf(after);
        if (after == QLatin1String("Scene 1")) // the scene list's count precedes its first record
            at = lines.indexOf("TScene");
        QVERIFY(at > 0);
        lines[at - 1] = "2147483647";
        const QString error = Read(lines.mid(0, at + 1));
        QCOMPARE(error, message + QStringLiteral(" (line %1)").arg(at));
    }

    void readingPastTheEndIsAnError()
    {
        for (const qsizetype keep : {qsizetype(5), FWhole.size() / 2, FWhole.size() - 1}) {
            const QString error = Read(FWhole.mid(0, keep));
            QCOMPARE(error, QStringLiteral("Error reading file. (line %1)").arg(keep + 1));
        }
        QCOMPARE(Read(FWhole), QString());
    }

    void cardSizes_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("negative") << "-468" << "-2147483648" << true;
        QTest::newRow("huge") << "2147483647" << "2147483647" << true;
        QTest::newRow("no width") << "0" << "60" << true;
        QTest::newRow("4001 high") << "468" << "4001" << true;
        QTest::newRow("smallest") << "1" << "1" << false;
        QTest::newRow("largest") << "4000" << "4000" << false;
    }

    void cardSizes()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(bool, damaged);
        QStringList lines = FWhole;
        lines[1] = width;
        lines[2] = height;
        const QString error = Read(lines);
        if (damaged)
            QCOMPARE(error, "The card file is damaged: a card of " + width + " x " + height
                                + " pixels (a side is 1 to 4000 pixels) (line 2)");
        else
            QCOMPARE(error, QString());
    }

    // Events of one time keep the order they were in.
    void timedEventsSortStably()
    {
        TCard &card = FDoc->Card();
        card.NewCard();
        TItemBase *item = AddImageItem(card.SceneAt(0), "Box", 20, 20);
        // An exchange sort would put b before a here.
        TTimeActions *a = AddTimedEvent(item, 2), *b = AddTimedEvent(item, 2), *c = AddTimedEvent(item, 1);
        SortTimedEvents(item);
        const QList<TBaseObject *> expected{c, a, b};
        QCOMPARE(item->FTimedEvents.List, expected);
        card.NewCard();
    }
};

QTEST_MAIN(TestDamagedCard)
#include "test_damagedcard.moc"
