#pragma once
// TSoundForm: the sound library window. It browses the library sounds of
// the sound list ("sound.txt") by category (the three tabs) and group (the
// painted group panel with its arrows), plays the sound clicked once or, with
// "Play Loop", over and over, and collects sounds in its add list. OK hands
// the list to the caller, which copies the sounds into the sound magazine.
//
//     TLibItemsCont sounds;
//     if (OpenSoundLibrary(form, sounds) == TSoundForm::srOk)
//         ImportFromSearch(SoundMagazine(), sounds, questions);
//
// The category, group and scroll position stay as the user left them
// between openings; the add list and the loop state start empty each time.
#include "editor/stdorvitform.h"
#include "media/libitems.h"
#include "media/soundlist.h"

#include <QList>
#include <QStringList>
#include <array>

class QListWidget;
class TBmpButton;
class TClearPaintBox;

class TSoundForm : public TStdOrvitForm
{
    Q_OBJECT
public:
    enum TShowResult { srOk = 1, srCancel = 2, srLibraryMissing = 3 };
    enum TCategory { scVoice = 0, scMusic = 1, scEffects = 2 };
    // More groups than this and the arrow buttons show; an arrow moves by
    // ArrowStep groups.
    static constexpr int GroupsWithoutArrows = 9;
    static constexpr int ArrowStep = 8;
    // Where the group names start in the panel.
    static constexpr int GroupTextLeft = 15, GroupTextTop = 21;

    explicit TSoundForm(QWidget *parent = nullptr);
    ~TSoundForm() override;

    // Shows the window modally over an empty add list; 1 OK, 2 Cancel.
    // The add list is empty unless the result is 1.
    int Execute();

    // The sounds collected, in the order they were added.
    TLibItemsCont &AddList() { return FAddList; }

    int Category() const { return FCategory; }
    QString CurrentGroup() const { return FCurrentGroup; }
    int ScrollOffset() const { return FScrollOffset; }
    // The height of a line of the group panel: the text height of its font + 10.
    int LineHeight() const;
    bool Looping() const { return FLooping; }
    // The media path of the sound clicked last ("deflib\sound\bark").
    QString CurrentSound() const { return FCurrentSound; }
    // The groups of the current category, sorted.
    QStringList Groups() const;

    void SelectCategory(int category);
    void SelectGroup(const QString &group, bool forced);
    void ScrollGroups(int direction); // -1 up, +1 down

    // Controls, for tests.
    std::array<TBmpButton *, 3> CategoryTabs{}; // by TCategory
    TClearPaintBox *GroupPanel = nullptr;
    TBmpButton *UpArrow = nullptr;
    TBmpButton *DownArrow = nullptr;
    QListWidget *SoundListBox = nullptr;
    TBmpButton *PlayLoopButton = nullptr;
    TBmpButton *AddButton = nullptr;

    // The panel's y of a group line (0 the first shown).
    int GroupLineTop(int line) const { return GroupTextTop + line * LineHeight(); }

protected:
    void OkClick() override;
    void CancelClick() override;
    void ComposeBackground(QPainter &painter) override;
    void hideEvent(QHideEvent *event) override;

private:
    TBmpButton *MakeButton(const QString &objectName, const QString &caption, int x, int y);
    QFont GroupFont() const;
    void PaintGroups(QPainter &painter);
    void GroupMouseDown(QMouseEvent *event);
    void SoundClicked();
    void PlayLoopClick();
    void AddClick();
    void SetOkState();
    void StopSounds();
    void SetHelpNumbers();
    const TSoundRec *RecordNamed(const QString &name) const;

    TLibItemsCont FAddList;
    int FCategory = -1;
    QString FCurrentGroup;
    int FScrollOffset = 0;
    QList<TSoundRec> FGroupRecords; // the current group's records
    QString FCurrentSound;
    bool FLooping = false;
};

// Opens the sound library over an empty add list: 1 OK (sounds holds what
// was collected), 2 Cancel (sounds is empty), or 3 when the built-in
// library's folder does not exist ("Can not find " + folder shown, nothing
// else happens). Loads the library indexes when they are not loaded yet.
int OpenSoundLibrary(TSoundForm &form, TLibItemsCont &sounds);
