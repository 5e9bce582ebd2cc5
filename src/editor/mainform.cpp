/*
 * Builds the main editor window and turns its input into document commands. Button clicks, keys,
 * timers and dropped files mostly go through RunCommand, which calls the command at once and shows
 * a thrown error; the document then signals what changed, and the handlers set up in
 * ConnectDocument refresh the views concerned. Playback reports back through OnPlayChanged, which
 * starts and stops the play timer and dims the tools. The strips have to be built before the
 * document is connected and before the first refresh, since both use the widgets made there.
 * Positions are set later, from showEvent and resizeEvent, and again when the stage changes size.
 */
#include "editor/mainform.h"

#include "editor/startupform.h"

#include "base/error.h"
#include "base/infobar.h"
#include "base/settings.h"
#include "commands/carddocument.h"
#include "commands/savechanges.h"
#include "commands/scenelinks.h"
#include "commands/stageproperties.h"
#include "commands/stageediting.h"
#include "document/card.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/itemtext.h"
#include "document/scene.h"
#include "editor/bezierform.h"
#include "editor/bmpbutton.h"
#include "editor/castlist.h"
#include "editor/clearpanel.h"
#include "editor/editorapp.h"
#include "editor/filedialogs.h"
#include "editor/interfacepicture.h"
#include "editor/propertystrip.h"
#include "editor/stageinput.h"
#include "editor/stageview.h"
#include "motion/playback.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindowStateChangeEvent>

namespace {

// Both greys have three equal bytes, so the channel order of TColor makes no difference to them.
constexpr TColor StageAreaColor = 0x909090;
constexpr TColor LowerStripColor = 0xCFCFCF;

// The four names of a tool-strip button's states.
void SetButtonBitmaps(TBmpButton *button, const QString &name)
{
    // The state is one letter after the base name: "Studio\\Upper\\Rewind" gives RewindR under the
    // pointer, RewindC pressed and RewindD dimmed. A new button needs pictures under these names.
    const QString roll = name + u'R', pressed = name + u'C', dimmed = name + u'D';
    button->SetBitmaps(name, roll, pressed, dimmed);
}

bool IsCardFile(const QString &path)
{
    // Judges by the name alone, in either case: "a.orv" and "A.Orv" pass, "a.orv.bak" does not.
    // The content is not looked at.
    return path.toUpper().endsWith(QStringLiteral(".ORV"));
}

} // namespace

// The document has to outlive the window, because the destructor still reaches into its playback
// engine.
TMainForm::TMainForm(TEditorApp &app, TCardDocument &document) : FApp(app), FDocument(document)
{
    setObjectName(QStringLiteral("MainForm"));
    setAcceptDrops(true);
    const TSettings &s = Settings();
    move(s.FormLeft, s.FormTop);
    resize(s.FormWidth, s.FormHeight);

    BuildStrips();
    BuildMenus();
    ConnectDocument();

    // An interval of 0 would fire on each pass of the event loop, so a PlayTimer setting of 0 or
    // less becomes 1 ms.
    FPlayTimer.setInterval(qMax(1, s.PlayTimer));
    // Qt's default coarse timer may be off by about five percent, which would show as uneven
    // playing.
    FPlayTimer.setTimerType(Qt::PreciseTimer);
    connect(&FPlayTimer, &QTimer::timeout, this, [this] { RunCommand([this] { PlayTick(); }); });
    // Repeats the step while a frame button is held: eventFilter starts this timer on the press
    // and stops it on the release, and PlayChanged stops it when playing begins.
    FTimelineTimer.setInterval(100);
    connect(&FTimelineTimer, &QTimer::timeout, this, [this] {
        TBmpButton *back = Button(QStringLiteral("BtnFrameBack"));
        // The timer is started by a press of one of the two buttons, so if it is not the back
        // button it is taken to be the forward one.
        TBmpButton *held = back->Pressed() ? back : Button(QStringLiteral("BtnFrameForward"));
        // Relative to the held button, so x can be negative or beyond its width once the pointer
        // has slid off it.
        const QPoint pointer = held->mapFromGlobal(QCursor::pos());
        RunCommand([&] {
            FDocument.Playback().TimelineTimer(QDateTime::currentMSecsSinceEpoch(), pointer.x(), held->width());
        });
    });

    // The signals connected above report later changes. What the document already holds has to be
    // put into the views by hand here.
    SetCaption();
    FillSceneBox();
    UpdateFrameBox();
    UpdateItemCount();
    UpdatePlayButtons();
    FStageView->Recompose();
    FCastList->Redraw(false);
    UpdateMenus();
    FPropertyStrip->UpdatePanels();
    // MinimumClientSize covers the area below the menu bar, so the bar's height is added for the
    // whole window.
    setMinimumSize(MinimumClientSize() + QSize(0, menuBar()->sizeHint().height()));
}

TMainForm::~TMainForm()
{
    FPlayTimer.stop();
    FTimelineTimer.stop();
    // Signal connections end with the window by themselves, but this plain function holds the
    // window's pointer and would be called after the window is gone.
    FDocument.Playback().OnPlayChanged = nullptr;
}

int TMainForm::Mode() const
{
    // Until the first show the mode is mdCreated, whatever the engine says, which also keeps the
    // mouse-move hints of eventFilter quiet.
    return FPainted ? FDocument.Playback().FEditMode : mdCreated;
}

TBmpButton *TMainForm::Button(const QString &name) const
{
    // An unknown name gives null, and the callers here use the result untested. The names must
    // match those given to addButton in BuildStrips.
    return FButtons.value(name);
}

// ------------------------------------------------------------------ strips

void TMainForm::BuildStrips()
{
    // Sizes and places the controls within their strips. The widths of the two upper halves are
    // fixed here and later decide the minimum window width; LayoutWindow places the strips
    // themselves.
    FCentral = new QWidget(this);
    setCentralWidget(FCentral);

    FUpperStrip = new TClearPanel(FCentral);
    FUpperStrip->setObjectName(QStringLiteral("UpperToolPanel"));
    // Runs at paint time, so it may use FUpperLeft and FUpperRight although they are created
    // further down.
    FUpperStrip->OnPaint = [this](QPainter &painter) {
        painter.fillRect(FUpperStrip->rect(), Qt::white);
        // The middle strip stretches between the two halves.
        const QImage middle = InterfacePicture(QStringLiteral("Studio\\Upper\\Middle"), devicePixelRatioF());
        // The gap runs from the right edge of the left half to the left edge of the right half. If
        // the halves touch or overlap there is nothing to stretch.
        const int left = FUpperLeft->width(), right = FUpperRight->x();
        if (right > left)
            painter.drawImage(QRect(left, 0, right - left, UpperStripHeight), middle);
    };
    FUpperLeft = new QWidget(FUpperStrip);
    FUpperRight = new QWidget(FUpperStrip);

    // Also enters the button in FButtons, which is what makes Button() find it by name.
    auto addButton = [this](QWidget *parent, const QString &name, const QString &bitmap, int help) {
        auto *button = new TBmpButton(parent);
        button->setObjectName(name);
        SetButtonBitmaps(button, bitmap);
        button->HelpNumber = help;
        // The info text of a dimmed button has the next number: the background button shows 2010
        // when it can be used and 2011 when it cannot. Help numbers must leave room for this.
        connect(button, &TBmpButton::hint, this, [this, button] {
            ShowInfo(button->Dimmed() ? button->HelpNumber + 1 : button->HelpNumber);
        });
        FButtons.insert(name, button);
        return button;
    };

    // Left: the add-item buttons, side by side.
    int x = 4;
    const struct { const char *name, *bitmap, *entry; int help; } adders[] = {
        {"BtnAddBackground", "Studio\\Upper\\Background", "MIInsertBackground", 2010},
        {"BtnAddImage", "Studio\\Upper\\Image", "MIInsertImage", 2020},
        {"BtnAddAnimation", "Studio\\Upper\\Animation", "MIInsertAnimation", 2030},
        {"BtnAddText", "Studio\\Upper\\Text", "MIInsertText", 2040},
    };
    for (const auto &adder : adders) {
        TBmpButton *button = addButton(FUpperLeft, QLatin1String(adder.name), QLatin1String(adder.bitmap), adder.help);
        button->move(x, (UpperStripHeight - button->height()) / 2);
        x += button->width() + 2;
        // Kept as a name and looked up at the click, because the constructor calls BuildMenus
        // after this method. A disabled menu entry makes the click do nothing, so the button
        // follows the menu's rules.
        const QString entry = QLatin1String(adder.entry);
        // Pressing an add button deselects first, whether or not something is added.
        connect(button, &TBmpButton::mouseDown, this, [this] {
            // FBezierForm is made later in this method; that is fine, since the handler first runs
            // on a mouse press. An open curve edit ends before the selection it works on is
            // dropped.
            FBezierForm->Cancel();
            RunCommand([this] { FDocument.Editing().Deselect(); });
        });
        connect(button, &TBmpButton::clicked, this, [this, entry] {
            if (QAction *action = Action(entry); action && action->isEnabled())
                action->trigger();
        });
    }
    FUpperLeft->resize(x + 2, UpperStripHeight);

    // Right: the scene box, play and stop, rewind and the frame controls.
    x = 4;
    FSceneBox = new QComboBox(FUpperRight);
    FSceneBox->setObjectName(QStringLiteral("SceneBox"));
    FSceneBox->setFocusPolicy(Qt::ClickFocus);
    FSceneBox->resize(96, FSceneBox->sizeHint().height());
    FSceneBox->move(x, (UpperStripHeight - FSceneBox->height()) / 2);
    x += FSceneBox->width() + 6;
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so
    // FillSceneBox does not switch scenes.
    connect(FSceneBox, &QComboBox::activated, this, [this](int index) {
        FBezierForm->Cancel();
        RunCommand([&] {
            TCard &card = FDocument.Card();
            // Choosing the current scene again changes nothing, and an index outside the card's
            // list is ignored.
            if (index >= 0 && index < card.SceneCount() && index != card.CurrentSceneIndex) {
                card.SetScene(card.SceneAt(index));
                FDocument.Playback().Seek();
            }
            // Gives the keyboard back to the window, so that the next key goes to keyPressEvent
            // instead of stepping through the scene box.
            setFocus();
        });
    });

    // BtnFrameBack has an empty command because it acts on press, hold and release, which
    // eventFilter handles. Each stop button must directly follow its play button, since the loop
    // below places it by the last play position.
    const struct { const char *name, *bitmap; int help; std::function<void()> command; } controls[] = {
        {"BtnScenePlay", "Studio\\Upper\\PlayScene", 2300, [this] { FDocument.Playback().ScenePlay(); }},
        {"BtnSceneStop", "Studio\\Upper\\StopScene", 2300, [this] { FDocument.Playback().StopPlay(); }},
        {"BtnBannerPlay", "Studio\\Upper\\PlayBanner", 2280, [this] { FDocument.Playback().BannerPlay(); }},
        {"BtnBannerStop", "Studio\\Upper\\StopBanner", 2280, [this] { FDocument.Playback().StopPlay(); }},
        {"BtnRewind", "Studio\\Upper\\Rewind", 2310, [this] { FDocument.Playback().RewindScene(); }},
        {"BtnFrameBack", "Studio\\Upper\\FrameBack", 2760, {}},
    };
    int playX = x;
    for (const auto &control : controls) {
        TBmpButton *button = addButton(FUpperRight, QLatin1String(control.name), QLatin1String(control.bitmap), control.help);
        const QString name = QLatin1String(control.name);
        // A stop button takes the place of its play button while playing.
        const bool stop = name.endsWith(QLatin1String("Stop"));
        // The scene box ends at 4 + 96, so with the gap of 6 x is 106 here. BtnScenePlay goes to
        // 106 and moves x on by its width + 2, then BtnSceneStop is put at playX, again 106, and
        // leaves x alone.
        if (!stop)
            playX = x;
        button->move(stop ? playX : x, (UpperStripHeight - button->height()) / 2);
        if (!stop)
            x += button->width() + 2;
        if (control.command) {
            // A copy, because the table is local to this method and is gone when the button is
            // clicked.
            const std::function<void()> command = control.command;
            connect(button, &TBmpButton::clicked, this, [this, command] {
                setFocus();
                FBezierForm->Cancel();
                RunCommand(command);
            });
        }
    }
    FFrameBox = new QLineEdit(FUpperRight);
    FFrameBox->setObjectName(QStringLiteral("FrameNoMemo"));
    FFrameBox->setProperty("helpNumber", 2770);
    FFrameBox->setAlignment(Qt::AlignCenter);
    // Lets through digits and dots in whatever arrangement, also "1.2.3" or nothing. Making a
    // frame of it is left to EnterFrameText.
    FFrameBox->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), FFrameBox));
    FFrameBox->resize(48, FFrameBox->sizeHint().height());
    FFrameBox->move(x, (UpperStripHeight - FFrameBox->height()) / 2);
    FFrameBox->installEventFilter(this);
    x += FFrameBox->width() + 2;
    connect(FFrameBox, &QLineEdit::returnPressed, this, [this] { setFocus(); });
    // Comes on Enter as well as on loss of focus, so clicking elsewhere commits too and
    // CommitFrameBox can run more than once for one entry.
    connect(FFrameBox, &QLineEdit::editingFinished, this, [this] { CommitFrameBox(); });
    // Made apart from the table because the frame box lies between the back and the forward
    // button.
    TBmpButton *forward = addButton(FUpperRight, QStringLiteral("BtnFrameForward"), QStringLiteral("Studio\\Upper\\FrameForward"), 2780);
    forward->move(x, (UpperStripHeight - forward->height()) / 2);
    x += forward->width() + 4;
    FUpperRight->resize(x, UpperStripHeight);
    for (const char *name : {"BtnFrameBack", "BtnFrameForward"})
        Button(QLatin1String(name))->installEventFilter(this);

    // The stage area: the stage view centred on grey, scrollable.
    FStageArea = new QScrollArea(FCentral);
    FStageArea->setObjectName(QStringLiteral("StageArea"));
    FStageArea->setFrameShape(QFrame::NoFrame);
    FStageArea->setFocusPolicy(Qt::NoFocus);
    QPalette grey = FStageArea->palette();
    grey.setColor(QPalette::Window, ToQColor(StageAreaColor));
    FStageArea->setPalette(grey);
    FStageArea->setBackgroundRole(QPalette::Window);
    FStageHolder = new QWidget;
    FStageHolder->setAutoFillBackground(true);
    FStageHolder->setPalette(grey);
    FStageHolder->installEventFilter(this);
    // With tracking on, moves arrive without a mouse button held, which the hints in eventFilter
    // need. The property strip and the central widget get it for the same reason.
    FStageHolder->setMouseTracking(true);
    FStageView = new TStageView(FDocument, FStageHolder);
    FStageView->setObjectName(QStringLiteral("StageView"));
    // The scroll area now owns the holder. It is not set to resize its widget, so LayoutStage has
    // to size the holder itself.
    FStageArea->setWidget(FStageHolder);
    connect(FStageView, &TStageView::infoNumber, this, &TMainForm::ShowInfo);
    FStageInput = new TStageInput(*this, FDocument, *FStageView);
    FBezierForm = new TBezierForm(*this, FDocument, *FStageView);

    // The lower strip: the property strip above the cast list.
    FLowerStrip = new TClearPanel(FCentral);
    FLowerStrip->setObjectName(QStringLiteral("LowerToolPanel"));
    FLowerStrip->OnPaint = [this](QPainter &painter) { painter.fillRect(FLowerStrip->rect(), ToQColor(LowerStripColor)); };
    FCastList = new TCastList(FDocument, FLowerStrip);
    FCastList->setObjectName(QStringLiteral("CastList"));
    // The cast list reaches under the property strip, so its first slot starts 4 pixels to the
    // right of the strip.
    FCastList->SetFirstSlotLeft(PropertyStripWidth + 4);
    FPropertyStrip = new TPropertyStrip(FDocument, FApp.Questions(), FLowerStrip);
    // Lets the strip's commands share this window's error handling.
    FPropertyStrip->Runner = [this](const std::function<void()> &command) { RunCommand(command); };
    FPropertyStrip->OnPathPanelChanged = [this] { LayoutLowerStrip(); };
    FPropertyStrip->installEventFilter(this);
    FPropertyStrip->setMouseTracking(true);

    // The info bar: the text on the left, the item count on the right.
    FInfoBar = new QWidget(FCentral);
    FInfoBar->setObjectName(QStringLiteral("InfoBar"));
    FInfoBar->setAutoFillBackground(true);
    FInfoLabel = new QLabel(FInfoBar);
    FInfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    FItemCount = new QLabel(QStringLiteral("0 Items in scene "), FInfoBar);
    FItemCount->setObjectName(QStringLiteral("ItemCount"));
    FItemCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *label : {FInfoLabel, FItemCount}) {
        QFont font = label->font();
        font.setPointSize(8);
        label->setFont(font);
    }
    FCentral->installEventFilter(this);
    FCentral->setMouseTracking(true);
    setMouseTracking(true);
}

QSize TMainForm::MinimumClientSize() const
{
    // The 5 pixels keep the two upper halves apart, and the 150 are the height left for the stage
    // area in the smallest window.
    return QSize(FUpperLeft->width() + FUpperRight->width() + 5,
                 LowerStripHeight + UpperStripHeight + InfoBarHeight + 150);
}

void TMainForm::LayoutWindow()
{
    const int w = FCentral->width(), h = FCentral->height();
    FUpperStrip->setGeometry(0, 0, w, UpperStripHeight);
    FUpperLeft->move(0, 0);
    FUpperRight->move(w - FUpperRight->width(), 0);
    // The strips and the info bar keep their heights and the stage area gets what remains between
    // them, at least 0.
    const int lowerTop = h - LowerStripHeight - InfoBarHeight;
    FLowerStrip->setGeometry(0, lowerTop, w, LowerStripHeight);
    // Must follow the line above, because it reads the lower strip's new width.
    LayoutLowerStrip();
    FStageArea->setGeometry(0, UpperStripHeight, w + 1, qMax(0, lowerTop - UpperStripHeight));
    FInfoBar->setGeometry(0, h - InfoBarHeight, w, InfoBarHeight);
    FItemCount->setGeometry(w - 140, 0, 136, InfoBarHeight);
    // With w = 800 the label runs from 4 to 656 and the item count from 660 to 796, which leaves 4
    // pixels between them.
    FInfoLabel->setGeometry(4, 0, qMax(0, w - 148), InfoBarHeight);
    // Last, because it centres the stage by the size the stage area has just been given.
    LayoutStage();
}

void TMainForm::LayoutLowerStrip()
{
    // The cast list takes the width up to the path panel; the property
    // strip lies over its left end.
    const int w = FLowerStrip->width();
    FCastList->setGeometry(0, 0, FPropertyStrip->CastListWidth(w), LowerStripHeight);
    FPropertyStrip->setGeometry(0, 0, PropertyStripWidth, LowerStripHeight);
    // The two overlap at the left, and the property strip has to stay on top to be seen and
    // clicked.
    FPropertyStrip->raise();
    FPropertyStrip->PlacePathPanel(w);
}

void TMainForm::LayoutStage()
{
    // Never closer than the margin to the area's top or left; centred when there is room.
    const QSize area = FStageArea->viewport()->size();
    const QSize stage = FStageView->size();
    // With a viewport 800 wide and a stage 500 wide, the holder is 800 and the stage stands at
    // 150, if the margin is no larger than that. A stage 1000 wide makes the holder 1000 plus two
    // margins, so it scrolls and keeps a margin on both sides.
    const int holderWidth = qMax(area.width(), stage.width() + 2 * StageMargin);
    const int holderHeight = qMax(area.height(), stage.height() + 2 * StageMargin);
    FStageHolder->resize(holderWidth, holderHeight);
    FStageView->move(qMax(StageMargin, (holderWidth - stage.width()) / 2),
                     qMax(StageMargin, (holderHeight - stage.height()) / 2));
    // Each layout, a window resize included, scrolls back to the top left corner.
    FStageArea->horizontalScrollBar()->setValue(0);
    FStageArea->verticalScrollBar()->setValue(0);
}

void TMainForm::StageResized()
{
    // The view takes its new size first, because LayoutStage centres it by that size.
    FStageView->ResizeToCard();
    LayoutStage();
}

// ----------------------------------------------------------------- document

void TMainForm::ConnectDocument()
{
    TCardDocument *doc = &FDocument;
    connect(doc, &TCardDocument::stageChanged, FStageView, &TStageView::Recompose);
    connect(doc, &TCardDocument::cardChanged, this, [this] {
        StageResized();
        // The card was read with its signals held back: its stage is new.
        FStageView->Recompose();
        FillSceneBox();
        UpdateItemCount();
        UpdateMenus();
        FPropertyStrip->UpdatePanels();
    });
    connect(doc, &TCardDocument::sceneChanged, this, [this] {
        FStageView->Recompose();
        SetCaption();
        FillSceneBox();
        UpdateItemCount();
        FCastList->Redraw(false);
    });
    connect(doc, &TCardDocument::sceneListChanged, this, [this] {
        FillSceneBox();
        SetCaption();
    });
    // Goes through UpdateFrameBox, so a frame change does not overwrite a number being typed.
    connect(doc, &TCardDocument::frameChanged, this, [this] { UpdateFrameBox(); });
    connect(doc, &TCardDocument::captionChanged, this, [this] { SetCaption(); });
    connect(doc, &TCardDocument::selectionChanged, this, [this] {
        UpdateMenus();
        FPropertyStrip->UpdatePanels();
    });
    connect(doc, &TCardDocument::editMenuChanged, this, [this] { UpdateMenus(); });
    connect(doc, &TCardDocument::panelsChanged, this, [this] {
        UpdateMenus();
        FPropertyStrip->UpdatePanels();
    });
    connect(doc, &TCardDocument::castListChanged, this, [this] {
        UpdateItemCount();
        FCastList->Redraw(true);
    });
    connect(doc, &TCardDocument::pointToShow, this, [this](QPoint point) {
        // The point is in the stage view's coordinates. Adding the view's position turns it into
        // the holder's, which the scroll area expects; 15 pixels around the point are kept in
        // sight.
        FStageArea->ensureVisible(FStageView->x() + point.x(), FStageView->y() + point.y(), 15, 15);
    });
    connect(&doc->StageProperties(), &TStageProperties::stageResized, this, [this] { StageResized(); });
    // A single function and not a signal, so setting it replaces an earlier receiver. The
    // destructor clears it.
    doc->Playback().OnPlayChanged = [this](bool playing) { PlayChanged(playing); };
}

QString TMainForm::CaptionText() const
{
    const TCard &card = FDocument.Card();
    QString caption = QStringLiteral("Sitelarks - ") + FDocument.ProjectName + QStringLiteral(": ");
    return caption + SceneCaption(card, card.CurrentScene);
}

void TMainForm::SetCaption()
{
    // The changed state shows as the desktop marks it ("*" after the name).
    QString caption = CaptionText();
    // Looks for the first ": ", which ends the project name: "Sitelarks - Card: ..." becomes
    // "Sitelarks - Card[*]: ...". Qt shows the placeholder as a star or as nothing, and
    // setWindowModified needs it in the title.
    const qsizetype nameEnd = caption.indexOf(QStringLiteral(": "));
    if (nameEnd >= 0)
        caption.insert(nameEnd, QStringLiteral("[*]"));
    setWindowTitle(caption);
    setWindowModified(FDocument.IsModified());
}

void TMainForm::ShowInfo(int number)
{
    InfoBar().ShowInfo([this](const QString &text) { FInfoLabel->setText(text); }, number);
}

void TMainForm::FillSceneBox()
{
    const TCard &card = FDocument.Card();
    // Clearing and refilling moves the box's current index about. Its signals are held until this
    // method returns, so none of the in-between indexes gets out.
    const QSignalBlocker block(FSceneBox);
    FSceneBox->clear();
    for (qsizetype i = 0; i < card.SceneCount(); ++i)
        FSceneBox->addItem(card.SceneAt(i)->Name());
    FSceneBox->setCurrentIndex(card.CurrentSceneIndex);
}

void TMainForm::UpdateFrameBox()
{
    const TPlaybackEngine &playback = FDocument.Playback();
    const qint32 frame = playback.Playing() ? playback.PlayFrame() : FDocument.Card().CurrentFrame;
    // Text being typed is left alone while the box has the focus. During playing the box is
    // read-only, so the running frame may be written over it.
    if (!FFrameBox->hasFocus() || playback.Playing())
        FFrameBox->setText(QString::number(frame));
}

void TMainForm::UpdateItemCount()
{
    const TBaseObjectCont *items = FDocument.Card().CurrentItems();
    FItemCount->setText(QString::number(items ? items->Count() : 0) + QStringLiteral(" items in scene "));
    // The star in the title is renewed here too, so a change of the items shows without building
    // the title again.
    setWindowModified(FDocument.IsModified());
}

void TMainForm::CommitFrameBox()
{
    // The box then shows the running frame, which is not an entry.
    if (FDocument.Playback().Playing())
        return;
    if (FFrameBox->text().isEmpty())
        FFrameBox->setText(QStringLiteral("0"));
    RunCommand([this] { FDocument.Playback().EnterFrameText(FFrameBox->text()); });
    // Replaces the typed text by the frame the document really has. UpdateFrameBox skips a focused
    // box, so this depends on the focus having left, which the returnPressed handler sees to.
    UpdateFrameBox();
}

// ----------------------------------------------------------------- playback

void TMainForm::UpdatePlayButtons()
{
    const TPlaybackEngine &playback = FDocument.Playback();
    const bool playing = playback.Playing();
    const bool card = playback.PlayingCard();
    // Stopped, both play buttons show. With the scene playing, its stop button shows beside a
    // dimmed BtnBannerPlay; with the whole card playing, BtnBannerStop shows beside a dimmed
    // BtnScenePlay. One button of each pair is visible at a time.
    Button(QStringLiteral("BtnScenePlay"))->setVisible(!(playing && !card));
    Button(QStringLiteral("BtnSceneStop"))->setVisible(playing && !card);
    Button(QStringLiteral("BtnBannerPlay"))->setVisible(!(playing && card));
    Button(QStringLiteral("BtnBannerStop"))->setVisible(playing && card);
    for (const char *name : {"BtnScenePlay", "BtnBannerPlay", "BtnRewind", "BtnFrameBack", "BtnFrameForward",
                             "BtnAddBackground", "BtnAddImage", "BtnAddAnimation", "BtnAddText"})
        Button(QLatin1String(name))->SetDimmed(playing);
    FSceneBox->setEnabled(!playing);
    FFrameBox->setReadOnly(playing);
}

void TMainForm::PlayChanged(bool playing)
{
    // The start message is handed over while the bar is marked as not playing, and the mark is set
    // after it. Keep this order.
    InfoBar().SetPlaying(false);
    if (playing)
        ShowInfo(2792);
    InfoBar().SetPlaying(playing);
    if (playing) {
        // A frame button still held must not go on stepping while the play timer moves the frames.
        FTimelineTimer.stop();
        FPlayTimer.start();
    } else {
        FPlayTimer.stop();
        // Empties what the last ticks left in the event list, so it does not turn up in the next
        // run.
        FDocument.Playback().TakeEvents();
    }
    UpdatePlayButtons();
    UpdateMenus();
    FPropertyStrip->UpdatePanels();
    UpdateFrameBox();
    if (!playing)
        FCastList->Redraw(false);
}

void TMainForm::PlayTick()
{
    TPlaybackEngine &playback = FDocument.Playback();
    playback.PlayTick();
    playback.TakeEvents(); // what played went to the sound player already
    UpdateFrameBox();
}

void TMainForm::StopPlaying()
{
    // The test is here so that callers such as closeEvent and dropEvent need none of their own.
    if (FDocument.Playback().Playing())
        FDocument.Playback().StopPlay();
}

// --------------------------------------------------------------- file menu

void TMainForm::RunCommand(const std::function<void()> &command)
{
    // Exceptions must not pass through Qt's event loop, so handlers wrap their work in this. After
    // an error it returns normally: callers that need a result start their variable at false and
    // see it unchanged.
    try {
        command();
    } catch (const SitelarksError &e) {
        // Takes the hourglass away before the error window shows. The caller's own restore
        // afterwards does nothing if no cursor is left on Qt's stack.
        QApplication::restoreOverrideCursor();
        ShowUnhandledError(e.Text());
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        ShowUnhandledError(QString::fromLocal8Bit(e.what()));
    }
}

QString TMainForm::AskSaveAsPath()
{
    return AskProjectSavePath(this, FDocument.ProjectFile);
}

bool TMainForm::QuerySaveChanges()
{
    // Stays false if saving fails with an error, so the caller stops as it does on Cancel and the
    // unsaved card is kept. The leading :: picks the free function over this method of the same
    // name.
    bool proceed = false;
    RunCommand([&] { proceed = ::QuerySaveChanges(FDocument, FApp.Questions(), [this] { return AskSaveAsPath(); }); });
    return proceed;
}

bool TMainForm::OpenCard(const QString &path)
{
    // Does not ask about unsaved changes; dropEvent does that before it calls.
    bool opened = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunCommand([&] { opened = FApp.LoadCard(path); });
    QApplication::restoreOverrideCursor();
    // The loading window had the activation: the shortcuts come here again.
    activateWindow();
    setFocus();
    StageResized();
    FCastList->Redraw(false);
    return opened;
}

void TMainForm::FileNew()
{
    if (!QuerySaveChanges())
        return;
    if (Settings().ShowStartup)
        RunStartup();
    else
        RunCommand([this] { FDocument.NewEmptyProject(); });
}

void TMainForm::RunStartup()
{
    // Two separate RunCommand calls, so the stage is brought to its frame even if the start-up
    // windows end in an error.
    RunCommand([this] { FApp.Startup().RunStartup(FDocument); });
    // The card the choice left, drawn at its frame: the stage showed only
    // its background after a template opened from the wizard's windows.
    RunCommand([this] { FDocument.Playback().SeekTo(FDocument.Card().CurrentFrame); });
    // The start-up and wizard windows had the activation: the shortcuts come here again.
    activateWindow();
    setFocus();
    StageResized();
    FCastList->Redraw(false);
}

void TMainForm::FileOpen()
{
    if (!QuerySaveChanges())
        return;
    const QString path = AskProjectOpenPath(this, FDocument.ProjectFile);
    // An empty path is a cancelled dialog, and the open card stays.
    if (path.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunCommand([&] { FApp.LoadCard(path, true); });
    QApplication::restoreOverrideCursor();
    activateWindow();
    setFocus();
    StageResized();
}

bool TMainForm::FileSave()
{
    // False stands for a failed save as well as for one that was not carried out.
    bool saved = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunCommand([&] { saved = SaveCommand(FDocument, [this] { return AskSaveAsPath(); }); });
    QApplication::restoreOverrideCursor();
    return saved;
}

bool TMainForm::FileSaveAs()
{
    bool saved = false;
    RunCommand([&] { saved = SaveAsCommand(FDocument, [this] { return AskSaveAsPath(); }); });
    return saved;
}

void TMainForm::FileQuit()
{
    if (!QuerySaveChanges())
        return;
    // Set before the signal, so that a close event caused by quitting is accepted without a second
    // question.
    FClosingByQuit = true;
    emit quitRequested();
}

// ------------------------------------------------------------ window events

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (FClosingByQuit) {
        event->accept();
        return;
    }
    // Playing and curve editing end before the question is asked, and stay ended if the user then
    // cancels the close.
    StopPlaying();
    FBezierForm->Cancel();
    if (!QuerySaveChanges()) {
        event->ignore();
        return;
    }
    FClosingByQuit = true;
    event->accept();
    emit quitRequested();
}

void TMainForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        StopPlaying();
    // Going to another program stops playing. A modal window of this program also takes the
    // activation but does not stop it.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && FDocument.Playback().Playing()
        && !QApplication::activeModalWidget())
        StopPlaying();
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Back in the window, the keys should reach the stage again. The frame box is the
        // exception and keeps the focus, so a number being typed is not committed.
        if (QWidget *focus = QApplication::focusWidget(); focus && focus != FFrameBox)
            setFocus();
    }
    QMainWindow::changeEvent(event);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    LayoutWindow();
    setFocus();
    if (!FPainted) {
        // Set before the call, so Mode() already gives the engine's mode during MainWindowShown.
        // Later shows only lay out the window and take the focus.
        FPainted = true;
        FApp.MainWindowShown();
    }
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    LayoutWindow();
}

bool TMainForm::event(QEvent *event)
{
    // Tab and Shift+Tab step through the items, not through the window's controls.
    if (event->type() == QEvent::KeyPress && FStageInput) {
        // QWidget::event uses Tab to move the focus before keyPressEvent is reached, so the key
        // has to be caught here. If the stage input declines it, Qt's usual handling follows.
        // FStageInput is tested because events can arrive before it is made.
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && FStageInput->KeyPress(key)) {
            key->accept();
            return true;
        }
    }
    return QMainWindow::event(event);
}

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    // Plain Space goes to playback before the stage input sees it. With Shift or Ctrl held it
    // takes the ordinary way below.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        RunCommand([this] { FDocument.Playback().SpaceKey(); });
        event->accept();
        return;
    }
    if (FStageInput->KeyPress(event)) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TMainForm::keyReleaseEvent(QKeyEvent *event)
{
    if (FStageInput->KeyRelease(event)) {
        event->accept();
        return;
    }
    QMainWindow::keyReleaseEvent(event);
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    // Takes a drag of whatever files or links; the kind is checked when it is dropped.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first entry of the drop counts, and it must be a local file.
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString path = urls.first().toLocalFile();
    // Happens before the file's kind is checked, so a file that is then turned away has stopped
    // the playing too.
    StopPlaying();
    FBezierForm->Cancel();
    // Another kind of file does nothing and asks nothing.
    if (!IsCardFile(path) || !QuerySaveChanges())
        return;
    OpenCard(path);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == FFrameBox && type == QEvent::KeyPress) {
        // The box gets the event below by a direct call, which does not pass through this filter
        // again, so there is no recursion.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The box takes its Enter whole (it commits the frame): it goes no
            // further, to the stage's Replace.
            static_cast<QObject *>(FFrameBox)->event(event);
            event->accept(); // an ignored key would still go on to the parents
            return true;
        }
    }
    if (watched == FFrameBox && type == QEvent::MouseButtonPress && FDocument.Playback().Playing()) {
        // A click cannot enter the read-only box while playing; the focus goes to the window,
        // where Space still works.
        setFocus();
        return true;
    }
    auto *button = qobject_cast<TBmpButton *>(watched);
    if (button && (button->objectName() == QLatin1String("BtnFrameBack")
                   || button->objectName() == QLatin1String("BtnFrameForward"))) {
        if (type == QEvent::MouseButtonPress && !button->Dimmed()
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // Taking the focus from the frame box commits a number typed there, so the step starts
            // from that frame.
            setFocus();
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            RunCommand([&] {
                if (button->objectName() == QLatin1String("BtnFrameBack"))
                    FDocument.Playback().PressFrameBack(now);
                else
                    FDocument.Playback().PressFrameForward(now);
            });
            // The press makes the first call, and the timer goes on every 100 ms. The event still
            // reaches the button afterwards, which the timer's handler needs to find it pressed.
            FTimelineTimer.start();
        } else if (type == QEvent::MouseButtonRelease) {
            // Neither the mouse button nor the dimming is checked here, so a hold also ends
            // properly if the button was dimmed meanwhile.
            FTimelineTimer.stop();
            FDocument.Playback().ReleaseFrameButton();
        }
    }
    if (type == QEvent::MouseMove && Mode() == mdEditing) {
        if (watched == FPropertyStrip) {
            const TCard &card = FDocument.Card();
            // Nothing selected gives 2991. A selected animation gives 2990, a text 3000 and
            // another item 3010; without an item but with the stage selected it is 3020.
            int number = 2991;
            if (const TItemBase *item = card.SelectedItem)
                number = dynamic_cast<const TItemAnim *>(item->FGfx)   ? 2990
                         : dynamic_cast<const TItemText *>(item->FGfx) ? 3000
                                                                       : 3010;
            else if (FDocument.Editing().StageSelected())
                number = 3020;
            ShowInfo(number);
        } else if (watched == FStageHolder || watched == FCentral) {
            ShowInfo(2004);
        }
    }
    // The base class lets the event go on to its widget, so the hints and the frame buttons'
    // handling do not take it away.
    return QMainWindow::eventFilter(watched, event);
}
