#include "search/searchengine.h"

#include "base/error.h"
#include "base/messages.h"
#include "base/textfile.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>

namespace {

// Score parts.
constexpr int EssenceScore = 1000;        // the essences are equal
constexpr int KeywordIsEssenceScore = 5;  // a query keyword is the object's essence
constexpr int EssenceIsKeywordScore = 500; // an object keyword is the query's essence
constexpr int KeywordScore = 10;          // a keyword both have
// The tie-break number lies in 1000..1999; only its last three digits count.
constexpr int TieBreakLow = 1000;
constexpr int TieBreakHigh = 1999;

int ParseDecimal(const QString &line)
{
    bool ok = false;
    const int value = line.trimmed().toInt(&ok, 10);
    if (!ok)
        throw SitelarksError(QStringLiteral("'%1' is not a valid integer value").arg(line));
    return value;
}

struct TScored
{
    int Score;
    int Tie;
    int Index;
};

} // namespace

// Seeded from the clock once; each search draws on, so the order of equal
// scores changes from search to search, also within one millisecond.
TSearchEngine::TSearchEngine() : FGenerator(quint32(QDateTime::currentMSecsSinceEpoch()) ^ quint32(quintptr(this))) {}

void TSearchEngine::SetTieBreak(TTieBreak tieBreak)
{
    FTieBreak = std::move(tieBreak);
}

void TSearchEngine::ClearObjects()
{
    FItems.clear();
    FWords.clear();
    FByName.clear();
}

int TSearchEngine::InternWord(const QString &word)
{
    const auto found = FWords.constFind(word);
    if (found != FWords.cend())
        return found.value();
    const int id = int(FWords.size());
    FWords.insert(word, id);
    return id;
}

int TSearchEngine::WordId(const QString &word) const
{
    return FWords.value(word, -1);
}

void TSearchEngine::AddObject(TItem item)
{
    item.EssenceId = InternWord(item.Essence);
    item.KeywordIds.clear();
    item.KeywordIds.reserve(size_t(item.Keywords.size()));
    for (const QString &keyword : std::as_const(item.Keywords))
        item.KeywordIds.push_back(InternWord(keyword));
    if (!FByName.contains(item.Name))
        FByName.insert(item.Name, int(FItems.size()));
    FItems.push_back(std::move(item));
}

void TSearchEngine::LoadObjects(const QString &path)
{
    ClearObjects();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReportMessage(QStringLiteral("Error"),
                      QStringLiteral("Objects resource file -") + path + QStringLiteral("-name dose not exist!"));
        return;
    }
    LoadObjectsText(DecodeTextFile(file.readAll()));
}

void TSearchEngine::LoadObjectsText(const QString &text)
{
    ClearObjects();
    QStringList lines = SplitTextLines(text);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    qsizetype at = 0;
    auto next = [&]() -> const QString & {
        if (at >= lines.size())
            throw SitelarksError(QStringLiteral("The objects file ends in the middle of a record"));
        return lines[at++];
    };
    while (at < lines.size()) {
        TItem item;
        item.Name = next().toLower();
        item.DisplayName = next();
        item.Frames = ParseDecimal(next());
        item.Second = ParseDecimal(next());
        item.Essence = next().toLower();
        const int count = ParseDecimal(next());
        for (int i = 0; i < count; ++i)
            item.Keywords.append(next().toLower());
        AddObject(std::move(item));
    }
}

int TSearchEngine::IndexOfName(const QString &name) const
{
    return FByName.value(name, -1);
}

int TSearchEngine::IndexOfDisplayName(const QString &displayName) const
{
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i].DisplayName.compare(displayName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

int TSearchEngine::Associate(const TItem &query, QStringList &result, bool all, QList<int> *scores) const
{
    result.clear();
    if (scores)
        scores->clear();
    if (FItems.empty())
        return 0;

    // The query's words as dictionary numbers; words no object uses match
    // nothing. counts[id] = how often the query holds keyword id.
    const int essence = WordId(query.Essence);
    std::vector<int> counts(size_t(FWords.size()), 0);
    for (const QString &keyword : query.Keywords) {
        const int id = WordId(keyword);
        if (id >= 0)
            ++counts[size_t(id)];
    }

    std::vector<TScored> scored;
    scored.reserve(FItems.size());
    int best = 0; // the score of the highest key, listed or not
    for (size_t i = 0; i < FItems.size(); ++i) {
        const TItem &item = FItems[i];
        int score = 0;
        if (essence >= 0 && item.EssenceId == essence)
            score += EssenceScore;
        score += KeywordIsEssenceScore * counts[size_t(item.EssenceId)];
        for (const int id : item.KeywordIds) {
            if (id == essence)
                score += EssenceIsKeywordScore;
            score += KeywordScore * counts[size_t(id)];
        }
        best = std::max(best, score);
        // Every object draws its tie-break number, whether it is listed or not.
        const int draw = FTieBreak ? FTieBreak(TieBreakLow, TieBreakHigh)
                                   : int(FGenerator.bounded(TieBreakLow, TieBreakHigh + 1));
        const int tie = draw - TieBreakLow;
        if (all || score > 0)
            scored.push_back({score, tie, int(i)});
    }
    // Best first: the keys "score, tie-break, name" sorted ascending and read
    // from the last one.
    std::sort(scored.begin(), scored.end(), [this](const TScored &a, const TScored &b) {
        if (a.Score != b.Score)
            return a.Score > b.Score;
        if (a.Tie != b.Tie)
            return a.Tie > b.Tie;
        return FItems[size_t(a.Index)].Name.compare(FItems[size_t(b.Index)].Name) > 0;
    });
    result.reserve(qsizetype(scored.size()));
    for (const TScored &entry : scored)
        result.append(FItems[size_t(entry.Index)].Name);
    if (scores) {
        scores->reserve(qsizetype(scored.size()));
        for (const TScored &entry : scored)
            scores->append(entry.Score);
    }
    return best;
}

int TSearchEngine::AssociateObject(const QString &name, QStringList &result, bool all) const
{
    const int index = IndexOfName(name);
    if (index < 0) {
        result.clear();
        return 0;
    }
    return Associate(FItems[size_t(index)], result, all);
}

int TSearchEngine::AssociateKeywords(const QString &word, const QStringList &keywords, bool all,
                                     QStringList &result, QList<int> *scores) const
{
    TItem query;
    query.Name = word;
    query.Essence = word;
    query.Keywords = keywords;
    return Associate(query, result, all, scores);
}
