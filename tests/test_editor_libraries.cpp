// The Libraries menu of the main window opens the search engine window for
// its category (F5 image, F6 background, F7 animation) on the build's
// libraries; a word typed and OK bring a picture into the magazine, and the
// chosen object becomes an item or the background; publishing takes the
// library's own GIF for it.
#include "base/medianames.h"
#include "commands/carddocument.h"
#include "document/card.h"
#include "document/itemimage.h"
#include "document/scene.h"
#include "document/itembase.h"
#include "document/stage.h"
#include "media/medialib.h"
#include "publish/exportcard.h"
#include "publish/exportpaths.h"
#include "editor/bmpbutton.h"
#include "editor/savemsgform.h"
#include "editor/seform.h"
#include "media/magazine.h"
#include "media/mediadb.h"
#include "support/editorfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Closes the main window of a card that changed, answering "No" to saving it.
void CloseDiscarding(TEditorFixture &f)
{
    const auto asked = AnswerNextModal([](QWidget *box) {
        QTest::mouseClick(static_cast<TSaveMsgForm *>(box)->NoButton, Qt::LeftButton);
    }, "TSaveMsgForm");
    f.Main().close();
    QVERIFY(*asked);
}

} // namespace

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
            QTRY_VERIFY(!form->Fading()); // the opening's random page comes first
            QTest::keyClicks(edit, "sun");
            QTest::keyClick(edit, Qt::Key_Return);
            QTRY_VERIFY(!form->Fading()); // the random page's cells go first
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
        CloseDiscarding(f); // the picture is an item of the card now
    }

    void okPutsTheChosenObjectOnTheCard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("kind");
        QTest::newRow("F5 an image item") << int(Qt::Key_F5) << "image";
        QTest::newRow("F7 an animation item") << int(Qt::Key_F7) << "animation";
        QTest::newRow("F6 the background") << int(Qt::Key_F6) << "background";
    }
    void okPutsTheChosenObjectOnTheCard()
    {
        QFETCH(int, key);
        QFETCH(QString, kind);
        TEditorFixture f;
        QString display;
        const auto answered = AnswerNextModal([&display](QWidget *window) {
            auto *form = static_cast<TSEMainForm *>(window);
            // the opening's random page: a double click on a result takes it
            QTRY_VERIFY(!form->Fading());
            const QString name = form->Session().Results().at(1);
            const TSearchEngine &engine = form->Session().Engine();
            display = engine.Item(engine.IndexOfName(name)).DisplayName;
            QTest::mouseDClick(form, Qt::LeftButton, Qt::NoModifier, form->CellCentre(1));
        }, "TSEMainForm");
        QTest::keyClick(&f.Main(), Qt::Key(key));
        QVERIFY(*answered);
        const QString medium = SanitizeName(display);
        TMagazine &magazine = kind == u"animation" ? AnimMagazine() : ImageMagazine();
        const TBaseMediaDB *record = magazine.FindRecord(medium);
        QVERIFY2(record, qPrintable(medium));
        QVERIFY(record->FOrigin.startsWith("LIB\\"));
        QCOMPARE(record->FTimesUsed, 1);
        TScene *scene = f.Doc().Card().CurrentScene;
        if (kind == u"background") {
            QCOMPARE(scene->Items.Count(), 0);
            QCOMPARE(f.Doc().Card().CurrentStage()->TileName, medium);
            CloseDiscarding(f);
            return;
        }
        QCOMPARE(scene->Items.Count(), 1);
        auto *item = static_cast<TItemBase *>(scene->Items.List.first());
        QCOMPARE(item->FGfx->MediaName(), medium);
        if (kind == u"animation") {
            auto *anim = dynamic_cast<TItemAnim *>(item->FGfx);
            QVERIFY(anim);
            QCOMPARE(anim->FFrameCount, static_cast<const TAnimDB *>(record)->FFrames);
            CloseDiscarding(f);
            return;
        }
        // published, the picture is the library's ready-made GIF
        const QString out = f.Root() + "published";
        TExportReport report;
        QVERIFY(ExportCard(f.Doc().Card(), out, &report));
        QString gifEntry = record->FOrigin.mid(4);
        gifEntry.replace(gifEntry.size() - 4, 4, ".gif");
        const QByteArray libraryGif = ExtractLibraryEntry(gifEntry, lvApplet);
        QVERIFY2(!libraryGif.isEmpty(), qPrintable(gifEntry));
        QFile published(out + u'/' + ReplaceIllegalHtmlChars(medium) + ".gif");
        QVERIFY2(published.open(QIODevice::ReadOnly), qPrintable(published.fileName()));
        QCOMPARE(published.readAll(), libraryGif);
        CloseDiscarding(f);
    }
};

QTEST_MAIN(TestEditorLibraries)
#include "test_editor_libraries.moc"
