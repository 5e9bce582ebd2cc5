#pragma once
// TCastList: the row of cast slots in the lower tool strip. Slot number 0
// stands for the scene's background, slot k for item k of the current scene
// (painting order, from 1); slots past the last item are empty. The row
// shows one page of slots; the arrow buttons turn the page, and the page
// follows the selection. A click selects what the slot stands for (an empty
// slot deselects) through the stage editing; nothing here changes the card.
#include <QImage>
#include <QWidget>

class TBmpButton;
class TCardDocument;
class TItemBase;

class TCastList : public QWidget
{
    Q_OBJECT
public:
    TCastList(TCardDocument &document, QWidget *parent = nullptr);

    static constexpr int SlotWidth = 80;
    static constexpr int SlotHeight = 76;
    static constexpr int SlotTop = 14;
    static constexpr int BoxWidth = 80, BoxHeight = 60;

    // Where the left arrow goes (what lies left of it is the property strip's).
    void SetFirstSlotLeft(int x);

    int SlotCount() const { return FSlotCount; }
    int FirstSlot() const { return FFirst; }
    // The slot number at a position of the widget, -1 for none.
    int SlotAt(const QPoint &position) const;
    QRect SlotRect(int index) const; // index 0 ... SlotCount() - 1 on the page

    // Redraws the slots; with follow the page turns to show the selection.
    void Redraw(bool follow);
    // The first page that shows slot number a (the page's first number).
    static int PageOf(int a, int slotCount);
    // Turns one page back or on.
    void PagePrevious();
    void PageNext();

    TBmpButton *LeftArrow() const { return FLeft; }
    TBmpButton *RightArrow() const { return FRight; }

    // The picture of slot k as it is drawn (tests compare it).
    QImage SlotPicture(int number) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Rebuild();
    void UpdateArrows();
    qsizetype ItemCount() const;
    TItemBase *ItemOfSlot(int number) const;
    void DrawItemBox(QPainter &painter, TItemBase &item) const;

    TCardDocument &FDocument;
    TBmpButton *FLeft = nullptr;
    TBmpButton *FRight = nullptr;
    int FLeftEdge = 4;
    int FSlotCount = 1;
    int FFirst = 0;
};
