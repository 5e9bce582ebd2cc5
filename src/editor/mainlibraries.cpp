// The main window's Libraries menu: the search engine window for images,
// animations and backgrounds. Its OK has imported the collected objects into
// the magazine; the chosen one then goes onto the card through the same card
// commands as a pick in the magazine windows.
#include "commands/mediacommands.h"
#include "editor/editorapp.h"
#include "editor/mainform.h"
#include "editor/seform.h"
#include "media/magazine.h"
#include "search/searchdata.h"

namespace {

// The magazine name of the object chosen with OK, empty after Cancel or
// when nothing could be imported.
QString ChooseFromLibrary(TEditorApp &app, TSearchCategory category)
{
    if (app.ShowSearchEngine(category) != TStdOrvitForm::mrOk)
        return {};
    SaveAllMagazines();
    return app.SearchEngine().Session().ChosenName();
}

} // namespace

void TMainForm::LibraryImage()
{
    const QString name = ChooseFromLibrary(FApp, scImage);
    if (!name.isEmpty())
        InsertImageItem(FDocument, name);
}

void TMainForm::LibraryAnimation()
{
    const QString name = ChooseFromLibrary(FApp, scAnimation);
    if (name.isEmpty())
        return;
    const auto *record = dynamic_cast<const TAnimDB *>(AnimMagazine().FindRecord(name));
    InsertAnimItem(FDocument, name, record ? record->FFrames : 1);
}

void TMainForm::LibraryBackground()
{
    const QString name = ChooseFromLibrary(FApp, scBackground);
    if (!name.isEmpty())
        SetBackgroundPicture(FDocument, name);
}
