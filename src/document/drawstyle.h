#pragma once
// How a graphic is drawn: normal (the masked picture, see-through where it has
// the transparent colour), or dimmed (blended with the highlight colour; text
// in silver), for items that are not shown at the current frame.
enum TDrawStyle { dsNormal, dsDimmed };
