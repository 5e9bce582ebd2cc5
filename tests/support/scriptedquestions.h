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
    // The answers to the save-changes confirmation (1 Yes, 7 No, 2 Cancel), then Cancel.
    QList<int> SaveAnswers;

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

    int ConfirmSaveChanges(const QString &question) override
    {
        Asked.append(question);
        return SaveAnswers.isEmpty() ? 2 : SaveAnswers.takeFirst();
    }

private:
    bool Next() { return Answers.isEmpty() ? Otherwise : Answers.takeFirst(); }
};
