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
constexpr int ClientHeight = 430;
constexpr int EssenceLines = 4;
const QRgb LibraryKey = qRgb(0, 255, 0); // the library's pictures are drawn on pure green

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
    SearchButton = Button(QStringLiteral("Search"), 208, 28, 64, 24);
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
    RandomButton = Button(QStringLiteral("Random"), 428, 28, 80, 24);
    connect(RandomButton, &TBmpButton::clicked, this, [this] {
        FSession.RandomBtnClick();
        Refresh();
    });

    BackButton = Button(QStringLiteral("Back"), 10, 80, 56, 22);
    ForwardButton = Button(QStringLiteral("Forward"), 70, 80, 64, 22);
    connect(BackButton, &TBmpButton::clicked, this, [this] {
        FSession.Back();
        Refresh();
    });
    connect(ForwardButton, &TBmpButton::clicked, this, [this] {
        FSession.Forward();
        Refresh();
    });
    HistoryLabel = new QLabel(QStringLiteral("History"), this);
    HistoryLabel->setGeometry(140, 82, 60, 18);
    FoundLabel = new QLabel(this);
    FoundLabel->setGeometry(10, 110, 190, 18);
    PageLabel = new QLabel(this);
    PageLabel->setGeometry(300, 62, 90, 18);
    PrevButton = Button(QStringLiteral("Previous"), 392, 60, 64, 20);
    NextButton = Button(QStringLiteral("Next"), 460, 60, 48, 20);
    connect(PrevButton, &TBmpButton::clicked, this, [this] {
        FSession.PrevPage();
        Refresh();
    });
    connect(NextButton, &TBmpButton::clicked, this, [this] {
        FSession.NextPage();
        Refresh();
    });

    NameBar = new QLabel(this);
    NameBar->setGeometry(10, 166, 200, 20);
    NameBar->setAlignment(Qt::AlignCenter);
    EssenceBox = new QLabel(this);
    EssenceBox->setGeometry(10, 276, 196, 66);
    EssenceBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const char *const variantCaptions[] = {"Orientation", "Size", "Colour"};
    for (int kind = 0; kind < 3; ++kind) {
        VariantButtons[size_t(kind)] = Button(QLatin1String(variantCaptions[kind]), 10 + kind * 68, 348, 64, 20);
        connect(VariantButtons[size_t(kind)], &TBmpButton::clicked, this, [this, kind] {
            FSession.StepVariant(TVariantKind(kind));
            Refresh();
        });
    }
    UpButton = Button(QStringLiteral("Up"), 182, 190, 24, 20);
    DownButton = Button(QStringLiteral("Dn"), 182, 250, 24, 20);
    connect(UpButton, &TBmpButton::clicked, this, [this] {
        FSession.StepObject(-1);
        FSession.ReleaseArrow();
        Refresh();
    });
    connect(DownButton, &TBmpButton::clicked, this, [this] {
        FSession.StepObject(+1);
        FSession.ReleaseArrow();
        Refresh();
    });
    AddButton = Button(QString(), 250, 370, 190, 22);
    connect(AddButton, &TBmpButton::clicked, this, [this] {
        FSession.AddBtnClick();
        Refresh();
    });

    FClickTimer.setSingleShot(true);
    connect(&FClickTimer, &QTimer::timeout, this, &TSEMainForm::ClickTimerFired);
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

void TSEMainForm::Init(TSearchCategory category)
{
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
            return true;
        }
    }
    return TStdOrvitForm::KeyDown(event);
}

void TSEMainForm::OkClick()
{
    if (OkButton->Dimmed())
        return;
    FClickTimer.stop();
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
    if (FSession.Busy())
        return true;
    // Qt turns the second press of a double click into a double-click event;
    // a second press within the click timer counts as well.
    if (doubleClick || FClickTimer.isActive()) {
        FClickTimer.stop();
        TMsgQuestions questions;
        if (FSession.DoubleClick(cell, questions)) {
            TStdOrvitForm::OkClick();
            return true;
        }
        Refresh();
        return true;
    }
    FClickedCell = cell;
    FClickTimer.start(std::max(0, Settings().ClickTimer));
    return true;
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

void TSEMainForm::ClickTimerFired()
{
    FSession.SetClick(FClickedCell);
    Refresh();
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
    if (FSession.Category() == scBackground) {
        const QSize cell(SearchData().ImagesCoordinates()[0].Size, SearchData().ImagesCoordinates()[0].Size);
        const bool tile = entry.contains(QLatin1String("tile")) && !entry.contains(QLatin1String("back"));
        if (!tile)
            return picture;
        if (picture.width() > 50 || picture.height() > 50)
            picture = picture.scaled(50, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QImage tiled(cell, QImage::Format_RGB32);
        QPainter painter(&tiled);
        painter.fillRect(tiled.rect(), QBrush(picture));
        return tiled;
    }
    return Keyed(picture);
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
    LoadCells();
    const QString nearest = FSession.NearestTopic();
    NearestLabel->setText(nearest);
    NearestLabel->setStyleSheet(nearest == TSearchSession::NotAvailable() ? QStringLiteral("color: red")
                                                                          : QStringLiteral("color: navy"));
    if (SearchBox->currentText() != FSession.SearchText())
        SearchBox->setEditText(FSession.SearchText());
    ModeBox->setCurrentIndex(FSession.Mode());
    SearchButton->SetDimmed(!FSession.TopicFound());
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
