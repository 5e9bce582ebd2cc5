// The cast list without its window: the page of slots shown for the
// selection, the arrows' dimming, and what a click on a slot selects.
#include "commands/castcommands.h"
#include "support/documentfixture.h"

#include <QSignalSpy>
#include <QtTest>

class TCastCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void thePageFollowsTheSelectedItem_data();
    void thePageFollowsTheSelectedItem();
    void theArrowsDimAtTheEnds_data();
    void theArrowsDimAtTheEnds();
    void aClickSelectsWhatTheSlotStandsFor_data();
    void aClickSelectsWhatTheSlotStandsFor();
    void aClickWhilePlayingDoesNothing();
};

namespace {
void AddItems(TDocumentFixture &f, int count)
{
    for (int i = 0; i < count; ++i)
        f.AddImage("Ball", 10 + i, 20);
}
} // namespace

void TCastCommandsTest::thePageFollowsTheSelectedItem_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<int>("first");    // the page shown before
    QTest::addColumn<int>("selected"); // item number, 0 for the background, -1 for nothing
    QTest::addColumn<bool>("follow");
    QTest::addColumn<int>("expected");

    QTest::newRow("item 7 of 12 with 5 slots is on the page from 5") << 12 << 5 << 0 << 7 << true << 5;
    QTest::newRow("item 4 on the first page stays there") << 12 << 5 << 0 << 4 << true << 0;
    QTest::newRow("item 12 turns to the page from 10") << 12 << 5 << 5 << 12 << true << 10;
    QTest::newRow("the background selected goes back to the first page") << 12 << 5 << 10 << 0 << false << 0;
    QTest::newRow("nothing selected keeps the page") << 12 << 5 << 5 << -1 << true << 5;
    QTest::newRow("a page past the last item (they went) turns back to the last page")
        << 6 << 5 << 10 << -1 << false << 5;
    QTest::newRow("no items left: the page of the background") << 0 << 3 << 3 << -1 << true << 0;
}

void TCastCommandsTest::thePageFollowsTheSelectedItem()
{
    QFETCH(int, items);
    QFETCH(int, slotCount);
    QFETCH(int, first);
    QFETCH(int, selected);
    QFETCH(bool, follow);
    QFETCH(int, expected);

    TDocumentFixture f;
    AddItems(f, items);
    if (selected >= 0)
        ClickCastSlot(*f.Doc, selected);
    else
        f.Editing().Deselect();
    QCOMPARE(CastPageFor(*f.Doc, first, slotCount, follow), expected);
}

void TCastCommandsTest::theArrowsDimAtTheEnds_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("backDimmed");
    QTest::addColumn<bool>("onDimmed");
    QTest::newRow("no items: both dimmed") << 0 << 0 << true << true;
    QTest::newRow("fewer items than slots: both dimmed") << 3 << 0 << true << true;
    QTest::newRow("more items than slots: on is live") << 12 << 0 << true << false;
    QTest::newRow("middle page: both live") << 12 << 5 << false << false;
    QTest::newRow("last page: on dimmed") << 12 << 10 << false << true;
}

void TCastCommandsTest::theArrowsDimAtTheEnds()
{
    QFETCH(int, items);
    QFETCH(int, first);
    QFETCH(bool, backDimmed);
    QFETCH(bool, onDimmed);
    TDocumentFixture f;
    AddItems(f, items);
    QCOMPARE(CastBackDimmed(*f.Doc, first), backDimmed);
    QCOMPARE(CastOnDimmed(*f.Doc, first, 5), onDimmed);
}

void TCastCommandsTest::aClickSelectsWhatTheSlotStandsFor_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("selectedItem"); // item number, 0 none
    QTest::addColumn<bool>("stageSelected");
    QTest::newRow("slot 0 selects the background") << 0 << 0 << true;
    QTest::newRow("slot 2 selects item 2") << 2 << 2 << false;
    QTest::newRow("an empty slot deselects") << 5 << 0 << false;
}

void TCastCommandsTest::aClickSelectsWhatTheSlotStandsFor()
{
    QFETCH(int, slot);
    QFETCH(int, selectedItem);
    QFETCH(bool, stageSelected);
    TDocumentFixture f;
    AddItems(f, 3);
    f.Select(static_cast<TItemBase *>(f.Scene()->Items.List.at(0)));
    QSignalSpy shown(f.Doc.get(), &TCardDocument::pointToShow);
    ClickCastSlot(*f.Doc, slot);
    QCOMPARE(f.Card().SelectedItem, CastSlotItem(*f.Doc, selectedItem));
    QCOMPARE(f.Editing().StageSelected(), stageSelected);
    QCOMPARE(shown.count(), selectedItem ? 1 : 0);
}

void TCastCommandsTest::aClickWhilePlayingDoesNothing()
{
    TDocumentFixture f;
    AddItems(f, 2);
    f.Doc->Playback().ScenePlay();
    ClickCastSlot(*f.Doc, 1);
    QVERIFY(!f.Card().SelectedItem);
    f.Doc->Playback().StopPlay();
}

QTEST_GUILESS_MAIN(TCastCommandsTest)
#include "test_castcommands.moc"
