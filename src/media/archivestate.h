#pragma once
// The process-wide state of the resource archives, kept in one place.
// Internal to the media module; tests reset it with ResetResourceArchives().
#include "media/buttoncache.h"
#include "media/medialib.h"

#include <QFile>
#include <QStringList>
#include <array>
#include <memory>

struct TArchiveState
{
    // interface archive
    QStringList InterfaceIndex;
    std::unique_ptr<QFile> InterfaceData;
    bool InterfaceOpen = false;

    // cursor archive index; its data file is opened per read
    QStringList CursorIndex;
    QString CursorData;

    // library index lists: [type][variant] for image, anim, bkd; sound apart.
    // Each is read from its index files on first use (a run needs few of
    // them), with the libraries and directories the settings named when the
    // indexes were loaded.
    std::array<std::array<TMediaIndexList, 3>, 3> Lists;
    std::array<std::array<bool, 3>, 3> ListsRead{};
    TMediaIndexList SoundList;
    bool SoundListRead = false;
    QStringList LibraryNames;
    std::array<QStringList, 3> VariantDirs; // by variant
    bool LibrariesLoaded = false;

    TCache Buttons;
};

TArchiveState &ArchiveState();
