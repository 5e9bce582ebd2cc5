// Path files: both header layouts written and read back, loading moves the
// file's path to the item's start, and a file that fails anywhere leaves the
// item's path as it was.
#include <QtTest>

#include "base/error.h"
#include "document/itembase.h"
#include "motion/pathfile.h"
#include "base/pathmath.h"
#include "base/settings.h"
#include "support/pathpoints.h"

#include <memory>

Q_DECLARE_METATYPE(QList<qint32>)

namespace {

std::unique_ptr<TItemBase> MakeItem(const QList<qint32> &points, int dirType = 0, int loop = -1)
{
    auto item = std::make_unique<TItemBase>();
    item->FPathPoints = points;
    item->FPathDirType = static_cast<quint8>(dirType);
    item->FPathLoop = loop;
    item->FPathSpeed = 5;
    item->RebuildCurve();
    return item;
}

void WriteFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPathFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writes_data();
    void writes();
    void roundTrip_data();
    void roundTrip();
    void loads_data();
    void loads();
    void failsWithoutChange_data();
    void failsWithoutChange();
    void missingFileLeavesPath();
    void nothingToSave();
    void completesFileName_data();
    void completesFileName();

private:
    QTemporaryDir FDir;
};

void TestPathFile::init()
{
    Settings() = TSettings();
    QVERIFY(FDir.isValid());
}

void TestPathFile::writes_data()
{
    QTest::addColumn<int>("magic");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain header") << 0 << QByteArray("2\r\n3\r\n5\r\n-6\r\n12\r\n0\r\n-24\r\n300\r\n");
    QTest::newRow("just below the marker") << 911110 << QByteArray("2\r\n3\r\n5\r\n-6\r\n12\r\n0\r\n-24\r\n300\r\n");
    QTest::newRow("extended header") << 911111 << QByteArray("911111\r\n2\r\n0\r\n3\r\n5\r\n-6\r\n12\r\n0\r\n-24\r\n300\r\n");
    QTest::newRow("marker is the setting") << 999999 << QByteArray("999999\r\n2\r\n0\r\n3\r\n5\r\n-6\r\n12\r\n0\r\n-24\r\n300\r\n");
}

void TestPathFile::writes()
{
    QFETCH(int, magic);
    QFETCH(QByteArray, bytes);
    Settings().MAgicNumber = magic;
    auto item = MakeItem(Points({{5, -6}, {12, 0}, {-24, 300}}), 2, 0);
    const QString name = FDir.filePath(QStringLiteral("written.pth"));
    QVERIFY(CanSavePath(*item));
    SavePathFile(*item, name);
    QCOMPARE(ReadFile(name), bytes);
}

void TestPathFile::roundTrip_data()
{
    QTest::addColumn<int>("magic");
    QTest::addColumn<int>("dirType");
    QTest::addColumn<int>("loop");
    QTest::addColumn<QList<qint32>>("points");
    QTest::addColumn<int>("loadedLoop");
    const QList<qint32> loop = Points({{10, 10}, {40, -20}, {70, 10}, {40, 40}, {10, 10}});
    QTest::newRow("plain: the loop count stays") << 0 << 1 << 0 << loop << -1;
    QTest::newRow("extended: the loop count comes along") << 911111 << 1 << 0 << loop << 0;
    QTest::newRow("extended, back and forth") << 911112 << 2 << -1 << Points({{-300, 2}, {0, 0}, {300, -2}}) << -1;
}

void TestPathFile::roundTrip()
{
    QFETCH(int, magic);
    QFETCH(int, dirType);
    QFETCH(int, loop);
    QFETCH(QList<qint32>, points);
    QFETCH(int, loadedLoop);
    Settings().MAgicNumber = magic;
    auto source = MakeItem(points, dirType, loop);
    const QString name = FDir.filePath(QStringLiteral("round.pth"));
    SavePathFile(*source, name);

    // The target starts where the source starts: the path comes back unchanged.
    auto target = MakeItem(Points({{PointX(points[0]), PointY(points[0])}}), 0, -1);
    target->FPathClosed = true;
    LoadPathFile(*target, name);
    QCOMPARE(target->FPathPoints, points);
    QCOMPARE(int(target->FPathDirType), dirType);
    QCOMPARE(target->FPathLoop, loadedLoop);
    QCOMPARE(target->FCurve, source->FCurve);
    QCOMPARE(target->FPathLength, source->FPathLength);
    QVERIFY(target->FPathClosed);
}

void TestPathFile::loads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<qint32>>("start");
    QTest::addColumn<QList<qint32>>("points");
    QTest::addColumn<int>("dirType");
    QTest::addColumn<int>("loop");
    const QList<qint32> at100 = Points({{100, 50}});
    QTest::newRow("moved to the item's start")
        << QByteArray("0\r\n3\r\n0\r\n0\r\n12\r\n-5\r\n24\r\n0\r\n") << at100
        << Points({{100, 50}, {112, 45}, {124, 50}}) << 0 << 7;
    QTest::newRow("line feeds only") << QByteArray("2\n3\n10\n10\n20\n20\n30\n10\n") << at100
                                     << Points({{100, 50}, {110, 60}, {120, 50}}) << 2 << 7;
    QTest::newRow("911111 is the extended header")
        << QByteArray("911111\r\n1\r\n0\r\n3\r\n0\r\n0\r\n5\r\n5\r\n0\r\n0\r\n") << at100
        << Points({{100, 50}, {105, 55}, {100, 50}}) << 1 << 0;
    // 911110 is a direction type, kept in 8 bits like every direction type.
    QTest::newRow("911110 is a direction type") << QByteArray("911110\r\n1\r\n4\r\n4\r\n") << at100 << at100
                                                << (911110 & 0xFF) << 7;
    QTest::newRow("no points") << QByteArray("0\r\n0\r\n") << at100 << at100 << 0 << 7;
    QTest::newRow("replaces a longer path") << QByteArray("0\r\n3\r\n1\r\n1\r\n2\r\n2\r\n3\r\n1\r\n")
                                            << Points({{0, 0}, {50, 50}, {100, 0}, {50, -50}, {0, 0}})
                                            << Points({{0, 0}, {1, 1}, {2, 0}}) << 0 << 7;
    // Coordinates are 16-bit: the moved points wrap.
    QTest::newRow("16-bit translation") << QByteArray("0\r\n3\r\n0\r\n0\r\n1000\r\n0\r\n2000\r\n0\r\n")
                                        << Points({{32000, 0}}) << Points({{32000, 0}, {-32536, 0}, {-31536, 0}})
                                        << 0 << 7;
}

void TestPathFile::loads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<qint32>, start);
    QFETCH(QList<qint32>, points);
    const QString name = FDir.filePath(QStringLiteral("load.pth"));
    WriteFile(name, bytes);
    auto item = MakeItem(start, 0, 7);
    LoadPathFile(*item, name);
    QCOMPARE(item->FPathPoints, points);
    QTEST(int(item->FPathDirType), "dirType");
    QTEST(item->FPathLoop, "loop");
    QCOMPARE(item->FCurve, SampleCurve(points));
    QCOMPARE(item->FCurveLengths, CurveLengths(item->FCurve));
}

void TestPathFile::failsWithoutChange_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("ends inside the header") << QByteArray("911111\r\n2\r\n");
    QTest::newRow("ends after two of three points") << QByteArray("2\r\n3\r\n0\r\n0\r\n5\r\n5\r\n");
    QTest::newRow("ends between x and y") << QByteArray("2\r\n3\r\n0\r\n0\r\n5\r\n5\r\n9\r\n");
    QTest::newRow("not a number") << QByteArray("2\r\n3\r\n0\r\n0\r\nfive\r\n5\r\n9\r\n9\r\n");
    QTest::newRow("negative count") << QByteArray("0\r\n-3\r\n");
}

void TestPathFile::failsWithoutChange()
{
    QFETCH(QByteArray, bytes);
    const QString name = FDir.filePath(QStringLiteral("broken.pth"));
    WriteFile(name, bytes);
    const QList<qint32> points = Points({{10, 10}, {40, -20}, {70, 10}});
    auto item = MakeItem(points, 2, 0);
    const QList<qint32> curve = item->FCurve;
    QVERIFY_THROWS_EXCEPTION(SitelarksError, LoadPathFile(*item, name));
    QCOMPARE(item->FPathPoints, points);
    QCOMPARE(item->FCurve, curve);
    QCOMPARE(int(item->FPathDirType), 2);
    QCOMPARE(item->FPathLoop, 0);
}

void TestPathFile::missingFileLeavesPath()
{
    const QList<qint32> points = Points({{10, 10}, {40, -20}, {70, 10}});
    auto item = MakeItem(points);
    try {
        LoadPathFile(*item, FDir.filePath(QStringLiteral("none.pth")));
        QFAIL("a missing file loaded");
    } catch (const SitelarksError &error) {
        QVERIFY(error.Text().contains(QStringLiteral("none.pth")));
    }
    QCOMPARE(item->FPathPoints, points);
}

void TestPathFile::nothingToSave()
{
    auto single = MakeItem(Points({{1, 1}}));
    QVERIFY(!CanSavePath(*single));
    auto empty = std::make_unique<TItemBase>();
    const QString name = FDir.filePath(QStringLiteral("empty.pth"));
    SavePathFile(*empty, name);
    QVERIFY(!QFile::exists(name));
}

void TestPathFile::completesFileName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("name");
    QTest::newRow("no extension") << "paths/wave" << "paths/wave.pth";
    QTest::newRow("own extension") << "paths/wave.txt" << "paths/wave.txt";
    QTest::newRow("path extension") << "paths/wave.PTH" << "paths/wave.PTH";
}

void TestPathFile::completesFileName()
{
    QFETCH(QString, chosen);
    const QString full = FDir.filePath(chosen);
    const QString name = CompletePathFileName(full);
    QTEST(name.mid(FDir.path().size() + 1), "name");
    QCOMPARE(Settings().PathDir, FDir.path() + QStringLiteral("/paths/"));
}

QTEST_GUILESS_MAIN(TestPathFile)
#include "test_pathfile.moc"
