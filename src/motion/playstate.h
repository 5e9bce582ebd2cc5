#pragma once
// What a running playback keeps between its actions: the scene a go-to-scene
// action asked for, the sound started last, and the record of what the
// actions caused ("play FILE", "loop FILE", "stop", "color 0xRRGGBB"; the
// engine adds "scene NAME" when it switches). One playback runs at a time.
#include <QList>
#include <QString>
#include <QStringList>

class TActionBase;
class TItemBase;
class TScene;

struct TPlayState
{
    TScene *FPendingScene = nullptr;
    // The play-sound action started last; only compared, never followed.
    const TActionBase *FSoundAction = nullptr;
    QString FSoundName; // its file
    QStringList FEvents;
    // While a seek replays the past, the items that add and replace actions
    // brought in (made active) since the seek last took them.
    bool FNoteBroughtIn = false;
    QList<TItemBase *> FBroughtIn;
    // While a tick plays, the items whose place at the frame actions changed
    // (brought in, moved by a replace, frozen or resumed) since the tick last
    // took them.
    bool FNoteMoved = false;
    QList<TItemBase *> FMoved;

    // Back to rest: no pending scene, no current sound, nothing recorded.
    void Clear();
    void Report(const QString &event) { FEvents.append(event); }
    // The record so far, emptied.
    QStringList TakeEvents();
};

TPlayState &PlayState();
