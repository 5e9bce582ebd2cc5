// The Libraries menu of the main window opens the search engine window for
// its category (F5 image, F6 background, F7 animation) on the build's
// libraries; a word typed and OK bring a picture into the magazine.
#include "base/medianames.h"
#include "editor/bmpbutton.h"
#include "editor/seform.h"
#include "media/magazine.h"
#include "media/mediadb.h"
#include "support/editorfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

class TestEditorLibraries : public QObject
{
    Q_OBJECT
private slots:
    void menuEntriesOpenTheirCategory_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("title");
        QTest::newRow("F5") << int(Qt::Key_F5) << "Image Library";
        QTest::newRow("F6") << int(Qt::Key_F6) << "Background Library";
        QTest::newRow("F7") << int(Qt::Key_F7) << "Animation Library";
    }
    void menuEntriesOpenTheirCategory()
    {
        QFETCH(int, key);
        QFETCH(QString, title);
        TEditorFixture f;
        QString shown;
        const auto answered = AnswerNextModal([&shown](QWidget *window) {
            shown = static_cast<TSEMainForm *>(window)->TitleLabel->text();
            QTest::keyClick(window, Qt::Key_Escape);
        }, "TSEMainForm");
        QTest::keyClick(&f.Main(), Qt::Key(key));
        QVERIFY(*answered);
        QCOMPARE(shown, title);
        f.Main().close();
    }

    void aWordAndOkFillTheImageMagazine()
    {
        TEditorFixture f;
        QString centre;
        const auto answered = AnswerNextModal([&centre](QWidget *window) {
            auto *form = static_cast<TSEMainForm *>(window);
            QLineEdit *edit = form->SearchBox->lineEdit();
            edit->setFocus();
            QTest::keyClicks(edit, "sun");
            QTest::keyClick(edit, Qt::Key_Return);
            centre = form->NameBar->text();
            QVERIFY(form->isVisible()); // Enter searched and did not act as OK
            QCOMPARE(ImageMagazine().Count(), 0);
            QTest::mouseClick(form->OkButton, Qt::LeftButton);
        }, "TSEMainForm");
        QTest::keyClick(&f.Main(), Qt::Key_F5);
        QVERIFY(*answered);
        QVERIFY(!centre.isEmpty());
        const TBaseMediaDB *record = ImageMagazine().FindRecord(SanitizeName(centre));
        QVERIFY2(record, qPrintable(centre));
        QVERIFY(record->FOrigin.startsWith("LIB\\"));
        QVERIFY(record->FOrigin.endsWith("\\o1s1c1.BMP"));
        f.Main().close();
    }
};

QTEST_MAIN(TestEditorLibraries)
#include "test_editor_libraries.moc"
