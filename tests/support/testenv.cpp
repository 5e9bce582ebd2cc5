#include "support/testenv.h"

#include "base/error.h"
#include "commands/startup.h"

#include <QDir>
#include <QFile>

namespace {
void WriteText(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        throw SitelarksError(QStringLiteral("Cannot write ") + path);
}
} // namespace

QString TTestEnv::AppDir()
{
    return QStringLiteral(SITELARKS_APPDIR "/");
}

TTestEnv::TTestEnv(const QString &installIniText, const QString &userIniText)
{
    if (!FRoot.isValid())
        throw SitelarksError(QStringLiteral("Cannot create a temporary folder"));
    FLocation.ApplicationDir = AppDir();
    FLocation.InstallIniPath = Root() + QStringLiteral("Sitelarks.ini");
    FLocation.UserIniPath = Root() + QStringLiteral("user/Sitelarks.ini");
    FLocation.TempParentDir = Root() + QStringLiteral("tmp/");
    if (!installIniText.isEmpty())
        WriteText(FLocation.InstallIniPath, installIniText);
    else if (!QFile::copy(AppDir() + QStringLiteral("Sitelarks.ini"), FLocation.InstallIniPath))
        throw SitelarksError(QStringLiteral("Cannot copy ") + AppDir() + QStringLiteral("Sitelarks.ini"));
    if (!userIniText.isEmpty()) {
        QDir().mkpath(Root() + QStringLiteral("user"));
        WriteText(FLocation.UserIniPath, userIniText);
    }
    InitApplication(FLocation);
}

TTestEnv::~TTestEnv()
{
    ShutdownApplication();
}

QString TTestEnv::Root() const
{
    return FRoot.path() + QLatin1Char('/');
}

QString TTestEnv::TempDir() const
{
    return Settings().InstanceTempDir;
}
