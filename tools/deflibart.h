#pragma once
// The pictures of the built-in media library "deflib", drawn with QPainter.
// Pictures are ARGB: fully see-through where the library keeps the
// transparent key colour, opaque elsewhere once reduced (alpha below 128
// becomes the key). Backgrounds are opaque tiles that repeat seamlessly.
#include <QImage>
#include <QList>
#include <QString>

struct TArtVariant
{
    QString Suffix;  // "o1s1c1" (orientation, size, colour); empty for backgrounds
    QImage Picture;  // ARGB32_Premultiplied
};

struct TArtObject
{
    QString Name;    // entry name, lower case ("star")
    int Frames = 1;  // animation frames side by side in each picture
    QList<TArtVariant> Variants; // the first one is the default "o1s1c1"
    int PreviewFrame = 0; // the frame that the preview shows
};

QList<TArtObject> DeflibImages();
QList<TArtObject> DeflibAnimations();
QList<TArtObject> DeflibBackgrounds();

// The small picture of the search engine's result cells: the object's
// default picture (its PreviewFrame for animations) fitted into size x size,
// centred on a see-through square; backgrounds are scaled to fill it.
QImage PreviewPicture(const TArtObject &object, int size);
