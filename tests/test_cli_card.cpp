// sitelarks-cli card, resave and info, run as a separate process on real
// project files.
#include "document/registerclasses.h"
#include "commands/carddocument.h"
#include "base/settings.h"
#include "support/clirun.h"
#include "support/filebytes.h"
#include "support/samplecard.h"
#include "support/testenv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray Archive(const char *header, const QByteArray &card)
{
    return header + QByteArray("Card.Dat;" + QByteArray::number(card.size()) + ";").leftJustified(525, ' ') + card;
}

} // namespace

class TestCliCard : public QObject
{
    Q_OBJECT

    QTemporaryDir FDir;
    QString FSample;
    QByteArray FSampleCard;

    QString Path(const QString &name) const { return FDir.filePath(name); }

    TCliRun Run(const QStringList &args) { return RunCli(FDir.path(), args, Path("tmp")); }

private slots:
    void initTestCase()
    {
        // The sample card, saved by the document in a core of this process.
        TTestEnv env;
        RegisterDocumentClasses();
        TCardDocument document;
        document.NewEmptyProject();
        BuildSampleCard(document.Card());
        FSample = Path("sample.orv");
        QVERIFY(document.SaveAs(FSample));
        FSampleCard = ReadBytes(Settings().InstanceTempDir + "Card.Dat");
    }

    void cardWritesTheCardFileAsSavingWould()
    {
        const TCliRun run = Run({"card", FSample});
        QCOMPARE(run.Err, QByteArray());
        QCOMPARE(run.Exit, 0);
        QCOMPARE(run.Out, FSampleCard);
        QVERIFY(run.Out.startsWith("Ver970609\r\n400\r\n100\r\n2\r\n"));
        QCOMPARE(run.Out.count("\n"), run.Out.count("\r\n"));
    }

    void resaveRoundTripsTheCard()
    {
        const QString out = Path("resaved.orv");
        const TCliRun run = Run({"resave", FSample, out});
        QCOMPARE(run.Err, QByteArray());
        QCOMPARE(run.Exit, 0);
        QCOMPARE(Run({"card", out}).Out, FSampleCard);
    }

    void resaveWritesTheCurrentLayout()
    {
        const QByteArray old = "Ver970518\r\n200\r\n50\r\n1\r\nTScene\r\n  Scene 1\r\n  TStage\r\n    255\r\n    \r\n    0\r\n"
                               "    0\r\n    1\r\n    1\r\n  0\r\n";
        WriteBytes(Path("old.orv"), Archive("Ver970518", old));
        const QString out = Path("old-resaved.orv");
        const TCliRun run = Run({"resave", Path("old.orv"), out});
        QCOMPARE(run.Err, QByteArray());
        QCOMPARE(run.Exit, 0);
        QVERIFY(ReadBytes(out).startsWith("Ver970609"));
        const QByteArray card = Run({"card", out}).Out;
        QCOMPARE(card.left(card.indexOf("  TStage")), QByteArray("Ver970609\r\n200\r\n50\r\n1\r\nTScene\r\n  Scene 1\r\n"));
        QVERIFY(card.contains("  TStage\r\n    65280\r\n    255\r\n"));
    }

    void infoDescribesScenesItemsEventsAndMagazines()
    {
        const TCliRun run = Run({"info", FSample});
        QCOMPARE(run.Err, QByteArray());
        QCOMPARE(run.Exit, 0);
        const QString text = QString::fromUtf8(run.Out);
        for (const char *expected :
             {"400 x 100 pixels, 2 scene(s)", "\nScene 1\n", "  stage: colour $00E0F0FF, picture \"Sky\" (background), border 2 px $00800000 shown",
              "  items: 6\n", "    1. Image \"Logo\"\n", "       path: 3 point(s) (30,30) (100,-5) (200,60), speed 4, back and forth, loop 2, pause 3",
              "       at 10: Show: Runner; Change bkd. Color to:\n", "       on click: Goto URL: http://www.example.com/offer.html\n",
              "    4. Image \"2 - Logo\"\n", "    5. Image \"3 - Logo\" (added by an action)\n",
              "       on click: Goto: Scene 2\n", "Image magazine: 2 record(s)\n",
              "  Runner: Runner.bmp, 4 frame(s) of 16 x 16,", "Sound magazine: 1 record(s)\n"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }

    void infoJson()
    {
        const TCliRun run = Run({"info", FSample, "--json"});
        QCOMPARE(run.Exit, 0);
        QJsonParseError error{};
        const QJsonObject info = QJsonDocument::fromJson(run.Out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(info["width"].toInt(), 400);
        QCOMPARE(info["height"].toInt(), 100);
        const QJsonArray scenes = info["scenes"].toArray();
        QCOMPARE(scenes.size(), 2);
        const QJsonObject logo = scenes[0]["items"][0].toObject();
        QCOMPARE(logo["name"].toString(), QString("Logo"));
        QCOMPARE(logo["kind"].toString(), QString("Image"));
        QCOMPARE(logo["pathPoints"].toArray(), (QJsonArray{QJsonArray{30, 30}, QJsonArray{100, -5}, QJsonArray{200, 60}}));
        QCOMPARE(logo["speed"].toInt(), 4);
        QCOMPARE(logo["pathType"].toString(), QString("back and forth"));
        const QJsonArray events = logo["timedEvents"].toArray();
        QCOMPARE(events.size(), 2);
        QCOMPARE(events[0]["time"].toDouble(), 10.0);
        QCOMPARE(events[0]["actions"].toArray(), (QJsonArray{"Show: Runner", "Change bkd. Color to:"}));
        QCOMPARE(events[1]["actions"].toArray(), (QJsonArray{"Play Sound: Ding.wav", "Hide: Runner"}));
        QCOMPARE(logo["userEvents"].toArray(), QJsonArray{"Goto URL: http://www.example.com/offer.html"});
        const QJsonArray images = info["magazines"]["image"].toArray();
        QCOMPARE(images.size(), 2);
        QCOMPARE(images[0]["name"].toString(), QString("Logo"));
        QCOMPARE(images[0]["used"].toInt(), 3);
        QCOMPARE(images[0]["width"].toInt(), 40);
        QCOMPARE(info["magazines"]["sound"][0]["sampleRate"].toInt(), 11025);
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("not an archive") << QStringList{"card", "@"} << QByteArray("PK\x03\x04 a zip archive, not a card") << 1
                                        << QByteArray("error: Not a Sitelarks Project\n");
        QTest::newRow("no card file") << QStringList{"info", "@"} << QByteArray("Ver970609") << 1
                                      << QByteArray("error: Error reading file.\n");
        QTest::newRow("damaged card") << QStringList{"resave", "@", "out.orv"}
                                      << Archive("Ver970609", "Ver970609\r\n468\r\n120\r\n1\r\nTSzene\r\n") << 1
                                      << QByteArray("error: Unknown object class \"TSzene\" in card data\n");
        QTest::newRow("missing file") << QStringList{"card", "missing.orv"} << QByteArray() << 1 << QByteArray("error: Cannot open");
        QTest::newRow("no file named") << QStringList{"card"} << QByteArray() << 2 << QByteArray("error: wrong number of arguments");
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, file);
        QFETCH(int, exit);
        QFETCH(QByteArray, message);
        for (QString &arg : args) {
            if (arg == "@") {
                arg = Path("input.orv");
                WriteBytes(arg, file);
            } else if (arg.endsWith(".orv")) {
                arg = Path(arg);
            }
        }
        const TCliRun run = Run(args);
        QCOMPARE(run.Exit, exit);
        QVERIFY2(run.Err.startsWith(message), run.Err.constData());
        QCOMPARE(run.Out, QByteArray());
        QVERIFY(!QFile::exists(Path("out.orv")));
    }

    void instanceFoldersAreRemovedAfterEachRun()
    {
        QVERIFY(Run({"card", FSample}).Exit == 0);
        QCOMPARE(QDir(Path("tmp/Sitelarks")).entryList({"Tmp*"}, QDir::Dirs | QDir::Hidden), QStringList());
    }
};

QTEST_MAIN(TestCliCard)
#include "test_cli_card.moc"
