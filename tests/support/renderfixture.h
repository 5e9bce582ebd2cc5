#pragma once
// Tests of the stage drawing: an open-card document over a working copy,
// pictures of known pixels written as real BMP files into its media folders,
// and short ways to compose the stage and to look at the pixels drawn.
//
//     TRenderFixture f;
//     WriteBmp(ImageFolder() + "Dot.bmp", picture);
//     TItemBase *dot = AddImageItem(f.Scene(), "Dot", 50, 40);
//     f.Seek();
//     const QImage stage = f.Compose();
#include "motion/playback.h"
#include "base/rendersettings.h"
#include "motion/stagecompose.h"
#include "commands/carddocument.h"
#include "commands/stageediting.h"
#include "commands/stagepicture.h"
#include "support/cardbuilder.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QtTest>

#include <memory>

class TRenderFixture
{
public:
    TRenderFixture()
    {
        RenderSettings() = TRenderSettings();
        Doc = std::make_unique<TCardDocument>();
        Doc->NewEmptyProject();
        // A new card has its stage selected, which frames the stage; the
        // drawing tests start from no selection and ask for a frame by name.
        Doc->Editing().Deselect();
        for (const char *folder : {"Image", "Animation", "Sound"})
            QDir().mkpath(Env.Env().TempDir() + QLatin1String(folder));
    }
    ~TRenderFixture()
    {
        Doc.reset();
    }
    TRenderFixture(const TRenderFixture &) = delete;
    TRenderFixture &operator=(const TRenderFixture &) = delete;

    TCardTestEnv Env;
    std::unique_ptr<TCardDocument> Doc;
    TStageComposer Composer;

    TCard &Card() { return Doc->Card(); }
    TScene *Scene() { return Card().CurrentScene; }
    TStage *Stage() { return Card().CurrentStage(); }
    void Seek() { Doc->Playback().Seek(); }
    void SeekTo(qint32 frame) { Doc->Playback().SeekTo(frame); }
    void Select(TItemBase *item) { Doc->Editing().SelectItem(item); }

    // The stage as the editor shows it; adjust changes the input first.
    template <class F> QImage Compose(F adjust)
    {
        TComposeInput input = StageComposeInput(*Doc);
        adjust(input);
        return Composer.ComposeStage(input).copy();
    }
    QImage Compose()
    {
        return Compose([](TComposeInput &) {});
    }
};

// A 24-bit BMP file of the picture, as the image import writes them.
inline void WriteBmp(const QString &path, const QImage &picture)
{
    QVERIFY(picture.convertToFormat(QImage::Format_RGB888).save(path, "BMP"));
}

// A picture of one colour with a few pixels of another.
inline QImage Filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The transparent key colour of the settings as a pixel value.
inline QRgb ColorToRgb()
{
    return ColorToRgb(Settings().TransparentColor) | 0xFF000000;
}

inline QRgb Px(const QImage &image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000;
}

// The smallest rectangle holding every pixel of area that differs from background.
inline QRect InkBox(const QImage &image, QRgb background, QRect area = QRect())
{
    if (area.isNull())
        area = image.rect();
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Px(image, x, y) != (background | 0xFF000000))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Pixels of area whose colour differs between the two pictures.
inline int DifferentPixels(const QImage &a, const QImage &b, QRect area = QRect())
{
    if (area.isNull())
        area = a.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Px(a, x, y) != Px(b, x, y))
                ++count;
    return count;
}
