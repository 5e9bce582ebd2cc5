#pragma once
// The questions an import asks the user. The magazine windows answer them
// with message boxes; the command line and tests answer them directly.
#include <QString>

class TImportQuestions
{
public:
    virtual ~TImportQuestions() = default;

    // An OK/Cancel question in the box titled "Confirm"; true for OK.
    virtual bool Confirm(const QString &text) = 0;

    // The box titled "Notification Message" with the check box "Do not
    // notify again" (clear when the box opens) and OK/Cancel; true for OK.
    // doNotNotifyAgain receives the state of the check box.
    virtual bool ConfirmReduction(const QString &text, bool &doNotNotifyAgain) = 0;
};

// Answers OK to everything and leaves the check box clear.
class TAcceptAllQuestions : public TImportQuestions
{
public:
    bool Confirm(const QString &) override { return true; }
    bool ConfirmReduction(const QString &, bool &doNotNotifyAgain) override
    {
        doNotNotifyAgain = false;
        return true;
    }
};
