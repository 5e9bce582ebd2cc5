#pragma once
// Actions that name an item of their scene by position: show, hide, freeze
// and resume. Without an item, show and hide act on the background picture.
#include "document/actionbase.h"

class TActionShowHideItem : public TActionBase
{
public:
    explicit TActionShowHideItem(TBaseObject *owner = nullptr) : TActionBase(owner) {}
    ~TActionShowHideItem() override;
    QString ClassName() const override { return QStringLiteral("TActionShowHideItem"); }

    void Save(TTextStr &stream, const QString &label) override;
    void Load(TTextStr &stream) override;
    bool Bind(TBaseObjectCont *list, bool userFlag) override;
    void ForgetItem(TItemBase *item) override;
    void DrawPreview(QImage &image) override; // motion/actionpreview.cpp

    // Names an item (nullptr: the background) and registers with it.
    void SetItem(TItemBase *item);

    qint32 FItemIndex = -1;    // position read from the card, until bound
    TItemBase *FItem = nullptr;

protected:
    QString ItemName() const;
};

class TActionShowItem : public TActionShowHideItem
{
public:
    using TActionShowHideItem::TActionShowHideItem;
    QString ClassName() const override { return QStringLiteral("TActionShowItem"); }
    void PlayAction(qint32 time, bool playing) override; // motion/playactions.cpp
    QString UserDesc() const override;
};

class TActionHideItem : public TActionShowHideItem
{
public:
    using TActionShowHideItem::TActionShowHideItem;
    QString ClassName() const override { return QStringLiteral("TActionHideItem"); }
    void PlayAction(qint32 time, bool playing) override; // motion/playactions.cpp
    QString UserDesc() const override;
};

class TActionStopAnim : public TActionShowHideItem
{
public:
    using TActionShowHideItem::TActionShowHideItem;
    QString ClassName() const override { return QStringLiteral("TActionStopAnim"); }
    void PlayAction(qint32 time, bool playing) override; // motion/playactions.cpp
    QString UserDesc() const override { return QStringLiteral("Freeze Animation: ") + ItemName(); }
};

class TActionContAnim : public TActionShowHideItem
{
public:
    using TActionShowHideItem::TActionShowHideItem;
    QString ClassName() const override { return QStringLiteral("TActionContAnim"); }
    void PlayAction(qint32 time, bool playing) override; // motion/playactions.cpp
    QString UserDesc() const override { return QStringLiteral("Resume Animation: ") + ItemName(); }
};
