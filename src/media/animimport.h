#pragma once
// Imports into the animation magazine: frame files grouped by their common
// name, combined side by side into one strip, or a finished strip.
#include "base/questions.h"
#include "media/importprogress.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// One animation found among chosen files.
struct TFileList
{
    QString FBaseName;  // the frames' common name ("walk")
    QStringList FFiles; // frame paths in name order
};

struct TFrameGroups
{
    QList<TFileList> Groups;
    QStringList Invalid; // names (no folder or extension) of files that end in no digit
};

// The file name without folder and extension, without its trailing digits;
// "NONE" when it does not end in a digit ("walk12.bmp" -> "walk").
QString FrameBaseName(const QString &file);

// For each chosen file with a frame base name not grouped yet: every file of
// its folder with its extension whose name is the base (letter case ignored)
// followed by decimal digits only, sorted by name ignoring case.
TFrameGroups GroupFrameFiles(const QStringList &chosen);

// The error text for files that are not animations: ""a" is not a valid
// animation file." or ""a", "b", and "c" are not valid animation files.";
// empty for none.
QString InvalidAnimationText(const QStringList &names);

struct TCombinedFrames
{
    bool Saved = false; // false: the reduction question was cancelled
    int Frames = 0;
    int FrameWidth = 0;
    int FrameHeight = 0;
};

// Loads the frames at 24 bits, puts them side by side and saves the strip
// with SaveMagazineBitmap to path. Throws SitelarksError ("Could not import
// animation "name" because frames sizes do not match.", "Error loading
// animation "name".", or the save error).
TCombinedFrames CombineFrames(const QStringList &frameFiles, const QString &name, const QString &path,
                              TQuestions &questions);

// The strip with every frame mirrored in place and the frames in their
// order (columns beyond the last whole frame stay as they are).
QImage FlipAnimationStrip(const QImage &strip, int frames, int frameWidth, int frameHeight);

// Imports one animation under the group's base name ("Anim" when empty),
// with the clash loop and rename question of image imports. fromFrames
// combines the group's files; otherwise its first file is a finished strip
// with the given frame data. Lists the name; returns the record's index or
// -1 (errors are shown through ReportMessage).
int ImportAnimation(const TFileList &group, bool fromFrames, int frames, int frameWidth, int frameHeight,
                    TQuestions &questions);

// The animation magazine's import of chosen files: groups them, asks before
// importing a one-frame group, imports each group and reports the invalid
// files. progress counts the groups and may cancel before the next one.
// Returns the names imported.
QStringList ImportAnimationFiles(const QStringList &chosen, TQuestions &questions,
                                 const TImportProgress &progress = {});
