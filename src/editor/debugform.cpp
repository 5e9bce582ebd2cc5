#include "editor/debugform.h"

#include "document/baseobject.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {
TDebugForm *TheDebugForm = nullptr;
} // namespace

TDebugForm::TDebugForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("DebugForm"));
    resize(420, 360);
    Memo = new QPlainTextEdit(this);
    Memo->setReadOnly(true);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 4, 4, 4);
    ClearButton = new QPushButton(QStringLiteral("Clear"), panel);
    ObjectsButton = new QPushButton(QStringLiteral("Objects"), panel);
    ListButton = new QPushButton(QStringLiteral("List"), panel);
    StartCheck = new QCheckBox(QStringLiteral("Start"), panel);
    CreationCheck = new QCheckBox(QStringLiteral("Creation"), panel);
    CountLabel = new QLabel(QStringLiteral("0"), panel);
    for (QWidget *widget : std::initializer_list<QWidget *>{ClearButton, ObjectsButton, ListButton, StartCheck, CreationCheck})
        row->addWidget(widget);
    row->addStretch();
    row->addWidget(CountLabel);
    // The log reaches down to the panel whatever the window's height.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Memo, 1);
    column->addWidget(panel);

    connect(ClearButton, &QPushButton::clicked, Memo, &QPlainTextEdit::clear);
    connect(ObjectsButton, &QPushButton::clicked, this, &TDebugForm::ShowObjects);
    connect(ListButton, &QPushButton::clicked, this, &TDebugForm::ListObjects);
    connect(StartCheck, &QCheckBox::toggled, this,
            [this](bool on) { StartCheck->setText(on ? QStringLiteral("Stop") : QStringLiteral("Start")); });

    TheDebugForm = this;
    TDebugObject::SetObserver(&TDebugForm::Observe);
}

TDebugForm::~TDebugForm()
{
    TDebugObject::SetObserver(nullptr);
    TheDebugForm = nullptr;
}

void TDebugForm::DebugLog(const QString &text)
{
    if (StartCheck->isChecked())
        Memo->appendPlainText(text);
}

void TDebugForm::Observe(TDebugObject *object, bool created)
{
    // Only the main thread's objects are the document's; the window is the main thread's too.
    if (!TheDebugForm || !TheDebugForm->CreationCheck->isChecked() || QThread::currentThread() != TheDebugForm->thread())
        return;
    if (created)
        TheDebugForm->Created(object);
    else
        TheDebugForm->Destroyed(object);
}

void TDebugForm::Created(TDebugObject *object)
{
    FTracked.insert(object->Serial, QString());
    FPending.insert(object->Serial, object);
    if (!FResolveQueued) {
        FResolveQueued = true;
        QTimer::singleShot(0, this, &TDebugForm::ResolvePending);
    }
}

void TDebugForm::ResolvePending()
{
    FResolveQueued = false;
    QList<qint32> serials = FPending.keys();
    std::sort(serials.begin(), serials.end());
    for (const qint32 serial : serials) {
        const auto *object = dynamic_cast<const TBaseObject *>(FPending.value(serial));
        const QString name = object ? object->ClassName() : QStringLiteral("TDebugObject");
        FTracked[serial] = name;
        DebugLog(QStringLiteral("Created %1 # %2").arg(name).arg(serial));
    }
    FPending.clear();
}

void TDebugForm::Destroyed(TDebugObject *object)
{
    const auto found = FTracked.find(object->Serial);
    if (found == FTracked.end())
        return;
    // An object that goes before its class was looked up is logged by number.
    const bool pending = FPending.remove(object->Serial) > 0;
    const QString name = pending ? QStringLiteral("object") : found.value();
    if (pending)
        DebugLog(QStringLiteral("Created %1 # %2").arg(name).arg(object->Serial));
    DebugLog(QStringLiteral("Destroyed %1 # %2").arg(name).arg(object->Serial));
    FTracked.erase(found);
}

void TDebugForm::ShowObjects()
{
    CountLabel->setText(QStringLiteral("%1/%2").arg(TDebugObject::LiveObjectCount()).arg(TDebugObject::LiveObjectBytes()));
}

void TDebugForm::ListObjects()
{
    ResolvePending();
    DebugLog(QStringLiteral("======================================="));
    for (auto it = FTracked.cbegin(); it != FTracked.cend(); ++it)
        DebugLog(QStringLiteral("%1 # %2").arg(it.value()).arg(it.key()));
}
