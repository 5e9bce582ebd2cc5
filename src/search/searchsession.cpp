#include "search/searchsession.h"

#include "base/messages.h"
#include "base/settings.h"
#include "media/magazine.h"
#include "media/medialib.h"
#include "media/searchimport.h"

#include <QRandomGenerator>

namespace {

constexpr int FirstPageSize = 1 + CellsPerPage; // the centre and one page of cells

// Whether the list is a whole number of pages (1 + 23 k names, k >= 1).
bool PageFull(qsizetype count)
{
    return count > 1 && (count - 1) % CellsPerPage == 0;
}

// The length a list of count names is filled up to: its next whole page.
qsizetype FullPageLength(qsizetype count)
{
    if (count <= FirstPageSize)
        return FirstPageSize;
    return 1 + ((count - 1 + CellsPerPage - 1) / CellsPerPage) * CellsPerPage;
}

// The digits of an entry name ending in "o1s1c1.bmp"; false for other names.
bool ParseVariant(const QString &entry, TVariantDigits &digits)
{
    constexpr qsizetype Tail = 10; // "o1s1c1.bmp"
    if (entry.size() < Tail)
        return false;
    const QString tail = entry.right(Tail).toLower();
    if (tail[0] != u'o' || tail[2] != u's' || tail[4] != u'c' || !tail.endsWith(QLatin1String(".bmp")))
        return false;
    const int o = tail[1].digitValue(), s = tail[3].digitValue(), c = tail[5].digitValue();
    if (o < 1 || s < 1 || c < 1)
        return false;
    digits = {o, s, c};
    return true;
}

} // namespace

QString TVariantDigits::Suffix() const
{
    return QStringLiteral("o%1s%2c%3").arg(O).arg(S).arg(C);
}

TSearchSession::TSearchSession(TDataLibrary &data) : FData(data) {}

void TSearchSession::Init(TSearchCategory category)
{
    FCategory = category;
    FMode = smKeywordSearch;
    FResults.clear();
    ClearSelection();
    FHistory.clear();
    FHistoryPos = -1;
    FAddList.Clear();
    FPage = 0;
    FSearchText.clear();
    FNearestTopic.clear();
    FBusy = false;
    FAbort = false;
}

QString TSearchSession::Caption() const
{
    return SearchCategoryName(FCategory) + QStringLiteral(" Library");
}

QString TSearchSession::AddCaption() const
{
    return FCategory == scAnimation ? QStringLiteral("Add to Animation Magazine")
                                    : QStringLiteral("Add to Image Magazine");
}

// --- selection ---------------------------------------------------------------

void TSearchSession::ClearSelection()
{
    FSelectedName.clear();
    FSelectedIndex = -1;
    FVariant = {};
}

void TSearchSession::SelectIndex(int index)
{
    if (index < 0 || index >= Engine().Count()) {
        ClearSelection();
        return;
    }
    FSelectedIndex = index;
    FSelectedName = Engine().Item(index).Name;
    FVariant = {};
}

void TSearchSession::SelectObject(const QString &name)
{
    SelectIndex(name.isEmpty() ? -1 : Engine().IndexOfName(name));
}

const TItem *TSearchSession::Selected() const
{
    return FSelectedIndex >= 0 && FSelectedIndex < Engine().Count() ? &Engine().Item(FSelectedIndex) : nullptr;
}

QString TSearchSession::CentreEntry() const
{
    if (!HasSelection())
        return {};
    if (FCategory == scBackground)
        return FSelectedName + QStringLiteral(".bmp");
    return FSelectedName + u'\\' + FVariant.Suffix() + QStringLiteral(".bmp");
}

bool TSearchSession::ReloadSelectedImage()
{
    if (!HasSelection())
        return false;
    if (LibraryEntryExists(CentreEntry(), lvLibrary))
        return true;
    if (FCategory == scAnimation)
        ReportMessage(QStringLiteral("Error"), QStringLiteral("Could not load selected animation ") + FSelectedName);
    if (!FResults.isEmpty())
        FResults[0].clear();
    ClearSelection();
    return false;
}

QStringList TSearchSession::EssenceWords() const
{
    const TItem *item = Selected();
    if (!item)
        return {};
    return QStringList{item->Essence} + item->Keywords;
}

// --- searching ---------------------------------------------------------------

void TSearchSession::SearchEssencesKeywords(const QString &word)
{
    Engine().AssociateKeywords(word, {word}, false, FResults);
    if (FResults.isEmpty()) {
        ReportMessage(QStringLiteral("Error"), QStringLiteral("No answers were found!!"));
        if (Engine().Count() > 0)
            FResults.append(Engine().Item(0).Name);
    }
    FillWithAssociations();
}

void TSearchSession::FillWithAssociations()
{
    if (FResults.isEmpty() || PageFull(FResults.size()))
        return;
    const qsizetype full = FullPageLength(FResults.size());
    QStringList associations;
    Engine().AssociateObject(FResults[0], associations, true);
    for (const QString &name : std::as_const(associations)) {
        if (FResults.size() >= full)
            break;
        if (!FResults.contains(name))
            FResults.append(name);
    }
}

void TSearchSession::FillWithRandom(qsizetype upTo)
{
    const int count = Engine().Count();
    // With fewer objects than cells the page stays short.
    while (FResults.size() < upTo) {
        int present = 0;
        for (const QString &name : std::as_const(FResults))
            present += name.isEmpty() ? 0 : 1;
        if (present >= count)
            break;
        const QString name = Engine().Item(int(QRandomGenerator::global()->bounded(count))).Name;
        if (!FResults.contains(name))
            FResults.append(name);
    }
}

void TSearchSession::SearchWord(const QString &word, bool keepSelected)
{
    AddToHistory();
    ++FHideCount;
    const QString previous = FSelectedName;
    FResults.clear();
    ClearSelection();
    FPage = 0;
    FBusy = true;
    SearchEssencesKeywords(word);
    const qsizetype at = keepSelected && !previous.isEmpty() ? FResults.indexOf(previous) : -1;
    if (at > 0)
        FResults.move(at, 0);
    if (!FResults.isEmpty())
        SelectObject(FResults[0]);
    ReloadSelectedImage();
    FBusy = false;
    AddToHistory();
}

void TSearchSession::SearchBtnClick()
{
    if (FBusy || !TopicFound())
        return;
    if (FMode == smBrowseItemList) {
        SetMode(smKeywordSearch);
        return;
    }
    SearchWord(FNearestTopic.trimmed(), true);
}

void TSearchSession::Search()
{
    const TItem *item = Selected();
    if (FBusy || !item)
        return;
    FNearestTopic = FSearchText;
    SearchWord(item->Essence, true);
}

void TSearchSession::RandomBtnClick()
{
    if (FBusy)
        return;
    AddToHistory();
    ++FHideCount;
    FPage = 0;
    FResults.clear();
    ClearSelection();
    FMode = smKeywordSearch;
    FSearchText.clear();
    FNearestTopic.clear();
    FResults.append(QString()); // no centre object
    FillWithRandom(FirstPageSize);
    AddToHistory();
}

void TSearchSession::Open()
{
    FAddList.Clear();
    if (FLastEssence.isEmpty()) {
        RandomBtnClick();
        return;
    }
    Engine().AssociateKeywords(FLastEssence, FLastKeywords, false, FResults);
    if (!PageFull(FResults.size()))
        FillWithRandom(FullPageLength(FResults.size()));
    SelectObject(FResults.value(0));
    ReloadSelectedImage();
    AddToHistory();
}

void TSearchSession::SetClick(int cell)
{
    if (FBusy || cell < 0 || cell >= SearchCellCount)
        return;
    if (cell > 0) {
        const int result = 1 + CellsPerPage * FPage + cell - 1;
        const QString name = FResults.value(result);
        if (name.isEmpty())
            return;
        SelectObject(name);
        ReloadSelectedImage();
    } else if (!HasSelection()) {
        return;
    }
    if (FMode == smBrowseItemList)
        SetMode(smKeywordSearch);
    else
        Search();
}

bool TSearchSession::DoubleClick(int cell, TQuestions &questions)
{
    if (FBusy || cell < 0 || cell >= SearchCellCount)
        return false;
    if (cell > 0) {
        const QString name = FResults.value(1 + CellsPerPage * FPage + cell - 1);
        if (name.isEmpty())
            return false;
        SelectObject(name);
        ReloadSelectedImage();
    } else if (!OkEnabled()) {
        return false;
    }
    ChooseBtnClick(questions);
    return true;
}

// --- the search box and the modes ---------------------------------------------

QString TSearchSession::FilterTyped(const QString &typed)
{
    QString text = typed.toLower();
    text.remove(u'[');
    text.remove(u']');
    return text;
}

void TSearchSession::SetSearchText(const QString &text)
{
    FSearchText = text;
    if (FMode == smBrowseItemList) {
        const QString item = text.isEmpty() ? QString() : FData.NearestItem(FCategory, text);
        FNearestTopic = text.isEmpty() ? QString() : item.isEmpty() ? NotAvailable() : item;
        const int index = item.isEmpty() ? -1 : Engine().IndexOfDisplayName(item);
        if (index >= 0) {
            SelectIndex(index);
            FResults = {FSelectedName};
            FPage = 0;
            ReloadSelectedImage();
        }
        return;
    }
    if (text.isEmpty()) {
        FNearestTopic.clear();
        return;
    }
    const QString topic = FData.NearestTopic(FCategory, text);
    FNearestTopic = topic.isEmpty() ? NotAvailable() : topic;
}

void TSearchSession::PickKeyword(const QString &text)
{
    if (FBusy)
        return;
    if (FMode == smBrowseItemList) {
        SetMode(smKeywordSearch);
        return;
    }
    SetSearchText(text);
    SearchBtnClick();
}

void TSearchSession::SetMode(TSearchMode mode)
{
    if (FBusy || mode == FMode)
        return;
    FMode = mode;
    if (mode == smBrowseItemList) {
        if (!HasSelection())
            SelectIndex(0);
        FResults = HasSelection() ? QStringList{FSelectedName} : QStringList{};
        FPage = 0;
        ReloadSelectedImage();
        return;
    }
    if (const TItem *item = Selected()) {
        FSearchText = item->Essence;
        Search();
    }
}

void TSearchSession::StepObject(int delta)
{
    if (FBusy || FMode != smBrowseItemList || Engine().Count() == 0)
        return;
    const int index = std::clamp(FSelectedIndex + delta, 0, Engine().Count() - 1);
    SelectIndex(index);
    ReloadSelectedImage();
}

void TSearchSession::ReleaseArrow()
{
    if (FMode != smBrowseItemList)
        return;
    FResults = HasSelection() ? QStringList{FSelectedName} : QStringList{};
    FPage = 0;
}

// --- pages ---------------------------------------------------------------------

int TSearchSession::ExtraPages() const
{
    if (FMode == smBrowseItemList)
        return 0;
    // Page p shows the results up to 23 + 23 p; enough pages for the last one.
    const qsizetype last = FResults.size() - 1;
    int pages = 0;
    while (CellsPerPage + CellsPerPage * pages < last)
        ++pages;
    return pages;
}

QString TSearchSession::PageLabel() const
{
    return QStringLiteral("Page %1 of %2").arg(FPage + 1).arg(ExtraPages() + 1);
}

void TSearchSession::NextPage()
{
    if (FBusy || !NextEnabled())
        return;
    ++FHideCount;
    ++FPage;
}

void TSearchSession::PrevPage()
{
    if (FBusy || !PrevEnabled())
        return;
    ++FHideCount;
    --FPage;
}

std::vector<TPageCell> TSearchSession::PageCells() const
{
    std::vector<TPageCell> cells;
    const qsizetype first = 1 + CellsPerPage * qsizetype(FPage);
    const qsizetype last = std::min<qsizetype>(CellsPerPage + CellsPerPage * qsizetype(FPage), FResults.size() - 1);
    for (qsizetype r = first; r <= last; ++r)
        cells.push_back({int(r - first + 1), int(r), FResults[r]});
    return cells;
}

void TSearchSession::CheckPage()
{
    for (const TPageCell &cell : PageCells()) {
        if (cell.Name.isEmpty() || LibraryEntryExists(cell.Name, lvPreview))
            continue;
        ReportMessage(QStringLiteral("Error"), QStringLiteral("Error opening image - ") + cell.Name);
        FResults[cell.Result].clear();
    }
}

// --- history -------------------------------------------------------------------

void TSearchSession::AddToHistory()
{
    if (FResults.isEmpty() || (!FHistory.isEmpty() && FHistory.last() == FResults))
        return;
    FHistory.append(FResults);
    if (FHistory.size() > Settings().HistoryLimit)
        FHistory.removeFirst();
    FHistoryPos = int(FHistory.size()) - 1;
}

void TSearchSession::RestoreHistory()
{
    FResults = FHistory.value(FHistoryPos);
    SelectObject(FResults.value(0));
    FPage = 0;
    ReloadSelectedImage();
}

void TSearchSession::Back()
{
    if (FBusy || !BackEnabled())
        return;
    --FHistoryPos;
    RestoreHistory();
}

void TSearchSession::Forward()
{
    if (FBusy || !ForwardEnabled())
        return;
    ++FHistoryPos;
    RestoreHistory();
}

// --- variants ------------------------------------------------------------------

QList<TVariantDigits> TSearchSession::ExistingVariants() const
{
    QList<TVariantDigits> variants;
    if (!HasSelection() || !VariantsShown())
        return variants;
    for (const QString &entry : ListEntryVariants(FSelectedName)) {
        TVariantDigits digits;
        if (ParseVariant(entry, digits))
            variants.append(digits);
    }
    return variants;
}

bool TSearchSession::VariantEnabled(TVariantKind kind) const
{
    for (TVariantDigits other : ExistingVariants()) {
        TVariantDigits same = other;
        TVariantDigits current = FVariant;
        same.Digit(kind) = 0;
        current.Digit(kind) = 0;
        if (same == current && other.Digit(kind) != TVariantDigits(FVariant).Digit(kind))
            return true;
    }
    return false;
}

void TSearchSession::StepVariant(TVariantKind kind)
{
    if (FBusy || !VariantEnabled(kind))
        return;
    const QList<TVariantDigits> variants = ExistingVariants();
    TVariantDigits next = FVariant;
    for (int step = 0; step < 9; ++step) {
        int &digit = next.Digit(kind);
        digit = digit % 9 + 1;
        if (variants.contains(next)) {
            FVariant = next;
            break;
        }
    }
    ReloadSelectedImage();
}

// --- add list and OK -------------------------------------------------------------

bool TSearchSession::AddEnabled() const
{
    const TItem *item = Selected();
    return item && !FAddList.Exists(item->DisplayName);
}

void TSearchSession::AddBtnClick()
{
    const TItem *item = Selected();
    if (FBusy || !item || FAddList.Exists(item->DisplayName))
        return;
    std::unique_ptr<TLibItemBase> added;
    if (FCategory == scAnimation) {
        auto anim = std::make_unique<TLibItemAnim>();
        anim->FFrames = item->Frames;
        added = std::move(anim);
    } else {
        added = std::make_unique<TLibItemImage>();
    }
    added->FName = item->DisplayName;
    added->FPath = FCategory == scBackground ? item->Name + QStringLiteral(".BMP")
                                              : item->Name + u'\\' + FVariant.Suffix() + QStringLiteral(".BMP");
    FAddList.Add(std::move(added));
}

QStringList TSearchSession::ChooseBtnClick(TQuestions &questions)
{
    if (FBusy)
        return {};
    FChosenName.clear();
    QString chosenPath;
    if (const TItem *item = Selected()) { // DoChoose
        FLastEssence = item->Essence;
        FLastKeywords = item->Keywords;
        AddBtnClick();
        for (int i = 0; i < FAddList.Count(); ++i)
            if (FAddList.Item(i)->FName == item->DisplayName)
                chosenPath = FAddList.Item(i)->FPath;
    }
    FAbort = true;
    TMagazine &magazine = FCategory == scAnimation ? AnimMagazine() : ImageMagazine();
    const QStringList names = ImportFromSearch(magazine, FAddList, questions);
    // The selected object's medium is the one its library path came from.
    for (const QString &name : names)
        if (!chosenPath.isEmpty() && magazine.OriginOf(name) == QStringLiteral("LIB\\") + chosenPath)
            FChosenName = name;
    if (FChosenName.isEmpty() && !names.isEmpty())
        FChosenName = names.last();
    FHistory.clear();
    FHistoryPos = -1;
    FAddList.Clear();
    return names;
}

TSearchSession &SearchSession()
{
    static TSearchSession session(SearchData());
    return session;
}
