#pragma once
// Changes the colour painted behind the stage during playback.
#include "document/actionbase.h"
#include "base/colors.h"

class TActionChangeColor : public TActionBase
{
public:
    explicit TActionChangeColor(TBaseObject *owner = nullptr) : TActionBase(owner) {}
    QString ClassName() const override { return QStringLiteral("TActionChangeColor"); }
    void PlayAction(qint32 time, bool playing) override; // motion/playactions.cpp

    void Save(TTextStr &stream, const QString &label) override;
    void Load(TTextStr &stream) override;
    QString UserDesc() const override { return QStringLiteral("Change bkd. Color to:"); }
    void DrawPreview(QImage &image) override;
    bool CanEdit() const override { return true; }

    TColor FColor = 0;
};
