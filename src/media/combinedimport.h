#pragma once
// The combined import of File > Import Media: chosen files sorted into the
// three magazines, and the report of what was added.
#include <QString>
#include <QStringList>

struct TCombinedFiles
{
    QStringList Images;
    QStringList Animations;
    QStringList Sounds;
};

// A file whose extension is exactly ".wav" is a sound; any other file is an
// animation frame when its name without extension ends in a digit, else an
// image.
TCombinedFiles SortCombinedImport(const QStringList &files);

// "Items added: One image, 2 animations." ... or "No items added."
QString ItemsAddedText(int images, int animations, int sounds);
