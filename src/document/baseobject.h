#pragma once
// Root of the document objects: an owner, a kind word, saving to and loading
// from a record stream, and re-creation by class name through the registry.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <new>

class TTextStr;

class TDebugObject
{
public:
    TDebugObject();
    TDebugObject(const TDebugObject &) = delete;
    TDebugObject &operator=(const TDebugObject &) = delete;
    virtual ~TDebugObject();

    qint32 Serial = 0;
    // The size of the object's own class in bytes when it was made with new
    // (what the allocation asked for); 0 for an object on the stack or inside
    // another one.
    qint64 InstanceSize = 0;

    static qint64 LiveObjectCount();
    // The sum of InstanceSize over the live objects.
    static qint64 LiveObjectBytes();

    // Allocation through the class, so that the constructor learns the size
    // of the class being made.
    static void *operator new(std::size_t size);
    static void operator delete(void *memory) noexcept;
    // The same for classes aligned beyond what plain allocation gives.
    static void *operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void *memory, std::align_val_t alignment) noexcept;

    // Told of every object made (created true) and destroyed while set; the
    // editor's debug window tracks objects with it. Called from the
    // constructor and the destructor of this class, so the object is not
    // complete yet, or no longer: the observer must not call its virtuals
    // then. nullptr: nobody is told.
    using TObserver = void (*)(TDebugObject *object, bool created);
    static void SetObserver(TObserver observer);
};

class TBaseObject : public TDebugObject
{
public:
    explicit TBaseObject(TBaseObject *owner = nullptr) : Owner(owner) {}

    TBaseObject *Owner = nullptr;

    // The exact class name written as the first line of the record.
    virtual QString ClassName() const { return QStringLiteral("TBaseObject"); }
    // The user-facing kind word.
    virtual QString ClassDesc() const { return ClassName(); }
    virtual void Load(TTextStr &stream) {}
    virtual void Save(TTextStr &stream, const QString &label);

    // Reads a class name and creates and loads an object of that class. Answers
    // nullptr for a name that is not registered (nothing further is read);
    // unknownName then receives the name.
    static TBaseObject *LoadClass(TTextStr &stream, TBaseObject *owner, QString *unknownName = nullptr);
};

// An ordered list of object references. Whether it owns its elements is up to
// the object holding it, which calls ClearItems before it goes.
class TBaseObjectCont
{
public:
    TBaseObjectCont() = default;
    TBaseObjectCont(const TBaseObjectCont &) = delete;
    TBaseObjectCont &operator=(const TBaseObjectCont &) = delete;

    TBaseObject *Owner = nullptr;
    QList<TBaseObject *> List;

    qsizetype Count() const { return List.size(); }
    bool IsEmpty() const { return List.isEmpty(); }
    TBaseObject *operator[](qsizetype i) const { return List[i]; }
    template <class T> T *At(qsizetype i) const { return static_cast<T *>(List[i]); }
    void Add(TBaseObject *object) { List.append(object); }
    void Insert(qsizetype i, TBaseObject *object) { List.insert(i, object); }
    // The position of object, or -1. Long lists answer from an index of the
    // positions, built when first asked and built again when List has
    // changed since (an answer is always checked against List), so asking
    // for every element of an unchanged list takes linear time in all.
    qsizetype IndexOf(const TBaseObject *object) const;
    bool Remove(const TBaseObject *object) { return List.removeOne(const_cast<TBaseObject *>(object)); }
    void Delete(qsizetype i) { List.removeAt(i); }
    void Exchange(qsizetype i, qsizetype j) { List.swapItemsAt(i, j); }
    void Clear() { List.clear(); }

    // Takes the first element, removes it and destroys it, until empty.
    void ClearItems();
    // Kind words of the elements in order (what a list control shows).
    QStringList PutInListBox() const;
    TBaseObject *FindDesc(const QString &text) const;

    void Save(TTextStr &stream, const QString &label) const;
    // Reads a count and that many records. A record of an unregistered class
    // makes the whole load fail with a SitelarksError; the elements read so far
    // stay in the list and are freed by whoever owns it.
    void Load(TTextStr &stream, TBaseObject *owner);

private:
    mutable QHash<const TBaseObject *, qsizetype> FPositions;
};

// The registry of loadable classes: name -> factory.
class TClassRegistry
{
public:
    using TFactory = std::function<TBaseObject *(TBaseObject *owner)>;
    struct TEntry
    {
        QString Name;
        TFactory Create;
    };

    void Register(const QString &name, TFactory factory);
    const TEntry *FindClass(const QString &name) const; // exact, case-sensitive
    qsizetype Count() const { return FEntries.size(); }
    QStringList Names() const;
    void Clear()
    {
        FEntries.clear();
        FByName.clear();
    }

private:
    QList<TEntry> FEntries;
    QHash<QString, qsizetype> FByName; // name -> position in FEntries, looked up for every object read
};

TClassRegistry &ClassRegistry();

template <class T> void RegisterDocumentClass(const QString &name)
{
    ClassRegistry().Register(name, [](TBaseObject *owner) -> TBaseObject * { return new T(owner); });
}
