#pragma once
// Playing magazine and library sounds through the process-wide player
// (SoundPlayer()). Only one sound plays at a time: each call replaces the
// sound that plays.
#include <QString>

// Plays the WAV file at filePath asynchronously, once or looping.
void PlayMagazineSound(const QString &filePath, bool loop);

// Plays the library sound mediaPath ("deflib\sound\bark", without ".wav")
// asynchronously, once or looping. Its bytes are taken from the library
// archive into the instance temp directory, where they stay until the next
// call. False, and nothing changes, when the library has no such entry.
// Throws SitelarksError when the sound cannot be put into the temp directory.
bool PlayLibrarySound(const QString &mediaPath, bool loop);

// The file PlayLibrarySound plays from.
QString LibrarySoundFile();

// Stops whatever plays.
void StopSound();
