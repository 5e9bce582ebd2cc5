#pragma once
// Running sitelarks-cli of the build as a separate process, the way a user
// runs it, with every folder it writes to inside the test's own folder.
//
//     QTemporaryDir dir;
//     const TCliRun run = RunCli(dir.path(), {"card", sample});
//     QCOMPARE(run.Exit, 0);
#include <QByteArray>
#include <QString>
#include <QStringList>

struct TCliRun
{
    int Exit = -1; // -1 when it did not end within a minute, -2 when it crashed
    QByteArray Out, Err;
};

// The user settings go into home/config, the runtime folder is home/runtime
// (made, owner only) and the instance temp folders go below tempParent
// (made; home when empty). The display is offscreen.
struct TCliShortage
{
    // > 0: as on a nearly full disk, no file the program writes may grow
    // beyond this size (RLIMIT_FSIZE, with SIGXFSZ ignored so that the write
    // fails instead of the signal ending the program).
    qint64 MaxFileBytes = 0;
    // Not empty: the standard output goes into this file (e.g. /dev/full).
    QString OutputFile;
    // No TMPDIR in the environment, as for a user who names no temporary
    // folder (tempParent is then not used).
    bool NoTempDirNamed = false;
};
TCliRun RunCli(const QString &home, const QStringList &args, const QString &tempParent = QString(),
               const TCliShortage &shortage = {});
