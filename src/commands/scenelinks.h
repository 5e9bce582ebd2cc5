#pragma once
// Which scenes the card can reach: the first scene, and every scene that a
// go-to-scene action of a reachable scene's items leads to. The caption and
// the "Go to &Scene" menu mark the others " (unlinked)".
#include <QString>

class TCard;
class TScene;

bool SceneReachable(const TCard &card, const TScene *scene);
// The scene's name, with " (unlinked)" when it cannot be reached.
QString SceneCaption(const TCard &card, const TScene *scene);
