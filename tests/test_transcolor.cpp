// The transparent colour dialog's rules: list entries, the colour boxes and
// storing the choice.
#include "media/transcolor.h"

#include <QtTest>

class TestTransColor : public QObject
{
    Q_OBJECT

private slots:
    void entries_data()
    {
        QTest::addColumn<uint>("color");
        QTest::addColumn<QString>("entry");
        QTest::newRow("default") << 0x0000FF00u << "Default (0,255,0)";
        QTest::newRow("magenta") << 0x00FF00FFu << "255,0,255";
        QTest::newRow("red, green, blue order") << 0x00030201u << "1,2,3";
    }
    void entries()
    {
        QFETCH(uint, color);
        QFETCH(QString, entry);
        QCOMPARE(TransColorEntry(color), entry);
        TColor back = 0;
        QVERIFY(TransColorOfEntry(entry, back));
        QCOMPARE(uint(back), color);
    }

    void badEntries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("two values") << "1,2";
        QTest::newRow("too big") << "1,2,256";
        QTest::newRow("words") << "a,b,c";
    }
    void badEntries()
    {
        QFETCH(QString, entry);
        TColor color = 7;
        QVERIFY(!TransColorOfEntry(entry, color));
    }

    void listGrowsOncePerColour()
    {
        TTransColorList list;
        QCOMPARE(list.Entries(), QStringList{QStringLiteral("Default (0,255,0)")});
        QCOMPARE(list.Note(0x0000FF00), 0); // the default is listed already
        QCOMPARE(list.Note(0x00FF00FF), 1);
        QCOMPARE(list.Note(0x00FF00FF), 1);
        QCOMPARE(list.Entries(), (QStringList{QStringLiteral("Default (0,255,0)"), QStringLiteral("255,0,255")}));
        QCOMPARE(list.IndexOf(0x00000001), -1);
    }

    void boxes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("in range") << "128" << 128;
        QTest::newRow("255") << "255" << 255;
        QTest::newRow("above") << "256" << 0;
        QTest::newRow("below") << "-1" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("not whole") << "1.5" << 0;
    }
    void boxes()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(ApplyColorBox(text), value);
    }

    void keysAndSteps()
    {
        for (QChar c : QStringLiteral("0123456789+-.\b\r"))
            QVERIFY(IsColorBoxKey(c));
        for (QChar c : QStringLiteral("a ,x"))
            QVERIFY(!IsColorBoxKey(c));
        QCOMPARE(StepColorBox(QStringLiteral("254"), 1), QStringLiteral("255"));
        QCOMPARE(StepColorBox(QStringLiteral("255"), 1), QStringLiteral("256")); // 0 once applied
        QCOMPARE(StepColorBox(QStringLiteral("0"), -1), QStringLiteral("-1"));
        QCOMPARE(StepColorBox(QString(), 1), QStringLiteral("1"));
        QCOMPARE(uint(ColorOfBoxes(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("300"))), 0x00000201u);
    }

    void storesChoice()
    {
        Settings().TransparentColor = 0x0000FF00;
        QVERIFY(!ChangeTransparentColor(0x0000FF00));
        QVERIFY(ChangeTransparentColor(0x00FF00FF));
        QCOMPARE(uint(Settings().TransparentColor), 0x00FF00FFu);
        Settings().TransparentColor = 0x0000FF00;
    }
};

QTEST_GUILESS_MAIN(TestTransColor)
#include "test_transcolor.moc"
