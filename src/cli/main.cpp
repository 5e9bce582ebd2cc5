// sitelarks-cli: the core of the editor without windows, one verb per task.
#include "cli/verbs.h"
#include "base/error.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

QString VerbList()
{
    QString text = QStringLiteral("\nVerbs:\n");
    for (const TCliVerb &verb : CliVerbs())
        text += QStringLiteral("  %1\n      %2\n").arg(QString::fromUtf8(verb.synopsis), QString::fromUtf8(verb.description));
    text += QStringLiteral("\n'sitelarks-cli VERB --help' describes a verb's options.\n");
    return text;
}

int Fail(const QString &text, int code)
{
    std::fprintf(stderr, "error: %s\n", qPrintable(text));
    return code;
}

// What was printed must have reached the standard output: a full disk or a
// closed pipe turns a successful run into a failed one.
int CheckedExit(int code)
{
    errno = 0;
    const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout);
    const int error = errno;
    if (!failed || code != 0) // a verb that failed has said why already
        return code;
    if (error)
        std::fprintf(stderr, "error: cannot write the standard output: %s\n", std::strerror(error));
    else
        std::fprintf(stderr, "error: cannot write the standard output\n");
    return 1;
}

// The runtime folder made for this run, removed again at the end when empty.
QString &MadeRuntimeDir()
{
    static QString dir;
    return dir;
}

int RunMain(int argc, char *argv[]);

// Whether the run needs a GUI application: every verb that measures or draws
// text does. The version, the help and the other verbs start without one,
// which spares them the platform plugin and the font configuration.
bool NeedsGuiApplication(int argc, char *argv[])
{
    if (argc < 2)
        return false; // the usage text
    const QString first = QString::fromLocal8Bit(argv[1]);
    if (first.startsWith(u'-')) {
        static const QStringList plain{QStringLiteral("--version"), QStringLiteral("-v"), QStringLiteral("--help"),
                                       QStringLiteral("-h"), QStringLiteral("--help-all")};
        return !plain.contains(first);
    }
    const TCliVerb *verb = FindCliVerb(first);
    return verb && verb->usesFonts;
}

} // namespace

int main(int argc, char *argv[])
{
    const int code = RunMain(argc, argv);
    if (!MadeRuntimeDir().isEmpty())
        QDir().rmdir(MadeRuntimeDir());
    return CheckedExit(code);
}

namespace {

int RunMain(int argc, char *argv[])
{
    // Under a file size limit a write then fails with an error the verb
    // reports, instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const bool gui = NeedsGuiApplication(argc, argv);
    // Verbs render text and pictures, which needs a platform, not a screen.
    if (gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a session (a terminal over ssh, CI) there is no runtime folder;
    // the offscreen platform wants one and would warn on every run.
    if (gui && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + QStringLiteral("/sitelarks-runtime-") + QString::number(getuid());
        const bool existed = QFileInfo::exists(runtime);
        if (QDir().mkpath(runtime)) {
            if (!existed)
                MadeRuntimeDir() = runtime;
            QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        }
    }
    const std::unique_ptr<QCoreApplication> app =
        gui ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sitelarks-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SITELARKS_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sitelarks command line: works on cards without the editor."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("verb"), QStringLiteral("What to do (see below)."),
                                 QStringLiteral("VERB [ARGS...]"));
    // Everything after the verb belongs to the verb.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    if (!parser.parse(QCoreApplication::arguments()))
        return Fail(parser.errorText(), 2);
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("sitelarks-cli %s\n", SITELARKS_VERSION);
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    const bool help = parser.isSet(QStringLiteral("help"));
    if (help || args.isEmpty()) {
        // Without a verb the help is the usage error's text.
        QString text = parser.helpText() + VerbList();
        text.replace(QRegularExpression(QStringLiteral("^Usage: \\S+")), QStringLiteral("Usage: sitelarks-cli"));
        std::fputs(qPrintable(text), help ? stdout : stderr);
        return help ? 0 : 2;
    }
    const TCliVerb *verb = FindCliVerb(args.first());
    if (!verb)
        return Fail(QStringLiteral("unknown verb '%1' (see sitelarks-cli --help)").arg(args.first()), 2);
    try {
        return verb->run(args);
    } catch (const TCliUsageError &e) {
        return Fail(e.Text(), 2);
    } catch (const SitelarksError &e) {
        return Fail(e.Text(), 1);
    } catch (const std::exception &e) {
        return Fail(QString::fromLocal8Bit(e.what()), 1);
    }
}

} // namespace
