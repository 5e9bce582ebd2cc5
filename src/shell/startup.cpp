#include "shell/startup.h"

#include "document/error.h"
#include "shell/datafiles.h"
#include "shell/infobar.h"
#include "shell/startupchecks.h"
#include "shell/tempdir.h"

void InitApplication(const TSettingsLocation &location)
{
    // The editor takes its start-up lock before this and releases it once its
    // main window is shown; the command line and the tests need none.
    try {
        LoadSettings(location);
        CreateInstanceTempDir(SettingsLocation().TempParentDir);

        QString problem = CheckStartupDiskSpace(Settings().ApplicationDir);
        if (problem.isEmpty())
            problem = CheckRequiredDataFiles(Settings().DataDir);
        if (!problem.isEmpty())
            throw SitelarksError(problem);
        // The editor checks the colour depth of the screen here (it needs one).

        LoadDataLists();

        // Hook (lead): OpenInterfaceArchive(Settings().DataDir + "inter");
        // Hook (lead): LoadCursorArchiveIndex(Settings().DataDir + "cursors.rif");
        // Hook (lead): if (Settings().SearchEnabled) LoadLibraryIndexes();
        // Hook (lead): LoadSoundList();
        // Hook (lead): RegisterItemClasses(); RegisterActionClasses(); RegisterStageClasses();
    } catch (...) {
        ShutdownApplication();
        throw;
    }
}

void ShutdownApplication()
{
    // Hook (lead): CloseInterfaceArchive(); ReleaseLibraryIndexes();
    RemoveInstanceTempDir();
    InfoBar().Reset();
    DataLists() = TDataLists{};
}
