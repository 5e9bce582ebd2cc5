#pragma once
// The magazine windows: the image magazine (also the background magazine),
// the animation magazine and the sound magazine. Each shows one magazine of
// the working copy, imports into it, deletes what is not in use and hands
// the picked names to its caller.
//
//     TImageMagazineForm &images = ...;
//     images.SetKind(TImageMagazineForm::mkImage);     // or mkBackground
//     images.SelectedName = item->ImageName();         // pre-selected line
//     if (images.ShowMagazine() == TMagazineForm::mrInsert)
//         use(images.SelectedName);
//
// Every change goes through the media commands (media/imageimport.h,
// animimport.h, soundimport.h, mediaremove.h); questions are asked through
// Questions, the message box unless a caller installs another.
#include "editor/stdorvitform.h"
#include "base/questions.h"
#include "media/magazine.h"

#include <QStringList>
#include <QTimer>
#include <memory>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class TBmpButton;
class TClearPaintBox;

class TMagazineForm : public TStdOrvitForm
{
    Q_OBJECT
public:
    enum TShowResult { mrInsert = 1, mrClose = 2 };
    static constexpr int PreviewLeft = 246, PreviewTop = 57, PreviewSize = 80;

    TMagazineForm(TMagazine &magazine, QWidget *parent = nullptr);
    ~TMagazineForm() override;

    TMagazine &Magazine() const { return FMagazine; }

    // Shows the window modally with SelectedName pre-selected; 1 for
    // Insert, 2 for Close.
    int ShowMagazine();

    // The outputs of Insert (and the name to pre-select before showing).
    QString SelectedName;
    QStringList SelectedNames;

    // The questions of imports and deletes (the message box by default).
    TQuestions *Questions = nullptr;

    // The open dialog's filter (Qt's form, ";;" between filters) and the
    // directory it opens in (the last import directory).
    QString ImportFilter;
    QString ImportDirectory;
    // The setting that keeps ImportDirectory for the next run.
    QString *ImportDirSetting = nullptr;

    // Controls, for the caller and for tests.
    QListWidget *ObjectListBox = nullptr;
    QPlainTextEdit *InfoBox = nullptr;
    TBmpButton *ImportButton = nullptr;
    TBmpButton *DeleteButton = nullptr;
    TBmpButton *InsertButton = nullptr;
    TBmpButton *CloseButton = nullptr;
    TBmpButton *LibraryButton = nullptr;

    // The names of the selected lines, in list order.
    QStringList SelectedLines() const;
    // Selects exactly the lines of these names.
    void SelectNames(const QStringList &names);

    // In slot order: the operations the variants change.
    virtual void RemoveBtnClick();
    virtual void SetupMagazine() {}
    virtual void LoadItems();
    virtual void SaveItem();
    virtual void UpdateSelection();
    // Imports the chosen files with the hourglass and, for several files,
    // a progress window whose Cancel stops before the next file; the
    // imported names end up selected.
    virtual void ImportFiles(const QStringList &files);
    virtual bool DeleteItem(const QString &name, bool &twinConfirmed);
    virtual void RestoreItem(const QString &name);

signals:
    // Library was pressed (the application object opens the search engine
    // or the sound library window).
    void libraryRequested();

protected:
    // The import of one kind: the variant calls its media command.
    virtual QStringList ImportChosen(const QStringList &files, const std::function<bool(int, int)> &progress) = 0;
    // Insert has set SelectedName and SelectedNames.
    virtual void NamesPicked() {}
    // Stops a playing sound (sound window).
    virtual void StopSounds() {}
    // Shows the info-bar text of the Delete button: why it is dimmed.
    void ShowDeleteReason();
    // The Library button reads category + " Library" (image and animation windows).
    void SetLibraryCaption(const QString &category);
    // Sets a font in which the button's caption fits its face.
    void FitCaption(TBmpButton *button);
    // Makes a button of the frame's single-button look with a caption.
    TBmpButton *MakeButton(const QString &objectName, const QString &caption, int x, int y);

    void ImportClick();
    void InsertClick();
    void CancelClick() override;
    bool KeyDown(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void DrawBottomCurve(QPainter &painter) override;

    bool FClickSelection = false; // the selection change came from the mouse
    bool FDeleteReasonShown = false; // the info bar says why Delete is dimmed

private:
    TMagazine &FMagazine;
    std::unique_ptr<TQuestions> FMsgQuestions;
    bool FLoading = false;
};

// The image and background magazine, with Paste and Flip & Duplicate.
class TImageMagazineForm : public TMagazineForm
{
    Q_OBJECT
public:
    enum TKind { mkImage, mkBackground };

    explicit TImageMagazineForm(QWidget *parent = nullptr);
    TImageMagazineForm(TMagazine &magazine, QWidget *parent);

    // Caption and title: "Image Magazine" or "Background Magazine"; the
    // Library button names the library of that kind.
    void SetKind(TKind kind);
    TKind Kind() const { return FKind; }

    TBmpButton *PasteButton = nullptr;
    TBmpButton *FlipButton = nullptr;
    TClearPaintBox *Preview = nullptr;

    // The frames the preview shows for the single selected line (the
    // transparent colour in the window's colour) and where it draws them.
    QList<QImage> PreviewFrames;
    int PreviewFrame = 0;
    QRect PreviewPlace;

    void UpdateSelection() override;
    void PasteClick();
    void FlipClick();
    virtual void ShowItemInfo(const QString &name);

protected:
    QStringList ImportChosen(const QStringList &files, const std::function<bool(int, int)> &progress) override;
    void hideEvent(QHideEvent *event) override;
    bool KeyDown(QKeyEvent *event) override;
    void PaintPreview(QPainter &painter);
    void ClearPreview();

private:
    TKind FKind = mkImage;
};

// The animation magazine: the preview cycles the frames every 120 ms.
class TAnimMagazineForm : public TImageMagazineForm
{
    Q_OBJECT
public:
    static constexpr int FrameInterval = 120;

    explicit TAnimMagazineForm(QWidget *parent = nullptr);

    // The frame count of SelectedName after Insert, and of each of
    // SelectedNames.
    int SelectedFrames = 0;
    QList<int> SelectedFrameCounts;

    void ShowItemInfo(const QString &name) override;
    void UpdateSelection() override;
    void NextFrame();

protected:
    QStringList ImportChosen(const QStringList &files, const std::function<bool(int, int)> &progress) override;
    void NamesPicked() override;

private:
    QTimer FFrameTimer;
};

// The sound magazine: the speaker plays the selected sound, Play Loop loops
// it, and "Insert as loop" is read by the play-sound dialog.
class TSoundMagazineForm : public TMagazineForm
{
    Q_OBJECT
public:
    explicit TSoundMagazineForm(QWidget *parent = nullptr);

    TBmpButton *PlayLoopButton = nullptr;
    TBmpButton *SpeakerButton = nullptr;
    QCheckBox *InsertAsLoopBox = nullptr;
    bool Looping() const { return FLooping; }

    void UpdateSelection() override;
    void PlayLoopClick();
    void SpeakerClick();

protected:
    QStringList ImportChosen(const QStringList &files, const std::function<bool(int, int)> &progress) override;
    void StopSounds() override;

private:
    QString SelectedFile() const;
    bool FLooping = false;
};

// The sound choice of the event dialogs: shows the sound magazine with
// current pre-selected; true on Insert, with the picked name and whether it
// is to loop.
bool ChooseSound(TSoundMagazineForm &form, const QString &current, QString &sound, bool &loop);
