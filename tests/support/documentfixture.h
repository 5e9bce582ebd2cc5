#pragma once
// An open-card document for tests of the editing commands: a started core
// with the document classes, a new empty project in the working copy, and
// short ways to put pictures with see-through parts and items on the stage.
//
//     TDocumentFixture f;
//     WriteKeyedPicture("Ring", 20, 20, QRect(0, 0, 10, 20)); // left half opaque
//     TItemBase *ring = f.AddImage("Ring", 50, 40);
//     f.Seek();                                                 // positions
//     f.Doc->Editing().StageHitTest(45, 40);
#include "document/registerclasses.h"
#include "motion/playback.h"
#include "commands/carddocument.h"
#include "commands/clipboard.h"
#include "commands/stageediting.h"
#include "commands/undohistory.h"
#include "commands/undonames.h"
#include "support/cardbuilder.h"

#include <QImage>
#include <QRect>

#include <memory>

class TDocumentFixture
{
public:
    TDocumentFixture()
    {
        RegisterDocumentClasses();
        Doc = std::make_unique<TCardDocument>();
        Doc->NewEmptyProject();
    }
    ~TDocumentFixture()
    {
        Doc.reset();
    }
    TDocumentFixture(const TDocumentFixture &) = delete;
    TDocumentFixture &operator=(const TDocumentFixture &) = delete;

    TTestEnv Env;
    std::unique_ptr<TCardDocument> Doc;

    TCard &Card() { return Doc->Card(); }
    TScene *Scene() { return Card().CurrentScene; }
    TStageEditor &Editing() { return Doc->Editing(); }
    TUndoHistory &History() { return Doc->History(); }
    void Seek() { Doc->Playback().Seek(); }

    // An image item of the current scene standing at (x, y).
    TItemBase *AddImage(const QString &media, int x, int y) { return AddImageItem(Scene(), media, x, y); }
    // Selects the item as a press on its body would.
    void Select(TItemBase *item)
    {
        Editing().SelectItem(item);
        Card().Selection.ClearItems();
        if (item)
            Card().Selection.AddEntry(item, 0);
        Editing().FHitKind = item ? hkItem : hkStage;
        Editing().FHitIndex = 0;
    }
    // The code of the newest undo step, -1 for none.
    int LastUndoCode() const
    {
        const TUndoHistory &history = Doc->History();
        return history.UndoList.IsEmpty() ? -1 : static_cast<TUndoObject *>(history.UndoList.List.last())->ActionCode;
    }
};

// A picture of the card's image folder filled with exactly the transparent
// colour except for an opaque red rectangle.
inline void WriteKeyedPicture(const QString &name, int width, int height, const QRect &opaque)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ColorToRgb(Settings().TransparentColor));
    for (int y = opaque.top(); y <= opaque.bottom(); ++y)
        for (int x = opaque.left(); x <= opaque.right(); ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    image.save(ImageFolder() + name + QStringLiteral(".bmp"), "BMP");
}

// Points of a path, packed.
inline QList<qint32> PathOf(std::initializer_list<QPoint> points)
{
    QList<qint32> packed;
    for (const QPoint &p : points)
        packed.append(PackPoint(p.x(), p.y()));
    return packed;
}

inline void SetPath(TItemBase *item, std::initializer_list<QPoint> points)
{
    item->FPathPoints = PathOf(points);
    if (item->FPathPoints.size() > 1)
        item->RebuildCurve();
    else
        item->FCurve.clear();
}
