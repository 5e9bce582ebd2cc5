#pragma once
// TModalScript: answers the modal windows a step opens, one after another,
// each by its caption:
//
//     TModalScript script;
//     script.Then("Start up Window", [](QWidget *w) { ... click ... });
//     script.Then("Welcome", ...);
//     windows.RunStartup(document);            // the windows come and go
//     QCOMPARE(script.Left(), QStringList{});  // every step was taken
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <utility>

// Steps for the modal windows to come: each waits until a window of that
// caption is the active modal one, then acts on it. Steps left over when the
// windows are gone fail the test.
class TModalScript
{
public:
    using TAction = std::function<void(QWidget *)>;
    TModalScript()
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
        FTimer.start();
    }
    void Then(const QString &caption, TAction action) { FSteps.push_back({caption, std::move(action)}); }
    QStringList Left() const
    {
        QStringList left;
        for (const auto &step : FSteps)
            left << step.first;
        return left;
    }
    QStringList Seen; // captions acted on, in order

private:
    void Poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (FSteps.empty() || !modal || !modal->isVisible() || modal->windowTitle() != FSteps.front().first)
            return;
        auto step = std::move(FSteps.front());
        FSteps.pop_front();
        Seen << step.first;
        step.second(modal);
    }
    QTimer FTimer;
    std::deque<std::pair<QString, TAction>> FSteps;
};

