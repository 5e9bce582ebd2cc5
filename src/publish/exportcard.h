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
};

// Exports the card for the chosen path (CalcFileForExport). False after the
// message "Not enough disk space for saving Sitelarks" when the folder's
// volume has less free space than minFreeBytes (-1: the DiskSpaceError
// setting); nothing is written then. Media that cannot be found or converted are reported
// (ReportMessage) and skipped. Throws SitelarksError when the template, the
// description or the page cannot be read or written, or a player file
// cannot be copied. The card is not changed.
bool ExportCard(const TCard &card, const QString &path, TExportReport *report = nullptr, qint64 minFreeBytes = -1);

// The steps of ExportCard after the description, each into folder (ending
// in "/"); they answer the names of the files they wrote.
QStringList ExportPictures(const QStringList &exportImageList, const QString &folder);
QStringList ExportSounds(const QStringList &exportSoundList, const QString &folder);
QStringList CopyPlayerFiles(const QString &folder);
