// sitelarks-cli describe, export and snapshot, run as a separate process on
// the build's example cards and on the sample card.
#include "document/registerclasses.h"
#include "publish/description.h"
#include "publish/exportlists.h"
#include "commands/carddocument.h"
#include "base/settings.h"
#include "support/clirun.h"
#include "support/samplecard.h"
#include "support/testenv.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString Example(const QString &name)
{
    return QStringLiteral(SITELARKS_EXAMPLES_DIR "/") + name;
}

} // namespace

class TestCliPublish : public QObject
{
    Q_OBJECT

    QTemporaryDir FDir;
    QString FSample;
    QString FSampleDescription;
    QString FBadSound;

    QString Path(const QString &name) const { return FDir.filePath(name); }

    TCliRun Run(const QStringList &args) { return RunCli(FDir.path(), args, Path("tmp")); }

private slots:
    void initTestCase()
    {
        TTestEnv env;
        RegisterDocumentClasses();
        TCardDocument document;
        document.NewEmptyProject();
        BuildSampleCard(document.Card());
        FSample = Path("sample.orv");
        QVERIFY(document.SaveAs(FSample));
        // The same card with a damaged sound.
        {
            QFile wav(Settings().InstanceTempDir + "Sound/Ding.wav");
            QVERIFY(wav.open(QIODevice::WriteOnly));
            wav.write("RIFF and nothing more");
        }
        FBadSound = Path("badsound.orv");
        QVERIFY(document.SaveAs(FBadSound));
        // what a reopened card describes
        QVERIFY(document.OpenProject(FSample));
        TExportLists lists;
        FSampleDescription = BuildDescription(document.Card(), "promo", lists);
    }

    void describePrintsTheDescription()
    {
        const TCliRun run = Run({"describe", FSample, "--name", "promo"});
        QCOMPARE(run.Err, QByteArray());
        QCOMPARE(run.Exit, 0);
        QCOMPARE(run.Out, FSampleDescription.toUtf8() + "\n");

        const TCliRun byFile = Run({"describe", FSample});
        QCOMPARE(byFile.Exit, 0);
        QVERIFY(byFile.Out.startsWith("sample/ver970815;2;S;Scene 1;"));
    }

    void describeAMissingCard()
    {
        const TCliRun run = Run({"describe", Path("none.orv")});
        QCOMPARE(run.Exit, 1);
        QVERIFY(!run.Err.isEmpty());
        QCOMPARE(Run({"describe"}).Exit, 2);
    }

    void exportPrintsTheEstimate()
    {
        const TCliRun run = Run({"export", FSample, Path("web/promo.orv")});
        QCOMPARE(run.Err, QByteArray());
        QCOMPARE(run.Exit, 0);
        const QString text = QString::fromUtf8(run.Out);
        QVERIFY2(text.contains("Download performance for current Sitelark: fast\n"), qPrintable(text));
        QVERIFY(text.contains("Current Sitelarks first scene will start playing after:\n"));
        QVERIFY(text.contains(QRegularExpression("\\n  Modem +Netscape +Explorer\\n  14\\.4 +\\d+ sec\\. +\\d+ sec\\.\\n"
                                                 "  28\\.8 +\\d+ sec\\. +\\d+ sec\\.\\n  33\\.6 +\\d+ sec\\. +\\d+ sec\\.\\n")));
        QVERIFY(text.contains(QRegularExpression("Average streaming rate \\d+ seconds per scene\\.\\n$")));
        QFile dsc(Path("web/promo/promo.dsc"));
        QVERIFY(dsc.open(QIODevice::ReadOnly));
        QCOMPARE(dsc.readAll(), FSampleDescription.toUtf8());
        QVERIFY(QFile::exists(Path("web/promo/promo.html")));
        QVERIFY(QFile::exists(Path("web/promo/Logo.gif")));
        QVERIFY(QFile::exists(Path("web/promo/Ding.wav.au")));
    }

    void exportAsJson()
    {
        const TCliRun run = Run({"export", Example("02-two-scenes.orv"), Path("json/spring"), "--json"});
        QCOMPARE(run.Exit, 0);
        QJsonParseError error;
        const QJsonObject json = QJsonDocument::fromJson(run.Out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(json["rating"].toString(), QString("fast"));
        QCOMPARE(json["scenes"].toInt(), 2);
        const QJsonArray rows = json["rows"].toArray();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].toObject()["modem"].toString(), QString("14.4"));
        QVERIFY(rows[0].toObject()["netscape"].toInt() >= rows[1].toObject()["netscape"].toInt());
        QVERIFY(json["streamingRate"].toInt() >= 1);
        QCOMPARE(json["page"].toString(), Path("json/spring/spring.html"));
        const qint64 media = qint64(json["bytes"].toObject()["media"].toDouble());
        qint64 onDisk = 0;
        for (const QFileInfo &file : QDir(Path("json/spring")).entryInfoList({"*.gif", "*.au"}, QDir::Files))
            onDisk += file.size();
        QCOMPARE(media, onDisk);
        QVERIFY(json["files"].toArray().contains(QJsonValue("sky.gif")));
    }

    void exportWithADamagedSoundFails()
    {
        const TCliRun run = Run({"export", FBadSound, Path("bad/promo"), "--json"});
        QCOMPARE(run.Exit, 1);
        QVERIFY2(run.Err.endsWith("error: the export is incomplete: Sound\\Ding.wav could not be published\n"),
                 run.Err.constData());
        const QJsonObject json = QJsonDocument::fromJson(run.Out).object();
        QCOMPARE(json["missing"].toArray(), QJsonArray({"Sound\\Ding.wav"}));
        QVERIFY(!json["files"].toArray().contains(QJsonValue("Ding.wav.au")));
        QVERIFY(!QFile::exists(Path("bad/promo/Ding.wav.au")));
        const TCliRun whole = Run({"export", FSample, Path("good/promo"), "--json"});
        QCOMPARE(whole.Exit, 0);
        QCOMPARE(QJsonDocument::fromJson(whole.Out).object()["missing"].toArray(), QJsonArray());
    }

    // A path ending in a separator is the folder to publish into, under the
    // card's name; publishing there again replaces the earlier export and
    // counts only what this one wrote.
    void exportIntoAFolder()
    {
        const TCliRun first = Run({"export", Example("02-two-scenes.orv"), Path("site") + "/", "--json"});
        QVERIFY2(first.Exit == 0, first.Err.constData());
        const QJsonObject json = QJsonDocument::fromJson(first.Out).object();
        QCOMPARE(json["page"].toString(), Path("site/02-two-scenes/02-two-scenes.html"));
        QVERIFY(QFile::exists(Path("site/02-two-scenes/02-two-scenes.dsc")));
        QCOMPARE(QDir(Path("site")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"02-two-scenes"});

        QFile earlier(Path("site/02-two-scenes/left-over.gif"));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write(QByteArray(200000, 'x'));
        earlier.close();
        const TCliRun again = Run({"export", Example("02-two-scenes.orv"), Path("site") + "/", "--json"});
        QCOMPARE(again.Exit, 0);
        const QJsonObject second = QJsonDocument::fromJson(again.Out).object();
        QCOMPARE(second["bytes"], json["bytes"]);
        QCOMPARE(second["rows"], json["rows"]);
        QVERIFY(!QFile::exists(Path("site/02-two-scenes/left-over.gif")));
    }

    void exportReplacesIllegalCharacters()
    {
        const TCliRun run = Run({"export", FSample, Path("odd name (2).orv")});
        QCOMPARE(run.Exit, 0);
        QCOMPARE(run.Err, QByteArray("note: =;/#?: %() are illegal characters for HTML files. "
                                     "The file name will be changed to odd_name__2_.\n"));
        QVERIFY(QFile::exists(Path("odd_name__2_/odd_name__2_.html")));
        QVERIFY(!QFileInfo::exists(Path("odd name (2)")));
    }

    void snapshotWritesAGif()
    {
        const TCliRun run = Run({"snapshot", Example("02-two-scenes.orv"), Path("shot.gif"), "--scene", "2", "--frame", "5"});
        QCOMPARE(run.Err, QByteArray());
        QCOMPARE(run.Exit, 0);
        QCOMPARE(QString::fromUtf8(run.Out).trimmed(), Path("shot.gif"));
        const QImage shot(Path("shot.gif"));
        QCOMPARE(shot.size(), QSize(468, 60));
        // scene 2's stage colour (255, 244, 220) inside its border
        const QRgb pixel = shot.pixel(460, 55);
        QVERIFY(qAbs(qRed(pixel) - 255) <= 6 && qAbs(qGreen(pixel) - 244) <= 6 && qAbs(qBlue(pixel) - 220) <= 6);

        QCOMPARE(Run({"snapshot", Example("02-two-scenes.orv"), Path("x.gif"), "--scene", "3"}).Exit, 1);
        QCOMPARE(Run({"snapshot", Example("02-two-scenes.orv"), Path("x.gif"), "--frame", "-1"}).Exit, 2);
        QCOMPARE(Run({"snapshot", Example("02-two-scenes.orv"), Path("nofolder/x.gif")}).Exit, 1);
    }
};

QTEST_MAIN(TestCliPublish)
#include "test_cli_publish.moc"
