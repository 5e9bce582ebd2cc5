#include "editor/magazineform.h"

#include "base/error.h"
#include "base/messages.h"
#include "base/settings.h"
#include "editor/bmpbutton.h"
#include "editor/clearpaintbox.h"
#include "editor/filedialogs.h"
#include "editor/messagecalls.h"
#include "editor/nocaselistitem.h"
#include "editor/singlebutton.h"
#include "media/animimport.h"
#include "media/imageimport.h"
#include "media/mediapreview.h"
#include "media/mediaremove.h"
#include "media/soundimport.h"
#include "media/soundplay.h"
#include "search/searchdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <limits>

namespace {

constexpr int ClientWidth = 480, ClientHeight = 320;
constexpr int ListLeft = 16, ListTop = 57, ListWidth = 214, ListHeight = 170;
constexpr int ButtonColumn = 384, ButtonTop = 57, ButtonStep = 28;
constexpr int InfoTop = 145, InfoWidth = 128, InfoHeight = 82;
// The window colour behind transparent pixels of a preview.
constexpr TColor PreviewBack = 0x00D5D5D5;
// Info-bar numbers of the magazine windows' background.
constexpr int MagazineHelp = 10200;
// An import of several files that takes longer than this shows its progress.
constexpr qint64 ProgressDelay = 500;

// The image formats Qt reads here, for the "All files" filter.
QString ReadableImagePatterns()
{
    return QStringLiteral("*.bmp *.jpg *.jpeg *.png *.gif *.tif *.tiff *.webp *.tga");
}

// The window's questions, asked with the progress window out of the way
// (it would stand over the message box).
class TQuestionsBesideProgress : public TQuestions
{
public:
    TQuestionsBesideProgress(TQuestions &questions, QProgressDialog *progress)
        : FQuestions(questions), FProgress(progress) {}
    bool Confirm(const QString &text) override
    {
        THidden hidden(FProgress);
        return FQuestions.Confirm(text);
    }
    bool ConfirmReduction(const QString &text, bool &doNotNotifyAgain) override
    {
        THidden hidden(FProgress);
        return FQuestions.ConfirmReduction(text, doNotNotifyAgain);
    }

private:
    // While the question is open: no progress window over it and the
    // normal cursor instead of the hourglass.
    struct THidden
    {
        explicit THidden(QProgressDialog *progress) : FShown(progress && progress->isVisible() ? progress : nullptr)
        {
            if (FShown)
                FShown->hide();
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        }
        ~THidden()
        {
            QApplication::restoreOverrideCursor();
            if (FShown)
                FShown->show();
        }
        QProgressDialog *FShown;
    };
    TQuestions &FQuestions;
    QProgressDialog *FProgress;
};

struct TWaitCursor
{
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// ---------------------------------------------------------------- TMagazineForm

TMagazineForm::TMagazineForm(TMagazine &magazine, QWidget *parent)
    : TStdOrvitForm(parent), FMagazine(magazine), FMsgQuestions(std::make_unique<TMsgQuestions>())
{
    Questions = FMsgQuestions.get();
    HelpNumber = MagazineHelp;
    OwnButtonLayout = true;
    OkButton->hide();
    CancelButton->hide();
    SetClientSize(ClientWidth, ClientHeight);

    ObjectListBox = new QListWidget(this);
    ObjectListBox->setObjectName(QStringLiteral("ObjectListBox"));
    ObjectListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ObjectListBox->setSortingEnabled(true);
    ObjectListBox->setGeometry(ListLeft, ListTop, ListWidth, ListHeight);
    connect(ObjectListBox, &QListWidget::itemSelectionChanged, this, [this] {
        if (!FLoading)
            UpdateSelection();
        FClickSelection = false;
    });
    ObjectListBox->viewport()->installEventFilter(this);
    connect(ObjectListBox, &QListWidget::itemDoubleClicked, this, [this] {
        if (InsertButton->isVisible() && !InsertButton->Dimmed())
            InsertClick();
    });

    InfoBox = new QPlainTextEdit(this);
    InfoBox->setObjectName(QStringLiteral("InfoBox"));
    InfoBox->setReadOnly(true);
    InfoBox->setFrameShape(QFrame::NoFrame);
    InfoBox->setGeometry(PreviewLeft, InfoTop, InfoWidth, InfoHeight);
    // A smaller font keeps lines like "Size: 1921078 bytes" on one line.
    QFont infoFont = InfoBox->font();
    infoFont.setPointSizeF(infoFont.pointSizeF() * 0.85);
    InfoBox->setFont(infoFont);

    ImportButton = MakeButton(QStringLiteral("Import"), tr("Import"), ButtonColumn, ButtonTop);
    DeleteButton = MakeButton(QStringLiteral("Delete"), tr("Delete"), ButtonColumn, ButtonTop + 3 * ButtonStep);
    LibraryButton = MakeButton(QStringLiteral("Library"), tr("Library"), ButtonColumn, ButtonTop + 5 * ButtonStep);
    // Placed on the bottom band when the background is drawn.
    InsertButton = MakeButton(QStringLiteral("Insert"), tr("Insert"), ButtonColumn - 88, ClientHeight - 60);
    CloseButton = MakeButton(QStringLiteral("Close"), tr("Close"), ButtonColumn, ClientHeight - 60);
    connect(ImportButton, &TBmpButton::clicked, this, &TMagazineForm::ImportClick);
    connect(DeleteButton, &TBmpButton::clicked, this, [this] {
        StopSounds();
        RemoveBtnClick();
    });
    connect(InsertButton, &TBmpButton::clicked, this, &TMagazineForm::InsertClick);
    connect(CloseButton, &TBmpButton::clicked, this, [this] { CancelClick(); });
    connect(LibraryButton, &TBmpButton::clicked, this, [this] {
        StopSounds();
        emit libraryRequested();
    });
    LibraryButton->setVisible(Settings().SearchEnabled);
    connect(&FMagazine, &TMagazine::ListChanged, this, [this] {
        if (!FLoading)
            LoadItems();
    });
    QDir().mkpath(FMagazine.Folder());
}

TMagazineForm::~TMagazineForm() = default;

void TMagazineForm::SetLibraryCaption(const QString &category)
{
    LibraryButton->Caption = category + tr(" Library");
    FitCaption(LibraryButton);
}

void TMagazineForm::FitCaption(TBmpButton *button)
{
    // Long captions ("Background Library", "Flip & Duplicate") take a
    // smaller font, as small as they need to fit inside the button's face.
    constexpr int Margin = 8;
    constexpr qreal SmallestPoints = 5.0;
    QFont fitted = font();
    fitted.setPointSizeF(fitted.pointSizeF() * 0.8);
    while (fitted.pointSizeF() > SmallestPoints
           && QFontMetrics(fitted).horizontalAdvance(button->Caption) > button->width() - Margin)
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    button->setFont(fitted);
    button->update();
}

TBmpButton *TMagazineForm::MakeButton(const QString &objectName, const QString &caption, int x, int y)
{
    return MakeSingleButton(this, objectName, caption, x, y);
}

int TMagazineForm::ShowMagazine()
{
    SetupMagazine();
    LoadItems();
    const int row = [this] {
        const auto found = ObjectListBox->findItems(SelectedName, Qt::MatchFixedString);
        return found.isEmpty() ? 0 : ObjectListBox->row(found.first());
    }();
    FLoading = true;
    ObjectListBox->clearSelection();
    if (row < ObjectListBox->count()) {
        ObjectListBox->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
    FLoading = false;
    UpdateSelection();
    return exec();
}

QStringList TMagazineForm::SelectedLines() const
{
    QStringList names;
    for (int i = 0; i < ObjectListBox->count(); ++i)
        if (ObjectListBox->item(i)->isSelected())
            names.append(ObjectListBox->item(i)->text());
    return names;
}

void TMagazineForm::SelectNames(const QStringList &names)
{
    FLoading = true;
    ObjectListBox->clearSelection();
    for (int i = 0; i < ObjectListBox->count(); ++i) {
        QListWidgetItem *item = ObjectListBox->item(i);
        if (names.contains(item->text(), Qt::CaseInsensitive)) {
            item->setSelected(true);
            ObjectListBox->setCurrentItem(item, QItemSelectionModel::Select);
        }
    }
    FLoading = false;
    UpdateSelection();
}

void TMagazineForm::LoadItems()
{
    const QStringList selected = SelectedLines();
    FLoading = true;
    ObjectListBox->clear();
    AddNoCaseLines(ObjectListBox, FMagazine.ListedNames());
    for (int i = 0; i < ObjectListBox->count(); ++i)
        if (selected.contains(ObjectListBox->item(i)->text()))
            ObjectListBox->item(i)->setSelected(true);
    FLoading = false;
}

void TMagazineForm::SaveItem()
{
    FMagazine.SaveMagazine();
}

void TMagazineForm::UpdateSelection()
{
    const QStringList names = SelectedLines();
    bool deletable = false;
    for (const QString &name : names)
        deletable = deletable || CanDeleteMedium(FMagazine, name);
    DeleteButton->SetDimmed(!deletable);
    InsertButton->SetDimmed(names.size() != 1);
    if (!names.isEmpty() && !deletable)
        ShowDeleteReason();
    else if (FDeleteReasonShown) {
        // The reason no longer holds for what is selected now.
        FDeleteReasonShown = false;
        ShowInfo(HelpNumber);
    }
}

void TMagazineForm::ShowDeleteReason()
{
    const QStringList names = SelectedLines();
    if (!DeleteButton->Dimmed())
        return;
    if (names.size() == 1)
        InfoLabel->setText(CannotDeleteText(FMagazine, names.first()));
    else if (names.isEmpty())
        InfoLabel->setText(tr("Select a medium to delete it."));
    else
        InfoLabel->setText(tr("The selected media are in use and cannot be deleted."));
    InfoLabel->adjustSize();
    FDeleteReasonShown = true;
}

void TMagazineForm::ImportClick()
{
    StopSounds();
    QFileDialog dialog(this, tr("Import"), ExistingFolder(ImportDirectory), ImportFilter);
    dialog.setObjectName(QStringLiteral("ImportDialog"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ImportDirectory = dialog.directory().absolutePath();
    ImportFiles(dialog.selectedFiles());
}

void TMagazineForm::ImportFiles(const QStringList &files)
{
    FLoading = true;
    ObjectListBox->clearSelection();
    FLoading = false;
    QStringList names;
    {
        TWaitCursor wait;
        std::unique_ptr<QProgressDialog> progress;
        QElapsedTimer clock;
        clock.start();
        if (files.size() > 1) {
            progress = std::make_unique<QProgressDialog>(tr("Importing..."), tr("Cancel"), 0, int(files.size()), this);
            progress->setObjectName(QStringLiteral("ImportProgress"));
            progress->setWindowModality(Qt::WindowModal);
            // Shown by the import itself, between two files: left to its own
            // timer it would come up over a question the import is asking.
            progress->setMinimumDuration(std::numeric_limits<int>::max());
            progress->setValue(0);
        }
        TQuestionsBesideProgress questions(*Questions, progress.get());
        struct TRestore
        {
            TQuestions *&Field;
            TQuestions *Old;
            ~TRestore() { Field = Old; }
        } restore{Questions, Questions};
        Questions = &questions;
        names = ImportChosen(files, [&progress, &clock](int done, int total) {
            if (!progress)
                return true;
            progress->setMaximum(total);
            progress->setValue(done);
            if (!progress->isVisible() && clock.elapsed() >= ProgressDelay && done < total)
                progress->show();
            // Lets the Cancel button be pressed.
            if (progress->isVisible())
                QCoreApplication::processEvents();
            return !progress->wasCanceled();
        });
    }
    LoadItems();
    SelectNames(names);
}

void TMagazineForm::RemoveBtnClick()
{
    TWaitCursor wait;
    bool twinConfirmed = false;
    const QStringList names = SelectedLines();
    FLoading = true;
    for (const QString &name : names)
        DeleteItem(name, twinConfirmed);
    LoadItems();
    ObjectListBox->clearSelection();
    FLoading = false;
    UpdateSelection();
}

bool TMagazineForm::DeleteItem(const QString &name, bool &twinConfirmed)
{
    return DeleteMedium(FMagazine, name, *Questions, twinConfirmed);
}

void TMagazineForm::RestoreItem(const QString &name)
{
    FMagazine.RestoreItem(name);
}

void TMagazineForm::InsertClick()
{
    if (InsertButton->Dimmed())
        return;
    StopSounds();
    SelectedNames = SelectedLines();
    if (QListWidgetItem *current = ObjectListBox->currentItem())
        SelectedName = current->text();
    else if (!SelectedNames.isEmpty())
        SelectedName = SelectedNames.first();
    NamesPicked();
    done(mrInsert);
}

void TMagazineForm::CancelClick()
{
    StopSounds();
    done(mrClose);
}

bool TMagazineForm::KeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && !SelectedLines().isEmpty()) {
        if (!DeleteButton->Dimmed()) {
            StopSounds();
            RemoveBtnClick();
        }
        return true;
    }
    return TStdOrvitForm::KeyDown(event);
}

bool TMagazineForm::eventFilter(QObject *watched, QEvent *event)
{
    // A selection made with the mouse plays a sound in the sound window.
    if (watched == ObjectListBox->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            FClickSelection = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            FClickSelection = false;
    }
    return TStdOrvitForm::eventFilter(watched, event);
}

void TMagazineForm::DrawBottomCurve(QPainter &painter)
{
    TStdOrvitForm::DrawBottomCurve(painter);
    const int y = BottomCurveOrigin.y() + 2;
    CloseButton->move(width() - CloseButton->width() - 12, y);
    InsertButton->move(CloseButton->x() - InsertButton->width() - 8, y);
}

void TMagazineForm::showEvent(QShowEvent *event)
{
    TStdOrvitForm::showEvent(event);
    // After the frame's own hint, so the reason replaces the plain text.
    connect(DeleteButton, &TBmpButton::hint, this, &TMagazineForm::ShowDeleteReason, Qt::UniqueConnection);
}

void TMagazineForm::hideEvent(QHideEvent *event)
{
    StopSounds();
    try {
        SaveAllMagazines();
    } catch (const SitelarksError &error) {
        ReportMessage(QStringLiteral("Error"), QString::fromUtf8(error.what()));
    }
    if (ImportDirSetting)
        *ImportDirSetting = ImportDirectory;
    TStdOrvitForm::hideEvent(event);
}

// ----------------------------------------------------------- TImageMagazineForm

TImageMagazineForm::TImageMagazineForm(QWidget *parent) : TImageMagazineForm(ImageMagazine(), parent)
{
    ImportFilter = QStringLiteral("Win BMP (*.bmp);;JPEG (*.jpg *.jpeg);;All files (") + ReadableImagePatterns()
                   + QLatin1Char(')');
    ImportDirSetting = &Settings().ImageDir;
    ImportDirectory = *ImportDirSetting;
    SetKind(mkImage);
}

TImageMagazineForm::TImageMagazineForm(TMagazine &magazine, QWidget *parent) : TMagazineForm(magazine, parent)
{
    Preview = new TClearPaintBox(this);
    Preview->setObjectName(QStringLiteral("Preview"));
    Preview->setGeometry(PreviewLeft, PreviewTop, PreviewSize, PreviewSize);
    Preview->OnPaint = [this](QPainter &painter, const QRect &) { PaintPreview(painter); };
    Preview->OnMouseDown = [this](QMouseEvent *event) {
        if (event->type() == QEvent::MouseButtonDblClick && !InsertButton->Dimmed())
            InsertClick();
    };

    PasteButton = MakeButton(QStringLiteral("Paste"), tr("Paste"), ButtonColumn, ButtonTop + ButtonStep);
    FlipButton = MakeButton(QStringLiteral("Flip"), tr("Flip & Duplicate"), ButtonColumn, ButtonTop + 2 * ButtonStep);
    FitCaption(FlipButton);
    connect(PasteButton, &TBmpButton::clicked, this, &TImageMagazineForm::PasteClick);
    connect(FlipButton, &TBmpButton::clicked, this, &TImageMagazineForm::FlipClick);
}

void TImageMagazineForm::SetKind(TKind kind)
{
    FKind = kind;
    if (kind == mkBackground) {
        setWindowTitle(tr("Background Magazine"));
        SetTitle(tr("Available backgrounds for current Sitelark:"));
    } else {
        setWindowTitle(tr("Image Magazine"));
        SetTitle(tr("Available images for current Sitelark:"));
    }
    SetLibraryCaption(SearchCategoryName(kind == mkBackground ? scBackground : scImage));
}

void TImageMagazineForm::ClearPreview()
{
    PreviewFrames.clear();
    PreviewFrame = 0;
    PreviewPlace = QRect();
    Preview->update();
}

void TImageMagazineForm::PaintPreview(QPainter &painter)
{
    painter.fillRect(Preview->rect(), ToQColor(PreviewBack));
    if (PreviewFrames.isEmpty())
        return;
    const QImage &frame = PreviewFrames.at(PreviewFrame % PreviewFrames.size());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, PreviewPlace.size() != frame.size());
    painter.drawImage(PreviewPlace, frame);
}

void TImageMagazineForm::ShowItemInfo(const QString &name)
{
    const auto *record = dynamic_cast<const TImageDB *>(Magazine().FindRecord(name));
    if (!record) {
        ClearPreview();
        InfoBox->clear();
        return;
    }
    PreviewFrames = BuildPreviewList(Magazine(), *record, PreviewBack);
    PreviewFrame = 0;
    PreviewPlace = PreviewFrames.isEmpty() ? QRect() : PreviewRect(PreviewFrames.first().size(), PreviewSize);
    Preview->update();
    InfoBox->setPlainText(MediaInfoLines(*record).join(QLatin1Char('\n')));
}

void TImageMagazineForm::UpdateSelection()
{
    const QStringList names = SelectedLines();
    if (names.size() == 1) {
        ShowItemInfo(names.first());
    } else {
        ClearPreview();
        InfoBox->clear();
    }
    bool flippable = false;
    for (const QString &name : names) {
        const auto *record = dynamic_cast<const TImageDB *>(Magazine().FindRecord(name));
        flippable = flippable || (record && record->FFlipName.isEmpty());
    }
    FlipButton->SetDimmed(!flippable);
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    PasteButton->SetDimmed(!(clip && clip->hasImage()));
    TMagazineForm::UpdateSelection();
}

QStringList TImageMagazineForm::ImportChosen(const QStringList &files, const std::function<bool(int, int)> &progress)
{
    return ImportImageFiles(files, *Questions, progress);
}

void TImageMagazineForm::PasteClick()
{
    const QImage picture = QApplication::clipboard()->image();
    const int index = PasteImage(picture, *Questions);
    LoadItems();
    if (index >= 0)
        SelectNames({Magazine().Item(index)->FName});
}

void TImageMagazineForm::FlipClick()
{
    if (FlipButton->Dimmed())
        return;
    TWaitCursor wait;
    QStringList made;
    for (const QString &name : SelectedLines()) {
        const QString twin = FlipImage(Magazine(), name, *Questions);
        if (!twin.isEmpty())
            made.append(twin);
    }
    LoadItems();
    SelectNames(made);
}

bool TImageMagazineForm::KeyDown(QKeyEvent *event)
{
    if ((event->matches(QKeySequence::Paste) || (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier))
        && PasteButton->isVisible() && !PasteButton->Dimmed()) {
        PasteClick();
        return true;
    }
    return TMagazineForm::KeyDown(event);
}

void TImageMagazineForm::hideEvent(QHideEvent *event)
{
    ClearPreview();
    TMagazineForm::hideEvent(event);
}

// ------------------------------------------------------------ TAnimMagazineForm

TAnimMagazineForm::TAnimMagazineForm(QWidget *parent) : TImageMagazineForm(AnimMagazine(), parent)
{
    ImportFilter = QStringLiteral("Win BMP (*.bmp);;JPEG (*.jpg *.jpeg);;All files (") + ReadableImagePatterns()
                   + QLatin1Char(')');
    ImportDirSetting = &Settings().AnimDir;
    ImportDirectory = *ImportDirSetting;
    setWindowTitle(tr("Animation Magazine"));
    SetTitle(tr("Available animations for current Sitelark:"));
    SetLibraryCaption(SearchCategoryName(scAnimation));
    PasteButton->hide();
    FFrameTimer.setInterval(FrameInterval);
    connect(&FFrameTimer, &QTimer::timeout, this, &TAnimMagazineForm::NextFrame);
}

void TAnimMagazineForm::ShowItemInfo(const QString &name)
{
    TImageMagazineForm::ShowItemInfo(name);
    if (PreviewFrames.size() > 1)
        FFrameTimer.start();
}

void TAnimMagazineForm::UpdateSelection()
{
    FFrameTimer.stop();
    TImageMagazineForm::UpdateSelection();
    SelectedFrameCounts.clear();
}

void TAnimMagazineForm::NextFrame()
{
    if (PreviewFrames.size() < 2 || SelectedLines().size() != 1) {
        FFrameTimer.stop();
        return;
    }
    PreviewFrame = (PreviewFrame + 1) % int(PreviewFrames.size());
    Preview->update();
}

void TAnimMagazineForm::NamesPicked()
{
    auto frames = [this](const QString &name) {
        const auto *record = dynamic_cast<const TAnimDB *>(Magazine().FindRecord(name));
        return record ? record->FFrames : 0;
    };
    SelectedFrames = frames(SelectedName);
    SelectedFrameCounts.clear();
    for (const QString &name : SelectedNames)
        SelectedFrameCounts.append(frames(name));
}

QStringList TAnimMagazineForm::ImportChosen(const QStringList &files, const std::function<bool(int, int)> &progress)
{
    return ImportAnimationFiles(files, *Questions, progress);
}

// ----------------------------------------------------------- TSoundMagazineForm

TSoundMagazineForm::TSoundMagazineForm(QWidget *parent) : TMagazineForm(SoundMagazine(), parent)
{
    ImportFilter = QStringLiteral("WAVE (*.wav *.WAV)");
    ImportDirSetting = &Settings().SoundDir;
    ImportDirectory = *ImportDirSetting;
    setWindowTitle(tr("Sound Magazine"));
    SetTitle(tr("Available sounds for current Sitelark:"));

    SpeakerButton = new TBmpButton(this);
    SpeakerButton->setObjectName(QStringLiteral("Speaker"));
    SpeakerButton->SetBitmaps(QStringLiteral("\\StdWin\\Speaker"), QStringLiteral("\\StdWin\\SpeakerR"),
                              QStringLiteral("\\StdWin\\SpeakerC"), QStringLiteral("\\StdWin\\SpeakerD"));
    SpeakerButton->move(PreviewLeft + (PreviewSize - 32) / 2, PreviewTop + (PreviewSize - 32) / 2);
    SpeakerButton->hide();
    connect(SpeakerButton, &TBmpButton::clicked, this, &TSoundMagazineForm::SpeakerClick);

    PlayLoopButton = MakeButton(QStringLiteral("PlayLoop"), tr("Play Loop"), ButtonColumn, ButtonTop + ButtonStep);
    connect(PlayLoopButton, &TBmpButton::clicked, this, &TSoundMagazineForm::PlayLoopClick);

    InsertAsLoopBox = new QCheckBox(tr("Insert as loop"), this);
    InsertAsLoopBox->setObjectName(QStringLiteral("InsertAsLoop"));
    InsertAsLoopBox->move(ListLeft, ListTop + ListHeight + 6);
}

QString TSoundMagazineForm::SelectedFile() const
{
    const QStringList names = SelectedLines();
    if (names.size() != 1)
        return QString();
    const TBaseMediaDB *record = Magazine().FindRecord(names.first());
    return record ? Magazine().FindMediaFile(record->FFileName) : QString();
}

void TSoundMagazineForm::StopSounds()
{
    StopSound();
    FLooping = false;
    PlayLoopButton->Caption = tr("Play Loop");
    PlayLoopButton->update();
}

void TSoundMagazineForm::UpdateSelection()
{
    const bool fromClick = FClickSelection;
    StopSounds();
    const QStringList names = SelectedLines();
    const TBaseMediaDB *record = names.size() == 1 ? Magazine().FindRecord(names.first()) : nullptr;
    if (record) {
        if (fromClick && !SelectedFile().isEmpty())
            PlayMagazineSound(SelectedFile(), false);
        SpeakerButton->show();
        InfoBox->setPlainText(MediaInfoLines(*record).join(QLatin1Char('\n')));
    } else {
        SpeakerButton->hide();
        InfoBox->clear();
    }
    PlayLoopButton->SetDimmed(!record);
    TMagazineForm::UpdateSelection();
}

void TSoundMagazineForm::PlayLoopClick()
{
    if (PlayLoopButton->Dimmed())
        return;
    if (FLooping) {
        StopSounds();
        return;
    }
    const QString file = SelectedFile();
    if (file.isEmpty())
        return;
    PlayMagazineSound(file, true);
    FLooping = true;
    PlayLoopButton->Caption = tr("Stop");
    PlayLoopButton->update();
}

void TSoundMagazineForm::SpeakerClick()
{
    StopSounds();
    const QString file = SelectedFile();
    if (!file.isEmpty())
        PlayMagazineSound(file, false);
}

QStringList TSoundMagazineForm::ImportChosen(const QStringList &files, const std::function<bool(int, int)> &progress)
{
    return ImportSounds(files, *Questions, progress);
}

bool ChooseSound(TSoundMagazineForm &form, const QString &current, QString &sound, bool &loop)
{
    form.SelectedName = current;
    if (form.ShowMagazine() != TMagazineForm::mrInsert)
        return false;
    sound = form.SelectedName;
    loop = form.InsertAsLoopBox->isChecked();
    return true;
}
