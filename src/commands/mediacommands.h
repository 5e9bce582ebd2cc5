#pragma once
// The card's commands that take a medium picked in a magazine window: a new
// image or animation item, a new picture for the selected item, and the
// background picture of the current scene. Each records its undo step,
// changes the card, seeks and asks the stage, panels and cast list to
// refresh; the magazines' use counts follow the pictures.
//
//     if (images.ShowMagazine() == TMagazineForm::mrInsert)
//         InsertImageItem(document, images.SelectedName);
#include <QString>

#include <functional>

class TCardDocument;
class TGfxItemBase;
class TItemBase;

// A new item in the current scene with the graphic makeGraphic builds for it,
// which fill gives its media once the item holds it (and stands at the stage
// centre): undo code 9 ("add item"), selected, joined to the scene, seek.
// nullptr without a scene or while playing or drawing a path (nothing is built).
TItemBase *InsertNewItem(TCardDocument &document, const std::function<TGfxItemBase *(TItemBase *)> &makeGraphic,
                         const std::function<void(TGfxItemBase &)> &fill);
// The same for a graphic of class G that setMedia fills.
template <class G, class SetMedia> TItemBase *InsertGraphicItem(TCardDocument &document, SetMedia setMedia)
{
    return InsertNewItem(
        document, [](TItemBase *item) -> TGfxItemBase * { return new G(item); },
        [&](TGfxItemBase &graphic) { setMedia(static_cast<G &>(graphic)); });
}

// A new item in the current scene showing the image (or the animation strip
// of frames frames) at the centre of the stage, selected. nullptr without a
// scene, while playing, or for an empty name.
TItemBase *InsertImageItem(TCardDocument &document, const QString &name);
TItemBase *InsertAnimItem(TCardDocument &document, const QString &name, int frames);

// The selected image or animation item shows another picture of its own
// kind (frames: the strip's frame count for an animation). False when
// nothing fitting is selected or the name is the one shown.
bool ReplaceItemPicture(TCardDocument &document, const QString &name, int frames);

// The current scene's background picture (an empty name removes it).
// False without a scene or when nothing changes.
bool SetBackgroundPicture(TCardDocument &document, const QString &name);

// Whether a scene of the card holds an item or a background picture (the
// transparent colour cannot change then).
bool CardHasMedia(const TCardDocument &document);
