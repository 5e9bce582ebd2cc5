// sitelarks-cli export: publishes a card as the Export command does and
// prints its download estimate.
#include "cli/cardsession.h"
#include "cli/verbs.h"
#include "base/error.h"
#include "base/settings.h"
#include "cli/packagereport.h"
#include "commands/adpackagecommand.h"
#include "publish/publishcommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

// The questions the editor would ask, each printed as a note and answered yes.
class TNotedQuestions : public TAcceptAllQuestions
{
public:
    bool Confirm(const QString &text) override
    {
        std::fprintf(stderr, "note: %s\n", qPrintable(QString(text).replace(u'\n', u' ')));
        return true;
    }
};

QJsonArray ConnectionsJson(const TPerformanceEstimate &e)
{
    QJsonArray rows;
    for (const TConnectionRow &row : e.Connections)
        rows.append(QJsonObject{{"connection", row.Name}, {"mbitPerSecond", row.MbitPerSecond},
                                {"latencyMs", row.LatencyMs}, {"seconds", row.Seconds}});
    return rows;
}

QJsonObject EstimateJson(const TExportCommandResult &result)
{
    const TPerformanceEstimate &e = result.Estimate;
    QJsonArray rows;
    for (const TModemRow &row : e.Rows)
        rows.append(QJsonObject{{"modem", row.Modem}, {"netscape", row.Netscape}, {"explorer", row.Explorer}});
    QJsonArray files;
    for (const QString &name : result.Report.WrittenFiles)
        files.append(name);
    QJsonArray missing;
    for (const QString &name : result.Report.Missing)
        missing.append(name);
    return QJsonObject{
        {"folder", QDir::toNativeSeparators(result.Report.Paths.Folder)},
        {"page", QDir::toNativeSeparators(result.Report.Paths.BasePath + QStringLiteral(".html"))},
        {"description", QDir::toNativeSeparators(result.Report.Paths.BasePath + QStringLiteral(".dsc"))},
        {"files", files},
        {"missing", missing},
        {"scenes", e.SceneCount},
        {"bytes", QJsonObject{{"media", double(e.Totals.Media)}, {"page", double(e.Totals.Page)},
                              {"zip", double(e.Totals.Zip)}, {"cab", double(e.Totals.Cab)},
                              {"browser", double(e.Totals.Browser)}}},
        {"rating", e.Rating},
        {"rows", rows},
        {"streamingRate", e.StreamingSeconds},
        {"connections", ConnectionsJson(e)}};
}

// Today's lines stand beside the modem table, before the streaming rate.
QString EstimateText(const TExportCommandResult &result, const QString &today)
{
    const TPerformanceEstimate &e = result.Estimate;
    QString text = QStringLiteral("Exported to %1 (%2 files)\n")
                       .arg(QDir::toNativeSeparators(result.Report.Paths.BasePath + QStringLiteral(".html")))
                       .arg(result.Report.WrittenFiles.size());
    text += QStringLiteral("Download performance for current Sitelark: ") + e.Rating + u'\n';
    text += QStringLiteral("Current Sitelarks first scene will start playing after:\n");
    text += QStringLiteral("  %1%2%3\n").arg(QStringLiteral("Modem"), -8).arg(QStringLiteral("Netscape"), -12).arg(QStringLiteral("Explorer"));
    for (const TModemRow &row : e.Rows)
        text += QStringLiteral("  %1%2%3\n")
                    .arg(row.Modem, -8)
                    .arg(QString::number(row.Netscape) + QStringLiteral(" sec."), -12)
                    .arg(QString::number(row.Explorer) + QStringLiteral(" sec."));
    text += today;
    text += QStringLiteral("Average streaming rate %1 seconds per scene.\n").arg(e.StreamingSeconds);
    if (!result.Report.Missing.isEmpty())
        text += QStringLiteral("Missing from the page: %1\n").arg(result.Report.Missing.join(QStringLiteral(", ")));
    return text;
}

QString ConnectionsText(const TPerformanceEstimate &e)
{
    QString text = QStringLiteral("Today's connections (%1 bytes the browser loads first):\n").arg(e.Totals.Browser);
    for (const TConnectionRow &row : e.Connections)
        text += QStringLiteral("  %1%2 sec. (%3 Mbit/s, %4 ms)\n")
                    .arg(row.Name, -8)
                    .arg(row.Seconds, 0, 'f', 2)
                    .arg(row.MbitPerSecond)
                    .arg(row.LatencyMs);
    return text;
}

QString BudgetText(const TAdPackageReport &r)
{
    QString text = QStringLiteral("As an ad package (%1): %2 bytes in %3 files\n")
                       .arg(r.Profile.Name).arg(r.ZipBytes).arg(r.ZipFiles.size());
    for (const TBudgetRule &rule : r.Rules)
        text += QStringLiteral("  ") + BudgetRuleText(rule) + u'\n';
    return text;
}

int RunExport(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("card"), QStringLiteral("The project file (.orv)."));
    parser.addPositionalArgument(QStringLiteral("out"),
                                 QStringLiteral("The chosen export path: OUT_DIR/NAME writes OUT_DIR/NAME/NAME.html; "
                                                "OUT_DIR/ writes OUT_DIR/CARD/CARD.html under the card's name."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Prints the estimate as JSON."));
    parser.addOption(json);
    if (!ParseVerbArguments(parser, args, 2, 2))
        return 0;
    const QStringList files = parser.positionalArguments();
    TCardSession session;
    if (!session.Open(files[0]))
        return 1;
    // A path that ends in a separator names the folder to publish into,
    // under the card's own name.
    QString target = files[1];
    if (target.endsWith(u'/') || target.endsWith(u'\\'))
        target += QFileInfo(files[0]).completeBaseName();
    const QString chosen = QFileInfo(target).absoluteFilePath();
    TNotedQuestions questions;
    const std::optional<TExportCommandResult> result = ExportAsHtml(session.Document().Card(), chosen, questions);
    if (!result)
        return 1;
    const std::optional<TAdPackageReport> budget = CardAdBudget(session.Document());
    QByteArray out;
    if (parser.isSet(json)) {
        QJsonObject object = EstimateJson(*result);
        if (budget)
            object.insert(QStringLiteral("budget"), AdPackageJson(*budget));
        out = QJsonDocument(object).toJson();
    } else {
        out = EstimateText(*result, ConnectionsText(result->Estimate) + (budget ? BudgetText(*budget) : QString()))
                  .toUtf8();
    }
    if (std::fwrite(out.constData(), 1, size_t(out.size()), stdout) != size_t(out.size()) || std::fflush(stdout) != 0)
        throw SitelarksError(QStringLiteral("Cannot write to the standard output"));
    if (session.IncompleteCardExit(0) != 0)
        return 1;
    if (!result->Report.Missing.isEmpty()) {
        // The page is there, but not the whole card.
        std::fprintf(stderr, "error: the export is incomplete: %s could not be published\n",
                     qPrintable(result->Report.Missing.join(QStringLiteral(", "))));
        return 1;
    }
    return 0;
}

} // namespace

SITELARKS_CLI_VERB(export, "export CARD.orv OUT_PATH [--json]",
                   "Publishes a card as HTML into the folder OUT_PATH names and prints its download estimate.",
                   RunExport)
