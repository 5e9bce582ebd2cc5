#pragma once
// The magazine file: per record a block of lines opened by "ItemDB " n, then
// "LAST_DIR" and the import dialog's last directory.
#include "media/mediadb.h"

#include <QStringList>
#include <memory>
#include <vector>

enum class TMagazineKind { Image, Anim, Sound };

using TMediaRecords = std::vector<std::unique_ptr<TBaseMediaDB>>;

// A new, empty record of the magazine's class.
std::unique_ptr<TBaseMediaDB> NewMediaRecord(TMagazineKind kind);

// The records of the blocks "ItemDB 0", "ItemDB 1", ... up to the first
// number without a block; nothing without a block 0. Throws SitelarksError
// when a number line is not a number.
TMediaRecords ParseMagazineLines(const QStringList &lines, TMagazineKind kind);

// The lines of a magazine file for the records, in list order.
QStringList FormatMagazineLines(const TMediaRecords &records, const QString &lastDir);

// Sound lengths: shortest text, "." as decimal separator; "," is read too.
QString FormatSoundLength(double seconds);
double ParseSoundLength(const QString &text);
