#pragma once
// Path files (".pth"): one decimal number per line, CR LF. Line 1 is the
// direction type, or a marker of at least 911111 followed by the direction type
// and the loop count; then the number of points and x, y of each point.
#include <QList>
#include <QString>

class TItemBase;

// A first number of at least this value marks the extended header.
constexpr qint32 PathFileMarker = 911111;

inline const QString PathSaveTitle = QStringLiteral("Save Path As");
inline const QString PathLoadTitle = QStringLiteral("Load a path");
inline const QString PathFileFilter = QStringLiteral("Path File (*.pth)"); // "Path File (*.pth)|*.pth"
inline const QString PathFileExtension = QStringLiteral("pth");

struct TPathFileData
{
    qint32 DirType = 0;
    bool HasLoop = false; // the extended header carries the loop count
    qint32 Loop = -1;
    QList<qint32> Points; // packed, as in the file
};

// Reads a whole path file; throws SitelarksError when it cannot be opened or read
// or holds something other than the numbers it should.
TPathFileData ReadPathFile(const QString &fileName);
// Writes the item's direction type (with the extended header when the setting
// MAgicNumber is at least 911111: that value, the direction type and the loop
// count) and its points through a save file.
void WritePathFile(const QString &fileName, const TItemBase &item);

// The name a path dialog answered, with ".pth" when it has no extension; the
// setting PathDir becomes its folder.
QString CompletePathFileName(const QString &chosen);

// "&Save Path ..." is offered for two points or more.
bool CanSavePath(const TItemBase &item);
// Saves the item's path; nothing for an item without points. No undo step.
void SavePathFile(const TItemBase &item, const QString &fileName);
// Loads a path: the item keeps its first point and the file's path is moved
// there; the header's direction type (and loop count) are taken over, then the
// curve is rebuilt. The item is unchanged when the file fails anywhere.
// Undo code ucLoadPath.
void LoadPathFile(TItemBase &item, const QString &fileName);
