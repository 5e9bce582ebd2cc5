// sitelarks-cli package, run as a separate process on real project files:
// per profile the zip's files, the ad page's head and exits, the backup GIF
// decoded with giflib against `frame`, the dropped sounds; a card over the
// budget fails with its numbers; export adds today's connections.
#include "support/clirun.h"
#include "support/renderfixture.h"
#include "support/samplecard.h"
#include "support/testenv.h"

#include "base/findfile.h"
#include "base/settings.h"
#include "commands/carddocument.h"
#include "document/actions.h"
#include "document/itemtext.h"
#include "document/scene.h"
#include "document/registerclasses.h"
#include "publish/description.h"
#include "publish/exportlists.h"
#include "publish/exportpaths.h"

#include <limits>
#include <numeric>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <gif_lib.h>
#include <zip.h>

namespace {

QMap<QString, QByteArray> ReadZip(const QString &path)
{
    QMap<QString, QByteArray> files;
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return files;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(zip, zip_uint64_t(i), 0, &st);
        QByteArray data(qsizetype(st.size), '\0');
        zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        if (file) {
            zip_fread(file, data.data(), st.size);
            zip_fclose(file);
        }
        files.insert(QString::fromUtf8(st.name), data);
    }
    zip_close(zip);
    return files;
}

struct TDecodedGif
{
    QList<QImage> Frames; // each as shown once drawn over the ones before
    QList<QRgb> Table;    // the global colour table
    QList<int> Delays;
    int LoopCount = -1;   // -1: no NETSCAPE block
};

TDecodedGif DecodeGif(const QString &path)
{
    TDecodedGif out;
    int error = 0;
    GifFileType *gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    if (!gif || DGifSlurp(gif) != GIF_OK) {
        if (gif)
            DGifCloseFile(gif, &error);
        return out;
    }
    for (int i = 0; gif->SColorMap && i < gif->SColorMap->ColorCount; ++i)
        out.Table.append(qRgb(gif->SColorMap->Colors[i].Red, gif->SColorMap->Colors[i].Green,
                              gif->SColorMap->Colors[i].Blue));
    QImage canvas(gif->SWidth, gif->SHeight, QImage::Format_ARGB32);
    canvas.fill(0);
    int disposal = DISPOSAL_UNSPECIFIED;
    QRect lastArea;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage &image = gif->SavedImages[i];
        for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e)
            if (image.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE
                && image.ExtensionBlocks[e].ByteCount == 11
                && std::memcmp(image.ExtensionBlocks[e].Bytes, "NETSCAPE2.0", 11) == 0) {
                const ExtensionBlock &data = image.ExtensionBlocks[e + 1];
                out.LoopCount = data.Bytes[1] | (data.Bytes[2] << 8);
            }
        GraphicsControlBlock gcb{};
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &gcb);
        if (disposal == DISPOSE_BACKGROUND)
            for (int y = lastArea.top(); y <= lastArea.bottom(); ++y)
                for (int x = lastArea.left(); x <= lastArea.right(); ++x)
                    canvas.setPixel(x, y, 0);
        const GifImageDesc &d = image.ImageDesc;
        const ColorMapObject *map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                if (index == gcb.TransparentColor)
                    continue;
                const GifColorType c = map->Colors[index];
                canvas.setPixel(d.Left + x, d.Top + y, qRgb(c.Red, c.Green, c.Blue));
            }
        out.Frames.append(canvas.convertToFormat(QImage::Format_RGB32));
        out.Delays.append(gcb.DelayTime);
        disposal = gcb.DisposalMode;
        lastArea = QRect(d.Left, d.Top, d.Width, d.Height);
    }
    DGifCloseFile(gif, &error);
    return out;
}

// The picture with every pixel at the nearest colour of the table (the first
// of equals), as a backup image whose colours did not fit shows it.
QImage InTable(const QImage &picture, const QList<QRgb> &table)
{
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, QRgb> nearest;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = out.pixel(x, y);
            if (!nearest.contains(c)) {
                qint64 best = std::numeric_limits<qint64>::max();
                for (int i = 1; i < table.size(); ++i) {
                    const int dr = qRed(c) - qRed(table[i]), dg = qGreen(c) - qGreen(table[i]),
                              db = qBlue(c) - qBlue(table[i]);
                    const qint64 d = 3LL * dr * dr + 4LL * dg * dg + 2LL * db * db;
                    if (d < best) {
                        best = d;
                        nearest[c] = table[i] | 0xFF000000u;
                    }
                }
            }
            out.setPixel(x, y, nearest[c]);
        }
    return out;
}

QString Head(const QString &page)
{
    return page.left(page.indexOf("</head>"));
}

} // namespace

class TestCliPackage : public QObject
{
    Q_OBJECT

    QTemporaryDir FDir;
    QString FSample, FTwoExits, FHeavy;
    QStringList FSamplePictures;

    QString Path(const QString &name) const { return FDir.filePath(name); }
    TCliRun Run(const QStringList &args) { return RunCli(FDir.path(), args, Path("tmp")); }

    QJsonObject Package(const QString &card, const QString &zip, const QString &profile, int expectExit = 0)
    {
        const TCliRun run = Run({"package", card, zip, "--profile", profile, "--json"});
        if (run.Exit != expectExit)
            qWarning("exit %d: %s", run.Exit, run.Err.constData());
        return run.Exit == expectExit ? QJsonDocument::fromJson(run.Out).object() : QJsonObject();
    }

    QImage Frame(const QString &card, int tick)
    {
        const QString png = Path(QStringLiteral("frame-%1.png").arg(tick));
        const TCliRun run = Run({"frame", card, png, "--frame", QString::number(tick)});
        return run.Exit == 0 ? QImage(png).convertToFormat(QImage::Format_RGB32) : QImage();
    }

    void SampleCards()
    {
        TTestEnv env;
        TCardDocument document;
        document.NewEmptyProject();
        BuildSampleCard(document.Card());
        // A blinking text draws random colours, which no two plays share.
        for (TBaseObject *scene : document.Card().Scenes.List)
            for (TBaseObject *item : static_cast<TScene *>(scene)->Items.List)
                if (auto *text = dynamic_cast<TItemText *>(static_cast<TItemBase *>(item)->FGfx))
                    text->SetEffect(teBlink, false);
        FSample = Path("sample.orv");
        QVERIFY(document.SaveAs(FSample));
        QVERIFY(document.OpenProject(FSample));
        TExportLists lists;
        BuildDescription(document.Card(), "index", lists);
        for (const QString &entry : lists.ExportImageList)
            FSamplePictures.append(ReplaceIllegalHtmlChars(entry.mid(entry.indexOf('\\') + 1)) + ".gif");

        // A second address on another item: two click tags.
        TItemBase *other = document.Card().SceneAt(0)->ItemAt(3);
        auto *url = AddAction<TActionGotoURL>(other, UserEvents(other), true);
        url->FURL = QStringLiteral("https://example.org/second?a=1&b=</script>");
        FTwoExits = Path("two-exits.orv");
        QVERIFY(document.SaveAs(FTwoExits));

        // The background picture made of noise, which no compression makes small.
        QRandomGenerator random(17);
        QImage noise(500, 400, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, random.generate() | 0xFF000000u);
        const QString sky = FindPathNoCase(Settings().InstanceTempDir + "Image/Sky.bmp");
        QVERIFY(!sky.isEmpty());
        QVERIFY(noise.save(sky, "BMP"));
        FHeavy = Path("heavy.orv");
        QVERIFY(document.SaveAs(FHeavy));
    }

private slots:
    void initTestCase()
    {
        RegisterDocumentClasses();
        SampleCards();
    }

    void profile_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("loopCount");
        QTest::addColumn<int>("frameTicks");
        QTest::addColumn<int>("fileLimit");
        QTest::newRow("google-ads") << "google-ads" << "" << 1 << 6 << 40;
        QTest::newRow("ad-manager") << "ad-manager" << "%%CLICK_URL_UNESC%%" << 1 << 6 << 40;
        QTest::newRow("cm360") << "cm360" << "" << 2 << 1 << 100;
        QTest::newRow("iab") << "iab" << "" << 2 << 1 << 15;
    }

    void profile()
    {
        QFETCH(QString, profile);
        QFETCH(QString, prefix);
        QFETCH(int, loopCount);
        QFETCH(int, frameTicks);
        QFETCH(int, fileLimit);
        const QString zip = Path(profile + ".zip");
        const QJsonObject report = Package(FSample, zip, profile);
        QVERIFY(!report.isEmpty());
        QCOMPARE(report["pass"].toBool(), true);

        // Only the page, the pictures the card names and the player.
        const QMap<QString, QByteArray> files = ReadZip(zip);
        QStringList expected = FSamplePictures + QStringList{"index.html", "sitelarks-player.js"};
        expected.sort();
        QCOMPARE(files.keys(), expected);
        QCOMPARE(report["bytes"].toDouble(), double(QFileInfo(zip).size()));

        const QString page = QString::fromUtf8(files.value("index.html"));
        const QString head = Head(page);
        QVERIFY(head.contains("<meta name=\"ad.size\" content=\"width=400,height=100\">"));
        QVERIFY2(head.contains("var clickTag = \"" + prefix + "http://www.example.com/offer.html\";"), qPrintable(head));
        QVERIFY(!head.contains("clickTag1"));
        const QString body = page.mid(head.size());
        QVERIFY(body.contains("var exits = {\"http://www.example.com/offer.html\": \"clickTag\"};"));
        QVERIFY(body.contains("window.open(url, '_blank')"));
        QCOMPARE(body.contains("var unserved = \"%%CLICK_URL_UNESC%%\";"), !prefix.isEmpty());
        QVERIFY(body.indexOf("sitelarks-player.js") < body.indexOf("var exits"));

        // The sound and the other exported files stay out, and the report says so.
        QStringList dropped;
        for (const QJsonValue &d : report["dropped"].toArray())
            dropped.append(d["file"].toString() + ": " + d["why"].toString());
        QVERIFY2(dropped.join('\n').contains(QRegularExpression("^Ding\\.wav: sound: .* allows no audio$",
                                                                QRegularExpression::MultilineOption)),
                 qPrintable(dropped.join('\n')));
        QVERIFY(dropped.join('\n').contains("Ding.wav.au: "));
        QVERIFY(dropped.join('\n').contains("index.dsc: "));

        // The rules with their numbers.
        const QJsonArray rules = report["rules"].toArray();
        QCOMPARE(rules.size(), 4);
        QCOMPARE(rules[0]["rule"].toString(), QString("zip size"));
        QCOMPARE(rules[0]["limit"].toDouble(), 153600.0);
        QCOMPARE(rules[1]["value"].toDouble(), double(files.size()));
        QCOMPARE(rules[1]["limit"].toDouble(), double(fileLimit));
        QCOMPARE(rules[3]["value"].toDouble(), double(loopCount + 1));

        // The backup beside the zip: 15 s of play, frame by frame as `frame` draws it.
        const QJsonObject backup = report["backup"].toObject();
        const QString gifPath = Path(profile + "-backup.gif");
        QCOMPARE(QDir::fromNativeSeparators(backup["animated"].toString()), QFileInfo(gifPath).absoluteFilePath());
        const TDecodedGif gif = DecodeGif(gifPath);
        QCOMPARE(gif.Frames.size(), backup["frames"].toInt());
        QVERIFY(gif.Frames.size() > 1);
        QCOMPARE(gif.LoopCount, loopCount);
        QList<int> delays;
        for (const QJsonValue &d : backup["delays"].toArray())
            delays.append(d.toInt());
        QCOMPARE(gif.Delays, delays);
        const int frameMs = 40 * frameTicks;
        QCOMPARE(std::accumulate(delays.begin(), delays.end(), 0) * 10, 15000 / frameMs * frameMs);
        const QJsonArray ticks = backup["firstTicks"].toArray();
        QCOMPARE(ticks.first().toInt(), 0);
        for (int i = 1; i < ticks.size(); ++i)
            QCOMPARE(delays[i - 1] * 10, (ticks[i].toInt() - ticks[i - 1].toInt()) * 40);
        // Each pixel as `frame` draws it: the same colour when the colours
        // fit one table, else the table's nearest.
        const bool exact = backup["exactColors"].toBool();
        const auto shown = [&](const QImage &picture) { return exact ? picture : InTable(picture, gif.Table.mid(0, backup["colors"].toInt())); };
        QCOMPARE(gif.Frames.first(), shown(Frame(FSample, 0)));
        QCOMPARE(gif.Frames.last(), shown(Frame(FSample, ticks.last().toInt())));
        // The still backup is the last frame alone.
        const TDecodedGif still = DecodeGif(Path(profile + "-backup-static.gif"));
        QCOMPARE(still.Frames.size(), 1);
        QCOMPARE(still.Frames.first(), gif.Frames.last());
    }

    void severalAddressesNumberTheClickTags()
    {
        const QString zip = Path("two.zip");
        const QJsonObject report = Package(FTwoExits, zip, "cm360");
        QVERIFY(!report.isEmpty());
        const QString page = QString::fromUtf8(ReadZip(zip).value("index.html"));
        const QString head = Head(page);
        QVERIFY(head.contains("var clickTag1 = \"http://www.example.com/offer.html\";"));
        // Written so that it cannot end the script.
        QVERIFY2(head.contains("var clickTag2 = \"https://example.org/second?a=1&b=\\u003c/script\\u003e\";"),
                 qPrintable(head));
        QVERIFY(!head.contains("var clickTag ="));
        QVERIFY(page.contains("\"http://www.example.com/offer.html\": \"clickTag1\", "
                              "\"https://example.org/second?a=1&b=\\u003c/script\\u003e\": \"clickTag2\""));
        QCOMPARE(page.count("</script>"), page.count("<script"));
    }

    void aCardOverBudgetFailsWithTheNumbers()
    {
        const QString zip = Path("heavy.zip");
        const TCliRun run = Run({"package", FHeavy, zip, "--profile", "google-ads"});
        QCOMPARE(run.Exit, 1);
        QVERIFY(QFileInfo(zip).size() > 153600);
        const QString text = QString::fromUtf8(run.Out);
        QVERIFY2(text.contains(QStringLiteral("FAIL zip size: %1 bytes of 153600 bytes\n").arg(QFileInfo(zip).size())),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("pass files: %1 files of 40 files\n").arg(ReadZip(zip).size())));
        QVERIFY(QFile::exists(Path("heavy-backup.gif")));

        const QJsonObject report = Package(FHeavy, zip, "iab", 1);
        QCOMPARE(report["pass"].toBool(), false);
        const QJsonObject size = report["rules"].toArray()[0].toObject();
        QCOMPARE(size["pass"].toBool(), false);
        QCOMPARE(size["value"].toDouble(), double(QFileInfo(zip).size()));
    }

    void wrongArguments()
    {
        const TCliRun run = Run({"package", FSample, Path("x.zip"), "--profile", "adwords"});
        QCOMPARE(run.Exit, 2);
        QVERIFY(run.Err.contains("google-ads, ad-manager, cm360, iab"));
        QVERIFY(!QFile::exists(Path("x.zip")));
        QCOMPARE(Run({"package", Path("none.orv"), Path("x.zip")}).Exit, 1);
    }

    void exportAddsTodaysConnectionsAndTheBudget()
    {
        const TCliRun run = Run({"export", FSample, Path("web/promo"), "--json"});
        QCOMPARE(run.Exit, 0);
        const QJsonObject json = QJsonDocument::fromJson(run.Out).object();
        const double bytes = json["bytes"]["browser"].toDouble();
        QVERIFY(bytes > 0);
        const QJsonArray rows = json["connections"].toArray();
        QCOMPARE(rows.size(), 3);
        const struct { const char *name; double mbit; int ms; } want[3] = {{"3G", 1.6, 300}, {"4G", 12, 100},
                                                                           {"cable", 50, 20}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(rows[i]["connection"].toString(), QString(want[i].name));
            QCOMPARE(rows[i]["mbitPerSecond"].toDouble(), want[i].mbit);
            QCOMPARE(rows[i]["latencyMs"].toInt(), want[i].ms);
            const double seconds = 2.0 * want[i].ms / 1000 + bytes * 8 / (want[i].mbit * 1e6);
            QCOMPARE(rows[i]["seconds"].toDouble(), std::round(seconds * 100) / 100);
        }
        QVERIFY(rows[0]["seconds"].toDouble() > rows[2]["seconds"].toDouble());
        const QJsonObject budget = json["budget"].toObject();
        QCOMPARE(budget["profile"].toString(), QString("iab"));
        QCOMPARE(budget["rules"].toArray().size(), 4);
        QCOMPARE(budget["pass"].toBool(), true);
        // The modem table stays.
        QCOMPARE(json["rows"].toArray().size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestCliPackage)
#include "test_cli_package.moc"
