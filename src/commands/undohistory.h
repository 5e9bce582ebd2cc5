#pragma once
// Undo and redo by whole-card snapshots. Before a command changes the card
// it records a step: the card body written into memory together with the
// view (scene, frame, selected item and part, property panel). Undo and Redo
// swap the card with the last step of one list and push the state they
// leave onto the other.
//
//     document.History().RecordUndo(ucBringToFront); // then change the card
//     document.History().Undo();                      // the card as it was
//     document.History().UndoCaption();               // "&Undo bring to front"
#include "document/baseobject.h"
#include "document/textstr.h"

class TCardDocument;

class TUndoObject : public TBaseObject
{
public:
    QString ClassName() const override { return QStringLiteral("TUndoObject"); }

    quint8 ActionCode = 0;    // what the step undoes (TUndoCode)
    qint32 SelectedIndex = -1; // position of the selected item in its scene, -1 for none
    qint32 SelectedPart = 0;   // part code of the selected item's selection entry
    quint8 PanelMode = 0;      // the property panel shown (TPanelMode)
    qint32 SceneIndex = 0;
    qint32 Frame = 0;
    TTextStrMem Snapshot;      // "Ver970609", card size, scenes (mode smProject)
};

class TUndoHistory
{
public:
    explicit TUndoHistory(TCardDocument &document);
    ~TUndoHistory();
    TUndoHistory(const TUndoHistory &) = delete;
    TUndoHistory &operator=(const TUndoHistory &) = delete;

    // TUndoObject, owned, oldest first.
    TBaseObjectCont UndoList;
    TBaseObjectCont RedoList;

    // Steps each list keeps: the UndoMaxCount setting, at least 1 (a lower
    // setting still keeps the last step, so recording never fails).
    static int Limit();

    // Empties RedoList and pushes the present state onto UndoList. The
    // snapshot is taken before either list changes: when the card cannot be
    // written the error propagates and the history stays as it was.
    void RecordUndo(quint8 code);

    bool CanUndo() const { return !UndoList.IsEmpty(); }
    bool CanRedo() const { return !RedoList.IsEmpty(); }
    // Forgets the last step without restoring it: the change it was
    // recorded for has been taken back by its own command.
    void DiscardLast();
    // Take back the last step (false when there is none); Redo likewise.
    bool Undo();
    bool Redo();

    // Edit menu: "&Undo " + the last step's name, or "&Undo" when empty.
    QString UndoCaption() const;
    QString RedoCaption() const;

    // New card: every step of both lists goes.
    void Clear();

private:
    TUndoObject *CaptureState(quint8 code) const;
    static void Push(TBaseObjectCont &list, TUndoObject *step);
    bool Restore(TBaseObjectCont &from, TBaseObjectCont &to);

    TCardDocument &FDocument;
};
