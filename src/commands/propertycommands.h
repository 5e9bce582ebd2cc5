#pragma once
// The item property commands of the open card: the "&Item" menu entries and
// the image, animation, text and path panels for the selected item. Each
// command needs a selected item of its kind (it does nothing otherwise, and
// nothing while the card plays or a path is drawn), records its undo step,
// changes the item, seeks and has the panels refreshed. A value the item
// has already changes nothing, records no step and answers false. The box
// commands take the box's text and answer the number to show back in it.
//
//     TPropertyCommands &properties = document.Properties();
//     sizeBox.setText(QString::number(properties.EnterFontSizeText(sizeBox.text())));
//     properties.ChangeTextColor(dialog.selectedColor()); // after the dialog's OK
#include "base/colors.h"

#include <QString>
#include <QtGlobal>

class TCardDocument;
class TQuestions;
class TItemAnim;
class TItemBase;
class TItemText;

class TPropertyCommands
{
public:
    explicit TPropertyCommands(TCardDocument &document);
    TPropertyCommands(const TPropertyCommands &) = delete;
    TPropertyCommands &operator=(const TPropertyCommands &) = delete;

    // --- path (undo codes 20, 46, 35) ---
    // A "&Speed" entry: the path speed becomes the entry's value.
    bool MenuSpeed(qint32 speed);
    // The path speed box: 5 for a text that is no number, 1 ... 99; a speed
    // that differs is set. A seek follows either way.
    qint32 EnterSpeedText(const QString &text);
    // The path-type buttons 0 ... 3 (and the path-type menu entries).
    bool SetPathTypeButton(qint32 type);
    // The reverse button (and "R&everse Direction").
    bool ReversePathButton();

    // --- animation (undo codes 29, 30, 32, 33) ---
    // "Loo&p" (hit kind 0): an endless animation then runs once, and back.
    bool MenuLoop();
    // The loop button: pressed loops without end.
    bool SetLoopButton(bool pressed);
    // A "&Tempo" entry v (1 ... 20): the animation's Tempo, or a text's
    // EffectDelay (undo code 31), becomes 21 - v.
    bool MenuTempo(qint32 shown);
    // The animation tempo box: 5 for no number, 1 ... 20.
    qint32 EnterAnimTempoText(const QString &text);
    // The flip buttons and "Flip" (hit kind 0): the mirrored twin of the
    // picture, made by the magazine if needed, becomes the item's picture.
    bool FlipSelectedItem(TQuestions &questions);
    bool MenuFlip(TQuestions &questions);

    // --- text (undo codes 21 ... 27, 31) ---
    bool SetFontName(const QString &name); // "&Font" entries and the font box
    bool SetFontSize(qint32 size);         // "Si&ze" entries (1 ... 200)
    qint32 EnterFontSizeText(const QString &text); // 18 for no number, 1 ... 200
    bool SetSpacing(qint32 spacing);       // "S&pacing" entries (0 ... 30)
    qint32 EnterSpacingText(const QString &text);  // 0 for no number, 0 ... 30
    // "&Bold" / "&Italic": the style bit toggles.
    bool ToggleBold();
    bool ToggleItalic();
    // The bold and italic buttons as they stand after a press.
    bool SetStyleButtons(bool bold, bool italic);
    // "&Left" (0), "&Rignt" (1), "&Center" (2).
    bool MenuAlignment(quint8 align);
    // The alignment button: left, right, centre, left ...; also a text default.
    bool AdvanceAlignment();
    // The colour button, after the dialog's OK; "&Color..." on a text needs
    // hit kind 0 (on the stage it is TStageProperties::ChangeBackgroundColor).
    bool ChangeTextColor(TColor color);
    bool MenuTextColor(TColor color);
    // "&Color..." and the background pop-up's "Change Color" after the
    // dialog's OK: the text's colour (hit kind 0), or with no item the
    // selected stage's colour.
    bool MenuColor(TColor color);
    // Whether "&Color..." has something to colour (the dialog opens only then).
    bool CanMenuColor() const;
    // "1. Blink" ... "5. Zoom": the effect toggles; the effects are enabled
    // while any of the five is on.
    bool ToggleEffect(int number);
    // The effects button, the effect check boxes and their labels (no undo).
    bool SetEffectsEnabled(bool on);
    bool SetEffect(int number, bool on);
    // A click on a check box's label: toggles it while effects are enabled.
    bool ClickEffectLabel(int number);
    // The effect tempo box: 5 for no number, 1 ... 20.
    qint32 EnterEffectTempoText(const QString &text);

private:
    bool Blocked() const;
    bool BodyHit() const; // hit kind 0
    TItemBase *Item() const;
    TItemAnim *Anim() const;
    TItemText *Text() const;
    void Record(quint8 code);
    void Refresh(bool castList = false);

    TCardDocument &FDocument;
};
