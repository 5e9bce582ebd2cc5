#pragma once
// The scene commands of the open card, each with its undo step: the card
// model does the work (TCard), these record the step first and seek after.
class TCardDocument;
class TScene;

// "&Add Scene": undo step "new scene"; the new last scene becomes current.
TScene *AddSceneCommand(TCardDocument &document);
// "&Duplicate Scene": undo step "duplicate scene"; the copy becomes current.
TScene *DuplicateSceneCommand(TCardDocument &document);
// "Delete Scene", after the user has confirmed: undo step "remove scene".
// The only scene makes a new card instead, which empties the history.
void DeleteSceneCommand(TCardDocument &document);
