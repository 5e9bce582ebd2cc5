#pragma once
// A small card that holds every kind of item, event and action, with real
// media files and magazine records in the working copy.
//
// Scene 1: a background picture "Sky" and a border; an image "Logo" with a
// 3-point path, timed events (play sound, hide, show, change colour) and a
// go-to-URL user event; an animation "Runner" of 4 frames (freeze, resume);
// a text whose lines begin with blanks and quotes, with effects, and a
// go-to-scene user event aiming at the later Scene 2; a second "Logo" image
// (instance 2) whose timed event adds an image item and replaces with a
// text item. Scene 2: a text with a go-to-scene user event back to Scene 1
// and a stop-sound timed event.
#include <QString>

class TCard;

// Writes Image/Logo.bmp, Image/Sky.bmp, Animation/Runner.bmp and
// Sound/Ding.wav into the working copy and adds their magazine records.
void WriteSampleMedia(const QString &workingDir);

// Replaces the card's contents by the sample card (media written first).
void BuildSampleCard(TCard &card);

// Saves the sample card as a project file at path, from a core started for
// this alone (no other TTestEnv may be alive). False when saving failed.
bool SaveSampleProject(const QString &path);
