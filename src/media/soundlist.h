#pragma once
// The list of library sounds from "sound.txt" in the data directory, shown by
// the sound library window by category and group.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

struct TSoundRec
{
    QString FMediaPath; // lower case, "\" separators, e.g. deflib\sound\bark
    QString FName;      // shown in the window's sound list
    QString FGroup;     // shown in the window's group list
    int FNumber = 0;    // column 5 when present; not used further
};

struct TSoundCategory
{
    QString FName;              // "VOICE", "MUSIC" or "EFFECTS"
    QList<TSoundRec> FRecords;  // in file order
    QStringList FGroups;        // sorted without regard to case, no duplicates
};

// The three categories in this order: 0 "VOICE", 1 "MUSIC", 2 "EFFECTS".
using TSoundList = std::array<TSoundCategory, 3>;

// Builds the list from the lines of a sound list file. A line that is not
// five tab-separated columns with a decimal (or empty) fifth one is skipped
// and reported with its line number; empty lines are skipped silently.
TSoundList ParseSoundList(const QStringList &lines, const QString &fileName);

// Reads "sound.txt" from the data directory (the name is matched without
// regard to case) into the process-wide list; a missing file gives empty
// categories.
void LoadSoundList();
// Reads the given file into the process-wide list.
void LoadSoundList(const QString &path);
const TSoundList &SoundList();

// The first record whose media path equals mediaPath exactly, searching
// VOICE, MUSIC, EFFECTS in turn; its category index goes to *category.
// nullptr when there is none.
const TSoundRec *FindSoundRec(const QString &mediaPath, int *category = nullptr);
