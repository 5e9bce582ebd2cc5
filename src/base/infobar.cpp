#include "base/infobar.h"

#include "base/datafiles.h"

void LoadInfoBar(QStringList *list, const QString &path)
{
    LoadStringList(list, path);
    if (!list)
        return;
    list->removeIf([](const QString &line) {
        return line.trimmed().isEmpty() || line.startsWith(QLatin1Char('!'));
    });
}

QString TInfoBar::InfoText(int number) const
{
    if (number == 0)
        return QString();
    for (const QString &line : FLines) {
        const qsizetype first = line.indexOf(QLatin1Char(';'));
        const QString key = first < 0 ? line : line.left(first);
        if (ParseDataInteger(key) != number)
            continue;
        const QString rest = first < 0 ? QString() : line.mid(first + 1);
        const qsizetype second = rest.indexOf(QLatin1Char(';'));
        const QString heading = second < 0 ? QString() : rest.left(second);
        const QString text = second < 0 ? rest : rest.mid(second + 1);
        if (heading.trimmed().isEmpty())
            return text;
        return heading + QStringLiteral(" - ") + text;
    }
    return QString();
}

bool TInfoBar::ShowInfo(const TCaptionSetter &setCaption, int number)
{
    if (FPlaying || number == FCurrentInfoNumber)
        return false;
    FCurrentInfoNumber = number;
    setCaption(InfoText(number));
    return true;
}

bool TInfoBar::ShowPlainInfo(const TCaptionSetter &setCaption, const QString &text)
{
    if (FPlaying)
        return false;
    FCurrentInfoNumber = 0;
    setCaption(text);
    return true;
}

void TInfoBar::Reset()
{
    *this = TInfoBar{};
}

TInfoBar &InfoBar()
{
    static TInfoBar bar;
    return bar;
}
