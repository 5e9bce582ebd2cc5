#include "commands/mediacommands.h"

#include "commands/carddocument.h"
#include "commands/stageediting.h"
#include "commands/undohistory.h"
#include "commands/undonames.h"
#include "document/card.h"
#include "document/cardfolders.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/scene.h"
#include "document/stage.h"
#include "motion/playback.h"

namespace {

void Refresh(TCardDocument &document)
{
    document.Playback().Seek();
    emit document.stageChanged();
    emit document.panelsChanged();
    emit document.castListChanged();
}

} // namespace

TItemBase *InsertNewItem(TCardDocument &document, const std::function<TGfxItemBase *(TItemBase *)> &makeGraphic,
                         const std::function<void(TGfxItemBase &)> &fill)
{
    TCard &card = document.Card();
    TScene *scene = card.CurrentScene;
    if (!scene || document.Playback().EditingBlocked())
        return nullptr;
    document.History().RecordUndo(ucAddItem);
    auto *item = new TItemBase(scene);
    TGfxItemBase *graphic = makeGraphic(item);
    item->SetGfx(graphic);
    fill(*graphic);
    scene->Items.Add(item);
    item->AssignInstance();
    document.Editing().SelectWithEntry(item, hkItem, 0);
    Refresh(document);
    return item;
}

TItemBase *InsertImageItem(TCardDocument &document, const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    return InsertGraphicItem<TItemImage>(document,
                                         [&](TItemImage &image) { image.SetImageMedia(ImageFolder(), name); });
}

TItemBase *InsertAnimItem(TCardDocument &document, const QString &name, int frames)
{
    if (name.isEmpty())
        return nullptr;
    return InsertGraphicItem<TItemAnim>(document,
                                        [&](TItemAnim &anim) { anim.SetAnimMedia(AnimationFolder(), name, frames); });
}

bool ReplaceItemPicture(TCardDocument &document, const QString &name, int frames)
{
    TItemBase *item = document.Card().SelectedItem;
    if (!item || name.isEmpty() || document.Playback().EditingBlocked())
        return false;
    auto *image = dynamic_cast<TItemImage *>(item->FGfx);
    if (!image || image->FMediaName.compare(name, Qt::CaseInsensitive) == 0)
        return false;
    document.History().RecordUndo(ucReplaceItem);
    if (auto *anim = dynamic_cast<TItemAnim *>(image))
        anim->SetAnimMedia(AnimationFolder(), name, frames);
    else
        image->SetImageMedia(ImageFolder(), name);
    Refresh(document);
    return true;
}

bool SetBackgroundPicture(TCardDocument &document, const QString &name)
{
    TStage *stage = document.Card().CurrentStage();
    if (!stage || document.Playback().EditingBlocked() || stage->TileName.compare(name, Qt::CaseInsensitive) == 0)
        return false;
    document.History().RecordUndo(ucReplaceBackground);
    stage->SetBackgroundPicture(name);
    Refresh(document);
    return true;
}

bool CardHasMedia(const TCardDocument &document)
{
    const TCard &card = document.Card();
    for (qsizetype i = 0; i < card.SceneCount(); ++i) {
        const TScene *scene = card.SceneAt(i);
        if (scene->Items.Count() > 0 || (scene->Stage && !scene->Stage->TileName.isEmpty()))
            return true;
    }
    return false;
}
