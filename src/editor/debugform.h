#pragma once
// TDebugForm: the window that shows document objects being made and
// destroyed, shown when the editor is started with "DEBUG".
//
//     TDebugForm debugForm;               // created once at start-up
//     if (startedWithDebug) debugForm.show();
//     debugForm.DebugLog("Opened Banner.orv");
//
// "Start" switches the log on (its caption then reads "Stop"); with
// "Creation" checked every document object made or destroyed is tracked and
// logged as "Created TItemImage # 12" / "Destroyed TItemImage # 12" (the
// class name is looked up once the object is complete, on the next turn of
// the event loop). "Objects" shows the number of live objects and, after a
// "/", the bytes they take, "List" the tracked ones, "Clear" empties the log.
#include <QHash>
#include <QMap>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TDebugObject;

class TDebugForm : public QWidget
{
    Q_OBJECT
public:
    explicit TDebugForm(QWidget *parent = nullptr);
    ~TDebugForm() override;

    // Adds a line to the log while "Start" is checked.
    void DebugLog(const QString &text);

    QPlainTextEdit *Memo = nullptr;
    QPushButton *ClearButton = nullptr;
    QPushButton *ObjectsButton = nullptr;
    QPushButton *ListButton = nullptr;
    QCheckBox *StartCheck = nullptr;
    QCheckBox *CreationCheck = nullptr;
    QLabel *CountLabel = nullptr;

    // The tracked objects, by serial number (class name once known).
    const QMap<qint32, QString> &Tracked() const { return FTracked; }
    // Looks up the class names of the objects made since the last call and
    // logs their creation (runs by itself on the next turn of the event loop).
    void ResolvePending();

private:
    static void Observe(TDebugObject *object, bool created);
    void Created(TDebugObject *object);
    void Destroyed(TDebugObject *object);
    void ShowObjects();
    void ListObjects();

    QMap<qint32, QString> FTracked;
    QHash<qint32, TDebugObject *> FPending;  // made, class name not yet looked up
    bool FResolveQueued = false;
};
