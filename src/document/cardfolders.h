#pragma once
// The media folders of the open card inside the instance temp directory
// ("Image\", "Animation\" and "Sound\" in the project archive), and the keys
// under which their pictures are shared in the BitmapCache.
#include "base/settings.h"

#include <QString>

inline QString ImageFolder() { return Settings().InstanceTempDir + QStringLiteral("Image/"); }
inline QString AnimationFolder() { return Settings().InstanceTempDir + QStringLiteral("Animation/"); }
inline QString SoundFolder() { return Settings().InstanceTempDir + QStringLiteral("Sound/"); }

// Pictures are keyed by their file, so an image and an animation strip of the
// same media name never share a picture; a strip is also keyed by its frame count.
inline QString ImagePictureKey(const QString &name) { return ImageFolder() + name + QStringLiteral(".bmp"); }
inline QString AnimPictureKey(const QString &name, int frames)
{
    return AnimationFolder() + name + QStringLiteral(".bmp#") + QString::number(frames);
}
