#include "motion/stagecompose.h"

#include "document/card.h"
#include "document/itembase.h"
#include "document/maskedbitmap.h"
#include "document/scene.h"
#include "document/stage.h"
#include "motion/drawitem.h"
#include "motion/pathpaint.h"
#include "motion/patheditor.h"
#include "motion/stagepaint.h"

#include <QPainter>

void TStageComposer::PaintBackgroundBitmap(const TComposeInput &input)
{
    const TCard &card = *input.Card;
    const TStage &stage = *card.CurrentScene->Stage;
    const TMaskedBitmap *picture = stage.TilePicture;
    const qint64 key = picture && picture->FrameCount() > 0 ? picture->Frame(0).cacheKey() : 0;
    if (FBackground.size() == FPicture.size() && key == FBackgroundKey && stage.ShownColor == FBackgroundColor
        && stage.TileStyle == FBackgroundPlacement)
        return;
    FBackground = QImage(FPicture.size(), QImage::Format_RGB32);
    QPainter painter(&FBackground);
    PaintBackground(painter, picture, stage.TileStyle, false, false, card.CardHeight, card.CardWidth,
                    stage.ShownColor);
    FBackgroundKey = key;
    FBackgroundColor = stage.ShownColor;
    FBackgroundPlacement = stage.TileStyle;
}

const QImage &TStageComposer::ComposeStage(const TComposeInput &input)
{
    TCard *card = input.Card;
    if (!card || !card->CurrentScene || !card->CurrentScene->Stage || card->CardWidth <= 0
        || card->CardHeight <= 0) {
        FPicture = QImage();
        return FPicture;
    }
    const int width = card->CardWidth, height = card->CardHeight;
    if (FPicture.width() != width || FPicture.height() != height)
        FPicture = QImage(width, height, QImage::Format_RGB32);
    TScene &scene = *card->CurrentScene;
    const TStage &stage = *scene.Stage;
    TItemBase *selected = card->SelectedItem;
    const bool editing = !input.Playing;

    QPainter painter(&FPicture);
    painter.setClipRect(StageClipRect(stage, width, height));
    if (stage.BackgroundHidden) {
        PaintBackground(painter, stage.TilePicture, stage.TileStyle, false, true, height, width, stage.ShownColor);
    } else {
        PaintBackgroundBitmap(input);
        painter.drawImage(0, 0, FBackground);
    }

    const TDrawMode mode = input.Playing ? dmPlay : dmEdit;
    for (TBaseObject *object : scene.Items.List) {
        auto *item = static_cast<TItemBase *>(object);
        if (editing && item == selected && !input.SelectedGraphic)
            continue;
        DrawItem(*item, painter, mode, selected);
    }

    if (editing && selected && scene.Items.List.contains(selected)) {
        if (input.SelectedFrame) {
            const QRect bounds = TPathEditor::ItemBounds(*selected);
            FrameRect(painter, bounds, Qt::white);
            FrameRect(painter, bounds.adjusted(1, 1, -1, -1), Qt::black);
        }
        selected->LayoutMarkers();
        if (input.SelectedPath)
            DrawItemPath(painter, *selected, stage.ShownColor, input.ViewMarkers);
        if (input.SelectedFrame)
            FSideButtons.Draw(painter, *selected, input.HoverButton);
    }

    if (stage.BorderVisible)
        PaintBorder(painter, stage.BorderWidth, stage.BorderColor);
    else
        painter.setClipping(false);

    if (editing && !selected && input.StageSelected) {
        const QRect whole(0, 0, width, height);
        FrameRect(painter, whole, Qt::black);
        FrameRect(painter, whole.adjusted(1, 1, -1, -1), Qt::white);
    }
    if (input.Playing && input.HoverCursor)
        input.HoverCursor->DrawFrame(painter, input.Pointer.x() + 10, input.Pointer.y() + 2, 0);
    return FPicture;
}
