#pragma once
// An action of a timed event or of a user event. Its owner is the item whose
// event holds it; it lives in exactly one action list.
#include "document/baseobject.h"

class QImage;
class TItemBase;
class TScene;

class TActionBase : public TBaseObject
{
public:
    explicit TActionBase(TBaseObject *owner = nullptr) : TBaseObject(owner) {}
    ~TActionBase() override;
    QString ClassName() const override { return QStringLiteral("TActionBase"); }

    void Save(TTextStr &stream, const QString &label) override;
    void Load(TTextStr &stream) override;

    // The line shown for the action in the event lists.
    virtual QString UserDesc() const { return QString(); }
    virtual void DrawPreview(QImage &image);
    virtual bool CanEdit() const { return false; }
    virtual void Edit() {}
    // Adds the names of the media the action uses.
    virtual void CollectMedia(QStringList &collector) {}
    // Resolves the action's links once its whole card is loaded. Answers
    // false (after warning the user) when the action names something that
    // does not exist; the caller then drops it.
    virtual bool Bind(TBaseObjectCont *list, bool userFlag);
    // Runs the action at a stage time (16.16); playing is false while a seek
    // replays the timeline silently.
    virtual void PlayAction(qint32 time, bool playing) {}

    // Called by an item that is going away while the action still names it.
    virtual void ForgetItem(TItemBase *item) {}

    TItemBase *OwnerItem() const;
    // The scene of the owning item.
    TScene *OwnerScene() const;
    // Leaves the action list holding it (the action itself stays).
    void TakeOutOfList();

    bool FUserFlag = false;
    TBaseObjectCont *FActionList = nullptr; // the list holding the action
};

// Binds every action of a list; actions that cannot be bound are taken out
// of the list and freed.
void BindActionList(TBaseObjectCont &list, bool userFlag);
