#pragma once
// The associative search engine of one category (animations, images or
// backgrounds): the library objects with their essence (main topic word) and
// keywords, scored against a query.
//
//     TSearchEngine engine;
//     engine.LoadObjects(dataDir + "image.txt");
//     QStringList names;
//     engine.AssociateKeywords("dog", {"dog"}, false, names); // best first
//
// Scores: 1000 when the essences are equal, 5 for each query keyword equal
// to the object's essence, 500 for each object keyword equal to the query's
// essence, 10 for each pair of equal keywords. Equal scores come out in
// random order (a tie-break number drawn per object and search).
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// One search object.
class TItem
{
public:
    QString Name;        // media path of the object ("deflib/image/dog"), lower case
    QString DisplayName; // as shown to the user
    QString Essence;     // lower case
    int Frames = 1;
    int Second = 0;      // the record's second number (kept, not used)
    QStringList Keywords; // lower case

    // Essence and keywords as word numbers of the engine's dictionary.
    int EssenceId = -1;
    std::vector<int> KeywordIds;
};

class TSearchEngine
{
public:
    // Draws the tie-break number of one object, lo..hi inclusive.
    using TTieBreak = std::function<int(int lo, int hi)>;

    TSearchEngine();

    // ClearObjects, then reads the objects file (records until its end).
    // A missing file reports "Objects resource file -" + path + "-name dose
    // not exist!" (title "Error") and leaves the engine empty. A number line
    // that is not decimal, or a record cut short by the end of the file,
    // throws SitelarksError; the records before it are kept. Empty lines
    // after the last record are ignored.
    void LoadObjects(const QString &path);
    // Reads records from text (the file's contents); throws as LoadObjects.
    void LoadObjectsText(const QString &text);
    void ClearObjects();
    void AddObject(TItem item);

    int Count() const { return int(FItems.size()); }
    const TItem &Item(int index) const { return FItems.at(size_t(index)); }
    // Index of the object with exactly that name; -1 when none.
    int IndexOfName(const QString &name) const;
    // Index of the first object whose display name equals the text ignoring
    // letter case; -1 when none.
    int IndexOfDisplayName(const QString &displayName) const;

    // Scores every object against the query (its essence and keywords), puts
    // the names best first into result (with all false only those scoring
    // above 0) and returns the best score (0 for an empty engine). scores,
    // when given, receives each listed name's score.
    int Associate(const TItem &query, QStringList &result, bool all, QList<int> *scores = nullptr) const;
    // Associate with the object of that name as the query; without such an
    // object the result is emptied and 0 returned.
    int AssociateObject(const QString &name, QStringList &result, bool all) const;
    // Associate with a query whose name and essence are the word and whose
    // keywords are the list.
    int AssociateKeywords(const QString &word, const QStringList &keywords, bool all, QStringList &result,
                          QList<int> *scores = nullptr) const;

    // Replaces the tie-break (tests make ties come out in a known order);
    // an empty function restores the random one (seeded from the clock).
    void SetTieBreak(TTieBreak tieBreak);

private:
    int WordId(const QString &word) const; // -1 when no object uses the word
    int InternWord(const QString &word);

    std::vector<TItem> FItems;
    QHash<QString, int> FWords;
    QHash<QString, int> FByName;
    TTieBreak FTieBreak;
    mutable QRandomGenerator FGenerator;
};
