#pragma once
// Interface bitmaps for a screen: the archive holds each name at 1x and, for
// screens with twice the pixels, at 2x under the same name + "@2x". The
// picture's device pixel ratio is set, so painting it at a logical position
// gives the same layout on both kinds of screen.
#include <QImage>
#include <QString>

// The picture of an interface name ("StdWin\OkR", "logo") for a device pixel
// ratio: the 2x entry when the ratio is above 1 and the archive has one,
// otherwise the 1x picture of LoadInterfaceBitmap (which never fails).
QImage InterfacePicture(const QString &name, qreal devicePixelRatio);

// The 2x entry alone; a null image when there is none.
QImage InterfacePicture2x(const QString &name);
