// The search engine window on the fixture library of support/searchfixture.h,
// driven with key and mouse events: typing a word and searching, a click
// that re-centres, back, a variant step and OK importing into the magazine.
#include "editor/bmpbutton.h"
#include "editor/seform.h"
#include "media/magazine.h"
#include "media/mediadb.h"
#include "support/searchfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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

} // namespace

class TestEditorSearch : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TSearchFixture> FFixture;
    std::unique_ptr<TSearchSession> FSession;
    std::unique_ptr<TSEMainForm> FForm;

    TSEMainForm &Form() { return *FForm; }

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
        FFixture = std::make_unique<TSearchFixture>();
        FFixture->Start();
        Settings().ClickTimer = 300;
    }
    void cleanup()
    {
        FForm.reset();
        FSession.reset();
        FFixture.reset();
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

    void missingLibraryFolder()
    {
        TMessageCollector messages;
        Settings().searchLibrary = FFixture->Dir() + "nowhere/";
        TSearchSession session(SearchData());
        TSEMainForm form(session);
        QCOMPARE(form.Execute(scImage), 3);
        QCOMPARE(messages.Messages, QStringList{"Error|Can not find " + FFixture->Dir() + "nowhere/"});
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
