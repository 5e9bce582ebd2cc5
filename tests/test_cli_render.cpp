// sitelarks-cli render, run as a separate process on a real project file: the
// PNG it writes is the stage the editor composes for the same scene, frame
// and selection; wrong arguments and missing scenes or items are refused.
#include "support/clirun.h"
#include "support/renderfixture.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

class TestCliRender : public QObject
{
    Q_OBJECT

    QTemporaryDir FDir;
    QString FCard;

    QString Path(const QString &name) const { return FDir.filePath(name); }

    TCliRun Run(const QStringList &args) { return RunCli(FDir.path(), QStringList{"render"} + args, Path("tmp")); }

    // A card of two scenes: a tiled background, a border, an image on a path
    // with a timed event, an animation and a bungee text.
    static void BuildCard(TRenderFixture &f)
    {
        QImage tile = Filled(9, 9, qRgb(250, 240, 200));
        tile.setPixel(4, 4, qRgb(200, 120, 40));
        WriteBmp(ImageFolder() + "Tile.bmp", tile);
        WriteBmp(ImageFolder() + "Box.bmp", Filled(24, 16, qRgb(0, 90, 200)));
        QImage strip(30, 10, QImage::Format_RGB32);
        for (int k = 0; k < 3; ++k)
            QPainter(&strip).fillRect(10 * k, 0, 10, 10, QColor::fromHsv(100 * k, 255, 220));
        WriteBmp(AnimationFolder() + "Spin.bmp", strip);
        TStage *stage = f.Stage();
        stage->SetBackgroundPicture(QStringLiteral("Tile"));
        stage->BorderVisible = true;
        stage->BorderWidth = 2;
        stage->BorderColor = 0x00404000;
        TItemBase *box = AddImageItem(f.Scene(), "Box", 60, 50);
        box->FPathPoints = {PackPoint(60, 50), PackPoint(160, 10), PackPoint(260, 60)};
        box->RebuildCurve();
        AddAction<TActionHideItem>(box, AddTimedEvent(box, 6)->FActions, false);
        AddAnimItem(f.Scene(), "Spin", 3, 300, 40);
        TItemBase *text = AddTextItem(f.Scene(), {QStringLiteral("Render me"), QStringLiteral("twice")}, 380, 60);
        auto *gfx = static_cast<TItemText *>(text->FGfx);
        gfx->EffectsEnabled = true;
        gfx->SetEffect(teElastic, true);
        f.Card().AddScene();
        f.Stage()->SetColor(0x00203040);
        f.Card().SetScene(f.Card().SceneAt(0));
    }

private slots:
    void initTestCase()
    {
        TRenderFixture f;
        BuildCard(f);
        FCard = Path("render.orv");
        QVERIFY(f.Doc->SaveAs(FCard));
    }

    void picture_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("scene");
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("select");
        QTest::addColumn<bool>("markers");
        QTest::newRow("frame 0") << QStringList{} << 1 << 0 << 0 << false;
        QTest::newRow("frame 17, item 1 selected")
            << QStringList{"--frame", "17", "--select", "1"} << 1 << 17 << 1 << false;
        QTest::newRow("markers of item 1") << QStringList{"--select", "1", "--frame", "3", "--markers"} << 1 << 3
                                           << 1 << true;
        QTest::newRow("text selected") << QStringList{"--select", "3", "--frame", "40"} << 1 << 40 << 3 << false;
        QTest::newRow("scene 2") << QStringList{"--scene", "2"} << 2 << 0 << 0 << false;
    }

    void picture()
    {
        QFETCH(QStringList, options);
        QFETCH(int, scene);
        QFETCH(int, frame);
        QFETCH(int, select);
        QFETCH(bool, markers);
        const QString out = Path("out.png");
        QFile::remove(out);
        const TCliRun run = Run(QStringList{FCard, out} + options);
        QCOMPARE(run.Err, QByteArray());
        QCOMPARE(run.Exit, 0);
        const QImage written(out);
        QVERIFY(!written.isNull());

        // The same card opened in this process, as the editor would show it.
        TRenderFixture f;
        QVERIFY(f.Doc->OpenProject(FCard));
        QCOMPARE(written.size(), QSize(f.Card().CardWidth, f.Card().CardHeight));
        f.Card().SetScene(f.Card().SceneAt(scene - 1));
        if (select > 0)
            f.Select(f.Scene()->ItemAt(select - 1));
        f.Doc->Editing().FViewMarkers = markers;
        f.SeekTo(frame);
        const QImage expected = f.Compose();
        QCOMPARE(DifferentPixels(written.convertToFormat(QImage::Format_RGB32), expected), 0);
        if (select > 0) // the decorations are there
            QVERIFY(DifferentPixels(expected, f.Compose([](TComposeInput &in) { in.Playing = true; })) > 0);
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("message");
        QTest::newRow("no scene 3") << QStringList{"--scene", "3"} << 1 << "The card has no scene 3 (it has 2)";
        QTest::newRow("no item 9") << QStringList{"--select", "9"} << 1 << "Scene 1 has no item 9 (it has 3)";
        QTest::newRow("scene 0") << QStringList{"--scene", "0"} << 2 << "--scene counts from 1";
        QTest::newRow("select 0") << QStringList{"--select", "0"} << 2 << "--select counts from 1";
        QTest::newRow("negative frame") << QStringList{"--frame", "-1"} << 2 << "--frame needs a frame of 0 or more";
        QTest::newRow("frame not a number") << QStringList{"--frame", "x"} << 2 << "--frame needs an integer";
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

    // The file holds the format its extension names.
    void formatByExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("png") << "stage.png" << QByteArray("png");
        QTest::newRow("jpg") << "stage.jpg" << QByteArray("jpeg");
        QTest::newRow("JPEG in capitals") << "stage.JPEG" << QByteArray("jpeg");
        QTest::newRow("bmp") << "stage.bmp" << QByteArray("bmp");
    }

    void formatByExtension()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        const TCliRun run = Run({FCard, Path(name)});
        QVERIFY2(run.Exit == 0, run.Err.constData());
        QImageReader reader(Path(name));
        reader.setDecideFormatFromContent(true);
        QCOMPARE(reader.format(), format);
        QVERIFY(!reader.read().isNull());
    }

    void unknownExtensionRefused()
    {
        const TCliRun run = Run({FCard, Path("stage.xyz")});
        QCOMPARE(run.Exit, 2);
        QVERIFY2(run.Err.contains("cannot write pictures of type 'xyz'"), run.Err.constData());
        QVERIFY(!QFile::exists(Path("stage.xyz")));
    }

    void unreadableCardAndUnwritablePicture()
    {
        const TCliRun missing = Run({Path("nothing.orv"), Path("x.png")});
        QCOMPARE(missing.Exit, 1);
        QVERIFY(missing.Err.startsWith("error: "));
        const TCliRun unwritable = Run({FCard, Path("no/such/folder/x.png")});
        QCOMPARE(unwritable.Exit, 1);
        QVERIFY2(unwritable.Err.contains("Cannot write"), unwritable.Err.constData());
    }
};

QTEST_MAIN(TestCliRender)
#include "test_cli_render.moc"
