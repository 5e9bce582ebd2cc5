#pragma once
// A scene of the card: its stage and its items in painting order.
#include "document/baseobject.h"

class TCard;
class TStage;
class TItemBase;

class TScene : public TBaseObject
{
public:
    explicit TScene(TBaseObject *owner = nullptr); // owner: none
    ~TScene() override;
    QString ClassName() const override { return QStringLiteral("TScene"); }

    void Save(TTextStr &stream, const QString &label) override;
    void Load(TTextStr &stream) override;

    const QString &Name() const { return FName; }
    // Renaming also renames the scene in every go-to-scene action aiming at it.
    void SetName(const QString &name);

    // The card whose scene this is (not owned); set by the card when the
    // scene becomes one of its scenes, none before. Items reach their card
    // through it.
    TCard *Card = nullptr;
    TStage *Stage = nullptr; // owned
    // Painting order, first at the bottom. Owned, except the items that an
    // add-item or replace-item action brings in: those belong to the action.
    TBaseObjectCont Items;
    // The go-to-scene actions aiming at this scene (not owned).
    TBaseObjectCont TargetingActions;

    TItemBase *ItemAt(qsizetype i) const;

private:
    QString FName;
};
