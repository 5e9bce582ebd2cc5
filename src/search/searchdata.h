#pragma once
// The search data of the three categories, read once at start-up: for each
// category its engine (objects file), topic list, item list and keyword list
// in the data directory, plus the layout of the result cells.
//
//     SetupSearchEngine();                 // start-up; nothing without SearchEnabled
//     TSearchEngine &images = SearchData().Engine(scImage);
#include "search/searchengine.h"

#include <QString>
#include <QStringList>
#include <array>

enum TSearchCategory { scAnimation = 0, scImage = 1, scBackground = 2 };
inline constexpr int SearchCategoryCount = 3;

// "Animation", "Image", "Background".
QString SearchCategoryName(TSearchCategory category);
// The media type of the category's library entries: "anim", "image", "bkd".
QString SearchCategoryType(TSearchCategory category);

// The four data files of a category.
struct TSearchFiles
{
    const char *Objects;  // "image.txt"
    const char *Topics;   // "ImageTL.dat"
    const char *Items;    // "ImageIL.dat"
    const char *Keywords; // "imageK.txt"
};
const TSearchFiles &SearchFilesOf(TSearchCategory category);

// One result cell: its square in window coordinates.
struct TCellRect
{
    int Left = 0;
    int Top = 0;
    int Size = 0;
    bool Contains(int x, int y) const { return x >= Left && x <= Left + Size && y >= Top && y <= Top + Size; }
};
inline constexpr int SearchCellCount = 24; // cell 0 is the centre
inline constexpr int CellsPerPage = 23;    // the cells around the centre

class TDataLibrary
{
public:
    TDataLibrary();

    // Loads every category's four files from the folder (ending in "/").
    // Missing topic or item lists report "List file -" + path + "-was not
    // found! Can not load string list!" and stay empty; a damaged objects
    // file reports its conversion message and keeps the records before it.
    void Setup(const QString &dataDir);
    void Clear();
    bool IsSetUp() const { return FSetUp; }

    TSearchEngine &Engine(TSearchCategory category) { return FEngines[category]; }
    const TSearchEngine &Engine(TSearchCategory category) const { return FEngines[category]; }
    // Sorted alphabetically ignoring letter case.
    const QStringList &Topics(TSearchCategory category) const { return FTopics[category]; }
    // Display names in file order.
    const QStringList &Items(TSearchCategory category) const { return FItems[category]; }
    // The entries of the search box's drop-down, in file order.
    const QStringList &Keywords(TSearchCategory category) const { return FKeywords[category]; }

    // The first topic that begins with the text (exact); empty when none.
    QString NearestTopic(TSearchCategory category, const QString &text) const;
    // The first item list line whose lower-cased text begins with the text;
    // empty when none.
    QString NearestItem(TSearchCategory category, const QString &text) const;

    const std::array<TCellRect, SearchCellCount> &ImagesCoordinates() const { return FCells; }
    // The first cell holding the point; -1 when none does.
    int CellAt(int x, int y) const;

private:
    std::array<TSearchEngine, SearchCategoryCount> FEngines;
    std::array<QStringList, SearchCategoryCount> FTopics, FItems, FKeywords;
    std::array<TCellRect, SearchCellCount> FCells;
    bool FSetUp = false;
};

// The program's search data.
TDataLibrary &SearchData();

// Start-up: with SearchEnabled, SearchData().Setup(data directory); else
// nothing. Safe to call again (reloads).
void SetupSearchEngine();
