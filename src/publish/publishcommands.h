#pragma once
// The File menu's publishing commands without their windows: Export as
// HTML, Preview in Browser and Estimated Performance. The editor supplies the
// dialogs' answers and opens the page; the command line answers itself.
#include "base/questions.h"
#include "publish/exportcard.h"
#include "publish/statistics.h"

#include <QString>
#include <functional>
#include <optional>

class TCard;

struct TExportCommandResult
{
    TExportChoice Choice;
    TExportReport Report;
    TPerformanceEstimate Estimate; // shown with the title "your Sitelark has been successfully exported"
};

// Export as HTML for the path chosen in the save dialog: a name with
// characters of "=;/#?: %()" is changed to use "_" once questions.Confirm
// says yes; the HtmlDir setting becomes the
// chosen folder; the card is exported and its estimate taken. Nothing when
// the user declined or the export failed (reported). Throws SitelarksError
// as ExportCard does.
std::optional<TExportCommandResult> ExportAsHtml(const TCard &card, const QString &chosenPath,
                                                 TQuestions &questions = AcceptAllQuestions());

// Instance temp directory + "preview/preview.html".
QString PreviewPagePath();

// Preview in Browser: the card exported into the "preview" folder of the
// instance temp directory (replacing an earlier preview), then openPage with
// the page's path (the editor asks the desktop to open it). Answers the
// page's path, empty when the export failed. The card, its project file and
// HtmlDir are not changed.
QString PreviewCard(const TCard &card, const std::function<void(const QString &pagePath)> &openPage = {});

// Estimated Performance...: the card exported into the "XXX" folder of the
// instance temp directory, its estimate, and that folder removed again.
// Nothing when the export failed.
std::optional<TPerformanceEstimate> EstimateCardPerformance(const TCard &card);
