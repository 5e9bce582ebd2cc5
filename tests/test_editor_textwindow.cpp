// The text window on the running editor: the memo's character and line
// limits for typing, Enter and paste; the size box; Insert > Text writing a
// new item with its font choices in one undo step; a double click on a text
// item opening the window on it, where Cancel changes nothing; a font the
// card names but the font list lacks shown as the list's first font.
#include "base/datafiles.h"
#include "base/settings.h"
#include "commands/carddocument.h"
#include "commands/textcommands.h"
#include "commands/undohistory.h"
#include "base/pathmath.h"
#include "document/card.h"
#include "document/itembase.h"
#include "document/scene.h"
#include "editor/bmpbutton.h"
#include "editor/stageview.h"
#include "editor/textform.h"
#include "motion/textlayout.h"
#include "support/editorfixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

// Types text into the widget, Enter for every line break.
void Type(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else
            QTest::keyClick(widget, c.toLatin1());
    }
}

void Paste(QPlainTextEdit *memo, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
}

TTextChoice LinesChoice(const QStringList &lines)
{
    TTextChoice choice = NewTextChoice();
    choice.Lines = lines;
    return choice;
}

TItemText *TextOf(TItemBase *item)
{
    return item ? dynamic_cast<TItemText *>(item->FGfx) : nullptr;
}

} // namespace

class TestEditorTextWindow : public QObject
{
    Q_OBJECT

private slots:
    void theMemoKeepsToItsLimits_data()
    {
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret"); // -1: at the end
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("result");
        QTest::newRow("typing stops at the length") << 5 << 20 << "" << -1 << "abcdefgh" << "" << "abcde";
        QTest::newRow("a line break counts as one character") << 5 << 20 << "" << -1 << "ab\ncdef" << "" << "ab\ncd";
        QTest::newRow("paste keeps what fits") << 8 << 20 << "abc" << -1 << "" << "defghijk" << "abcdefgh";
        QTest::newRow("paste in the middle keeps the text after it")
            << 6 << 20 << "abcd" << 2 << "" << "XYZ" << "abXYcd";
        QTest::newRow("enter after the last line is refused") << 200 << 2 << "one\ntwo" << -1 << "\nx" << ""
                                                              << "one\ntwox";
        QTest::newRow("enter inside the last line keeps its end") << 200 << 2 << "one\ntwo" << 5 << "\n" << ""
                                                                  << "one\ntwo";
        QTest::newRow("pasted lines past the count are cut") << 200 << 3 << "" << -1 << "" << "1\n2\n3\n4\n5"
                                                             << "1\n2\n3";
        QTest::newRow("within both limits all is taken") << 200 << 20 << "Hi" << -1 << " there\nyou" << ""
                                                         << "Hi there\nyou";
        QTest::newRow("an over-long text of a card stays and takes nothing more")
            << 3 << 20 << "abcdef" << -1 << "x" << "" << "abcdef";
    }
    void theMemoKeepsToItsLimits()
    {
        QFETCH(int, maxLength);
        QFETCH(int, maxLines);
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, result);
        TEditorFixture f;
        Settings().TextMaxLength = maxLength;
        Settings().TextMaxLines = maxLines;
        TTextForm &form = f.App->TextForm();
        form.Fill(LinesChoice(start.isEmpty() ? QStringList() : start.split(u'\n')));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QPlainTextEdit *memo = form.MemoText;
        if (caret >= 0) {
            QTextCursor cursor = memo->textCursor();
            cursor.setPosition(caret);
            memo->setTextCursor(cursor);
        }
        Type(memo, typed);
        if (!pasted.isEmpty())
            Paste(memo, pasted);
        QCOMPARE(memo->toPlainText(), result);
        // Deleting is never refused.
        QTest::keyClick(memo, Qt::Key_Backspace);
        QCOMPARE(memo->toPlainText().size(), result.size() - 1);
        form.hide();
    }

    void anEmptyMemoDimsOk()
    {
        TEditorFixture f;
        TTextForm &form = f.App->TextForm();
        form.Fill(LinesChoice({}));
        QVERIFY(form.OkButton->Dimmed());
        Type(form.MemoText, QStringLiteral("a"));
        QVERIFY(!form.OkButton->Dimmed());
        QTest::keyClick(form.MemoText, Qt::Key_Backspace);
        QVERIFY(form.OkButton->Dimmed());
    }

    void theSizeBoxTakesDigitsUpTo200()
    {
        TEditorFixture f;
        TTextForm &form = f.App->TextForm();
        form.Fill(LinesChoice({QStringLiteral("x")}));
        QLineEdit *sizeEdit = form.CBoxSize->lineEdit();
        sizeEdit->selectAll();
        QTest::keyClicks(sizeEdit, QStringLiteral("2a5!0"));
        QCOMPARE(form.CBoxSize->currentText(), QStringLiteral("200"));
        QCOMPARE(form.Choice().Size, 200);
        QCOMPARE(form.MemoText->font().pixelSize(), FontPixelSize(200));
        sizeEdit->selectAll();
        QTest::keyClick(sizeEdit, Qt::Key_Backspace);
        QCOMPARE(form.Choice().Size, 18);
    }

    void insertTextWritesTheTypedTextAndFontInOneUndoStep()
    {
        TEditorFixture f;
        TMainForm &main = f.Main();
        const QStringList fonts = DataLists().FontNames;
        QVERIFY(fonts.size() >= 2);
        const auto answered = AnswerNextModal(
            [&](QWidget *window) {
                auto *form = static_cast<TTextForm *>(window);
                QVERIFY(form->OkButton->Dimmed());
                // The window takes the focus once the window system has made it active.
                QTRY_COMPARE(QApplication::focusWidget(), form->MemoText);
                Type(form->MemoText, QStringLiteral("Big sale\ntoday"));
                form->CBoxFont->setCurrentIndex(1);
                form->CBoxSize->lineEdit()->selectAll();
                QTest::keyClicks(form->CBoxSize->lineEdit(), QStringLiteral("36"));
                QTest::mouseClick(form->BtnBold, Qt::LeftButton);
                QTest::mouseClick(form->BtnAlignRight, Qt::LeftButton);
                QVERIFY(form->MemoText->font().bold());
                QTest::mouseClick(form->OkButton, Qt::LeftButton);
            },
            "TTextForm");
        main.Action(QStringLiteral("MIInsertText"))->trigger();
        QVERIFY(*answered);
        TScene *scene = f.Doc().Card().CurrentScene;
        QCOMPARE(scene->Items.Count(), 1);
        TItemText *text = TextOf(scene->ItemAt(0));
        QVERIFY(text);
        QCOMPARE(text->FLines, QStringList({"Big sale", "today"}));
        QCOMPARE(text->Font.Name, fonts.at(1));
        QCOMPARE(text->Font.Size, 36);
        QCOMPARE(text->TextStyle & 1, 1);
        QCOMPARE(int(text->TextAlign), 1);
        QCOMPARE(f.Doc().Card().SelectedItem, scene->ItemAt(0));
        QCOMPARE(f.Doc().History().UndoList.Count(), 1);
        main.activateWindow(); // the window system gives it back after the modal window
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::keyClick(&main, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.Doc().Card().CurrentScene->Items.Count(), 0);
    }

    void cancelOnADoubleClickedTextChangesNothing()
    {
        TEditorFixture f;
        TMainForm &main = f.Main();
        TTextChoice choice = LinesChoice({QStringLiteral("Keep me")});
        choice.Size = 24;
        TItemBase *item = InsertTextItem(f.Doc(), choice);
        QVERIFY(item);
        f.Doc().History().Clear();
        const QPoint centre(PointX(item->FPathPoints[0]), PointY(item->FPathPoints[0]));
        QString shownText;
        const auto answered = AnswerNextModal(
            [&](QWidget *window) {
                auto *form = static_cast<TTextForm *>(window);
                shownText = form->MemoText->toPlainText();
                Type(form->MemoText, QStringLiteral(" and more"));
                QTest::mouseClick(form->BtnItalic, Qt::LeftButton);
                QTest::mouseClick(form->CancelButton, Qt::LeftButton);
            },
            "TTextForm");
        QTest::mouseDClick(main.StageView(), Qt::LeftButton, Qt::NoModifier, centre);
        QVERIFY(*answered);
        QCOMPARE(shownText, QStringLiteral("Keep me"));
        TItemText *text = TextOf(f.Doc().Card().CurrentScene->ItemAt(0));
        QCOMPARE(text->FLines, QStringList{QStringLiteral("Keep me")});
        QCOMPARE(text->TextStyle & 2, 0);
        QVERIFY(!f.Doc().History().CanUndo());
    }

    void okOnADoubleClickedTextChangesItAndUndoRestoresIt()
    {
        TEditorFixture f;
        TMainForm &main = f.Main();
        TItemBase *item = InsertTextItem(f.Doc(), LinesChoice({QStringLiteral("Old")}));
        f.Doc().History().Clear();
        const QPoint centre(PointX(item->FPathPoints[0]), PointY(item->FPathPoints[0]));
        const auto answered = AnswerNextModal(
            [&](QWidget *window) {
                auto *form = static_cast<TTextForm *>(window);
                form->MemoText->selectAll();
                Type(form->MemoText, QStringLiteral("New"));
                QTest::mouseClick(form->OkButton, Qt::LeftButton);
            },
            "TTextForm");
        QTest::mouseDClick(main.StageView(), Qt::LeftButton, Qt::NoModifier, centre);
        QVERIFY(*answered);
        QCOMPARE(TextOf(f.Doc().Card().CurrentScene->ItemAt(0))->FLines, QStringList{QStringLiteral("New")});
        QCOMPARE(f.Doc().Card().CurrentScene->ItemAt(0)->FName, QStringLiteral("New"));
        QCOMPARE(f.Doc().History().UndoList.Count(), 1);
        main.activateWindow(); // the window system gives it back after the modal window
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::keyClick(&main, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(TextOf(f.Doc().Card().CurrentScene->ItemAt(0))->FLines, QStringList{QStringLiteral("Old")});
    }

    void aFontTheListLacksIsShownAsTheFontUsed()
    {
        TEditorFixture f;
        TTextForm &form = f.App->TextForm();
        TTextChoice choice = LinesChoice({QStringLiteral("x")});
        choice.FontName = QStringLiteral("No Such Font 123");
        form.Fill(choice);
        QCOMPARE(form.CBoxFont->currentText(), DataLists().FontNames.first());
        QCOMPARE(form.MemoText->font().family(), DataLists().FontNames.first());
        QCOMPARE(form.Choice().FontName, DataLists().FontNames.first());
    }

    void escapeAndEnterDoNotEndTheWindow()
    {
        TEditorFixture f;
        TTextForm &form = f.App->TextForm();
        form.Fill(LinesChoice({QStringLiteral("a")}));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::keyClick(form.MemoText, Qt::Key_Return);
        QTest::keyClick(form.MemoText, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QCOMPARE(form.MemoText->toPlainText(), QStringLiteral("a\n"));
        form.hide();
    }
};

QTEST_MAIN(TestEditorTextWindow)
#include "test_editor_textwindow.moc"
