#pragma once
// The "&Path" menu of the open card on its selected item: remove, trim and
// straighten the path, save it to and load it from a path file, and what the
// menu shows as it opens. Reverse and the path types are the path panel's
// commands (TPropertyCommands); create or continue is the path editor's.
// Every command does nothing without a selected item or while the card plays
// or a path is drawn; those that change the item record their undo step
// first, then seek and have the panels refreshed.
#include "commands/propertypanels.h"

#include <QString>

class TCardDocument;

// The "&Path" menu as it opens: every entry needs a selected item; removing,
// reversing, trimming, the path types and saving need a path of two points
// or more; straightening a path whose ends differ.
struct TPathMenuState
{
    TMenuEntryState Create, Remove, Reverse, Trim, Straighten, PathType, Save, Load;
    QString CreateCaption;   // "&Create Motion Path" or "&Continue Motion Path"
    qint32 PathTypeChecked = -1; // the checked "&Path Type" entry, -1 for none
};

TPathMenuState PathMenuState(const TCardDocument &document);

// "&Remove Path" (undo code 34): the item stays where it is now, with no path.
bool RemovePathCommand(TCardDocument &document);
// "&Trim Path" (undo code 47): the path ends where the item is now.
bool TrimPathCommand(TCardDocument &document);
// "S&traighten Path" (undo code 36).
bool StraightenPathCommand(TCardDocument &document);
// The path-handle popup on the point the press hit (FHitIndex):
// "Jump Here" makes the moment the item passes that handle current (no undo
// step); "Add Point" splits the segment of a control point (undo code 38);
// "Remove Point" (undo code 37) straightens a control's segment or removes an
// anchor, and removes the whole item when it was its only point.
bool JumpHereCommand(TCardDocument &document);
bool CanAddPointHere(const TCardDocument &document);
bool AddPointCommand(TCardDocument &document);
bool RemovePointCommand(TCardDocument &document);
// "&Save Path ...": the path written to the file the dialog chose (".pth"
// added when it has no extension; PathDir follows). No undo step. Throws
// SitelarksError when the file cannot be written.
bool SavePathCommand(TCardDocument &document, const QString &chosenPath);
// "&Load Path ..." (undo code 39): the file's path moved to the item's first
// point. Throws SitelarksError when the file cannot be read; the item and the
// history are unchanged then.
bool LoadPathCommand(TCardDocument &document, const QString &chosenPath);
