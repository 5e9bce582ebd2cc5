// sitelarks-cli trace on a real project file: the state line after the start
// and after every tick, scene changes, clicks, playing one scene, a seek, and
// the errors for bad arguments and bad files.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "commands/carddocument.h"
#include "support/cardbuilder.h"
#include "support/clirun.h"

#include <memory>

namespace {

struct TRun
{
    int Code = -1;
    QList<QJsonObject> Lines;
    QString Err;
};

QJsonObject ItemNamed(const QJsonObject &line, const QString &name)
{
    for (const QJsonValue &item : line.value("items").toArray())
        if (item.toObject().value("name").toString() == name)
            return item.toObject();
    return {};
}

QStringList Events(const QJsonObject &line)
{
    QStringList events;
    for (const QJsonValue &event : line.value("events").toArray())
        events.append(event.toString());
    return events;
}

} // namespace

class TestTrace : public QObject
{
    Q_OBJECT

    QTemporaryDir FHome;
    QString FCardPath;

    TRun Run(const QStringList &args) const
    {
        const TCliRun cli = RunCli(FHome.path(), QStringList{"trace"} + args);
        TRun run;
        run.Code = cli.Exit;
        for (const QByteArray &line : cli.Out.split('\n'))
            if (!line.isEmpty())
                run.Lines.append(QJsonDocument::fromJson(line).object());
        run.Err = QString::fromUtf8(cli.Err);
        return run;
    }

private slots:
    // Scene 1: a ball rolling right along the top at 10 pixels a frame that plays a sound at
    // frame 0 and goes to scene 2 at frame 5; a button whose click turns the
    // background blue and brings a star in. Scene 2: a ball looping a sound.
    void initTestCase()
    {
        TCardTestEnv env;
        TCardDocument document;
        document.NewEmptyProject();
        TCard &card = document.Card();
        for (const char *name : {"ball", "button", "star"})
            WritePicture(ImageFolder(), QLatin1String(name), 20, 10);
        TScene *first = card.CurrentScene;
        TScene *second = card.AddScene();
        card.SetScene(first);

        TItemBase *ball = AddImageItem(first, "ball", 0, 0);
        ball->FPathPoints = {PackPoint(0, 0), PackPoint(50, 0), PackPoint(100, 0)};
        ball->FPathSpeed = 10;
        ball->FPathLoop = -1;
        ball->FPathDirType = 0;
        ball->RebuildCurve();
        AddAction<TActionPlaySound>(ball, AddTimedEvent(ball, 0)->FActions, false)->FSoundFile = "start.wav";
        AddAction<TActionGotoScene>(ball, AddTimedEvent(ball, 5)->FActions, false)->SetScene(second);

        TItemBase *button = AddImageItem(first, "button", 200, 60);
        AddAction<TActionChangeColor>(button, UserEvents(button), true)->FColor = 0x00FF0000;
        TItemBase *star = AddImageItem(first, "star", 300, 60);
        auto *add = new TActionAddItem(button);
        add->SetItem(star);
        UserEvents(button).Add(add);
        add->Bind(&UserEvents(button), true);

        TItemBase *other = AddImageItem(second, "ball", 40, 40);
        auto *music = AddAction<TActionPlaySound>(other, AddTimedEvent(other, 0)->FActions, false);
        music->FSoundFile = "music.wav";
        music->FLoop = true;

        FCardPath = FHome.path() + "/card.orv";
        QVERIFY(document.SaveAs(FCardPath));
    }

    void playsTheCard()
    {
        const TRun run = Run({FCardPath, "--frames", "8"});
        QCOMPARE(run.Code, 0);
        QCOMPARE(run.Lines.size(), 9);
        const QJsonObject start = run.Lines[0];
        QCOMPARE(start.value("frame").toInt(), 0);
        QCOMPARE(start.value("scene").toString(), QString("Scene 1"));
        QCOMPARE(Events(start), QStringList{"play start.wav"});
        QCOMPARE(start.value("items").toArray().size(), 3); // in painting order
        QCOMPARE(start.value("items").toArray()[0].toObject().value("name").toString(), QString("ball"));
        const QJsonObject star = ItemNamed(start, "star");
        QVERIFY(!star.value("shown").toBool() && !star.value("active").toBool());

        for (int tick = 0; tick < 5; ++tick) {
            const QJsonObject ball = ItemNamed(run.Lines[tick], "ball");
            QCOMPARE(run.Lines[tick].value("frame").toInt(), tick);
            QCOMPARE(ball.value("x").toInt(), 10 * tick);
            QCOMPARE(ball.value("y").toInt(), 0);
            QVERIFY(ball.value("shown").toBool() && ball.value("active").toBool());
            QCOMPARE(ball.value("anim").toInt(), 0);
        }
        // Frame 5 asks for scene 2: it starts at its frame 0 within the same tick.
        QCOMPARE(run.Lines[5].value("scene").toString(), QString("Scene 2"));
        QCOMPARE(run.Lines[5].value("frame").toInt(), 0);
        QCOMPARE(Events(run.Lines[5]), (QStringList{"scene Scene 2", "loop music.wav"}));
        QCOMPARE(ItemNamed(run.Lines[5], "ball").value("x").toInt(), 40);
        QCOMPARE(run.Lines[8].value("frame").toInt(), 3);
        QVERIFY(Events(run.Lines[8]).isEmpty());
    }

    void clicks()
    {
        const TRun run = Run({FCardPath, "--frames", "3", "--click", "200,60@2", "--click", "0,0@2"});
        QCOMPARE(run.Code, 0);
        QCOMPARE(run.Lines.size(), 4);
        QVERIFY(!ItemNamed(run.Lines[1], "star").value("shown").toBool());
        QCOMPARE(Events(run.Lines[2]), QStringList{"color 0x0000FF"});
        const QJsonObject star = ItemNamed(run.Lines[2], "star");
        QVERIFY(star.value("shown").toBool() && star.value("active").toBool());
        QCOMPARE(star.value("x").toInt(), 300);
    }

    void playsOneScene()
    {
        const TRun run = Run({FCardPath, "--scene", "2", "--frames", "2"});
        QCOMPARE(run.Code, 0);
        QCOMPARE(run.Lines.size(), 3);
        QCOMPARE(run.Lines[0].value("scene").toString(), QString("Scene 2"));
        QCOMPARE(Events(run.Lines[0]), QStringList{"loop music.wav"});
        QCOMPARE(run.Lines[2].value("frame").toInt(), 2);
    }

    void seeks()
    {
        const TRun run = Run({FCardPath, "--seek", "7"});
        QCOMPARE(run.Code, 0);
        QCOMPARE(run.Lines.size(), 1);
        const QJsonObject line = run.Lines[0];
        QCOMPARE(line.value("frame").toInt(), 7);
        QCOMPARE(line.value("scene").toString(), QString("Scene 1")); // no scene jumps in a seek
        QVERIFY(Events(line).isEmpty());
        QCOMPARE(ItemNamed(line, "ball").value("x").toInt(), 70);
        QVERIFY(!ItemNamed(line, "star").value("active").toBool());
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad click") << QStringList{"@CARD", "--click", "1,2"} << 2 << "--click needs X,Y@FRAME";
        QTest::newRow("scene 0") << QStringList{"@CARD", "--scene", "0"} << 2 << "--scene counts from 1";
        QTest::newRow("no such scene") << QStringList{"@CARD", "--scene", "3"} << 1 << "The card has no scene 3";
        QTest::newRow("negative frames") << QStringList{"@CARD", "--frames", "-1"} << 2 << "--frames";
        QTest::newRow("missing file") << QStringList{"@HOME/none.orv"} << 1 << "error: ";
        QTest::newRow("not a project") << QStringList{"@HOME/config"} << 1 << "error: ";
    }

    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        for (QString &arg : args)
            arg.replace("@CARD", FCardPath).replace("@HOME", FHome.path());
        const TRun run = Run(args);
        QCOMPARE(run.Code, code);
        QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
        QVERIFY(run.Lines.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTrace)
#include "test_trace.moc"
