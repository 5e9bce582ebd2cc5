#pragma once
// A busy banner for the drawing benchmarks: pictures with see-through parts
// in the card's media folders, and a scene of items on short paths where
// every third item is a text taking the effects in turn.
#include "base/colors.h"
#include "base/pathmath.h"
#include "base/settings.h"
#include "document/cardfolders.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/itemtext.h"
#include "document/scene.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

inline void WriteBmp(const QString &path, const QImage &image)
{
    image.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
}

// Pictures with see-through parts: a disc on the key colour, a framed box,
// and an 8-frame strip of 40 x 40.
inline void WriteMedia()
{
    const QColor key = ToQColor(Settings().TransparentColor);
    for (int k = 0; k < 3; ++k) {
        QImage disc(32 + 12 * k, 32 + 6 * k, QImage::Format_RGB32);
        disc.fill(key);
        QPainter p(&disc);
        p.setBrush(QColor::fromHsv(120 * k, 200, 230));
        p.drawEllipse(disc.rect().adjusted(1, 1, -2, -2));
        p.end();
        WriteBmp(ImageFolder() + QStringLiteral("Pic%1.bmp").arg(k), disc);
    }
    QImage strip(8 * 40, 40, QImage::Format_RGB32);
    strip.fill(key);
    QPainter p(&strip);
    for (int f = 0; f < 8; ++f) {
        p.setBrush(QColor::fromHsv(45 * f, 255, 220));
        p.drawPie(QRect(40 * f + 2, 2, 36, 36), 16 * 45 * f, 16 * 270);
    }
    p.end();
    WriteBmp(AnimationFolder() + QStringLiteral("Spin.bmp"), strip);
    QImage tile(48, 48, QImage::Format_RGB32);
    tile.fill(QColor(200, 220, 255));
    QPainter t(&tile);
    t.setBrush(QColor(255, 255, 255));
    t.drawEllipse(8, 12, 30, 18);
    t.end();
    WriteBmp(ImageFolder() + QStringLiteral("Tile.bmp"), tile);
}

// Every third item a text; texts take the effects in turn (none, wave,
// bungee, blink, typewriter, zoom).
inline void FillScene(TScene *scene, int count, int width, int height)
{
    for (int i = 0; i < count; ++i) {
        auto *item = new TItemBase(scene);
        const int x = 20 + (i * 97) % std::max(1, width - 40);
        const int y = 15 + (i * 53) % std::max(1, height - 30);
        if (i % 3 == 0) {
            auto *text = new TItemText(item);
            item->SetGfx(text);
            text->Font.Name = i % 2 ? QStringLiteral("Arial") : QStringLiteral("Times New Roman");
            text->Font.Size = 10 + i % 9;
            text->SetLines({QStringLiteral("Item %1").arg(i), QStringLiteral("Sale!")});
            const int effect = (i / 3) % 6;
            if (effect > 0) {
                text->EffectsEnabled = true;
                const TTextEffect effects[] = {TeTolaat, teElastic, teBlink, teTypeWriter, teShrink};
                text->SetEffect(effects[effect - 1], true);
            }
        } else if (i % 3 == 1) {
            auto *image = new TItemImage(item);
            item->SetGfx(image);
            image->SetImageMedia(ImageFolder(), QStringLiteral("Pic%1").arg(i % 3));
        } else {
            auto *anim = new TItemAnim(item);
            item->SetGfx(anim);
            anim->Tempo = 1 + i % 3;
            anim->SetAnimMedia(AnimationFolder(), QStringLiteral("Spin"), 8);
        }
        item->FPathPoints = {PackPoint(x, y), PackPoint(x + 30, y - 20), PackPoint(x + 60, y)};
        item->RebuildCurve();
        scene->Items.Add(item);
    }
}

