// Which scenes a card reaches from its first scene through go-to-scene
// actions, as the caption and the "Go to &Scene" menu mark them.
#include "commands/scenelinks.h"
#include "support/cardbuilder.h"

#include <QtTest>

class TSceneLinksTest : public QObject
{
    Q_OBJECT

private slots:
    void aSceneIsReachedThroughTheLinksOfReachedScenes_data();
    void aSceneIsReachedThroughTheLinksOfReachedScenes();
};

void TSceneLinksTest::aSceneIsReachedThroughTheLinksOfReachedScenes_data()
{
    QTest::addColumn<QString>("links"); // "from>to" pairs of scene numbers (from 1); "u" marks a user event
    QTest::addColumn<QString>("captions");
    QTest::newRow("one scene") << "" << "Scene 1";
    QTest::newRow("no links: the others are unlinked") << "" << "Scene 1|Scene 2 (unlinked)|Scene 3 (unlinked)";
    QTest::newRow("a chain reaches every scene") << "1>2 2u3" << "Scene 1|Scene 2|Scene 3";
    QTest::newRow("a link from an unlinked scene does not count") << "3>2" << "Scene 1|Scene 2 (unlinked)|Scene 3 (unlinked)";
    QTest::newRow("a link back to the first scene reaches nothing new") << "1u2 3>1" << "Scene 1|Scene 2|Scene 3 (unlinked)";
}

void TSceneLinksTest::aSceneIsReachedThroughTheLinksOfReachedScenes()
{
    QFETCH(QString, links);
    QFETCH(QString, captions);
    TCardTestEnv env;
    TCard card;
    const QStringList expected = captions.split('|');
    while (card.SceneCount() < expected.size())
        card.AddScene();
    for (const QString &link : links.split(' ', Qt::SkipEmptyParts)) {
        const bool user = link.contains('u');
        const QStringList ends = link.split(user ? 'u' : '>');
        TItemBase *item = AddTextItem(card.SceneAt(ends[0].toInt() - 1), {"Go"}, 5, 5);
        TBaseObjectCont &list = user ? UserEvents(item) : AddTimedEvent(item, 1)->FActions;
        AddAction<TActionGotoScene>(item, list, user)->SetScene(card.SceneAt(ends[1].toInt() - 1));
    }
    QStringList shown;
    for (qsizetype i = 0; i < card.SceneCount(); ++i)
        shown << SceneCaption(card, card.SceneAt(i));
    QCOMPARE(shown, expected);
}

QTEST_GUILESS_MAIN(TSceneLinksTest)
#include "test_scenelinks.moc"
