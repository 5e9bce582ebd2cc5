#pragma once
// The value lists of the item menus and the property panels, and how the
// panels' boxes read what is typed into them. Tempo boxes and entries show
// a speed v that stands for a delay of 21 - v (an animation's Tempo, a
// text's EffectDelay).
#include "document/itemtext.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// 1, 5, 10, 20 ... 90, 99: the "&Speed" entries and the path speed box.
const QList<qint32> &PathSpeedValues();
// 1 ... 20: the "&Tempo" entries and both tempo boxes.
const QList<qint32> &TempoValues();
// 8, 10, 12 ... 192: the "Si&ze" entries and the size box.
const QList<qint32> &FontSizeValues();
// 0 ... 5, 10 ... 30: the "S&pacing" entries and the spacing box.
const QList<qint32> &SpacingValues();
// 1 ... 5, 10 ... 25: the border width box.
const QList<qint32> &BorderWidthValues();
// The names of the stage-size list, in order: the stage size box.
QStringList StageSizeNames();

// The delay a shown tempo stands for, and back: 21 - v either way.
constexpr qint32 TempoDelay(qint32 shown) { return 21 - shown; }

// A box's number: the trimmed text as a whole number, fallback when it is
// none, clamped to low ... high. Nothing typed is ever rejected.
qint32 ParseBoxValue(const QString &text, qint32 fallback, qint32 low, qint32 high);
// The width and height fields: trimmed, an unreadable text counts as 0.
qint32 ParseFieldValue(const QString &text);
// "+" and "-" in a width or height field: the field's number plus delta.
QString StepFieldText(const QString &text, int delta);

// The user's effect numbers 1 ... 5 (Blink, Wave, Bungee, Typewriter, Zoom)
// and the effect bits they stand for; false for another number.
bool EffectOfNumber(int number, TTextEffect &effect);
// The five effects in the user's order.
const QList<TTextEffect> &UserEffects();

// Label colours of the effect check boxes.
constexpr TColor EffectLabelEnabled = 0xC70703;
constexpr TColor EffectLabelDisabled = 0xCDCDCD;
