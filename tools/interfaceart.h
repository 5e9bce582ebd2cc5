#pragma once
// The drawings of the interface archive: every bitmap the editor's windows
// name, drawn in logical pixels so that the same drawing gives the 1x and
// the 2x picture. One flat look: white title bands, light grey window
// backgrounds, grey button bands, blue captions that turn orange under the
// mouse and dark orange on a tinted face while pressed, grey while dimmed.
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QPainter;

struct TArtPiece
{
    QString Name;  // interface name without extension, "\" between folders
    QSize Size;    // in logical pixels
    std::function<void(QPainter &)> Draw;
};

std::vector<TArtPiece> InterfaceArt();
