// The instance temp directory: creation, its lock, the removal of stale
// folders of ended instances, and ClearDirectory.
#include "base/scratchlock.h"
#include "base/settings.h"
#include "base/tempdir.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

void WriteFile(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// Another process that takes the "Temp" lock of a folder (helper mode of this
// executable, see main below).
class TLockHolder
{
public:
    // mode "hold": keeps the lock until Release(); "die": ends without
    // releasing it, as a crashed instance would. kind "qt": a QLockFile;
    // "scratch": the instance lock of this program (TScratchLock).
    TLockHolder(const QString &lockPath, const char *mode, const char *kind = "qt")
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("SITELARKS_TEST_LOCK", lockPath);
        env.insert("SITELARKS_TEST_LOCK_MODE", mode);
        env.insert("SITELARKS_TEST_LOCK_KIND", kind);
        FProcess.setProcessEnvironment(env);
        FProcess.start(QCoreApplication::applicationFilePath(), {});
        FStarted = FProcess.waitForStarted() && FProcess.waitForReadyRead(20000)
                   && FProcess.readAll().startsWith("locked");
    }
    ~TLockHolder() { Release(); }
    bool Started() const { return FStarted; }
    bool WaitForEnd() { return FProcess.waitForFinished(20000); }
    void Release()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.closeWriteChannel();
            FProcess.waitForFinished(20000);
        }
    }

private:
    QProcess FProcess;
    bool FStarted = false;
};

} // namespace

class TestTempDir : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Settings() = TSettings{};
        FRoot = std::make_unique<QTemporaryDir>();
    }
    // The instance folder goes before the test's temporary folder does.
    void cleanup()
    {
        RemoveInstanceTempDir();
        FRoot.reset();
    }

    void createsLockedFolder();
    void secondCreateReplacesFirst();
    void removeAtExit();
    void staleFolderOfDeadProcessRemoved();
    void folderOfLiveProcessKept();
    void folderLockedInThisProcessKept();
    void unreadableLockRemovedWhenOld();
    void otherFoldersKept();
    void instanceLockSeenByOtherInstances_data();
    void instanceLockSeenByOtherInstances();
    void clearDirectory();
    void clearDirectoryDoesNotFollowLinks();
    void clearDirectoryEmptyPath();
    void testEnvCleansUp();
    void memoryParent_data();
    void memoryParent();

private:
    QString Root() const { return FRoot->path(); }
    std::unique_ptr<QTemporaryDir> FRoot;
};

void TestTempDir::createsLockedFolder()
{
    const QString parent = Root() + "/parent/that/is/missing";
    const QString dir = CreateInstanceTempDir(parent);
    QCOMPARE(dir, Settings().InstanceTempDir);
    QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(parent) + "/Tmp[0-9A-F]{8}/$").match(dir).hasMatch(),
             qPrintable(dir));
    QVERIFY(QFileInfo(dir).isDir());
    QVERIFY(QFileInfo(dir + "Temp").isFile());

    // The lock is really held: another lock on it fails.
    QLockFile other(dir + "Temp");
    other.setStaleLockTime(0);
    QVERIFY(!other.tryLock(0));
}

void TestTempDir::secondCreateReplacesFirst()
{
    const QString first = CreateInstanceTempDir(Root());
    WriteFile(first + "Card.Dat");
    const QString second = CreateInstanceTempDir(Root());
    QVERIFY(first != second);
    QVERIFY(!QFileInfo::exists(first));
    QVERIFY(QFileInfo(second).isDir());
}

void TestTempDir::removeAtExit()
{
    const QString dir = CreateInstanceTempDir(Root());
    WriteFile(dir + "Image/Logo.bmp");
    WriteFile(dir + "Card.Dat");
    RemoveInstanceTempDir();
    QVERIFY(!QFileInfo::exists(dir));
    QVERIFY(Settings().InstanceTempDir.isEmpty());
    RemoveInstanceTempDir(); // a second call does nothing
}

void TestTempDir::staleFolderOfDeadProcessRemoved()
{
    const QString stale = Root() + "/Tmp0000DEAD/";
    WriteFile(stale + "Sound/boing.wav");
    {
        TLockHolder crashed(stale + "Temp", "die");
        QVERIFY(crashed.Started());
        QVERIFY(crashed.WaitForEnd());
    }
    QVERIFY(QFileInfo(stale + "Temp").isFile()); // left behind by the dead process
    const QString unlocked = Root() + "/TmpNoLock/";
    WriteFile(unlocked + "Card.Dat");

    CreateInstanceTempDir(Root());
    QVERIFY(!QFileInfo::exists(stale));
    QVERIFY(!QFileInfo::exists(unlocked));
}

void TestTempDir::folderOfLiveProcessKept()
{
    const QString live = Root() + "/Tmp0000BEEF/";
    WriteFile(live + "Card.Dat");
    TLockHolder running(live + "Temp", "hold");
    QVERIFY(running.Started());

    CreateInstanceTempDir(Root());
    QVERIFY(QFileInfo(live + "Card.Dat").isFile());
    QVERIFY(QFileInfo(live + "Temp").isFile());

    // Once that instance has released its lock, the next start removes the folder.
    running.Release();
    CreateInstanceTempDir(Root());
    QVERIFY(!QFileInfo::exists(live));
}

void TestTempDir::folderLockedInThisProcessKept()
{
    const QString held = Root() + "/TmpHeld/";
    QDir().mkpath(held);
    QLockFile lock(held + "Temp");
    QVERIFY(lock.tryLock(0));
    CleanOldTempDirs(Root());
    QVERIFY(QFileInfo(held + "Temp").isFile());
    lock.unlock();
    CleanOldTempDirs(Root());
    QVERIFY(!QFileInfo::exists(held));
}

void TestTempDir::unreadableLockRemovedWhenOld()
{
    const QString fresh = Root() + "/TmpFresh/";
    const QString old = Root() + "/TmpOld/";
    WriteFile(fresh + "Temp", ""); // a lock being written right now
    WriteFile(old + "Temp", "");
    QFile oldLock(old + "Temp");
    QVERIFY(oldLock.open(QIODevice::ReadWrite));
    QVERIFY(oldLock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    oldLock.close();
    CleanOldTempDirs(Root());
    QVERIFY(QFileInfo(fresh + "Temp").isFile());
    QVERIFY(!QFileInfo::exists(old));
}

void TestTempDir::otherFoldersKept()
{
    WriteFile(Root() + "/Cards/a.orv");
    WriteFile(Root() + "/Tmpfile"); // a file, not a folder
    CleanOldTempDirs(Root());
    QVERIFY(QFileInfo(Root() + "/Cards/a.orv").isFile());
    QVERIFY(QFileInfo(Root() + "/Tmpfile").isFile());
}

void TestTempDir::instanceLockSeenByOtherInstances_data()
{
    QTest::addColumn<bool>("ended");
    QTest::addColumn<bool>("byQLockFile");
    QTest::newRow("running, to a QLockFile") << false << true;
    QTest::newRow("ended, to a QLockFile") << true << true;
    QTest::newRow("running, to another instance lock") << false << false;
    QTest::newRow("ended, to another instance lock") << true << false;
}

void TestTempDir::instanceLockSeenByOtherInstances()
{
    // The instance lock is written as QLockFile writes its own (without
    // flushing it to disk): a running instance's folder is kept, an ended
    // one's lock is stale, whether a QLockFile (the clean-up of old folders)
    // or another instance lock looks at it.
    QFETCH(bool, ended);
    QFETCH(bool, byQLockFile);
    const QString folder = Root() + "/Tmp0000CAFE/";
    WriteFile(folder + "Card.Dat");
    TLockHolder holder(folder + "Temp", ended ? "die" : "hold", "scratch");
    QVERIFY(holder.Started());
    if (ended)
        QVERIFY(holder.WaitForEnd());
    QVERIFY(QFileInfo(folder + "Temp").isFile());
    if (byQLockFile) {
        CleanOldTempDirs(Root());
        QCOMPARE(QFileInfo::exists(folder), !ended);
    } else {
        TScratchLock other(folder + "Temp");
        QCOMPARE(other.TryLock(50), ended);
    }
}

void TestTempDir::clearDirectory()
{
    const QString dir = Root() + "/work/";
    WriteFile(dir + "Card.Dat");
    WriteFile(dir + "Image/a.bmp");
    WriteFile(dir + "Image/deep/er/b.bmp");
    WriteFile(dir + ".hidden");
    QDir().mkpath(dir + "Empty");
    QFile::setPermissions(dir + "Card.Dat", QFile::ReadOwner);
    QFile::setPermissions(dir + "Image/deep", QFile::ReadOwner | QFile::ExeOwner);
    ClearDirectory(dir);
    QVERIFY(!QFileInfo::exists(dir));
    QVERIFY(QFileInfo(Root()).isDir());
}

void TestTempDir::clearDirectoryDoesNotFollowLinks()
{
    const QString outside = Root() + "/outside/";
    WriteFile(outside + "keep.txt");
    const QString dir = Root() + "/work/";
    QDir().mkpath(dir);
    QVERIFY(QFile::link(outside, dir + "link"));
    QVERIFY(QFile::link(outside + "keep.txt", dir + "filelink"));
    ClearDirectory(dir);
    QVERIFY(!QFileInfo::exists(dir));
    QVERIFY(QFileInfo(outside + "keep.txt").isFile());

    // A "Tmp" link among the temp folders is not followed either.
    QVERIFY(QFile::link(outside, Root() + "/TmpLink"));
    CleanOldTempDirs(Root());
    QVERIFY(QFileInfo(outside + "keep.txt").isFile());
}

void TestTempDir::clearDirectoryEmptyPath()
{
    const QString cwd = QDir::currentPath();
    ClearDirectory(QString());
    ClearDirectory(cwd + "/does-not-exist");
    QVERIFY(QFileInfo(cwd).isDir());
}

void TestTempDir::testEnvCleansUp()
{
    QString dir;
    {
        TTestEnv env;
        dir = env.TempDir();
        QVERIFY(dir.startsWith(env.Root() + "tmp/Tmp"));
        QVERIFY(QFileInfo(dir + "Temp").isFile());
        QCOMPARE(Settings().ApplicationDir, TTestEnv::AppDir());
        LoadSettings(env.Location()); // reloading keeps the instance folder
        QCOMPARE(Settings().InstanceTempDir, dir);
    }
    QVERIFY(!QFileInfo::exists(dir));
    QVERIFY(Settings().InstanceTempDir.isEmpty());
}

// A run that only reads a card takes the first memory folder with room
// for it, and never a parent it does not own outright.
void TestTempDir::memoryParent_data()
{
    QTest::addColumn<QString>("parentThere"); // "", "folder", "link" or "foreign"
    QTest::addColumn<bool>("diskFirst");
    QTest::addColumn<qint64>("room"); // -1: more than the memory folder holds
    QTest::addColumn<bool>("taken");
    QTest::newRow("memory folder with room") << "" << false << qint64(1 << 20) << true;
    QTest::newRow("a disk folder before it is passed over") << "" << true << qint64(0) << true;
    QTest::newRow("too little room") << "" << false << qint64(-1) << false;
    QTest::newRow("parent already made") << "folder" << false << qint64(0) << true;
    QTest::newRow("parent is a link") << "link" << false << qint64(0) << false;
    QTest::newRow("parent of another user") << "foreign" << false << qint64(0) << false;
}

void TestTempDir::memoryParent()
{
    QFETCH(QString, parentThere);
    QFETCH(bool, diskFirst);
    QFETCH(qint64, room);
    QFETCH(bool, taken);
    if (QStorageInfo(QStringLiteral("/dev/shm")).fileSystemType() != "tmpfs")
        QSKIP("no memory filesystem at /dev/shm");
    QTemporaryDir memory(QStringLiteral("/dev/shm/sitelarks-test-XXXXXX"));
    QVERIFY(memory.isValid());
    const QString disk = TTestEnv::AppDir();
    if (diskFirst && QStorageInfo(disk).fileSystemType() == "tmpfs")
        QSKIP("the build folder is on a memory filesystem");
    const QString parent = TempParentIn(memory.path());
    const QString bare = parent.chopped(1);
    if (parentThere == "folder") {
        QVERIFY(QDir().mkdir(bare));
    } else if (parentThere == "link") {
        QVERIFY(QFile::link(Root(), bare));
    } else if (parentThere == "foreign") {
        if (getuid() != 0)
            QSKIP("only root can give a folder to another user");
        QVERIFY(QDir().mkdir(bare));
        QCOMPARE(chown(QFile::encodeName(bare).constData(), 65534, 65534), 0);
    }
    if (room < 0)
        room = QStorageInfo(memory.path()).bytesAvailable() + (qint64(1) << 30);
    QStringList folders{memory.path()};
    if (diskFirst)
        folders.prepend(disk);
    QCOMPARE(MemoryTempParent(room, folders), taken ? parent : QString());
    QCOMPARE(MemoryTempParent(0, {Root() + "/missing"}), QString());
}

// Helper mode: take the lock named by SITELARKS_TEST_LOCK, report "locked",
// then either wait for stdin to close and release it, or end at once without
// releasing it.
int main(int argc, char *argv[])
{
    const QByteArray lockPath = qgetenv("SITELARKS_TEST_LOCK");
    if (!lockPath.isEmpty()) {
        QCoreApplication app(argc, argv);
        QLockFile lock(QString::fromLocal8Bit(lockPath));
        TScratchLock scratch(QString::fromLocal8Bit(lockPath));
        if (qgetenv("SITELARKS_TEST_LOCK_KIND") == "scratch" ? !scratch.TryLock(0) : !lock.tryLock(0))
            return 3;
        std::printf("locked\n");
        std::fflush(stdout);
        if (qgetenv("SITELARKS_TEST_LOCK_MODE") == "die")
            std::_Exit(0);
        char buffer[16];
        while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
        }
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestTempDir test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_tempdir.moc"
