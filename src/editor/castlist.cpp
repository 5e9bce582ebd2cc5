#include "editor/castlist.h"

#include "base/colors.h"
#include "base/settings.h"
#include "commands/carddocument.h"
#include "commands/castcommands.h"
#include "commands/stageediting.h"
#include "document/card.h"
#include "document/gfxitem.h"
#include "document/itembase.h"
#include "document/itemtext.h"
#include "document/scene.h"
#include "document/stage.h"
#include "editor/bmpbutton.h"
#include "editor/interfacepicture.h"
#include "motion/stagepaint.h"

#include <QMouseEvent>
#include <QtMath>
#include <QPainter>

namespace {

const QString SquareName = QStringLiteral("LowerToolPanel\\Square");
const QString FilledName = QStringLiteral("LowerToolPanel\\SquareFilled");
const QString SelectedName = QStringLiteral("LowerToolPanel\\SquareFilledSelected");
const QString CurveName = QStringLiteral("LowerToolPanel\\CastCurve");
const QString LineName = QStringLiteral("LowerToolPanel\\CastLine");

constexpr TColor SelectedBand = 0x04FDAE;
constexpr TColor TextKeyColor = 0xBFBFBF;

QFont CaptionFont()
{
    QFont font;
    font.setPointSize(8);
    return font;
}

void DrawCaption(QPainter &painter, const QString &text, int y, bool selected)
{
    const QRect band(1, 60, 79, 16);
    painter.fillRect(band, selected ? ToQColor(SelectedBand) : QColor(Qt::white));
    painter.setPen(selected ? QColor(Qt::red) : QColor(Qt::black));
    painter.setFont(CaptionFont());
    painter.drawText(QRect(2, y, 77, 76 - y), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

} // namespace

TCastList::TCastList(TCardDocument &document, QWidget *parent) : QWidget(parent), FDocument(document)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    FLeft = new TBmpButton(this);
    FLeft->setObjectName(QStringLiteral("BtnCastLeft"));
    FLeft->SetBitmaps(QStringLiteral("LowerToolPanel\\ArrowLeft"), QStringLiteral("LowerToolPanel\\ArrowLeftR"),
                      QStringLiteral("LowerToolPanel\\ArrowLeftC"), QStringLiteral("LowerToolPanel\\ArrowLeftD"));
    FRight = new TBmpButton(this);
    FRight->setObjectName(QStringLiteral("BtnCastRight"));
    FRight->SetBitmaps(QStringLiteral("LowerToolPanel\\ArrowRight"), QStringLiteral("LowerToolPanel\\ArrowRightR"),
                       QStringLiteral("LowerToolPanel\\ArrowRightC"), QStringLiteral("LowerToolPanel\\ArrowRightD"));
    connect(FLeft, &TBmpButton::clicked, this, &TCastList::PagePrevious);
    connect(FRight, &TBmpButton::clicked, this, &TCastList::PageNext);
    Rebuild();
}

qsizetype TCastList::ItemCount() const
{
    const TBaseObjectCont *items = FDocument.Card().CurrentItems();
    return items ? items->Count() : 0;
}

TItemBase *TCastList::ItemOfSlot(int number) const
{
    return CastSlotItem(FDocument, number);
}

int TCastList::PageOf(int a, int slotCount)
{
    return CastPageOf(a, slotCount);
}

QRect TCastList::SlotRect(int index) const
{
    const int left = FLeft->geometry().right() + 1;
    return QRect(left + index * (SlotWidth - 1), SlotTop, SlotWidth, SlotHeight);
}

int TCastList::SlotAt(const QPoint &position) const
{
    for (int i = 0; i < FSlotCount; ++i)
        if (SlotRect(i).contains(position))
            return FFirst + i;
    return -1;
}

void TCastList::SetFirstSlotLeft(int x)
{
    FLeftEdge = x;
    Rebuild();
    update();
}

void TCastList::Rebuild()
{
    FLeft->move(FLeftEdge, SlotTop + (SlotHeight - FLeft->height()) / 2);
    const int curveWidth = qRound(InterfacePicture(CurveName, 1).deviceIndependentSize().width());
    const int available = width() - (FLeft->geometry().right() + 1) - curveWidth + 10 - FRight->width() - 4;
    FSlotCount = qMax(1, available / SlotWidth);
    FRight->move(SlotRect(FSlotCount - 1).right() + 4, FLeft->y());
    FFirst = CastPageOf(FFirst, FSlotCount);
    UpdateArrows();
}

void TCastList::UpdateArrows()
{
    FLeft->SetDimmed(CastBackDimmed(FDocument, FFirst));
    FRight->SetDimmed(CastOnDimmed(FDocument, FFirst, FSlotCount));
}

void TCastList::Redraw(bool follow)
{
    FFirst = CastPageFor(FDocument, FFirst, FSlotCount, follow);
    UpdateArrows();
    update();
}

void TCastList::PagePrevious()
{
    if (FFirst == 0)
        return;
    FFirst = qMax(0, FFirst - FSlotCount);
    UpdateArrows();
    update();
}

void TCastList::PageNext()
{
    if (CastOnDimmed(FDocument, FFirst, FSlotCount))
        return;
    FFirst += FSlotCount;
    UpdateArrows();
    update();
}

void TCastList::DrawItemBox(QPainter &painter, TItemBase &item) const
{
    TGfxItemBase *gfx = item.FCurrentGfx ? item.FCurrentGfx : item.FGfx;
    if (!gfx)
        return;
    const TColor key = dynamic_cast<TItemText *>(gfx) ? TextKeyColor : Settings().TransparentColor;
    const int w = qMax(1, gfx->GetWidth()), h = qMax(1, gfx->GetHeight());
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(ToQColor(key));
    {
        QPainter p(&picture);
        gfx->DrawPreview(p, QPoint(0, 0));
    }
    QImage box(BoxWidth, BoxHeight, QImage::Format_RGB32);
    box.fill(ToQColor(key));
    {
        QPainter p(&box);
        if (w <= BoxWidth && h <= BoxHeight) {
            p.drawImage((BoxWidth - w - 2) / 2, (BoxHeight - h - 2) / 2, picture);
        } else {
            const QImage scaled = w > h ? picture.scaledToWidth(BoxWidth) : picture.scaledToHeight(BoxHeight);
            p.drawImage((BoxWidth - scaled.width()) / 2, (BoxHeight - scaled.height()) / 2, scaled);
        }
    }
    // The key colour shows the slot's frame through.
    QImage keyed = box.copy(0, 0, 76, 56).convertToFormat(QImage::Format_ARGB32);
    const QRgb keyRgb = ColorToRgb(key) | 0xFF000000u;
    for (int y = 0; y < keyed.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((line[x] | 0xFF000000u) == keyRgb)
                line[x] = 0;
    }
    painter.drawImage(2, 2, keyed);
}

QImage TCastList::SlotPicture(int number) const
{
    const TCard &card = FDocument.Card();
    const qreal ratio = devicePixelRatioF();
    // Drawn at the screen's pixel ratio, so captions stay sharp on a 2x screen.
    QImage slot(qCeil(SlotWidth * ratio), qCeil(SlotHeight * ratio), QImage::Format_RGB32);
    slot.setDevicePixelRatio(ratio);
    slot.fill(Qt::white);
    QPainter painter(&slot);
    if (number == 0 && card.CurrentScene) {
        const bool selected = !card.SelectedItem && FDocument.Editing().StageSelected();
        painter.drawImage(QRect(0, 0, SlotWidth, SlotHeight), InterfacePicture(selected ? SelectedName : FilledName, ratio));
        const TStage *stage = card.CurrentStage();
        QImage thumb(76, 56, QImage::Format_RGB32);
        {
            QPainter p(&thumb);
            if (stage)
                PaintBackground(p, stage->TilePicture, stage->TileStyle, false, false, 56, 76, stage->Color);
        }
        painter.drawImage(2, 2, thumb);
        DrawCaption(painter, QStringLiteral("Background"), 61, selected);
    } else if (TItemBase *item = ItemOfSlot(number)) {
        const bool selected = item == card.SelectedItem;
        painter.drawImage(QRect(0, 0, SlotWidth, SlotHeight), InterfacePicture(selected ? SelectedName : FilledName, ratio));
        DrawItemBox(painter, *item);
        DrawCaption(painter, QString::number(number) + QStringLiteral(": ") + item->FName, 60, selected);
    } else {
        painter.drawImage(QRect(0, 0, SlotWidth, SlotHeight), InterfacePicture(SquareName, ratio));
    }
    return slot;
}

void TCastList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(0xCFCFCF));
    const qreal ratio = devicePixelRatioF();
    const QImage curve = InterfacePicture(CurveName, ratio);
    const QImage line = InterfacePicture(LineName, ratio);
    const int curveWidth = qRound(curve.width() / curve.devicePixelRatio());
    const int curveHeight = qRound(curve.height() / curve.devicePixelRatio());
    if (!line.isNull())
        painter.drawImage(QRect(0, 0, width() - curveWidth, qRound(line.height() / line.devicePixelRatio())), line);
    if (!curve.isNull())
        painter.drawImage(QRect(width() - curveWidth, 0, curveWidth, curveHeight), curve);
    for (int i = 0; i < FSlotCount; ++i)
        painter.drawImage(SlotRect(i), SlotPicture(FFirst + i));
}

void TCastList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Rebuild();
}

void TCastList::mousePressEvent(QMouseEvent *event)
{
    const int number = SlotAt(event->position().toPoint());
    if (number < 0 || event->button() != Qt::LeftButton)
        return;
    ClickCastSlot(FDocument, number);
}
