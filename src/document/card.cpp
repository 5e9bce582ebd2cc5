#include "document/card.h"

#include "document/actiongoto.h"
#include "document/gfxitem.h"
#include "document/itembase.h"
#include "document/itemtext.h"
#include "document/loadobject.h"
#include "document/scene.h"
#include "document/stage.h"
#include "document/textstr.h"
#include "document/timeactions.h"
#include "base/settings.h"

#include <memory>

namespace {

// Sets a pointer for the time of a scope and puts the previous value back,
// however the scope is left.
template <class T> class TScopedValue
{
public:
    TScopedValue(T &place, T value) : FPlace(place), FPrevious(place) { FPlace = value; }
    ~TScopedValue() { FPlace = FPrevious; }
    TScopedValue(const TScopedValue &) = delete;
    TScopedValue &operator=(const TScopedValue &) = delete;

private:
    T &FPlace;
    T FPrevious;
};

QString SceneName(qsizetype position)
{
    return QStringLiteral("Scene ") + QString::number(position);
}

template <class F> void ForEachAction(TItemBase *item, F f)
{
    for (TBaseObject *event : item->FTimedEvents.List)
        for (TBaseObject *action : static_cast<TTimeActions *>(event)->FActions.List)
            f(static_cast<TActionBase *>(action));
    for (TBaseObject *gfx : item->FGfxList.List)
        for (TBaseObject *action : static_cast<TGfxItemBase *>(gfx)->FUserEvents.List)
            f(static_cast<TActionBase *>(action));
}

} // namespace

TCard::TCard()
{
    NewCard();
}

TCard::~TCard()
{
    OnChange = nullptr;
    Selection.ClearItems();
    SelectedItem = nullptr;
    CurrentScene = nullptr;
    Scenes.ClearItems();
}

void TCard::Adopt(TScene *scene)
{
    scene->Card = this;
}

void TCard::Notify(TCardChange change)
{
    if (OnChange)
        OnChange(change);
}

TStage *TCard::CurrentStage() const
{
    return CurrentScene ? CurrentScene->Stage : nullptr;
}

TBaseObjectCont *TCard::CurrentItems() const
{
    return CurrentScene ? &CurrentScene->Items : nullptr;
}

TScene *TCard::SceneAt(qsizetype i) const
{
    return Scenes.At<TScene>(i);
}

void TCard::LogicalSetScene(TScene *scene)
{
    CurrentScene = scene;
    CurrentSceneIndex = scene ? static_cast<qint32>(Scenes.IndexOf(scene)) : -1;
}

void TCard::SetScene(TScene *scene)
{
    if (scene != CurrentScene)
        ClearSelection();
    if (scene)
        scene->Stage->ResetPlayback();
    LogicalSetScene(scene);
    SetCurTimeLine(0);
    Notify(TCardChange::Scene);
}

void TCard::SetCurTimeLine(qint32 frame)
{
    if (frame == CurrentFrame)
        return;
    if (CurrentScene)
        for (TBaseObject *item : CurrentScene->Items.List)
            static_cast<TItemBase *>(item)->FFrameState = 0;
    CurrentFrame = frame;
    Notify(TCardChange::Frame);
}

void TCard::ClearSelection()
{
    Selection.ClearItems();
    SelectedItem = nullptr;
    Notify(TCardChange::SelectionCleared);
}

void TCard::StepScene(int delta)
{
    const qsizetype target = CurrentSceneIndex + delta;
    if (target < 0 || target >= Scenes.Count() || target == CurrentSceneIndex)
        return;
    SetScene(SceneAt(target));
}

void TCard::ForgetItem(const TItemBase *item)
{
    Selection.RemoveItemEntries(item);
    if (SelectedItem == item)
        SelectedItem = nullptr;
}

void TCard::NewCard()
{
    CopyTextDefaultsFromSettings();
    ClearSelection();
    CurrentEvent = nullptr;
    LogicalSetScene(nullptr);
    Scenes.ClearItems();
    auto *scene = new TScene();
    Adopt(scene);
    scene->SetName(SceneName(1));
    Scenes.Add(scene);
    SetScene(scene);
    SetCurTimeLine(0);
    CardWidth = Settings().StageWidth;
    CardHeight = Settings().StageHeight;
    ClearSelection();
    Notify(TCardChange::SceneList);
    Notify(TCardChange::NewCard);
}

TScene *TCard::AddScene()
{
    auto *scene = new TScene();
    Adopt(scene);
    scene->SetName(SceneName(Scenes.Count() + 1));
    Scenes.Add(scene);
    Notify(TCardChange::SceneList);
    SetScene(scene);
    return scene;
}

TScene *TCard::DuplicateScene()
{
    TScene *previous = CurrentScene;
    if (!previous)
        return nullptr;
    TTextStrMem stream;
    stream.Mode = smProject;
    previous->Save(stream, QString());
    stream.Reset();
    std::unique_ptr<TScene> copy;
    try {
        copy.reset(LoadObject<TScene>(stream, nullptr));
    } catch (...) {
        LogicalSetScene(previous);
        throw;
    }
    Adopt(copy.get());
    FinishLoadedScene(copy.get(), Scenes);
    LogicalSetScene(previous);
    copy->SetName(SceneName(Scenes.Count() + 1));
    TScene *scene = copy.release();
    Scenes.Add(scene);
    Notify(TCardChange::SceneList);
    SetScene(scene);
    return scene;
}

bool TCard::DeleteScene()
{
    if (Scenes.Count() <= 1) {
        NewCard();
        return true;
    }
    ClearSelection();
    TScene *scene = CurrentScene;
    if (!scene)
        return false;
    Scenes.Remove(scene);
    LogicalSetScene(nullptr);
    delete scene;
    RenumberScenes();
    SetScene(SceneAt(0));
    RefreshGotoSceneNames();
    // Actions aiming at the deleted scene are gone: events left empty go too.
    for (TBaseObject *s : Scenes.List)
        for (TBaseObject *item : static_cast<TScene *>(s)->Items.List) {
            TidyTimedEvents(static_cast<TItemBase *>(item));
            static_cast<TItemBase *>(item)->LayoutMarkers();
        }
    Notify(TCardChange::SceneList);
    return false;
}

void TCard::RenumberScenes()
{
    for (qsizetype i = 0; i < Scenes.Count(); ++i)
        SceneAt(i)->SetName(SceneName(i + 1));
}

void TCard::RefreshGotoSceneNames()
{
    for (TBaseObject *s : Scenes.List)
        for (TBaseObject *item : static_cast<TScene *>(s)->Items.List)
            ForEachAction(static_cast<TItemBase *>(item), [](TActionBase *action) {
                if (auto *go = dynamic_cast<TActionGotoScene *>(action); go && go->FScene)
                    go->FSceneName = go->FScene->Name();
            });
}

void TCard::WriteCardBody(TTextStr &stream) const
{
    stream.WriteLn(QString(), QStringLiteral("Ver970609"));
    stream.WriteLn(QString(), CardWidth);
    stream.WriteLn(QString(), CardHeight);
    Scenes.Save(stream, QString());
}

void TCard::ReadCardBody(TTextStr &stream)
{
    TScene *const previousScene = CurrentScene;
    const TColor previousTransparent = Settings().TransparentColor;
    TBaseObjectCont loaded;
    qint32 width = 0, height = 0;
    try {
        ReadString(stream); // the layout header; the caller has looked at it
        const qint64 where = stream.Mark();
        width = stream.ReadLong();
        height = stream.ReadLong();
        if (width < MinCardSize || width > MaxCardSize || height < MinCardSize || height > MaxCardSize)
            throw SitelarksError(QStringLiteral("The card file is damaged: a card of %1 x %2 pixels "
                                                "(a side is %3 to %4 pixels)%5")
                                     .arg(width)
                                     .arg(height)
                                     .arg(MinCardSize)
                                     .arg(MaxCardSize)
                                     .arg(stream.WhereAt(where)));
        LoadObjectList<TScene>(loaded, stream, nullptr);
        if (loaded.IsEmpty())
            throw SitelarksError(QStringLiteral("The card holds no scene"));
        for (TBaseObject *scene : loaded.List)
            Adopt(static_cast<TScene *>(scene));
        for (TBaseObject *scene : loaded.List)
            FinishLoadedScene(static_cast<TScene *>(scene), loaded);
    } catch (...) {
        loaded.ClearItems();
        LogicalSetScene(previousScene);
        Settings().TransparentColor = previousTransparent;
        throw;
    }
    ClearSelection();
    CurrentEvent = nullptr;
    LogicalSetScene(nullptr);
    Scenes.ClearItems();
    Scenes.List = loaded.List;
    loaded.Clear();
    CardWidth = width;
    CardHeight = height;
    LogicalSetScene(SceneAt(0));
    Notify(TCardChange::SceneList);
}

void TCard::FinishLoadedScene(TScene *scene, const TBaseObjectCont &scenes)
{
    const TScopedValue<const TBaseObjectCont *> binding(FFinishingScenes, &scenes);
    LogicalSetScene(scene);
    SortItemsBySavedIndex(scene);
    const QList<TBaseObject *> items = scene->Items.List;
    AssignSceneInstances(scene);
    for (TBaseObject *object : items) {
        auto *item = static_cast<TItemBase *>(object);
        for (TBaseObject *event : item->FTimedEvents.List) {
            TBaseObjectCont &actions = static_cast<TTimeActions *>(event)->FActions;
            for (TBaseObject *action : actions.List)
                action->Owner = item;
            BindActionList(actions, false);
        }
        for (TBaseObject *gfx : item->FGfxList.List)
            BindActionList(static_cast<TGfxItemBase *>(gfx)->FUserEvents, true);
    }
    for (TBaseObject *object : items)
        TidyTimedEvents(static_cast<TItemBase *>(object));
    for (TBaseObject *object : items)
        static_cast<TItemBase *>(object)->LayoutMarkers();
}
