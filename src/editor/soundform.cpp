#include "editor/soundform.h"

#include "base/findfile.h"
#include "base/settings.h"
#include "editor/bmpbutton.h"
#include "editor/clearpaintbox.h"
#include "editor/interfacepicture.h"
#include "editor/messagecalls.h"
#include "editor/nocaselistitem.h"
#include "editor/singlebutton.h"
#include "media/medialib.h"
#include "media/soundplay.h"

#include <QFileInfo>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int ClientWidth = 540, ClientHeight = 420;
const QPoint BackgroundPlace(25, 50);
const QString BackgroundName = QStringLiteral("sound\\soundLibraryBack");
constexpr int TabTop = 30, TabStep = 84;
constexpr int PanelLeft = 35, PanelTop = 64, PanelWidth = 176, PanelHeight = 262;
constexpr int ArrowLeft = PanelLeft + PanelWidth + 4;
constexpr int ListLeft = 242, ListTop = PanelTop, ListWidth = 178, ListHeight = PanelHeight;
constexpr int ButtonColumn = 440, ButtonTop = PanelTop, ButtonStep = 32;
// The group font: 12 points on a screen of 96 pixels per inch, the same
// pixel height on any other.
constexpr int GroupFontScale = 1152;
// The bar behind the current group, whose name is drawn in white.
const QColor CurrentGroupBar(3, 7, 199);
// Info-bar numbers by category (voice, music, effects): over the group
// panel and over the sound list.
constexpr int GroupHelp[3] = {10060, 10090, 10030};
constexpr int ListHelp[3] = {10070, 10100, 10040};

} // namespace

TSoundForm::TSoundForm(QWidget *parent) : TStdOrvitForm(parent)
{
    setWindowTitle(tr("Sound Library"));
    SetTitle(tr("Choose a category, subcategory and then a sound"));
    SetClientSize(ClientWidth, ClientHeight);

    // The tabs, left to right; the one of the current category stays down.
    const std::pair<TCategory, const char *> tabs[] = {{scMusic, "Music"}, {scVoice, "Voice"}, {scEffects, "Effects"}};
    for (int i = 0; i < 3; ++i) {
        const TCategory category = tabs[i].first;
        TBmpButton *tab = MakeButton(QLatin1String(tabs[i].second) + QStringLiteral("Tab"), tr(tabs[i].second),
                                     BackgroundPlace.x() + i * TabStep, TabTop);
        tab->SetStayDown(true);
        connect(tab, &TBmpButton::mouseDown, this, [this, category] { SelectCategory(category); });
        CategoryTabs[size_t(category)] = tab;
    }

    GroupPanel = new TClearPaintBox(this);
    GroupPanel->setObjectName(QStringLiteral("GroupPanel"));
    GroupPanel->setGeometry(PanelLeft, PanelTop, PanelWidth, PanelHeight);
    GroupPanel->OnPaint = [this](QPainter &painter, const QRect &) { PaintGroups(painter); };
    GroupPanel->OnMouseDown = [this](QMouseEvent *event) { GroupMouseDown(event); };

    const auto arrow = [this](const QString &name, const QString &bitmap, int y) {
        auto *button = new TBmpButton(this);
        button->setObjectName(name);
        button->SetBitmaps(bitmap, bitmap + QLatin1Char('R'), bitmap + QLatin1Char('C'), bitmap + QLatin1Char('D'));
        button->move(ArrowLeft, y);
        return button;
    };
    UpArrow = arrow(QStringLiteral("UpArrow"), QStringLiteral("\\StdWin\\ArrowUp"), PanelTop + 2);
    DownArrow = arrow(QStringLiteral("DownArrow"), QStringLiteral("\\StdWin\\ArrowDown"), PanelTop + PanelHeight - 22);
    connect(UpArrow, &TBmpButton::clicked, this, [this] { ScrollGroups(-1); });
    connect(DownArrow, &TBmpButton::clicked, this, [this] { ScrollGroups(1); });

    SoundListBox = new QListWidget(this);
    SoundListBox->setObjectName(QStringLiteral("SoundList"));
    SoundListBox->setSortingEnabled(true);
    SoundListBox->setGeometry(ListLeft, ListTop, ListWidth, ListHeight);
    connect(SoundListBox, &QListWidget::itemSelectionChanged, this, &TSoundForm::SoundClicked);
    connect(SoundListBox, &QListWidget::itemDoubleClicked, this, [this] {
        if (!OkButton->Dimmed())
            OkClick();
    });

    PlayLoopButton = MakeButton(QStringLiteral("PlayLoop"), tr("Play Loop"), ButtonColumn, ButtonTop);
    AddButton = MakeButton(QStringLiteral("AddToMagazine"), tr("Add To Magazine"), ButtonColumn,
                           ButtonTop + ButtonStep);
    // "Add To Magazine" fits the button only in a smaller font.
    QFont smaller = AddButton->font();
    smaller.setPointSizeF(smaller.pointSizeF() * 0.7);
    AddButton->setFont(smaller);
    connect(PlayLoopButton, &TBmpButton::clicked, this, &TSoundForm::PlayLoopClick);
    connect(AddButton, &TBmpButton::clicked, this, &TSoundForm::AddClick);

    FCurrentGroup = QStringLiteral("none");
    SelectCategory(scEffects);
}

TSoundForm::~TSoundForm() = default;

TBmpButton *TSoundForm::MakeButton(const QString &objectName, const QString &caption, int x, int y)
{
    return MakeSingleButton(this, objectName, caption, x, y);
}

int TSoundForm::Execute()
{
    FAddList.Clear();
    FLooping = false;
    PlayLoopButton->Caption = tr("Play Loop");
    // The list shows the group as it was left, with nothing picked yet.
    SoundListBox->clearSelection();
    SoundListBox->setCurrentItem(nullptr, QItemSelectionModel::Clear);
    FCurrentSound.clear();
    AddButton->SetDimmed(true);
    PlayLoopButton->SetDimmed(true);
    SetOkState();
    const int result = exec();
    if (result != srOk)
        FAddList.Clear();
    return result;
}

QStringList TSoundForm::Groups() const
{
    if (FCategory < 0)
        return {};
    return ::SoundList().at(size_t(FCategory)).FGroups;
}

void TSoundForm::SelectCategory(int category)
{
    if (category < 0 || category > scEffects || category == FCategory) {
        // The tab went down on its own press; it stays the pressed one.
        if (category == FCategory && category >= 0)
            CategoryTabs[size_t(category)]->SetPressed(true);
        return;
    }
    StopSounds();
    FCategory = category;
    for (int i = 0; i < 3; ++i)
        CategoryTabs[size_t(i)]->SetPressed(i == category);
    const QStringList groups = Groups();
    const bool arrows = groups.size() > GroupsWithoutArrows;
    UpArrow->setVisible(arrows);
    DownArrow->setVisible(arrows);
    SetHelpNumbers();
    FScrollOffset = 0;
    SelectGroup(groups.isEmpty() ? QString() : groups.first(), true);
    GroupPanel->update();
}

void TSoundForm::SetHelpNumbers()
{
    HelpNumber = GroupHelp[FCategory];
    GroupPanel->setProperty("helpNumber", GroupHelp[FCategory]);
    SoundListBox->setProperty("helpNumber", ListHelp[FCategory]);
    SoundListBox->viewport()->setProperty("helpNumber", ListHelp[FCategory]);
}

void TSoundForm::SelectGroup(const QString &group, bool forced)
{
    FLooping = false;
    PlayLoopButton->Caption = tr("Play Loop");
    PlayLoopButton->update();
    if (!forced && group == FCurrentGroup)
        return;
    StopSounds();
    AddButton->SetDimmed(true);
    PlayLoopButton->SetDimmed(true);
    // The sound clicked in the group left is no longer shown: OK must not
    // add it behind the user's back.
    FCurrentSound.clear();
    SetOkState();
    FCurrentGroup = group;
    GroupPanel->update();
    FGroupRecords.clear();
    const QSignalBlocker quiet(SoundListBox);
    SoundListBox->clear();
    for (const TSoundRec &record : ::SoundList().at(size_t(FCategory)).FRecords)
        if (record.FGroup == FCurrentGroup) {
            FGroupRecords.append(record);
            SoundListBox->addItem(new TNoCaseListItem(record.FName));
        }
}

void TSoundForm::ScrollGroups(int direction)
{
    const int count = int(Groups().size());
    if (direction < 0 && FScrollOffset > 0)
        FScrollOffset = std::max(0, FScrollOffset - ArrowStep);
    else if (direction > 0 && FScrollOffset < count - ArrowStep)
        FScrollOffset += ArrowStep;
    else
        return;
    SelectGroup(Groups().at(FScrollOffset), true);
    GroupPanel->update();
}

QFont TSoundForm::GroupFont() const
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(std::max(1, GroupFontScale / std::max(1, GroupPanel->logicalDpiY())));
    return font;
}

int TSoundForm::LineHeight() const
{
    return QFontMetrics(GroupFont()).height() + 10;
}

void TSoundForm::PaintGroups(QPainter &painter)
{
    const QRect area(QPoint(0, 0), GroupPanel->size());
    painter.fillRect(area, Qt::white);
    painter.drawImage(area, Background(), GroupPanel->geometry());
    const QFont font = GroupFont();
    painter.setFont(font);
    const QStringList groups = Groups();
    const QFontMetrics metrics(font);
    const int lineHeight = LineHeight();
    const QColor text = palette().color(QPalette::WindowText);
    int y = GroupTextTop;
    for (int i = FScrollOffset; i < groups.size() && area.height() >= y + 5; ++i, y += lineHeight) {
        const bool current = groups.at(i) == FCurrentGroup;
        if (current)
            painter.fillRect(QRect(GroupTextLeft - 6, y - 4, area.width() - 2 * (GroupTextLeft - 6), metrics.height() + 8),
                             CurrentGroupBar);
        painter.setPen(current ? QColor(Qt::white) : text);
        painter.drawText(QRect(GroupTextLeft, y, area.width() - GroupTextLeft, metrics.height()),
                         Qt::AlignLeft | Qt::AlignTop, groups.at(i));
    }
}

void TSoundForm::GroupMouseDown(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || event->type() != QEvent::MouseButtonPress)
        return;
    const int y = qRound(event->position().y());
    if (y < GroupTextTop)
        return;
    const int line = (y - GroupTextTop) / LineHeight() + FScrollOffset;
    const QStringList groups = Groups();
    if (line < groups.size())
        SelectGroup(groups.at(line), false);
}

const TSoundRec *TSoundForm::RecordNamed(const QString &name) const
{
    for (const TSoundRec &record : FGroupRecords)
        if (record.FName == name)
            return &record;
    return nullptr;
}

void TSoundForm::SoundClicked()
{
    FLooping = false;
    PlayLoopButton->Caption = tr("Play Loop");
    PlayLoopButton->update();
    const QList<QListWidgetItem *> selected = SoundListBox->selectedItems();
    const TSoundRec *record = selected.isEmpty() ? nullptr : RecordNamed(selected.first()->text());
    if (!record) {
        FCurrentSound.clear();
        AddButton->SetDimmed(true);
        PlayLoopButton->SetDimmed(true);
        SetOkState();
        return;
    }
    AddButton->SetDimmed(FAddList.Exists(record->FName));
    PlayLoopButton->SetDimmed(false);
    OkButton->SetDimmed(false);
    FCurrentSound = record->FMediaPath;
    PlayLibrarySound(FCurrentSound, false);
}

void TSoundForm::PlayLoopClick()
{
    if (PlayLoopButton->Dimmed() || FCurrentSound.isEmpty())
        return;
    if (FLooping) {
        StopSounds();
        return;
    }
    PlayLibrarySound(FCurrentSound, true);
    FLooping = true;
    PlayLoopButton->Caption = tr("Stop");
    PlayLoopButton->update();
}

void TSoundForm::AddClick()
{
    int category = -1;
    const TSoundRec *record = FCurrentSound.isEmpty() ? nullptr : FindSoundRec(FCurrentSound, &category);
    if (record && !FAddList.Exists(record->FName)) {
        auto item = std::make_unique<TLibItemSound>();
        item->FName = record->FName;
        item->FPath = record->FMediaPath + QStringLiteral(".wav");
        FAddList.Add(std::move(item));
    }
    AddButton->SetDimmed(true);
}

void TSoundForm::SetOkState()
{
    OkButton->SetDimmed(FAddList.Count() == 0);
}

void TSoundForm::StopSounds()
{
    StopSound();
    FLooping = false;
    PlayLoopButton->Caption = tr("Play Loop");
    PlayLoopButton->update();
}

void TSoundForm::OkClick()
{
    StopSounds();
    AddClick();
    done(srOk);
}

void TSoundForm::CancelClick()
{
    FAddList.Clear();
    StopSounds();
    done(srCancel);
}

void TSoundForm::ComposeBackground(QPainter &painter)
{
    TStdOrvitForm::ComposeBackground(painter);
    painter.drawImage(BackgroundPlace, InterfacePicture(BackgroundName, devicePixelRatioF()));
}

void TSoundForm::hideEvent(QHideEvent *event)
{
    StopSounds();
    TStdOrvitForm::hideEvent(event);
}

int OpenSoundLibrary(TSoundForm &form, TLibItemsCont &sounds)
{
    sounds.Clear();
    const QString library = Settings().searchLibrary;
    if (library.isEmpty() || !QFileInfo::exists(FindPathNoCase(library))) {
        ReportMessage(QStringLiteral("Error"), QStringLiteral("Can not find ") + library);
        return TSoundForm::srLibraryMissing;
    }
    if (!LibraryIndexesLoaded())
        LoadLibraryIndexes();
    const int result = form.Execute();
    if (result == TSoundForm::srOk)
        sounds = std::move(form.AddList());
    form.AddList().Clear();
    return result;
}
