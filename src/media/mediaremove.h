#pragma once
// Deleting media from a magazine: what may be deleted and the removal
// itself. A removed record stays in the magazine (and its file in the
// folder) until the folder is cleaned, so ChangeTimesUsed or RestoreItem can
// bring it back; only its name leaves the list.
//
//     if (CanDeleteMedium(ImageMagazine(), name)) {
//         bool twinConfirmed = false;   // one per Delete command
//         DeleteMedium(ImageMagazine(), name, questions, twinConfirmed);
//     }
#include "base/questions.h"
#include "media/magazine.h"

#include <QString>

// True when the record exists, is listed, is not in use and its flipped
// twin (if any) is not in use either.
bool CanDeleteMedium(const TMagazine &magazine, const QString &name);

// The reason shown when a medium cannot be deleted; empty when it can.
QString CannotDeleteText(const TMagazine &magazine, const QString &name);

// "Removing image "name" will automatically remove its flipped image. ..."
QString RemoveTwinQuestionText(const QString &name);

// Removes the medium (and its twin) when CanDeleteMedium allows it. For a
// medium with a listed twin the twin question is asked unless it was
// answered OK earlier in the same Delete command (twinConfirmed, set here);
// Cancel keeps both. Returns whether anything was removed.
bool DeleteMedium(TMagazine &magazine, const QString &name, TQuestions &questions, bool &twinConfirmed);
