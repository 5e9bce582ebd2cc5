#pragma once
// A stage item: position, motion path, timeline with timed events, and the
// graphic that gives it its appearance.
#include "document/baseobject.h"

#include <QList>

class TActionBase;
class TCard;
class TGfxItemBase;
class TScene;

// Aligned to a cache line, so that its first fields share as few as they can.
class alignas(64) TItemBase : public TBaseObject
{
public:
    explicit TItemBase(TBaseObject *owner = nullptr); // owner: its scene
    ~TItemBase() override;
    QString ClassName() const override { return QStringLiteral("TItemBase"); }
    // The kind word of the graphic ("Image", "Animation", "Text").
    QString ClassDesc() const override;

    void Save(TTextStr &stream, const QString &label) override;
    void Load(TTextStr &stream) override;

    // Makes graphic the item's graphic and gives the item its start point at
    // the centre of the stage view and the path settings.
    virtual void SetGfx(TGfxItemBase *graphic);
    virtual QString MediaName() const;
    virtual void ApplyMediaName();

    TScene *Scene() const;
    // The card of the item's scene; none for an item outside a card's scenes.
    TCard *Card() const;
    // Name, or "n - name" from the second instance on.
    QString DisplayName() const;
    // The smallest number n >= 1 that no other item of the scene with the
    // same kind and media has.
    void AssignInstance();

    // Motion-path code: the curve sampled from FPathPoints with its lengths.
    void RebuildCurve();
    // Event-marker code: the side buttons and the markers of the timed events.
    void LayoutMarkers();

    // --- fields ---
    // What a playback frame reads and writes (firing the timed events,
    // placing the item on its path, advancing its graphic) lies together at
    // the start, so that a frame over a large scene brings in four lines of
    // memory per item instead of seven; then what the motion reset adds.
    QList<qint32> FCurve;            // sampled curve, packed points
    QList<qint32> FCurveLengths;     // cumulative, 1/256 pixel
    TGfxItemBase *FCurrentGfx = nullptr;
    qint32 FStartFrame = 0;
    qint32 FStep = 0;                // FPathSpeed * 256
    qint32 FLapLength = 0, FPathLength = 0;
    qint32 FEventLimit = 0;          // 16.16
    qint32 FFiredFrame = -1;         // stage frame its timed events last ran for, -1 none since the reset
    qint32 FLap = 0, FPrevLap = 0;
    qint32 FCurveIndex = 0, FPrevCurveIndex = 0;
    qint32 FPosX = 0, FPosY = 0;
    qint32 FOffsetX = 0, FOffsetY = 0;
    qint32 FAnimOffset = 0, FAnimFreezeFrame = 0;
    qint32 FPathLoop = 0;
    bool FShown = false, FShownBefore = false, FActive = false, FFinished = false, FFrozen = false;
    bool FForward = false, FPrevForward = false;
    quint8 FPathDirType = 0;
    TBaseObjectCont FTimedEvents;    // TTimeActions, owned, sorted by time
    qint32 FLapFrames = 0;
    qint32 FSavedStartFrame = 0;
    qint32 FPathSpeed = 0;
    qint32 FLapPause = 0;
    qint32 FHalfWidth = 0, FHalfHeight = 0;
    TActionBase *FAddedBy = nullptr;   // the add or replace action owning this item
    bool FAddedByUserEvent = false;
    quint8 FFrameState = 0;
    TGfxItemBase *FGfx = nullptr;      // = first element of FGfxList
    QList<qint32> FPathPoints;       // control points; the first is the start position

    // The rest: editing, drawing, saving.
    qint32 FOffPathMarkers = 0;
    qint32 FEventListX = 0, FEventListY = 0;
    qint32 FMarginLeft = 0, FMarginRight = 0;
    qint32 FInstance = 0;
    qint32 FSavedIndex = 0;
    qint32 FOpenEndX = 0, FOpenEndY = 0;
    bool FPathClosed = false;
    QString FName;                   // display name from the graphic
    TBaseObjectCont FReferringActions; // actions naming this item (not owned)
    TBaseObjectCont FGfxList;          // owned
};

// Exchange sort of the timed events by time, ascending.
void SortTimedEvents(TItemBase *item);
// Sorts a scene's items by their saved position; items of equal positions
// (only in a damaged card file) keep their order.
void SortItemsBySavedIndex(TScene *scene);
// Gives every item of the scene, in order, its instance number as
// AssignInstance one item after the other does, in N log N time.
void AssignSceneInstances(TScene *scene);
