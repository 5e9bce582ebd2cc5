#pragma once
// The editor started for a window test: its settings in a fresh temporary
// folder, the start-up lock there too, the arguments given, and the main
// window shown offscreen. Modal windows that a step opens are answered by
// AnswerNextModal, which acts on the window once it is up.
//
//     TEditorFixture f({"card.orv"});
//     AnswerNextModal([](QWidget *box) { QTest::keyClick(box, Qt::Key_Escape); });
//     f.Main().close();
#include "editor/editorapp.h"
#include "editor/mainform.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// Acts on the next modal window once it shows (within a few seconds);
// the flag it answers tells afterwards whether one came. The poller goes
// when it acted or gave up, or with the test's fixture.
class TModalAnswerer : public QObject
{
public:
    TModalAnswerer(const std::function<void(QWidget *)> &act, std::shared_ptr<bool> answered, const char *kind)
        : QObject(qApp), FAct(act), FAnswered(std::move(answered)), FKind(kind)
    {
        setObjectName(QStringLiteral("ModalAnswerer"));
        FWaited.start();
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, this, [this] { Poll(); });
        FTimer.start();
    }

private:
    void Poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        // The loading window is no question: it closes by itself.
        if (modal && modal->isVisible() && !modal->inherits("TLoadingBarForm") && (!FKind || modal->inherits(FKind))) {
            FTimer.stop();
            *FAnswered = true;
            const QPointer<QWidget> window(modal);
            FAct(modal);
            // A check that failed inside the action left the window up: close
            // it, so that the test ends with its failure instead of hanging.
            if (QTest::currentTestFailed() && window && window->isVisible()) {
                if (auto *dialog = qobject_cast<QDialog *>(window.data()))
                    dialog->reject();
                else
                    window->close();
            }
            deleteLater();
        } else if (FWaited.elapsed() > 5000) {
            FTimer.stop();
            deleteLater();
        }
    }

    std::function<void(QWidget *)> FAct;
    std::shared_ptr<bool> FAnswered;
    const char *FKind;
    QTimer FTimer;
    QElapsedTimer FWaited;
};

// kind: only a window of that class (e.g. "QFileDialog") counts.
inline std::shared_ptr<bool> AnswerNextModal(const std::function<void(QWidget *)> &act, const char *kind = nullptr)
{
    auto answered = std::make_shared<bool>(false);
    new TModalAnswerer(act, answered, kind);
    return answered;
}

inline void DropModalAnswerers()
{
    for (QObject *answerer : qApp->findChildren<QObject *>(QStringLiteral("ModalAnswerer"), Qt::FindDirectChildrenOnly))
        delete answerer;
}

class TEditorFixture
{
public:
    explicit TEditorFixture(const QStringList &arguments = {}, const QString &userIniText = QString())
    {
        TEditorOptions options;
        options.Arguments = QStringList{QStringLiteral("sitelarks")} + arguments;
        options.Location = PrepareTestLocation(Root(), QString(), userIniText);
        options.LockFolder = Root();
        App = std::make_unique<TEditorApp>(options);
        Started = App->Start();
        // Shortcuts go to the active window: wait until it is (the card of
        // the command line opened behind the loading window).
        if (Started)
            QVERIFY(QTest::qWaitForWindowActive(&App->MainForm()));
    }
    // Answerers still waiting belong to this test alone.
    ~TEditorFixture()
    {
        App.reset();
        DropModalAnswerers();
    }
    TEditorFixture(const TEditorFixture &) = delete;
    TEditorFixture &operator=(const TEditorFixture &) = delete;

    QString Root() const { return FRoot.path() + QLatin1Char('/'); }
    TMainForm &Main() { return App->MainForm(); }
    TCardDocument &Doc() { return App->Document(); }

    std::unique_ptr<TEditorApp> App;
    bool Started = false;

private:
    QTemporaryDir FRoot;
};

