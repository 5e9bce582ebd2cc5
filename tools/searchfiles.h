#pragma once
// The search engine's four data files of a category, written by the library
// generators: the objects file, the topic list (every essence and keyword,
// sorted), the item list (display names in object order) and the keyword
// list of the search box's drop-down (the essences, sorted).
#include "search/searchdata.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TSearchObject
{
    QString Name;        // media path: library/type/entry
    QString DisplayName;
    int Frames = 1;
    QString Essence;
    QStringList Keywords;
};

// Writes the category's files into dir (CR LF line ends, UTF-8). Throws
// SitelarksError when a file cannot be written.
void WriteSearchFiles(const QString &dir, TSearchCategory category, const QList<TSearchObject> &objects);

// The objects of a category's objects file in dir (empty when it is missing).
QList<TSearchObject> ReadSearchObjects(const QString &dir, TSearchCategory category);
