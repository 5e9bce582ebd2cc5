#pragma once
// The save-changes question asked before New, Open, Quit and a dropped file,
// and Save with its fall-back to Save As. The question goes through the
// core's questions (the editor answers with its confirmation window); the
// Save As dialog is the caller's: saveAsPath answers the chosen path, empty
// when the dialog was cancelled.
//
//     TMsgQuestions questions;
//     if (QuerySaveChanges(document, questions, [&] { return AskProjectSavePath(window, file); }))
//         document.OpenProject(path);
#include "base/questions.h"

#include <QString>
#include <functional>

class TCardDocument;

// The confirmation's answers.
enum TSaveAnswer : int { saYes = 1, saCancel = 2, saNo = 7 };

inline const QString SaveChangesQuestion = QStringLiteral("Do you want to save the changes?");

using TSaveAsPath = std::function<QString()>;

// "&Save ...": Save, or Save As through the dialog when the card was never
// saved. True when the card was written.
bool SaveCommand(TCardDocument &document, const TSaveAsPath &saveAsPath);
// "Save &As ...": the dialog, then Save under the chosen path. False when the
// dialog was cancelled or saving failed.
bool SaveAsCommand(TCardDocument &document, const TSaveAsPath &saveAsPath);

// True when the caller may go on: the card is unchanged, or the person
// answered No, or Yes and the card was saved. Cancel, a cancelled Save As and
// a save that failed answer false, so nothing is lost: the card stays open
// as it is and the previous project file is kept.
bool QuerySaveChanges(TCardDocument &document, TQuestions &questions, const TSaveAsPath &saveAsPath);
