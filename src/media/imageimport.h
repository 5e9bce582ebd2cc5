#pragma once
// Imports into the image and animation magazines: image files, pasted
// pictures and flipped twins. Every import converts the picture into a
// magazine BMP (imageload.h), gives it a free name and creates its record.
// Load and save failures are shown through ReportMessage ("Error") and
// leave the magazine unchanged.
#include "base/questions.h"
#include "media/importprogress.h"
#include "media/magazine.h"

#include <QImage>
#include <QString>
#include <QStringList>

// The record for a magazine file magazine folder + name + ".bmp": FOrigin
// the source path and FFormatName its format; size and depth from the
// magazine file. Inserted with AddItemSorted; returns its index, or -1 when
// the magazine file cannot be read.
int CreateImageRecord(TMagazine &magazine, const QString &source, const QString &name);

// A name for a new image or animation: baseName when no record of either
// magazine has it, else baseName + "_2", "_3", ... Records of the name that
// are merely removed are dropped with their files on the way (and their
// flipped twin too when that is removed as well). renamed tells whether a
// suffix was needed.
QString FreeMediaName(const QString &baseName, bool *renamed);

// The rename question: "A file named "base.bmp" already exists. ..." (the
// extension of the magazine's files).
QString RenameQuestionText(const QString &baseName, const QString &newName,
                           const QString &extension = QStringLiteral(".bmp"));

// Imports one image file into the image magazine under its sanitised name
// ("Image" for a file without one) and lists the name. Returns the new
// record's index, or -1 (the file lies in the magazine folder, a question
// was cancelled, or loading or saving failed).
int ImportImageFile(const QString &path, TQuestions &questions);

// ImportImageFile for each file in order, until progress cancels; returns
// the names imported.
QStringList ImportImageFiles(const QStringList &paths, TQuestions &questions,
                             const TImportProgress &progress = {});

// The Paste command with the clipboard's picture: saved as "Image(1)",
// "Image(2)", ... Returns the record's index or -1 ("Error while pasting
// image from Clipboard" for a missing picture).
int PasteImage(const QImage &picture, TQuestions &questions);

// The mirrored twin of an image (image magazine) or of an animation strip
// (animation magazine, each frame mirrored in place): name + "_flip" (with a
// FreeMediaName suffix should another medium have that name).
// Returns the twin's name, the existing twin's when there is one, and an
// empty string when none was made.
QString FlipImage(TMagazine &magazine, const QString &name, TQuestions &questions);
