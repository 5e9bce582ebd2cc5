// The search engine window on the fixture library of support/searchfixture.h,
// driven with key and mouse events: typing a word and searching, a click
// that re-centres, back, a variant step and OK importing into the magazine;
// the info bar, the hover preview and the held browse arrows; hiding the
// cells one by one before a search or page draws its own.
#include "editor/bmpbutton.h"
#include "editor/seform.h"
#include "base/infobar.h"
#include "media/magazine.h"
#include "media/mediadb.h"
#include "support/messagecollector.h"
#include "support/searchfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>

namespace {

void Click(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

void Click(QWidget *widget)
{
    Click(widget, widget->rect().center());
}

// Moves the mouse over the window to at; from a point beside it first, as a
// move to where the mouse already is (on any window) is no move.
void Hover(QWidget *window, QPoint at)
{
    QTest::mouseMove(window, at + QPoint(0, 1));
    QTest::mouseMove(window, at);
}

} // namespace

class TestEditorSearch : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TSearchFixture> FFixture;
    std::unique_ptr<TSearchSession> FSession;
    std::unique_ptr<TSEMainForm> FForm;

    TSEMainForm &Form() { return *FForm; }

    // The first result cell of the page showing a picture.
    int FilledCell()
    {
        for (int cell = 1; cell < SearchCellCount; ++cell)
            if (!Form().CellPicture(cell).isNull())
                return cell;
        return -1;
    }

    void Open(TSearchCategory category)
    {
        FSession = std::make_unique<TSearchSession>(SearchData());
        FForm = std::make_unique<TSEMainForm>(*FSession);
        Form().Init(category);
        Form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form()));
    }

    // Types into the search box and presses Search.
    void SearchFor(const QString &typed)
    {
        QLineEdit *edit = Form().SearchBox->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
        Click(Form().SearchButton);
    }

private slots:
    void init()
    {
        // The broken animation only where a test asks for it by name.
        const bool broken = QByteArray(QTest::currentTestFunction()).contains("Broken");
        FFixture = std::make_unique<TSearchFixture>(broken);
        FFixture->Start();
        Settings().ClickTimer = 300;
        Settings().ActivateSlideShow = 30;
        Settings().SlideShowTimer = 5;
    }
    void cleanup()
    {
        FForm.reset();
        FSession.reset();
        FFixture.reset();
        InfoBar().Reset();
    }

    void infoBarFollowsTheMouse_data()
    {
        QTest::addColumn<bool>("searched");
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("number");
        QTest::newRow("the search words") << false << "words" << 1010;
        QTest::newRow("a filled centre") << true << "centre" << 1110;
        QTest::newRow("a filled result cell") << true << "cell" << 1150;
        QTest::newRow("the random page's empty centre") << false << "centre" << 1002;
        QTest::newRow("the background beside results") << true << "background" << 1002;
    }
    void infoBarFollowsTheMouse()
    {
        QFETCH(bool, searched);
        QFETCH(QString, where);
        QFETCH(int, number);
        InfoBar().SetLines({"1000;Search;Nothing found yet", "1002;Search;Click a result", "1010;Search words;Type a word",
                            "1110;Result;Double-click to import", "1150;Result;Click to centre"});
        Open(scImage);
        if (searched)
            SearchFor("dog");
        const QPoint at = where == u"words"    ? QPoint(150, 14)
                          : where == u"centre" ? Form().CellCentre(0)
                          : where == u"cell"   ? Form().CellCentre(FilledCell())
                                               : QPoint(60, 140);
        Hover(&Form(), at);
        QTRY_COMPARE(InfoBar().CurrentInfoNumber(), number);
        QCOMPARE(Form().InfoLabel->text(), InfoBar().InfoText(number));
    }

    void hoverPreviewGrowsBesideTheCell()
    {
        Open(scImage);
        SearchFor("dog");
        Click(Form().VariantButtons[vkColor]); // the red variant in the centre
        Hover(&Form(), Form().CellCentre(0));
        QTRY_VERIFY(Form().PreviewShown());
        QCOMPARE(Form().PreviewCell(), 0);
        QTRY_COMPARE(Form().PreviewStep(), int(TSEMainForm::PreviewGrowSteps));
        const QRect panel = Form().PreviewPanel->geometry();
        QCOMPARE(panel.size(), QSize(TSEMainForm::PreviewSize, TSEMainForm::PreviewSize));
        const TCellRect &centre = SearchData().ImagesCoordinates()[0];
        QVERIFY(!panel.intersects(QRect(centre.Left, centre.Top, centre.Size, centre.Size))); // beside the cell
        const QImage preview = Form().PreviewPicture();
        QCOMPARE(preview.size(), QSize(TSEMainForm::PreviewSize, TSEMainForm::PreviewSize));
        QCOMPARE(preview.pixel(60, 60), qRgb(255, 0, 0)); // the selected variant, not the cell's preview
        QCOMPARE(preview.pixel(0, 0), qRgb(0, 255, 0));   // on lime around it

        // a result cell previews its default variant; leaving the cells ends it
        const int cell = FilledCell();
        QVERIFY(cell > 0);
        Hover(&Form(), Form().CellCentre(cell));
        QTRY_COMPARE(Form().PreviewCell(), cell);
        QTRY_VERIFY(Form().PreviewShown());
        Hover(&Form(), QPoint(60, 140));
        QTRY_VERIFY(!Form().PreviewShown());
        QCOMPARE(Form().PreviewCell(), -1);

        // a search ends a preview as well
        Hover(&Form(), Form().CellCentre(0));
        QTRY_VERIFY(Form().PreviewShown());
        SearchFor("ten");
        QVERIFY(!Form().PreviewShown());
    }

    void animationPreviewPlaysOnceAndPassesClicksOn()
    {
        Open(scAnimation);
        SearchFor("walk");
        const QString second = Form().Session().Results().at(2);
        Hover(&Form(), Form().CellCentre(2));
        QTRY_VERIFY(Form().PreviewShown());
        QCOMPARE(Form().PreviewFrameCount(), 4);
        QTRY_COMPARE(Form().PreviewFrame(), 3);
        QTest::qWait(40); // several frame intervals: no name with "lanm", so it stays on the last frame
        QCOMPARE(Form().PreviewFrame(), 3);
        // a click on the preview counts as a click on its cell
        Click(Form().PreviewPanel);
        QTRY_COMPARE(Form().Session().Results().first(), second);
        QVERIFY(!Form().PreviewShown());
    }

    void aBrokenAnimationIsReported()
    {
        TMessageCollector messages;
        Open(scAnimation);
        SearchFor("jump");
        QCOMPARE(messages.Messages, QStringList{"Error|Could not load selected animation deflib/anim/broken"});
        QVERIFY(!Form().Session().HasSelection());
        QVERIFY(Form().CellPicture(0).isNull());
        QVERIFY(Form().NameBar->text().isEmpty());

        // among the walkers it has a preview cell, but no strip to play
        messages.Messages.clear();
        SearchFor("walk");
        Click(Form().NextButton);
        QCOMPARE(Form().Session().Results().at(25), QStringLiteral("deflib/anim/broken"));
        QVERIFY(!Form().CellPicture(2).isNull());
        Hover(&Form(), Form().CellCentre(2));
        QTRY_COMPARE(messages.Messages,
                     QStringList{"Error|Error loading animation slideshow for -deflib/anim/broken\\o1s1c1.BMP"});
        QVERIFY(!Form().PreviewShown());
    }

    void heldBrowseArrowRepeats()
    {
        Open(scImage);
        SearchFor("dog");
        Form().ModeBox->setFocus();
        QTest::keyClick(Form().ModeBox, Qt::Key_Down); // "Browse Item List"
        QCOMPARE(Form().Session().Mode(), smBrowseItemList);
        QVERIFY(Form().UpButton->isVisible());
        const TSearchEngine &engine = SearchData().Engine(scImage);
        const int start = engine.IndexOfName(Form().Session().SelectedName());
        QVERIFY(start >= 4);
        QTest::mousePress(Form().UpButton, Qt::LeftButton);
        QCOMPARE(engine.IndexOfName(Form().Session().SelectedName()), start - 1); // one step at once
        QTRY_VERIFY(engine.IndexOfName(Form().Session().SelectedName()) <= start - 3); // and on while held
        QTest::mouseRelease(Form().UpButton, Qt::LeftButton);
        const QString reached = Form().Session().SelectedName();
        QTest::qWait(200);
        QCOMPARE(Form().Session().SelectedName(), reached); // letting go stops it
        QCOMPARE(Form().Session().Results(), QStringList{reached});
        QCOMPARE(Form().PreviewCell(), 0); // and its preview starts
        QTRY_VERIFY(Form().PreviewShown());
    }

    void openingShowsARandomPage()
    {
        Open(scImage);
        QCOMPARE(Form().TitleLabel->text(), QStringLiteral("Image Library"));
        QCOMPARE(Form().Session().Results().size(), 24);
        QVERIFY(Form().CellPicture(0).isNull());
        for (int cell = 1; cell < SearchCellCount; ++cell) // the object without a preview stays empty
            QCOMPARE(Form().CellPicture(cell).isNull(), Form().Session().Results().at(cell).isEmpty());
        QVERIFY(Form().OkButton->Dimmed());
        QVERIFY(Form().SearchButton->Dimmed());
        QCOMPARE(Form().SearchBox->count(), 2); // the keyword list
    }

    void typingShowsTheNearestTopic()
    {
        Open(scImage);
        QLineEdit *edit = Form().SearchBox->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, "C[A");
        QCOMPARE(edit->text(), QStringLiteral("ca"));
        QCOMPARE(Form().NearestLabel->text(), QStringLiteral("cat"));
        QVERIFY(!Form().SearchButton->Dimmed());
        QTest::keyClicks(edit, "z");
        QCOMPARE(Form().NearestLabel->text(), QStringLiteral("Not Available!"));
        QVERIFY(Form().SearchButton->Dimmed());
    }

    void searchClickBackVariantAndOk()
    {
        Open(scImage);
        SearchFor("dog");
        QCOMPARE(Form().NameBar->text(), QStringLiteral("Dog"));
        QCOMPARE(Form().EssenceBox->text(), QStringLiteral("dog, pet."));
        QCOMPARE(Form().PageLabel->text(), QStringLiteral("Page 1 of 1"));
        QCOMPARE(Form().CellPicture(0).size(), QSize(12, 8));
        QVERIFY(!Form().BackButton->Dimmed()); // back to the random page of the opening
        QVERIFY(Form().ForwardButton->Dimmed());

        // one click on cell 3 re-centres on its object
        const QString clicked = Form().Session().Results().at(3);
        Click(&Form(), Form().CellCentre(3));
        QTRY_COMPARE(Form().Session().Results().first(), clicked);
        const TSearchEngine &engine = SearchData().Engine(scImage);
        QCOMPARE(Form().NameBar->text(), engine.Item(engine.IndexOfName(clicked)).DisplayName);
        QVERIFY(!Form().BackButton->Dimmed());

        Click(Form().BackButton);
        QCOMPARE(Form().NameBar->text(), QStringLiteral("Dog"));
        QVERIFY(!Form().ForwardButton->Dimmed());

        // dog has a colour and an orientation variant, no other size
        QVERIFY(!Form().VariantButtons[vkColor]->Dimmed());
        QVERIFY(Form().VariantButtons[vkSize]->Dimmed());
        Click(Form().VariantButtons[vkColor]);
        QCOMPARE(Form().Session().Variant().Suffix(), QStringLiteral("o1s1c3"));
        QCOMPARE(Form().CellPicture(0).pixel(0, 0), qRgb(255, 0, 0)); // the red variant
        QVERIFY(Form().VariantButtons[vkOrientation]->Dimmed());

        Click(Form().OkButton);
        QVERIFY(!Form().isVisible());
        QCOMPARE(Form().result(), int(TStdOrvitForm::mrOk));
        const TBaseMediaDB *dog = ImageMagazine().FindRecord("Dog");
        QVERIFY(dog);
        QCOMPARE(dog->FOrigin, QStringLiteral("LIB\\deflib/image/dog\\o1s1c3.BMP"));
        QCOMPARE(QImage(ImageMagazine().MagazineFilePath("Dog", false)).pixel(0, 0), qRgb(255, 0, 0));
    }

    void doubleClickChoosesACell()
    {
        Open(scAnimation);
        SearchFor("walk");
        QCOMPARE(Form().PageLabel->text(), QStringLiteral("Page 1 of 2"));
        QCOMPARE(Form().AddButton->Caption, QStringLiteral("Add to Animation Magazine"));
        QCOMPARE(Form().CellPicture(0).size(), QSize(10, 10)); // the first of 4 frames
        const QString name = Form().Session().Results().at(2);
        const TSearchEngine &engine = SearchData().Engine(scAnimation);
        const QString display = engine.Item(engine.IndexOfName(name)).DisplayName;
        QTest::mouseDClick(&Form(), Qt::LeftButton, Qt::NoModifier, Form().CellCentre(2));
        QTRY_VERIFY(!Form().isVisible());
        QVERIFY(AnimMagazine().FindRecord(display));
    }

    void pagesAndCancel()
    {
        Open(scImage);
        SearchFor("thirty");
        QCOMPARE(Form().PageLabel->text(), QStringLiteral("Page 1 of 2"));
        QVERIFY(Form().PrevButton->Dimmed());
        Click(Form().NextButton);
        QCOMPARE(Form().PageLabel->text(), QStringLiteral("Page 2 of 2"));
        QVERIFY(Form().NextButton->Dimmed());
        QVERIFY(!Form().CellPicture(23).isNull());
        QTest::keyClick(&Form(), Qt::Key_Escape);
        QVERIFY(!Form().isVisible());
        QCOMPARE(Form().result(), int(TStdOrvitForm::mrCancel));
        QCOMPARE(ImageMagazine().Count(), 0);
    }

    // How many of the highest cells are empty; false when a lower cell is
    // empty below a filled one.
    bool EmptiedFromTheTop(int &emptied)
    {
        emptied = 0;
        for (int cell = CellsPerPage; cell >= 1 && Form().CellPicture(cell).isNull(); --cell)
            ++emptied;
        for (int cell = 1; cell <= CellsPerPage - emptied; ++cell)
            if (Form().CellPicture(cell).isNull())
                return false;
        return true;
    }

    void searchHidesTheCellsOneByOne()
    {
        Open(scImage);
        SearchFor("thirty"); // FadeOutGrad 0: the cells come at once
        QVERIFY(!Form().Fading());
        int emptied = -1;
        QVERIFY(EmptiedFromTheTop(emptied));
        QCOMPARE(emptied, 0);
        const QString before = Form().NameBar->text();

        constexpr int Pause = 20;
        Settings().FadeOutGrad = Pause;
        QElapsedTimer clock;
        clock.start();
        SearchFor("twentyfour"); // exactly a page: the thirty chosen before is not among them
        QVERIFY(Form().Fading());
        QVERIFY(Form().Session().Busy());
        QVERIFY(Form().CellPicture(23).isNull()); // the last cell first
        QVERIFY(!Form().CellPicture(22).isNull());

        bool tried = false;
        int seen = 1;
        while (Form().Fading()) {
            QVERIFY(EmptiedFromTheTop(emptied));
            QVERIFY(emptied >= seen); // one by one, never filled again
            seen = emptied;
            QCOMPARE(Form().NameBar->text(), before); // the centre is drawn after the cells are hidden
            if (!tried && emptied >= 5) {
                tried = true;
                // the window takes typing meanwhile, but no commands
                QLineEdit *edit = Form().SearchBox->lineEdit();
                edit->selectAll();
                QTest::keyClicks(edit, "do");
                QCOMPARE(Form().NearestLabel->text(), QStringLiteral("dog"));
                Click(Form().BackButton);
                Click(Form().OkButton);
                QTest::keyClick(edit, Qt::Key_Return);
                Click(&Form(), Form().CellCentre(1));
                QVERIFY(Form().isVisible());
                QVERIFY(Form().Fading());
            }
            QTest::qWait(2);
        }
        QVERIFY(tried);
        QCOMPARE(seen, CellsPerPage);
        QVERIFY(clock.elapsed() >= CellsPerPage * Pause); // a pause after each cell
        QVERIFY(!Form().Session().Busy());
        QVERIFY(Form().NameBar->text().startsWith(QStringLiteral("Four")));
        QVERIFY(EmptiedFromTheTop(emptied));
        QCOMPARE(emptied, 0); // the new page
        QCOMPARE(Form().Session().Results().size(), 24);
        QVERIFY(Form().Session().Results().first().contains(QLatin1String("/four")));
        QTest::qWait(Settings().ClickTimer + 50); // the click on cell 1 was turned away, not kept
        QVERIFY(Form().Session().Results().first().contains(QLatin1String("/four")));
        QCOMPARE(ImageMagazine().Count(), 0);
    }

    void anotherPageFadesAndCancelStopsIt()
    {
        Open(scImage);
        SearchFor("thirty");
        Settings().FadeOutGrad = 30;
        Click(Form().NextButton);
        QVERIFY(Form().Fading());
        QCOMPARE(Form().PageLabel->text(), QStringLiteral("Page 1 of 2")); // until the new cells are drawn
        QTRY_VERIFY(Form().FadeCell() < 15);
        QTest::keyClick(&Form(), Qt::Key_Escape);
        QVERIFY(!Form().isVisible());
        QCOMPARE(Form().result(), int(TStdOrvitForm::mrCancel));
        QVERIFY(!Form().Fading());
        QVERIFY(!Form().Session().Busy());

        // opened again, the random page fades in and the window works on
        Form().Init(scImage);
        Form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form()));
        QTRY_VERIFY(!Form().Fading());
        QVERIFY(FilledCell() > 0);
        Settings().FadeOutGrad = 1;
        SearchFor("thirty");
        QTRY_VERIFY(!Form().Fading());
        Click(Form().NextButton);
        QTRY_COMPARE(Form().PageLabel->text(), QStringLiteral("Page 2 of 2"));
        QVERIFY(!Form().CellPicture(1).isNull());
    }

    void missingLibraryFolder()
    {
        TMessageCollector messages;
        Settings().searchLibrary = FFixture->Dir() + "nowhere/";
        TSearchSession session(SearchData());
        TSEMainForm form(session);
        QCOMPARE(form.Execute(scImage), 3);
        QCOMPARE(messages.Messages, QStringList{"Error|Can not find " + FFixture->Dir() + "nowhere/"});
    }

    void backgroundInTheCentre_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<int>("tileWidth"); // 0: not tiled
        QTest::newRow("a picture is tiled at its size") << "deflib/bkd/clouds.bmp" << QSize(20, 10) << QSize(80, 80) << 20;
        QTest::newRow("a large tile is scaled to 50 first")
            << "openclipart/bkd/tile_dots_red.bmp" << QSize(100, 60) << QSize(80, 80) << 50;
        QTest::newRow("a small tile keeps its size") << "openclipart/bkd/tile_dots_red.bmp" << QSize(20, 10) << QSize(80, 80) << 20;
        QTest::newRow("a large other picture is tiled unscaled") << "deflib/bkd/paper.bmp" << QSize(100, 60) << QSize(80, 80) << 100;
        QTest::newRow("a back picture is not tiled")
            << "openclipart/bkd/back_gradient_sky_down.bmp" << QSize(100, 60) << QSize(100, 60) << 0;
    }
    void backgroundInTheCentre()
    {
        QFETCH(QString, entry);
        QFETCH(QSize, picture);
        QFETCH(QSize, shown);
        QFETCH(int, tileWidth);
        // red on the left half, blue on the right
        QImage image(picture, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QPainter(&image).fillRect(0, 0, picture.width() / 2, picture.height(), Qt::red);
        const QImage centre = TSEMainForm::BackgroundCentre(entry, image, 80);
        QCOMPARE(centre.size(), shown);
        if (tileWidth == 0) {
            QCOMPARE(centre, image);
            return;
        }
        const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
        QCOMPARE(centre.pixel(0, 0), red);
        QCOMPARE(centre.pixel(tileWidth * 3 / 4, 0), blue);
        if (tileWidth < 80) // the next tile begins red again, beside and below
            QCOMPARE(centre.pixel(tileWidth, 0), red);
        const int tileHeight = tileWidth * picture.height() / picture.width();
        if (tileHeight < 80)
            QCOMPARE(centre.pixel(0, tileHeight), red);
    }

    void essenceText()
    {
        const QFontMetrics metrics(QApplication::font());
        const int width = metrics.horizontalAdvance("aaaa, bbbb, cccc");
        QCOMPARE(TSEMainForm::EssenceText({"aaaa", "bbbb", "cccc"}, metrics, width), QStringLiteral("aaaa, bbbb, cccc."));
        QCOMPARE(TSEMainForm::EssenceText({"aaaa", "bbbb", "cccc", "dddd"}, metrics, width),
                 QStringLiteral("aaaa, bbbb, cccc,\ndddd."));
        QStringList many;
        for (int i = 0; i < 20; ++i)
            many << QStringLiteral("word%1").arg(i);
        const QString text = TSEMainForm::EssenceText(many, metrics, width);
        QCOMPARE(text.count(u'\n'), 3);
        QVERIFY(text.endsWith(QStringLiteral(", ...")));
    }
};

QTEST_MAIN(TestEditorSearch)
#include "test_editor_search.moc"
