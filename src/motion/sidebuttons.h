#pragma once
// The three buttons beside the selected item on the stage: motion (its path),
// user events and timed events, one above the other, each 20 x 20. Each kind
// has four pictures in the interface archive, "studio\instage\" + "motion",
// "inter" or "event" + 1 ... 4: plain, hovered, and both again for an item
// that has a path, user events or timed events. Green is see-through.
#include <QImage>
#include <QList>
#include <QRect>

class QPainter;
class TItemBase;

class TSideButtons
{
public:
    static constexpr int Size = 20;

    // The twelve pictures from the interface archive (at the first Draw
    // otherwise).
    void Load();
    bool Loaded() const { return !FPictures.isEmpty(); }

    // Picture index: kind base (0 motion, 4 user events, 8 timed events),
    // + 2 when the item has that, + 1 when the pointer is over the button.
    static int PictureIndex(const TItemBase &item, int kindBase, bool hovered);
    // The button's square for an item laid out by LayoutMarkers: x = bounds
    // right + FEventListX + 1, y = bounds top + FEventListY + 0, 20 or 40.
    static QRect ButtonRect(const TItemBase &item, int row);

    // Draws the three buttons; hoverKind is the hit kind under the pointer
    // (8 motion, 7 user events, 6 timed events; anything else: none).
    void Draw(QPainter &painter, const TItemBase &item, int hoverKind);

    const QImage &Picture(int index) const { return FPictures[index]; }

private:
    QList<QImage> FPictures; // premultiplied, green made see-through
};
