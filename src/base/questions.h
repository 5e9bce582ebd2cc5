#pragma once
// The questions the core asks the person: the one way a command asks before
// it goes on (rename a file, reduce a picture's colours, merge two events).
// A command that may ask takes a TQuestions; the editor's windows answer with
// their message box, the command line and tests answer directly.
//
//     TMsgQuestions questions;                   // the editor's message box
//     ImportImageFiles(chosen, questions);
//     events.EndMarkerDrag(questions);           // "Events will be merged"
#include <QString>

class TQuestions
{
public:
    virtual ~TQuestions() = default;

    // An OK/Cancel question in the box titled "Confirm"; true for OK.
    virtual bool Confirm(const QString &text) = 0;

    // The box titled "Notification Message" with the check box "Do not
    // notify again" (clear when the box opens) and OK/Cancel; true for OK.
    // doNotNotifyAgain receives the state of the check box.
    virtual bool ConfirmReduction(const QString &text, bool &doNotNotifyAgain) = 0;

    // The save-changes confirmation ("Confirm", buttons Yes, No and Cancel):
    // 1 for Yes, 7 for No, 2 for Cancel. Nobody there to ask keeps the card
    // open as it is: Cancel.
    virtual int ConfirmSaveChanges(const QString &question) { return 2; }
};

// Answers OK to everything and leaves the check box clear: what a command
// does when nobody is there to ask.
class TAcceptAllQuestions : public TQuestions
{
public:
    bool Confirm(const QString &) override { return true; }
    bool ConfirmReduction(const QString &, bool &doNotNotifyAgain) override
    {
        doNotNotifyAgain = false;
        return true;
    }
};

// One TAcceptAllQuestions for the commands called without questions.
TQuestions &AcceptAllQuestions();
