#include "commands/savechanges.h"

#include "commands/carddocument.h"

bool SaveCommand(TCardDocument &document, const TSaveQuestions &ask)
{
    if (document.ProjectFile.isEmpty())
        return SaveAsCommand(document, ask);
    return document.Save();
}

bool SaveAsCommand(TCardDocument &document, const TSaveQuestions &ask)
{
    const QString path = ask.SaveAsPath ? ask.SaveAsPath() : QString();
    if (path.isEmpty())
        return false;
    return document.SaveAs(path);
}

bool QuerySaveChanges(TCardDocument &document, const TSaveQuestions &ask)
{
    if (!document.IsModified())
        return true;
    const int answer = ask.Confirm ? ask.Confirm(SaveChangesCaption, SaveChangesQuestion) : saCancel;
    switch (answer) {
    case saYes:
        // A failed save must not let the card go: the caller would lose it.
        return SaveCommand(document, ask);
    case saNo:
        return true;
    default:
        return false;
    }
}
