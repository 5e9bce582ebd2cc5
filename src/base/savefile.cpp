#include "base/savefile.h"

#include "base/error.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

bool WriteAllBytes(QIODevice &device, const char *data, qint64 size)
{
    qint64 written = 0;
    while (written < size) {
        const qint64 n = device.write(data + written, size - written);
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

bool WriteFileSafely(const QString &path, const QByteArray &bytes, QString *errorText)
{
    QSaveFile file(path);
    // Unbuffered: a buffered QSaveFile can lose the error of its last flush
    // and then commit a cut-off file as if it were whole.
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
              && WriteAllBytes(file, bytes.constData(), bytes.size());
    ok = ok && file.flush() && file.error() == QFileDevice::NoError;
    QString reason;
    if (!ok) {
        reason = file.errorString();
        file.cancelWriting();
    } else if (!file.commit()) {
        ok = false;
        reason = file.errorString();
    }
    if (!ok && errorText)
        *errorText = reason;
    return ok;
}

void WriteFileOrThrow(const QString &path, const QByteArray &bytes)
{
    QString reason;
    if (!WriteFileSafely(path, bytes, &reason))
        throw SitelarksError(QStringLiteral("Cannot write %1: %2")
                                 .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason));
}
