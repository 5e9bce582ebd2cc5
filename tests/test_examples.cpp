// The bundled example cards that the build generates: each opens as a
// project, holds what it is meant to show, and publishes completely.
#include "document/actions.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/itemtext.h"
#include "document/registerclasses.h"
#include "document/scene.h"
#include "document/stage.h"
#include "document/timeactions.h"
#include "media/magazine.h"
#include "media/medialib.h"
#include "publish/exportcard.h"
#include "publish/statistics.h"
#include "commands/carddocument.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

QString Example(const QString &name)
{
    return QStringLiteral(SITELARKS_EXAMPLES_DIR "/") + name;
}

QList<TItemBase *> AllItems(const TCard &card)
{
    QList<TItemBase *> items;
    for (qsizetype s = 0; s < card.SceneCount(); ++s)
        for (TBaseObject *object : card.SceneAt(s)->Items.List)
            items.append(static_cast<TItemBase *>(object));
    return items;
}

// Every action of the card: timed and user events.
QList<TActionBase *> AllActions(const TCard &card)
{
    QList<TActionBase *> actions;
    for (TItemBase *item : AllItems(card)) {
        for (TBaseObject *event : item->FTimedEvents.List)
            for (TBaseObject *action : static_cast<TTimeActions *>(event)->FActions.List)
                actions.append(static_cast<TActionBase *>(action));
        for (TBaseObject *action : item->FGfx->FUserEvents.List)
            actions.append(static_cast<TActionBase *>(action));
    }
    return actions;
}

template <class T> int CountOf(const QList<TActionBase *> &actions, const std::function<bool(const T *)> &test = {})
{
    int n = 0;
    for (const TActionBase *action : actions)
        if (const auto *a = dynamic_cast<const T *>(action); a && (!test || test(a)))
            ++n;
    return n;
}

template <class G> int GraphicsOf(const TCard &card)
{
    int n = 0;
    for (const TItemBase *item : AllItems(card))
        n += dynamic_cast<const G *>(item->FGfx) != nullptr;
    return n;
}

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestExamples : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnv> FEnv;
    std::unique_ptr<TCardDocument> FDocument;
    QTemporaryDir FOut;

    TCard &Open(const QString &name)
    {
        FDocument->OpenProject(Example(name));
        return FDocument->Card();
    }

private slots:
    void initTestCase()
    {
        FEnv = std::make_unique<TTestEnv>();
        RegisterDocumentClasses();
        FDocument = std::make_unique<TCardDocument>();
        FDocument->NewEmptyProject();
    }
    void cleanupTestCase()
    {
        FDocument.reset();
        FEnv.reset();
    }

    void everyExampleOpens_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("scenes");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("text banner") << "01-text-banner.orv" << 1 << 468 << 60;
        QTest::newRow("two scenes") << "02-two-scenes.orv" << 2 << 468 << 60;
        QTest::newRow("leaderboard") << "03-leaderboard.orv" << 1 << 728 << 90;
    }
    void everyExampleOpens()
    {
        QFETCH(QString, file);
        QFETCH(int, scenes);
        QFETCH(int, width);
        QFETCH(int, height);
        QVERIFY2(QFile::exists(Example(file)), qPrintable(Example(file)));
        QVERIFY(FDocument->OpenProject(Example(file)));
        const TCard &card = FDocument->Card();
        QCOMPARE(int(card.SceneCount()), scenes);
        QCOMPARE(card.CardWidth, width);
        QCOMPARE(card.CardHeight, height);
        QVERIFY(!AllItems(card).isEmpty());
        QVERIFY(!FDocument->IsModified());
    }

    void textBannerRunsEffects()
    {
        const TCard &card = Open("01-text-banner.orv");
        QCOMPARE(GraphicsOf<TItemText>(card), int(AllItems(card).size()));
        QSet<int> effects;
        for (const TItemBase *item : AllItems(card)) {
            const auto *text = static_cast<const TItemText *>(item->FGfx);
            QVERIFY(text->EffectsEnabled);
            for (int e = 0; e < 6; ++e)
                if (text->HasEffect(TTextEffect(e)))
                    effects.insert(e);
        }
        QVERIFY(effects.size() >= 3);
        QVERIFY(CountOf<TActionGotoURL>(AllActions(card)) >= 1);
    }

    void twoScenesShowEverything()
    {
        const TCard &card = Open("02-two-scenes.orv");
        QVERIFY(GraphicsOf<TItemAnim>(card) >= 1);
        QVERIFY(GraphicsOf<TItemImage>(card) - GraphicsOf<TItemAnim>(card) >= 2);
        bool path = false, timed = false;
        for (const TItemBase *item : AllItems(card)) {
            path = path || item->FPathPoints.size() >= 3;
            timed = timed || !item->FTimedEvents.IsEmpty();
        }
        QVERIFY(path);
        QVERIFY(timed);
        const QList<TActionBase *> actions = AllActions(card);
        TScene *first = card.SceneAt(0), *second = card.SceneAt(1);
        // a click in the first scene goes to the second
        int clicks = 0;
        for (TBaseObject *object : first->Items.List)
            for (TBaseObject *action : static_cast<TItemBase *>(object)->FGfx->FUserEvents.List)
                if (const auto *go = dynamic_cast<TActionGotoScene *>(action); go && go->FScene == second)
                    ++clicks;
        QVERIFY(clicks >= 1);
        QVERIFY(CountOf<TActionPlaySound>(actions) >= 1);
        QVERIFY(!first->Stage->TileName.isEmpty());
        QVERIFY(SoundMagazine().Count() >= 1);
    }

    void leaderboardUsesTheLibrary()
    {
        const TCard &card = Open("03-leaderboard.orv");
        int fromLibrary = 0;
        for (const TItemBase *item : AllItems(card)) {
            TMagazine &magazine = dynamic_cast<const TItemAnim *>(item->FGfx) ? AnimMagazine() : ImageMagazine();
            if (!dynamic_cast<const TItemText *>(item->FGfx))
                fromLibrary += magazine.OriginOf(item->MediaName()).startsWith("LIB\\");
        }
        QVERIFY(fromLibrary >= 3);
        QVERIFY(ImageMagazine().OriginOf(card.SceneAt(0)->Stage->TileName).startsWith("LIB\\deflib/bkd/"));
        for (int i = 0; i < SoundMagazine().Count(); ++i)
            QVERIFY(SoundMagazine().Item(i)->FOrigin.startsWith("LIB\\deflib/sound/"));
    }

    void everyExamplePublishes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("text banner") << "01-text-banner.orv";
        QTest::newRow("two scenes") << "02-two-scenes.orv";
        QTest::newRow("leaderboard") << "03-leaderboard.orv";
    }
    void everyExamplePublishes()
    {
        QFETCH(QString, file);
        const TCard &card = Open(file);
        TExportReport report;
        QVERIFY(ExportCard(card, FOut.filePath(file), &report));
        const QString folder = report.Paths.Folder;
        QVERIFY(Bytes(folder + report.Paths.BaseName + ".dsc").startsWith(report.Paths.BaseName.toUtf8() + "/ver970815;"));
        QVERIFY(QFile::exists(folder + report.Paths.BaseName + ".html"));
        // every picture and sound the description names was written, but the placeholder
        for (const QString &entry : report.Lists.ExportImageList) {
            const QString name = entry.section(u'\\', 1) + ".gif";
            if (name != "Dummy.gif")
                QVERIFY2(QFile::exists(folder + name), qPrintable(name));
        }
        for (const QString &sound : report.Lists.ExportSoundList)
            QVERIFY2(QFile::exists(folder + sound + ".au"), qPrintable(sound));
        const TPerformanceEstimate estimate = EstimatePerformance(TotalPublishedFiles(folder), int(card.SceneCount()));
        QCOMPARE(estimate.Rating, QString("fast"));
    }

    void leaderboardPublishesTheLibrarysGifs()
    {
        const TCard &card = Open("03-leaderboard.orv");
        TExportReport report;
        QVERIFY(ExportCard(card, FOut.filePath("board"), &report));
        QCOMPARE(Bytes(report.Paths.Folder + "star.gif"), ExtractLibraryEntry("deflib/image/star\\o1s1c1.gif", lvApplet));
        QCOMPARE(Bytes(report.Paths.Folder + "spinner.gif"),
                 ExtractLibraryEntry("deflib/anim/spinner\\o1s1c1.gif", lvApplet));
        QCOMPARE(Bytes(report.Paths.Folder + "clouds.gif"), ExtractLibraryEntry("deflib/bkd/clouds.gif", lvApplet));
    }
};

QTEST_MAIN(TestExamples)
#include "test_examples.moc"
