// The save-changes question and Save with its fall-back to Save As, answered
// as the windows would answer them, checked on the project files written.
#include "commands/savechanges.h"
#include "support/documentfixture.h"
#include "support/filebytes.h"
#include "support/messagecollector.h"
#include "support/scriptedquestions.h"

#include <QDir>
#include <QtTest>

class TSaveChangesTest : public QObject
{
    Q_OBJECT

private slots:
    void anUnchangedCardGoesOnWithoutAsking();
    void theAnswerDecidesWhatIsSavedAndWhetherToGoOn_data();
    void theAnswerDecidesWhatIsSavedAndWhetherToGoOn();
    void aSaveThatFailsKeepsTheCardAndStops();
    void saveOfAnUntitledCardAsksForItsName();
};

void TSaveChangesTest::anUnchangedCardGoesOnWithoutAsking()
{
    TDocumentFixture f;
    TScriptedQuestions questions;
    QVERIFY(QuerySaveChanges(*f.Doc, questions, {}));
    QVERIFY(questions.Asked.isEmpty());
}

void TSaveChangesTest::theAnswerDecidesWhatIsSavedAndWhetherToGoOn_data()
{
    QTest::addColumn<bool>("titled");        // the card has a project file already
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAsName"); // what the Save As dialog answers ("" cancels)
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("written");       // the card's project file holds the change

    QTest::newRow("Yes on a saved card saves it") << true << int(saYes) << "" << true << true;
    QTest::newRow("Yes on an untitled card saves under the chosen name") << false << int(saYes) << "new.orv" << true << true;
    QTest::newRow("Yes on an untitled card, Save As cancelled, stops") << false << int(saYes) << "" << false << false;
    QTest::newRow("No goes on without saving") << true << int(saNo) << "" << true << false;
    QTest::newRow("Cancel stops without saving") << true << int(saCancel) << "" << false << false;
}

void TSaveChangesTest::theAnswerDecidesWhatIsSavedAndWhetherToGoOn()
{
    QFETCH(bool, titled);
    QFETCH(int, answer);
    QFETCH(QString, saveAsName);
    QFETCH(bool, goesOn);
    QFETCH(bool, written);

    TDocumentFixture f;
    const QString folder = f.Env.Root();
    if (titled)
        QVERIFY(f.Doc->SaveAs(folder + "old.orv"));
    const QByteArray before = titled ? ReadBytes(folder + "old.orv") : QByteArray();
    f.AddImage("Ball", 30, 40);
    QVERIFY(f.Doc->IsModified());

    TScriptedQuestions questions;
    questions.SaveAnswers = {answer};
    const TSaveAsPath saveAs = [&] { return saveAsName.isEmpty() ? QString() : folder + saveAsName; };

    QCOMPARE(QuerySaveChanges(*f.Doc, questions, saveAs), goesOn);
    QCOMPARE(questions.Asked, QStringList{"Do you want to save the changes?"});
    QCOMPARE(f.Doc->IsModified(), !written);
    QCOMPARE(f.Scene()->Items.Count(), 1); // the card in memory is never dropped here
    const QString file = titled ? folder + "old.orv" : folder + saveAsName;
    if (written)
        QVERIFY(ReadBytes(file) != before);
    else if (titled)
        QCOMPARE(ReadBytes(file), before);
    else
        QVERIFY(!QFileInfo::exists(folder + "new.orv"));
}

void TSaveChangesTest::aSaveThatFailsKeepsTheCardAndStops()
{
    TDocumentFixture f;
    // A folder where the project file should be: packing cannot write it.
    const QString blocked = f.Env.Root() + "blocked.orv";
    QVERIFY(QDir().mkpath(blocked));
    f.Doc->ProjectFile = blocked;
    f.AddImage("Ball", 30, 40);
    TMessageCollector messages;
    TScriptedQuestions questions;
    questions.SaveAnswers = {saYes};
    QVERIFY(!QuerySaveChanges(*f.Doc, questions, {}));
    QVERIFY(f.Doc->IsModified());
    QCOMPARE(f.Scene()->Items.Count(), 1);
    QVERIFY(!messages.Messages.isEmpty());
    QVERIFY(messages.Messages.first().startsWith("Error|"));
}

void TSaveChangesTest::saveOfAnUntitledCardAsksForItsName()
{
    TDocumentFixture f;
    int dialogs = 0;
    QVERIFY(!SaveCommand(*f.Doc, [&] { ++dialogs; return QString(); })); // cancelled: nothing written
    QCOMPARE(dialogs, 1);
    QVERIFY(f.Doc->ProjectFile.isEmpty());

    const QString path = f.Env.Root() + "card.orv";
    const TSaveAsPath ask = [&] { ++dialogs; return path; };
    QVERIFY(SaveCommand(*f.Doc, ask));
    QCOMPARE(dialogs, 2);
    QCOMPARE(f.Doc->ProjectName, QString("card.orv"));
    QVERIFY(SaveCommand(*f.Doc, ask)); // titled now: no dialog
    QCOMPARE(dialogs, 2);
    QVERIFY(QFileInfo(path).size() > 9);
}

QTEST_GUILESS_MAIN(TSaveChangesTest)
#include "test_savechanges.moc"
