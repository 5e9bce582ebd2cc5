#include "publish/snapshot.h"

#include "base/colors.h"
#include "base/error.h"
#include "base/settings.h"
#include "media/gifconvert.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

QString WriteSnapshot(const QImage &stage, QSize cardSize, const QString &gifPath, TQuestions &questions)
{
    const QFileInfo chosen(gifPath);
    const QString folder = chosen.absolutePath() + u'/';
    const QString baseName = chosen.completeBaseName();
    if (baseName.isEmpty())
        throw SitelarksError(QStringLiteral("No file name for the snapshot: ") + gifPath);
    TSettings &s = Settings();
    s.HtmlDir = folder;

    // Whatever the stage does not cover keeps the key colour.
    QImage picture(std::max(1, cardSize.width()), std::max(1, cardSize.height()), QImage::Format_RGB32);
    picture.fill(ColorToRgb(s.TransparentColor));
    {
        QPainter painter(&picture);
        painter.drawImage(0, 0, stage);
    }

    const QString bitmapBase = s.InstanceTempDir + baseName;
    const QString bitmap = bitmapBase + QStringLiteral(".bmp");
    struct TRemove
    {
        QString Path;
        ~TRemove() { QFile::remove(Path); }
    } removeBitmap{bitmap};
    if (!SaveMagazineBitmap(picture, bitmap, questions))
        return QString();
    return ConvertBmpToGif(bitmapBase, folder, s.TransparentColor);
}
