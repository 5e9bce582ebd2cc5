#pragma once
// The graphic of an item: what it looks like, its user events (actions run
// when the item is clicked) and its mouse cursor.
#include "document/baseobject.h"
#include "document/drawstyle.h"

#include <QPoint>
#include <QRect>

class QPainter;
class TItemBase;
class TMaskedBitmap;

class TGfxItemBase : public TBaseObject
{
public:
    explicit TGfxItemBase(TBaseObject *owner = nullptr); // owner: its item
    ~TGfxItemBase() override;
    QString ClassName() const override { return QStringLiteral("TGfxItemBase"); }

    // The common part of every graphic record (class name, user events,
    // cursor); subclasses write their fields after it.
    void Save(TTextStr &stream, const QString &label) override;
    void Load(TTextStr &stream) override;

    TItemBase *Item() const;

    // Names of the media this graphic and its user-event actions use.
    virtual void CollectMedia(QStringList &collector);
    virtual QString MediaName() const { return QString(); }
    // Gives the item its name from the graphic.
    virtual void ApplyMediaName();
    virtual void Draw(QPainter &painter, TDrawStyle style) {}
    virtual bool HitTest(int x, int y) const { return false; }
    virtual QRect GetBounds() const { return QRect(0, 0, GetWidth(), GetHeight()); }
    virtual void DrawPreview(QPainter &painter, QPoint point) {}
    virtual bool IsOpaqueAt(int x, int y) const { return true; }
    virtual int GetWidth() const { return 10; }
    virtual int GetHeight() const { return 10; }
    virtual bool ChooseMedia() { return true; }
    // The item's hot spot at the centre of the graphic.
    virtual void CenterHotSpot();
    virtual void Rewind() {}
    virtual void AdvanceTo(qint32 frame) {}
    virtual qint32 TimelineFrames() const { return 1; }

    // Shows the cursor of a media path ("deflib/cursors/00" by default).
    void SetCursor(const QString &mediaPath);

    QString FCursorName;
    qint32 FCursorIndex = 0;
    TMaskedBitmap *FCursorPicture = nullptr; // held through the BitmapCache
    TBaseObjectCont FUserEvents;             // actions, owned; Owner = this graphic

protected:
    // The fields after the common part, at label + two blanks.
    virtual void SaveFields(TTextStr &stream, const QString &label) {}
    virtual void LoadFields(TTextStr &stream) {}
};

inline const QString DefaultCursorName = QStringLiteral("deflib/cursors/00");
