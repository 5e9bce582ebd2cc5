#include "editor/eventdialogs.h"

#include "base/datafiles.h"
#include "base/medianames.h"
#include "base/settings.h"
#include "document/actionadd.h"
#include "document/actionbase.h"
#include "document/actioncolor.h"
#include "document/actiongoto.h"
#include "document/actionsound.h"
#include "document/card.h"
#include "document/gfxitem.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/itemtext.h"
#include "document/maskedbitmap.h"
#include "document/scene.h"
#include "document/stage.h"
#include "document/timeactions.h"
#include "media/magazine.h"
#include "media/medialib.h"
#include "media/soundplay.h"
#include "motion/actionpreview.h"
#include "motion/eventmarkers.h"
#include "motion/playback.h"
#include "commands/carddocument.h"
#include "commands/newactions.h"
#include "commands/stageediting.h"
#include "editor/bmpbutton.h"
#include "editor/colordialog.h"
#include "editor/magazineform.h"
#include "editor/messagecalls.h"
#include "editor/textform.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int ListLeft = 25;
constexpr TColor ChosenLabelColor = 0x04FDAE;

QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &caption, int x, int y, int width = 150)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(x, y, width, 24);
    button->setAutoDefault(false);
    return button;
}

TBmpButton *MakeSpeaker(QWidget *parent)
{
    auto *speaker = new TBmpButton(parent);
    speaker->setObjectName(QStringLiteral("Speaker"));
    speaker->SetBitmaps(QStringLiteral("\\StdWin\\Speaker"), QStringLiteral("\\StdWin\\SpeakerR"),
                        QStringLiteral("\\StdWin\\SpeakerC"), QStringLiteral("\\StdWin\\SpeakerD"));
    speaker->hide();
    return speaker;
}

// The picture of an item (or, for none, of the scene's background) on the
// window colour, fitted into a square box.
QPixmap PreviewPicture(const TItemBase *item, const TScene *scene, int size, const QColor &window)
{
    QImage box(size, size, QImage::Format_RGB32);
    box.fill(window);
    DrawItemPreview(box, item, scene);
    return QPixmap::fromImage(box);
}

QLabel *MakePreview(QWidget *parent, int x, int y, int size)
{
    auto *preview = new QLabel(parent);
    preview->setObjectName(QStringLiteral("Preview"));
    preview->setGeometry(x, y, size + 2, size + 2);
    preview->setFrameStyle(QFrame::Box | QFrame::Plain);
    preview->setLineWidth(1);
    preview->setAlignment(Qt::AlignCenter);
    preview->hide();
    return preview;
}

} // namespace

TEventChoosers MagazineChoosers(TImageMagazineForm &images, TAnimMagazineForm &animations, TSoundMagazineForm &sounds)
{
    TEventChoosers choosers;
    choosers.ChooseImage = [&images](const QString &current, QString &name) {
        images.SetKind(TImageMagazineForm::mkImage);
        images.SelectedName = current;
        if (images.ShowMagazine() != TMagazineForm::mrInsert || images.SelectedName.isEmpty())
            return false;
        name = images.SelectedName;
        return true;
    };
    choosers.ChooseAnimation = [&animations](const QString &current, QString &name, int &frames) {
        animations.SelectedName = current;
        if (animations.ShowMagazine() != TMagazineForm::mrInsert || animations.SelectedName.isEmpty())
            return false;
        name = animations.SelectedName;
        frames = animations.SelectedFrames;
        return true;
    };
    choosers.ChooseSound = [&sounds](const QString &current, QString &sound, bool &loop) {
        return ChooseSound(sounds, current, sound, loop) && !sound.isEmpty();
    };
    return choosers;
}

std::function<bool(const TTextChoice &, TTextChoice &)> TextChooser(TTextForm &form)
{
    return [&form](const TTextChoice &current, TTextChoice &chosen) {
        return form.Edit(current, chosen) && !chosen.Lines.isEmpty();
    };
}

// ------------------------------------------------------------------ TListForm

TListForm::TListForm(QWidget *parent) : TStdOrvitForm(parent)
{
    SetClientSize(380, 360);
    List = new QListWidget(this);
    List->setObjectName(QStringLiteral("List"));
    static const char *const captions[] = {"New Blank Scene", "New Duplicated Scene", "Existing Scene(s) :"};
    for (int i = 0; i < 3; ++i) {
        SceneRadios[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        SceneRadios[i]->setObjectName(QStringLiteral("SceneChoice%1").arg(i));
        SceneRadios[i]->setGeometry(ListLeft, 62 + i * 24, 220, 22);
        connect(SceneRadios[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // The chosen one's label stands out.
            QPalette palette = SceneRadios[i]->palette();
            palette.setColor(QPalette::WindowText, on ? ToQColor(ChosenLabelColor) : QApplication::palette().color(QPalette::WindowText));
            SceneRadios[i]->setPalette(palette);
            if (on && i != scExisting)
                List->clearSelection();
            UpdateOk();
        });
    }
    Preview = MakePreview(this, 290, 81, PreviewSize);
    SpeakerButton = MakeSpeaker(this);
    SpeakerButton->move(308, 100);
    connect(SpeakerButton, &TBmpButton::clicked, this, [this] { PlaySelected(); });
    connect(List, &QListWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
    connect(List, &QListWidget::itemClicked, this, [this] {
        if (FPreview == pvScene)
            SceneRadios[scExisting]->setChecked(true);
    });
    connect(List, &QListWidget::itemDoubleClicked, this, [this] {
        if (!OkButton->Dimmed())
            OkClick();
    });
}

bool TListForm::Run(TMode mode, const QString &caption, const QString &title, const QStringList &entries,
                    bool multiSelect, TPreview preview, const QList<TBaseObject *> &previewItems, TScene *scene)
{
    static const int helpNumbers[][4] = {{8000, 8020, 8040, 8050},     {9000, 9020, 9040, 9050},
                                         {17000, 17015, 17030, 17040}, {18000, 18015, 18030, 18040},
                                         {15000, 15030, 15050, 15060}, {16000, 16020, 16030, 16040}};
    FMode = mode;
    FPreview = preview;
    FPreviewItems = previewItems;
    FScene = scene;
    HelpNumber = helpNumbers[mode][0];
    List->setProperty("helpNumber", helpNumbers[mode][1]);
    CancelButton->HelpNumber = helpNumbers[mode][2];
    OkButton->HelpNumber = helpNumbers[mode][3];
    setWindowTitle(caption);
    SetTitle(title);
    List->clear();
    List->addItems(mode == lmStopSound ? SoundNames : entries);
    List->setSelectionMode(multiSelect ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    const bool sceneChoice = preview == pvScene;
    for (QRadioButton *radio : SceneRadios)
        radio->setVisible(sceneChoice);
    if (sceneChoice) {
        List->setGeometry(ListLeft, 140, 250, 135);
        SceneRadios[scNewBlank]->setChecked(true);
        // The first scene is the one selected for "Existing Scene(s) :";
        // "New Blank Scene" is the choice until the list is clicked.
        if (List->count() > 0)
            List->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    } else {
        List->setGeometry(ListLeft, 81, 250, 176);
    }
    Preview->hide();
    SpeakerButton->setVisible(preview == pvSpeaker);
    SelectionChanged();
    const bool ok = exec() == mrOk;
    StopSound();
    return ok;
}

QList<int> TListForm::Chosen() const
{
    QList<int> rows;
    for (int i = 0; i < List->count(); ++i)
        if (List->item(i)->isSelected())
            rows.append(i);
    return rows;
}

TListForm::TSceneChoice TListForm::SceneChoice() const
{
    for (int i = 0; i < 3; ++i)
        if (SceneRadios[i]->isChecked())
            return TSceneChoice(i);
    return scExisting;
}

void TListForm::UpdateOk()
{
    const bool newScene = FPreview == pvScene && SceneChoice() != scExisting;
    OkButton->SetDimmed(!newScene && List->selectedItems().isEmpty());
}

void TListForm::SelectionChanged()
{
    UpdateOk();
    const QList<int> rows = Chosen();
    if (FPreview == pvImage) {
        const bool one = rows.size() == 1 && rows.first() < FPreviewItems.size();
        if (one)
            Preview->setPixmap(PreviewPicture(static_cast<TItemBase *>(FPreviewItems.at(rows.first())), FScene,
                                              PreviewSize, palette().color(QPalette::Window)));
        Preview->setVisible(one);
    } else if (FMode == lmStopSound && rows.size() == 1 && isVisible()) {
        PlaySelected();
    }
}

void TListForm::PlaySelected()
{
    const QList<int> rows = Chosen();
    if (rows.size() != 1)
        return;
    const QString file = SoundMagazine().FindMediaFile(List->item(rows.first())->text());
    if (!file.isEmpty())
        PlayMagazineSound(file, false);
}

// ------------------------------------------------------------------- TURLForm

TURLForm::TURLForm(QWidget *parent) : TStdOrvitForm(parent)
{
    SetClientSize(380, 230);
    setWindowTitle(QStringLiteral("Go To Web Site"));
    SetTitle(QStringLiteral("Select a URL:"));
    auto *urlLabel = new QLabel(QStringLiteral("URL"), this);
    urlLabel->setGeometry(20, 62, 60, 22);
    UrlEdit = new QLineEdit(this);
    UrlEdit->setObjectName(QStringLiteral("URL"));
    UrlEdit->setGeometry(80, 62, 280, 22);
    auto *frameLabel = new QLabel(QStringLiteral("Frame "), this);
    frameLabel->setGeometry(20, 92, 60, 22);
    FrameEdit = new QLineEdit(this);
    FrameEdit->setObjectName(QStringLiteral("Frame"));
    FrameEdit->setGeometry(80, 92, 160, 22);
    RelativeBox = new QCheckBox(QStringLiteral("Relative URL"), this);
    RelativeBox->setObjectName(QStringLiteral("Relative"));
    RelativeBox->setGeometry(80, 122, 160, 22);
}

void TURLForm::showEvent(QShowEvent *event)
{
    TStdOrvitForm::showEvent(event);
    if (FrameEdit->text().trimmed().isEmpty())
        FrameEdit->setText(QStringLiteral("_self"));
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

bool TURLForm::Run(QString &url, QString &frame, bool &relative)
{
    UrlEdit->setText(url);
    FrameEdit->setText(frame);
    RelativeBox->setChecked(relative);
    UrlEdit->setFocus();
    if (exec() != mrOk)
        return false;
    url = UrlEdit->text();
    frame = FrameEdit->text().trimmed().isEmpty() ? QStringLiteral("_self") : FrameEdit->text();
    relative = RelativeBox->isChecked();
    return true;
}

// ------------------------------------------------------------- TNewActionForm

TNewActionForm::TNewActionForm(TCardDocument &document, TListForm &list, TURLForm &url,
                               const TEventChoosers &choosers, QWidget *parent)
    : TStdOrvitForm(parent), FDocument(document), FList(list), FUrl(url), FChoosers(choosers)
{
    SetClientSize(360, 360);
    struct TEntry
    {
        const char *Name;
        const char *Caption;
    };
    static const TEntry entries[] = {
        {"AddText", "Add Text"},        {"AddImage", "Add Image"},        {"AddAnimation", "Add Animation"},
        {"Replace", "Replace Item with..."}, {"Hide", "Hide Item(s)"},   {"Show", "Show Item(s)"},
        {"Freeze", "Freeze Animation"}, {"Resume", "Resume Animation"},  {"PlaySound", "Play Sound"},
        {"StopSound", "Stop Sound"},    {"GotoScene", "Go to Scene"},    {"GotoURL", "Go to Web Site"},
        {"Color", "Background Color"},
    };
    int i = 0;
    for (const TEntry &entry : entries) {
        const QString name = QString::fromLatin1(entry.Name);
        QPushButton *button = MakeButton(this, name, QString::fromLatin1(entry.Caption), 20 + (i % 2) * 165,
                                         62 + (i / 2) * 30);
        connect(button, &QPushButton::clicked, this, [this, name] {
            hide();
            done(MakeAction(name) > 0 ? mrOk : mrCancel);
        });
        FButtons.append(button);
        ++i;
    }
    OkButton->hide();
}

QPushButton *TNewActionForm::Button(const QString &kind) const
{
    for (QPushButton *button : FButtons)
        if (button->objectName() == kind)
            return button;
    return nullptr;
}

bool TNewActionForm::Run(const QString &prompt, TBaseObjectCont &actions, TItemBase &item, bool userEvent)
{
    FActions = &actions;
    FItem = &item;
    FUserEvent = userEvent;
    setWindowTitle(userEvent ? QStringLiteral("New User Event") : QStringLiteral("New Timed Event"));
    SetTitle(prompt);
    Button(QStringLiteral("Replace"))->setText(QStringLiteral("Replace ") + item.ClassDesc());
    const TActionChoices choices = ActionChoices(FDocument.Card(), item);
    TAddedKind replaceKind = akImage;
    bool replaceable = false;
    if (dynamic_cast<const TItemText *>(item.FGfx))
        replaceable = bool(FChoosers.ChooseText);
    else if (ReplaceKindOf(item, replaceKind))
        replaceable = replaceKind == akImage ? bool(FChoosers.ChooseImage) : bool(FChoosers.ChooseAnimation);
    Button(QStringLiteral("AddText"))->setEnabled(bool(FChoosers.ChooseText));
    Button(QStringLiteral("AddImage"))->setEnabled(bool(FChoosers.ChooseImage));
    Button(QStringLiteral("AddAnimation"))->setEnabled(bool(FChoosers.ChooseAnimation));
    Button(QStringLiteral("Replace"))->setEnabled(replaceable);
    Button(QStringLiteral("Freeze"))->setEnabled(!choices.Animations.isEmpty());
    Button(QStringLiteral("Resume"))->setEnabled(!choices.Animations.isEmpty());
    Button(QStringLiteral("PlaySound"))->setEnabled(bool(FChoosers.ChooseSound));
    Button(QStringLiteral("StopSound"))->setEnabled(!choices.Sounds.isEmpty());
    Button(QStringLiteral("Color"))->setEnabled(bool(FChoosers.ChooseColor));
    const bool made = exec() == mrOk;
    FActions = nullptr;
    FItem = nullptr;
    emit FDocument.castListChanged();
    emit FDocument.stageChanged();
    return made;
}

int TNewActionForm::MakeAction(const QString &kind)
{
    if (!FActions || !FItem)
        return 0;
    TItemBase &item = *FItem;
    TBaseObjectCont &actions = *FActions;
    TCard &card = FDocument.Card();
    const TActionChoices choices = ActionChoices(card, item);
    const auto pick = [&](const QList<TItemBase *> &from) {
        QList<TItemBase *> chosen;
        for (int row : FList.Chosen())
            chosen.append(from.value(row));
        return chosen;
    };
    const auto objects = [](const QList<TItemBase *> &items) {
        return QList<TBaseObject *>(items.begin(), items.end());
    };
    const bool textOwner = dynamic_cast<const TItemText *>(item.FGfx) != nullptr;
    if (kind == QLatin1String("AddText") || (kind == QLatin1String("Replace") && textOwner)) {
        // A new text item starts from the text defaults, as the Item menu's.
        TTextChoice chosen;
        if (!FChoosers.ChooseText || !FChoosers.ChooseText(NewTextChoice(), chosen))
            return 0;
        return kind == QLatin1String("Replace") ? AddReplaceTextAction(item, actions, FUserEvent, chosen)
                                                : AddTextAction(item, actions, FUserEvent, chosen);
    }
    if (kind == QLatin1String("AddImage") || kind == QLatin1String("AddAnimation")
        || kind == QLatin1String("Replace")) {
        TAddedKind added = kind == QLatin1String("AddAnimation") ? akAnimation : akImage;
        if (kind == QLatin1String("Replace") && !ReplaceKindOf(item, added))
            return 0;
        QString name;
        int frames = 1;
        const bool picked = added == akAnimation ? FChoosers.ChooseAnimation && FChoosers.ChooseAnimation(QString(), name, frames)
                                                 : FChoosers.ChooseImage && FChoosers.ChooseImage(QString(), name);
        if (!picked)
            return 0;
        return kind == QLatin1String("Replace") ? AddReplaceAction(item, actions, FUserEvent, name, frames)
                                                : AddItemAction(item, actions, FUserEvent, added, name, frames);
    }
    if (kind == QLatin1String("Show") || kind == QLatin1String("Hide")) {
        const bool show = kind == QLatin1String("Show");
        const QString verb = show ? QStringLiteral("show") : QStringLiteral("hide");
        if (!FList.Run(show ? TListForm::lmShow : TListForm::lmHide, kind + QStringLiteral(" Item(s)"),
                       QStringLiteral("Select item(s) to ") + verb + QLatin1Char(':'), choices.Entries, true,
                       TListForm::pvImage, objects(choices.Items), item.Scene()))
            return 0;
        return AddShowHideActions(item, actions, FUserEvent, show, pick(choices.Items));
    }
    if (kind == QLatin1String("Freeze") || kind == QLatin1String("Resume")) {
        const bool freeze = kind == QLatin1String("Freeze");
        if (!FList.Run(freeze ? TListForm::lmFreeze : TListForm::lmResume, kind + QStringLiteral(" animation"),
                       kind + QStringLiteral(" animation for selected item(s):"), choices.AnimationNames, true,
                       TListForm::pvImage, objects(choices.Animations), item.Scene()))
            return 0;
        return AddAnimationActions(item, actions, FUserEvent, freeze, pick(choices.Animations));
    }
    if (kind == QLatin1String("PlaySound")) {
        QString sound;
        bool loop = false;
        if (!FChoosers.ChooseSound || !FChoosers.ChooseSound(QString(), sound, loop))
            return 0;
        return AddPlaySoundAction(item, actions, FUserEvent, sound, loop);
    }
    if (kind == QLatin1String("StopSound")) {
        FList.SoundNames = choices.Sounds;
        if (!FList.Run(TListForm::lmStopSound, QStringLiteral("Stop sound(s)"), QStringLiteral("Stop selected sound(s):"),
                       {}, true, TListForm::pvSpeaker))
            return 0;
        QStringList names;
        for (int row : FList.Chosen())
            names.append(FList.SoundNames.value(row));
        return AddStopSoundActions(item, actions, FUserEvent, names);
    }
    if (kind == QLatin1String("GotoScene")) {
        if (!FList.Run(TListForm::lmScene, QStringLiteral("Goto Scene"), QStringLiteral("Choose scene to go to:"),
                       choices.SceneNames, false, TListForm::pvScene))
            return 0;
        const TListForm::TSceneChoice choice = FList.SceneChoice();
        if (choice == TListForm::scExisting) {
            const QList<int> rows = FList.Chosen();
            return rows.isEmpty() ? 0 : AddGotoSceneAction(card, item, actions, FUserEvent, stExisting, rows.first());
        }
        return AddGotoSceneAction(card, item, actions, FUserEvent,
                                  choice == TListForm::scNewDuplicate ? stNewDuplicate : stNewBlank);
    }
    if (kind == QLatin1String("GotoURL")) {
        QString url = QStringLiteral("http://www.");
        QString frame;
        bool relative = false;
        if (!FUrl.Run(url, frame, relative))
            return 0;
        return AddGotoUrlAction(item, actions, FUserEvent, url, frame, relative);
    }
    if (kind == QLatin1String("Color")) {
        const TStage *stage = card.CurrentStage();
        TColor chosen = 0;
        if (!FChoosers.ChooseColor || !FChoosers.ChooseColor(stage ? stage->Color : 0, chosen))
            return 0;
        return AddChangeColorAction(item, actions, FUserEvent, chosen);
    }
    return 0;
}

// --------------------------------------------------------------- TCursorsForm

TCursorsForm::TCursorsForm(QWidget *parent) : TStdOrvitForm(parent)
{
    SetClientSize(300, 330);
    setWindowTitle(QStringLiteral("Cursors"));
    SetTitle(QStringLiteral("Select a cursor"));
    Grid = new QWidget(this);
    Grid->setObjectName(QStringLiteral("CursorGrid"));
    Grid->setGeometry(25, 62, Box, Box);
    Grid->installEventFilter(this);
    PageBack = MakeButton(this, QStringLiteral("CursorsBack"), QStringLiteral("<"), 220, 62, 24);
    PageForward = MakeButton(this, QStringLiteral("CursorsForward"), QStringLiteral(">"), 250, 62, 24);
    connect(PageBack, &QPushButton::clicked, this, [this] {
        FirstShown = std::max(0, FirstShown - Columns * Rows);
        UpdatePage();
    });
    connect(PageForward, &QPushButton::clicked, this, [this] {
        if (FirstShown + Columns * Rows < Names.size())
            FirstShown += Columns * Rows;
        UpdatePage();
    });
}

QRect TCursorsForm::CellRect(int index) const
{
    const int at = index - FirstShown;
    return QRect((at % Columns) * Cell + 2, (at / Columns) * Cell + 2, 32, 32);
}

bool TCursorsForm::Run(const QString &current, QString &chosen)
{
    Names = ItemCursors();
    FPictures.clear();
    for (const QString &name : Names) {
        QImage picture;
        LoadLibraryBitmap(name + QStringLiteral(".bmp"), picture);
        FPictures.append(picture.isNull() ? picture
                                          : TMaskedBitmap::MaskedImage(picture.convertToFormat(QImage::Format_RGB32), 0x00FF00));
    }
    Selected = -1;
    for (int i = 0; i < Names.size(); ++i)
        if (Names[i].compare(current, Qt::CaseInsensitive) == 0)
            Selected = i;
    FirstShown = Selected < 0 ? 0 : Selected / (Columns * Rows) * (Columns * Rows);
    UpdatePage();
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    if (exec() != mrOk || Selected < 0)
        return false;
    chosen = Names[Selected];
    return true;
}

void TCursorsForm::UpdatePage()
{
    const bool pages = Names.size() > Columns * Rows;
    PageBack->setEnabled(pages && FirstShown > 0);
    PageForward->setEnabled(pages && FirstShown + Columns * Rows < Names.size());
    OkButton->SetDimmed(Selected < 0);
    Grid->update();
}

bool TCursorsForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid && event->type() == QEvent::Paint) {
        QPainter p(Grid);
        p.fillRect(Grid->rect(), Qt::white);
        for (int i = FirstShown; i < Names.size() && i < FirstShown + Columns * Rows; ++i) {
            const QRect cell = CellRect(i);
            if (i == Selected)
                p.fillRect(cell, ToQColor(0x02129CFF));
            if (!FPictures[i].isNull())
                p.drawImage(cell.topLeft(), FPictures[i]);
        }
        return true;
    }
    if (watched == Grid && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        for (int i = FirstShown; i < Names.size() && i < FirstShown + Columns * Rows; ++i)
            if (CellRect(i).adjusted(-2, -2, 2, 2).contains(at))
                Selected = i;
        UpdatePage();
        return true;
    }
    return TStdOrvitForm::eventFilter(watched, event);
}

// ------------------------------------------------------------------ TPointRow

TPointRow::TPointRow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PointRow"));
    setFixedSize(2 + Boxes * BoxStep, 18);
}

QRect TPointRow::BoxRect(int point) const
{
    return QRect(2 + (point - First) * BoxStep, 0, BoxWidth, 17);
}

void TPointRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    for (int point = First; point < Count && point < First + Boxes; ++point) {
        const QRect box = BoxRect(point);
        const bool selected = point == Selected;
        p.fillRect(box, selected ? ToQColor(0x800000) : QColor(Qt::white));
        p.setPen(selected ? QColor(Qt::white) : QColor(Qt::black));
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.drawText(box, Qt::AlignCenter, QString::number(point + 1));
    }
}

void TPointRow::mousePressEvent(QMouseEvent *event)
{
    const int point = int(event->position().x()) / BoxStep + First;
    if (point < Count && event->position().x() >= 2)
        emit pointClicked(point);
}

// ------------------------------------------------------------ TEditEventsForm

TEditEventsForm::TEditEventsForm(TCardDocument &document, TNewActionForm &newAction, TURLForm &url,
                                 TCursorsForm &cursors, const TEventChoosers &choosers, QWidget *parent)
    : TStdOrvitForm(parent), FDocument(document), FNewAction(newAction), FUrl(url), FCursors(cursors),
      FChoosers(choosers)
{
    SetClientSize(430, 360);
    List = new QListWidget(this);
    List->setObjectName(QStringLiteral("Actions"));
    List->setGeometry(ListLeft, 81, 250, 150);
    List->setSelectionMode(QAbstractItemView::ExtendedSelection);
    AddButton = MakeButton(this, QStringLiteral("Add"), QStringLiteral("Add Timed Event"), 290, 81, 125);
    EditButton = MakeButton(this, QStringLiteral("Edit"), QStringLiteral("Edit"), 290, 111, 125);
    DeleteButton = MakeButton(this, QStringLiteral("Delete"), QStringLiteral("Delete"), 290, 141, 125);
    UpButton = MakeButton(this, QStringLiteral("Up"), QStringLiteral("Up"), 290, 171, 60);
    DownButton = MakeButton(this, QStringLiteral("Down"), QStringLiteral("Down"), 355, 171, 60);
    Preview = MakePreview(this, 290, 203, TListForm::PreviewSize);
    Preview->setProperty("helpNumber", 5130);
    Preview->installEventFilter(this);
    SpeakerButton = MakeSpeaker(this);
    SpeakerButton->move(308, 220);
    LoopBox = new QCheckBox(QStringLiteral("Loop"), this);
    LoopBox->setObjectName(QStringLiteral("Loop"));
    LoopBox->setGeometry(365, 228, 60, 22);
    LoopBox->hide();

    // The cursor the pointer shows over the item while the card plays.
    CursorButton = MakeButton(this, QStringLiteral("CursorButton"), QStringLiteral("  Cursor Selector  "), ListLeft, 240, 125);
    connect(CursorButton, &QPushButton::clicked, this, [this] {
        StopSound();
        QString chosen;
        if (FItem && FItem->FGfx && FCursors.Run(FItem->FGfx->FCursorName, chosen))
            SetItemCursor(*FItem, chosen);
    });

    // The point row and the occurrence point of an item's timed events.
    PointPanel = new QWidget(this);
    PointPanel->setObjectName(QStringLiteral("PointPanel"));
    PointPanel->setGeometry(ListLeft, 238, 260, 48);
    PointBack = MakeButton(PointPanel, QStringLiteral("PointBack"), QStringLiteral("<"), 0, 0, 18);
    Points = new TPointRow(PointPanel);
    Points->move(20, 3);
    PointForward = MakeButton(PointPanel, QStringLiteral("PointForward"), QStringLiteral(">"), 176, 0, 18);
    auto *occurrence = new QLabel(QStringLiteral("Occurrence point:"), PointPanel);
    occurrence->setGeometry(0, 26, 110, 22);
    OccurrenceLabel = new QLabel(PointPanel);
    OccurrenceLabel->setObjectName(QStringLiteral("Occurrence"));
    OccurrenceLabel->setGeometry(110, 26, 40, 22);
    EarlierButton = MakeButton(PointPanel, QStringLiteral("Earlier"), QStringLiteral("-"), 154, 26, 22);
    LaterButton = MakeButton(PointPanel, QStringLiteral("Later"), QStringLiteral("+"), 178, 26, 22);
    FShiftTimer.setInterval(100);
    connect(&FShiftTimer, &QTimer::timeout, this, [this] { StepShift(); });
    connect(EarlierButton, &QPushButton::pressed, this, [this] { StartShift(skEarlier); });
    connect(LaterButton, &QPushButton::pressed, this, [this] { StartShift(skLater); });
    connect(EarlierButton, &QPushButton::released, this, [this] { EndShift(); });
    connect(LaterButton, &QPushButton::released, this, [this] { EndShift(); });
    connect(Points, &TPointRow::pointClicked, this, [this](int point) { SelectPoint(point); });
    connect(PointBack, &QPushButton::clicked, this, [this] {
        if (Points->First > 0)
            --Points->First;
        UpdatePoints();
    });
    connect(PointForward, &QPushButton::clicked, this, [this] {
        if (Points->First < Points->Count - 6)
            ++Points->First;
        UpdatePoints();
    });

    connect(List, &QListWidget::itemSelectionChanged, this, [this] {
        UpdateButtons();
        // In the scene list the stage follows the action's item and event.
        if (FSceneList)
            if (TActionBase *action = SingleSelected())
                SelectActionEvent(FDocument, *action);
    });
    connect(AddButton, &QPushButton::clicked, this, [this] {
        StopSound();
        if (!FActions || !FItem)
            return;
        FNewAction.Run(FUserEvents ? UserEventPrompt : TimedEventPrompt, *FActions, *FItem, FUserEvents);
        Fill(int(FActions->Count()) - 1);
    });
    connect(DeleteButton, &QPushButton::clicked, this, [this] {
        StopSound();
        const QList<TBaseObject *> shown = Shown();
        QList<TBaseObject *> doomed;
        for (int i = 0; i < List->count(); ++i)
            if (List->item(i)->isSelected())
                doomed.append(shown.value(i));
        TScene *scene = FDocument.Card().CurrentScene;
        if (scene && DeleteActions(*scene, doomed)) {
            if (FSceneList)
                TidySceneEvents(FDocument.Card());
            FDocument.Playback().Seek();
            emit FDocument.castListChanged();
        }
        Fill(0);
    });
    const auto move = [this](int delta) {
        StopSound();
        const int row = List->currentRow();
        if (FActions && MoveAction(*FActions, row, delta))
            Fill(row + delta);
    };
    connect(UpButton, &QPushButton::clicked, this, [move] { move(-1); });
    connect(DownButton, &QPushButton::clicked, this, [move] { move(+1); });
    connect(EditButton, &QPushButton::clicked, this, [this] { EditSelected(); });
    connect(List, &QListWidget::itemDoubleClicked, this, [this] { EditSelected(); });
    connect(LoopBox, &QCheckBox::clicked, this, [this](bool on) {
        if (auto *sound = dynamic_cast<TActionPlaySound *>(SingleSelected())) {
            SetPlaySoundLoop(*sound, on);
            if (!on)
                StopSound();
        }
    });
    connect(SpeakerButton, &TBmpButton::clicked, this, [this] {
        const TActionBase *action = SingleSelected();
        QString file;
        bool loop = false;
        if (auto *play = dynamic_cast<const TActionPlaySound *>(action)) {
            file = play->FSoundFile;
            loop = play->FLoop;
        } else if (auto *stop = dynamic_cast<const TActionStopSound *>(action)) {
            file = stop->FSoundFile;
        }
        const QString path = SoundMagazine().FindMediaFile(file);
        if (path.isEmpty())
            return;
        // A looping sound toggles: the second press stops it.
        if (loop && SpeakerButton->property("looping").toBool()) {
            StopSound();
            SpeakerButton->setProperty("looping", false);
            return;
        }
        PlayMagazineSound(path, loop);
        SpeakerButton->setProperty("looping", loop);
    });
}

QList<TBaseObject *> TEditEventsForm::Shown() const
{
    if (FActions)
        return FActions->List;
    QList<TBaseObject *> all;
    if (FSceneList)
        if (const TScene *scene = FDocument.Card().CurrentScene)
            for (TBaseObject *object : scene->Items.List)
                for (TBaseObject *event : static_cast<TItemBase *>(object)->FTimedEvents.List)
                    all.append(static_cast<TTimeActions *>(event)->FActions.List);
    return all;
}

TActionBase *TEditEventsForm::SingleSelected() const
{
    const QList<QListWidgetItem *> selected = List->selectedItems();
    const QList<TBaseObject *> shown = Shown();
    const int row = selected.size() == 1 ? List->row(selected.first()) : -1;
    return row >= 0 && row < shown.size() ? static_cast<TActionBase *>(shown.at(row)) : nullptr;
}

void TEditEventsForm::Fill(int select)
{
    const QSignalBlocker blocker(List);
    List->clear();
    for (TBaseObject *object : Shown())
        List->addItem(static_cast<TActionBase *>(object)->UserDesc());
    if (List->count() > 0 && select >= 0)
        List->setCurrentRow(std::clamp(select, 0, List->count() - 1));
    UpdateButtons();
}

void TEditEventsForm::UpdateButtons()
{
    TActionBase *action = SingleSelected();
    const int row = List->currentRow();
    EditButton->setEnabled(action && action->CanEdit());
    DeleteButton->setEnabled(!List->selectedItems().isEmpty());
    UpButton->setEnabled(FActions && action && row > 0);
    DownButton->setEnabled(FActions && action && row + 1 < List->count());
    UpButton->setVisible(FActions != nullptr);
    DownButton->setVisible(FActions != nullptr);

    // The preview: the action's picture, or the speaker for a sound.
    auto *play = dynamic_cast<TActionPlaySound *>(action);
    const bool sound = play || dynamic_cast<TActionStopSound *>(action);
    SpeakerButton->setVisible(action && sound);
    SpeakerButton->setProperty("looping", false);
    LoopBox->setVisible(play != nullptr);
    if (play)
        LoopBox->setChecked(play->FLoop);
    if (action && !sound) {
        QImage picture(TListForm::PreviewSize, TListForm::PreviewSize, QImage::Format_RGB32);
        picture.fill(palette().color(QPalette::Window));
        action->DrawPreview(picture);
        Preview->setPixmap(QPixmap::fromImage(picture));
    }
    Preview->setVisible(action && !sound);
    UpdatePoints();
}

void TEditEventsForm::UpdatePoints()
{
    const bool timed = FItem && !FUserEvents;
    PointPanel->setVisible(timed);
    if (!timed)
        return;
    const TTimeActions *event = FDocument.Card().CurrentEvent;
    Points->Count = int(FItem->FTimedEvents.Count());
    Points->Selected = event ? int(FItem->FTimedEvents.IndexOf(event)) : -1;
    Points->First = std::clamp(Points->First, 0, std::max(0, Points->Count - 1));
    const bool arrows = Points->Count >= 7;
    PointBack->setEnabled(arrows && Points->First > 0);
    PointForward->setEnabled(arrows && Points->First < Points->Count - 6);
    Points->update();
    const bool selected = Points->Selected >= 0;
    EarlierButton->setEnabled(selected);
    LaterButton->setEnabled(selected);
    OccurrenceLabel->setText(selected ? QString::number(std::min(EventFrame(*event), 9999)) : QString());
}

void TEditEventsForm::SelectPoint(int point)
{
    StopSound();
    if (!FItem || point < 0 || point >= FItem->FTimedEvents.Count())
        return;
    FDocument.Events().SelectEvent(point);
    FActions = &FItem->FTimedEvents.At<TTimeActions>(point)->FActions;
    if (point < Points->First)
        Points->First = point;
    else if (point >= Points->First + TPointRow::Boxes)
        Points->First = point - TPointRow::Boxes + 1;
    Fill(0);
}

void TEditEventsForm::StartShift(qint32 kind)
{
    if (!FItem || !FDocument.Card().CurrentEvent)
        return;
    StopSound();
    List->selectAll();
    FShiftKind = kind;
    FShiftStep = 1;
    FDocument.Events().ShiftEventTime(kind, FShiftStep);
    UpdatePoints();
    FShiftTimer.start();
}

void TEditEventsForm::StepShift()
{
    FShiftStep = std::min(FShiftStep + 1, 7);
    FDocument.Events().ShiftEventTime(FShiftKind, FShiftStep);
    UpdatePoints();
}

void TEditEventsForm::EndShift()
{
    if (!FShiftTimer.isActive())
        return;
    FShiftTimer.stop();
    if (!Questions && !FMsgQuestions)
        FMsgQuestions = std::make_unique<TMsgQuestions>();
    FDocument.Events().ShiftEventTime(skFinished, 0, Questions ? *Questions : *FMsgQuestions);
    // A merge may have joined the event with another one.
    if (TTimeActions *event = FDocument.Card().CurrentEvent; event && FItem && FItem->FTimedEvents.List.contains(event))
        FActions = &event->FActions;
    Fill(0);
    List->selectAll();
}

void TEditEventsForm::EditSelected()
{
    StopSound();
    TActionBase *action = SingleSelected();
    if (!action || !action->CanEdit())
        return;
    const int row = List->currentRow();
    if (auto *added = dynamic_cast<TActionAddItem *>(action)) {
        auto *image = added->FItem ? dynamic_cast<TItemImage *>(added->FItem->FGfx) : nullptr;
        auto *text = added->FItem ? dynamic_cast<TItemText *>(added->FItem->FGfx) : nullptr;
        QString name;
        int frames = 1;
        TTextChoice chosen;
        if (text) {
            if (FChoosers.ChooseText && FChoosers.ChooseText(TextChoiceOf(*text), chosen))
                SetAddedItemText(*added, chosen);
        } else if (dynamic_cast<TItemAnim *>(image)) {
            if (FChoosers.ChooseAnimation && FChoosers.ChooseAnimation(image->FMediaName, name, frames))
                SetAddedItemMedia(*added, name, frames);
        } else if (image) {
            if (FChoosers.ChooseImage && FChoosers.ChooseImage(image->FMediaName, name))
                SetAddedItemMedia(*added, name, 1);
        }
    } else if (auto *url = dynamic_cast<TActionGotoURL *>(action)) {
        QString address = url->FURL, frame = url->FFrame;
        bool relative = url->FRelative;
        if (FUrl.Run(address, frame, relative))
            SetGotoUrl(*url, address, frame, relative);
    } else if (auto *color = dynamic_cast<TActionChangeColor *>(action)) {
        TColor chosen = color->FColor;
        if (FChoosers.ChooseColor && FChoosers.ChooseColor(color->FColor, chosen))
            SetActionColor(*color, chosen);
    } else if (auto *play = dynamic_cast<TActionPlaySound *>(action)) {
        QString sound;
        bool loop = play->FLoop;
        if (FChoosers.ChooseSound && FChoosers.ChooseSound(ExtractNameOnly(play->FSoundFile), sound, loop))
            SetPlaySound(*play, sound, loop);
    }
    FDocument.Playback().Seek();
    emit FDocument.castListChanged();
    Fill(row);
}

void TEditEventsForm::showEvent(QShowEvent *event)
{
    // After the frame's own placement: the editor stands at the main
    // window's right edge, level with its top.
    TStdOrvitForm::showEvent(event);
    if (MainWindow) {
        const QRect main = MainWindow->frameGeometry();
        move(main.right() + 1 - frameGeometry().width(), main.top());
    }
}

bool TEditEventsForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Preview && event->type() == QEvent::MouseButtonDblClick) {
        EditSelected();
        return true;
    }
    return TStdOrvitForm::eventFilter(watched, event);
}

bool TEditEventsForm::Run(TBaseObjectCont *actions, TItemBase *item, qint32 index, bool userEvents)
{
    FActions = actions;
    FItem = item;
    FUserEvents = userEvents;
    FSceneList = !item;
    Points->First = 0;
    TStageEditor &editing = FDocument.Editing();
    const bool viewMarkers = editing.FViewMarkers;
    const bool timed = item && !userEvents;
    if (timed) {
        editing.FViewMarkers = true;
        if (index < 0)
            index = qint32(NearestTimedEvent(*item, FDocument.Card().CurrentFrame));
        if (index >= 0 && index < item->FTimedEvents.Count()) {
            FDocument.Events().SelectEvent(index);
            FActions = &item->FTimedEvents.At<TTimeActions>(index)->FActions;
            Points->First = std::max(0, index - TPointRow::Boxes + 1);
        }
    }
    AddButton->setVisible(item != nullptr);
    CursorButton->setVisible(item && userEvents);
    if (!item) {
        setWindowTitle(QStringLiteral("Scene %1 Timed Events").arg(FDocument.Card().CurrentSceneIndex + 1));
        SetTitle(QStringLiteral("Timed events in order of occurrence:"));
        HelpNumber = 13000;
    } else if (userEvents) {
        setWindowTitle(QStringLiteral("Edit User Events"));
        AddButton->setText(QStringLiteral("Add User Event"));
        SetTitle(QStringLiteral("Actions triggered by mouse click on selected item:"));
        HelpNumber = 6000;
    } else {
        setWindowTitle(QStringLiteral("Edit Timed Events"));
        AddButton->setText(QStringLiteral("Add Timed Event"));
        SetTitle(QStringLiteral("Select timed event point:"));
        HelpNumber = 5000;
    }
    AddButton->setProperty("helpNumber", timed ? 5160 : 6080);
    Fill(0);
    FDocument.Playback().Seek();
    emit FDocument.stageChanged();
    const bool ok = exec() == mrOk;
    FShiftTimer.stop();
    StopSound();
    if (ok && item)
        TidySceneEvents(FDocument.Card());
    FActions = nullptr;
    FItem = nullptr;
    FSceneList = false;
    List->clear();
    editing.FViewMarkers = viewMarkers;
    FDocument.Playback().Seek();
    emit FDocument.stageChanged();
    return !ok;
}

// -------------------------------------------------------- TEditorEventDialogs

TEditorEventDialogs::TEditorEventDialogs(TCardDocument &document, const TEventChoosers &choosers, QWidget *parent)
    : Choosers(choosers), List(std::make_unique<TListForm>(parent)), Url(std::make_unique<TURLForm>(parent)),
      Cursors(std::make_unique<TCursorsForm>(parent)),
      NewActionForm(std::make_unique<TNewActionForm>(document, *List, *Url, Choosers, parent)),
      EditEventsForm(std::make_unique<TEditEventsForm>(document, *NewActionForm, *Url, *Cursors, Choosers, parent))
{
    if (!Choosers.ChooseColor)
        Choosers.ChooseColor = [this](TColor current, TColor &chosen) {
            return ChooseColor(NewActionForm.get(), current, chosen);
        };
    EditEventsForm->MainWindow = parent;
}

TEditorEventDialogs::~TEditorEventDialogs() = default;

bool TEditorEventDialogs::NewAction(const QString &prompt, TBaseObjectCont &actions, TItemBase &item, bool userEvent)
{
    return NewActionForm->Run(prompt, actions, item, userEvent);
}

bool TEditorEventDialogs::EditEvents(TBaseObjectCont *actions, TItemBase *item, qint32 index, bool userEvents)
{
    return EditEventsForm->Run(actions, item, index, userEvents);
}
