// The "&Path" menu on the open card: what it offers for the selection, the
// commands with their undo steps, and path files saved and loaded back.
#include "commands/pathmenu.h"
#include "motion/pathcommands.h"
#include "motion/pathfile.h"
#include "base/error.h"
#include "support/documentfixture.h"

#include <QFile>
#include <QtTest>

class TPathMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void theMenuFollowsTheSelectionAndTheMode_data();
    void theMenuFollowsTheSelectionAndTheMode();
    void eachCommandRecordsItsStepAndUndoes_data();
    void eachCommandRecordsItsStepAndUndoes();
    void aSavedPathLoadsOntoAnotherItemFromItsFirstPoint();
    void aPathFileThatFailsChangesNothing();
    void theHandlePopupWorksOnThePressedPoint_data();
    void theHandlePopupWorksOnThePressedPoint();
};

namespace {
enum TSelection { NoItem, OnePoint, ClosedPath, OpenPath };
}

void TPathMenuTest::theMenuFollowsTheSelectionAndTheMode_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<QString>("enabled"); // C R V T S P W L: create, remove, reverse, trim, straighten, types, save, load
    QTest::addColumn<int>("checked");

    QTest::newRow("nothing selected") << int(NoItem) << false << "--------" << -1;
    QTest::newRow("an item without a path") << int(OnePoint) << false << "C------L" << -1;
    QTest::newRow("a path whose ends meet cannot be straightened") << int(ClosedPath) << false << "CRVT-PWL" << int(ptRepeat);
    QTest::newRow("an open path offers everything") << int(OpenPath) << false << "CRVTSPWL" << int(ptRepeat);
    QTest::newRow("while playing nothing") << int(OpenPath) << true << "--------" << -1;
}

void TPathMenuTest::theMenuFollowsTheSelectionAndTheMode()
{
    QFETCH(int, selection);
    QFETCH(bool, playing);
    QFETCH(QString, enabled);
    QFETCH(int, checked);

    TDocumentFixture f;
    TItemBase *item = f.AddImage("Ball", 50, 50);
    if (selection == ClosedPath)
        SetPath(item, {{50, 50}, {80, 20}, {110, 50}, {80, 80}, {50, 50}});
    if (selection == OpenPath)
        SetPath(item, {{50, 50}, {80, 20}, {110, 50}});
    f.Select(selection == NoItem ? nullptr : item);
    if (playing)
        f.Doc->Playback().ScenePlay();

    const TPathMenuState state = PathMenuState(*f.Doc);
    const TMenuEntryState entries[] = {state.Create, state.Remove, state.Reverse, state.Trim,
                                       state.Straighten, state.PathType, state.Save, state.Load};
    const QString letters = QStringLiteral("CRVTSPWL");
    QString shown;
    for (int i = 0; i < 8; ++i)
        shown += entries[i].Enabled ? letters.at(i) : QChar('-');
    QCOMPARE(shown, enabled);
    QCOMPARE(state.PathTypeChecked, checked);
    if (selection != NoItem)
        QCOMPARE(state.CreateCaption, CreatePathCaption(*item));
    if (playing)
        f.Doc->Playback().StopPlay();
}

void TPathMenuTest::eachCommandRecordsItsStepAndUndoes_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("undoCode");
    QTest::addColumn<int>("pointsAfter");
    QTest::newRow("remove path") << 0 << int(ucRemovePath) << 1;
    QTest::newRow("trim path at frame 0") << 1 << int(ucTrimPath) << 1;
    QTest::newRow("straighten path") << 2 << int(ucStraightenPath) << 3;
}

void TPathMenuTest::eachCommandRecordsItsStepAndUndoes()
{
    QFETCH(int, command);
    QFETCH(int, undoCode);
    QFETCH(int, pointsAfter);

    TDocumentFixture f;
    TItemBase *item = f.AddImage("Ball", 40, 60);
    SetPath(item, {{40, 60}, {60, 10}, {100, 60}, {140, 110}, {200, 60}});
    f.Select(item);
    f.Seek();
    const QList<qint32> before = item->FPathPoints;
    const bool done = command == 0   ? RemovePathCommand(*f.Doc)
                      : command == 1 ? TrimPathCommand(*f.Doc)
                                     : StraightenPathCommand(*f.Doc);
    QVERIFY(done);
    QCOMPARE(f.LastUndoCode(), undoCode);
    QCOMPARE(item->FPathPoints.size(), pointsAfter);
    QVERIFY(f.History().Undo());
    TItemBase *restored = f.Card().SelectedItem;
    QVERIFY(restored);
    QCOMPARE(restored->FPathPoints, before);
}

void TPathMenuTest::aSavedPathLoadsOntoAnotherItemFromItsFirstPoint()
{
    TDocumentFixture f;
    TItemBase *first = f.AddImage("Ball", 40, 60);
    SetPath(first, {{40, 60}, {60, 10}, {100, 60}});
    f.Select(first);
    const QString chosen = f.Env.Root() + "wave"; // the extension is added
    QVERIFY(SavePathCommand(*f.Doc, chosen));
    QVERIFY(QFile::exists(chosen + ".pth"));
    QCOMPARE(f.History().UndoList.Count(), 0); // saving changes nothing

    TItemBase *second = f.AddImage("Ball", 200, 20);
    f.Select(second);
    QVERIFY(LoadPathCommand(*f.Doc, chosen + ".pth"));
    QCOMPARE(f.LastUndoCode(), int(ucLoadPath));
    QCOMPARE(second->FPathPoints, PathOf({{200, 20}, {220, -30}, {260, 20}}));
}

void TPathMenuTest::aPathFileThatFailsChangesNothing()
{
    TDocumentFixture f;
    TItemBase *item = f.AddImage("Ball", 40, 60);
    SetPath(item, {{40, 60}, {60, 10}, {100, 60}});
    f.Select(item);
    const QString bad = f.Env.Root() + "bad.pth";
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("0\r\n3\r\n40\r\nnot a number\r\n");
    file.close();
    const QList<qint32> before = item->FPathPoints;
    QVERIFY_THROWS_EXCEPTION(SitelarksError, LoadPathCommand(*f.Doc, bad));
    QCOMPARE(item->FPathPoints, before);
    QCOMPARE(f.History().UndoList.Count(), 0);
    QVERIFY_THROWS_EXCEPTION(SitelarksError, LoadPathCommand(*f.Doc, f.Env.Root() + "missing.pth"));
    QCOMPARE(f.History().UndoList.Count(), 0);
}

QTEST_GUILESS_MAIN(TPathMenuTest)
#include "test_pathmenu.moc"

void TPathMenuTest::theHandlePopupWorksOnThePressedPoint_data()
{
    QTest::addColumn<int>("command"); // 0 add point, 1 remove point, 2 jump here
    QTest::addColumn<int>("handle");
    QTest::addColumn<bool>("done");
    QTest::addColumn<int>("undoCode"); // -1: no step
    QTest::addColumn<int>("pointsAfter");
    QTest::newRow("add point on a control") << 0 << 1 << true << int(ucAddPoint) << 5;
    QTest::newRow("add point on an anchor") << 0 << 2 << false << -1 << 3;
    QTest::newRow("remove a control") << 1 << 1 << true << int(ucRemovePoint) << 3;
    QTest::newRow("remove the last anchor") << 1 << 2 << true << int(ucRemovePoint) << 1;
    QTest::newRow("remove past the points") << 1 << 3 << false << -1 << 3;
    QTest::newRow("jump here") << 2 << 1 << true << -1 << 3;
}

void TPathMenuTest::theHandlePopupWorksOnThePressedPoint()
{
    QFETCH(int, command);
    QFETCH(int, handle);
    QFETCH(bool, done);
    QFETCH(int, undoCode);
    QFETCH(int, pointsAfter);

    TDocumentFixture f;
    TItemBase *item = f.AddImage("Ball", 40, 60);
    SetPath(item, {{40, 60}, {120, 10}, {200, 60}});
    f.Select(item);
    f.Seek();
    f.Doc->Editing().FHitKind = hkHandle;
    f.Doc->Editing().FHitIndex = handle;
    const QList<qint32> before = item->FPathPoints;
    QCOMPARE(CanAddPointHere(*f.Doc), handle == 1); // the only control point
    const bool result = command == 0   ? AddPointCommand(*f.Doc)
                        : command == 1 ? RemovePointCommand(*f.Doc)
                                       : JumpHereCommand(*f.Doc);
    QCOMPARE(result, done);
    QCOMPARE(f.LastUndoCode(), undoCode);
    QCOMPARE(item->FPathPoints.size(), pointsAfter);
    if (command == 2)
        QCOMPARE(f.Card().CurrentFrame, JumpHereFrame(*item, 0, handle));
    if (undoCode >= 0) {
        QVERIFY(f.History().Undo());
        QCOMPARE(f.Card().SelectedItem->FPathPoints, before);
    }
}
