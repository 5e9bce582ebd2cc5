#pragma once
// Line-oriented value stream through which every document object saves and
// loads itself: one value per line, no field names, only the order.
#include "base/textfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

enum TStreamMode : std::uint8_t { smProject = 0, smApplet = 1, smClipboard = 2 };

class TTextStr
{
public:
    virtual ~TTextStr() = default;

    TStreamMode Mode = smProject;
    bool OldFormat = false;
    // How many item records the one being read is nested in (an item in an
    // add-item action of an item's event, ...); kept by LoadObject.
    int ItemNesting = 0;

    virtual QString ReadLn() = 0;
    virtual qint32 ReadLong() = 0;
    virtual bool ReadBool() = 0;
    virtual void Reset() = 0;
    virtual void Rewrite() = 0;
    // At most this many more values can be read: a count larger than that
    // is damaged data.
    virtual qint64 ValuesLeft() const = 0;
    // " (line N)" for the line about to be read of a file; empty otherwise.
    QString Where() const { return WhereAt(Mark()); }
    // The read position, to name its line later, only when it turns out to
    // be wrong: counting the lines up to it costs a pass over the text read.
    virtual qint64 Mark() const { return 0; }
    virtual QString WhereAt(qint64 mark) const { return QString(); }

    // One value per call; the label is only indentation.
    void WriteLn(const QString &label, const QString &value) { WriteText(label, value, true); }
    void WriteLn(const QString &label, const char *value) { WriteText(label, QString::fromUtf8(value), true); }
    void WriteLn(const QString &label, qint32 value) { WriteText(label, IntegerText(value), true); }
    void WriteLn(const QString &label, bool value) { WriteText(label, value ? QStringLiteral("1") : QStringLiteral("0"), true); }
    void WriteLn(const QString &label, QChar value) { WriteText(label, QString(value), true); }
    // Floating-point values are supported by the memory stream only.
    void WriteLn(const QString &label, double value) { WriteText(label, FormatFloat(value), false); }

    static QString FormatFloat(double value);
    // The decimal text of an integer; small values share one prebuilt string.
    static QString IntegerText(qint32 value);

protected:
    // supportedByFile is false for the kinds a file stream cannot write.
    virtual void WriteText(const QString &label, const QString &text, bool supportedByFile) = 0;
};

// Stream over a text file. Writing collects the text and stores it on
// Close(), so a failed write never leaves half a file behind: through
// QSaveFile, or, in the instance temp directory, as scratch without a flush
// to disk (WriteScratchFile).
class TTextStrFile : public TTextStr
{
public:
    explicit TTextStrFile(const QString &fileName);
    ~TTextStrFile() override;

    QString ReadLn() override;
    // The next line's value as ReadString gives it (ParseValueLine).
    QString ReadValue();
    qint32 ReadLong() override;
    bool ReadBool() override;
    void Reset() override;
    void Rewrite() override;
    void Close(); // finishes a write pass; throws on failure
    // Every value takes a line end or at least one character.
    qint64 ValuesLeft() const override { return FText.size() - FPos; }
    qint64 Mark() const override { return FPos; }
    QString WhereAt(qint64 mark) const override;

    const QString &FileName() const { return FFileName; }

protected:
    void WriteText(const QString &label, const QString &text, bool supportedByFile) override;

private:
    enum class TState { Closed, Reading, Writing };
    QString FFileName;
    TState FState = TState::Closed;
    QString FText;      // whole file while reading
    qsizetype FPos = 0; // read position in FText

    // Where the line from FPos ends (before its line break).
    qsizetype LineEnd() const;
    // The line from FPos, which moves past its line break (a view of FText).
    QStringView TakeLine();
    // FPos moves past the line break at end.
    void PassLineBreak(qsizetype end);
    QByteArray FOut;    // written bytes while writing
};

// Stream over an in-memory list of lines.
class TTextStrMem : public TTextStr
{
public:
    TTextStrMem() = default;

    QString ReadLn() override;
    qint32 ReadLong() override;
    bool ReadBool() override;
    void Reset() override { FReadIndex = 0; }
    void Rewrite() override { FLines.clear(); FReadIndex = 0; }
    qint64 ValuesLeft() const override { return FLines.size() - FReadIndex; }

    QStringList FLines;
    qsizetype FReadIndex = 0;

protected:
    void WriteText(const QString &label, const QString &text, bool supportedByFile) override;
};

// The label of the fields and records nested in a record with the given
// label: two more blanks. Labels are blanks only, so the texts are shared.
QString Indented(const QString &label);

// Reads a list's count: valuesEach values follow for each element. Throws
// SitelarksError with invalidText (its %1 the count; the line appended for
// a file) when the count is negative or more than the rest can hold.
qint32 ReadCount(TTextStr &stream, const QString &invalidText, qint64 valuesEach = 1);

// The string value of the next line (quotes and leading blanks handled per stream kind).
QString ReadString(TTextStr &stream);
// The file-stream rule for the value held by one line.
QString ParseValueLine(const QString &line);
// The same rule, as a view into the line.
QStringView ValueOfLine(QStringView line);
// A text as a writer puts it on its line so that ReadString gives it back
// unchanged from either stream: wrapped in single quotes when it begins with
// a blank or a single quote, as it is otherwise.
QString KeptString(const QString &text);
