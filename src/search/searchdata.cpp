#include "search/searchdata.h"

#include "base/error.h"
#include "base/findfile.h"
#include "base/messages.h"
#include "base/settings.h"
#include "base/textfile.h"

#include <QFile>
#include <algorithm>

namespace {

const TSearchFiles Files[SearchCategoryCount] = {
    {"anim.txt", "AnimTL.dat", "AnimIL.dat", "animK.txt"},
    {"image.txt", "ImageTL.dat", "ImageIL.dat", "imageK.txt"},
    {"bkd.txt", "BkdTL.dat", "BkdIL.dat", "BkdK.txt"},
};

// The cell layout: the centre, then five columns of smaller cells to its right.
const char *const CellLayout = "97,190,80,80\n"
                               "213,87,50,50\n213,144,50,50\n213,201,50,50\n213,258,50,50\n213,315,50,50\n"
                               "281,111,40,40\n281,158,40,40\n281,205,40,40\n281,252,40,40\n281,299,40,40\n"
                               "339,125,30,30\n339,167,30,30\n339,209,30,30\n339,249,30,30\n339,293,30,30\n"
                               "386,146,30,30\n386,188,30,30\n386,230,30,30\n386,272,30,30\n"
                               "432,167,30,30\n432,209,30,30\n432,251,30,30\n"
                               "476,214,20,20\n";

QString FindInDataDir(const QString &dataDir, const char *name)
{
    const QString found = FindFileNoCase(dataDir, QLatin1String(name));
    return found.isEmpty() ? dataDir + QLatin1String(name) : found;
}

bool ReadLines(const QString &path, QStringList &lines)
{
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    lines = SplitTextLines(DecodeTextFile(file.readAll()));
    return true;
}

void ReadList(const QString &path, QStringList &lines)
{
    if (!ReadLines(path, lines))
        ReportMessage(QStringLiteral("Error"), QStringLiteral("List file -") + path
                                                   + QStringLiteral("-was not found! Can not load string list!"));
}

} // namespace

QString SearchCategoryName(TSearchCategory category)
{
    switch (category) {
    case scAnimation: return QStringLiteral("Animation");
    case scImage: return QStringLiteral("Image");
    default: return QStringLiteral("Background");
    }
}

QString SearchCategoryType(TSearchCategory category)
{
    switch (category) {
    case scAnimation: return QStringLiteral("anim");
    case scImage: return QStringLiteral("image");
    default: return QStringLiteral("bkd");
    }
}

const TSearchFiles &SearchFilesOf(TSearchCategory category)
{
    return Files[category];
}

TDataLibrary::TDataLibrary()
{
    const QStringList lines = QString::fromLatin1(CellLayout).split(u'\n', Qt::SkipEmptyParts);
    for (int i = 0; i < SearchCellCount; ++i) {
        const QStringList values = lines[i].split(u',');
        FCells[size_t(i)] = {values[0].toInt(), values[1].toInt(), values[2].toInt()};
    }
}

void TDataLibrary::Clear()
{
    for (int c = 0; c < SearchCategoryCount; ++c) {
        FEngines[size_t(c)].ClearObjects();
        FTopics[size_t(c)].clear();
        FItems[size_t(c)].clear();
        FKeywords[size_t(c)].clear();
    }
    FSetUp = false;
}

void TDataLibrary::Setup(const QString &dataDir)
{
    Clear();
    for (int c = 0; c < SearchCategoryCount; ++c) {
        const TSearchFiles &files = Files[c];
        try {
            FEngines[size_t(c)].LoadObjects(FindInDataDir(dataDir, files.Objects));
        } catch (const SitelarksError &error) {
            ReportMessage(QStringLiteral("Error"), error.Text());
        }
        QStringList &topics = FTopics[size_t(c)];
        ReadList(FindInDataDir(dataDir, files.Topics), topics);
        std::stable_sort(topics.begin(), topics.end(), [](const QString &a, const QString &b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        ReadList(FindInDataDir(dataDir, files.Items), FItems[size_t(c)]);
        ReadLines(FindInDataDir(dataDir, files.Keywords), FKeywords[size_t(c)]);
    }
    FSetUp = true;
}

QString TDataLibrary::NearestTopic(TSearchCategory category, const QString &text) const
{
    for (const QString &topic : FTopics[category]) {
        if (topic.startsWith(text))
            return topic;
    }
    return {};
}

QString TDataLibrary::NearestItem(TSearchCategory category, const QString &text) const
{
    for (const QString &item : FItems[category]) {
        if (item.toLower().startsWith(text))
            return item;
    }
    return {};
}

int TDataLibrary::CellAt(int x, int y) const
{
    for (int i = 0; i < SearchCellCount; ++i) {
        if (FCells[size_t(i)].Contains(x, y))
            return i;
    }
    return -1;
}

TDataLibrary &SearchData()
{
    static TDataLibrary data;
    return data;
}

void SetupSearchEngine()
{
    if (!Settings().SearchEnabled)
        return;
    SearchData().Setup(Settings().DataDir);
}
