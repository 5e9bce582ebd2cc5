#pragma once
// The rules of the transparent colour dialog (TTransColorForm) and of the
// main window's "Transparent Color.." command, without the window.
#include "base/settings.h"

#include <QChar>
#include <QString>
#include <QStringList>

// "Default (0,255,0)" for 0,255,0, else red, green and blue joined by ",".
QString TransColorEntry(TColor color);

// The colour of a list entry; false for text that is no entry.
bool TransColorOfEntry(const QString &entry, TColor &color);

// The dialog's colour list; it lives for the run and starts with the
// default entry only.
class TTransColorList
{
public:
    const QStringList &Entries() const { return FEntries; }
    // The index of the entry showing the colour, -1 when none does.
    int IndexOf(TColor color) const;
    // Adds the colour's entry when no entry shows it; returns its index.
    int Note(TColor color);

private:
    QStringList FEntries{TransColorEntry(0x0000FF00)};
};
TTransColorList &TransColorList();

// Keys a colour box accepts: digits, "+", "-", ".", backspace and Enter.
bool IsColorBoxKey(QChar key);
// "+" / "-": the box's value plus delta, as the box shows it.
QString StepColorBox(const QString &text, int delta);
// Leaving the box or Enter: its value, 0 when it is below 0, above 255 or no
// whole number.
int ApplyColorBox(const QString &text);
// The colour of the three boxes.
TColor ColorOfBoxes(const QString &red, const QString &green, const QString &blue);

// The warning of the "Transparent Color.." command while the card has items
// or background pictures.
QString TransColorLockedText();

// Stores the dialog's choice in TransparentColor; true when it changed.
bool ChangeTransparentColor(TColor chosen);
