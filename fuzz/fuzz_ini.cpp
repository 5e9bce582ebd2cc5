// INI files and the settings read from them: a file that loads saves to a
// file that loads to the same values, and loading the settings from it never
// fails but with the program's own error.
#include "fuzzenv.h"

#include "base/error.h"
#include "base/inifile.h"
#include "base/settings.h"

#include <QFile>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzEnv &env = FuzzEnv();
    const QString input = env.Write(QStringLiteral("in.ini"), data, size);
    TIniFile ini;
    if (ini.Load(input)) {
        const QString first = env.Scratch() + QStringLiteral("first.ini");
        const QString second = env.Scratch() + QStringLiteral("second.ini");
        FuzzCheck(ini.Save(first), first);
        TIniFile again;
        FuzzCheck(again.Load(first) && again.Save(second), first);
        FuzzCheck(ReadAll(first) == ReadAll(second), input);
    }

    // The same text as the user's settings file.
    TSettingsLocation location;
    location.ApplicationDir = QStringLiteral(SITELARKS_APPDIR "/");
    location.InstallIniPath = location.ApplicationDir + QStringLiteral("Sitelarks.ini");
    location.UserIniPath = input;
    location.TempParentDir = env.Root() + QStringLiteral("tmp/");
    try {
        LoadSettings(location);
    } catch (const SitelarksError &) {
    }
    location.UserIniPath = env.Root() + QStringLiteral("user/Sitelarks.ini");
    LoadSettings(location);
    return 0;
}
