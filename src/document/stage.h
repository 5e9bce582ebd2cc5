#pragma once
// The stage of a scene: background colour, optional background picture from
// the card's image folder, and the border.
#include "document/baseobject.h"
#include "base/colors.h"

class TMaskedBitmap;
class TScene;

enum TTileStyle : qint32 { tsTile = 0, tsBackground = 1 };

class TStage : public TBaseObject
{
public:
    explicit TStage(TBaseObject *owner = nullptr); // owner: its scene
    ~TStage() override;
    QString ClassName() const override { return QStringLiteral("TStage"); }

    void Save(TTextStr &stream, const QString &label) override;
    void Load(TTextStr &stream) override;

    TScene *Scene() const;

    TColor Color = 0;
    QString TileName;
    qint32 TileStyle = tsTile;
    TColor BorderColor = 0;
    qint32 BorderWidth = 0;
    bool BorderVisible = false;
    TMaskedBitmap *TilePicture = nullptr; // held through the BitmapCache
    TColor ShownColor = 0;                // colour painted now (playback)
    bool BackgroundHidden = false;        // run time: a hide action without item

    // Published setters. Redrawing is the document's business.
    void SetColor(TColor color);
    void SetTileStyle(qint32 style); // also becomes the TileStyle setting

    // Takes a picture of the card's image folder into use (the magazine's use
    // counts follow); an empty name removes the picture.
    void SetBackgroundPicture(const QString &name);
    void RemoveBackgroundPicture() { SetBackgroundPicture(QString()); }

    // Playback state back to its rest: the real colour, the picture shown.
    void ResetPlayback();
};
