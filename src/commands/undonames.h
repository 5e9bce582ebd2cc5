#pragma once
// The undo codes: every command that changes the card records a step with
// one of them, and the Edit menu shows the code's name after "&Undo " and
// "&Redo ". The path commands' codes (20, 34 ... 39, 46, 47) are named in
// motion/pathcommands.h.
#include <QString>
#include <QtGlobal>

enum TUndoCode : quint8 {
    ucFirstAction = 0, // marker, never recorded
    ucChangeCardSize = 1,
    ucCutItem = 2,
    ucPasteItem = 3,
    ucRemoveScene = 4,
    ucNewScene = 5,
    ucDuplicateScene = 6,
    ucRewindScene = 7,
    ucRewindCard = 8,
    ucAddItem = 9,
    ucRemoveItem = 10,
    ucRemoveBackground = 11,
    ucDuplicateItem = 12,
    ucReplaceItem = 13,
    ucReplaceBackground = 14,
    ucChangeBorder = 15,
    ucBringToFront = 16,
    ucSendToBack = 17,
    ucOneStepForward = 18,
    ucOneStepBack = 19,
    ucChangeFont = 21,
    ucChangeSize = 22,
    ucChangeStyle = 23,
    ucChangeAlignment = 24,
    ucChangeSpacing = 25,
    ucChangeEffect = 26,
    ucChangeColor = 27,
    ucChangeBackgroundTile = 28,
    ucChangeAnimationLoop = 29,
    ucChangeTempo = 30,
    ucChangeEffectTempo = 31,
    ucFlipImage = 32,
    ucFlipAnimation = 33,
    ucAddUserEvent = 40,
    ucEditUserEvent = 41,
    ucAddEvent = 42,
    ucEditEvents = 43,
    ucRemoveEventPoint = 44,
    ucMoveItem = 45,
    ucLastAction = 48, // marker, never recorded
};

// Number of entries in the name table (codes 0 ... 48).
constexpr int UndoActionCount = 49;

// The name of a code ("paste item", "Move item", ...); empty outside the table.
QString UndoActionName(int code);
