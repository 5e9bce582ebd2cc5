// The media flows of the main window with the real editor: Insert > Image,
// Animation and Background through the add buttons and the magazine windows,
// a medium in use that cannot be deleted, the transparent colour locked by
// the items, and the saved card's media seen by sitelarks-cli info.
#include "commands/carddocument.h"
#include "document/card.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/scene.h"
#include "document/stage.h"
#include "editor/bmpbutton.h"
#include "editor/magazineform.h"
#include "editor/msgform.h"
#include "media/magazine.h"
#include "media/transcolor.h"
#include "support/clirun.h"
#include "support/editorfixture.h"

#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

void Click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

TBmpButton *Button(TMainForm &main, const char *name)
{
    return main.findChild<TBmpButton *>(QLatin1String(name));
}

} // namespace

class TestEditorMediaFlows : public QObject
{
    Q_OBJECT
private slots:
    void insertImageAnimationAndBackgroundThenSave()
    {
        TEditorFixture f;
        QVERIFY(f.Started);
        QTemporaryDir source;
        QImage sun(30, 20, QImage::Format_RGB32);
        sun.fill(qRgb(240, 150, 10));
        const QString sunPath = source.filePath(QStringLiteral("sun.png"));
        QVERIFY(sun.save(sunPath));
        QImage sky(60, 40, QImage::Format_RGB32);
        sky.fill(qRgb(90, 150, 240));
        const QString skyPath = source.filePath(QStringLiteral("sky.jpg"));
        QVERIFY(sky.save(skyPath));
        QStringList frames;
        for (int i = 1; i <= 3; ++i) {
            QImage frame(10, 12, QImage::Format_RGB32);
            frame.fill(qRgb(30 * i, 200, 40));
            frames << source.filePath(QStringLiteral("walk%1.bmp").arg(i));
            QVERIFY(frame.save(frames.last()));
        }

        // Insert > Image: import in the window and insert.
        auto answered = AnswerNextModal([&](QWidget *modal) {
            auto *form = static_cast<TImageMagazineForm *>(modal);
            form->ImportFiles({sunPath, skyPath});
            form->SelectNames({QStringLiteral("sun")});
            Click(form->InsertButton);
        }, "TImageMagazineForm");
        Click(Button(f.Main(), "BtnAddImage"));
        QVERIFY(*answered);
        TScene *scene = f.Doc().Card().CurrentScene;
        QCOMPARE(scene->Items.Count(), 1);
        auto *item = static_cast<TItemBase *>(scene->Items.List.first());
        QCOMPARE(item->FGfx->MediaName(), QStringLiteral("sun"));
        QCOMPARE(ImageMagazine().FindRecord(QStringLiteral("sun"))->FTimesUsed, 1);

        // Insert > Animation: the frames become one strip of three.
        answered = AnswerNextModal([&](QWidget *modal) {
            auto *form = static_cast<TAnimMagazineForm *>(modal);
            form->ImportFiles({frames.first()});
            Click(form->InsertButton);
        }, "TAnimMagazineForm");
        Click(Button(f.Main(), "BtnAddAnimation"));
        QVERIFY(*answered);
        QCOMPARE(scene->Items.Count(), 2);
        auto *anim = static_cast<TItemBase *>(scene->Items.List.last());
        QCOMPARE(anim->FGfx->MediaName(), QStringLiteral("walk"));
        QCOMPARE(static_cast<TItemAnim *>(anim->FGfx)->FFrameCount, 3);

        // Insert > Background: the background magazine, "sun" in use cannot
        // be deleted, "sky" becomes the background.
        answered = AnswerNextModal([&](QWidget *modal) {
            auto *form = static_cast<TImageMagazineForm *>(modal);
            QCOMPARE(form->windowTitle(), QStringLiteral("Background Magazine"));
            form->SelectNames({QStringLiteral("sun")});
            QVERIFY(form->DeleteButton->Dimmed());
            form->SelectNames({QStringLiteral("sky")});
            Click(form->InsertButton);
        }, "TImageMagazineForm");
        Click(Button(f.Main(), "BtnAddBackground"));
        QVERIFY(*answered);
        QCOMPARE(f.Doc().Card().CurrentStage()->TileName, QStringLiteral("sky"));

        // The transparent colour is locked now.
        QString warned;
        answered = AnswerNextModal([&](QWidget *modal) {
            warned = static_cast<TMsgForm *>(modal)->Title;
            Click(static_cast<TMsgForm *>(modal)->OkButton);
        }, "TMsgForm");
        f.Main().findChild<QAction *>(QStringLiteral("MIEditTransparent"))->trigger();
        QVERIFY(*answered);
        QCOMPARE(warned, QStringLiteral("Warning"));

        const QString card = source.filePath(QStringLiteral("media.orv"));
        QVERIFY(f.Doc().SaveAs(card));
        QTemporaryDir home;
        const TCliRun run = RunCli(home.path(), {QStringLiteral("info"), card});
        QCOMPARE(run.Exit, 0);
        const QString info = QString::fromUtf8(run.Out);
        for (const char *name : {"sun", "sky", "walk"})
            QVERIFY2(info.contains(QLatin1String(name)), qPrintable(info));
    }
};

QTEST_MAIN(TestEditorMediaFlows)
#include "test_editor_mediaflows.moc"
