#pragma once
// Running the wizard plugin of the application directory (wizardplugin.h).
// Only a library named "Wizard" in that one folder is ever loaded; it stays
// loaded for the rest of the run.
#include <QString>
#include <optional>

enum class TWizardPluginForm { Start, Picker };

// Loads the plugin from pluginDir and runs one of its forms. Answers the
// template path it chose (empty: none), or nullopt after the message
// ("Warning", "... the built-in wizard is used") when the plugin is missing,
// does not load, lacks the entry points or answers another interface number.
// A path that is not an existing file is reported ("Error", "Can not find "
// + path) and answered as empty.
std::optional<QString> RunWizardPlugin(const QString &pluginDir, TWizardPluginForm form,
                                       const QString &libraryDir, const QString &templateFile);

// The plugin file a folder holds ("Wizard.so", "libWizard.so", ...), or empty.
QString FindWizardPlugin(const QString &pluginDir);
