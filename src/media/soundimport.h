#pragma once
// Imports into the sound magazine: a WAV file is checked by reading it,
// copied unchanged into the sound folder under a free name and given its
// record. Messages of the WAV reader go through ReportMessage.
#include "base/questions.h"
#include "media/importprogress.h"

#include <QString>
#include <QStringList>

class TMagazine;
struct TAudio;

// Imports one WAV file under its sanitised name ("Sound" for a file without
// one); a clash with a listed record asks the rename question of image
// imports (with ".wav") and imports
// under name + "_2", "_3", ...; a removed record of the name is dropped with
// its file first. Returns the new record's index, or -1 (the file lies in
// the sound folder, the reader refused it, the question was cancelled or the
// copy failed, each leaving the magazine as it was).
int ImportSound(const QString &path, TQuestions &questions);

// The record of a WAV file already copied into the magazine's folder as
// name + ".wav", with the figures the reader found (audio), added in order
// and listed under name; returns its index.
int AddSoundRecord(TMagazine &magazine, const QString &name, const QString &origin, const TAudio &audio);

// ImportSound for each file in order, until progress cancels; returns the
// names imported.
QStringList ImportSounds(const QStringList &paths, TQuestions &questions, const TImportProgress &progress = {});
