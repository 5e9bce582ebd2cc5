// The download estimate: byte totals of a published folder, the three modem
// rows of both columns, the average streaming rate and its rating.
#include "base/error.h"
#include "publish/statistics.h"
#include "base/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void WriteSized(const QString &path, qint64 size)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(QByteArray(size, 'x')), size);
}

QList<int> Column(const TPerformanceEstimate &e, bool zip)
{
    QList<int> values;
    for (const TModemRow &row : e.Rows)
        values.append(zip ? row.Netscape : row.Explorer);
    return values;
}

} // namespace

class TestStatistics : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TSettings &s = Settings();
        s.ByteRateM14 = 1024;
        s.ByteRateM28 = 2048;
        s.ByteRateM33 = 1024;
        s.SecondsWarningLevel1 = 20;
        s.SecondsWarningLevel2 = 40;
    }

    void workedExample()
    {
        // 2 scenes, 40960 bytes of media, a 2048-byte page, a 30720-byte ZIP archive
        const TPerformanceEstimate e = EstimatePerformance({40960, 2048, 30720, 0}, 2);
        QCOMPARE(e.Rows.size(), 3);
        QCOMPARE(e.Rows[0].Modem, QString("14.4"));
        QCOMPARE(e.Rows[1].Modem, QString("28.8"));
        QCOMPARE(e.Rows[2].Modem, QString("33.6"));
        QCOMPARE(Column(e, true), (QList<int>{52, 26, 52}));  // 20 + 32, 10 + 16
        QCOMPARE(Column(e, false), (QList<int>{22, 11, 22})); // no CAB archive: the page only
        QCOMPARE(e.StreamingSeconds, 10);
        QCOMPARE(e.Rating, QString("fast"));
        QCOMPARE(e.SceneCount, 2);
        QCOMPARE(e.Totals.Zip, 30720);
    }

    void withoutMedia()
    {
        const TPerformanceEstimate e = EstimatePerformance({0, 1500, 0, 0}, 3);
        QCOMPARE(e.StreamingSeconds, 1);
        QCOMPARE(e.Rating, QString("fast"));
        QCOMPARE(Column(e, true), (QList<int>{1, 1, 1})); // 1500/1024 = 1.46, 1500/2048 = 0.73
    }

    void rating_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("rating");
        QTest::newRow("19") << 19 << "fast";
        QTest::newRow("exactly 20") << 20 << "average";
        QTest::newRow("39") << 39 << "average";
        QTest::newRow("exactly 40") << 40 << "slow";
        QTest::newRow("90") << 90 << "slow";
    }
    void rating()
    {
        QFETCH(int, seconds);
        QFETCH(QString, rating);
        const int scenes = 3;
        const TPerformanceEstimate e = EstimatePerformance({qint64(seconds) * scenes * 2048, 0, 0, 0}, scenes);
        QCOMPARE(e.StreamingSeconds, seconds);
        QCOMPARE(e.Rating, rating);
    }

    void warningLevelsFromTheSettings()
    {
        Settings().SecondsWarningLevel1 = 5;
        Settings().SecondsWarningLevel2 = 8;
        QCOMPARE(EstimatePerformance({6 * 2048, 0, 0, 0}, 1).Rating, QString("average"));
        QCOMPARE(EstimatePerformance({8 * 2048, 0, 0, 0}, 1).Rating, QString("slow"));
    }

    void halvesGoToTheEvenNeighbour_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("2.49") << 2.49 << 2;
        QTest::newRow("2.51") << 2.51 << 3;
        QTest::newRow("52") << 52.0 << 52;
    }
    void halvesGoToTheEvenNeighbour()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(NearestEven(value), expected);
    }

    void rowsRoundHalvesToEven()
    {
        // 14.4: 2560 / 1024 = 2.5 -> 2; 28.8: 1.25 -> 1; streaming 1.25 -> 1
        TPerformanceEstimate e = EstimatePerformance({2560, 0, 0, 0}, 1);
        QCOMPARE(Column(e, true), (QList<int>{2, 1, 2}));
        // 3584 / 1024 = 3.5 -> 4; 28.8: 1.75 -> 2
        e = EstimatePerformance({3584, 0, 0, 0}, 1);
        QCOMPARE(Column(e, true), (QList<int>{4, 2, 4}));
        QCOMPARE(e.StreamingSeconds, 2);
    }

    void ratesFromTheSettings()
    {
        Settings().ByteRateM14 = 1000;
        Settings().ByteRateM28 = 3000;
        Settings().ByteRateM33 = 4000;
        const TPerformanceEstimate e = EstimatePerformance({12000, 0, 6000, 12000}, 1);
        QCOMPARE(Column(e, true), (QList<int>{18, 6, 4}));
        QCOMPARE(Column(e, false), (QList<int>{24, 8, 6}));
        QCOMPARE(e.StreamingSeconds, 4);
    }

    void zeroRateIsAnError()
    {
        Settings().ByteRateM28 = 0;
        QVERIFY_THROWS_EXCEPTION(SitelarksError, EstimatePerformance({100, 0, 0, 0}, 1));
    }

    void totalsOfAPublishedFolder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString f = dir.path() + u'/';
        WriteSized(f + "a.gif", 100);
        WriteSized(f + "B.GIF", 20);
        WriteSized(f + "s.au", 300);
        WriteSized(f + "card.html", 40);
        WriteSized(f + "card.dsc", 999);
        WriteSized(f + "player.zip", 5000);
        WriteSized(f + "player.cab", 7000);
        WriteSized(f + "README.md", 11);
        QDir().mkpath(f + "sub.gif");
        WriteSized(f + "sub.gif/inner.gif", 12345);
        const TPublishedTotals totals = TotalPublishedFiles(f);
        QCOMPARE(totals.Media, 420);
        QCOMPARE(totals.Page, 40);
        QCOMPARE(totals.Zip, 5000);
        QCOMPARE(totals.Cab, 7000);

        const TPublishedTotals none = TotalPublishedFiles(f + "missing/");
        QCOMPARE(none.Media + none.Page + none.Zip + none.Cab, 0);
    }

    void estimateOfAPublishPath()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path() + "/shop/";
        QDir().mkpath(folder);
        WriteSized(folder + "logo.gif", 40960);
        WriteSized(folder + "shop.html", 2048);
        WriteSized(folder + "player.zip", 30720);
        const TPerformanceEstimate e = EstimatePublishedPath(dir.path() + "/shop.orv", 2);
        QCOMPARE(Column(e, true), (QList<int>{52, 26, 52}));
        QCOMPARE(e.Rating, QString("fast"));
    }
};

QTEST_MAIN(TestStatistics)
#include "test_statistics.moc"
