#include "commands/carddocument.h"

#include "base/error.h"
#include "document/gfxitem.h"
#include "document/maskedbitmap.h"
#include "base/messages.h"
#include "document/projectarchive.h"
#include "document/refcontainer.h"
#include "document/scene.h"
#include "document/textstr.h"
#include "media/magazine.h"
#include "media/mediadb.h"
#include "motion/playback.h"
#include "commands/clipboard.h"
#include "commands/eventediting.h"
#include "commands/propertycommands.h"
#include "commands/propertypanels.h"
#include "base/settings.h"
#include "commands/stageediting.h"
#include "commands/stageproperties.h"
#include "base/tempdir.h"
#include "commands/undohistory.h"
#include "commands/workingcopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace {

const QString Untitled = QStringLiteral("Untitled");
const QString CardFileName = QStringLiteral("Card.Dat");

// The card file of a folder, found without regard to letter case ("Card.dat"
// is what is looked for, "Card.Dat" what is written); empty when missing.
QString FindCardFile(const QString &dir)
{
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names)
        if (name.compare(CardFileName, Qt::CaseInsensitive) == 0)
            return dir + name;
    return {};
}

enum class TCardLayout { NotACard, Current, Old };

TCardLayout CardLayoutOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SitelarksError(QStringLiteral("Cannot open %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray start = file.read(10);
    if (start.size() < 10)
        return TCardLayout::NotACard;
    if (start.startsWith(ProjectArchiveHeader))
        return TCardLayout::Current;
    if (start.startsWith(OldProjectArchiveHeader))
        return TCardLayout::Old;
    return TCardLayout::NotACard;
}

QString FolderOf(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The import folders of the magazines are written to the magazine files but
// not read back; they are carried across a reload by hand.
std::array<TMagazine *, 3> Magazines()
{
    return {&ImageMagazine(), &AnimMagazine(), &SoundMagazine()};
}

std::array<QString, 3> MagazineLastDirs()
{
    std::array<QString, 3> dirs;
    for (size_t i = 0; i < dirs.size(); ++i)
        dirs[i] = Magazines()[i]->LastDir();
    return dirs;
}

void RestoreMagazineLastDirs(const std::array<QString, 3> &dirs)
{
    for (size_t i = 0; i < dirs.size(); ++i)
        Magazines()[i]->SetLastDir(dirs[i]);
}

// Holds the document's signals back while a command replaces the card, so
// the window redraws once, at the end.
class TQuietScope
{
public:
    explicit TQuietScope(bool &flag) : FFlag(flag), FPrevious(flag) { FFlag = true; }
    ~TQuietScope() { FFlag = FPrevious; }

private:
    bool &FFlag;
    bool FPrevious;
};

// Passes every message reported while a command runs on to the document's
// messageShown signal as well.
class TForwardMessages
{
public:
    explicit TForwardMessages(TCardDocument *document)
    {
        FPrevious = SetMessageHandler([this, document](const QString &title, const QString &text) {
            if (FPrevious) {
                FPrevious(title, text);
            } else {
                const TMessageHandler mine = SetMessageHandler(nullptr);
                ReportMessage(title, text); // the default: stderr
                SetMessageHandler(mine);
            }
            emit document->messageShown(title, text);
        });
    }
    ~TForwardMessages() { SetMessageHandler(FPrevious); }
    TForwardMessages(const TForwardMessages &) = delete;
    TForwardMessages &operator=(const TForwardMessages &) = delete;

private:
    TMessageHandler FPrevious;
};

// The card's files of the working copy are replaced by those kept in backup.
bool PutBackCardFiles(const QString &work, const QString &backup)
{
    ClearCardFiles(work);
    return MoveCardFiles(backup, work);
}

void Report(const QString &title, const QString &text)
{
    ReportMessage(title, text);
}

} // namespace

// -------------------------------------------------------------------------

TCardDocument::TCardDocument(QObject *parent) : QObject(parent)
{
    FDummyPicture = AcquirePicture(QStringLiteral("DummyBmp"), [](TMaskedBitmap &picture) { picture.LoadPlaceholder(); });
    const QString cursorKey = DefaultCursorName + QStringLiteral(".bmp");
    FDefaultCursor = AcquirePicture(cursorKey, [&](TMaskedBitmap &picture) { picture.LoadFromFile(cursorKey); });
    ProjectName = Untitled;
    FPlayback = std::make_unique<TPlaybackEngine>(FCard);
    FHistory = std::make_unique<TUndoHistory>(*this);
    FClipboard = std::make_unique<TItemClipboard>(*this);
    FEditing = std::make_unique<TStageEditor>(*this);
    FProperties = std::make_unique<TPropertyCommands>(*this);
    FStageProperties = std::make_unique<TStageProperties>(*this);
    FEvents = std::make_unique<TEventEditing>(*this);
    FPlayback->OnCompose = [this] { emit stageChanged(); };
    FPlayback->OnUndoStep = [this](qint32 code) { FHistory->RecordUndo(static_cast<quint8>(code)); };
    FCard.OnChange = [this](TCardChange change) { OnCardChange(change); };
    TakeSavedSnapshot();
}

TCardDocument::~TCardDocument()
{
    FCard.OnChange = nullptr;
    ReleasePicture(FDefaultCursor);
    ReleasePicture(FDummyPicture);
}

QString TCardDocument::WorkingDir()
{
    return Settings().InstanceTempDir;
}

void TCardDocument::OnCardChange(TCardChange change)
{
    switch (change) {
    case TCardChange::NewCard:
        SavedSnapshot = TCardSnapshot();
        FHistory->Clear();
        FClipboard->Clear();
        // Nothing selected but the stage, whose panel shows.
        FEditing->FHitKind = hkStage;
        FEditing->FHitIndex = 0;
        FEditing->PanelMode = pmBackground;
        if (!FQuiet) {
            emit editMenuChanged();
            emit cardChanged();
        }
        break;
    case TCardChange::SelectionCleared:
        if (!FQuiet)
            emit selectionChanged();
        break;
    case TCardChange::Scene:
        if (!FQuiet)
            emit sceneChanged();
        break;
    case TCardChange::SceneList:
        if (!FQuiet)
            emit sceneListChanged();
        break;
    case TCardChange::Frame:
        if (!FQuiet)
            emit frameChanged(FCard.CurrentFrame);
        break;
    }
}

void TCardDocument::AnnounceCard()
{
    emit cardChanged();
    emit sceneListChanged();
    emit sceneChanged();
    emit selectionChanged();
    emit frameChanged(FCard.CurrentFrame);
    emit captionChanged(ProjectName);
}

// ------------------------------------------------------------- snapshots

QStringList TCardDocument::CardSnapshot() const
{
    TTextStrMem stream;
    stream.Mode = smProject;
    FCard.WriteCardBody(stream);
    return stream.FLines;
}

namespace {

// A stream that only writes, into a snapshot: what a memory stream would
// hold as lines, each kept as its value.
class TSnapshotStream : public TTextStr
{
public:
    explicit TSnapshotStream(TCardSnapshot &snapshot) : FSnapshot(snapshot) {}

    QString ReadLn() override { return QString(); }
    qint32 ReadLong() override { return 0; }
    bool ReadBool() override { return false; }
    void Reset() override {}
    void Rewrite() override { FSnapshot = TCardSnapshot(); }
    qint64 ValuesLeft() const override { return 0; }

protected:
    void WriteText(const QString &, const QString &text, bool) override { FSnapshot.Append(text); }

private:
    TCardSnapshot &FSnapshot;
};

} // namespace

TCardSnapshot TCardSnapshot::OfLines(const QStringList &lines)
{
    TCardSnapshot snapshot;
    for (const QString &line : lines)
        snapshot.Append(line);
    return snapshot;
}

void TCardSnapshot::Append(QStringView line)
{
    Values += ValueOfLine(line);
    Ends.append(Values.size());
}

TCardSnapshot TCardDocument::Snapshot() const
{
    TCardSnapshot snapshot;
    TSnapshotStream stream(snapshot);
    stream.Mode = smProject;
    FCard.WriteCardBody(stream);
    return snapshot;
}

QStringList TCardDocument::MediaSnapshot()
{
    QStringList lines;
    for (const TMagazine *magazine : {&ImageMagazine(), &AnimMagazine(), &SoundMagazine()})
        for (int i = 0; i < magazine->Count(); ++i) {
            const TBaseMediaDB *record = magazine->Item(i);
            lines << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(int(magazine->Kind()))
                         .arg(record->FName, record->FFileName)
                         .arg(record->FFileSize)
                         .arg(int(record->FRemoved));
        }
    return lines;
}

void TCardDocument::TakeSavedSnapshot()
{
    SavedSnapshot = Snapshot();
    SavedMedia = MediaSnapshot();
}

bool TCardDocument::IsModified() const
{
    return MediaSnapshot() != SavedMedia || Snapshot() != SavedSnapshot;
}

// ------------------------------------------------------------------- New

void TCardDocument::NewEmptyProject()
{
    TForwardMessages forward(this);
    UnreadEntries.clear();
    {
        TQuietScope quiet(FQuiet);
        ProjectName = Untitled;
        ProjectFile.clear();
        TemplateFile.clear();
        EmptyWorkingDir(WorkingDir());
        CreateMediaFolders(WorkingDir());
        LoadAllMagazines();
        FCard.NewCard();
        TakeSavedSnapshot();
    }
    AnnounceCard();
}

void TCardDocument::ForgetProjectFile()
{
    ProjectName = Untitled;
    ProjectFile.clear();
    emit captionChanged(ProjectName);
}

bool TCardDocument::OpenTemplate(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString file = QFileInfo(path).absoluteFilePath();
    const QString openDir = Settings().CardOpenDir;
    const bool read = OpenProject(file);
    Settings().CardOpenDir = openDir;
    if (ProjectFile == file || ProjectName.isEmpty()) {
        ForgetProjectFile();
        TemplateFile = file;
    }
    return read;
}

// ------------------------------------------------------------------ Save

bool TCardDocument::Save()
{
    if (ProjectFile.isEmpty())
        return false;
    TForwardMessages forward(this);
    const QString work = WorkingDir();
    try {
        SaveAllMagazines();
        WriteCardFile();
    } catch (const SitelarksError &e) {
        Report(QStringLiteral("Error"), e.Text());
        return false;
    }
    const QFileInfoList folders = QDir(work).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &folder : folders)
        if (folder.fileName().compare(QLatin1String("preview"), Qt::CaseInsensitive) == 0)
            ClearDirectory(folder.filePath());
    if (!PackDirectory(work, ProjectFile))
        return false; // reported; the card stays modified: nothing was saved
    TakeSavedSnapshot();
    return true;
}

QString TCardDocument::WriteCardFile()
{
    const QString work = WorkingDir();
    // One card file only, whatever case an older archive gave it.
    const QString existing = FindCardFile(work);
    if (!existing.isEmpty() && QFileInfo(existing).fileName() != CardFileName)
        QFile::remove(existing);
    TTextStrFile card(work + CardFileName);
    card.Mode = smProject;
    card.Rewrite();
    FCard.WriteCardBody(card);
    card.Close();
    return card.FileName();
}

bool TCardDocument::SaveAs(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (!TemplateFile.isEmpty() && QFileInfo(path) == QFileInfo(TemplateFile)) {
        TForwardMessages forward(this);
        Report(QStringLiteral("Error"),
               QStringLiteral("A template is never written over; save the card under another name"));
        return false;
    }
    ProjectFile = QFileInfo(path).absoluteFilePath();
    Settings().CardSaveDir = FolderOf(ProjectFile);
    ProjectName = QFileInfo(ProjectFile).fileName();
    const bool saved = Save();
    emit captionChanged(ProjectName);
    return saved;
}

// ------------------------------------------------------------------ Open

bool TCardDocument::OpenProject(const QString &path, bool fromDialog)
{
    if (path.isEmpty())
        return false;
    TForwardMessages forward(this);
    const QString work = WorkingDir();
    const QString staging = StagingDir(work);
    const QString backup = BackupDir(work);
    const QString projectFile = QFileInfo(path).absoluteFilePath();

    // 1. Nothing is touched before the file is known to be a project archive.
    try {
        if (!ArchiveHeaderAccepted(projectFile)) {
            Report(QStringLiteral("Error"), QStringLiteral("Not a Sitelarks Project"));
            return false;
        }
    } catch (const SitelarksError &e) {
        Report(QStringLiteral("Error"), e.Text());
        return false;
    }
    Settings().CardOpenDir = QDir::currentPath() + u'/';

    // 2. Unpack beside the working copy; over a working copy that holds
    // nothing yet (a new card with no media), straight into it: there is no
    // file to keep for going back, and a read-only run writes only the card.
    const bool direct = ImageMagazine().Count() == 0 && AnimMagazine().Count() == 0
                        && SoundMagazine().Count() == 0 && HoldsOnlyEmptyMediaFolders(work);
    const QString unpackInto = direct ? work : staging;
    // Back to the new card's empty folders after a failure when unpacking
    // straight in; the reason when they cannot be made again.
    const auto emptyAgain = [&work]() -> QString {
        EmptyWorkingDir(work);
        try {
            CreateMediaFolders(work);
        } catch (const SitelarksError &e) {
            return u'\n' + e.Text();
        }
        return {};
    };
    QStringList unread;
    try {
        if (!direct) {
            ClearDirectory(staging);
            ClearDirectory(backup);
            CreateMediaFolders(staging);
        }
        UnpackArchive(projectFile, unpackInto, &unread);
    } catch (const SitelarksError &e) {
        QString text = e.Text();
        if (direct)
            text += emptyAgain();
        else
            ClearDirectory(staging);
        Report(QStringLiteral("Error"), text);
        return false;
    }

    // 3. Keep what is needed to put the open card back.
    const QStringList previousCard = CardSnapshot();
    const TCardSnapshot previousSaved = SavedSnapshot;
    const QStringList previousSavedMedia = SavedMedia;
    const QString previousFile = ProjectFile, previousName = ProjectName;
    const qint32 previousScene = FCard.CurrentSceneIndex, previousFrame = FCard.CurrentFrame;
    const std::array<QString, 3> lastDirs = MagazineLastDirs();
    if (!direct) {
        try {
            SaveAllMagazines();
        } catch (const SitelarksError &e) {
            ClearDirectory(staging);
            Report(QStringLiteral("Error"), e.Text());
            return false;
        }

        // 4. Swap the unpacked files in, the previous ones out (renames only).
        const bool movedOut = MoveCardFiles(work, backup);
        if (!movedOut || !MoveCardFiles(staging, work)) {
            ClearDirectory(staging);
            QString text = QStringLiteral("Cannot replace the working copy in ") + QDir::toNativeSeparators(work);
            // Half moved out: the rest is still in place and must stay.
            if (movedOut ? PutBackCardFiles(work, backup) : MoveCardFiles(backup, work))
                ClearDirectory(backup);
            else
                text += QStringLiteral("\nThe previous files could not be put back; they are kept in ") + QDir::toNativeSeparators(backup);
            Report(QStringLiteral("Error"), text);
            return false;
        }
        ClearDirectory(staging);
    }

    // 5. Read the new card; any failure puts the previous card and files back.
    bool cardRead = false;
    bool restored = true;
    QString failure;
    {
        TQuietScope quiet(FQuiet);
        try {
            FCard.NewCard(); // the previous card's pictures go before the new ones load
            LoadAllMagazines();
            CleanAllMagazineFolders();
            ProjectFile = projectFile;
            if (fromDialog)
                Settings().CardOpenDir = FolderOf(projectFile);
            ProjectName = QFileInfo(projectFile).fileName();
            cardRead = ReadCardFile();
        } catch (const SitelarksError &e) {
            failure = e.Text();
        }
        if (!failure.isEmpty()) {
            FCard.NewCard();
            if (direct)
                failure += emptyAgain();
            else if (!PutBackCardFiles(work, backup)) {
                // Leave the backup where it is: it still holds the card's media.
                restored = false;
                failure += QStringLiteral("\nThe previous files could not be put back; they are kept in ")
                           + QDir::toNativeSeparators(backup);
            }
            try {
                LoadAllMagazines();
                RestoreMagazineLastDirs(lastDirs);
                TTextStrMem stream;
                stream.FLines = previousCard;
                stream.Reset();
                FCard.ReadCardBody(stream);
                FCard.SetScene(FCard.SceneAt(qBound(qsizetype(0), qsizetype(previousScene), FCard.SceneCount() - 1)));
                FCard.SetCurTimeLine(previousFrame);
            } catch (const SitelarksError &e) {
                // Cannot happen with a card this program wrote; keep a usable card.
                FCard.NewCard();
                failure += u'\n' + e.Text();
            }
            ProjectFile = previousFile;
            ProjectName = previousName;
            SavedSnapshot = previousSaved;
            SavedMedia = previousSavedMedia;
        }
    }
    if (restored && !direct)
        ClearDirectory(backup);
    // The items stand where the current frame puts them, so that the first
    // press on the stage finds them.
    Playback().Seek();
    if (!failure.isEmpty()) {
        AnnounceCard();
        Report(QStringLiteral("Error"), failure);
        return false;
    }
    TemplateFile.clear(); // another card now; OpenTemplate names its template again
    UnreadEntries = unread;
    AnnounceCard();
    if (!unread.isEmpty()) // the card is there, but not all of it
        Report(QStringLiteral("Warning"),
               QStringLiteral("%1 is damaged; the card opens without what could not be read: %2")
                   .arg(QDir::toNativeSeparators(projectFile), unread.join(QStringLiteral(", "))));
    return cardRead;
}

// Reads the card file of the working copy into the card. Answers false, with a
// new empty card and no project name, when the file is missing or not a card
// file (both reported); throws when the card data is damaged.
bool TCardDocument::ReadCardFile()
{
    const QString path = FindCardFile(WorkingDir());
    const TCardLayout layout = path.isEmpty() ? TCardLayout::NotACard : CardLayoutOf(path);
    if (layout == TCardLayout::NotACard) {
        Report(QStringLiteral("Error"), path.isEmpty() ? QStringLiteral("Error reading file.")
                                                       : QStringLiteral("The specified file is not a Sitelarks Project file"));
        FCard.NewCard();
        TakeSavedSnapshot();
        ProjectName.clear();
        FCard.SetScene(FCard.SceneAt(0));
        return false;
    }
    TTextStrFile stream(path);
    stream.Mode = smProject;
    stream.OldFormat = layout == TCardLayout::Old;
    stream.Reset();
    FCard.ReadCardBody(stream);
    stream.Close();
    TakeSavedSnapshot();
    FCard.SetScene(FCard.SceneAt(0));
    return true;
}
