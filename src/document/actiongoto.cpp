#include "document/actiongoto.h"

#include "document/card.h"
#include "document/scene.h"
#include "document/textstr.h"

void TActionGotoURL::Save(TTextStr &stream, const QString &label)
{
    TActionBase::Save(stream, label);
    const QString l2 = Indented(label);
    // Kept as typed: an address or frame that begins with a blank or a
    // quote would not read back without its quotes.
    stream.WriteLn(l2, KeptString(FURL));
    stream.WriteLn(l2, KeptString(FFrame));
    stream.WriteLn(l2, FRelative);
}

void TActionGotoURL::Load(TTextStr &stream)
{
    TActionBase::Load(stream);
    FURL = ReadString(stream);
    if (!stream.OldFormat)
        FFrame = ReadString(stream);
    FRelative = stream.ReadBool();
}

TActionGotoScene::~TActionGotoScene()
{
    SetScene(nullptr);
}

void TActionGotoScene::SetScene(TScene *scene)
{
    if (FScene == scene)
        return;
    if (FScene)
        FScene->TargetingActions.Remove(this);
    FScene = scene;
    if (FScene) {
        FScene->TargetingActions.Add(this);
        FSceneName = FScene->Name();
    }
}

void TActionGotoScene::Save(TTextStr &stream, const QString &label)
{
    TActionBase::Save(stream, label);
    stream.WriteLn(Indented(label), FScene ? FScene->Name() : QString());
}

void TActionGotoScene::Load(TTextStr &stream)
{
    TActionBase::Load(stream);
    FSceneName = ReadString(stream);
}

bool TActionGotoScene::Bind(TBaseObjectCont *list, bool userFlag)
{
    TActionBase::Bind(list, userFlag);
    if (FScene)
        return true;
    if (const TScene *own = OwnerScene(); own && own->Card) {
        for (TBaseObject *object : own->Card->BindingScenes().List) {
            auto *scene = static_cast<TScene *>(object);
            if (scene->Name() == FSceneName) {
                SetScene(scene);
                break;
            }
        }
    }
    return true;
}
