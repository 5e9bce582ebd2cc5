#include "publish/publishcommands.h"

#include "document/card.h"
#include "base/settings.h"
#include "base/tempdir.h"

std::optional<TExportCommandResult> ExportAsHtml(const TCard &card, const QString &chosenPath, TQuestions &questions)
{
    TExportCommandResult result;
    result.Choice = ChooseExportPath(chosenPath);
    if (result.Choice.NeedsConfirmation() && !questions.Confirm(result.Choice.ConfirmationText()))
        return std::nullopt;
    Settings().HtmlDir = result.Choice.Folder;
    if (!ExportCard(card, result.Choice.Path, &result.Report))
        return std::nullopt;
    result.Estimate = EstimatePerformance(TotalPublishedFiles(result.Report.Paths.Folder), int(card.SceneCount()));
    return result;
}

QString PreviewPagePath()
{
    return Settings().InstanceTempDir + QStringLiteral("preview/preview.html");
}

QString PreviewCard(const TCard &card, const std::function<void(const QString &pagePath)> &openPage)
{
    TExportReport report;
    if (!ExportCard(card, Settings().InstanceTempDir + QStringLiteral("preview"), &report))
        return QString();
    const QString page = report.Paths.BasePath + QStringLiteral(".html");
    if (openPage)
        openPage(page);
    return page;
}

std::optional<TPerformanceEstimate> EstimateCardPerformance(const TCard &card)
{
    const QString path = Settings().InstanceTempDir + QStringLiteral("XXX");
    TExportReport report;
    if (!ExportCard(card, path, &report))
        return std::nullopt;
    std::optional<TPerformanceEstimate> estimate;
    try {
        estimate = EstimatePerformance(TotalPublishedFiles(report.Paths.Folder), int(card.SceneCount()));
    } catch (...) {
        ClearDirectory(report.Paths.Folder);
        throw;
    }
    ClearDirectory(report.Paths.Folder);
    return estimate;
}
