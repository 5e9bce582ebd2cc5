#include "document/scene.h"

#include "document/actiongoto.h"
#include "document/card.h"
#include "document/itembase.h"
#include "document/loadobject.h"
#include "document/stage.h"
#include "document/textstr.h"

TScene::TScene(TBaseObject *owner) : TBaseObject(owner), Stage(new TStage(this)) {}

TScene::~TScene()
{
    // While its items go, the scene is the current one; afterwards the card
    // gets its previous current scene back, or none when that was this one.
    TCard *card = Card;
    TScene *previous = card ? card->CurrentScene : nullptr;
    if (card)
        card->LogicalSetScene(this);

    // A card never keeps a go-to-scene action whose target is gone.
    while (!TargetingActions.IsEmpty()) {
        auto *action = static_cast<TActionGotoScene *>(TargetingActions.List.takeLast());
        // Taken out already: the action need not look for itself in the list
        // (a search through all the others, for each of thousands).
        action->FScene = nullptr;
        action->TakeOutOfList();
        delete action;
    }
    // Items of actions go with their actions, so only the scene's own items
    // are destroyed here, one at a time, as each may take others with it.
    for (;;) {
        TItemBase *own = nullptr;
        for (TBaseObject *object : Items.List) {
            auto *item = static_cast<TItemBase *>(object);
            if (!item->FAddedBy) {
                own = item;
                break;
            }
        }
        if (!own)
            break;
        // An item of this scene takes itself out of Items as it goes, from
        // near the front; taking it out first would make it search the
        // whole list for itself.
        if (own->Scene() != this)
            Items.Remove(own);
        delete own;
    }
    Items.Clear();
    delete Stage;
    Stage = nullptr;

    if (card)
        card->LogicalSetScene(previous == this ? nullptr : previous);
}

TItemBase *TScene::ItemAt(qsizetype i) const
{
    return Items.At<TItemBase>(i);
}

void TScene::SetName(const QString &name)
{
    FName = name;
    for (TBaseObject *object : TargetingActions.List)
        static_cast<TActionGotoScene *>(object)->FSceneName = name;
}

void TScene::Save(TTextStr &stream, const QString &label)
{
    TBaseObject::Save(stream, label);
    const QString l2 = Indented(label);
    stream.WriteLn(l2, FName);
    Stage->Save(stream, l2);
    QList<TItemBase *> own;
    for (TBaseObject *object : Items.List) {
        auto *item = static_cast<TItemBase *>(object);
        if (!item->FAddedBy)
            own.append(item);
    }
    stream.WriteLn(l2, static_cast<qint32>(own.size()));
    for (TItemBase *item : own)
        item->Save(stream, l2);
}

void TScene::Load(TTextStr &stream)
{
    FName = ReadString(stream);
    delete Stage;
    Stage = nullptr;
    Stage = LoadObject<TStage>(stream, this);
    LoadObjectList<TItemBase>(Items, stream, this);
}
