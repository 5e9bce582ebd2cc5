// Pictures and animations drawn at chosen frames: masked pixels, the dimmed
// style, the placeholder for pictures that cannot be read, animation frames
// by tempo and loop count, freeze and resume, and when an item is drawn at all.
#include "document/refcontainer.h"
#include "media/interarchive.h"
#include "motion/drawitem.h"
#include "support/renderfixture.h"

#include <QtTest>

namespace {

constexpr QRgb Red = 0xFFFF0000, Blue = 0xFF0000FF, White = 0xFFFFFFFF;

// A 6 x 4 picture: red, with a see-through pixel at (1, 1) and a blue one at (4, 2).
QImage Spot()
{
    QImage picture = Filled(6, 4, Red);
    picture.setPixel(1, 1, ColorToRgb());
    picture.setPixel(4, 2, Blue);
    return picture;
}

// A strip of n frames of 4 x 3 pixels, frame k of grey level 40 * (k + 1).
QImage Strip(int n)
{
    QImage strip(4 * n, 3, QImage::Format_RGB32);
    for (int k = 0; k < n; ++k)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                strip.setPixel(4 * k + x, y, qRgb(40 * (k + 1), 40 * (k + 1), 40 * (k + 1)));
    return strip;
}

int FrameShown(const QImage &stage, const TItemBase &item)
{
    return qRed(Px(stage, item.FPosX, item.FPosY)) / 40 - 1;
}

} // namespace

class TestItemDraw : public QObject
{
    Q_OBJECT

private slots:
    void imageDrawsAtItsPlaceWithTransparentPixels()
    {
        TRenderFixture f;
        f.Stage()->SetColor(0x00FFFFFF);
        WriteBmp(ImageFolder() + "Spot.bmp", Spot());
        TItemBase *item = AddImageItem(f.Scene(), "Spot", 50, 30);
        f.Seek();
        QCOMPARE(item->FHalfWidth, 3);
        QCOMPARE(item->FHalfHeight, 2);
        const QImage stage = f.Compose();
        // Top-left at (50 - 3, 30 - 2); the key-coloured pixel shows the stage.
        QImage expected = Filled(f.Card().CardWidth, f.Card().CardHeight, White);
        {
            QPainter p(&expected);
            p.drawImage(47, 28, Spot());
        }
        expected.setPixel(48, 29, White);
        QCOMPARE(DifferentPixels(stage, expected), 0);
    }

    void hitTestsUseTheSameTransparency()
    {
        TRenderFixture f;
        WriteBmp(ImageFolder() + "Spot.bmp", Spot());
        TItemBase *item = AddImageItem(f.Scene(), "Spot", 50, 30);
        f.Seek();
        TGfxItemBase *gfx = item->FGfx;
        QVERIFY(gfx->IsOpaqueAt(0, 0));
        QVERIFY(!gfx->IsOpaqueAt(1, 1));
        QVERIFY(gfx->IsOpaqueAt(4, 2));
        const auto *picture = static_cast<TItemImage *>(gfx)->FPicture;
        QCOMPARE(picture->FramePixel(0, 1, 1), Settings().TransparentColor);
        QCOMPARE(picture->FramePixel(0, 4, 2), RgbToColor(Blue));
        // Playback clicks: the picture's rectangle at its drawn place.
        QVERIFY(gfx->HitTest(47, 28));
        QVERIFY(gfx->HitTest(52, 31));
        QVERIFY(!gfx->HitTest(53, 31));
        QVERIFY(!gfx->HitTest(47, 32));
    }

    void aColourNearTheKeyIsOpaque()
    {
        TRenderFixture f;
        f.Stage()->SetColor(0x00FFFFFF);
        QImage picture = Filled(3, 3, ColorToRgb());
        picture.setPixel(1, 1, qRgb(0, 254, 0));
        WriteBmp(ImageFolder() + "Near.bmp", picture);
        TItemBase *item = AddImageItem(f.Scene(), "Near", 20, 20);
        f.Seek();
        const QImage stage = f.Compose();
        QCOMPARE(Px(stage, 19, 19), White);
        QCOMPARE(Px(stage, 20, 20), qRgb(0, 254, 0));
        QVERIFY(item->FGfx->IsOpaqueAt(1, 1));
        QVERIFY(!item->FGfx->IsOpaqueAt(0, 0));
    }

    void dimmedStyleBlendsAQuarterOfTheHighlight()
    {
        TRenderFixture f;
        RenderSettings().HighlightColor = 0x00800000; // navy
        WriteBmp(ImageFolder() + "Spot.bmp", Spot());
        TItemBase *item = AddImageItem(f.Scene(), "Spot", 50, 30);
        f.Seek();
        QImage canvas = Filled(100, 60, White);
        {
            QPainter p(&canvas);
            item->FGfx->Draw(p, dsDimmed);
        }
        QCOMPARE(Px(canvas, 47, 28), qRgb(3 * 255 / 4, 0, 128 / 4));
        QCOMPARE(Px(canvas, 51, 30), qRgb(0, 0, (3 * 255 + 128) / 4));
        QCOMPARE(Px(canvas, 48, 29), White); // still see-through
        RenderSettings().HighlightColor = 0x000000FF; // another highlight: blended anew
        canvas.fill(White);
        {
            QPainter p(&canvas);
            item->FGfx->Draw(p, dsDimmed);
        }
        QCOMPARE(Px(canvas, 47, 28), qRgb(255, 0, 0));
    }

    void unreadablePictureDrawsAsThePlaceholder()
    {
        TRenderFixture f;
        f.Stage()->SetColor(0x00FFFFFF);
        QFile broken(ImageFolder() + "Broken.bmp");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("BM this is no bitmap");
        broken.close();
        TItemBase *item = AddImageItem(f.Scene(), "Broken", 60, 40);
        f.Seek();
        const QImage dummy = LoadInterfaceBitmap(QStringLiteral("dummy.bmp")).convertToFormat(QImage::Format_RGB32);
        QVERIFY(dummy.width() > 10); // the real placeholder of the interface archive
        QCOMPARE(item->FGfx->GetWidth(), dummy.width());
        QCOMPARE(item->FGfx->GetHeight(), dummy.height());
        const QImage stage = f.Compose();
        const QPoint at(60 - dummy.width() / 2, 40 - dummy.height() / 2);
        QCOMPARE(DifferentPixels(stage.copy(QRect(at, dummy.size())), dummy), 0);
    }

    void stripWithoutFileIsThePlaceholder()
    {
        TRenderFixture f;
        TItemBase *item = AddAnimItem(f.Scene(), "Missing", 4, 60, 40);
        f.Seek();
        const auto *picture = static_cast<TItemAnim *>(item->FGfx)->FPicture;
        QCOMPARE(picture->FrameCount(), 1);
        QCOMPARE(picture->FrameWidth(), LoadInterfaceBitmap(QStringLiteral("dummy.bmp")).width());
        f.SeekTo(7);
        QCOMPARE(static_cast<TItemAnim *>(item->FGfx)->FFrameIndex, 0);
    }

    void samePictureIsDecodedOnce()
    {
        TRenderFixture f;
        WriteBmp(ImageFolder() + "Spot.bmp", Spot());
        QList<TItemBase *> items;
        for (int i = 0; i < 100; ++i)
            items.append(AddImageItem(f.Scene(), "Spot", i, 10));
        const TRefItem *entry = BitmapCache().FindByName(ImagePictureKey(QStringLiteral("Spot")));
        QVERIFY(entry);
        QCOMPARE(entry->RefCount, 100);
        for (TItemBase *item : items)
            QCOMPARE(static_cast<TItemImage *>(item->FGfx)->FPicture, entry->RefObject);
    }

    void animationFrame_data()
    {
        QTest::addColumn<int>("tempo");
        QTest::addColumn<int>("loops");
        QTest::addColumn<QList<int>>("frames"); // shown at relative frames 0, 1, 2, ...
        QTest::newRow("tempo 3, twice") << 3 << 2
                                        << QList<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0, 1, 1, 1,
                                                      2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
        QTest::newRow("tempo 1, endless") << 1 << 0 << QList<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1};
        QTest::newRow("tempo 2, once") << 2 << 1 << QList<int>{0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 3};
        QTest::newRow("tempo 0 from a damaged card") << 0 << 0 << QList<int>{0, 1, 2, 3, 0};
    }

    void animationFrame()
    {
        QFETCH(int, tempo);
        QFETCH(int, loops);
        QFETCH(QList<int>, frames);
        TRenderFixture f;
        WriteBmp(AnimationFolder() + "Walk.bmp", Strip(4));
        TItemBase *item = AddAnimItem(f.Scene(), "Walk", 4, 40, 30);
        auto *anim = static_cast<TItemAnim *>(item->FGfx);
        anim->Tempo = tempo;
        anim->AnimTempoLoop = loops;
        for (int rel = 0; rel < frames.size(); ++rel) {
            f.SeekTo(rel);
            QCOMPARE(anim->FFrameIndex, frames[rel]);
            QCOMPARE(FrameShown(f.Compose(), *item), frames[rel]);
            QVERIFY(anim->IsOpaqueAt(0, 0));
        }
    }

    void frozenAnimationResumesFromItsFrame()
    {
        TRenderFixture f;
        WriteBmp(AnimationFolder() + "Walk.bmp", Strip(4));
        TItemBase *walk = AddAnimItem(f.Scene(), "Walk", 4, 40, 30);
        static_cast<TItemAnim *>(walk->FGfx)->Tempo = 1;
        TItemBase *owner = AddImageItem(f.Scene(), "Nothing", 100, 30);
        AddAction<TActionStopAnim>(owner, AddTimedEvent(owner, 5)->FActions, false)->SetItem(walk);
        AddAction<TActionContAnim>(owner, AddTimedEvent(owner, 9)->FActions, false)->SetItem(walk);
        // Running 0 1 2 3 0, frozen on frame 1 (5 mod 4) until 9, then on from there.
        const QList<int> expected{0, 1, 2, 3, 0, 1, 1, 1, 1, 1, 2, 3, 0, 1};
        for (int frame = 0; frame < expected.size(); ++frame) {
            f.SeekTo(frame);
            QCOMPARE(FrameShown(f.Compose(), *walk), expected[frame]);
        }
    }

    void itemDrawStyle_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("frameState");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("expected"); // "normal", "dimmed" or "none"
        QTest::newRow("play shown") << int(dmPlay) << true << true << false << false << "normal";
        QTest::newRow("play hidden") << int(dmPlay) << false << true << true << true << "none";
        QTest::newRow("force hidden") << int(dmForce) << false << false << false << false << "normal";
        QTest::newRow("edit shown") << int(dmEdit) << true << true << false << false << "normal";
        QTest::newRow("edit shown at stop") << int(dmEdit) << false << false << true << false << "normal";
        QTest::newRow("edit active hidden") << int(dmEdit) << false << true << false << false << "dimmed";
        QTest::newRow("edit selected hidden") << int(dmEdit) << false << false << false << true << "dimmed";
        QTest::newRow("edit inactive") << int(dmEdit) << false << false << false << false << "none";
    }

    void itemDrawStyle()
    {
        QFETCH(int, mode);
        QFETCH(bool, shown);
        QFETCH(bool, active);
        QFETCH(bool, frameState);
        QFETCH(bool, selected);
        QFETCH(QString, expected);
        TRenderFixture f;
        TItemBase *item = AddImageItem(f.Scene(), "Spot", 50, 30);
        item->FShown = shown;
        item->FActive = active;
        item->FFrameState = frameState;
        TDrawStyle style = dsNormal;
        const bool drawn = ItemDrawStyle(*item, TDrawMode(mode), selected ? item : nullptr, style);
        QCOMPARE(!drawn ? QStringLiteral("none") : style == dsDimmed ? QStringLiteral("dimmed") : QStringLiteral("normal"),
                 expected);
    }

    void itemOfAUserEventShowsWithItsOwnerSelected()
    {
        TRenderFixture f;
        TItemBase *owner = AddImageItem(f.Scene(), "Owner", 20, 20);
        TItemBase *added = AddImageItem(f.Scene(), "Added", 60, 20);
        auto *add = new TActionAddItem(owner);
        UserEvents(owner).Add(add);
        add->SetItem(added);
        add->Bind(&UserEvents(owner), true);
        QVERIFY(added->FAddedByUserEvent);
        added->FShown = added->FActive = true;
        TDrawStyle style = dsDimmed;
        QVERIFY(!ItemDrawStyle(*added, dmEdit, nullptr, style));
        QVERIFY(ItemDrawStyle(*added, dmEdit, owner, style));
        QCOMPARE(style, dsNormal);
        QVERIFY(ItemDrawStyle(*added, dmEdit, added, style));
        TItemBase *other = AddImageItem(f.Scene(), "Other", 90, 20);
        QVERIFY(!ItemDrawStyle(*added, dmEdit, other, style));
        added->FFrameState = 1; // shown when playback stopped
        QVERIFY(ItemDrawStyle(*added, dmEdit, other, style));
    }
};

QTEST_MAIN(TestItemDraw)
#include "test_itemdraw.moc"
