#pragma once
// The open card's model: its scenes, size, current scene and frame, the
// selection, and the scene commands. Undo steps, the clipboard, the saved
// snapshot and every redraw belong to the document object that owns the
// card: it records undo before calling a command and listens to OnChange.
#include "document/baseobject.h"
#include "document/selection.h"

#include <functional>

class TItemBase;
class TScene;
class TStage;
class TTextStr;
class TTimeActions;

// A card file with a side outside this range is damaged.
inline constexpr qint32 MinCardSize = 1;
inline constexpr qint32 MaxCardSize = 4000;

enum class TCardChange {
    NewCard,          // NewCard ran: empty the clipboard, undo lists and snapshot
    SelectionCleared, // the selection and the selected item were cleared
    Scene,            // another scene is current: redraw, caption, panels, cast list
    SceneList,        // scenes were added, removed or renamed: refill the scene selector
    Frame,            // CurrentFrame changed
};

class TCard
{
public:
    TCard(); // a fresh card (NewCard)
    ~TCard();
    TCard(const TCard &) = delete;
    TCard &operator=(const TCard &) = delete;

    TBaseObjectCont Scenes; // TScene, owned; never empty
    qint32 CardWidth = 0; // MinCardSize .. MaxCardSize once a card is read
    qint32 CardHeight = 0;
    TScene *CurrentScene = nullptr;
    qint32 CurrentSceneIndex = -1;
    qint32 CurrentFrame = 0;
    TSelectionCont Selection;
    TItemBase *SelectedItem = nullptr;
    TTimeActions *CurrentEvent = nullptr; // the event being edited or dragged

    std::function<void(TCardChange)> OnChange;

    TStage *CurrentStage() const;
    TBaseObjectCont *CurrentItems() const;
    TScene *SceneAt(qsizetype i) const;
    qsizetype SceneCount() const { return Scenes.Count(); }

    // Makes the scene current without anything else (loading code uses it).
    void LogicalSetScene(TScene *scene);
    // Switches scene: clears the selection for another scene, resets the
    // stage's playback state, frame 0.
    void SetScene(TScene *scene);
    void SetCurTimeLine(qint32 frame);
    void ClearSelection();
    // Page Down (+1) / Page Up (-1) in the scene selector; no move past the ends.
    void StepScene(int delta);

    // A fresh card: text defaults from the settings, one empty "Scene 1",
    // the card size from the settings. Reports TCardChange::NewCard.
    void NewCard();
    // A new last scene "Scene n", made current.
    TScene *AddScene();
    // A copy of the current scene as the new last scene, made current.
    TScene *DuplicateScene();
    // Removes the current scene (the caller has asked the user). The only
    // scene makes a new card instead; answers true then.
    bool DeleteScene();
    // "Scene 1", "Scene 2", ... in order.
    void RenumberScenes();
    // Every go-to-scene action copies the name of its target again.
    void RefreshGotoSceneNames();

    // "Ver970609", CardWidth, CardHeight and the scene list, no label.
    void WriteCardBody(TTextStr &stream) const;
    // Reads what WriteCardBody writes (also the old layout when the stream
    // says so) and finishes every scene. The scenes are read into a list of
    // their own: on any failure that list is freed, the card stays as it was
    // and the error propagates; on success it replaces the card's scenes and
    // the first scene is current.
    void ReadCardBody(TTextStr &stream);
    // After a scene is loaded: sort its items, number the instances, bind
    // every action (go-to-scene actions among scenes), tidy the timed events
    // and lay out the markers.
    void FinishLoadedScene(TScene *scene, const TBaseObjectCont &scenes);

    // An item is going away: it leaves the selection.
    void ForgetItem(const TItemBase *item);

    // The scenes go-to-scene actions of this card are bound among: while
    // FinishLoadedScene runs, the scenes it was given (a card being read
    // holds its scenes in a list of their own until all are finished), else
    // the card's own.
    const TBaseObjectCont &BindingScenes() const { return FFinishingScenes ? *FFinishingScenes : Scenes; }

private:
    void Notify(TCardChange change);
    // Makes scene one of this card's: its items reach the card through it.
    void Adopt(TScene *scene);

    const TBaseObjectCont *FFinishingScenes = nullptr;
};
