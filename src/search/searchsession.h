#pragma once
// What the search engine window shows and does, without the window: the
// results around the centre cell, the selected object and its variant, the
// pages, the history, the add list and the import on OK. The window draws
// this state and forwards clicks and keys to it.
//
//     TSearchSession &session = SearchSession();
//     session.Init(scImage);
//     session.Open();                   // first activation: last choice or random page
//     session.SetSearchText("dog");     // nearest topic "dog"
//     session.SearchBtnClick();         // results best first, centre = result 0
//     session.SetClick(3);              // re-centres on the object of cell 3
//     session.ChooseBtnClick(questions); // imports into the image magazine
//
// Messages ("No answers were found!!", "Error opening image - ...") go
// through ReportMessage. Every command is turned away while Busy(): during a
// search, and while the window hides the cells it showed and draws the new
// ones (BeginDrawing .. EndDrawing).
#include "base/questions.h"
#include "media/libitems.h"
#include "search/searchdata.h"

#include <QString>
#include <QStringList>
#include <vector>

enum TSearchMode { smKeywordSearch = 0, smBrowseItemList = 1 };
enum TVariantKind { vkOrientation = 0, vkSize = 1, vkColor = 2 };

// "o1s1c1" digits of a library variant.
struct TVariantDigits
{
    int O = 1, S = 1, C = 1;
    QString Suffix() const; // "o1s1c1"
    int &Digit(TVariantKind kind) { return kind == vkOrientation ? O : kind == vkSize ? S : C; }
    bool operator==(const TVariantDigits &) const = default;
};

// One result cell of the current page.
struct TPageCell
{
    int Cell = 0;    // 1..23
    int Result = 0;  // index in the result list
    QString Name;    // the object's name (empty: the cell stays empty)
};

class TSearchSession
{
public:
    explicit TSearchSession(TDataLibrary &data);

    // --- opening ---
    // Prepares for a category: results, selection, history and add list
    // emptied, page 0, keyword mode.
    void Init(TSearchCategory category);
    void DoInit() { Init(FCategory); }
    // The first activation after the window is shown: the last choice's
    // associations (filled to a page with random objects), or a random page.
    void Open();

    // --- the search box ---
    // A typed character as the box takes it: lower case; "[" and "]" dropped
    // (an empty result).
    static QString FilterTyped(const QString &typed);
    // After each change of the box: the nearest topic (keyword mode) or the
    // nearest item with that object selected (browse mode).
    void SetSearchText(const QString &text);
    // A pick in the drop-down: keyword mode searches at once, browse mode
    // switches to keyword mode.
    void PickKeyword(const QString &text);
    const QString &SearchText() const { return FSearchText; }
    // The nearest-topic label: a topic, "Not Available!" or empty.
    const QString &NearestTopic() const { return FNearestTopic; }
    bool TopicFound() const { return !FNearestTopic.isEmpty() && FNearestTopic != NotAvailable(); }
    bool SearchEnabled() const { return FMode == smKeywordSearch && TopicFound(); }
    static QString NotAvailable() { return QStringLiteral("Not Available!"); }

    // --- searching ---
    void SearchBtnClick();
    // Re-centres on the selected object: a search for its essence.
    void Search();
    void RandomBtnClick();
    // A single click on a cell (after the click timer): a filled non-centre
    // cell selects its object; then browse mode switches to keyword mode,
    // keyword mode re-centres.
    void SetClick(int cell);
    // A double click: selects a filled non-centre cell's object and chooses;
    // true when ChooseBtnClick ran (the window closes with OK).
    bool DoubleClick(int cell, TQuestions &questions);

    // --- modes ---
    TSearchMode Mode() const { return FMode; }
    void SetMode(TSearchMode mode);
    // Browse mode's arrows: the previous (-1) or next (+1) object of the
    // engine; Release makes the reached object the single result.
    void StepObject(int delta);
    void ReleaseArrow();

    // --- pages ---
    int Page() const { return FPage; }
    int ExtraPages() const; // CalcNumOfPages
    QString PageLabel() const; // "Page 1 of 2"
    bool PrevEnabled() const { return FPage > 0; }
    bool NextEnabled() const { return FPage < ExtraPages(); }
    void NextPage();
    void PrevPage();
    // The cells of the current page. CheckPage first blanks results whose
    // preview entry is missing ("Error opening image - " + name, once each).
    std::vector<TPageCell> PageCells() const;
    void CheckPage();

    // --- history ---
    // Each entry is a result list as it was. The names are kept apart, as a
    // library name may itself hold a ",".
    void AddToHistory();
    bool BackEnabled() const { return FHistoryPos > 0; }
    bool ForwardEnabled() const { return FHistoryPos >= 0 && FHistoryPos < FHistory.size() - 1; }
    void Back();
    void Forward();
    const QList<QStringList> &History() const { return FHistory; }
    int HistoryPosition() const { return FHistoryPos; }

    // --- the selected object (the centre) ---
    bool HasSelection() const { return FSelectedIndex >= 0; }
    const TItem *Selected() const;
    const QString &SelectedName() const { return FSelectedName; }
    const TVariantDigits &Variant() const { return FVariant; }
    // The library variant entry of the centre: N + "\" + variant + ".bmp"
    // (images, animations) or N + ".bmp" (backgrounds); empty without one.
    QString CentreEntry() const;
    // Checks the centre's entry; a missing one clears the centre, blanks
    // result 0 and the selection (for an animation with "Could not load
    // selected animation " + name). False then.
    bool ReloadSelectedImage();
    // Essence and keywords, the essence box's words in order.
    QStringList EssenceWords() const;

    // --- variants ---
    bool VariantsShown() const { return FCategory != scBackground; }
    bool VariantEnabled(TVariantKind kind) const;
    // Adds 1 to the digit (9 wraps to 1) until an existing variant is met.
    void StepVariant(TVariantKind kind);

    // --- add list and OK ---
    QString AddCaption() const; // "Add to Animation Magazine" / "Add to Image Magazine"
    bool AddEnabled() const;
    bool OkEnabled() const { return HasSelection() || FAddList.Count() > 0; }
    void AddBtnClick();
    const TLibItemsCont &AddList() const { return FAddList; }
    // DoChoose, AddBtnClick, then every collected object imported into the
    // image or animation magazine; empties history and add list. Returns
    // the names the magazine received.
    QStringList ChooseBtnClick(TQuestions &questions);
    // The magazine name the last OK gave the object chosen with it (the
    // selected one, else the last one imported); empty when none came in.
    const QString &ChosenName() const { return FChosenName; }
    void Cancel() { FAbort = true; }

    // --- state ---
    TSearchCategory Category() const { return FCategory; }
    QString Caption() const; // "Image Library"
    const QStringList &Results() const { return FResults; }
    bool Busy() const { return FBusy; }
    // How many times the cells shown so far were to be hidden before new
    // ones are drawn: by every search, random page and change of page.
    int HideCount() const { return FHideCount; }
    // The window hiding the old cells and drawing the new ones; commands are
    // turned away until EndDrawing.
    void BeginDrawing() { FBusy = true; }
    void EndDrawing() { FBusy = false; }
    bool Aborted() const { return FAbort; }
    void ClearAbort() { FAbort = false; }
    const QString &LastChoiceEssence() const { return FLastEssence; }
    const QStringList &LastChoiceKeywords() const { return FLastKeywords; }
    // The result count the window shows after a search.
    int FoundCount() const { return int(FResults.size()); }

    TSearchEngine &Engine() { return FData.Engine(FCategory); }
    const TSearchEngine &Engine() const { return FData.Engine(FCategory); }

private:
    void SelectObject(const QString &name);
    void SelectIndex(int index);
    void ClearSelection();
    void SearchWord(const QString &word, bool keepSelected);
    void SearchEssencesKeywords(const QString &word);
    void FillWithAssociations();
    void FillWithRandom(qsizetype upTo);
    void RestoreHistory();
    QList<TVariantDigits> ExistingVariants() const;

    TDataLibrary &FData;
    TSearchCategory FCategory = scImage;
    TSearchMode FMode = smKeywordSearch;
    QStringList FResults;
    QString FSelectedName;
    int FSelectedIndex = -1;
    TVariantDigits FVariant;
    int FPage = 0;
    int FBrowseIndex = -1;
    QList<QStringList> FHistory;
    int FHistoryPos = -1;
    TLibItemsCont FAddList;
    QString FLastEssence;
    QStringList FLastKeywords;
    QString FSearchText;
    QString FNearestTopic;
    QString FChosenName;
    bool FBusy = false;
    bool FAbort = false;
    int FHideCount = 0;
};

// The program's search session over SearchData().
TSearchSession &SearchSession();
