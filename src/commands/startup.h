#pragma once
// Bringing the core up and down, shared by the editor, the command line and
// the tests (tests/support/testenv.h).
#include "base/settings.h"

// Runs, in this order: LoadSettings(location), CreateInstanceTempDir (under
// location.TempParentDir), the disk-space and data-file checks, the data lists
// (LoadDataLists), then the core set-up steps marked in startup.cpp. Throws
// SitelarksError with the user's message when a step fails; the instance temp
// directory is removed again then. The caller shows the message and ends.
// A run that never searches (the card verbs of the command line) passes
// TSearchSetup::Skip and is spared reading the search data.
enum class TSearchSetup { Load, Skip };
void InitApplication(const TSettingsLocation &location = {}, TSearchSetup search = TSearchSetup::Load);

// Removes the instance temp directory (releasing its lock) and undoes the
// core set-up. Saves nothing: the editor calls SaveUserSettings() and
// SaveCustomColors() itself before. Safe to call twice.
void ShutdownApplication();
