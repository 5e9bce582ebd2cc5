// The main window's media commands: Insert > Image, Animation and
// Background (and the add buttons), File > Import Media and Edit >
// "Transparent Color..". The magazine windows pick; the card commands of
// commands/mediacommands.h change the card.
#include "commands/carddocument.h"
#include "commands/mediacommands.h"
#include "editor/editorapp.h"
#include "editor/filedialogs.h"
#include "editor/magazineform.h"
#include "editor/mainform.h"
#include "editor/msgform.h"
#include "editor/transcolorform.h"
#include "commands/stageediting.h"
#include "document/card.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/stage.h"
#include "media/combinedimport.h"

#include <QDir>
#include <QFileDialog>

void TMainForm::InsertImage()
{
    TImageMagazineForm &images = FApp.ImageMagazineForm();
    images.SetKind(TImageMagazineForm::mkImage);
    images.SelectedName.clear();
    if (images.ShowMagazine() == TMagazineForm::mrInsert)
        InsertImageItem(FDocument, images.SelectedName);
}

void TMainForm::InsertAnimation()
{
    TAnimMagazineForm &anims = FApp.AnimMagazineForm();
    anims.SelectedName.clear();
    if (anims.ShowMagazine() == TMagazineForm::mrInsert)
        InsertAnimItem(FDocument, anims.SelectedName, anims.SelectedFrames);
}

void TMainForm::InsertBackground()
{
    TImageMagazineForm &images = FApp.ImageMagazineForm();
    images.SetKind(TImageMagazineForm::mkBackground);
    const TStage *stage = FDocument.Card().CurrentStage();
    images.SelectedName = stage ? stage->TileName : QString();
    if (images.ShowMagazine() == TMagazineForm::mrInsert)
        SetBackgroundPicture(FDocument, images.SelectedName);
}

void TMainForm::FileImportMedia()
{
    QFileDialog dialog(this, tr("Add..."), ExistingFolder(Settings().ImportDir),
                       QStringLiteral("Win BMP (*.bmp);;JPEG (*.jpg *.jpeg);;WAVE (*.wav);;"
                                      "All files (*.bmp *.jpg *.jpeg *.png *.gif *.tif *.tiff *.webp *.tga *.wav)"));
    dialog.setObjectName(QStringLiteral("ImportMediaDialog"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.selectNameFilter(QStringLiteral("All files (*.bmp *.jpg *.jpeg *.png *.gif *.tif *.tiff *.webp *.tga *.wav)"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    Settings().ImportDir = dialog.directory().absolutePath();
    const TCombinedFiles sorted = SortCombinedImport(dialog.selectedFiles());
    const auto importInto = [](TMagazineForm &form, const QStringList &files) {
        const int before = int(form.Magazine().ListedNames().size());
        if (!files.isEmpty())
            form.ImportFiles(files);
        return int(form.Magazine().ListedNames().size()) - before;
    };
    const int images = importInto(FApp.ImageMagazineForm(), sorted.Images);
    const int anims = importInto(FApp.AnimMagazineForm(), sorted.Animations);
    const int sounds = importInto(FApp.SoundMagazineForm(), sorted.Sounds);
    SaveAllMagazines();
    SetCaption();
    ShowMsg(QStringLiteral("Information"), ItemsAddedText(images, anims, sounds), MsgOk);
}

void TMainForm::EditTransparentColor()
{
    ::EditTransparentColor(FApp.TransColorForm(), CardHasMedia(FDocument));
}
