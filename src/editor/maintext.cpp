// The main window's text and replace commands: Insert > Text (and the text
// add button) and "Rep&lace". The text window and the magazines choose; the
// card commands of commands/textcommands.h and commands/mediacommands.h
// change the card.
#include "commands/carddocument.h"
#include "commands/mediacommands.h"
#include "commands/stageediting.h"
#include "commands/textcommands.h"
#include "document/card.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "editor/editorapp.h"
#include "editor/magazineform.h"
#include "editor/mainform.h"
#include "editor/textform.h"
#include "motion/playback.h"

void TMainForm::InsertText()
{
    if (FDocument.Playback().EditingBlocked() || !FDocument.Card().CurrentScene)
        return;
    TTextChoice chosen;
    if (FApp.TextForm().Edit(NewTextChoice(), chosen))
        InsertTextItem(FDocument, chosen);
}

void TMainForm::ReplaceItem()
{
    if (FDocument.Playback().EditingBlocked())
        return;
    TStageEditor &editing = FDocument.Editing();
    TItemBase *item = FDocument.Card().SelectedItem;
    if (!item) {
        if (editing.StageSelected())
            InsertBackground();
        return;
    }
    editing.FHitKind = hkItem;
    if (auto *text = dynamic_cast<TItemText *>(item->FGfx)) {
        TTextChoice chosen;
        if (FApp.TextForm().Edit(TextChoiceOf(*text), chosen))
            EditSelectedText(FDocument, chosen);
    } else if (auto *anim = dynamic_cast<TItemAnim *>(item->FGfx)) {
        TAnimMagazineForm &anims = FApp.AnimMagazineForm();
        anims.SelectedName = anim->FMediaName;
        if (anims.ShowMagazine() == TMagazineForm::mrInsert)
            ReplaceItemPicture(FDocument, anims.SelectedName, anims.SelectedFrames);
    } else if (auto *image = dynamic_cast<TItemImage *>(item->FGfx)) {
        TImageMagazineForm &images = FApp.ImageMagazineForm();
        images.SetKind(TImageMagazineForm::mkImage);
        images.SelectedName = image->FMediaName;
        if (images.ShowMagazine() == TMagazineForm::mrInsert)
            ReplaceItemPicture(FDocument, images.SelectedName, 0);
    }
}
