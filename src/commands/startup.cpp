#include "commands/startup.h"

#include "base/error.h"
#include "document/itemtext.h"
#include "document/registerclasses.h"
#include "media/interarchive.h"
#include "media/medialib.h"
#include "media/soundlist.h"
#include "search/searchdata.h"
#include "base/findfile.h"
#include "base/datafiles.h"
#include "base/infobar.h"
#include "base/startupchecks.h"
#include "base/tempdir.h"

void InitApplication(const TSettingsLocation &location, TSearchSetup search)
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

        OpenInterfaceArchive(FindFileNoCase(Settings().DataDir, QStringLiteral("inter.rif")).chopped(4));
        LoadCursorArchiveIndex(FindFileNoCase(Settings().DataDir, QStringLiteral("cursors.rif")));
        LoadLibraryIndexes(); // does nothing unless the library features are on; read on first use
        LoadSoundList();
        RegisterDocumentClasses();
        CopyTextDefaultsFromSettings();
        if (search == TSearchSetup::Load)
            SetupSearchEngine(); // the search data of the libraries, with SearchEnabled only
    } catch (...) {
        ShutdownApplication();
        throw;
    }
}

void ShutdownApplication()
{
    CloseInterfaceArchive();
    ReleaseLibraryIndexes();
    SearchData().Clear();
    RemoveInstanceTempDir();
    InfoBar().Reset();
    DataLists() = TDataLists{};
}
