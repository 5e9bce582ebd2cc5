#include "document/stage.h"

#include "document/cardfolders.h"
#include "document/maskedbitmap.h"
#include "document/refcontainer.h"
#include "document/scene.h"
#include "document/textstr.h"
#include "media/magazine.h"
#include "base/settings.h"

TStage::TStage(TBaseObject *owner) : TBaseObject(owner)
{
    const TSettings &s = Settings();
    Color = s.StageColor;
    ShownColor = Color;
    TileStyle = s.TileStyle;
    BorderColor = s.BorderColor;
    BorderWidth = s.BorderWidth;
    BorderVisible = s.BorderVisible;
}

TStage::~TStage()
{
    // Gives the use of the picture back, so that deleting a scene or undoing
    // a step does not leave the image magazine counting a use that is gone.
    SetBackgroundPicture(QString());
}

TScene *TStage::Scene() const
{
    return dynamic_cast<TScene *>(Owner);
}

void TStage::SetColor(TColor color)
{
    Color = color;
    ShownColor = color;
}

void TStage::SetTileStyle(qint32 style)
{
    TileStyle = style;
    Settings().TileStyle = style;
}

void TStage::SetBackgroundPicture(const QString &name)
{
    if (TilePicture) {
        ReleasePicture(TilePicture);
        TilePicture = nullptr;
        ImageMagazine().ChangeTimesUsed(TileName, -1);
    }
    TileName = name;
    if (name.isEmpty())
        return;
    const QString file = ImagePictureKey(name);
    TilePicture = AcquirePicture(file, [&](TMaskedBitmap &picture) { picture.LoadFromFile(file); });
    ImageMagazine().ChangeTimesUsed(name, +1);
}

void TStage::ResetPlayback()
{
    ShownColor = Color;
    BackgroundHidden = false;
}

void TStage::Save(TTextStr &stream, const QString &label)
{
    TBaseObject::Save(stream, label);
    const QString l2 = Indented(label);
    stream.WriteLn(l2, static_cast<qint32>(Settings().TransparentColor));
    stream.WriteLn(l2, static_cast<qint32>(Color));
    stream.WriteLn(l2, TileName);
    stream.WriteLn(l2, TileStyle);
    stream.WriteLn(l2, static_cast<qint32>(BorderColor));
    stream.WriteLn(l2, BorderWidth);
    stream.WriteLn(l2, BorderVisible);
}

void TStage::Load(TTextStr &stream)
{
    // The card's transparent colour travels with every stage; the last one read wins.
    if (!stream.OldFormat)
        Settings().TransparentColor = static_cast<TColor>(stream.ReadLong());
    Color = static_cast<TColor>(stream.ReadLong());
    ShownColor = Color;
    const QString tile = ReadString(stream);
    TileStyle = stream.ReadLong();
    BorderColor = static_cast<TColor>(stream.ReadLong());
    BorderWidth = stream.ReadLong();
    BorderVisible = stream.ReadBool();
    SetBackgroundPicture(tile);
}
