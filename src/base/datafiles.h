#pragma once
// The editable vocabularies of the data directory: fonts, colours, custom
// colours of the colour dialogs, item cursors and stage-size presets (the
// info-bar texts are in infobar.h). Each list is built once at start-up by
// LoadDataLists() and read by the windows; only the custom colours are
// written back.
#include "base/settings.h"
#include "base/textfile.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TCursorEntry
{
    QString Name;   // media path "deflib/cursors/<name>"
    int Number = 0; // the item's cursor number
};

struct TStageSizePreset
{
    QString Name;
    int Width = 0;  // 0 when the field is not a number
    int Height = 0;
    // Only presets with a positive width and height change the stage.
    bool IsValid() const { return Width > 0 && Height > 0; }
};

struct TDataLists
{
    QStringList FontNames;
    QStringList ColorList;     // "$BBGGRR", one per line of "colors.txt"
    QStringList CustomColors;  // "ColorA=FFFFFF" … "ColorP=FFFFFF"
    QList<TCursorEntry> Cursors;
    QList<TStageSizePreset> StageSizes;
};

TDataLists &DataLists();

// Replaces the content of list by the lines of the file (UTF-8, else
// Windows-1252; CR LF or LF). A null list reports "Nil destination List!
// Unableto load string list!"; a missing file reports "List file -<path>-was
// not found! Can not load string list!" and empties the list. Both as "Error"
// messages (base/messages.h).
void LoadStringList(QStringList *list, const QString &path);

// Decimal integer field of a data file line; throws SitelarksError
// "'<text>' is not a valid integer value" when it is none.
int ParseDataInteger(const QString &text);

// Line parsers (the text before the first tab; r;g;b as "$BBGGRR";
// "name<TAB>number"; "name;width;height"). Numeric fields that are not
// integers throw SitelarksError, except in stage sizes where they read as 0.
QStringList ParseFontList(const QStringList &lines);
QString ColorLineToHex(const QString &line);
QStringList ParseColorList(const QStringList &lines);
QList<TCursorEntry> ParseCursorList(const QStringList &lines);
QList<TStageSizePreset> ParseStageSizes(const QStringList &lines);

// Builds the font, cursor, colour and stage-size lists (and the info-bar
// texts) from Settings().DataDir. The fonts fall back to "Times New Roman",
// the stage sizes to an empty list; a bad number throws SitelarksError.
void LoadDataLists();

// The cursor list's entry of a media path (letter case ignored); none when
// it is not listed.
const TCursorEntry *ListedCursor(const QString &cursorName);
// The number of a cursor media path in the cursor list (letter case ignored),
// 0 when it is not listed.
int CursorNumber(const QString &cursorName);

// Index of the stage-size preset for a card size: the first valid preset of
// that size, else "Custom Banner", else the last preset; -1 for an empty list.
int StageSizeIndex(int width, int height);

// Custom colours: read from "CostumColors.txt" (16 white entries when it is
// missing; a short file is completed with white), converted to and from the
// colour dialog's values, and written back (false when writing failed).
void LoadCustomColors();
QList<TColor> CustomColorValues();
void SetCustomColorValues(const QList<TColor> &colors);
bool SaveCustomColors();
