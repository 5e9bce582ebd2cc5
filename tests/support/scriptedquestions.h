#pragma once
// The core's questions answered by a test: every question asked is recorded,
// the answers come from a queue, then Otherwise (OK unless changed).
//
//     TScriptedQuestions questions;
//     questions.Answers = {false};          // decline the first question
//     ImportImageFile(path, questions);
//     QCOMPARE(questions.Asked.size(), 1);
#include "base/questions.h"

#include <QList>
#include <QStringList>

class TScriptedQuestions : public TQuestions
{
public:
    QStringList Asked;
    QList<bool> Answers;
    bool Otherwise = true;
    bool CheckDoNotNotify = false;

    bool Confirm(const QString &text) override
    {
        Asked.append(text);
        return Next();
    }
    bool ConfirmReduction(const QString &text, bool &doNotNotifyAgain) override
    {
        Asked.append(text);
        doNotNotifyAgain = CheckDoNotNotify;
        return Next();
    }

private:
    bool Next() { return Answers.isEmpty() ? Otherwise : Answers.takeFirst(); }
};
