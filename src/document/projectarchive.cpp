#include "document/projectarchive.h"

#include "base/error.h"
#include "base/savefile.h"
#include "base/messages.h"
#include "document/textstr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <memory>
#include <vector>

namespace {

constexpr qint64 CopyChunk = 4 * 1024 * 1024;

// One reusable copy buffer per pack or unpack run, as large as the largest
// chunk copied so far: a card of small files never touches (and faults in)
// the memory of a whole chunk.
class TCopyBuffer
{
public:
    // Room for a chunk of min(size, CopyChunk) bytes, left uninitialised.
    char *Data(qint64 size)
    {
        const qint64 wanted = qMin(size, CopyChunk);
        if (wanted > FSize) {
            FData = std::make_unique_for_overwrite<char[]>(size_t(wanted));
            FSize = wanted;
        }
        return FData.get();
    }

private:
    std::unique_ptr<char[]> FData;
    qint64 FSize = 0;
};

bool IsLockFileName(const QString &name)
{
    return name.compare(QLatin1String(WorkingLockFileName), Qt::CaseInsensitive) == 0;
}

// ------------------------------------------------------------------ packing

// A write that failed for want of room: a full disk, a quota or a file size
// limit (the system's texts, as QFile reports them).
bool IsShortOfSpace(const QString &reason)
{
    for (const int code : {ENOSPC, EDQUOT, EFBIG})
        if (reason == QString::fromLocal8Bit(std::strerror(code)))
            return true;
    return false;
}

class TPacker
{
public:
    explicit TPacker(QSaveFile &out) : FOut(out) {}

    // False stops the walk: the archive could not be written.
    bool Walk(const QString &dir, const QString &prefix)
    {
        const QFileInfoList entries = QDir(dir).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &entry : entries) {
            const QString name = entry.fileName();
            if (entry.isDir()) {
                // Only real folders; links to folders could loop.
                if (entry.isSymLink() || name.startsWith(u'.'))
                    continue;
                if (!Walk(entry.absoluteFilePath(), prefix + name + u'\\'))
                    return false;
            } else if (prefix.isEmpty() && IsLockFileName(name)) {
                continue;
            } else if (entry.isFile() || (entry.isSymLink() && !entry.exists())) {
                // A name whose file is gone by now (a dangling link included) is
                // reported as vanished by ArchiveFile.
                if (!ArchiveFile(entry.absoluteFilePath(), prefix + name))
                    return false;
            }
        }
        return true;
    }

private:
    bool ArchiveFile(const QString &path, const QString &entryName)
    {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            if (!QFileInfo::exists(path))
                ReportMessage(QStringLiteral("Error"), QStringLiteral("Could not find ") + QDir::toNativeSeparators(path));
            return true; // unreadable files are left out
        }
        const qint64 size = in.size();
        if (size <= 0)
            return true;

        QByteArray header = entryName.toUtf8() + ';' + QByteArray::number(size) + ';';
        if (header.size() > ArchiveEntryHeaderSize) {
            ReportMessage(QStringLiteral("Error"), QStringLiteral("File name too long for the project file: ")
                                                       + QDir::toNativeSeparators(path));
            return true;
        }
        header.append(ArchiveEntryHeaderSize - header.size(), ' ');
        if (!WriteAllBytes(FOut, header.constData(), header.size()))
            return false;

        qint64 left = size;
        while (left > 0) {
            char *buffer = FBuffer.Data(left);
            const qint64 got = in.read(buffer, qMin(left, CopyChunk));
            if (got <= 0) {
                // The file shrank or failed under us: the entry header already
                // promises `size` bytes, so this archive cannot be finished.
                FReadFailure = QDir::toNativeSeparators(path);
                return false;
            }
            if (!WriteAllBytes(FOut, buffer, got))
                return false;
            left -= got;
        }
        return true;
    }

public:
    QString FReadFailure; // set when a source file could not be read to its end

private:
    QSaveFile &FOut;
    TCopyBuffer FBuffer;
};

// ---------------------------------------------------------------- unpacking

bool IsAcceptedHeader(const QByteArray &bytes)
{
    return bytes == ProjectArchiveHeader || bytes == OldProjectArchiveHeader;
}

// The folders and file name of an entry path, or empty when the entry must not
// be written: absolute, with a drive or stream colon, or climbing with "..".
QStringList SafeEntryComponents(const QString &entryPath)
{
    if (entryPath.isEmpty() || entryPath.startsWith(u'\\') || entryPath.startsWith(u'/') || entryPath.contains(u':'))
        return {};
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    QStringList parts;
    for (const QString &part : entryPath.split(separators, Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return {};
        if (part != QLatin1String("."))
            parts.append(part);
    }
    return parts;
}

// The entry in folder dir whose name equals name without regard to case,
// preferring the exact spelling; empty when there is none.
QString FindEntryNoCase(const QString &dir, const QString &name, QDir::Filters kind)
{
    const QDir folder(dir);
    if (folder.exists(name))
        return name;
    const QStringList names = folder.entryList(kind | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &candidate : names)
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    return {};
}

// Host path of an entry below dir, matching existing folders and files without
// regard to case. Empty when the entry must be skipped.
QString EntryTarget(const QString &dir, const QString &entryPath)
{
    const QStringList parts = SafeEntryComponents(entryPath);
    if (parts.isEmpty() || (parts.size() == 1 && IsLockFileName(parts.first())))
        return {};
    QString path = QDir::cleanPath(dir);
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString folder = FindEntryNoCase(path, parts[i], QDir::Dirs | QDir::NoSymLinks);
        if (folder.isEmpty())
            return {}; // folders are never created by an archive
        path += u'/' + folder;
    }
    const QString existing = FindEntryNoCase(path, parts.last(), QDir::Files);
    return path + u'/' + (existing.isEmpty() ? parts.last() : existing);
}

class TUnpacker
{
public:
    TUnpacker(QFile &in, const QString &archivePath) : FIn(in), FArchivePath(archivePath) {}

    void Run(const QString &dir, QStringList *skipped)
    {
        const qint64 total = FIn.size();
        for (;;) {
            const qint64 headerAt = FIn.pos();
            const QByteArray header = FIn.read(ArchiveEntryHeaderSize);
            if (FIn.error() != QFileDevice::NoError)
                throw ReadError();
            if (header.size() < ArchiveEntryHeaderSize) {
                // The end of the archive; bytes of a header cut off there
                // were an entry that is lost.
                if (!header.isEmpty() && skipped) {
                    const qsizetype semicolon = header.indexOf(';');
                    skipped->append(semicolon > 0 ? DecodeTextFile(header.left(semicolon))
                                                  : QStringLiteral("the entry at byte %1").arg(headerAt));
                }
                return;
            }

            const qsizetype first = header.indexOf(';');
            const qsizetype second = first < 0 ? -1 : header.indexOf(';', first + 1);
            bool numeric = false;
            const qint64 size = second < 0 ? 0 : header.mid(first + 1, second - first - 1).trimmed().toLongLong(&numeric);
            if (!numeric)
                throw SitelarksError(QStringLiteral("The project file %1 is damaged (entry header at byte %2)")
                                         .arg(QDir::toNativeSeparators(FArchivePath))
                                         .arg(headerAt));
            if (size <= 0)
                continue;

            const QString entryPath = DecodeTextFile(header.left(first));
            const qint64 dataAt = FIn.pos();
            if (size > total - dataAt) {
                // The data was cut off: do not write a shortened file.
                if (skipped)
                    skipped->append(entryPath);
                return;
            }
            const QString target = EntryTarget(dir, entryPath);
            if (target.isEmpty() || !WriteEntry(target, size)) {
                if (skipped)
                    skipped->append(entryPath);
            }
            if (!FIn.seek(dataAt + size))
                throw ReadError();
        }
    }

private:
    // False when the entry's file could not be made; the archive position is
    // then anywhere inside the entry's data (the caller seeks past it).
    // Throws when writing it failed (the disk is full).
    bool WriteEntry(const QString &target, qint64 size)
    {
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return false;
        qint64 left = size;
        while (left > 0) {
            char *buffer = FBuffer.Data(left);
            const qint64 got = FIn.read(buffer, qMin(left, CopyChunk));
            if (got <= 0)
                throw ReadError();
            if (!WriteAllBytes(out, buffer, got)) {
                // A full disk, not a damaged archive: the card cannot be
                // opened here at all.
                const QString reason = out.errorString();
                out.close();
                out.remove();
                throw SitelarksError(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(target), reason));
            }
            left -= got;
        }
        return true;
    }

    SitelarksError ReadError() const
    {
        return SitelarksError(QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(FArchivePath), FIn.errorString()));
    }

    QFile &FIn;
    QString FArchivePath;
    TCopyBuffer FBuffer;
};

void OpenArchive(QFile &in, const QString &archivePath)
{
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw SitelarksError(QStringLiteral("Cannot open %1: %2").arg(QDir::toNativeSeparators(archivePath), in.errorString()));
}

// The header bytes, or an accepted header when the file is shorter than one.
QByteArray ReadHeader(QFile &in, const QString &archivePath)
{
    const QByteArray header = in.read(ProjectArchiveHeaderSize);
    if (in.error() != QFileDevice::NoError)
        throw SitelarksError(QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(archivePath), in.errorString()));
    return header.size() < ProjectArchiveHeaderSize ? QByteArray(ProjectArchiveHeader) : header;
}

} // namespace

bool ArchiveHeaderAccepted(const QString &archivePath)
{
    QFile in(archivePath);
    OpenArchive(in, archivePath);
    return IsAcceptedHeader(ReadHeader(in, archivePath));
}

bool PackDirectory(const QString &dir, const QString &archivePath)
{
    QSaveFile out(archivePath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // A missing folder or a folder of that name: not a matter of space.
        ReportMessage(QStringLiteral("Error"),
                      QStringLiteral("Cannot write %1: %2")
                          .arg(QDir::toNativeSeparators(QFileInfo(archivePath).absoluteFilePath()), out.errorString()));
        return false;
    }
    bool ok = WriteAllBytes(out, ProjectArchiveHeader, ProjectArchiveHeaderSize);
    QString readFailure;
    if (ok) {
        TPacker packer(out);
        ok = packer.Walk(dir, QString());
        readFailure = packer.FReadFailure;
    }
    ok = ok && out.flush() && out.error() == QFileDevice::NoError;
    const QString writeFailure = out.errorString();
    if (ok && out.commit())
        return true;
    const QString reason = ok ? out.errorString() : writeFailure;
    out.cancelWriting();
    if (!readFailure.isEmpty())
        ReportMessage(QStringLiteral("Error"), QStringLiteral("Could not read ") + readFailure);
    else if (IsShortOfSpace(reason))
        ReportMessage(QStringLiteral("Error"), QStringLiteral("Not enough disk space for saving Sitelarks"));
    else
        ReportMessage(QStringLiteral("Error"),
                      QStringLiteral("Cannot write %1: %2")
                          .arg(QDir::toNativeSeparators(QFileInfo(archivePath).absoluteFilePath()), reason));
    return false;
}

bool UnpackArchive(const QString &archivePath, const QString &dir, QStringList *skipped)
{
    QFile in(archivePath);
    OpenArchive(in, archivePath);
    const bool shortFile = in.size() < ProjectArchiveHeaderSize;
    if (!IsAcceptedHeader(ReadHeader(in, archivePath)))
        return false;
    if (!shortFile)
        TUnpacker(in, archivePath).Run(dir, skipped);
    return true;
}
