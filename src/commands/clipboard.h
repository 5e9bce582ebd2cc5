#pragma once
// The item clipboard: one item written into memory in the clipboard mode of
// the record stream (no timed events, no user events) followed by its
// FOpenEndX, FOpenEndY and FPathClosed. Paste makes a new copy each time;
// the contents stay until the next Copy or a new card.
#include "document/textstr.h"

class TCardDocument;
class TItemBase;
class TScene;

class TItemClipboard
{
public:
    explicit TItemClipboard(TCardDocument &document);
    TItemClipboard(const TItemClipboard &) = delete;
    TItemClipboard &operator=(const TItemClipboard &) = delete;

    // Mode smClipboard while it holds an item; an empty smProject stream
    // after a new card.
    TTextStrMem ClipboardStream;

    bool CanCopy() const; // an item is selected (Cut likewise)
    bool CanPaste() const { return ClipboardStream.Mode == smClipboard; }

    void Copy();
    // Undo step "cut item", Copy, then the item goes with the actions that
    // name it (and the action that adds it).
    void Cut();
    // Undo step "paste item"; the copy goes on top of the current scene and
    // becomes the selection. Answers the new item, or nullptr when the
    // clipboard is empty.
    TItemBase *Paste();
    // New card: an empty stream, Paste disabled.
    void Clear();

    // The clipboard record of an item, as Copy and Duplicate write it.
    static void WriteItemRecord(TTextStr &stream, TItemBase &item);
    // A new item of the scene from such a record (not yet in its items).
    static TItemBase *ReadItemRecord(TTextStr &stream, TScene *scene);

private:
    TCardDocument &FDocument;
};
