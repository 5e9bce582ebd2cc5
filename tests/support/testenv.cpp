#include "support/testenv.h"

#include "base/error.h"
#include "commands/startup.h"

#include <QDir>
#include <QFile>
#include <QThreadPool>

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

TSettingsLocation PrepareTestLocation(const QString &root, const QString &installIniText, const QString &userIniText)
{
    TSettingsLocation location;
    location.ApplicationDir = TTestEnv::AppDir();
    location.InstallIniPath = root + QStringLiteral("Sitelarks.ini");
    location.UserIniPath = root + QStringLiteral("user/Sitelarks.ini");
    location.TempParentDir = root + QStringLiteral("tmp/");
    if (!installIniText.isEmpty())
        WriteText(location.InstallIniPath, installIniText);
    else if (!QFile::copy(TTestEnv::AppDir() + QStringLiteral("Sitelarks.ini"), location.InstallIniPath))
        throw SitelarksError(QStringLiteral("Cannot copy ") + TTestEnv::AppDir() + QStringLiteral("Sitelarks.ini"));
    if (!userIniText.isEmpty()) {
        QDir().mkpath(root + QStringLiteral("user"));
        WriteText(location.UserIniPath, userIniText);
    }
    return location;
}

TTestEnv::TTestEnv(const QString &installIniText, const QString &userIniText)
{
    if (!FRoot.isValid())
        throw SitelarksError(QStringLiteral("Cannot create a temporary folder"));
    FLocation = PrepareTestLocation(Root(), installIniText, userIniText);
    InitApplication(FLocation);
}

TTestEnv::~TTestEnv()
{
    // Painting a window hands large blits to Qt's global thread pool, whose
    // threads otherwise end only in QApplication's destructor, right before
    // the leak check at exit (whose tracer has crashed on threads ending
    // then). Each test ends them here, with its windows.
    QThreadPool::globalInstance()->waitForDone();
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
