#pragma once
// Pictures drawn for the wizard's templates (with exampleart.h). Pictures
// with an alpha channel: what is see-through becomes the transparent key
// colour when they are imported.
#include <QColor>
#include <QImage>
#include <QString>

// An opaque backdrop: a gradient from top to bottom, with soft diagonal
// stripes when striped.
QImage GradientBackdrop(int width, int height, QColor top, QColor bottom, bool striped = false);
// The dashed "insert your logo here" box the person replaces with a logo.
QImage LogoPlaceholder(int width, int height);
// A star-shaped badge with a short text ("-50%").
QImage BurstBadge(int size, const QString &text, QColor color);
// A price tag with a hole and a text.
QImage PriceTag(int width, int height, const QString &text);
// One frame of an equaliser: bars that rise and fall.
QImage EqualizerFrame(int width, int height, int frame, int frames);
// A music note.
QImage MusicNote(int size, QColor color);
// A small house with a door and windows.
QImage HousePicture(int size);
// A phone seen from the front, its screen glowing.
QImage GadgetPicture(int width, int height);
// A cup of coffee with a saucer.
QImage CoffeeCup(int size);
// One frame of rising steam.
QImage SteamFrame(int width, int height, int frame, int frames);
// A crescent moon.
QImage MoonPicture(int size);
