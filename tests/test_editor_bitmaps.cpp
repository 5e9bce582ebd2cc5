// The interface archive of the build holds every bitmap the editor names, at
// 1x and 2x, and every name the editor's sources use is on the list the
// bitmap generator checks.
#include "editor/interfacepicture.h"
#include "media/interarchive.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

QString Normal(QString name)
{
    name.replace(u'/', u'\\');
    if (name.startsWith(u'\\'))
        name.remove(0, 1);
    if (name.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
        name.chop(4);
    return name.toLower();
}

QStringList ListedNames()
{
    QFile list(QStringLiteral(SITELARKS_SOURCE_DIR "/src/editor/interfacebitmaps.txt"));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList names;
    for (const QString &line : QString::fromUtf8(list.readAll()).split(u'\n')) {
        const QString name = line.trimmed();
        if (!name.isEmpty() && !name.startsWith(u'#'))
            names << name;
    }
    return names;
}

} // namespace

class TestEditorBitmaps : public QObject
{
    Q_OBJECT
private slots:
    void everyListedBitmapIsInTheArchive();
    void everyUsedNameIsListed();
};

void TestEditorBitmaps::everyListedBitmapIsInTheArchive()
{
    TTestEnv env;
    const QStringList names = ListedNames();
    QVERIFY(names.size() > 40);
    for (const QString &name : names) {
        QImage picture;
        QVERIFY2(ReadInterfaceEntry(Normal(name) + QStringLiteral(".bmp"), picture), qPrintable(name));
        const QImage twice = InterfacePicture2x(name);
        QVERIFY2(!twice.isNull(), qPrintable(name + QStringLiteral(" has no 2x picture")));
        QCOMPARE(twice.size(), picture.size() * 2);
        QCOMPARE(twice.deviceIndependentSize().toSize(), picture.size());
    }
}

void TestEditorBitmaps::everyUsedNameIsListed()
{
    QSet<QString> listed;
    for (const QString &name : ListedNames())
        listed.insert(Normal(name));

    // The names in the statements that load interface bitmaps; frame bitmaps are
    // relative to "StdWin\". A literal ending in "\" is a prefix (a message
    // title follows), "%1" a number (the loading frames 1 to 8).
    const QRegularExpression call(QStringLiteral(
        "(FrameBitmap|InterfacePicture2?x?|LoadInterfaceBitmap|SetBitmaps|SetBmps\\w+)\\s*\\(([^;]*)"));
    const QRegularExpression literal(QStringLiteral("QStringLiteral\\(\"((?:[^\"\\\\]|\\\\.)*)\""));
    const QDir sources(QStringLiteral(SITELARKS_SOURCE_DIR "/src/editor"));
    int used = 0;
    for (const QString &file : sources.entryList({QStringLiteral("*.cpp")}, QDir::Files)) {
        QFile source(sources.filePath(file));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(source.readAll());
        for (auto calls = call.globalMatch(text); calls.hasNext();) {
            const auto match = calls.next();
            const bool frame = match.captured(1) == u"FrameBitmap";
            for (auto literals = literal.globalMatch(match.captured(2)); literals.hasNext();) {
                QString name = literals.next().captured(1);
                name.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
                if (name.isEmpty() || name.endsWith(u'\\'))
                    continue;
                if (frame)
                    name.prepend(QStringLiteral("StdWin\\"));
                const QStringList expanded = name.contains(QStringLiteral("%1"))
                    ? QStringList{QString(name).replace(QStringLiteral("%1"), QStringLiteral("1")),
                                  QString(name).replace(QStringLiteral("%1"), QStringLiteral("8"))}
                    : QStringList{name};
                for (const QString &one : expanded) {
                    ++used;
                    QVERIFY2(listed.contains(Normal(one)), qPrintable(file + QStringLiteral(": ") + one + QStringLiteral(" is not listed")));
                }
            }
        }
    }
    QVERIFY(used > 30);

    // Any other literal that names an interface folder is a bitmap name too
    // (e.g. one handed to a helper that makes the button); the folders of the
    // frame bitmaps lie below "StdWin\".
    const QRegularExpression folderName(QStringLiteral(
        "^\\\\?(StdWin|stdwin|Studio|studio|LowerToolPanel|Magazine|Search|sound|about|Message|Wizard|StartUp)\\\\.*[^\\\\]$"));
    const QStringList frameFolders{QStringLiteral("about"), QStringLiteral("message"), QStringLiteral("wizard"),
                                   QStringLiteral("startup")};
    for (const QString &file : sources.entryList({QStringLiteral("*.cpp")}, QDir::Files)) {
        QFile source(sources.filePath(file));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(source.readAll());
        for (auto literals = literal.globalMatch(text); literals.hasNext();) {
            QString name = literals.next().captured(1);
            name.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            const auto match = folderName.match(name);
            if (!match.hasMatch() || name.contains(QStringLiteral("%1")))
                continue;
            if (frameFolders.contains(match.captured(1).toLower()))
                name.prepend(QStringLiteral("StdWin\\"));
            QVERIFY2(listed.contains(Normal(name)), qPrintable(file + QStringLiteral(": ") + name + QStringLiteral(" is not listed")));
        }
    }
}

QTEST_MAIN(TestEditorBitmaps)
#include "test_editor_bitmaps.moc"
