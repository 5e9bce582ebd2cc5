#pragma once
// Actions that bring an item onto the stage. The item is owned by the action,
// listed in the scene's items and saved inside the action's record.
#include "document/actionbase.h"

class TActionAddItem : public TActionBase
{
public:
    explicit TActionAddItem(TBaseObject *owner = nullptr) : TActionBase(owner) {}
    ~TActionAddItem() override; // removes its item from the scene and frees it
    QString ClassName() const override { return QStringLiteral("TActionAddItem"); }
    void PlayAction(qint32 time, bool playing) override; // motion/playactions.cpp

    void Save(TTextStr &stream, const QString &label) override;
    void Load(TTextStr &stream) override;
    QString UserDesc() const override;
    bool CanEdit() const override { return true; }
    void DrawPreview(QImage &image) override; // motion/actionpreview.cpp
    bool Bind(TBaseObjectCont *list, bool userFlag) override;
    void ForgetItem(TItemBase *item) override;

    // Takes a new item (already in its scene's items) as the action's own.
    void SetItem(TItemBase *item);

    TItemBase *FItem = nullptr; // owned
};

class TActionReplaceItem : public TActionAddItem
{
public:
    using TActionAddItem::TActionAddItem;
    QString ClassName() const override { return QStringLiteral("TActionReplaceItem"); }
    void PlayAction(qint32 time, bool playing) override; // motion/playactions.cpp
    QString UserDesc() const override;
};
