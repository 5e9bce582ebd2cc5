#pragma once
// Media chosen in a library (search engine, sound library window) and not yet
// copied into a magazine.
#include <QString>
#include <memory>
#include <vector>

class TLibItemBase
{
public:
    virtual ~TLibItemBase() = default;

    QString FName; // display name in the library
    QString FPath; // media path of the chosen entry ("deflib/image/dog\o1s1c1.BMP")

    // Writes the medium to the destination file; false when nothing was written.
    virtual bool SaveToFile(const QString &destination) { return false; }
};

// Images and backgrounds.
class TLibItemImage : public TLibItemBase
{
public:
    bool SaveToFile(const QString &destination) override;
};

class TLibItemAnim : public TLibItemBase
{
public:
    int FFrames = 1;
    int FFrameWidth = 0;  // set by SaveToFile from the strip
    int FFrameHeight = 0;

    bool SaveToFile(const QString &destination) override;
};

class TLibItemSound : public TLibItemBase
{
public:
    bool SaveToFile(const QString &destination) override;
};

// The library items a window collects; owns them.
class TLibItemsCont
{
public:
    int Count() const { return int(FItems.size()); }
    TLibItemBase *Item(int index) const { return FItems.at(size_t(index)).get(); }
    TLibItemBase *Add(std::unique_ptr<TLibItemBase> item);
    void Delete(int index);
    void Clear() { FItems.clear(); }

    TLibItemBase *Find(const QString &name) const; // first item with exactly that name
    bool Exists(const QString &name) const { return Find(name) != nullptr; }
    bool ExistsPath(const QString &path) const;

private:
    std::vector<std::unique_ptr<TLibItemBase>> FItems;
};
