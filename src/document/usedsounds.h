#pragma once
// The sound list: the sorted names of the sound files that play-sound actions
// of the open card use, one entry per action (a file used twice is listed
// twice). The stop-sound dialog offers these names.
#include <QStringList>

const QStringList &UsedSounds();
// Inserts the name after the entries that sort before it or equal it
// (letter case ignored).
void AddUsedSound(const QString &fileName);
// Removes the first entry equal to the name.
void RemoveUsedSound(const QString &fileName);
