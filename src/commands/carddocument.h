#pragma once
// The open card as a document: the card model, the project file it belongs
// to, and New, Open and Save over the working copy in the instance temp
// directory. The editor window shows it and forwards commands to it; the
// command line and the tests use it without any window.
#include "document/card.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>

class TEventEditing;
class TItemClipboard;
class TMaskedBitmap;
class TPlaybackEngine;
class TPropertyCommands;
class TStageEditor;
class TStageProperties;
class TUndoHistory;

// The card as the save-changes question compares it: the value of every
// line a memory stream writes for it, after ParseValueLine, one after the
// other in one string with where each ends (a list of lines would take a
// string of its own for each, a million for a large card).
struct TCardSnapshot
{
    QString Values;
    QList<qsizetype> Ends;

    // From lines as a memory stream holds them.
    static TCardSnapshot OfLines(const QStringList &lines);
    void Append(QStringView line);
    bool IsEmpty() const { return Ends.isEmpty(); }
    bool operator==(const TCardSnapshot &) const = default;
};

class TCardDocument : public QObject
{
    Q_OBJECT

public:
    // Starts with a fresh card in memory; the working copy is left alone
    // until NewEmptyProject or OpenProject. The card's scenes, items and
    // events reach the card through their owners, so documents do not get in
    // each other's way; the working copy and the three magazines are still
    // one per process (see WorkingDir).
    explicit TCardDocument(QObject *parent = nullptr);
    ~TCardDocument() override;

    TCard &Card() { return FCard; }
    const TCard &Card() const { return FCard; }

    // The editing commands of the open card: undo and redo, the item
    // clipboard, the stage editing, and the playback with the seek that
    // follows every edit (its compositions come out as stageChanged).
    TUndoHistory &History() { return *FHistory; }
    const TUndoHistory &History() const { return *FHistory; }
    TItemClipboard &Clipboard() { return *FClipboard; }
    const TItemClipboard &Clipboard() const { return *FClipboard; }
    TStageEditor &Editing() { return *FEditing; }
    const TStageEditor &Editing() const { return *FEditing; }
    TPlaybackEngine &Playback() { return *FPlayback; }
    const TPlaybackEngine &Playback() const { return *FPlayback; }
    // The commands of the property panels and the "&Item" menu, of the stage
    // panel, and of the events and their markers.
    TPropertyCommands &Properties() { return *FProperties; }
    const TPropertyCommands &Properties() const { return *FProperties; }
    TStageProperties &StageProperties() { return *FStageProperties; }
    const TStageProperties &StageProperties() const { return *FStageProperties; }
    TEventEditing &Events() { return *FEvents; }
    const TEventEditing &Events() const { return *FEvents; }

    QString ProjectFile;       // full path; empty for a card never saved
    QString ProjectName;       // caption: "Untitled", the file name, or empty after a failed read
    // Entries of the project file last opened that could not be read (a
    // cut-off or damaged archive): the card opened without them.
    QStringList UnreadEntries;
    TCardSnapshot SavedSnapshot; // the card as last saved, opened or created
    QStringList SavedMedia;    // the magazines' records then (MediaSnapshot)

    // A new card over an emptied working copy with empty magazines.
    void NewEmptyProject();

    // Opens a project file. The archive header is checked before anything is
    // touched; the file is unpacked next to the working copy and only then
    // replaces it. Answers true when the card file was read. A card file that
    // is missing or not a card file leaves a new empty card (ProjectName
    // empty); any other failure leaves the card that was open, with its
    // media, as it was. Every failure is reported through ReportMessage;
    // entries of the archive that could not be read are reported as a
    // "Warning" and kept in UnreadEntries.
    // fromDialog: the path came from the open dialog (CardOpenDir follows it).
    bool OpenProject(const QString &path, bool fromDialog = false);

    // Writes the magazines and the card file and packs the working copy into
    // ProjectFile. False when ProjectFile is empty (the caller runs Save As)
    // or when saving failed (reported; the previous project file is kept and
    // the card still counts as modified).
    bool Save();
    // Save under a path chosen by the caller's dialog: ProjectFile,
    // ProjectName and the CardSaveDir setting follow it.
    bool SaveAs(const QString &path);

    // Writes the card file "Card.Dat" of the working copy, exactly as Save
    // does, and answers its path. Throws SitelarksError when it fails.
    QString WriteCardFile();

    // The save-changes comparison: the card now against SavedSnapshot, line
    // by line after ParseValueLine (Snapshot), and the magazines against
    // SavedMedia (media imported or deleted since are saved with the card,
    // so without this they were lost on quitting without a question).
    bool IsModified() const;
    void TakeSavedSnapshot();
    // One line per record of the three magazines: its kind, name, file, size
    // and whether it was deleted.
    static QStringList MediaSnapshot();
    // The card body as a memory stream writes it ("Ver970609", size, scenes).
    QStringList CardSnapshot() const;
    // The same, as the save-changes comparison keeps it.
    TCardSnapshot Snapshot() const;

    // Turns the open card into an unsaved "Untitled" one (templates).
    void ForgetProjectFile();

    // Opens a template's project file as a new card: "Untitled", no project
    // file, nothing to save until it changes. Save As refuses to write over
    // the template file; the CardOpenDir setting is left as it was. Answers
    // what OpenProject answers; whatever card a failure leaves has no
    // project file either, so a later Save never reaches the template.
    bool OpenTemplate(const QString &path);
    QString TemplateFile; // the template the open card came from; empty otherwise

    // The working copy's folder (the instance temp directory, "/"-ended).
    static QString WorkingDir();

signals:
    void cardChanged();                   // the whole card was replaced
    void sceneChanged();                  // another scene is current
    void sceneListChanged();              // scenes added, removed or renamed
    void frameChanged(qint32 frame);
    void selectionChanged();
    void captionChanged(const QString &projectName);
    // Every message reported by the document's commands, after ReportMessage.
    void messageShown(const QString &title, const QString &text);
    void stageChanged();    // the stage was composed again: repaint it
    void panelsChanged();   // refill the property panels for the selection
    void castListChanged(); // redraw the item list, scrolled to the selected item
    void editMenuChanged(); // undo, redo or paste became available or not
    void captureChanged(bool on);        // a drag began (confine the pointer) or ended
    void pointToShow(QPoint stagePoint); // scroll the stage view to show the point

private:
    void OnCardChange(TCardChange change);
    bool ReadCardFile();
    void AnnounceCard();

    // The placeholder picture and the default cursor stay in the picture pool
    // for as long as a card is open, so new items never load them again.
    TMaskedBitmap *FDummyPicture = nullptr;
    TMaskedBitmap *FDefaultCursor = nullptr;
    TCard FCard;
    bool FQuiet = false; // signals held back while a command replaces the card
    // Made after the card and gone before it.
    std::unique_ptr<TPlaybackEngine> FPlayback;
    std::unique_ptr<TUndoHistory> FHistory;
    std::unique_ptr<TItemClipboard> FClipboard;
    std::unique_ptr<TStageEditor> FEditing;
    std::unique_ptr<TPropertyCommands> FProperties;
    std::unique_ptr<TStageProperties> FStageProperties;
    std::unique_ptr<TEventEditing> FEvents;
};
