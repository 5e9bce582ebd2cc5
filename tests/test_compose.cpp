// The composed stage: background colour, tiled and centred pictures, the
// hidden background, the border and the clipping inside it, painting order,
// the edit decorations of the selected item (frame, path, handles, markers,
// side buttons), the selected stage, the hover cursor while playing, and the
// path editor's frame.
#include "motion/drawitem.h"
#include "motion/pathdraw.h"
#include "motion/patheditor.h"
#include "motion/patheditorpaint.h"
#include "motion/sidebuttons.h"
#include "motion/stagepaint.h"
#include "support/renderfixture.h"

#include <QtTest>

namespace {

constexpr QRgb White = 0xFFFFFFFF, Black = 0xFF000000, Red = 0xFFFF0000, Blue = 0xFF0000FF;

// A 7 x 5 tile whose every pixel differs, with a see-through pixel at (3, 2).
QImage Tile()
{
    QImage tile(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            tile.setPixel(x, y, qRgb(30 * x, 40 * y, 200));
    tile.setPixel(3, 2, ColorToRgb());
    return tile;
}

// An item with a 3-point path from (100, 60) over (160, 20) to (220, 60).
TItemBase *PathItem(TRenderFixture &f)
{
    WriteBmp(ImageFolder() + "Box.bmp", Filled(20, 10, Blue));
    TItemBase *item = AddImageItem(f.Scene(), "Box", 100, 60);
    item->FPathPoints = {PackPoint(100, 60), PackPoint(160, 20), PackPoint(220, 60)};
    item->RebuildCurve();
    return item;
}

// The side-button picture as the interface folder of the sources holds it.
QImage ButtonArt(const QString &name)
{
    return QImage(QStringLiteral(SITELARKS_SOURCE_DIR "/data/inter/studio/instage/") + name + ".bmp")
        .convertToFormat(QImage::Format_RGB32);
}

// The pixels of the picture that are not green, at the given place of the stage.
int ButtonMismatches(const QImage &stage, const QImage &art, QPoint at)
{
    int mismatches = 0;
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x)
            if (Px(art, x, y) != 0xFF00FF00 && Px(stage, at.x() + x, at.y() + y) != Px(art, x, y))
                ++mismatches;
    return mismatches;
}

} // namespace

class TestCompose : public QObject
{
    Q_OBJECT

private slots:
    void backgroundColourFillsTheStage()
    {
        TRenderFixture f;
        f.Stage()->SetColor(0x00336699);
        f.Stage()->BorderVisible = false;
        f.Seek();
        const QImage stage = f.Compose();
        QCOMPARE(stage.size(), QSize(f.Card().CardWidth, f.Card().CardHeight));
        QCOMPARE(DifferentPixels(stage, Filled(stage.width(), stage.height(), qRgb(0x99, 0x66, 0x33))), 0);
    }

    void tiledPictureRepeatsFromTheTopLeft()
    {
        TRenderFixture f;
        WriteBmp(ImageFolder() + "Tile.bmp", Tile());
        f.Stage()->SetColor(0x00FFFFFF);
        f.Stage()->SetBackgroundPicture(QStringLiteral("Tile"));
        f.Stage()->TileStyle = tsTile;
        f.Seek();
        const QImage stage = f.Compose();
        const QImage tile = Tile();
        int wrong = 0;
        for (int y = 0; y < stage.height(); ++y)
            for (int x = 0; x < stage.width(); ++x) {
                const QRgb want = Px(tile, x % 7, y % 5) == ColorToRgb() ? White : Px(tile, x % 7, y % 5);
                wrong += Px(stage, x, y) != want;
            }
        QCOMPARE(wrong, 0);
    }

    void centredPictureOnTheColour()
    {
        TRenderFixture f;
        WriteBmp(ImageFolder() + "Mid.bmp", Filled(31, 21, Red));
        f.Stage()->SetColor(0x00FFFFFF);
        f.Stage()->SetBackgroundPicture(QStringLiteral("Mid"));
        f.Stage()->TileStyle = tsBackground;
        f.Seek();
        const QImage stage = f.Compose();
        const QRect where((stage.width() - 31) / 2, (stage.height() - 21) / 2, 31, 21);
        QCOMPARE(InkBox(stage, White), where);
        QCOMPARE(Px(stage, where.left(), where.top()), Red);
    }

    void hiddenBackgroundShowsOnlyTheShownColour()
    {
        TRenderFixture f;
        WriteBmp(ImageFolder() + "Tile.bmp", Tile());
        f.Stage()->SetColor(0x00FFFFFF);
        f.Stage()->SetBackgroundPicture(QStringLiteral("Tile"));
        WriteBmp(ImageFolder() + "Dot.bmp", Filled(4, 4, Red));
        TItemBase *dot = AddImageItem(f.Scene(), "Dot", 50, 50);
        f.Seek();
        f.Compose(); // the background bitmap of the shown picture
        f.Stage()->BackgroundHidden = true;
        f.Stage()->ShownColor = 0x00204060; // what a change-colour action shows
        const QImage stage = f.Compose();
        QImage expected = Filled(stage.width(), stage.height(), ColorToRgb(f.Stage()->ShownColor));
        QPainter(&expected).fillRect(QRect(dot->FPosX - 2, dot->FPosY - 2, 4, 4), QColor(Red));
        QCOMPARE(DifferentPixels(stage, expected), 0);
        f.Stage()->BackgroundHidden = false; // shown again: the picture is back
        QCOMPARE(Px(f.Compose(), 0, 0), Px(Tile(), 0, 0));
    }

    void border_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three frames") << true << 3 << "frames";
        QTest::newRow("wider than half the stage") << true << 61 << "filled";
        QTest::newRow("invisible") << false << 3 << "none";
    }

    void border()
    {
        QFETCH(bool, visible);
        QFETCH(int, width);
        QFETCH(QString, expected);
        TRenderFixture f;
        f.Stage()->SetColor(0x00FFFFFF);
        f.Stage()->BorderVisible = visible;
        f.Stage()->BorderWidth = width;
        f.Stage()->BorderColor = 0x00000080; // maroon
        // An item over the top-left corner: clipped to the inside of a border.
        WriteBmp(ImageFolder() + "Corner.bmp", Filled(20, 20, Blue));
        AddImageItem(f.Scene(), "Corner", 5, 5);
        f.Seek();
        const QImage stage = f.Compose();
        const QRgb maroon = qRgb(128, 0, 0);
        const int w = stage.width(), h = stage.height();
        if (expected == "filled") {
            QCOMPARE(DifferentPixels(stage, Filled(w, h, maroon)), 0);
            return;
        }
        const int n = expected == "frames" ? width : 0;
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inBorder = x < n || y < n || x >= w - n || y >= h - n;
                const bool onItem = x < 15 && y < 15;
                const QRgb want = inBorder ? maroon : onItem ? Blue : White;
                wrong += Px(stage, x, y) != want;
            }
        QCOMPARE(wrong, 0);
    }

    void itemsPaintInListOrder()
    {
        TRenderFixture f;
        WriteBmp(ImageFolder() + "Under.bmp", Filled(20, 20, Red));
        WriteBmp(ImageFolder() + "Over.bmp", Filled(20, 20, Blue));
        AddImageItem(f.Scene(), "Under", 50, 50);
        AddImageItem(f.Scene(), "Over", 60, 50);
        f.Seek();
        QCOMPARE(Px(f.Compose(), 55, 50), Blue);
        f.Scene()->Items.Exchange(0, 1);
        QCOMPARE(Px(f.Compose(), 55, 50), Red);
        QCOMPARE(Px(f.Compose(), 45, 50), Red);
        QCOMPARE(Px(f.Compose(), 65, 50), Blue);
    }

    void hiddenItemIsDimmedWhileEditingAndAbsentWhilePlaying()
    {
        TRenderFixture f;
        f.Stage()->SetColor(0x00FFFFFF);
        RenderSettings().HighlightColor = 0x00800000;
        WriteBmp(ImageFolder() + "Dot.bmp", Filled(4, 4, Red));
        TItemBase *dot = AddImageItem(f.Scene(), "Dot", 50, 50);
        TItemBase *owner = AddImageItem(f.Scene(), "Owner", 200, 50);
        AddAction<TActionHideItem>(owner, AddTimedEvent(owner, 0)->FActions, false)->SetItem(dot);
        f.SeekTo(2);
        QVERIFY(dot->FActive && !dot->FShown);
        QCOMPARE(Px(f.Compose(), 50, 50), qRgb(3 * 255 / 4, 0, 128 / 4));
        QCOMPARE(Px(f.Compose([](TComposeInput &in) { in.Playing = true; }), 50, 50), White);
    }

    void selectedItemDecorations()
    {
        TRenderFixture f;
        f.Stage()->SetColor(0x00FFFFFF);
        f.Stage()->BorderVisible = false;
        TItemBase *item = PathItem(f);
        f.Select(item);
        f.Seek();
        const QImage stage = f.Compose();
        // The frame: white on the bounds' edge, black inside it.
        const QRect bounds(item->FPosX - 10, item->FPosY - 5, 20, 10);
        QCOMPARE(Px(stage, bounds.left(), bounds.top()), White);
        QCOMPARE(Px(stage, bounds.right(), bounds.bottom()), White);
        QCOMPARE(Px(stage, bounds.left() + 1, bounds.top() + 1), Black);
        QCOMPARE(Px(stage, bounds.left() + 5, bounds.bottom() - 1), Black);
        QCOMPARE(Px(stage, bounds.left() + 2, bounds.top() + 3), Blue);
        // The curve in the contrast colour of white (black) through sample 3.
        const qint32 s3 = item->FCurve[3];
        QCOMPARE(Px(stage, PointX(s3), PointY(s3)), Black);
        // Handles: green circle on the first point, red on the last, an arrowhead at the middle.
        QCOMPARE(Px(stage, 100, 55), qRgb(0, 255, 0));
        QCOMPARE(Px(stage, 220, 65), qRgb(255, 0, 0));
        QCOMPARE(Px(stage, 220, 60), White); // white inside
        const auto head = ArrowHead(item->FCurve, 1);
        QVERIFY(head);
        QCOMPARE(Px(stage, PointX((*head)[0]), PointY((*head)[0])), qRgb(0, 255, 0));
        // The side buttons at the laid-out place: a path, no events, none hovered.
        const QRect motion = TSideButtons::ButtonRect(*item, 0);
        QCOMPARE(motion.topLeft(), QPoint(bounds.left() + 20 + item->FEventListX + 1, bounds.top() + item->FEventListY));
        QCOMPARE(ButtonMismatches(stage, ButtonArt("motion3"), motion.topLeft()), 0);
        QCOMPARE(ButtonMismatches(stage, ButtonArt("inter1"), TSideButtons::ButtonRect(*item, 1).topLeft()), 0);
        QCOMPARE(ButtonMismatches(stage, ButtonArt("event1"), TSideButtons::ButtonRect(*item, 2).topLeft()), 0);
        // Green corners of the buttons are see-through.
        QCOMPARE(Px(stage, motion.left(), motion.top()), White);

        // Hovering the timed-event button of an item that has timed events.
        AddTimedEvent(item, 4);
        const QImage hovered = f.Compose([](TComposeInput &in) { in.HoverButton = hkTimedEventButton; });
        QCOMPARE(ButtonMismatches(hovered, ButtonArt("event4"), TSideButtons::ButtonRect(*item, 2).topLeft()), 0);
        QCOMPARE(ButtonMismatches(hovered, ButtonArt("motion3"), motion.topLeft()), 0);

        // While playing there are no decorations.
        QImage items = Filled(stage.width(), stage.height(), White);
        QPainter(&items).fillRect(bounds, QColor(Blue));
        QCOMPARE(DifferentPixels(f.Compose([](TComposeInput &in) { in.Playing = true; }), items), 0);
    }

    void blinkingPathAndPathEditorVariants()
    {
        TRenderFixture f;
        f.Stage()->SetColor(0x00FFFFFF);
        TItemBase *item = PathItem(f);
        f.Select(item);
        f.Seek();
        const qint32 s3 = item->FCurve[3];
        const QImage blinking = f.Compose([](TComposeInput &in) { in.SelectedPath = false; });
        QCOMPARE(Px(blinking, PointX(s3), PointY(s3)), White);
        QCOMPARE(Px(blinking, item->FPosX - 10, item->FPosY - 5), White); // the frame stays
        QCOMPARE(Px(blinking, item->FPosX - 9, item->FPosY - 4), Black);
        const QImage pathOnly = f.Compose([](TComposeInput &in) {
            in.SelectedGraphic = false;
            in.SelectedFrame = false;
        });
        QCOMPARE(Px(pathOnly, PointX(s3), PointY(s3)), Black);
        QCOMPARE(Px(pathOnly, item->FPosX + 6, item->FPosY + 3), White); // no graphic
        QCOMPARE(Px(pathOnly, item->FPosX - 9, item->FPosY - 4), White); // no frame
    }

    void markersOnTheCurve()
    {
        TRenderFixture f;
        f.Stage()->SetColor(0x00FFFFFF);
        TItemBase *item = PathItem(f);
        TTimeActions *event = AddTimedEvent(item, 10);
        AddAction<TActionHideItem>(item, event->FActions, false);
        f.Select(item);
        f.Seek();
        const QImage shown = f.Compose([](TComposeInput &in) { in.ViewMarkers = true; });
        QVERIFY(event->FMarkerSample >= 0);
        const QRect square(event->FMarkerX - 4, event->FMarkerY - 4, 8, 8);
        const QRgb outline = ColorToRgb(Settings().StdBorderColor) | 0xFF000000;
        QCOMPARE(Px(shown, square.left(), square.top()), outline);
        QCOMPARE(Px(shown, square.right(), square.bottom()), outline);
        QCOMPARE(Px(shown, square.left() + 3, square.top() + 4), qRgb(0, 0, 128));
        const QImage off = f.Compose();
        QVERIFY(Px(off, square.left() + 3, square.top() + 4) != qRgb(0, 0, 128));
    }

    void selectedStageIsFramed()
    {
        TRenderFixture f;
        f.Stage()->SetColor(0x00808080);
        f.Seek();
        const QImage stage = f.Compose([](TComposeInput &in) { in.StageSelected = true; });
        const int w = stage.width(), h = stage.height();
        QCOMPARE(Px(stage, 0, 0), Black);
        QCOMPARE(Px(stage, w - 1, h / 2), Black);
        QCOMPARE(Px(stage, 1, 1), White);
        QCOMPARE(Px(stage, w / 2, h - 2), White);
        QCOMPARE(Px(stage, 2, 2), qRgb(128, 128, 128));
        QCOMPARE(Px(f.Compose(), 0, 0), qRgb(128, 128, 128));
    }

    void hoverCursorWhilePlaying()
    {
        TRenderFixture f;
        f.Stage()->SetColor(0x00FFFFFF);
        TItemBase *item = AddImageItem(f.Scene(), "Any", 50, 50);
        const TMaskedBitmap *cursor = item->FGfx->FCursorPicture;
        QVERIFY(cursor && cursor->FrameCount() > 0);
        // An opaque pixel of the cursor picture.
        QPoint opaque(-1, -1);
        for (int y = 0; y < cursor->FrameHeight() && opaque.x() < 0; ++y)
            for (int x = 0; x < cursor->FrameWidth(); ++x)
                if (cursor->FramePixel(0, x, y) != Settings().TransparentColor) {
                    opaque = QPoint(x, y);
                    break;
                }
        QVERIFY(opaque.x() >= 0);
        const QPoint pointer(100, 30);
        const QImage stage = f.Compose([&](TComposeInput &in) {
            in.Playing = true;
            in.HoverCursor = cursor;
            in.Pointer = pointer;
        });
        const QPoint at = pointer + QPoint(10, 2) + opaque;
        QCOMPARE(Px(stage, at.x(), at.y()), ColorToRgb(cursor->FramePixel(0, opaque.x(), opaque.y())) | 0xFF000000);
        QCOMPARE(Px(stage, pointer.x() + 9, pointer.y() + 1), White);
    }

    void pathEditorWaitingShowsTheLabel()
    {
        TRenderFixture f;
        f.Stage()->SetColor(0x00FFFFFF);
        WriteBmp(ImageFolder() + "Box.bmp", Filled(40, 30, Blue));
        TItemBase *item = AddImageItem(f.Scene(), "Box", 100, 60);
        f.Select(item);
        f.Seek();
        const QImage stage = f.Compose([](TComposeInput &in) {
            in.SelectedGraphic = false;
            in.SelectedFrame = false;
        });
        TPathEditor editor;
        editor.Start(true, item, 0);
        QImage frame;
        PaintPathEditorFrame(frame, stage, editor, true, f.Stage()->ShownColor);
        const QRect bounds = TPathEditor::ItemBounds(*item);
        QCOMPARE(Px(frame, bounds.left(), bounds.top()), Red); // the red rectangle
        QCOMPARE(Px(frame, bounds.center().x(), bounds.top() + 3), Blue); // the item, forced
        const QRect label = editor.LabelRect;
        QCOMPARE(label.left(), bounds.left() + 1);
        QCOMPARE(label.bottom(), bounds.bottom() - 1);
        QVERIFY(label.width() > 20 && label.height() > 5);
        QCOMPARE(Px(frame, label.left(), label.top()), ColorToRgb(DragMeBackground) | 0xFF000000);
        QVERIFY(InkBox(frame, ColorToRgb(DragMeBackground), label.adjusted(0, 0, -1, -1)).isValid()); // text
        // The blink's off phase shows the stage alone.
        PaintPathEditorFrame(frame, stage, editor, false, f.Stage()->ShownColor);
        QCOMPARE(DifferentPixels(frame, stage), 0);
    }

    void pathEditorShowsSegmentsHandlesAndStrokes()
    {
        TRenderFixture f;
        f.Stage()->SetColor(0x00000000); // black: the contrast colour is white
        TItemBase *item = PathItem(f);
        f.Select(item);
        f.Seek();
        const QImage stage = f.Compose([](TComposeInput &in) { in.SelectedFrame = in.SelectedPath = false; });
        TPathEditor editor;
        QImage frame;
        editor.OnPaint = [&](bool recompute) {
            PaintPathEditorFrame(frame, stage, editor, recompute, f.Stage()->ShownColor);
        };
        editor.Start(false, item, 0);
        const qint32 s3 = editor.Samples()[3];
        QCOMPARE(Px(frame, PointX(s3), PointY(s3)), White);
        QCOMPARE(Px(frame, 100, 55), qRgb(0, 255, 0));
        QCOMPARE(Px(frame, 220, 55), qRgb(255, 0, 0));
        const auto head = ArrowHead(editor.Samples(), 1);
        QVERIFY(head);
        QCOMPARE(Px(frame, PointX((*head)[0]), PointY((*head)[0])), qRgb(0, 255, 0));

        // A new stroke from the item: the raw points in the contrast colour.
        TItemBase *other = AddImageItem(f.Scene(), "Box", 300, 60);
        f.Seek();
        editor.Start(true, other, 0);
        editor.MouseDown(300, 60);
        editor.MouseMove(320, 60);
        editor.MouseMove(340, 70);
        QCOMPARE(editor.State(), TPathEditor::esCapturing);
        QCOMPARE(Px(frame, 310, 60), White);
        QCOMPARE(Px(frame, 340, 70), Blue); // the item follows the pen
    }
};

QTEST_MAIN(TestCompose)
#include "test_compose.moc"
