// The card commands that take a medium from a magazine window: new image and
// animation items at the stage centre, another picture for the selected item,
// the background picture, their undo steps and the magazines' use counts.
#include "commands/mediacommands.h"
#include "document/itemimage.h"
#include "document/stage.h"
#include "media/imageimport.h"
#include "media/magazine.h"
#include "support/documentfixture.h"
#include "support/scriptedquestions.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestMediaCommands : public QObject
{
    Q_OBJECT

    QTemporaryDir FSource;

    // Imports a picture of the size into the image (or animation) magazine.
    void Import(const QString &name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(qRgb(200, 20, 20));
        const QString path = FSource.filePath(name + QStringLiteral(".png"));
        QVERIFY(image.save(path));
        TScriptedQuestions questions;
        QVERIFY(ImportImageFile(path, questions) >= 0);
    }
    int Uses(TMagazine &magazine, const QString &name)
    {
        const TBaseMediaDB *record = magazine.FindRecord(name);
        return record ? record->FTimesUsed : -1;
    }

private slots:
    void anInsertedImageStandsSelectedAtTheCentre()
    {
        TDocumentFixture f;
        LoadAllMagazines();
        Import(QStringLiteral("sun"), 30, 20);
        TItemBase *item = InsertImageItem(*f.Doc, QStringLiteral("sun"));
        QVERIFY(item);
        QCOMPARE(f.Scene()->Items.Count(), 1);
        QCOMPARE(f.Card().SelectedItem, item);
        QCOMPARE(f.LastUndoCode(), int(ucAddItem));
        QCOMPARE(item->FPathPoints.size(), 1);
        QCOMPARE(item->FPathPoints.first(), PackPoint(f.Card().CardWidth / 2, f.Card().CardHeight / 2));
        QCOMPARE(item->FGfx->MediaName(), QStringLiteral("sun"));
        QCOMPARE(item->FGfx->GetWidth(), 30);
        QCOMPARE(Uses(ImageMagazine(), QStringLiteral("sun")), 1);

        QVERIFY(f.History().Undo());
        QCOMPARE(f.Scene()->Items.Count(), 0);
        QCOMPARE(Uses(ImageMagazine(), QStringLiteral("sun")), 0);
        QVERIFY(!InsertImageItem(*f.Doc, QString()));
    }

    void anInsertedAnimationCutsItsStrip()
    {
        TDocumentFixture f;
        LoadAllMagazines();
        QImage strip(30, 8, QImage::Format_RGB32);
        strip.fill(qRgb(10, 10, 200));
        QVERIFY(strip.save(AnimationFolder() + QStringLiteral("walk.bmp"), "BMP"));
        QVERIFY(CreateImageRecord(AnimMagazine(), AnimationFolder() + QStringLiteral("walk.bmp"), QStringLiteral("walk")) >= 0);
        TItemBase *item = InsertAnimItem(*f.Doc, QStringLiteral("walk"), 3);
        QVERIFY(item);
        QCOMPARE(item->FGfx->GetWidth(), 10);
        QCOMPARE(static_cast<TItemAnim *>(item->FGfx)->FFrameCount, 3);
        QCOMPARE(Uses(AnimMagazine(), QStringLiteral("walk")), 1);
    }

    void theSelectedItemTakesAnotherPicture()
    {
        TDocumentFixture f;
        LoadAllMagazines();
        Import(QStringLiteral("sun"), 30, 20);
        Import(QStringLiteral("moon"), 12, 12);
        TItemBase *item = InsertImageItem(*f.Doc, QStringLiteral("sun"));
        QVERIFY(!ReplaceItemPicture(*f.Doc, QStringLiteral("SUN"), 0));
        QVERIFY(ReplaceItemPicture(*f.Doc, QStringLiteral("moon"), 0));
        QCOMPARE(f.LastUndoCode(), int(ucReplaceItem));
        QCOMPARE(item->FGfx->MediaName(), QStringLiteral("moon"));
        QCOMPARE(item->FGfx->GetWidth(), 12);
        QCOMPARE(Uses(ImageMagazine(), QStringLiteral("sun")), 0);
        QCOMPARE(Uses(ImageMagazine(), QStringLiteral("moon")), 1);
        f.Select(nullptr);
        QVERIFY(!ReplaceItemPicture(*f.Doc, QStringLiteral("sun"), 0));
    }

    void theBackgroundPictureAndTheColourLock()
    {
        TDocumentFixture f;
        LoadAllMagazines();
        Import(QStringLiteral("sky"), 40, 40);
        QVERIFY(!CardHasMedia(*f.Doc));
        QVERIFY(SetBackgroundPicture(*f.Doc, QStringLiteral("sky")));
        QCOMPARE(f.LastUndoCode(), int(ucReplaceBackground));
        QCOMPARE(f.Card().CurrentStage()->TileName, QStringLiteral("sky"));
        QCOMPARE(Uses(ImageMagazine(), QStringLiteral("sky")), 1);
        QVERIFY(CardHasMedia(*f.Doc));
        QVERIFY(!SetBackgroundPicture(*f.Doc, QStringLiteral("sky")));
        QVERIFY(SetBackgroundPicture(*f.Doc, QString()));
        QCOMPARE(Uses(ImageMagazine(), QStringLiteral("sky")), 0);
        QVERIFY(!CardHasMedia(*f.Doc));
    }
};

QTEST_GUILESS_MAIN(TestMediaCommands)
#include "test_mediacommands.moc"
