// sitelarks-cli package: the card as an HTML5 ad package for a network,
// with its backup images and the budget report; exits 1 when a rule of the
// profile fails (after writing the zip and the report).
#include "cli/cardsession.h"
#include "cli/verbs.h"
#include "base/error.h"
#include "cli/packagereport.h"
#include "commands/adpackagecommand.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

QJsonObject PackageJson(const TAdPackageReport &r)
{
    QJsonArray files, dropped, rules, delays, ticks, addresses;
    for (int tick : r.Backup.FirstTicks)
        ticks.append(tick);
    for (const QString &name : r.ZipFiles)
        files.append(name);
    for (const TDroppedFile &d : r.Dropped)
        dropped.append(QJsonObject{{"file", d.Name}, {"why", d.Why}});
    for (const TBudgetRule &rule : r.Rules)
        rules.append(QJsonObject{{"rule", rule.Rule}, {"value", rule.Value}, {"limit", rule.Limit},
                                 {"unit", rule.Unit}, {"pass", rule.Pass()}});
    for (int delay : r.Backup.Delays)
        delays.append(delay);
    for (int i = 0; i < int(r.Addresses.size()); ++i)
        addresses.append(QJsonObject{{"clickTag", r.ClickTags[i]}, {"url", r.Addresses[i]}});
    const auto where = [](const QString &path) { return QDir::toNativeSeparators(path); };
    return QJsonObject{
        {"profile", r.Profile.Id},
        {"zip", QDir::toNativeSeparators(r.ZipPath)},
        {"bytes", double(r.ZipBytes)},
        {"files", files},
        {"dropped", dropped},
        {"clickTags", addresses},
        {"backup", QJsonObject{{"animated", where(r.AnimatedBackup)},
                               {"static", where(r.StillBackup)},
                               {"firstTicks", ticks},
                               {"bytes", double(r.Backup.Animated.size())},
                               {"staticBytes", double(r.Backup.Still.size())},
                               {"frames", r.Backup.FrameCount},
                               {"delays", delays},
                               {"milliseconds", r.Backup.DurationMs},
                               {"loopCount", r.Profile.GifLoopCount},
                               {"exactColors", r.Backup.ExactColors},
                               {"colors", r.Backup.ColorCount}}},
        {"rules", rules},
        {"pass", r.Passed()}};
}

void Print(const QByteArray &out)
{
    if (std::fwrite(out.constData(), 1, size_t(out.size()), stdout) != size_t(out.size()) || std::fflush(stdout) != 0)
        throw SitelarksError(QStringLiteral("Cannot write to the standard output"));
}

int RunPackage(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("card"), QStringLiteral("The project file (.orv)."));
    parser.addPositionalArgument(QStringLiteral("zip"), QStringLiteral("The zip file to write."));
    const QCommandLineOption profileOption(QStringLiteral("profile"),
                                           QStringLiteral("google-ads, ad-manager, cm360 or iab (default iab)."),
                                           QStringLiteral("NAME"), QStringLiteral("iab"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Prints the report as JSON."));
    parser.addOptions({profileOption, json});
    if (!ParseVerbArguments(parser, args, 2, 2))
        return 0;
    const TAdProfile *profile = FindAdProfile(parser.value(profileOption));
    if (!profile)
        throw TCliUsageError(QStringLiteral("--profile is one of google-ads, ad-manager, cm360, iab, not '%1'")
                                 .arg(parser.value(profileOption)));
    const QStringList files = parser.positionalArguments();
    TCardSession session;
    if (!session.Open(files[0]))
        return 1;
    const std::optional<TAdPackageReport> report = PackageCard(session.Document(), files[1], *profile);
    if (!report)
        return 1;
    Print(parser.isSet(json) ? QJsonDocument(PackageJson(*report)).toJson() : AdPackageReportText(*report).toUtf8());
    return report->Passed() ? 0 : 1;
}

} // namespace

QJsonObject AdPackageJson(const TAdPackageReport &report)
{
    return PackageJson(report);
}

SITELARKS_CLI_VERB(package, "package CARD.orv OUT.zip [--profile google-ads|ad-manager|cm360|iab] [--json]",
                   "Writes the card as an HTML5 ad package with its backup images and checks the profile's budget.",
                   RunPackage)
