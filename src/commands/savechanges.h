#pragma once
// The save-changes question asked before New, Open, Quit and a dropped file,
// and Save with its fall-back to Save As. The windows answer the questions
// (the confirmation window, the Save As dialog); tests answer them directly.
//
//     TSaveQuestions ask;
//     ask.Confirm = [&](const QString &caption, const QString &question) { return form.Confirm(caption, question); };
//     ask.SaveAsPath = [&] { return dialog.AskSaveAsPath(); };
//     if (QuerySaveChanges(document, ask))
//         document.OpenProject(path);
#include <QString>
#include <functional>

class TCardDocument;

// The confirmation's answers.
enum TSaveAnswer : int { saYes = 1, saCancel = 2, saNo = 7 };

inline const QString SaveChangesCaption = QStringLiteral("Confirm");
inline const QString SaveChangesQuestion = QStringLiteral("Do you want to save the changes?");

struct TSaveQuestions
{
    // The Yes/No/Cancel confirmation: saYes, saNo or saCancel. Without it
    // the question counts as cancelled.
    std::function<int(const QString &caption, const QString &question)> Confirm;
    // The Save As dialog: the chosen path, empty when it was cancelled.
    std::function<QString()> SaveAsPath;
};

// "&Save ...": Save, or Save As through the dialog when the card was never
// saved. True when the card was written.
bool SaveCommand(TCardDocument &document, const TSaveQuestions &ask);
// "Save &As ...": the dialog, then Save under the chosen path. False when the
// dialog was cancelled or saving failed.
bool SaveAsCommand(TCardDocument &document, const TSaveQuestions &ask);

// True when the caller may go on: the card is unchanged, or the person
// answered No, or Yes and the card was saved. Cancel, a cancelled Save As and
// a save that failed answer false, so nothing is lost: the card stays open
// as it is and the previous project file is kept.
bool QuerySaveChanges(TCardDocument &document, const TSaveQuestions &ask);
