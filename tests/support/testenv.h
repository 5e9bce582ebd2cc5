#pragma once
// TTestEnv: a started core for one test, cleaned up again at its end.
//
//     void TMyTest::saves()
//     {
//         TTestEnv env;                        // settings, temp dir, data lists
//         QFile f(env.TempDir() + "Card.Dat"); // the instance temp directory
//         ...
//     }
//
// The data files come from the build's application directory (SITELARKS_APPDIR,
// i.e. build/bin with its Data/ folder); the installation and user INI files
// and the parent of the instance temp directory lie in a fresh temporary
// folder, so nothing outside it is written. The installation file there is a
// copy of the build's Sitelarks.ini, or the text given (other installation
// values); the user file is empty (all user defaults) or the text given. The
// constructor runs InitApplication() and throws SitelarksError when it fails;
// the destructor runs ShutdownApplication(). One TTestEnv at a time.
#include "base/settings.h"

#include <QString>
#include <QTemporaryDir>

// Prepares the settings locations of a test in folder root ("/"-ended),
// as TTestEnv does, without starting anything: the installation file (a
// copy of the build's, or the text given), the user file (absent, or the
// text given) and the parent of the instance temp directories.
TSettingsLocation PrepareTestLocation(const QString &root, const QString &installIniText = QString(),
                                      const QString &userIniText = QString());

class TTestEnv
{
public:
    explicit TTestEnv(const QString &installIniText = QString(), const QString &userIniText = QString());
    ~TTestEnv();
    TTestEnv(const TTestEnv &) = delete;
    TTestEnv &operator=(const TTestEnv &) = delete;

    // The temporary folder holding everything of this environment ("/"-ended).
    QString Root() const;
    // The instance temp directory ("/"-ended).
    QString TempDir() const;
    // The locations handed to InitApplication().
    const TSettingsLocation &Location() const { return FLocation; }

    // The build's application directory ("/"-ended).
    static QString AppDir();

private:
    QTemporaryDir FRoot;
    TSettingsLocation FLocation;
};
