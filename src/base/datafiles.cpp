#include "base/datafiles.h"
#include "base/savefile.h"

#include "base/error.h"
#include "base/messages.h"
#include "base/textfile.h"
#include "base/findfile.h"
#include "base/infobar.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString CustomLetters = QStringLiteral("ABCDEFGHIJKLMNOP");

QString DefaultCustomColor(int index)
{
    return QStringLiteral("Color") + CustomLetters[index] + QStringLiteral("=FFFFFF");
}

QStringList ReadLinesIfPresent(const QString &path, bool *present)
{
    *present = QFileInfo(path).isFile();
    QStringList lines;
    if (*present)
        LoadStringList(&lines, path);
    return lines;
}

QString DataFile(const char *name)
{
    return FindFileNoCase(Settings().DataDir, QLatin1String(name));
}

} // namespace

TDataLists &DataLists()
{
    static TDataLists lists;
    return lists;
}

void LoadStringList(QStringList *list, const QString &path)
{
    if (!list) {
        ReportMessage(QStringLiteral("Error"), QStringLiteral("Nil destination List! Unableto load string list!"));
        return;
    }
    list->clear();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        ReportMessage(QStringLiteral("Error"),
                      QStringLiteral("List file -") + path + QStringLiteral("-was not found! Can not load string list!"));
        return;
    }
    *list = SplitTextLines(DecodeTextFile(file.readAll()));
}

int ParseDataInteger(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw SitelarksError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

QStringList ParseFontList(const QStringList &lines)
{
    QStringList names;
    for (const QString &line : lines)
        names.append(line.section(QLatin1Char('\t'), 0, 0));
    return names;
}

QString ColorLineToHex(const QString &line)
{
    const QStringList fields = line.split(QLatin1Char(';'));
    const int red = ParseDataInteger(fields.value(0));
    const int green = ParseDataInteger(fields.value(1));
    const int blue = ParseDataInteger(fields.value(2));
    for (int c : {red, green, blue})
        if (c < 0 || c > 255)
            throw SitelarksError(QStringLiteral("Colour value out of range 0-255: '%1'").arg(line));
    const TColor value = TColor(red) + 256 * TColor(green) + 65536 * TColor(blue);
    return QLatin1Char('$') + QString::number(value, 16).toUpper().rightJustified(6, QLatin1Char('0'));
}

QStringList ParseColorList(const QStringList &lines)
{
    QStringList colors;
    for (const QString &line : lines)
        colors.append(ColorLineToHex(line));
    return colors;
}

QList<TCursorEntry> ParseCursorList(const QStringList &lines)
{
    QList<TCursorEntry> cursors;
    for (const QString &line : lines) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        const QString name = tab < 0 ? line : line.left(tab);
        const QString number = tab < 0 ? QString() : line.mid(tab + 1);
        cursors.append({QStringLiteral("deflib/cursors/") + name, ParseDataInteger(number)});
    }
    return cursors;
}

QList<TStageSizePreset> ParseStageSizes(const QStringList &lines)
{
    QList<TStageSizePreset> presets;
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char(';'));
        TStageSizePreset preset;
        preset.Name = fields.value(0);
        preset.Width = fields.value(1).trimmed().toInt();
        preset.Height = fields.value(2).trimmed().toInt();
        presets.append(preset);
    }
    return presets;
}

void LoadDataLists()
{
    TDataLists &lists = DataLists();
    bool present = false;

    lists.FontNames = ParseFontList(ReadLinesIfPresent(DataFile("fonts.txt"), &present));
    if (!present)
        lists.FontNames = {QStringLiteral("Times New Roman")};

    QStringList lines;
    LoadStringList(&lines, DataFile("cursor.txt"));
    lists.Cursors = ParseCursorList(lines);

    LoadStringList(&lines, DataFile("colors.txt"));
    lists.ColorList = ParseColorList(lines);

    // The cursor archive index is read by the start-up after this (startup.cpp).

    QStringList info;
    LoadInfoBar(&info, DataFile("infobar.txt"));
    InfoBar().SetLines(info);

    lists.StageSizes = ParseStageSizes(ReadLinesIfPresent(DataFile("StageSize.txt"), &present));
}

const TCursorEntry *ListedCursor(const QString &cursorName)
{
    for (const TCursorEntry &entry : DataLists().Cursors)
        if (entry.Name.compare(cursorName, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

int CursorNumber(const QString &cursorName)
{
    const TCursorEntry *entry = ListedCursor(cursorName);
    return entry ? entry->Number : 0;
}

int StageSizeIndex(int width, int height)
{
    const QList<TStageSizePreset> &presets = DataLists().StageSizes;
    for (qsizetype i = 0; i < presets.size(); ++i)
        if (presets[i].IsValid() && presets[i].Width == width && presets[i].Height == height)
            return int(i);
    for (qsizetype i = 0; i < presets.size(); ++i)
        if (presets[i].Name == QLatin1String("Custom Banner"))
            return int(i);
    return int(presets.size()) - 1;
}

void LoadCustomColors()
{
    bool present = false;
    QStringList lines = ReadLinesIfPresent(DataFile("costumColors.txt"), &present);
    while (lines.size() < 16)
        lines.append(DefaultCustomColor(int(lines.size())));
    DataLists().CustomColors = lines;
}

QList<TColor> CustomColorValues()
{
    QList<TColor> colors;
    const QStringList &lines = DataLists().CustomColors;
    for (int i = 0; i < 16; ++i) {
        bool ok = false;
        const TColor value = lines.value(i).section(QLatin1Char('='), 1).trimmed().toUInt(&ok, 16);
        colors.append(ok ? value : 0xFFFFFF);
    }
    return colors;
}

void SetCustomColorValues(const QList<TColor> &colors)
{
    QStringList &lines = DataLists().CustomColors;
    while (lines.size() < 16)
        lines.append(DefaultCustomColor(int(lines.size())));
    for (int i = 0; i < 16 && i < colors.size(); ++i)
        lines[i] = QStringLiteral("Color") + CustomLetters[i] + QLatin1Char('=')
                   + QString::number(colors[i] & 0xFFFFFF, 16).toUpper().rightJustified(6, QLatin1Char('0'));
}

bool SaveCustomColors()
{
    QString path = DataFile("costumColors.txt");
    if (!QFileInfo(path).isFile())
        path = Settings().DataDir + QStringLiteral("CostumColors.txt");
    QString text;
    for (const QString &line : DataLists().CustomColors)
        text += line + QStringLiteral("\r\n");
    return WriteFileSafely(path, text.toUtf8());
}
