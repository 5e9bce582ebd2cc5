// sitelarks-rifpack SRC_FOLDER OUT_BASE
//
// Packs every file below SRC_FOLDER into the resource archive OUT_BASE.rif /
// OUT_BASE.rdf: the index holds one "name;offset;length" line per file (name
// relative to SRC_FOLDER, lower case, "\" between folders, CR LF line ends,
// sorted by name), the data file the files' bytes back to back.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <cstdio>

namespace {

int Fail(const QString &text)
{
    std::fprintf(stderr, "sitelarks-rifpack: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: sitelarks-rifpack SRC_FOLDER OUT_BASE\n");
        return 2;
    }
    const QString source = QDir::cleanPath(QString::fromLocal8Bit(argv[1]));
    const QString base = QString::fromLocal8Bit(argv[2]);
    if (!QFileInfo(source).isDir())
        return Fail(QStringLiteral("not a folder: %1").arg(source));

    // Entry name -> file, sorted by name (byte order of the lower-case names).
    QMap<QByteArray, QString> files;
    QDirIterator it(source, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString name = QDir(source).relativeFilePath(path).toLower();
        name.replace(QLatin1Char('/'), QLatin1Char('\\'));
        if (name.contains(QLatin1Char(';')))
            return Fail(QStringLiteral("';' cannot be part of an entry name: %1").arg(path));
        const QByteArray key = name.toUtf8();
        if (files.contains(key))
            return Fail(QStringLiteral("two files differ only in letter case: %1 and %2").arg(files[key], path));
        files.insert(key, path);
    }

    QSaveFile data(base + QStringLiteral(".rdf"));
    QSaveFile index(base + QStringLiteral(".rif"));
    if (!data.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("cannot write %1: %2").arg(data.fileName(), data.errorString()));
    if (!index.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("cannot write %1: %2").arg(index.fileName(), index.errorString()));
    qint64 offset = 0;
    for (auto entry = files.cbegin(); entry != files.cend(); ++entry) {
        QFile file(entry.value());
        if (!file.open(QIODevice::ReadOnly))
            return Fail(QStringLiteral("cannot read %1: %2").arg(entry.value(), file.errorString()));
        const QByteArray bytes = file.readAll();
        if (data.write(bytes) != bytes.size())
            return Fail(QStringLiteral("cannot write %1: %2").arg(data.fileName(), data.errorString()));
        index.write(entry.key() + ';' + QByteArray::number(offset) + ';' + QByteArray::number(bytes.size()) + "\r\n");
        offset += bytes.size();
    }
    if (!data.commit())
        return Fail(QStringLiteral("cannot write %1").arg(data.fileName()));
    if (!index.commit())
        return Fail(QStringLiteral("cannot write %1").arg(index.fileName()));
    return 0;
}
