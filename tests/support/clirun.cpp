#include "support/clirun.h"

#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <sys/resource.h>

TCliRun RunCli(const QString &home, const QStringList &args, const QString &tempParent, const TCliShortage &shortage)
{
    const QString temp = tempParent.isEmpty() ? home : tempParent;
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(temp);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (shortage.NoTempDirNamed)
        env.remove(QStringLiteral("TMPDIR"));
    else
        env.insert(QStringLiteral("TMPDIR"), temp);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config")); // no settings of the machine
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    QProcess process;
    process.setProcessEnvironment(env);
    if (!shortage.OutputFile.isEmpty())
        process.setStandardOutputFile(shortage.OutputFile);
    if (const qint64 maxFileBytes = shortage.MaxFileBytes; maxFileBytes > 0)
        process.setChildProcessModifier([maxFileBytes] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(maxFileBytes), rlim_t(maxFileBytes)};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    process.start(TTestEnv::AppDir() + QStringLiteral("sitelarks-cli"), args);
    TCliRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.Exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}
