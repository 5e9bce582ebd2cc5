#include "editor/interfacepicture.h"

#include "media/interarchive.h"

namespace {

// "\StdWin\OkR" -> "StdWin\OkR@2x.bmp", the archive's key for the 2x entry.
QString Key2x(const QString &name)
{
    QString key = name;
    key.replace(u'/', u'\\');
    if (key.startsWith(u'\\'))
        key.remove(0, 1);
    if (key.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
        key.chop(4);
    return key + QStringLiteral("@2x.bmp");
}

} // namespace

QImage InterfacePicture2x(const QString &name)
{
    QImage picture;
    if (IsInterfaceFilePath(name) || !ReadInterfaceEntry(Key2x(name), picture))
        return QImage();
    picture.setDevicePixelRatio(2.0);
    return picture;
}

QImage InterfacePicture(const QString &name, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1.0) {
        QImage picture = InterfacePicture2x(name);
        if (!picture.isNull())
            return picture;
    }
    return LoadInterfaceBitmap(name);
}
