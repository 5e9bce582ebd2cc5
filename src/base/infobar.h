#pragma once
// The info-bar texts of "infobar.txt" ("number;heading;text" lines) and the
// info-bar state shared by every window: the number of the control last
// described, read by the F1 help. Windows pass a caption setter so that this
// stays free of widgets:
//     InfoBar().ShowInfo([&](const QString &t) { FInfoLabel->setText(t); }, 2004);
#include <QString>
#include <QStringList>
#include <functional>

// LoadStringList, then drops lines that are blank or start with "!".
void LoadInfoBar(QStringList *list, const QString &path);

using TCaptionSetter = std::function<void(const QString &)>;

class TInfoBar
{
public:
    void SetLines(const QStringList &lines) { FLines = lines; }
    const QStringList &Lines() const { return FLines; }

    // "heading - text" of the first line with this number, the text alone
    // when the heading is blank; empty for 0 or an unknown number. A line
    // before the match whose number is no integer throws SitelarksError.
    QString InfoText(int number) const;

    // Shows the text of number unless a card is playing or number is already
    // shown; returns true when the caption was set.
    bool ShowInfo(const TCaptionSetter &setCaption, int number);
    // Shows a plain text (not while playing) and clears the current number.
    bool ShowPlainInfo(const TCaptionSetter &setCaption, const QString &text);

    int CurrentInfoNumber() const { return FCurrentInfoNumber; }
    // Set by the playback while a card plays in the main window.
    void SetPlaying(bool playing) { FPlaying = playing; }
    bool Playing() const { return FPlaying; }
    // Back to the start state (no lines, number 0, not playing).
    void Reset();

private:
    QStringList FLines;
    int FCurrentInfoNumber = 0;
    bool FPlaying = false;
};

TInfoBar &InfoBar();
