#include "document/itemimage.h"

#include "document/cardfolders.h"
#include "document/itembase.h"
#include "document/maskedbitmap.h"
#include "document/refcontainer.h"
#include "document/textstr.h"
#include "media/magazine.h"
#include "base/settings.h"

// ----------------------------------------------------------------- TItemImage

TItemImage::TItemImage(TBaseObject *owner) : TGfxItemBase(owner), FMagazine(&ImageMagazine())
{
    FPicture = AcquirePicture(QStringLiteral("DummyBmp"), [](TMaskedBitmap &picture) { picture.LoadPlaceholder(); });
    ApplyMediaName();
}

TItemImage::~TItemImage()
{
    ReleasePicture(FPicture);
    FPicture = nullptr;
    ReleaseMediaUse();
}

void TItemImage::ReleaseMediaUse()
{
    if (FMediaCounted)
        FMagazine->ChangeTimesUsed(FMediaName, -1);
    FMediaCounted = false;
}

void TItemImage::TakeMediaUse(const QString &name)
{
    ReleaseMediaUse();
    FMediaName = name;
    FMagazine->ChangeTimesUsed(name, +1);
    FMediaCounted = true;
}

void TItemImage::CollectMedia(QStringList &collector)
{
    TGfxItemBase::CollectMedia(collector);
    collector.append(FMediaName);
}

void TItemImage::ApplyMediaName()
{
    if (TItemBase *item = Item())
        item->FName = FMediaName;
}

int TItemImage::GetWidth() const
{
    return FPicture ? FPicture->FrameWidth() : 0;
}

int TItemImage::GetHeight() const
{
    return FPicture ? FPicture->FrameHeight() : 0;
}

bool TItemImage::IsOpaqueAt(int x, int y) const
{
    return FPicture && FPicture->FramePixel(0, x, y) != Settings().TransparentColor;
}

void TItemImage::SetImageMedia(const QString &directory, const QString &name)
{
    if (name == FMediaName)
        return;
    ReleasePicture(FPicture);
    const QString file = directory + name + QStringLiteral(".bmp");
    FPicture = AcquirePicture(file, [&](TMaskedBitmap &picture) { picture.LoadFromFile(file); });
    TakeMediaUse(name);
    ApplyMediaName();
}

void TItemImage::SaveFields(TTextStr &stream, const QString &label)
{
    stream.WriteLn(label, FMediaName);
}

void TItemImage::LoadFields(TTextStr &stream)
{
    SetImageMedia(ImageFolder(), ReadString(stream));
}

// ------------------------------------------------------------------ TItemAnim

TItemAnim::TItemAnim(TBaseObject *owner) : TItemImage(owner)
{
    FMagazine = &AnimMagazine();
    Tempo = Settings().AnimTempo;
    AnimTempoLoop = Settings().AnimLoop;
}

void TItemAnim::SetTempo(qint32 tempo)
{
    Tempo = tempo;
    Settings().AnimTempo = tempo;
}

void TItemAnim::CenterHotSpot()
{
    TItemImage::CenterHotSpot();
    FFrameIndex = 0;
}

bool TItemAnim::IsOpaqueAt(int x, int y) const
{
    return FPicture && FPicture->FramePixel(FFrameIndex, x, y) != Settings().TransparentColor;
}

qint32 TItemAnim::TimelineFrames() const
{
    const int frames = FPicture ? FPicture->FrameCount() : 0;
    if (frames < 1)
        return 1;
    return frames * (Tempo > 4 ? 1 : 6 - Tempo);
}

void TItemAnim::SetAnimMedia(const QString &directory, const QString &name, qint32 frameCount)
{
    if (name == FMediaName && frameCount == FFrameCount)
        return;
    const QString key = directory + name + QStringLiteral(".bmp#") + QString::number(frameCount);
    TMaskedBitmap *strip = AcquirePicture(key, [&](TMaskedBitmap &picture) {
        picture.LoadStrip(directory, name, frameCount);
    });
    if (strip->FrameCount() > 0) {
        ReleasePicture(FPicture);
        FPicture = strip;
    } else {
        ReleasePicture(strip); // keeps a drawable picture: the previous one
    }
    FFrameCount = frameCount;
    FFrameIndex = 0;
    TakeMediaUse(name);
    ApplyMediaName();
}

void TItemAnim::SaveFields(TTextStr &stream, const QString &label)
{
    stream.WriteLn(label, Tempo);
    stream.WriteLn(label, AnimTempoLoop);
    stream.WriteLn(label, FFrameCount);
    stream.WriteLn(label, FMediaName);
}

void TItemAnim::LoadFields(TTextStr &stream)
{
    Tempo = stream.ReadLong();
    AnimTempoLoop = stream.ReadLong();
    const qint32 frames = stream.ReadLong();
    SetAnimMedia(AnimationFolder(), ReadString(stream), frames);
}
