#include "media/archiveindex.h"

#include "media/bmpreader.h"

#include "base/messages.h"
#include "base/textfile.h"
#include "base/datafiles.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

// A non-negative decimal integer, blanks around it allowed.
bool ParseDecimal(QStringView text, qint64 &value)
{
    text = text.trimmed();
    if (text.isEmpty() || text.size() > 18)
        return false;
    qint64 result = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        result = result * 10 + (c.unicode() - u'0');
    }
    value = result;
    return true;
}

bool ParseEntry(const QString &line, qsizetype firstSemicolon, TArchiveEntry &entry)
{
    if (firstSemicolon < 0)
        return false;
    const qsizetype second = line.indexOf(u';', firstSemicolon + 1);
    if (second < 0)
        return false;
    const QStringView view(line);
    TArchiveEntry parsed;
    if (!ParseDecimal(view.sliced(firstSemicolon + 1, second - firstSemicolon - 1), parsed.Offset)
        || !ParseDecimal(view.sliced(second + 1), parsed.Length))
        return false;
    entry = parsed;
    return true;
}

bool Fits(qint64 fileSize, const TArchiveEntry &entry)
{
    return entry.Offset >= 0 && entry.Length >= 0 && entry.Offset <= fileSize
        && entry.Length <= fileSize - entry.Offset;
}

} // namespace

QStringList ReadArchiveIndex(const QString &path)
{
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return SplitTextLines(DecodeTextFile(file.readAll()));
}

QString ArchiveLineName(const QString &line)
{
    const qsizetype semicolon = line.indexOf(u';');
    return semicolon < 0 ? line : line.left(semicolon);
}

bool FindArchiveEntry(const QStringList &index, const QString &key, TArchiveEntry &entry)
{
    const QString wanted = key.toLower();
    for (const QString &line : index) {
        const qsizetype semicolon = line.indexOf(u';');
        const QStringView name = semicolon < 0 ? QStringView(line) : QStringView(line).left(semicolon);
        if (name == wanted)
            return ParseEntry(line, semicolon, entry);
    }
    return false;
}

QByteArray ReadArchiveEntry(QFile &dataFile, const TArchiveEntry &entry)
{
    if (!Fits(dataFile.size(), entry) || !dataFile.seek(entry.Offset))
        return {};
    QByteArray bytes = dataFile.read(entry.Length);
    if (bytes.size() != entry.Length)
        return {};
    return bytes;
}

QByteArray ReadArchiveData(const QString &dataPath, const TArchiveEntry &entry)
{
    QFile file(dataPath);
    for (int attempt = 1; !file.open(QIODevice::ReadOnly); ++attempt) {
        if (attempt >= ArchiveOpenTries) {
            ReportMessage(QStringLiteral("Error"), QStringLiteral("Could not open ") + dataPath);
            return {};
        }
        QThread::msleep(ArchiveOpenRetryMs);
    }
    return ReadArchiveEntry(file, entry);
}

bool ArchiveEntryFits(const QString &dataPath, const TArchiveEntry &entry)
{
    const QFileInfo info(dataPath);
    return info.isFile() && Fits(info.size(), entry);
}

bool DecodeImage(const QByteArray &bytes, QImage &image)
{
    if (bytes.isEmpty())
        return false;
    // Archives hold BMP files, read without Qt's plugins (see DecodeBmp);
    // anything else goes to Qt's readers.
    QImage decoded = DecodeBmp(bytes);
    if (decoded.isNull() && (!decoded.loadFromData(bytes) || decoded.isNull()))
        return false;
    image = decoded;
    return true;
}
