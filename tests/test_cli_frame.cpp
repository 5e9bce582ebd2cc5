// sitelarks-cli frame, run as a separate process on a real project file: the
// PNG it writes is the stage a viewer sees while the card plays, after the
// given ticks and clicks, without editing marks; wrong arguments are refused.
#include "support/clirun.h"
#include "support/renderfixture.h"

#include "document/actions.h"


#include <QTemporaryDir>
#include <QtTest>

class TestCliFrame : public QObject
{
    Q_OBJECT

    QTemporaryDir FDir;
    QString FCard;

    QString Path(const QString &name) const { return FDir.filePath(name); }

    TCliRun Run(const QStringList &args) { return RunCli(FDir.path(), QStringList{"frame"} + args, Path("tmp")); }

    // A box on a path that hides itself at frame 6, a second box that a
    // click sends to scene 2, and a second scene of another colour.
    static void BuildCard(TRenderFixture &f)
    {
        WriteBmp(ImageFolder() + "Box.bmp", Filled(24, 16, qRgb(0, 90, 200)));
        WriteBmp(ImageFolder() + "Go.bmp", Filled(20, 20, qRgb(200, 40, 0)));
        TItemBase *box = AddImageItem(f.Scene(), "Box", 60, 50);
        box->FPathPoints = {PackPoint(60, 50), PackPoint(160, 10), PackPoint(260, 60)};
        box->RebuildCurve();
        AddAction<TActionHideItem>(box, AddTimedEvent(box, 6)->FActions, false)->SetItem(box);
        TItemBase *go = AddImageItem(f.Scene(), "Go", 300, 40);
        TScene *second = f.Card().AddScene();
        f.Stage()->SetColor(0x00203040);
        AddAction<TActionGotoScene>(go, go->FGfx->FUserEvents, true)->SetScene(second);
        f.Card().SetScene(f.Card().SceneAt(0));
    }

private slots:
    void initTestCase()
    {
        TRenderFixture f;
        BuildCard(f);
        FCard = Path("frame.orv");
        QVERIFY(f.Doc->SaveAs(FCard));
    }

    void picture_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("scene");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<int>("clickTick");
        QTest::newRow("the start") << QStringList{"--frame", "0"} << 0 << 0 << QPoint() << -1;
        QTest::newRow("frame 4, the box on its way") << QStringList{"--frame", "4"} << 4 << 0 << QPoint() << -1;
        QTest::newRow("frame 9, the box hidden") << QStringList{"--frame", "9"} << 9 << 0 << QPoint() << -1;
        QTest::newRow("a click goes to scene 2") << QStringList{"--frame", "5", "--click", "300,40@3"} << 5 << 0
                                                 << QPoint(300, 40) << 3;
        QTest::newRow("scene 2 alone") << QStringList{"--frame", "2", "--scene", "2"} << 2 << 2 << QPoint() << -1;
    }

    void picture()
    {
        QFETCH(QStringList, options);
        QFETCH(int, ticks);
        QFETCH(int, scene);
        QFETCH(QPoint, click);
        QFETCH(int, clickTick);
        const QString out = Path("out.png");
        QFile::remove(out);
        const TCliRun run = Run(QStringList{FCard, out} + options);
        QCOMPARE(run.Err, QByteArray());
        QCOMPARE(run.Exit, 0);
        const QImage written(out);
        QVERIFY(!written.isNull());

        // The same card played in this process, as the editor plays it.
        TRenderFixture f;
        QVERIFY(f.Doc->OpenProject(FCard));
        QCOMPARE(written.size(), QSize(f.Card().CardWidth, f.Card().CardHeight));
        TPlaybackEngine &engine = f.Doc->Playback();
        engine.PlayFromFrame = false;
        if (scene > 0) {
            f.Card().SetScene(f.Card().SceneAt(scene - 1));
            engine.ScenePlay();
        } else {
            engine.BannerPlay();
        }
        for (int tick = 0; tick <= ticks; ++tick) {
            if (tick > 0)
                engine.PlayTick();
            if (tick == clickTick)
                engine.PlayClick(click.x(), click.y());
        }
        const QImage expected = f.Compose([](TComposeInput &in) { in.Playing = true; });
        QCOMPARE(DifferentPixels(written.convertToFormat(QImage::Format_RGB32), expected), 0);
        engine.StopPlay();
        // Editing would show other things: the playing picture is not the seek's.
        if (ticks == 9) {
            f.SeekTo(9);
            QVERIFY(DifferentPixels(written.convertToFormat(QImage::Format_RGB32), f.Compose()) > 0);
        }
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("message");
        QTest::newRow("no frame") << QStringList{} << 2 << "--frame F is required";
        QTest::newRow("negative frame") << QStringList{"--frame", "-1"} << 2 << "--frame needs a frame of 0 or more";
        QTest::newRow("no scene 3") << QStringList{"--frame", "1", "--scene", "3"} << 1
                                    << "The card has no scene 3 (it has 2)";
        QTest::newRow("scene 0") << QStringList{"--frame", "1", "--scene", "0"} << 2 << "--scene counts from 1";
        QTest::newRow("bad click") << QStringList{"--frame", "1", "--click", "3,4"} << 2 << "--click needs X,Y@FRAME";
    }

    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exit);
        QFETCH(QString, message);
        const QString out = Path("refused.png");
        const TCliRun run = Run(QStringList{FCard, out} + args);
        QCOMPARE(run.Exit, exit);
        QVERIFY2(run.Err.contains(message.toUtf8()), run.Err.constData());
        QVERIFY(!QFile::exists(out));
    }
};

QTEST_MAIN(TestCliFrame)
#include "test_cli_frame.moc"
