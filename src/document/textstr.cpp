#include "document/textstr.h"
#include "base/savefile.h"

#include "base/error.h"
#include "base/tempdir.h"

#include <QFile>

QString TTextStr::FormatFloat(double value)
{
    return QString::number(value, 'g', 15);
}

QString TTextStr::IntegerText(qint32 value)
{
    // Most values of a card are small (coordinates, counts, flags): sharing
    // their text saves an allocation per line of every snapshot.
    constexpr qint32 First = -1, Last = 1023;
    static const QList<QString> texts = [] {
        QList<QString> list;
        for (qint32 v = First; v <= Last; ++v)
            list.append(QString::number(v));
        return list;
    }();
    if (value >= First && value <= Last)
        return texts[value - First];
    return QString::number(value);
}

namespace {

QString FileError(const QString &what, const QString &fileName, const QString &detail)
{
    return QStringLiteral("%1 %2: %3").arg(what, fileName, detail);
}

} // namespace

// ---------------------------------------------------------------- file stream

TTextStrFile::TTextStrFile(const QString &fileName) : FFileName(fileName) {}

TTextStrFile::~TTextStrFile() = default;

void TTextStrFile::Reset()
{
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw SitelarksError(FileError(QStringLiteral("Cannot open"), FFileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw SitelarksError(FileError(QStringLiteral("Cannot read"), FFileName, file.errorString()));
    FText = DecodeTextFile(bytes);
    FPos = 0;
    FState = TState::Reading;
}

void TTextStrFile::Rewrite()
{
    FOut.clear();
    FState = TState::Writing;
}

void TTextStrFile::Close()
{
    if (FState == TState::Writing) {
        // The card file of the working copy is scratch; any other is the
        // user's and is flushed to disk before it replaces the old one.
        QString reason;
        if (IsInstanceTempPath(FFileName)) {
            if (!WriteScratchFile(FFileName, FOut, &reason))
                throw SitelarksError(FileError(QStringLiteral("Cannot write"), FFileName, reason));
        } else {
            if (!WriteFileSafely(FFileName, FOut, &reason))
                throw SitelarksError(FileError(QStringLiteral("Cannot write"), FFileName, reason));
        }
        FOut.clear();
    }
    FText.clear();
    FState = TState::Closed;
}

void TTextStrFile::WriteText(const QString &label, const QString &text, bool supportedByFile)
{
    if (FState != TState::Writing)
        throw SitelarksError(QStringLiteral("File not open for output: ") + FFileName);
    FOut += label.toUtf8();
    if (!supportedByFile)
        return;
    FOut += text.toUtf8();
    FOut += "\r\n";
}

qsizetype TTextStrFile::LineEnd() const
{
    const QChar *text = FText.constData();
    const qsizetype n = FText.size();
    qsizetype end = FPos;
    while (end < n && text[end] != u'\n' && text[end] != u'\r')
        ++end;
    return end;
}

void TTextStrFile::PassLineBreak(qsizetype end)
{
    const QChar *text = FText.constData();
    const qsizetype n = FText.size();
    if (end < n && text[end] == u'\r')
        ++end;
    if (end < n && text[end] == u'\n')
        ++end;
    FPos = end;
}

QString TTextStrFile::WhereAt(qint64 mark) const
{
    if (FState != TState::Reading)
        return QString();
    const qsizetype end = qBound<qsizetype>(0, mark, FText.size());
    return QStringLiteral(" (line %1)").arg(QStringView(FText).left(end).count(u'\n') + 1);
}

QStringView TTextStrFile::TakeLine()
{
    if (FState != TState::Reading)
        throw SitelarksError(QStringLiteral("File not open for input: ") + FFileName);
    // Readers never look ahead: a read past the end is a cut-off file.
    if (FPos >= FText.size())
        throw SitelarksError(QStringLiteral("Error reading file.") + Where());
    const qsizetype end = LineEnd();
    const QStringView line = QStringView(FText).mid(FPos, end - FPos);
    PassLineBreak(end);
    return line;
}

QString TTextStrFile::ReadLn()
{
    return TakeLine().toString();
}

QString TTextStrFile::ReadValue()
{
    return ValueOfLine(TakeLine()).toString();
}

qint32 TTextStrFile::ReadLong()
{
    if (FState != TState::Reading)
        throw SitelarksError(QStringLiteral("File not open for input: ") + FFileName);
    const QChar *text = FText.constData();
    const qsizetype n = FText.size();
    while (FPos < n && (text[FPos] == u' ' || text[FPos] == u'\t' || text[FPos] == u'\r' || text[FPos] == u'\n'))
        ++FPos;
    if (FPos >= n)
        throw SitelarksError(QStringLiteral("Error reading file.") + Where());
    qsizetype p = FPos;
    bool negative = false;
    if (p < n && (text[p] == u'-' || text[p] == u'+')) {
        negative = text[p] == u'-';
        ++p;
    }
    const qsizetype digits = p;
    qint64 value = 0;
    while (p < n && text[p] >= u'0' && text[p] <= u'9') {
        value = value * 10 + (text[p].unicode() - u'0');
        if (value > qint64(0x80000000))
            throw SitelarksError(QStringLiteral("Invalid numeric input"));
        ++p;
    }
    if (p == digits)
        throw SitelarksError(QStringLiteral("Invalid numeric input"));
    if (negative)
        value = -value;
    if (value > 0x7FFFFFFF)
        throw SitelarksError(QStringLiteral("Invalid numeric input"));
    // The rest of the line is discarded.
    FPos = p;
    PassLineBreak(LineEnd());
    return static_cast<qint32>(value);
}

bool TTextStrFile::ReadBool()
{
    return (ReadLong() & 0xFF) != 0;
}

// -------------------------------------------------------------- memory stream

void TTextStrMem::WriteText(const QString &, const QString &text, bool)
{
    FLines.append(text);
}

QString TTextStrMem::ReadLn()
{
    if (FReadIndex < FLines.size())
        return FLines[FReadIndex++];
    return QString();
}

qint32 TTextStrMem::ReadLong()
{
    const QString entry = ReadLn();
    bool ok = false;
    const qint32 value = entry.toInt(&ok, 10);
    // toInt accepts surrounding blanks; the memory form does not.
    if (!ok || entry.isEmpty() || entry.front().isSpace() || entry.back().isSpace())
        throw SitelarksError(QStringLiteral("'%1' is not a valid integer value").arg(entry));
    return value;
}

bool TTextStrMem::ReadBool()
{
    return ReadLong() != 0;
}

// ------------------------------------------------------------------ functions

qint32 ReadCount(TTextStr &stream, const QString &invalidText, qint64 valuesEach)
{
    const qint64 mark = stream.Mark();
    const qint32 count = stream.ReadLong();
    if (count < 0 || qint64(count) * valuesEach > stream.ValuesLeft())
        throw SitelarksError(invalidText.arg(count) + stream.WhereAt(mark));
    return count;
}

QString Indented(const QString &label)
{
    static QList<QString> indents;
    for (QChar c : label)
        if (c != u' ')
            return label + QStringLiteral("  ");
    const qsizetype depth = label.size() + 2;
    while (indents.size() <= depth)
        indents.append(QString(indents.size(), u' '));
    return indents[depth]; // shared text: no allocation
}

QStringView ValueOfLine(QStringView line)
{
    qsizetype first = 0;
    while (first < line.size() && line[first].unicode() <= 32)
        ++first;
    if (first == line.size())
        return QStringView();
    if (line[first] == u'\'')
        return line.mid(first + 1, line.size() - first - 2);
    qsizetype blank = 0;
    while (blank < line.size() && line[blank] == u' ')
        ++blank;
    return line.mid(blank);
}

QString ParseValueLine(const QString &line)
{
    return ValueOfLine(line).toString();
}

QString KeptString(const QString &text)
{
    if (!text.isEmpty() && (text.front().unicode() <= 32 || text.front() == u'\''))
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    return text;
}

QString ReadString(TTextStr &stream)
{
    // A file's line is parsed where it lies: one string made, not two.
    if (auto *file = dynamic_cast<TTextStrFile *>(&stream))
        return file->ReadValue();
    const QString line = stream.ReadLn();
    if (dynamic_cast<TTextStrMem *>(&stream)) {
        if (line.startsWith(u'\''))
            return line.mid(1, line.size() - 2);
        return line;
    }
    return ParseValueLine(line);
}
