// The event dialogs' previews of items, and the actions' own previews of
// what they name (declared with the actions in document/).
#include "motion/actionpreview.h"

#include "base/settings.h"
#include "document/actions.h"
#include "document/gfxitem.h"
#include "document/itembase.h"
#include "document/itemtext.h"
#include "document/maskedbitmap.h"
#include "document/scene.h"
#include "document/stage.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// Texts are drawn on a grey that text seldom has, pictures on the
// transparent colour; either becomes transparent.
constexpr TColor TextKeyColor = 0xBFBFBF;
constexpr TColor UrlPreviewSilver = 0xC0C0C0;

QImage ItemPicture(const TItemBase *item, const TScene *scene)
{
    if (!item) {
        if (scene && scene->Stage && scene->Stage->TilePicture && scene->Stage->TilePicture->FrameCount() > 0)
            return scene->Stage->TilePicture->Frame(0);
        return QImage();
    }
    TGfxItemBase *gfx = item->FCurrentGfx ? item->FCurrentGfx : item->FGfx;
    if (!gfx)
        return QImage();
    // A text's preview box is its first letters, not its whole width.
    const QRect bounds = gfx->GetBounds();
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return QImage();
    const TColor key = dynamic_cast<TItemText *>(gfx) ? TextKeyColor : Settings().TransparentColor;
    QImage picture(bounds.size(), QImage::Format_ARGB32);
    picture.fill(ToQColor(key));
    {
        QPainter p(&picture);
        gfx->DrawPreview(p, -bounds.topLeft());
    }
    return TMaskedBitmap::MaskedImage(picture, key);
}

} // namespace

void DrawItemPreview(QImage &box, const TItemBase *item, const TScene *scene)
{
    QImage picture = ItemPicture(item, scene);
    if (picture.isNull())
        return;
    if (picture.width() > box.width() || picture.height() > box.height())
        picture = picture.scaled(box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&box);
    p.drawImage((box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2, picture);
}

void TActionAddItem::DrawPreview(QImage &image)
{
    DrawItemPreview(image, FItem, OwnerScene());
}

void TActionShowHideItem::DrawPreview(QImage &image)
{
    // No item: the background picture that show and hide act on.
    DrawItemPreview(image, FItem, OwnerScene());
}

void TActionGotoURL::DrawPreview(QImage &image)
{
    image.fill(ToQColor(UrlPreviewSilver));
    QPainter p(&image);
    QFont font = p.font();
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("W.W.W."));
}
