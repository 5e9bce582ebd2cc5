#pragma once
// TMainForm: the editor's main window. Top to bottom: the menu bar, the
// upper tool strip (add-item buttons on the left; scene box, play and stop
// for the scene and the whole card, rewind, the frame buttons and the frame
// box on the right), the stage area with the stage view centred in it, the
// lower tool strip (the property strip where the property panels go, the
// cast list with its arrows) and the info bar with the item count.
//
// The window shows the application's open card and forwards every command
// to it (TCardDocument and its command objects); it holds no editing logic.
// Menu entries are QActions named after their handlers ("MIFileSave"); the
// windows built on this one find them with Action(name) and connect to the
// entries whose windows they bring.
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class TBezierForm;
class TBmpButton;
class TCardDocument;
class TCastList;
class TClearPanel;
class TEditorApp;
class TPropertyStrip;
class TStageView;
class TStageInput;

class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    // The window's modes: 0 until it is first painted, then the playback's
    // edit mode (1 editing, 2 rubber band, 3 path drawing, 4 playing).
    enum TMode { mdCreated = 0, mdEditing = 1, mdRubberBand = 2, mdPathDrawing = 3, mdPlaying = 4 };

    TMainForm(TEditorApp &app, TCardDocument &document);
    ~TMainForm() override;

    int Mode() const;
    TCardDocument &Document() { return FDocument; }

    // A menu entry by its object name; nullptr for an unknown name.
    QAction *Action(const QString &name) const;
    // Every menu entry of the menu bar with an object name, in menu order.
    QList<QAction *> MenuEntries() const;
    // Enables, checks and captions the menu entries for the mode and the
    // selection (also run as each menu opens).
    void UpdateMenus();

    TStageView *StageView() const { return FStageView; }
    TStageInput *StageInput() const { return FStageInput; }
    // The path editor on the stage view.
    TBezierForm *BezierForm() const { return FBezierForm; }
    TCastList *CastList() const { return FCastList; }
    // The band of the lower tool strip that holds the property panels.
    TPropertyStrip *PropertyStrip() const { return FPropertyStrip; }
    QScrollArea *StageArea() const { return FStageArea; }
    QLabel *InfoLabel() const { return FInfoLabel; }
    QLabel *ItemCountLabel() const { return FItemCount; }
    QLineEdit *FrameBox() const { return FFrameBox; }
    QComboBox *SceneBox() const { return FSceneBox; }
    TBmpButton *Button(const QString &name) const;
    QTimer &PlayTimer() { return FPlayTimer; }

    // "Sitelarks - " name ": " scene, " (unlinked)" for a scene that cannot be
    // reached from the first one.
    QString CaptionText() const;
    void SetCaption();
    // Shows an info-bar text by its number (Part of the info-bar wiring).
    void ShowInfo(int number);

    // The save-changes question; true when the caller may go on.
    bool QuerySaveChanges();
    // Opens a card file as Open does, without the dialog (command line,
    // dropped files). A card that cannot be read leaves the open one.
    bool OpenCard(const QString &path);
    // Runs a command with the general error handling: an error it does not
    // handle itself is shown in the message box and the editor goes on.
    void RunCommand(const std::function<void()> &command);

    // The window layout (runs on every resize while visible).
    void LayoutWindow();

    // The start-up window and its choice (at start and on New); the main
    // window has the activation again afterwards.
    void RunStartup();

    // --- the commands of the menu bar ---
    void FileNew();
    void FileOpen();
    bool FileSave();
    bool FileSaveAs();
    void FileSnapshot();
    void FilePreview();
    void FileEstimate();
    void FileExport();
    void FileExportAdPackage();
    void FileQuit();
    // The media commands: the magazine windows and the transparent colour.
    void FileImportMedia();
    void InsertImage();
    void InsertAnimation();
    void InsertBackground();
    // The Libraries menu's "&Image", "&Animation" and "&Background": the
    // search engine window; after its OK the chosen object is an item at the
    // stage centre, or the current scene's background picture.
    void LibraryImage();
    void LibraryAnimation();
    void LibraryBackground();
    // Insert > Text: the text window on a new text; OK adds the item.
    void InsertText();
    // "Rep&lace" (and a double click on an item): the text window for a
    // text item, the magazine of its kind for an image or animation, the
    // background's magazine when the stage is selected.
    void ReplaceItem();
    void EditTransparentColor();
    void StopPlaying();

    // Minimum client size: the strips, the info bar and 150 pixels of stage.
    QSize MinimumClientSize() const;

    static constexpr int UpperStripHeight = 61;
    static constexpr int InfoBarHeight = 18;
    static constexpr int LowerStripHeight = 96;
    // The property strip: its left end, the middle stretched to 262, its right end.
    static constexpr int PropertyStripWidth = 12 + 262 + 12;
    static constexpr int StageMargin = 20;

signals:
    void quitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildStrips();
    void BuildMenus();
    void BuildGeneratedMenus(QMenu *item);
    void ConnectDocument();
    QAction *AddEntry(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut,
                      int help, const std::function<void()> &command = {});
    QMenu *AddMenu(QMenu *parent, const QString &name, const QString &caption, int help);
    void FillSceneBox();
    void FillGotoScene();
    void UpdateFrameBox();
    void UpdateItemCount();
    void UpdatePlayButtons();
    void PlayChanged(bool playing);
    void PlayTick();
    void LayoutStage();
    void LayoutLowerStrip();
    void CommitFrameBox();
    void StageResized();
    QString AskSaveAsPath();

    TEditorApp &FApp;
    TCardDocument &FDocument;
    QHash<QString, QAction *> FActions;
    QList<QAction *> FEntries;
    QHash<QString, TBmpButton *> FButtons;
    QList<QMenu *> FTopMenus;
    QMenu *FGotoScene = nullptr;

    QWidget *FCentral = nullptr;
    TClearPanel *FUpperStrip = nullptr;
    QWidget *FUpperLeft = nullptr;
    QWidget *FUpperRight = nullptr;
    QScrollArea *FStageArea = nullptr;
    QWidget *FStageHolder = nullptr;
    TStageView *FStageView = nullptr;
    TStageInput *FStageInput = nullptr;
    TBezierForm *FBezierForm = nullptr;
    TClearPanel *FLowerStrip = nullptr;
    TPropertyStrip *FPropertyStrip = nullptr;
    TCastList *FCastList = nullptr;
    QWidget *FInfoBar = nullptr;
    QLabel *FInfoLabel = nullptr;
    QLabel *FItemCount = nullptr;
    QComboBox *FSceneBox = nullptr;
    QLineEdit *FFrameBox = nullptr;

    QTimer FPlayTimer;
    QTimer FTimelineTimer;
    bool FPainted = false;
    bool FClosingByQuit = false;
};
