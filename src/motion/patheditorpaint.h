#pragma once
// The picture of the path editor (TBezierForm) at each redraw: the stage as
// last composed, then what the editor holds. Waiting for a stroke, the item
// and its "DRAG ME!" label (blinking: with recompute false only the stage
// shows); editing a path, its segments in the contrast colour of the
// background and its handles; during a stroke, the stroke so far and the
// item at its start.
#include "base/colors.h"

#include <QImage>

class TPathEditor;

// The label's text and colours.
inline constexpr char DragMeText[] = "DRAG ME!";
constexpr TColor DragMeBackground = 0x0004FDAE;

// Composes the editor's frame into buffer (made the size of stagePicture).
// Drawing the label stores where it went in editor.LabelRect.
void PaintPathEditorFrame(QImage &buffer, const QImage &stagePicture, TPathEditor &editor, bool recompute,
                          TColor background);
