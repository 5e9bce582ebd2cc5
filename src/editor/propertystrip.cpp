#include "editor/propertystrip.h"

#include "base/datafiles.h"
#include "commands/carddocument.h"
#include "commands/propertycommands.h"
#include "commands/propertylists.h"
#include "commands/propertypanels.h"
#include "commands/stageproperties.h"
#include "document/card.h"
#include "document/stage.h"
#include "editor/bmpbutton.h"
#include "editor/colordialog.h"
#include "editor/interfacepicture.h"
#include "motion/playback.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>

namespace {

constexpr int RowA = 8, RowB = 36, RowC = 64; // tops of the three rows of controls
constexpr int BoxHeight = 22;
constexpr int BandRight = 276; // the right end of the white band's room for controls
constexpr int LabelColor = 0x404040;

const char *const EffectCaptions[5] = {"Blinking", "Wave", "Bungee", "Typewriter", "Zoom"};

QFont SmallFont()
{
    QFont font = QApplication::font();
    font.setPointSize(8);
    return font;
}

// The white band of the property strip (left end, stretched middle, right
// end) painted over a width.
void PaintBand(QPainter &painter, int width, int height, qreal ratio)
{
    const QImage left = InterfacePicture(QStringLiteral("LowerToolPanel\\PropLeft"), ratio);
    const QImage middle = InterfacePicture(QStringLiteral("LowerToolPanel\\PropMiddle"), ratio);
    const QImage right = InterfacePicture(QStringLiteral("LowerToolPanel\\PropRight"), ratio);
    const int leftWidth = qRound(left.deviceIndependentSize().width());
    const int rightWidth = qRound(right.deviceIndependentSize().width());
    painter.drawImage(QRect(0, 0, leftWidth, height), left);
    painter.drawImage(QRect(leftWidth, 0, qMax(0, width - leftWidth - rightWidth), height), middle);
    painter.drawImage(QRect(width - rightWidth, 0, rightWidth, height), right);
}

// A character typed (not a shortcut such as Ctrl+A).
bool IsPrintable(const QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return !key->text().isEmpty() && key->text().at(0).isPrint();
}

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TPropertyStrip::TPropertyStrip(TCardDocument &document, TQuestions &questions, QWidget *lowerStrip)
    : TClearPanel(lowerStrip), FDocument(document), FQuestions(questions)
{
    setObjectName(QStringLiteral("PropertyStrip"));
    resize(StripWidth, StripHeight);
    setFont(SmallFont());
    OnPaint = [this](QPainter &painter) { PaintBand(painter, width(), height(), devicePixelRatioF()); };

    PathPanel = new TClearPanel(lowerStrip);
    PathPanel->setObjectName(QStringLiteral("PathPanel"));
    PathPanel->setFont(SmallFont());
    PathPanel->resize(PathPanelWidth, StripHeight);
    PathPanel->OnPaint = [this](QPainter &painter) {
        PaintBand(painter, PathPanel->width(), PathPanel->height(), devicePixelRatioF());
    };
    PathPanel->hide();

    BuildImagePanel();
    BuildAnimPanel();
    BuildTextPanel();
    BuildStagePanel();
    BuildPathPanel();
}

// ------------------------------------------------------------ the controls

QWidget *TPropertyStrip::NewPanel(const QString &name)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(name);
    panel->setGeometry(0, 0, StripWidth, StripHeight);
    panel->hide();
    return panel;
}

TBmpButton *TPropertyStrip::NewButton(QWidget *panel, const QString &name, int x, int y)
{
    auto *button = new TBmpButton(panel);
    button->setObjectName(name);
    const QString base = QStringLiteral("LowerToolPanel\\") + name;
    button->SetBitmaps(base, base + u'R', base + u'C', base + u'D');
    button->move(x, y);
    return button;
}

TBmpButton *TPropertyStrip::NewToggle(QWidget *panel, const QString &name, int x, int y,
                                      const std::function<void(bool)> &press)
{
    // Down on a press, up again on the next; the command acts on the press.
    TBmpButton *button = NewButton(panel, name, x, y);
    button->SetStayDown(true);
    button->ClickBackUp = true;
    connect(button, &TBmpButton::mouseDown, this, [this, button, press] { Run([button, press] { press(button->Pressed()); }); });
    return button;
}

QLabel *TPropertyStrip::NewLabel(QWidget *panel, const QString &text, int x, int y, int width)
{
    auto *label = new QLabel(text, panel);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ToQColor(LabelColor));
    label->setPalette(palette);
    const int w = width > 0 ? width : label->fontMetrics().horizontalAdvance(text) + 2;
    label->setGeometry(x, y, w, BoxHeight);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QComboBox *TPropertyStrip::NewNumberBox(QWidget *panel, const QString &name, const QList<qint32> &values, int x, int y,
                                        int width, const std::function<qint32(const QString &)> &apply)
{
    auto *box = new QComboBox(panel);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setMaxVisibleItems(12);
    for (qint32 value : values)
        box->addItem(QString::number(value));
    box->setGeometry(x, y, width, BoxHeight);
    // No edit menu of the system on the boxes.
    box->lineEdit()->setContextMenuPolicy(Qt::PreventContextMenu);
    box->installEventFilter(this);
    FNumberBoxes.append(box);
    FBoxCommands.append(apply);
    connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, box] {
        if (box->lineEdit()->isModified())
            ApplyBox(box);
    });
    connect(box, &QComboBox::activated, this, [this, box] { ApplyBox(box); });
    return box;
}

QComboBox *TPropertyStrip::NewListBox(QWidget *panel, const QString &name, const QStringList &entries, int x, int y,
                                      int width)
{
    auto *box = new QComboBox(panel);
    box->setObjectName(name);
    box->addItems(entries);
    box->setGeometry(x, y, width, BoxHeight);
    box->setMaxVisibleItems(16);
    box->installEventFilter(this);
    return box;
}

QLineEdit *TPropertyStrip::NewField(QWidget *panel, const QString &name, int x, int y, bool width)
{
    auto *field = new QLineEdit(panel);
    field->setObjectName(name);
    field->setGeometry(x, y, 40, BoxHeight);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setContextMenuPolicy(Qt::PreventContextMenu);
    field->setProperty("widthField", width);
    field->installEventFilter(this);
    connect(field, &QLineEdit::editingFinished, this, [this, field] {
        if (field->isModified())
            ApplyField(field);
    });
    return field;
}

QWidget *TPropertyStrip::NewSwatch(TBmpButton *button)
{
    auto *swatch = new TClearPanel(button->parentWidget());
    swatch->setObjectName(button->objectName() + QStringLiteral("Swatch"));
    swatch->setGeometry(button->x() + 3, button->geometry().bottom() + 1, button->width() - 6, 4);
    // Outlined, so that a white colour shows on the white band too.
    swatch->OnPaint = [swatch](QPainter &painter) {
        painter.fillRect(swatch->rect(), swatch->property("color").value<QColor>());
        painter.setPen(QColor(150, 150, 150));
        painter.drawRect(swatch->rect().adjusted(0, 0, -1, -1));
    };
    return swatch;
}

void TPropertyStrip::ShowSwatch(QWidget *swatch, TColor color)
{
    swatch->setProperty("color", ToQColor(color));
    swatch->update();
}

void TPropertyStrip::BuildImagePanel()
{
    ImagePanel = NewPanel(QStringLiteral("ImagePanel"));
    NewLabel(ImagePanel, QStringLiteral("Image"), 12, RowA - 2);
    ImageFlip = NewButton(ImagePanel, QStringLiteral("ImageFlip"), 12, RowB);
    NewLabel(ImagePanel, QStringLiteral("Flip"), 40, RowB + 1);
    connect(ImageFlip, &TBmpButton::clicked, this, [this] { Run([this] { FDocument.Properties().FlipSelectedItem(FQuestions); }); });
}

void TPropertyStrip::BuildAnimPanel()
{
    AnimPanel = NewPanel(QStringLiteral("AnimPanel"));
    TPropertyCommands &props = FDocument.Properties();
    NewLabel(AnimPanel, QStringLiteral("Animation"), 12, RowA - 2);
    AnimFlip = NewButton(AnimPanel, QStringLiteral("AnimFlip"), 12, RowB);
    NewLabel(AnimPanel, QStringLiteral("Flip"), 40, RowB + 1);
    connect(AnimFlip, &TBmpButton::clicked, this, [this, &props] { Run([this, &props] { props.FlipSelectedItem(FQuestions); }); });
    BtnAnimLoops = NewToggle(AnimPanel, QStringLiteral("BtnAnimLoops"), 76, RowB,
                             [&props](bool pressed) { props.SetLoopButton(pressed); });
    NewLabel(AnimPanel, QStringLiteral("Loop"), 104, RowB + 1);
    NewLabel(AnimPanel, QStringLiteral("Tempo"), 12, RowC + 1);
    AnimTempoCmb = NewNumberBox(AnimPanel, QStringLiteral("AnimTempoCmb"), TempoValues(), 50, RowC + 1, 52,
                                [&props](const QString &text) { return props.EnterAnimTempoText(text); });
}

void TPropertyStrip::BuildTextPanel()
{
    TextPanel = NewPanel(QStringLiteral("TextPanel"));
    TPropertyCommands &props = FDocument.Properties();

    // Font, size, bold, italic, alignment and colour.
    FontNameCmb = NewListBox(TextPanel, QStringLiteral("FontNameCmb"), DataLists().FontNames, 10, RowA, 112);
    connect(FontNameCmb, &QComboBox::activated, this, [this, &props](int index) {
        const QString name = FontNameCmb->itemText(index);
        Run([&props, name] { props.SetFontName(name); });
    });
    FontSizeCmb = NewNumberBox(TextPanel, QStringLiteral("FontSizeCmb"), FontSizeValues(), 126, RowA, 46,
                               [&props](const QString &text) { return props.EnterFontSizeText(text); });
    // The bold and italic buttons as they stand after the press.
    const auto style = [this, &props](bool) { props.SetStyleButtons(FontBold->Pressed(), FontItalic->Pressed()); };
    FontBold = NewToggle(TextPanel, QStringLiteral("FontBold"), 176, RowA - 1, style);
    FontItalic = NewToggle(TextPanel, QStringLiteral("FontItalic"), 201, RowA - 1, style);
    const char *alignNames[3] = {"FontAlign_Left", "FontAlign_Right", "FontAlign_Center"};
    for (int tag = 0; tag < 3; ++tag) {
        FontAlign[tag] = NewButton(TextPanel, QLatin1String(alignNames[tag]), 226, RowA - 1);
        FontAlign[tag]->setProperty("tag", tag);
        connect(FontAlign[tag], &TBmpButton::clicked, this, [this, &props] { Run([&props] { props.AdvanceAlignment(); }); });
    }
    FontColor = NewButton(TextPanel, QStringLiteral("FontColor"), 251, RowA - 1);
    FTextSwatch = NewSwatch(FontColor);
    connect(FontColor, &TBmpButton::clicked, this, [this, &props] {
        PickColor(ColorDialogStart(FDocument), [&props](TColor color) { props.ChangeTextColor(color); });
    });

    // Spacing, the effects button and the effect tempo, each after its label.
    int x = NewLabel(TextPanel, QStringLiteral("Spacing"), 10, RowB)->geometry().right() + 3;
    FontSpacingCmb = NewNumberBox(TextPanel, QStringLiteral("FontSpacingCmb"), SpacingValues(), x, RowB, 46,
                                  [&props](const QString &text) { return props.EnterSpacingText(text); });
    FontEffect = NewToggle(TextPanel, QStringLiteral("FontEffect"), FontSpacingCmb->geometry().right() + 8, RowB - 1,
                           [&props](bool pressed) { props.SetEffectsEnabled(pressed); });
    NewLabel(TextPanel, QStringLiteral("Effects"), FontEffect->geometry().right() + 3, RowB);
    constexpr int TempoWidth = 46;
    FontEffectTempoCmb = NewNumberBox(TextPanel, QStringLiteral("FontEffectTempoCmb"), TempoValues(),
                                      BandRight - TempoWidth, RowB, TempoWidth,
                                      [&props](const QString &text) { return props.EnterEffectTempoText(text); });
    QLabel *tempo = NewLabel(TextPanel, QStringLiteral("Tempo"), 0, RowB);
    tempo->move(FontEffectTempoCmb->x() - tempo->width() - 2, RowB);

    // The five effects, each a check box with its label, spread over the
    // band (in a smaller letter where the band is too narrow for them).
    constexpr int BoxWidth = 14;
    QFont font = TextPanel->font();
    auto rowWidth = [&] {
        const QFontMetrics metrics(font);
        int width = 0;
        for (const char *caption : EffectCaptions)
            width += BoxWidth + metrics.horizontalAdvance(QLatin1String(caption)) + 2;
        return width;
    };
    while (rowWidth() + 4 * 3 > BandRight - 10 && font.pointSize() > 6)
        font.setPointSize(font.pointSize() - 1);
    const int gap = qMax(2, (BandRight - 10 - rowWidth()) / 4);
    x = 10;
    for (int i = 0; i < 5; ++i) {
        auto *box = new QCheckBox(TextPanel);
        box->setObjectName(QStringLiteral("FontEffect_Effect%1").arg(i + 1));
        box->setGeometry(x, RowC + 4, BoxWidth, 14);
        box->setFocusPolicy(Qt::NoFocus);
        EffectBoxes[i] = box;
        const int number = i + 1;
        connect(box, &QCheckBox::clicked, this, [this, &props, number](bool on) {
            Run([&props, number, on] { props.SetEffect(number, on); });
        });
        auto *label = new QLabel(QLatin1String(EffectCaptions[i]), TextPanel);
        label->setFont(font);
        label->setGeometry(x + BoxWidth, RowC, label->fontMetrics().horizontalAdvance(label->text()) + 2, BoxHeight);
        label->setObjectName(QStringLiteral("LabelEffect_Effect%1").arg(number));
        label->setProperty("effect", number);
        label->installEventFilter(this);
        EffectLabels[i] = label;
        x = label->geometry().right() + 1 + gap;
    }
}

void TPropertyStrip::BuildPathPanel()
{
    TPropertyCommands &props = FDocument.Properties();
    NewLabel(PathPanel, QStringLiteral("Path"), 12, RowA - 2);
    const char *typeNames[4] = {"PathType_Loop", "PathType_Repeat", "PathType_Once", "PathType_Return"};
    for (int tag = 0; tag < 4; ++tag) {
        PathTypes[tag] = NewButton(PathPanel, QLatin1String(typeNames[tag]), 12 + 25 * tag, RowB - 4);
        PathTypes[tag]->SetStayDown(true);
        PathTypes[tag]->setProperty("tag", tag);
        connect(PathTypes[tag], &TBmpButton::mouseDown, this, [this, &props, tag] {
            Run([&props, tag] { props.SetPathTypeButton(tag); });
        });
    }
    PathReverse = NewButton(PathPanel, QStringLiteral("PathReverse"), 12 + 25 * 4 + 8, RowB - 4);
    connect(PathReverse, &TBmpButton::clicked, this, [this, &props] { Run([&props] { props.ReversePathButton(); }); });
    NewLabel(PathPanel, QStringLiteral("Speed"), 12, RowC);
    PathSpeedCmb = NewNumberBox(PathPanel, QStringLiteral("PathSpeedCmb"), PathSpeedValues(), 52, RowC, 52,
                                [&props](const QString &text) { return props.EnterSpeedText(text); });
}

void TPropertyStrip::BuildStagePanel()
{
    StagePanel = NewPanel(QStringLiteral("StagePanel"));
    TStageProperties &stage = FDocument.StageProperties();

    // The card size: the preset box, width and height.
    StageSizeCmb = NewListBox(StagePanel, QStringLiteral("StageSizeCmb"), StageSizeNames(), 10, RowA, 132);
    connect(StageSizeCmb, &QComboBox::activated, this, [this, &stage](int index) {
        Run([this, &stage, index] {
            const TStageSizeFields shown = stage.ChooseStageSize(index);
            ShowSizeFields(shown.Width, shown.Height, shown.SizeIndex);
        });
    });
    BannerWidth = NewField(StagePanel, QStringLiteral("BannerWidth"), 148, RowA, true);
    NewLabel(StagePanel, QStringLiteral("x"), 191, RowA);
    BannerHeight = NewField(StagePanel, QStringLiteral("BannerHeight"), 200, RowA, false);
    Proportions = new QCheckBox(StagePanel);
    Proportions->setObjectName(QStringLiteral("Proportions"));
    Proportions->setGeometry(148, RowB + 5, 14, 14);
    Proportions->setFocusPolicy(Qt::NoFocus);
    connect(Proportions, &QCheckBox::clicked, this, [&stage](bool on) { stage.SetProportions(on); });
    QLabel *constrain = NewLabel(StagePanel, QStringLiteral("Constrain\nProportions"), 164, RowB - 2, 80);
    constrain->setFixedHeight(28);

    // Colour and tile of the stage; the border.
    BackgroundColor = NewButton(StagePanel, QStringLiteral("BackgroundColor"), 10, RowB - 1);
    FStageSwatch = NewSwatch(BackgroundColor);
    NewLabel(StagePanel, QStringLiteral("Color"), 37, RowB);
    connect(BackgroundColor, &TBmpButton::clicked, this, [this, &stage] {
        const TStage *current = FDocument.Card().CurrentStage();
        if (current)
            PickColor(current->Color, [&stage](TColor color) { stage.ChangeBackgroundColor(color); });
    });
    StageTile = NewToggle(StagePanel, QStringLiteral("StageTile"), 76, RowB - 1,
                          [&stage](bool pressed) { stage.SetTileButton(pressed); });
    NewLabel(StagePanel, QStringLiteral("Tile"), 103, RowB);
    BorderVisible = NewToggle(StagePanel, QStringLiteral("BorderVisible"), 10, RowC - 1,
                              [&stage](bool pressed) { stage.SetBorderVisible(pressed); });
    NewLabel(StagePanel, QStringLiteral("Border"), 37, RowC);
    BorderWidthCmb = NewNumberBox(StagePanel, QStringLiteral("BorderWidthCmb"), BorderWidthValues(), 76, RowC, 50,
                                  [&stage](const QString &text) { return stage.EnterBorderWidthText(text); });
    BorderColor = NewButton(StagePanel, QStringLiteral("BorderColor"), 132, RowC - 1);
    FBorderSwatch = NewSwatch(BorderColor);
    NewLabel(StagePanel, QStringLiteral("Border color"), 159, RowC);
    connect(BorderColor, &TBmpButton::clicked, this, [this, &stage] {
        const TStage *current = FDocument.Card().CurrentStage();
        if (current)
            PickColor(current->BorderColor, [&stage](TColor color) { stage.ChangeBorderColor(color); });
    });
}

// ------------------------------------------------------------- the filling

void TPropertyStrip::UpdatePanels()
{
    const QScopedValueRollback<bool> updating(FUpdating, true);
    const TPanelState state = ::UpdatePanels(FDocument);
    const TPlaybackEngine &playback = FDocument.Playback();
    const bool drawing = playback.FEditMode == emPathDrawing;
    const TItemBase *item = FDocument.Card().SelectedItem;
    // Text typed into a box and not taken yet stays while the same thing is
    // selected; it belongs to nothing once the selection moved on.
    const bool moved = item != FShownItem || state.Stage.Visible != FShownStage;
    FShownItem = item;
    FShownStage = state.Stage.Visible;
    auto keepTyped = [moved](QWidget *box, QLineEdit *edit) { return !moved && box->hasFocus() && edit->isModified(); };
    auto setBox = [&](QComboBox *box, qint32 value) {
        if (!keepTyped(box, box->lineEdit()))
            ShowBoxText(box, QString::number(value));
    };

    const bool wasPath = PathPanel->isVisible();
    const struct { QWidget *panel; bool visible; } panels[] = {
        {ImagePanel, state.ImageVisible}, {AnimPanel, state.Anim.Visible}, {TextPanel, state.Text.Visible},
        {StagePanel, state.Stage.Visible}, {PathPanel, state.Path.Visible}};
    // A box that goes away with its panel gives the keyboard back first.
    for (const auto &p : panels)
        if (!(p.visible && !drawing) && p.panel->isAncestorOf(QApplication::focusWidget()))
            GiveKeyboardBack();
    for (const auto &p : panels)
        p.panel->setVisible(p.visible && !drawing);
    setEnabled(!playback.Playing());
    PathPanel->setEnabled(!playback.Playing());

    if (state.Anim.Visible) {
        BtnAnimLoops->SetPressed(state.Anim.LoopPressed);
        setBox(AnimTempoCmb, state.Anim.Tempo);
    }
    if (state.Text.Visible) {
        const TTextPanel &text = state.Text;
        const int font = FontNameCmb->findText(text.FontName, Qt::MatchFixedString);
        FontNameCmb->setCurrentIndex(font);
        // A font the list does not offer still shows by its name.
        FontNameCmb->setPlaceholderText(text.FontName);
        const QString drawn = QFontInfo(QFont(text.FontName)).family();
        FontNameCmb->setToolTip(drawn.compare(text.FontName, Qt::CaseInsensitive) == 0
                                    ? text.FontName
                                    : text.FontName + QStringLiteral(" (drawn with ") + drawn + u')');
        setBox(FontSizeCmb, text.Size);
        setBox(FontSpacingCmb, text.Spacing);
        ShowSwatch(FTextSwatch, text.Color);
        FontBold->SetPressed(text.Bold);
        FontItalic->SetPressed(text.Italic);
        for (int tag = 0; tag < 3; ++tag)
            FontAlign[tag]->setVisible(tag == text.Align);
        FontEffect->SetPressed(text.EffectsPressed);
        for (int i = 0; i < 5; ++i) {
            EffectBoxes[i]->setChecked(text.Effects[i]);
            EffectBoxes[i]->setEnabled(text.EffectControlsEnabled);
            QPalette palette = EffectLabels[i]->palette();
            palette.setColor(QPalette::WindowText, ToQColor(text.EffectLabelColor));
            EffectLabels[i]->setPalette(palette);
        }
        FontEffectTempoCmb->setEnabled(text.EffectControlsEnabled);
        setBox(FontEffectTempoCmb, text.EffectTempo);
    }
    if (state.Path.Visible) {
        for (int tag = 0; tag < 4; ++tag)
            PathTypes[tag]->SetPressed(tag == state.Path.PathType);
        setBox(PathSpeedCmb, state.Path.Speed);
    }
    if (state.Stage.Visible) {
        const TStagePanel &stage = state.Stage;
        ShowSwatch(FStageSwatch, stage.Color);
        ShowSwatch(FBorderSwatch, stage.BorderColor);
        BorderVisible->SetPressed(stage.BorderVisiblePressed);
        BorderWidthCmb->setEnabled(stage.BorderWidthEnabled);
        BorderColor->SetDimmed(!stage.BorderWidthEnabled);
        StageTile->SetDimmed(stage.TileDimmed);
        StageTile->SetPressed(stage.TilePressed);
        setBox(BorderWidthCmb, stage.BorderWidth);
        if (!keepTyped(BannerWidth, BannerWidth))
            BannerWidth->setText(QString::number(stage.Width));
        if (!keepTyped(BannerHeight, BannerHeight))
            BannerHeight->setText(QString::number(stage.Height));
        StageSizeCmb->setCurrentIndex(stage.SizeIndex);
        Proportions->setChecked(stage.Proportions);
    }
    if (wasPath != PathPanel->isVisible() && OnPathPanelChanged)
        OnPathPanelChanged();
}

void TPropertyStrip::PlacePathPanel(int lowerWidth)
{
    PathPanel->move(PathPanelLeft(lowerWidth, PathPanel->width(), TextPanel->isVisible()), 0);
    PathPanel->raise();
}

int TPropertyStrip::CastListWidth(int lowerWidth) const
{
    if (!PathPanel->isVisible())
        return lowerWidth;
    return qMax(StripWidth, PathPanelLeft(lowerWidth, PathPanel->width(), TextPanel->isVisible()));
}

// ------------------------------------------------------------ the commands

void TPropertyStrip::Run(const std::function<void()> &command)
{
    if (FUpdating)
        return;
    if (Runner)
        Runner(command);
    else
        command();
    UpdatePanels();
}

void TPropertyStrip::ApplyBox(QComboBox *box)
{
    if (FUpdating)
        return;
    const qsizetype index = FNumberBoxes.indexOf(box);
    if (index < 0)
        return;
    const QString text = box->currentText();
    qint32 shown = 0;
    Run([&] { shown = FBoxCommands[index](text); });
    // The value taken, whatever was typed.
    ShowBoxText(box, QString::number(shown));
}

void TPropertyStrip::ShowBoxText(QComboBox *box, const QString &text)
{
    // The list's current entry follows the value, so that the arrow keys
    // and the opened list go on from it (-1 for a value not in the list).
    box->setCurrentIndex(box->findText(text));
    box->setEditText(text);
}

void TPropertyStrip::StepBox(QComboBox *box, int step)
{
    int index = box->findText(box->currentText().trimmed());
    index = index < 0 ? (step > 0 ? 0 : box->count() - 1) : qBound(0, index + step, box->count() - 1);
    if (box->isEditable()) {
        ShowBoxText(box, box->itemText(index));
        ApplyBox(box);
    } else if (index != box->currentIndex()) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
}

void TPropertyStrip::ShowSizeFields(qint32 width, qint32 height, qint32 sizeIndex)
{
    BannerWidth->setText(QString::number(width));
    BannerHeight->setText(QString::number(height));
    StageSizeCmb->setCurrentIndex(sizeIndex);
}

void TPropertyStrip::ApplyField(QLineEdit *field)
{
    if (FUpdating)
        return;
    const bool width = field->property("widthField").toBool();
    const QString text = field->text();
    TStageSizeFields shown;
    TStageProperties &stage = FDocument.StageProperties();
    Run([&] { shown = width ? stage.EnterStageWidth(text) : stage.EnterStageHeight(text); });
    ShowSizeFields(shown.Width, shown.Height, shown.SizeIndex);
}

void TPropertyStrip::PickColor(TColor start, const std::function<void(TColor)> &apply)
{
    if (FUpdating || FDocument.Playback().EditingBlocked())
        return;
    TColor chosen = start;
    if (ChooseColor(window(), start, chosen))
        Run([&] { apply(chosen); });
    else
        UpdatePanels();
}

void TPropertyStrip::MenuColor()
{
    TPropertyCommands &props = FDocument.Properties();
    if (props.CanMenuColor())
        PickColor(ColorDialogStart(FDocument), [&props](TColor color) { props.MenuColor(color); });
}

void TPropertyStrip::GiveKeyboardBack()
{
    if (QWidget *main = window())
        main->setFocus();
}

bool TPropertyStrip::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (auto *label = qobject_cast<QLabel *>(watched)) {
        if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            const int number = label->property("effect").toInt();
            Run([this, number] { FDocument.Properties().ClickEffectLabel(number); });
            return true;
        }
        return TClearPanel::eventFilter(watched, event);
    }
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return TClearPanel::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const int code = key->key();
    // Enter and Escape belong to the box, not to the window's shortcuts.
    if (type == QEvent::ShortcutOverride) {
        if (IsEnter(code) || code == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        return TClearPanel::eventFilter(watched, event);
    }
    auto *field = qobject_cast<QLineEdit *>(watched);
    auto *box = qobject_cast<QComboBox *>(watched);
    if (field) {
        if (IsEnter(code) || code == Qt::Key_Escape) {
            ApplyField(field);
            GiveKeyboardBack();
            return true;
        }
        if (IsPrintable(key) && (key->text() == QLatin1String("+") || key->text() == QLatin1String("-"))) {
            field->setText(StepFieldText(field->text(), key->text() == QLatin1String("+") ? 1 : -1));
            field->setModified(true);
            return true;
        }
        if (IsPrintable(key) && !key->text().at(0).isDigit() && key->text() != QLatin1String("."))
            return true;
        return TClearPanel::eventFilter(watched, event);
    }
    if (!box)
        return TClearPanel::eventFilter(watched, event);
    // The keypad's plus moves down the box's list, its minus up.
    if (key->modifiers() & Qt::KeypadModifier && (code == Qt::Key_Plus || code == Qt::Key_Minus)) {
        StepBox(box, code == Qt::Key_Plus ? 1 : -1);
        return true;
    }
    if (!box->isEditable()) {
        if (IsEnter(code) || code == Qt::Key_Escape) {
            GiveKeyboardBack();
            return true;
        }
        return TClearPanel::eventFilter(watched, event);
    }
    if (IsEnter(code) || code == Qt::Key_Escape) {
        if (box->lineEdit()->isModified())
            ApplyBox(box);
        GiveKeyboardBack();
        return true;
    }
    if (IsPrintable(key) && !key->text().at(0).isDigit() && key->text() != QLatin1String("."))
        return true;
    return TClearPanel::eventFilter(watched, event);
}
