#pragma once
// A line of a sorted list box that sorts without regard to letter case
// ("beep" before "Welcome"), as media names are compared everywhere else.
#include <QListWidget>

class TNoCaseListItem : public QListWidgetItem
{
public:
    explicit TNoCaseListItem(const QString &text) : QListWidgetItem(text) {}
    bool operator<(const QListWidgetItem &other) const override
    {
        const int order = text().compare(other.text(), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : text() < other.text();
    }
};

// Adds the lines to a sorted list box.
inline void AddNoCaseLines(QListWidget *list, const QStringList &lines)
{
    for (const QString &line : lines)
        list->addItem(new TNoCaseListItem(line));
}
