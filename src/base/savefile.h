#pragma once
// Writing a whole file so that it is either complete or not there at all.
//
//     QString why;
//     if (!WriteFileSafely(path, bytes, &why))
//         throw SitelarksError("Cannot write " + path + ": " + why);
//
// The bytes go into a temporary file beside the target, which replaces the
// target only after every write, the flush and the rename succeeded; on any
// failure (a full disk, a file size limit, a missing folder) the temporary
// file is removed and an earlier file of that name stays as it was.
#include <QByteArray>
#include <QIODevice>
#include <QString>

// Writes all size bytes, going on after a short write (a write that stops at
// a file size limit writes part of its bytes before the next one fails).
// False when the device reports an error.
bool WriteAllBytes(QIODevice &device, const char *data, qint64 size);

// True when the file was written; otherwise errorText (when given) receives
// the system's reason.
bool WriteFileSafely(const QString &path, const QByteArray &bytes, QString *errorText = nullptr);

// As WriteFileSafely, but throws SitelarksError "Cannot write PATH: REASON"
// with the file's full native name.
void WriteFileOrThrow(const QString &path, const QByteArray &bytes);
