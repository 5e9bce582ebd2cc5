// The line-oriented record stream: value encodings of both streams, the
// string-reading rules and number parsing.
#include "base/error.h"
#include "document/textstr.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestTextStr : public QObject
{
    Q_OBJECT

    QTemporaryDir FDir;

    QString WriteFile(const QByteArray &bytes)
    {
        const QString path = FDir.filePath(QStringLiteral("stream.txt"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    static QByteArray ReadBytes(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private slots:
    void fileWritesLabelledLinesWithCrLf()
    {
        const QString path = FDir.filePath(QStringLiteral("out.txt"));
        TTextStrFile out(path);
        out.Rewrite();
        out.WriteLn(QString(), QStringLiteral("Ver970609"));
        out.WriteLn(QStringLiteral("  "), qint32(-5));
        out.WriteLn(QStringLiteral("    "), QString());
        out.WriteLn(QStringLiteral("  "), true);
        out.WriteLn(QStringLiteral("  "), QChar(u'x'));
        out.WriteLn(QStringLiteral("  "), 7.1); // not a file kind: only the label
        out.WriteLn(QString(), QStringLiteral("Grüße"));
        out.Close();
        QCOMPARE(ReadBytes(path), QByteArray("Ver970609\r\n  -5\r\n    \r\n  1\r\n  x\r\n  Grüße\r\n"));
    }

    void parseValueLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("value");
        QTest::newRow("indented") << "    Logo" << "Logo";
        QTest::newRow("empty value") << "    " << "";
        QTest::newRow("blanks and tabs only") << "  \t  " << "";
        QTest::newRow("quoted keeps blanks") << "    '  two blanks'" << "  two blanks";
        QTest::newRow("quoted quotes") << "  ''quoted''" << "'quoted'";
        QTest::newRow("lone quote") << "  '" << "";
        QTest::newRow("tab kept") << "  \tTabbed" << "\tTabbed";
        QTest::newRow("trailing blanks kept") << "  end  " << "end  ";
        QTest::newRow("no indent") << "plain" << "plain";
    }
    void parseValueLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, value);
        QCOMPARE(ParseValueLine(line), value);
    }

    void fileReadsNumbersAndStrings()
    {
        const QString path = WriteFile("   -5\r\n\r\n  42 trailing\n  256\n  1\n    'x'\n  name\r\n");
        TTextStrFile in(path);
        in.Reset();
        QCOMPARE(in.ReadLong(), -5);
        QCOMPARE(in.ReadLong(), 42); // the empty line is passed over, the rest of the line dropped
        QCOMPARE(in.ReadBool(), false); // 256 has a zero low byte
        QCOMPARE(in.ReadBool(), true);
        QCOMPARE(ReadString(in), QStringLiteral("x"));
        QCOMPARE(ReadString(in), QStringLiteral("name"));
        // Readers never read past the end: a cut-off file is an error.
        try {
            ReadString(in);
            QFAIL("read past the end");
        } catch (const SitelarksError &e) {
            QCOMPARE(e.Text(), QStringLiteral("Error reading file. (line 8)"));
        }
    }

    void fileRejectsBadNumbers_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString invalid = QStringLiteral("Invalid numeric input");
        QTest::newRow("letters") << QByteArray("  abc\r\n") << invalid;
        QTest::newRow("sign only") << QByteArray("  -\r\n") << invalid;
        QTest::newRow("end of file") << QByteArray("") << QStringLiteral("Error reading file. (line 1)");
        QTest::newRow("blank lines to the end") << QByteArray("\r\n  \r\n\r\n")
                                                << QStringLiteral("Error reading file. (line 4)");
        QTest::newRow("overflow") << QByteArray("  99999999999\r\n") << invalid;
    }
    void fileRejectsBadNumbers()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TTextStrFile in(WriteFile(bytes));
        in.Reset();
        try {
            in.ReadLong();
            QFAIL("no error");
        } catch (const SitelarksError &e) {
            QCOMPARE(e.Text(), message);
        }
    }

    void fileNotUtf8IsReadAsWindows1252()
    {
        TTextStrFile in(WriteFile("  Caf\xe9 \x80\r\n"));
        in.Reset();
        QCOMPARE(ReadString(in), QString::fromUtf8("Café €"));
    }

    void missingFileFailsToOpen()
    {
        TTextStrFile in(FDir.filePath(QStringLiteral("absent.txt")));
        QVERIFY_THROWS_EXCEPTION(SitelarksError, in.Reset());
    }

    void memoryStreamRoundTripsTwice()
    {
        TTextStrMem mem;
        mem.WriteLn(QStringLiteral("  ignored label "), qint32(-5));
        mem.WriteLn(QString(), true);
        mem.WriteLn(QString(), QStringLiteral("'quoted'"));
        mem.WriteLn(QString(), QStringLiteral("  blanks stay"));
        mem.WriteLn(QString(), 7.1);
        mem.WriteLn(QString(), 7.0);
        QCOMPARE(mem.FLines, QStringList({"-5", "1", "'quoted'", "  blanks stay", "7.1", "7"}));
        for (int pass = 0; pass < 2; ++pass) {
            mem.Reset();
            QCOMPARE(mem.ReadLong(), -5);
            QCOMPARE(mem.ReadBool(), true);
            QCOMPARE(ReadString(mem), QStringLiteral("quoted"));
            QCOMPARE(ReadString(mem), QStringLiteral("  blanks stay"));
        }
    }

    void memoryStreamRejectsNonIntegers_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("empty") << "";
        QTest::newRow("blank before") << " 5";
        QTest::newRow("text") << "five";
    }
    void memoryStreamRejectsNonIntegers()
    {
        QFETCH(QString, entry);
        TTextStrMem mem;
        mem.FLines = {entry};
        QVERIFY_THROWS_EXCEPTION(SitelarksError, mem.ReadLong());
    }

    void memoryStreamPastEndIsEmpty()
    {
        TTextStrMem mem;
        QCOMPARE(mem.ReadLn(), QString());
        QVERIFY_THROWS_EXCEPTION(SitelarksError, mem.ReadLong());
    }
};

QTEST_GUILESS_MAIN(TestTextStr)
#include "test_textstr.moc"
