#include "fuzzenv.h"

#include "base/error.h"
#include "base/messages.h"
#include "base/settings.h"
#include "base/tempdir.h"
#include "commands/carddocument.h"
#include "commands/startup.h"
#include "document/card.h"
#include "document/textstr.h"
#include "document/registerclasses.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Made once and never destroyed: libFuzzer ends the process with exit(),
// and the core is shut down by an exit handler before anything is freed.
void App()
{
    static int argc = 1;
    static char name[] = "sitelarks-fuzz";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    Q_UNUSED(app);
}

QString &RootToRemove()
{
    static QString root;
    return root;
}

void AtExit()
{
    ShutdownApplication();
    if (!RootToRemove().isEmpty())
        QDir(RootToRemove()).removeRecursively();
}

} // namespace

TFuzzEnv::TFuzzEnv()
{
    App();
    if (!FRoot.isValid())
        FuzzFail("a private folder", QStringLiteral("cannot create a temporary folder"));
    SetMessageHandler([](const QString &, const QString &) {});
    TSettingsLocation location;
    location.ApplicationDir = QStringLiteral(SITELARKS_APPDIR "/");
    location.InstallIniPath = location.ApplicationDir + QStringLiteral("Sitelarks.ini");
    location.UserIniPath = Root() + QStringLiteral("user/Sitelarks.ini");
    location.TempParentDir = Root() + QStringLiteral("tmp/");
    try {
        InitApplication(location);
    } catch (const SitelarksError &e) {
        FuzzFail("the core starts", e.Text());
    }
    RegisterDocumentClasses();
    QDir().mkpath(Scratch());
    FRoot.setAutoRemove(false);
    RootToRemove() = FRoot.path();
    std::atexit(AtExit);
}

QString TFuzzEnv::Write(const QString &name, const uint8_t *data, size_t size) const
{
    return Write(name, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
}

QString TFuzzEnv::Write(const QString &name, const QByteArray &bytes) const
{
    ClearDirectory(Scratch());
    QDir().mkpath(Scratch());
    const QString path = Scratch() + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        FuzzFail("the input is written", path);
    return path;
}

QStringList TFuzzEnv::FilesOutside(const QStringList &allowed) const
{
    QStringList files;
    QDirIterator it(Root(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const bool inside = std::any_of(allowed.begin(), allowed.end(),
                                        [&](const QString &folder) { return (path + u'/').startsWith(folder); });
        if (inside || (info.isDir() && !info.isSymLink()))
            continue;
        files << QDir(Root()).relativeFilePath(path) + u':' + QString::number(info.size());
    }
    files.sort();
    return files;
}

TCardDocument &FuzzDocument()
{
    FuzzEnv();
    static TCardDocument *document = [] {
        auto *d = new TCardDocument;
        d->NewEmptyProject();
        return d;
    }();
    return *document;
}

bool ReadFuzzCard(const QString &path)
{
    TCard &card = FuzzDocument().Card();
    try {
        TTextStrFile stream(path);
        stream.Mode = smProject;
        stream.Reset();
        card.ReadCardBody(stream);
        stream.Close();
    } catch (const SitelarksError &) {
        return false;
    }
    card.SetScene(card.SceneAt(0));
    return true;
}

TFuzzEnv &FuzzEnv()
{
    static TFuzzEnv *env = new TFuzzEnv;
    return *env;
}

void FuzzFail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "fuzz: does not hold: %s (%s)\n", what, qPrintable(detail));
    std::abort();
}

QStringList FuzzLines(const uint8_t *data, size_t size)
{
    QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.split(u'\n');
}
