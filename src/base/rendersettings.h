#pragma once
// What the stage drawing takes from its surroundings: the screen's pixels per
// inch (text sizes are given in points), the system highlight colour that
// dimmed pictures are blended with, and the source of the blinking colours.
// Without a screen (command line, tests) the values stay at their defaults;
// the editor passes the screen's values at start-up.
#include "base/colors.h"

#include <QtGlobal>

struct TRenderSettings
{
    int PixelsPerInch = 96;
    TColor HighlightColor = 0x00800000; // navy
};

TRenderSettings &RenderSettings();

// Blinking letters take a new colour per letter and per frame from one
// generator; seeding it makes the colours repeatable.
void SeedBlinkColors(quint32 seed);
// Red, green and blue, each drawn uniformly from 0 ... 255, in that order.
TColor NextBlinkColor();
