#pragma once
// The event dialogs: the new-action window (TNewActionForm) with its list
// window (TListForm) and web-address window (TURLForm), the event editor
// (TEditEventsForm) and the cursor picker (TCursorsForm).
// TEditorEventDialogs owns them and answers the event commands'
// TEventDialogs with them; the actions themselves are made and changed by
// the core's functions of commands/newactions.h.
//
//     TEventChoosers choosers;                      // the magazines, the colour dialog
//     choosers.ChooseSound = [&](const QString &current, QString &sound, bool &loop) { ... };
//     TEditorEventDialogs dialogs(document, choosers, mainWindow);
//     document.Events().Dialogs = &dialogs;
#include "base/colors.h"
#include "commands/eventediting.h"
#include "commands/textcommands.h"
#include "editor/stdorvitform.h"

#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TActionBase;
class TBaseObject;
class TBmpButton;
class TCardDocument;
class TScene;

// What the event dialogs pick with the other windows of the editor. A
// chooser left empty dims the choices that need it.
struct TEventChoosers
{
    // The image magazine: true on Insert with the name picked.
    std::function<bool(const QString &current, QString &name)> ChooseImage;
    // The animation magazine: the name and its frame count.
    std::function<bool(const QString &current, QString &name, int &frames)> ChooseAnimation;
    // The sound magazine: the sound and its "Insert as loop" state.
    std::function<bool(const QString &current, QString &sound, bool &loop)> ChooseSound;
    // The colour dialog.
    std::function<bool(TColor current, TColor &chosen)> ChooseColor;
    // The text window: true on OK with what it shows.
    std::function<bool(const TTextChoice &current, TTextChoice &chosen)> ChooseText;
};

class TImageMagazineForm;
class TAnimMagazineForm;
class TSoundMagazineForm;
// The choosers on the magazine windows (the colour dialog is the system's).
TEventChoosers MagazineChoosers(TImageMagazineForm &images, TAnimMagazineForm &animations, TSoundMagazineForm &sounds);
class TTextForm;
// The chooser of texts on the text window.
std::function<bool(const TTextChoice &, TTextChoice &)> TextChooser(TTextForm &form);

// The list window: a list to choose from, by mode; with the scene choice of
// the go-to-scene action above it, an item preview or a speaker beside it.
class TListForm : public TStdOrvitForm
{
    Q_OBJECT
public:
    explicit TListForm(QWidget *parent = nullptr);

    enum TMode { lmShow = 0, lmHide = 1, lmFreeze = 2, lmResume = 3, lmScene = 4, lmStopSound = 5 };
    enum TPreview { pvNone = 0, pvImage = 1, pvSpeaker = 2, pvScene = 3 };
    enum TSceneChoice { scNewBlank = 0, scNewDuplicate = 1, scExisting = 2 };
    static constexpr int PreviewSize = 68;

    // Fills the window for one use; true when closed with OK. For the image
    // preview, previewItems holds each entry's item (null for the
    // background of scene).
    bool Run(TMode mode, const QString &caption, const QString &title, const QStringList &entries, bool multiSelect,
             TPreview preview, const QList<TBaseObject *> &previewItems = {}, TScene *scene = nullptr);
    // In mode 5 the window lists its own names, which the caller prepares.
    QStringList SoundNames;

    QList<int> Chosen() const;
    TSceneChoice SceneChoice() const;

    QListWidget *List = nullptr;
    QRadioButton *SceneRadios[3] = {};
    QLabel *Preview = nullptr;
    TBmpButton *SpeakerButton = nullptr;

private:
    void UpdateOk();
    void SelectionChanged();
    void PlaySelected();
    TPreview FPreview = pvNone;
    TMode FMode = lmShow;
    QList<TBaseObject *> FPreviewItems;
    TScene *FScene = nullptr;
};

// The web-address window.
class TURLForm : public TStdOrvitForm
{
    Q_OBJECT
public:
    explicit TURLForm(QWidget *parent = nullptr);
    // On OK the fields hold what was typed; a blank frame becomes "_self".
    bool Run(QString &url, QString &frame, bool &relative);

    QLineEdit *UrlEdit = nullptr;
    QLineEdit *FrameEdit = nullptr;
    QCheckBox *RelativeBox = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

// The new-action window: one button per kind of action.
class TNewActionForm : public TStdOrvitForm
{
    Q_OBJECT
public:
    TNewActionForm(TCardDocument &document, TListForm &list, TURLForm &url, const TEventChoosers &choosers,
                   QWidget *parent = nullptr);
    // True when an action was appended to actions.
    bool Run(const QString &prompt, TBaseObjectCont &actions, TItemBase &item, bool userEvent);

    // The buttons by kind: "AddText", "AddImage", "AddAnimation", "Replace",
    // "Hide", "Show", "Freeze", "Resume", "PlaySound", "StopSound",
    // "GotoScene", "GotoURL", "Color" (their object names).
    QPushButton *Button(const QString &kind) const;

private:
    int MakeAction(const QString &kind);

    TCardDocument &FDocument;
    TListForm &FList;
    TURLForm &FUrl;
    const TEventChoosers &FChoosers;
    QList<QPushButton *> FButtons;
    TBaseObjectCont *FActions = nullptr;
    TItemBase *FItem = nullptr;
    bool FUserEvent = false;
};

// The cursor picker: the library's cursors, 25 to a page in a 5 x 5 grid.
class TCursorsForm : public TStdOrvitForm
{
    Q_OBJECT
public:
    static constexpr int Columns = 5, Rows = 5, Cell = 36, Box = 180;
    explicit TCursorsForm(QWidget *parent = nullptr);
    // Shows the cursors with current selected; true on OK, with the media
    // path of the one chosen ("deflib/cursors/03").
    bool Run(const QString &current, QString &chosen);

    QStringList Names; // media paths, sorted
    int Selected = -1;
    int FirstShown = 0;
    QWidget *Grid = nullptr;
    QPushButton *PageBack = nullptr;
    QPushButton *PageForward = nullptr;
    // The cell of a cursor in the grid (grid coordinates).
    QRect CellRect(int index) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void UpdatePage();
    QList<QImage> FPictures;
};

// The numbered boxes of an item's timed events in the event editor.
class TPointRow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Boxes = 8, BoxWidth = 17, BoxStep = 19;
    explicit TPointRow(QWidget *parent = nullptr);
    int Count = 0;     // timed events of the item
    int First = 0;     // the first one shown
    int Selected = -1; // the selected one
    // The box of a point (widget coordinates), for the mouse.
    QRect BoxRect(int point) const;

signals:
    void pointClicked(int point);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

// The event editor: the actions of an event (or of every timed event of the
// scene), with Add, Edit, Delete, the order buttons, the point row and the
// occurrence point of timed events.
class TEditEventsForm : public TStdOrvitForm
{
    Q_OBJECT
public:
    TEditEventsForm(TCardDocument &document, TNewActionForm &newAction, TURLForm &url, TCursorsForm &cursors,
                    const TEventChoosers &choosers, QWidget *parent = nullptr);
    // True when closed with Cancel (the command undoes then).
    bool Run(TBaseObjectCont *actions, TItemBase *item, qint32 index, bool userEvents);

    // The questions of the occurrence point (the message box by default).
    TQuestions *Questions = nullptr;
    // The window the editor stands beside (its right and top edges).
    QWidget *MainWindow = nullptr;

    QListWidget *List = nullptr;
    QPushButton *AddButton = nullptr;
    QPushButton *EditButton = nullptr;
    QPushButton *DeleteButton = nullptr;
    QPushButton *UpButton = nullptr;
    QPushButton *DownButton = nullptr;
    QCheckBox *LoopBox = nullptr;
    TBmpButton *SpeakerButton = nullptr;
    QLabel *Preview = nullptr;
    QWidget *PointPanel = nullptr;
    TPointRow *Points = nullptr;
    QPushButton *PointBack = nullptr;
    QPushButton *PointForward = nullptr;
    QLabel *OccurrenceLabel = nullptr;
    QPushButton *CursorButton = nullptr; // user events: the item's cursor
    QPushButton *EarlierButton = nullptr;
    QPushButton *LaterButton = nullptr;

    // The occurrence point's arrows, as the mouse holds and lets go of them.
    void StartShift(qint32 kind);
    void StepShift();
    void EndShift();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Fill(int select);
    void UpdateButtons();
    void UpdatePoints();
    void SelectPoint(int point);
    void EditSelected();
    QList<TBaseObject *> Shown() const;
    TActionBase *SingleSelected() const;

    TCardDocument &FDocument;
    TNewActionForm &FNewAction;
    TURLForm &FUrl;
    TCursorsForm &FCursors;
    const TEventChoosers &FChoosers;
    TBaseObjectCont *FActions = nullptr;
    TItemBase *FItem = nullptr;
    bool FUserEvents = false;
    bool FSceneList = false;
    std::unique_ptr<TQuestions> FMsgQuestions;
    QTimer FShiftTimer;
    qint32 FShiftKind = 0;
    int FShiftStep = 1;
};

class TEditorEventDialogs : public TEventDialogs
{
public:
    TEditorEventDialogs(TCardDocument &document, const TEventChoosers &choosers = {}, QWidget *parent = nullptr);
    ~TEditorEventDialogs() override;
    bool NewAction(const QString &prompt, TBaseObjectCont &actions, TItemBase &item, bool userEvent) override;
    bool EditEvents(TBaseObjectCont *actions, TItemBase *item, qint32 index, bool userEvents) override;

    // The pickers of the other windows; replaceable while no dialog is open.
    TEventChoosers Choosers;
    std::unique_ptr<TListForm> List;
    std::unique_ptr<TURLForm> Url;
    std::unique_ptr<TCursorsForm> Cursors;
    std::unique_ptr<TNewActionForm> NewActionForm;
    std::unique_ptr<TEditEventsForm> EditEventsForm;
};
