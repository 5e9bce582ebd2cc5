// The text window's commands without the window: reading the size box,
// the font list's fallback for a font the card names but the list lacks,
// inserting a text item and changing the selected one, each one undo step
// (none when nothing changes).
#include "base/datafiles.h"
#include "commands/textcommands.h"
#include "support/documentfixture.h"

#include <QtTest>

namespace {

TItemText *TextOf(TItemBase *item)
{
    return item ? dynamic_cast<TItemText *>(item->FGfx) : nullptr;
}

TTextChoice Choice(const QStringList &lines, const QString &font, int size, bool bold, bool italic, int align)
{
    TTextChoice choice;
    choice.Lines = lines;
    choice.FontName = font;
    choice.Size = size;
    choice.Bold = bold;
    choice.Italic = italic;
    choice.Align = quint8(align);
    return choice;
}

// An open card whose font list holds three fonts, Arial first.
struct TTextCard : TDocumentFixture
{
    TTextCard()
    {
        DataLists().FontNames = {QStringLiteral("Arial"), QStringLiteral("Courier New"),
                                 QStringLiteral("Times New Roman")};
    }
};

} // namespace

class TestTextCommands : public QObject
{
    Q_OBJECT

private slots:
    void init() { ResetLookSettings(); }

    void theSizeBoxReadsAsTheWindowUsesIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::newRow("a listed size") << "24" << 24;
        QTest::newRow("blanks around it") << " 36 " << 36;
        QTest::newRow("empty box") << "" << 18;
        QTest::newRow("no number") << "big" << 18;
        QTest::newRow("zero") << "0" << 18;
        QTest::newRow("above the largest") << "250" << 200;
        QTest::newRow("far above") << "99999999999" << 200;
    }
    void theSizeBoxReadsAsTheWindowUsesIt()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        QCOMPARE(ParseTextSize(text), size);
    }

    void aFontTheListLacksFallsBackToItsFirstEntry_data()
    {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("used");
        QTest::newRow("listed") << "Courier New" << "Courier New";
        QTest::newRow("listed in other letter case") << "courier NEW" << "Courier New";
        QTest::newRow("not listed") << "Nonexistent Sans" << "Arial";
        QTest::newRow("empty") << "" << "Arial";
    }
    void aFontTheListLacksFallsBackToItsFirstEntry()
    {
        QFETCH(QString, named);
        QFETCH(QString, used);
        TTextCard f;
        TItemText text;
        text.Font.Name = named;
        QCOMPARE(TextChoiceOf(text).FontName, used);
    }

    void insertingATextAddsOneSelectedItemInOneUndoStep()
    {
        TTextCard f;
        const TTextChoice choice =
            Choice({QStringLiteral("  Hello banner  "), QStringLiteral("second")}, QStringLiteral("Courier New"), 36,
                   true, false, 2);
        TItemBase *item = InsertTextItem(*f.Doc, choice);
        QVERIFY(item);
        QCOMPARE(f.Scene()->Items.Count(), 1);
        QCOMPARE(f.Card().SelectedItem, item);
        QCOMPARE(f.LastUndoCode(), int(ucAddItem));
        TItemText *text = TextOf(item);
        QVERIFY(text);
        QCOMPARE(text->FLines, choice.Lines);
        QCOMPARE(text->Font.Name, QStringLiteral("Courier New"));
        QCOMPARE(text->Font.Size, 36);
        QCOMPARE(text->TextStyle, 1);
        QCOMPARE(int(text->TextAlign), 2);
        QCOMPARE(item->FName, QStringLiteral("Hello bann"));
        QVERIFY(text->FTextWidth > 0);
        // The choice is what the next new text starts with.
        QCOMPARE(NewTextChoice().FontName, QStringLiteral("Courier New"));
        QCOMPARE(NewTextChoice().Size, 36);
        QVERIFY(NewTextChoice().Lines.isEmpty());
        QVERIFY(f.History().Undo());
        QCOMPARE(f.Scene()->Items.Count(), 0);
    }

    void aChoiceWithoutLinesInsertsNothing()
    {
        TTextCard f;
        QVERIFY(!InsertTextItem(*f.Doc, Choice({}, QStringLiteral("Arial"), 18, false, false, 0)));
        QCOMPARE(f.Scene()->Items.Count(), 0);
        QCOMPARE(f.LastUndoCode(), -1);
    }

    void editingTheSelectedTextIsOneUndoStepAndUndoRestoresIt()
    {
        TTextCard f;
        TItemBase *item =
            InsertTextItem(*f.Doc, Choice({QStringLiteral("Old")}, QStringLiteral("Arial"), 18, false, true, 0));
        QVERIFY(item);
        const int steps = f.History().UndoList.Count();
        const TTextChoice changed =
            Choice({QStringLiteral("New"), QStringLiteral("text")}, QStringLiteral("Times New Roman"), 48, true,
                   false, 1);
        QVERIFY(EditSelectedText(*f.Doc, changed));
        QCOMPARE(f.History().UndoList.Count(), steps + 1);
        QCOMPARE(f.LastUndoCode(), int(ucReplaceItem));
        QCOMPARE(TextChoiceOf(*TextOf(item)), changed);
        QCOMPARE(item->FName, QStringLiteral("New"));
        QVERIFY(f.History().Undo());
        TItemText *restored = TextOf(f.Card().CurrentScene->ItemAt(0));
        QCOMPARE(restored->FLines, QStringList{QStringLiteral("Old")});
        QCOMPARE(restored->TextStyle, 2);
    }

    void aChoiceThatChangesNothingRecordsNoStep()
    {
        TTextCard f;
        const TTextChoice choice = Choice({QStringLiteral("Same")}, QStringLiteral("Arial"), 18, false, false, 0);
        QVERIFY(InsertTextItem(*f.Doc, choice));
        const int steps = f.History().UndoList.Count();
        QVERIFY(!EditSelectedText(*f.Doc, choice));
        QCOMPARE(f.History().UndoList.Count(), steps);
    }

    void anUnlistedFontIsReplacedOnlyWhenTheChoiceIsApplied()
    {
        TTextCard f;
        TItemBase *item =
            InsertTextItem(*f.Doc, Choice({QStringLiteral("Card")}, QStringLiteral("Arial"), 18, false, false, 0));
        TextOf(item)->Font.Name = QStringLiteral("Gone Font"); // as read from an old card
        TTextChoice shown = TextChoiceOf(*TextOf(item));
        QCOMPARE(shown.FontName, QStringLiteral("Arial"));
        // Accepting the window unchanged writes the font it showed.
        QVERIFY(EditSelectedText(*f.Doc, shown));
        QCOMPARE(TextOf(item)->Font.Name, QStringLiteral("Arial"));
    }

    void nothingIsEditedWithoutASelectedText()
    {
        TTextCard f;
        WritePicture(ImageFolder(), QStringLiteral("Pic"), 10, 10);
        TItemBase *image = f.AddImage(QStringLiteral("Pic"), 40, 40);
        f.Select(image);
        QVERIFY(!EditSelectedText(*f.Doc, Choice({QStringLiteral("x")}, QStringLiteral("Arial"), 18, false, false, 0)));
        f.Select(nullptr);
        QVERIFY(!EditSelectedText(*f.Doc, Choice({QStringLiteral("x")}, QStringLiteral("Arial"), 18, false, false, 0)));
        QCOMPARE(f.LastUndoCode(), -1);
    }
};

QTEST_MAIN(TestTextCommands)
#include "test_textcommands.moc"
