#pragma once
// The core started for one card verb: the settings of the program's folder,
// an instance temp directory, the document classes and an open-card document
// over a new empty card. Messages the document reports go to stderr as
// "error: TEXT" ("warning: ...", "information: ...").
#include "commands/carddocument.h"

#include <QString>
#include <memory>

class TCardSession
{
public:
    TCardSession();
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
