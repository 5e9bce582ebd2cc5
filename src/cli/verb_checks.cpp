// sitelarks-cli checks: the start-up checks of the installation beside the
// program (settings, temp folder, disk space, data files, data lists).
#include "cli/verbs.h"
#include "base/settings.h"
#include "commands/startup.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

int RunChecks(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption appDir(QStringLiteral("appdir"),
                                    QStringLiteral("Application directory to check (default: the program's)."),
                                    QStringLiteral("DIR"));
    parser.addOption(appDir);
    if (!ParseVerbArguments(parser, args, 0, 0))
        return 0;
    TSettingsLocation location;
    location.ApplicationDir = parser.isSet(appDir) ? parser.value(appDir) : QCoreApplication::applicationDirPath();
    InitApplication(location); // throws the user's message
    ShutdownApplication();
    std::printf("ok\n");
    return 0;
}

} // namespace

SITELARKS_CLI_VERB(checks, "checks [--appdir DIR]",
                   "Loads the settings and runs the start-up checks; prints ok or the problem.", RunChecks)
