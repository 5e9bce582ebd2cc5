#pragma once
// The core started for one card verb: the settings of the program's folder,
// an instance temp directory, the document classes and an open-card document
// over a new empty card. Messages the document reports go to stderr as
// "error: TEXT" ("warning: ...", "information: ...").
#include "commands/carddocument.h"

#include <QString>
#include <memory>

// What the verb does with the card it opens. A verb that only reads it
// (and writes nothing into the working copy beyond what opening unpacks)
// names the card, so that its working copy can go on a memory filesystem
// when one has room for it (MemoryTempParent): unpacking, reading and
// removing a few files then never reaches a disk. A temporary folder named
// in TMPDIR is kept to, as for every other verb.
enum class TCardUse { Writes, OnlyReads };

class TCardSession
{
public:
    explicit TCardSession(TCardUse use = TCardUse::Writes, const QString &card = {});
    ~TCardSession();
    TCardSession(const TCardSession &) = delete;
    TCardSession &operator=(const TCardSession &) = delete;

    TCardDocument &Document() { return *FDocument; }
    // Opens a project file; false when it could not be read (reported).
    bool Open(const QString &path);
    // For the verbs that write what they opened: 1 after saying so on stderr
    // when the card opened without some of its files (the written result is
    // not the whole card), else code.
    int IncompleteCardExit(int code) const;

private:
    std::unique_ptr<TCardDocument> FDocument;
};
