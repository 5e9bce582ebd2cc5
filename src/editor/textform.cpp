#include "editor/textform.h"

#include "base/datafiles.h"
#include "base/settings.h"
#include "commands/propertylists.h"
#include "editor/bmpbutton.h"
#include "motion/textlayout.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int ClientWidth = 430, ClientHeight = 330;
constexpr int ControlTop = 40;
// The memo ends above the frame's band with OK and Cancel.
constexpr int MemoTop = ControlTop + 32, MemoBottomMargin = 92;

TBmpButton *PressButton(QWidget *parent, const QString &name, const QString &bitmap, int x)
{
    auto *button = new TBmpButton(parent);
    button->setObjectName(name);
    const QString base = QStringLiteral("\\LowerToolPanel\\") + bitmap;
    button->SetBitmaps(base, base + QLatin1Char('R'), base + QLatin1Char('C'), base + QLatin1Char('D'));
    button->SetStayDown(true);
    button->move(x, ControlTop);
    return button;
}

} // namespace

TTextForm::TTextForm(QWidget *parent) : TStdOrvitForm(parent)
{
    setObjectName(QStringLiteral("TextForm"));
    setWindowTitle(tr("Text Window"));
    SetTitle(tr("Text Window"));
    SetClientSize(ClientWidth, ClientHeight);
    HelpNumber = OtherHelp;

    CBoxFont = new QComboBox(this);
    CBoxFont->setObjectName(QStringLiteral("CBoxFont"));
    CBoxFont->setGeometry(12, ControlTop, 170, 24);
    CBoxFont->setProperty("helpNumber", FontHelp);
    CBoxFont->installEventFilter(this);
    connect(CBoxFont, &QComboBox::currentIndexChanged, this, [this] { CBoxFontChange(); });

    CBoxSize = new QComboBox(this);
    CBoxSize->setObjectName(QStringLiteral("CBoxSize"));
    CBoxSize->setGeometry(188, ControlTop, 64, 24);
    CBoxSize->setEditable(true);
    CBoxSize->setInsertPolicy(QComboBox::NoInsert);
    for (qint32 size : FontSizeValues())
        CBoxSize->addItem(QString::number(size));
    // Only digits can be typed.
    CBoxSize->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), CBoxSize));
    CBoxSize->setProperty("helpNumber", SizeHelp);
    CBoxSize->installEventFilter(this);
    CBoxSize->lineEdit()->installEventFilter(this);
    connect(CBoxSize, &QComboBox::currentTextChanged, this, [this] { CBoxSizeChange(); });

    BtnBold = PressButton(this, QStringLiteral("BtnBold"), QStringLiteral("FontBold"), 262);
    BtnItalic = PressButton(this, QStringLiteral("BtnItalic"), QStringLiteral("FontItalic"), 290);
    for (TBmpButton *button : {BtnBold, BtnItalic}) {
        button->ClickBackUp = true;
        connect(button, &TBmpButton::mouseDown, this, [this] { UpdateMemoFont(); });
    }
    BtnAlignLeft = PressButton(this, QStringLiteral("BtnAlignLeft"), QStringLiteral("FontAlign_Left"), 330);
    BtnAlignCenter = PressButton(this, QStringLiteral("BtnAlignCenter"), QStringLiteral("FontAlign_Center"), 358);
    BtnAlignRight = PressButton(this, QStringLiteral("BtnAlignRight"), QStringLiteral("FontAlign_Right"), 386);
    connect(BtnAlignLeft, &TBmpButton::mouseDown, this, [this] { SetAlign(0); });
    connect(BtnAlignCenter, &TBmpButton::mouseDown, this, [this] { SetAlign(2); });
    connect(BtnAlignRight, &TBmpButton::mouseDown, this, [this] { SetAlign(1); });

    MemoText = new QPlainTextEdit(this);
    MemoText->setObjectName(QStringLiteral("MemoText"));
    MemoText->setGeometry(12, MemoTop, ClientWidth - 24, ClientHeight - MemoTop - MemoBottomMargin);
    MemoText->setFrameShape(QFrame::NoFrame);
    MemoText->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoText->setTabChangesFocus(true);
    QPalette palette = MemoText->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    MemoText->setPalette(palette);
    MemoText->setProperty("helpNumber", MemoHelp);
    MemoText->viewport()->setProperty("helpNumber", MemoHelp);
    connect(MemoText->document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) { MemoContentsChange(position, removed, added); });
    connect(MemoText, &QPlainTextEdit::textChanged, this, [this] { MemoTextChange(); });
}

// ------------------------------------------------------------------ filling

void TTextForm::Fill(const TTextChoice &current)
{
    FFilling = true;
    BtnBold->SetPressed(current.Bold);
    BtnItalic->SetPressed(current.Italic);
    CBoxFont->clear();
    CBoxFont->addItems(DataLists().FontNames);
    const int font = CBoxFont->findText(ListedFontName(current.FontName), Qt::MatchFixedString);
    CBoxFont->setCurrentIndex(font >= 0 ? font : 0);
    CBoxSize->setEditText(QString::number(current.Size));
    // A card's text longer than the limits stays as it is; only additions are limited.
    MemoText->setPlainText(current.Lines.join(QLatin1Char('\n')));
    FFilling = false;
    SetAlign(current.Align);
    UpdateMemoFont();
    QTextCursor end = MemoText->textCursor();
    end.movePosition(QTextCursor::End);
    MemoText->setTextCursor(end);
    OkButton->SetDimmed(MemoLines().isEmpty());
}

bool TTextForm::Edit(const TTextChoice &current, TTextChoice &chosen)
{
    Fill(current);
    if (exec() != mrOk)
        return false;
    chosen = Choice();
    return true;
}

QStringList TTextForm::MemoLines() const
{
    const QString text = MemoText->toPlainText();
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    // A break after the last line starts no line of its own.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

quint8 TTextForm::Align() const
{
    if (BtnAlignCenter->Pressed())
        return 2;
    if (BtnAlignRight->Pressed())
        return 1;
    return 0;
}

TTextChoice TTextForm::Choice() const
{
    TTextChoice choice;
    choice.Lines = MemoLines();
    choice.FontName = CBoxFont->currentText();
    choice.Size = ParseTextSize(CBoxSize->currentText());
    choice.Bold = BtnBold->Pressed();
    choice.Italic = BtnItalic->Pressed();
    choice.Align = Align();
    return choice;
}

// ------------------------------------------------------------------- memo

void TTextForm::MemoContentsChange(int position, int, int added)
{
    if (FFilling || FLimiting)
        return;
    FChangePosition = position;
    FChangeAdded = added;
}

void TTextForm::LimitMemo()
{
    const int position = FChangePosition, added = FChangeAdded;
    FChangeAdded = 0;
    if (added <= 0)
        return;
    QTextDocument *document = MemoText->document();
    const int maxLength = Settings().TextMaxLength, maxLines = Settings().TextMaxLines;
    const int length = document->characterCount() - 1;
    const int lines = document->blockCount();
    if (length <= maxLength && lines <= maxLines)
        return;
    QTextCursor cursor(document);
    cursor.setPosition(qMin(position, length));
    cursor.setPosition(qMin(position + added, length), QTextCursor::KeepAnchor);
    const QString inserted = cursor.selectedText(); // breaks as U+2029
    int keptLength = length - int(inserted.size());
    int keptLines = lines - int(inserted.count(QChar::ParagraphSeparator));
    QString kept;
    for (const QChar c : inserted) {
        const bool lineBreak = c == QChar::ParagraphSeparator;
        if (keptLength + 1 > maxLength || (lineBreak && keptLines + 1 > maxLines))
            break;
        kept += lineBreak ? QChar(u'\n') : c;
        ++keptLength;
        if (lineBreak)
            ++keptLines;
    }
    // Never split a surrogate pair.
    if (!kept.isEmpty() && kept.back().isHighSurrogate())
        kept.chop(1);
    FLimiting = true;
    cursor.insertText(kept);
    MemoText->setTextCursor(cursor);
    FLimiting = false;
}

void TTextForm::MemoTextChange()
{
    if (FFilling || FLimiting)
        return;
    LimitMemo();
    OkButton->SetDimmed(MemoLines().isEmpty());
}

void TTextForm::UpdateMemoFont()
{
    QFont font(CBoxFont->currentText());
    font.setPixelSize(FontPixelSize(ParseTextSize(CBoxSize->currentText())));
    font.setBold(BtnBold->Pressed());
    font.setItalic(BtnItalic->Pressed());
    MemoText->setFont(font);
}

void TTextForm::CBoxFontChange()
{
    if (FFilling)
        return;
    UpdateMemoFont();
    BitmapFontAlert(CBoxFont);
}

void TTextForm::CBoxSizeChange()
{
    if (FFilling)
        return;
    const QString text = CBoxSize->currentText().trimmed();
    bool number = false;
    const qint64 value = text.toLongLong(&number);
    if (number && value > MaxTextSize) {
        FFilling = true;
        CBoxSize->setEditText(QString::number(MaxTextSize));
        FFilling = false;
    }
    UpdateMemoFont();
    BitmapFontAlert(CBoxSize);
}

void TTextForm::SetAlign(quint8 align)
{
    BtnAlignLeft->SetPressed(align == 0);
    BtnAlignCenter->SetPressed(align == 2);
    BtnAlignRight->SetPressed(align == 1);
    const Qt::Alignment alignment = align == 2 ? Qt::AlignHCenter : align == 1 ? Qt::AlignRight : Qt::AlignLeft;
    QTextOption option = MemoText->document()->defaultTextOption();
    option.setAlignment(alignment);
    MemoText->document()->setDefaultTextOption(option);
}

void TTextForm::BitmapFontAlert(QObject *caller)
{
    if (caller == CBoxFont)
        ShowInfo(FontHelp);
    else if (caller == CBoxSize || caller == CBoxSize->lineEdit())
        ShowInfo(SizeHelp);
    else if (caller == MemoText || caller == MemoText->viewport())
        ShowInfo(MemoHelp);
    else
        ShowInfo(OtherHelp);
}

// ------------------------------------------------------------------- keys

bool TTextForm::KeyDown(QKeyEvent *event)
{
    // Enter writes a line break in the memo rather than acting as OK.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return false;
    return TStdOrvitForm::KeyDown(event);
}

bool TTextForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == CBoxFont || watched == CBoxSize || watched == CBoxSize->lineEdit()))
        BitmapFontAlert(watched);
    // Esc does not cancel the text window.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && (widget == this || isAncestorOf(widget)))
            return true;
    }
    return TStdOrvitForm::eventFilter(watched, event);
}

void TTextForm::showEvent(QShowEvent *event)
{
    TStdOrvitForm::showEvent(event);
    MemoText->setFocus();
}
