#include "commands/savechanges.h"

#include "commands/carddocument.h"

bool SaveCommand(TCardDocument &document, const TSaveAsPath &saveAsPath)
{
    if (document.ProjectFile.isEmpty())
        return SaveAsCommand(document, saveAsPath);
    return document.Save();
}

bool SaveAsCommand(TCardDocument &document, const TSaveAsPath &saveAsPath)
{
    const QString path = saveAsPath ? saveAsPath() : QString();
    if (path.isEmpty())
        return false;
    return document.SaveAs(path);
}

bool QuerySaveChanges(TCardDocument &document, TQuestions &questions, const TSaveAsPath &saveAsPath)
{
    if (!document.IsModified())
        return true;
    switch (questions.ConfirmSaveChanges(SaveChangesQuestion)) {
    case saYes:
        // A failed save must not let the card go: the caller would lose it.
        return SaveCommand(document, saveAsPath);
    case saNo:
        return true;
    default:
        return false;
    }
}
