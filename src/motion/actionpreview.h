#pragma once
// The preview pictures of the event dialogs: what an item looks like in a
// small square box (the list window's choices), and the pictures actions
// draw of what they name (the event editor's preview).
//
//     QImage box(68, 68, QImage::Format_RGB32);
//     box.fill(windowColour);
//     DrawItemPreview(box, item, scene);
class QImage;
class TItemBase;
class TScene;

// Draws the item's preview (a picture's current frame, the first letters of
// a text) onto the box, or for no item the scene's background picture: one
// that fits is centred, a larger one is scaled down keeping its shape. What
// has nothing to show leaves the box as it is.
void DrawItemPreview(QImage &box, const TItemBase *item, const TScene *scene);
