#pragma once
// Geometry for showing a path on the stage (edit mode and the path editor):
// the colour the polyline is drawn in and the arrowheads on the controls.
#include "base/colors.h"

#include <QList>
#include <array>
#include <optional>

// The RGB inverse of a background colour, or black for a middle grey (every
// component and its inverse above 114).
TColor ContrastColor(TColor background);

// The filled arrowhead of odd handle h on a sampled curve: its tip on the
// curve's point at t = 1/2 (sample 6h), pointing along the curve there. None
// when the curve does not reach that far or has no direction there.
std::optional<std::array<qint32, 3>> ArrowHead(const QList<qint32> &samples, qsizetype h);
