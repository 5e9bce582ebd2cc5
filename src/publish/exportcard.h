#pragma once
// Publishing a card into a folder a web server can serve: the ".dsc"
// description, the HTML page, every picture as a GIF whose transparency is
// the key colour (library pictures as the library's own GIFs), every sound as
// a µ-law ".au" file, and the player's files from "classes/" of the
// application directory.
#include "publish/exportlists.h"
#include "publish/exportpaths.h"

#include <QString>
#include <QStringList>

class TCard;

struct TExportReport
{
    TExportPaths Paths;
    QString Description;
    TExportLists Lists;      // the media the description names
    QStringList WrittenFiles; // names (no folder) of the files written, in order
    QStringList Missing;      // media the description names that could not be published
                              // ("Image\\Logo", "Sound\\Ding.wav"), in order
};

// Exports the card for the chosen path (CalcFileForExport). False after the
// message "Not enough disk space for saving Sitelarks" when the folder's
// volume has less free space than minFreeBytes (-1: the DiskSpaceError
// setting); nothing is written then. The export is written into a fresh
// folder beside the export folder, which replaces an earlier export folder
// of that name only once every file is written; a folder that holds anything
// an export does not write is left alone (SitelarksError). Media that cannot
// be found or converted are reported (ReportMessage), skipped and listed in
// the report's Missing. Throws SitelarksError when the template, the
// description or the page cannot be read or written, or a player file
// cannot be copied; nothing of the export is left then. The card is not
// changed.
bool ExportCard(const TCard &card, const QString &path, TExportReport *report = nullptr, qint64 minFreeBytes = -1);

// True when folder does not exist or holds nothing but what an export
// writes (pages, descriptions, pictures, sounds, the player's files);
// otherwise *why names the first entry that is not.
bool IsReplaceableExportFolder(const QString &folder, QString *why = nullptr);

// The steps of ExportCard after the description, each into folder (ending
// in "/"); they answer the names of the files they wrote and add the media
// they could not write to *missing.
QStringList ExportPictures(const QStringList &exportImageList, const QString &folder,
                           QStringList *missing = nullptr);
QStringList ExportSounds(const QStringList &exportSoundList, const QString &folder, QStringList *missing = nullptr);
QStringList CopyPlayerFiles(const QString &folder);
