#include "commands/undonames.h"

#include <array>

namespace {

const std::array<const char *, UndoActionCount> Names = {
    "First Action",
    "change card size",
    "cut item",
    "paste item",
    "remove scene",
    "new scene",
    "duplicate scene",
    "rewind scene",
    "rewind card",
    "add item",
    "remove item",
    "remove background",
    "duplicate item",
    "replace item",
    "replace background",
    "change border (color/width)",
    "bring to front",
    "send to back",
    "one step forward",
    "one step back",
    "change speed",
    "change font",
    "change size",
    "change style",
    "change alignment",
    "change spacing",
    "change effect",
    "change color",
    "change background tile",
    "change animation loop",
    "change tempo",
    "change effect tempo",
    "flip image",
    "flip animation",
    "remove path",
    "reverse direction",
    "straighten path",
    "remove point",
    "add point",
    "load path",
    "add user event",
    "edit user event",
    "add event",
    "edit events",
    "remove event point",
    "Move item",
    "Edit path",
    "Trim path",
    "Last Action",
};

} // namespace

QString UndoActionName(int code)
{
    if (code < 0 || code >= UndoActionCount)
        return QString();
    return QString::fromLatin1(Names[static_cast<size_t>(code)]);
}
