#include "motion/sidebuttons.h"

#include "document/gfxitem.h"
#include "document/itembase.h"
#include "document/maskedbitmap.h"
#include "media/interarchive.h"
#include "motion/patheditor.h"

#include <QPainter>

namespace {

constexpr TColor ButtonKey = 0x0000FF00; // green, whatever the card's transparent colour

} // namespace

void TSideButtons::Load()
{
    FPictures.clear();
    for (const char *kind : {"motion", "inter", "event"})
        for (int n = 1; n <= 4; ++n) {
            const QImage bitmap =
                LoadInterfaceBitmap(QStringLiteral("studio\\instage\\%1%2").arg(QLatin1String(kind)).arg(n));
            FPictures.append(TMaskedBitmap::MaskedImage(bitmap, ButtonKey)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
}

int TSideButtons::PictureIndex(const TItemBase &item, int kindBase, bool hovered)
{
    bool has = false;
    if (kindBase == 0)
        has = item.FPathPoints.size() > 1;
    else if (kindBase == 4)
        has = item.FGfx && !item.FGfx->FUserEvents.IsEmpty();
    else
        has = !item.FTimedEvents.IsEmpty();
    return kindBase + (has ? 2 : 0) + (hovered ? 1 : 0);
}

QRect TSideButtons::ButtonRect(const TItemBase &item, int row)
{
    const QRect bounds = TPathEditor::ItemBounds(item);
    const int right = bounds.x() + bounds.width();
    return QRect(right + item.FEventListX + 1, bounds.y() + item.FEventListY + Size * row, Size, Size);
}

void TSideButtons::Draw(QPainter &painter, const TItemBase &item, int hoverKind)
{
    if (!Loaded())
        Load();
    // Rows from the top: motion (hit kind 8), user events (7), timed events (6).
    const int kinds[3] = {8, 7, 6};
    for (int row = 0; row < 3; ++row) {
        const int index = PictureIndex(item, 4 * row, hoverKind == kinds[row]);
        painter.drawImage(ButtonRect(item, row).topLeft(), FPictures[index]);
    }
}
