#pragma once
// A name-keyed pool of shared objects with use counts; the picture pool of the
// program is one of these.
#include "document/baseobject.h"

class TRefItem : public TBaseObject
{
public:
    explicit TRefItem(TBaseObject *owner = nullptr) : TBaseObject(owner) {}
    ~TRefItem() override;
    QString ClassName() const override { return QStringLiteral("TRefItem"); }

    qint32 RefCount = 0;
    TBaseObject *RefObject = nullptr; // owned
    QString RefName;
};

class TContainer
{
public:
    TContainer() = default;
    TContainer(const TContainer &) = delete;
    TContainer &operator=(const TContainer &) = delete;
    ~TContainer();

    void AddRef(const QString &name, TBaseObject *object);
    void Release(TBaseObject *object);
    void SetKeepReleased(bool flag);
    bool KeepReleased() const { return FKeepReleased; }

    TRefItem *FindByObject(const TBaseObject *object) const;
    TRefItem *FindByName(const QString &name) const;
    TBaseObject *GetByName(const QString &name) const;

    qsizetype Count() const { return FEntries.size(); }
    TRefItem *Entry(qsizetype i) const { return FEntries[i]; }
    // Destroys every entry (end of the run, or a test resetting the pool).
    void Clear();

private:
    QList<TRefItem *> FEntries;
    bool FKeepReleased = false;
};

class TMaskedBitmap;

// The picture pool shared by every object that shows a picture.
TContainer &BitmapCache();

// Takes the picture with key name from the pool, or makes it with load() and
// registers it; either way the caller becomes one more holder.
TMaskedBitmap *AcquirePicture(const QString &name, const std::function<void(TMaskedBitmap &)> &load);
// Gives one use of a held picture back to the pool (nullptr is ignored).
void ReleasePicture(TMaskedBitmap *picture);
