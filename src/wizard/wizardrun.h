#pragma once
// The page sequence of a wizard run and where a run starts from:
//
//     page 0 "Welcome"  -> page 1 "Question" -> page 2 "Templates" -> page 3 "My Template"
//
// Next moves on, Back goes back, Cancel ends the run without a template;
// Finish on page 3 ends it with the chosen template. The wizard starts at
// page 0, the template list at page 2 (every template, Back disabled). The
// editor's wizard windows show the pages; a test shows them with its own
// TWizardPages.
//
// With the WizardInDLL setting the wizard plugin of the application
// directory runs instead (wizardplugin.h); a plugin that is missing, does not
// load or lacks its entry points is reported and the pages run instead.
#include "wizard/wizardprocess.h"

#include <QString>

enum class TWizardPage { Welcome, Question, Templates, Details };
enum class TWizardPageResult { Next, Back, Cancel };

class TWizardPages
{
public:
    virtual ~TWizardPages() = default;
    // Shows one page modally over process and answers how it was left. The
    // question page runs MoveOn and Back itself and is left with Next when
    // the questions end, with Back from the first question. The template
    // page leaves with Next only while process.Chosen is set.
    virtual TWizardPageResult ShowPage(TWizardPage page, TWizardProcess &process) = 0;
};

enum class TWizardStart { Questions, TemplateList };

// Runs the pages over a new process and answers the project file of the
// chosen template, or empty. Finish with a template whose project file is
// missing reports "Can not find " + path and shows the last page again.
QString RunWizardPages(TWizardPages &pages, TWizardProcess &process, TWizardStart start);

// "Run wizard" and "Run template list" of the start-up window, from the
// settings: checks the wizard library folder ("Error", "Can not find " +
// folder, then empty), then runs the plugin when WizardInDLL is set, else
// (or when the plugin cannot be used) the pages. Throws SitelarksError when
// the template list cannot be read. The plugin is looked for in pluginDir,
// the application directory when empty.
QString RunTemplateWizard(TWizardPages &pages, TWizardStart start, const QString &pluginDir = QString());
