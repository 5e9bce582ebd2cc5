#include "document/usedsounds.h"

namespace {
QStringList &List()
{
    static QStringList list;
    return list;
}
}

const QStringList &UsedSounds()
{
    return List();
}

void AddUsedSound(const QString &fileName)
{
    QStringList &list = List();
    qsizetype i = 0;
    while (i < list.size() && list[i].compare(fileName, Qt::CaseInsensitive) <= 0)
        ++i;
    list.insert(i, fileName);
}

void RemoveUsedSound(const QString &fileName)
{
    List().removeOne(fileName);
}
