#include "editor/seform.h"

#include "base/findfile.h"
#include "base/messages.h"
#include "base/settings.h"
#include "editor/bmpbutton.h"
#include "editor/messagecalls.h"
#include "media/medialib.h"

#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int ClientWidth = 520;
constexpr int ClientHeight = 470; // the button band below the lowest cells
constexpr int EssenceLines = 4;
const QRgb LibraryKey = qRgb(0, 255, 0); // the library's pictures are drawn on pure green
const QRgb PreviewKey = qRgb(0, 255, 0); // lime: the see-through colour of the previews
constexpr int GrowInterval = 10;         // ms between two growth steps of a preview
constexpr int ArrowFirstDelay = 400;     // ms before a held arrow starts repeating
constexpr int ArrowRepeat = 80;          // ms between the steps of a held arrow
constexpr int PreviewGap = 4;            // pixels between a cell and its preview
constexpr int TileSide = 50;             // a larger background tile is scaled to fit this square
// The search box's corner of the window, where the info bar explains it.
const QRect SearchWordsArea(QPoint(10, 10), QPoint(200, 40));
constexpr int InfoSearchWords = 1010;
constexpr int InfoCentre = 1110;
constexpr int InfoResult = 1150;
constexpr int InfoWithResults = 2; // added to the window's own number

// The picture with its pure green pixels see-through.
QImage Keyed(const QImage &picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0x00FFFFFFu) == (LibraryKey & 0x00FFFFFFu))
                line[x] = 0;
    }
    return image;
}

// Fitted into a size x size square keeping its proportions (never enlarged).
QRect FitRect(const QSize &picture, const QRect &cell)
{
    QSize size = picture;
    if (size.width() > cell.width() || size.height() > cell.height())
        size.scale(cell.size(), Qt::KeepAspectRatio);
    return QRect(cell.left() + (cell.width() - size.width()) / 2, cell.top() + (cell.height() - size.height()) / 2,
                 size.width(), size.height());
}

// The picture (green already see-through) fitted into the preview square
// keeping its proportions, centred on a see-through square. Scaling after
// keying keeps green out of the edges.
QImage OnPreviewSquare(const QImage &keyed)
{
    QImage square(TSEMainForm::PreviewSize, TSEMainForm::PreviewSize, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QSize size = keyed.size();
    size.scale(square.size(), Qt::KeepAspectRatio);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint((square.width() - size.width()) / 2, (square.height() - size.height()) / 2), size),
                      keyed);
    return square;
}

} // namespace

TSEMainForm::TSEMainForm(TSearchSession &session, QWidget *parent) : TStdOrvitForm(parent), FSession(session)
{
    SetClientSize(ClientWidth, ClientHeight);
    SetTitle(QStringLiteral("Associative Search Engine"));
    HelpNumber = 1000;

    SearchBox = new QComboBox(this);
    SearchBox->setEditable(true);
    SearchBox->setInsertPolicy(QComboBox::NoInsert);
    SearchBox->setGeometry(10, 28, 190, 24);
    connect(SearchBox->lineEdit(), &QLineEdit::textEdited, this, &TSEMainForm::SearchTextEdited);
    // Without the window's focus the box sees Enter before the window does;
    // the Enter it searched with must not go on to act as OK.
    connect(SearchBox->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        FEnterSearched = true;
        if (FSession.SearchEnabled())
            FSession.SearchBtnClick();
        Refresh();
    });
    connect(SearchBox, &QComboBox::activated, this, [this](int index) {
        FSession.PickKeyword(SearchBox->itemText(index));
        Refresh();
    });
    NearestLabel = new QLabel(this);
    NearestLabel->setGeometry(10, 54, 190, 18);
    SearchButton = IconButton(QStringLiteral("\\Search\\Search"), QStringLiteral("Search"), 208, 28);
    connect(SearchButton, &TBmpButton::clicked, this, [this] {
        FSession.SearchBtnClick();
        Refresh();
    });
    ModeBox = new QComboBox(this);
    ModeBox->addItems({QStringLiteral("Keyword Search"), QStringLiteral("Browse Item List")});
    ModeBox->setGeometry(280, 28, 140, 24);
    connect(ModeBox, &QComboBox::activated, this, [this](int index) {
        FSession.SetMode(TSearchMode(index));
        Refresh();
    });
    RandomButton = IconButton(QStringLiteral("\\Search\\Random"), QStringLiteral("Random"), 428, 28);
    connect(RandomButton, &TBmpButton::clicked, this, [this] {
        FSession.RandomBtnClick();
        Refresh();
    });

    BackButton = IconButton(QStringLiteral("\\Search\\Back"), QStringLiteral("Back"), 10, 80);
    ForwardButton = IconButton(QStringLiteral("\\Search\\Forward"), QStringLiteral("Forward"), 38, 80);
    connect(BackButton, &TBmpButton::clicked, this, [this] {
        FSession.Back();
        Refresh();
    });
    connect(ForwardButton, &TBmpButton::clicked, this, [this] {
        FSession.Forward();
        Refresh();
    });
    HistoryLabel = new QLabel(QStringLiteral("History"), this);
    HistoryLabel->setGeometry(68, 82, 60, 18);
    FoundLabel = new QLabel(this);
    FoundLabel->setGeometry(10, 110, 190, 18);
    PageLabel = new QLabel(this);
    PageLabel->setGeometry(360, 62, 90, 18);
    PageLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PrevButton = IconButton(QStringLiteral("\\Search\\PrevPage"), QStringLiteral("Previous"), 458, 60);
    NextButton = IconButton(QStringLiteral("\\Search\\NextPage"), QStringLiteral("Next"), 484, 60);
    connect(PrevButton, &TBmpButton::clicked, this, [this] {
        FSession.PrevPage();
        Refresh();
    });
    connect(NextButton, &TBmpButton::clicked, this, [this] {
        FSession.NextPage();
        Refresh();
    });

    NameBar = new QLabel(this);
    NameBar->setGeometry(6, 150, 202, 36);
    NameBar->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    NameBar->setWordWrap(true); // long display names take two lines
    EssenceBox = new QLabel(this);
    EssenceBox->setGeometry(10, 276, 196, 66);
    EssenceBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const char *const variantCaptions[] = {"Orientation", "Size", "Colour"};
    const QString variantBitmaps[] = {QStringLiteral("\\Search\\Orientation"), QStringLiteral("\\Search\\Size"),
                                      QStringLiteral("\\Search\\Colour")};
    for (int kind = 0; kind < 3; ++kind) {
        VariantButtons[size_t(kind)] =
            IconButton(variantBitmaps[kind], QLatin1String(variantCaptions[kind]), 10 + kind * 30, 348);
        connect(VariantButtons[size_t(kind)], &TBmpButton::clicked, this, [this, kind] {
            FSession.StepVariant(TVariantKind(kind));
            Refresh();
        });
    }
    UpButton = IconButton(QStringLiteral("\\Search\\Up"), QStringLiteral("Previous object"), 182, 196);
    DownButton = IconButton(QStringLiteral("\\Search\\Down"), QStringLiteral("Next object"), 182, 250);
    // A held arrow steps on every ArrowRepeat ms; letting go ends the walk.
    connect(UpButton, &TBmpButton::mouseDown, this, [this] { ArrowDown(-1); });
    connect(DownButton, &TBmpButton::mouseDown, this, [this] { ArrowDown(+1); });
    connect(UpButton, &TBmpButton::mouseUp, this, &TSEMainForm::ArrowUp);
    connect(DownButton, &TBmpButton::mouseUp, this, &TSEMainForm::ArrowUp);
    connect(&FArrowTimer, &QTimer::timeout, this, [this] {
        FArrowTimer.setInterval(ArrowRepeat);
        FSession.StepObject(FArrowStep);
        Refresh();
    });
    AddButton = Button(QString(), 226, 397, 190, 22); // placed beside Cancel with the band
    AddButton->SetBitmaps(QStringLiteral("\\Search\\Add"), QStringLiteral("\\Search\\AddR"),
                          QStringLiteral("\\Search\\AddC"), QStringLiteral("\\Search\\AddD"));
    AddButton->TextPressedDX = AddButton->TextPressedDY = 1;
    AddButton->Color = 0x02C70703;      // the captions' blue
    AddButton->ColorRoll = 0x02021CDB;  // red like the roll-over faces
    AddButton->ColorPressed = 0x02021CDB;
    AddButton->ColorDimmed = 0x02969696;
    connect(AddButton, &TBmpButton::clicked, this, [this] {
        FSession.AddBtnClick();
        Refresh();
    });

    FClickTimer.setSingleShot(true);
    connect(&FClickTimer, &QTimer::timeout, this, &TSEMainForm::ClickTimerFired);

    // Over the search box the info bar explains the search words.
    SearchBox->setProperty("helpNumber", InfoSearchWords);
    SearchBox->lineEdit()->setProperty("helpNumber", InfoSearchWords);

    PreviewPanel = new QWidget(this);
    PreviewPanel->setObjectName(QStringLiteral("PreviewPanel"));
    PreviewPanel->setMouseTracking(true);
    PreviewPanel->hide(); // painted and clicked through the window's event filter
    FSlideShowDelay.setSingleShot(true);
    connect(&FSlideShowDelay, &QTimer::timeout, this, &TSEMainForm::PreviewActivate);
    connect(&FPreviewTimer, &QTimer::timeout, this, &TSEMainForm::PreviewTick);
    connect(&FFadeTimer, &QTimer::timeout, this, &TSEMainForm::FadeStep);
}

TSEMainForm::~TSEMainForm()
{
    // The search box would report its last edit while the window is half gone.
    SearchBox->disconnect(this);
    SearchBox->lineEdit()->disconnect(this);
}

TBmpButton *TSEMainForm::Button(const QString &caption, int x, int y, int width, int height)
{
    auto *button = new TBmpButton(this);
    button->Caption = caption;
    button->DrawCaption = true;
    button->setGeometry(x, y, width, height);
    return button;
}

TBmpButton *TSEMainForm::IconButton(const QString &name, const QString &caption, int x, int y)
{
    auto *button = new TBmpButton(this);
    button->SetBitmaps(name, name + u'R', name + u'C', name + u'D');
    button->Caption = caption;
    button->setToolTip(caption);
    button->move(x, y);
    return button;
}

int TSEMainForm::Execute(TSearchCategory category)
{
    const QString library = Settings().searchLibrary;
    if (library.isEmpty() || !QFileInfo::exists(FindPathNoCase(library))) {
        ReportMessage(QStringLiteral("Error"), QStringLiteral("Can not find ") + library);
        return 3;
    }
    if (!LibraryIndexesLoaded())
        LoadLibraryIndexes();
    Init(category);
    return exec();
}

void TSEMainForm::DrawBottomCurve(QPainter &painter)
{
    TStdOrvitForm::DrawBottomCurve(painter);
    // The add button sits on the band, left of Cancel and OK.
    AddButton->move(CancelButton->x() - AddButton->width() - 8, CancelButton->y());
}

void TSEMainForm::Init(TSearchCategory category)
{
    StopFade();
    FSession.Init(category);
    FOpened = false;
    SearchBox->clear();
    SearchBox->addItems(SearchData().Keywords(category));
    SearchBox->setCurrentIndex(-1);
    SearchBox->setEditText(QString());
    ModeBox->setCurrentIndex(smKeywordSearch);
    for (TBmpButton *button : VariantButtons)
        button->setVisible(FSession.VariantsShown());
    AddButton->Caption = FSession.AddCaption();
    SetTitle(FSession.Caption());
    Refresh();
}

void TSEMainForm::showEvent(QShowEvent *event)
{
    TStdOrvitForm::showEvent(event);
    if (!FOpened) {
        FOpened = true;
        FSession.Open();
        Refresh();
    }
}

void TSEMainForm::SearchTextEdited(const QString &typed)
{
    const QString text = TSearchSession::FilterTyped(typed);
    if (text != typed) {
        const int cursor = SearchBox->lineEdit()->cursorPosition();
        SearchBox->setEditText(text);
        SearchBox->lineEdit()->setCursorPosition(std::min(cursor, int(text.size())));
    }
    FSession.SetSearchText(text);
    Refresh();
}

bool TSEMainForm::KeyDown(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && FEnterSearched) {
        FEnterSearched = false;
        return true;
    }
    if (enter && SearchBox->lineEdit()->hasFocus()) {
        // Enter searches from the box (and never closes the window there)
        if (FSession.SearchEnabled())
            FSession.SearchBtnClick();
        Refresh();
        return true;
    }
    if (FSession.Mode() == smBrowseItemList && !SearchBox->hasFocus()) {
        const int key = event->key();
        const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
        const int step = back ? -1 : key == Qt::Key_Right || key == Qt::Key_Down ? 1 : 0;
        if (step != 0) {
            FSession.StepObject(step);
            FSession.ReleaseArrow();
            Refresh();
            PreviewSet(0);
            return true;
        }
    }
    return TStdOrvitForm::KeyDown(event);
}

void TSEMainForm::OkClick()
{
    if (OkButton->Dimmed() || FSession.Busy())
        return;
    FClickTimer.stop();
    PreviewStop();
    TMsgQuestions questions;
    FSession.ChooseBtnClick(questions);
    TStdOrvitForm::OkClick();
}

void TSEMainForm::CancelClick()
{
    FClickTimer.stop();
    FSession.Cancel();
    TStdOrvitForm::CancelClick();
}

QPoint TSEMainForm::CellCentre(int cell) const
{
    const TCellRect &rect = SearchData().ImagesCoordinates()[size_t(cell)];
    return {rect.Left + rect.Size / 2, rect.Top + rect.Size / 2};
}

bool TSEMainForm::CellPressed(QMouseEvent *event, bool doubleClick)
{
    const QPoint at = event->position().toPoint();
    const int cell = event->button() == Qt::LeftButton ? SearchData().CellAt(at.x(), at.y()) : -1;
    if (cell < 0)
        return false;
    PressCell(cell, doubleClick);
    return true;
}

void TSEMainForm::PressCell(int cell, bool doubleClick)
{
    if (FSession.Busy())
        return;
    // Qt turns the second press of a double click into a double-click event;
    // a second press within the click timer counts as well.
    if (doubleClick || FClickTimer.isActive()) {
        FClickTimer.stop();
        PreviewStop();
        TMsgQuestions questions;
        if (FSession.DoubleClick(cell, questions)) {
            TStdOrvitForm::OkClick();
            return;
        }
        Refresh();
        return;
    }
    FClickedCell = cell;
    FClickTimer.start(std::max(0, Settings().ClickTimer));
}

void TSEMainForm::mousePressEvent(QMouseEvent *event)
{
    if (!CellPressed(event, false))
        TStdOrvitForm::mousePressEvent(event);
}

void TSEMainForm::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!CellPressed(event, true))
        TStdOrvitForm::mouseDoubleClickEvent(event);
}

void TSEMainForm::mouseMoveEvent(QMouseEvent *event)
{
    TStdOrvitForm::mouseMoveEvent(event);
    if (event->buttons() != Qt::NoButton)
        return;
    const QPoint at = event->position().toPoint();
    ShowInfo(InfoNumberAt(at));
    const int cell = SearchData().CellAt(at.x(), at.y());
    if (cell >= 0 && CellFilled(cell))
        PreviewSet(cell);
    else
        PreviewStop();
}

void TSEMainForm::leaveEvent(QEvent *event)
{
    // Onto the preview itself the preview stays; anywhere else it goes.
    if (!PreviewPanel->isVisible() || !PreviewPanel->underMouse())
        PreviewStop();
    TStdOrvitForm::leaveEvent(event);
}

bool TSEMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // The preview passes its clicks on to the cell it belongs to.
    if (watched == PreviewPanel) {
        const QEvent::Type type = event->type();
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && FPreviewCell >= 0) {
            PressCell(FPreviewCell, type == QEvent::MouseButtonDblClick);
            return true;
        }
        if (type == QEvent::Paint) {
            // The frames are see-through where the picture was lime.
            QPainter painter(PreviewPanel);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.fillRect(PreviewPanel->rect(), Qt::white);
            if (!FPreviewFrames.empty())
                painter.drawImage(PreviewPanel->rect(), FPreviewFrames[size_t(FPreviewFrame)]);
            painter.setPen(QColor(120, 120, 120));
            painter.drawRect(PreviewPanel->rect().adjusted(0, 0, -1, -1));
            return true;
        }
        if (type == QEvent::MouseMove)
            ShowInfo(FPreviewCell == 0 ? InfoCentre : InfoResult);
    }
    return TStdOrvitForm::eventFilter(watched, event);
}

void TSEMainForm::hideEvent(QHideEvent *event)
{
    StopFade();
    FClickTimer.stop();
    FArrowTimer.stop();
    PreviewStop();
    TStdOrvitForm::hideEvent(event);
}

int TSEMainForm::InfoNumberAt(QPoint at) const
{
    if (SearchWordsArea.contains(at))
        return InfoSearchWords;
    const int cell = SearchData().CellAt(at.x(), at.y());
    if (cell >= 0 && CellFilled(cell))
        return cell == 0 ? InfoCentre : InfoResult;
    const bool found = FSession.HasSelection() || !FSession.Results().isEmpty();
    return HelpNumber + (found ? InfoWithResults : 0);
}

bool TSEMainForm::CellFilled(int cell) const
{
    return cell >= 0 && cell < SearchCellCount && !FCells[size_t(cell)].isNull();
}

void TSEMainForm::ClickTimerFired()
{
    PreviewStop();
    FSession.SetClick(FClickedCell);
    Refresh();
}

// --- browse mode's arrows ---------------------------------------------------------

void TSEMainForm::ArrowDown(int step)
{
    if (FSession.Busy())
        return;
    PreviewStop();
    FArrowStep = step;
    FSession.StepObject(step);
    Refresh();
    FArrowTimer.start(ArrowFirstDelay);
}

void TSEMainForm::ArrowUp()
{
    if (!FArrowTimer.isActive())
        return;
    FArrowTimer.stop();
    FSession.ReleaseArrow();
    Refresh();
    PreviewSet(0);
}

// --- the hover preview ---------------------------------------------------------------

void TSEMainForm::PreviewSet(int cell)
{
    if (cell < 0 || !CellFilled(cell) || FSession.Busy())
        return;
    QString name;
    TVariantDigits variant;
    if (cell == 0) {
        name = FSession.SelectedName();
        variant = FSession.Variant();
    } else {
        const size_t result = size_t(1 + CellsPerPage * FSession.Page() + cell - 1);
        name = FSession.Results().value(qsizetype(result));
    }
    if (name.isEmpty())
        return;
    if (cell == FPreviewCell && name == FPreviewName && variant == FPreviewVariant)
        return; // resting on the same cell: the delay runs on
    PreviewStop();
    FPreviewCell = cell;
    FPreviewName = name;
    FPreviewVariant = variant;
    FSlideShowDelay.start(std::max(0, Settings().ActivateSlideShow));
}

void TSEMainForm::PreviewActivate()
{
    if (FPreviewCell < 0)
        return;
    FPreviewFrames.clear();
    FPreviewFrame = 0;
    const TSearchCategory category = FSession.Category();
    const QString path = category == scBackground
                             ? FPreviewName + QStringLiteral(".BMP")
                             : FPreviewName + u'\\' + FPreviewVariant.Suffix() + QStringLiteral(".BMP");
    QImage picture;
    const bool loaded = LoadLibraryBitmap(path, picture, lvLibrary) && !picture.isNull();
    if (category == scAnimation) {
        const TSearchEngine &engine = FSession.Engine();
        const int index = engine.IndexOfName(FPreviewName);
        const int frames = index >= 0 ? engine.Item(index).Frames : 0;
        if (frames < 1) {
            PreviewStop();
            ReportMessage(QStringLiteral("Error"), QStringLiteral("Could not load privew animation ") + FPreviewName);
            return;
        }
        if (!loaded) {
            PreviewStop();
            ReportMessage(QStringLiteral("Error"), QStringLiteral("Error loading animation slideshow for -") + path);
            return;
        }
        const int width = std::max(1, picture.width() / frames);
        for (int frame = 0; frame < frames; ++frame)
            FPreviewFrames.push_back(OnPreviewSquare(Keyed(picture.copy(frame * width, 0, width, picture.height()))));
        FPreviewLoops = FPreviewName.toLower().contains(QLatin1String("lanm"));
        FPreviewStep = PreviewGrowSteps; // animations play at full size
        PlacePreview();
        FPreviewTimer.start(std::max(1, Settings().SlideShowTimer));
        return;
    }
    if (!loaded) {
        PreviewStop();
        ReportMessage(QStringLiteral("Error"), (category == scBackground ? QStringLiteral("Error loading background image for -")
                                                                         : QStringLiteral("Error loading preview image for -")) +
                                                   path);
        return;
    }
    FPreviewFrames.push_back(OnPreviewSquare(Keyed(picture)));
    FPreviewStep = 1;
    PlacePreview();
    FPreviewTimer.start(GrowInterval);
}

void TSEMainForm::PreviewTick()
{
    if (FPreviewStep < PreviewGrowSteps) {
        ++FPreviewStep;
        PlacePreview();
        if (FPreviewStep == PreviewGrowSteps && FPreviewFrames.size() < 2)
            FPreviewTimer.stop();
        return;
    }
    const int count = int(FPreviewFrames.size());
    if (count < 2) {
        FPreviewTimer.stop();
        return;
    }
    if (FPreviewFrame + 1 < count)
        ++FPreviewFrame;
    else if (FPreviewLoops)
        FPreviewFrame = 0;
    else
        FPreviewTimer.stop(); // stops on the last frame
    PreviewPanel->update();
}

void TSEMainForm::PlacePreview()
{
    const TCellRect &cell = SearchData().ImagesCoordinates()[size_t(FPreviewCell)];
    // Grown from the cell's size to the full square in equal steps.
    const int side = cell.Size + (PreviewSize - cell.Size) * FPreviewStep / PreviewGrowSteps;
    int left = cell.Left + cell.Size + PreviewGap;
    if (left + PreviewSize > width())
        left = cell.Left - PreviewGap - side;
    const int bottom = height() - InfoPanelHeight - 2;
    const int top = std::clamp(cell.Top + cell.Size / 2 - side / 2, DragBandHeight, std::max(DragBandHeight, bottom - side));
    PreviewPanel->setGeometry(left, top, side, side);
    PreviewPanel->show();
    PreviewPanel->raise();
    PreviewPanel->update();
}

QImage TSEMainForm::PreviewPicture() const
{
    if (FPreviewFrames.empty())
        return {};
    QImage onLime(PreviewSize, PreviewSize, QImage::Format_RGB32);
    onLime.fill(PreviewKey);
    QPainter painter(&onLime);
    painter.drawImage(0, 0, FPreviewFrames[size_t(FPreviewFrame)]);
    return onLime;
}

bool TSEMainForm::PreviewShown() const
{
    return PreviewPanel->isVisible();
}

void TSEMainForm::PreviewStop()
{
    FSlideShowDelay.stop();
    FPreviewTimer.stop();
    FPreviewCell = -1;
    FPreviewName.clear();
    FPreviewFrames.clear();
    FPreviewFrame = 0;
    FPreviewStep = 0;
    PreviewPanel->hide();
}

QString TSEMainForm::EssenceText(const QStringList &words, const QFontMetrics &metrics, int width)
{
    if (words.isEmpty())
        return {};
    QStringList lines{words.first()};
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString joined = lines.last() + QStringLiteral(", ") + words[i];
        if (metrics.horizontalAdvance(joined) <= width) {
            lines.last() = joined;
            continue;
        }
        if (lines.size() == EssenceLines) {
            lines.last() += QStringLiteral(", ...");
            return lines.join(u'\n');
        }
        lines.last() += u',';
        lines.append(words[i]);
    }
    return lines.join(u'\n') + u'.';
}

QImage TSEMainForm::CentrePicture() const
{
    const QString entry = FSession.CentreEntry();
    QImage picture;
    if (entry.isEmpty() || !LoadLibraryBitmap(entry, picture, lvLibrary))
        return {};
    const TItem *item = FSession.Selected();
    if (FSession.Category() == scAnimation && item && item->Frames > 1)
        return Keyed(picture.copy(0, 0, picture.width() / item->Frames, picture.height())); // the first frame
    if (FSession.Category() == scBackground)
        return BackgroundCentre(entry, picture, SearchData().ImagesCoordinates()[0].Size);
    return Keyed(picture);
}

QImage TSEMainForm::BackgroundCentre(const QString &entry, QImage picture, int cellSize)
{
    if (entry.contains(QLatin1String("back")) || picture.isNull())
        return picture;
    if (entry.contains(QLatin1String("tile")) && (picture.width() > TileSide || picture.height() > TileSide))
        picture = picture.scaled(TileSide, TileSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage tiled(cellSize, cellSize, QImage::Format_RGB32);
    QPainter painter(&tiled);
    painter.fillRect(tiled.rect(), QBrush(picture));
    return tiled;
}

void TSEMainForm::LoadCells()
{
    FSession.CheckPage();
    for (QImage &cell : FCells)
        cell = QImage();
    FCells[0] = FSession.ReloadSelectedImage() ? CentrePicture() : QImage();
    for (const TPageCell &cell : FSession.PageCells()) {
        QImage preview;
        if (!cell.Name.isEmpty() && LoadLibraryBitmap(cell.Name, preview, lvPreview))
            FCells[size_t(cell.Cell)] = Keyed(preview);
    }
}

void TSEMainForm::Refresh()
{
    if (FFading) {
        RefreshSearchWords(); // typing goes on; the rest waits for the new cells
        return;
    }
    if (FSession.HideCount() != FHidesSeen) {
        FHidesSeen = FSession.HideCount();
        if (Settings().FadeOutGrad > 0 && isVisible()) {
            PreviewStop();
            FSession.BeginDrawing();
            FFading = true;
            FFadeCell = SearchCellCount - 1;
            FadeStep();
            FFadeTimer.start(Settings().FadeOutGrad);
            return;
        }
    }
    LoadCells();
    // A search, a page, a history step or a new centre ends the preview.
    const QString shown = QString::number(FSession.Page()) + u'|' + FSession.SelectedName() + FSession.Variant().Suffix();
    if (shown != FShownState || FSession.Results() != FShownResults)
        PreviewStop();
    FShownState = shown;
    FShownResults = FSession.Results();
    RefreshSearchWords();
    ModeBox->setCurrentIndex(FSession.Mode());
    BackButton->SetDimmed(!FSession.BackEnabled());
    ForwardButton->SetDimmed(!FSession.ForwardEnabled());
    HistoryLabel->setStyleSheet(FSession.History().size() >= 2 ? QStringLiteral("color: navy")
                                                               : QStringLiteral("color: gray"));
    FoundLabel->setText(QStringLiteral("Found: %1").arg(FSession.FoundCount()));
    PageLabel->setText(FSession.PageLabel());
    PrevButton->SetDimmed(!FSession.PrevEnabled());
    NextButton->SetDimmed(!FSession.NextEnabled());
    const TItem *item = FSession.Selected();
    NameBar->setText(item ? item->DisplayName : QString());
    EssenceBox->setText(EssenceText(FSession.EssenceWords(), EssenceBox->fontMetrics(), EssenceBox->width()));
    for (int kind = 0; kind < 3; ++kind)
        VariantButtons[size_t(kind)]->SetDimmed(!FSession.VariantEnabled(TVariantKind(kind)));
    const bool browse = FSession.Mode() == smBrowseItemList;
    UpButton->setVisible(browse);
    DownButton->setVisible(browse);
    AddButton->SetDimmed(!FSession.AddEnabled());
    OkButton->SetDimmed(!FSession.OkEnabled());
    update();
}

void TSEMainForm::RefreshSearchWords()
{
    const QString nearest = FSession.NearestTopic();
    NearestLabel->setText(nearest);
    NearestLabel->setStyleSheet(nearest == TSearchSession::NotAvailable() ? QStringLiteral("color: red")
                                                                          : QStringLiteral("color: navy"));
    if (SearchBox->currentText() != FSession.SearchText())
        SearchBox->setEditText(FSession.SearchText());
    SearchButton->SetDimmed(!FSession.TopicFound());
}

void TSEMainForm::FadeStep()
{
    if (FFadeCell >= 1) {
        FCells[size_t(FFadeCell)] = QImage(); // the cell's background again
        const TCellRect &cell = SearchData().ImagesCoordinates()[size_t(FFadeCell)];
        update(QRect(cell.Left, cell.Top, cell.Size, cell.Size));
        --FFadeCell;
        return;
    }
    // The pause after the last cell is over: the new cells.
    StopFade();
    Refresh();
}

void TSEMainForm::StopFade()
{
    FFadeTimer.stop();
    FFadeCell = 0;
    if (!FFading)
        return;
    FFading = false;
    FSession.EndDrawing();
}

void TSEMainForm::paintEvent(QPaintEvent *event)
{
    TStdOrvitForm::paintEvent(event);
    QPainter painter(this);
    const auto &cells = SearchData().ImagesCoordinates();
    for (int i = 0; i < SearchCellCount; ++i) {
        const QRect cell(cells[size_t(i)].Left, cells[size_t(i)].Top, cells[size_t(i)].Size, cells[size_t(i)].Size);
        painter.fillRect(cell, i == 0 ? QColor(255, 255, 255) : QColor(235, 235, 235));
        const QImage &picture = FCells[size_t(i)];
        if (picture.isNull())
            continue;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(FitRect(picture.size(), cell), picture);
    }
}
