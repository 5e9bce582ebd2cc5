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
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <utility>

// Steps for the modal windows to come: each waits until a window of that
// caption is the active modal one, then acts on it. Steps left over when the
// windows are gone fail the test. A step that failed, or a modal window no
// step answers within StuckAfterMs, fails the test and closes the modal
// windows one after the other, so that the test ends instead of hanging.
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
    int StuckAfterMs = 20000;

private:
    void Poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (FAborting) {
            CloseModal(modal);
            return;
        }
        if (!modal || !modal->isVisible()) {
            FStuck.invalidate();
            return;
        }
        if (FSteps.empty() || modal->windowTitle() != FSteps.front().first) {
            if (!FStuck.isValid() || FStuckOn != modal) {
                FStuck.start();
                FStuckOn = modal;
            } else if (FStuck.elapsed() > StuckAfterMs) {
                FAborting = true;
                const QString what = QStringLiteral("No step answers the window \"%1\"").arg(modal->windowTitle());
                QTest::qFail(qPrintable(what), __FILE__, __LINE__);
            }
            return;
        }
        FStuck.invalidate();
        auto step = std::move(FSteps.front());
        FSteps.pop_front();
        Seen << step.first;
        step.second(modal);
        if (QTest::currentTestFailed())
            FAborting = true;
    }
    static void CloseModal(QWidget *modal)
    {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else if (modal)
            modal->close();
    }
    bool FAborting = false;
    QElapsedTimer FStuck;
    QWidget *FStuckOn = nullptr;
    QTimer FTimer;
    std::deque<std::pair<QString, TAction>> FSteps;
};

