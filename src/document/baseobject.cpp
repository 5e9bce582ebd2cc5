#include "document/baseobject.h"

#include "base/error.h"
#include "document/textstr.h"

#include <new>
#include <utility>

namespace {
qint32 NextSerial = 1;
qint64 LiveCount = 0;
qint64 LiveBytes = 0;
TDebugObject::TObserver Observer = nullptr;
// Set by operator new for the object about to be made on this thread; its
// constructor takes it (bases are made before members, so the outermost
// object takes the size of its own allocation).
thread_local std::size_t PendingSize = 0;
}

void *TDebugObject::operator new(std::size_t size)
{
    void *memory = ::operator new(size);
    PendingSize = size;
    return memory;
}

void TDebugObject::operator delete(void *memory) noexcept
{
    ::operator delete(memory);
}

void *TDebugObject::operator new(std::size_t size, std::align_val_t alignment)
{
    void *memory = ::operator new(size, alignment);
    PendingSize = size;
    return memory;
}

void TDebugObject::operator delete(void *memory, std::align_val_t alignment) noexcept
{
    ::operator delete(memory, alignment);
}

TDebugObject::TDebugObject() : Serial(NextSerial++), InstanceSize(qint64(std::exchange(PendingSize, 0)))
{
    ++LiveCount;
    LiveBytes += InstanceSize;
    if (Observer)
        Observer(this, true);
}

TDebugObject::~TDebugObject()
{
    --LiveCount;
    LiveBytes -= InstanceSize;
    if (Observer)
        Observer(this, false);
}

void TDebugObject::SetObserver(TObserver observer)
{
    Observer = observer;
}

qint64 TDebugObject::LiveObjectCount()
{
    return LiveCount;
}

qint64 TDebugObject::LiveObjectBytes()
{
    return LiveBytes;
}

void TBaseObject::Save(TTextStr &stream, const QString &label)
{
    stream.WriteLn(label, ClassName());
}

TBaseObject *TBaseObject::LoadClass(TTextStr &stream, TBaseObject *owner, QString *unknownName)
{
    const QString name = ReadString(stream);
    const TClassRegistry::TEntry *entry = ClassRegistry().FindClass(name);
    if (!entry) {
        if (unknownName)
            *unknownName = name;
        return nullptr;
    }
    TBaseObject *object = entry->Create(owner);
    try {
        object->Load(stream);
    } catch (...) {
        delete object;
        throw;
    }
    return object;
}

qsizetype TBaseObjectCont::IndexOf(const TBaseObject *object) const
{
    // A short list is searched: quicker than an index, and no memory.
    constexpr qsizetype IndexedFrom = 32;
    if (List.size() < IndexedFrom) {
        FPositions.clear();
        return List.indexOf(const_cast<TBaseObject *>(object));
    }
    const auto found = FPositions.constFind(object);
    if (found != FPositions.cend() && *found < List.size() && List[*found] == object)
        return *found;
    // Not indexed, or the list has changed: index it as it is now (the first
    // position of an element, as indexOf gives).
    FPositions.clear();
    FPositions.reserve(List.size());
    for (qsizetype i = List.size() - 1; i >= 0; --i)
        FPositions.insert(List[i], i);
    const auto again = FPositions.constFind(object);
    return again == FPositions.cend() ? -1 : *again;
}

void TBaseObjectCont::ClearItems()
{
    while (!List.isEmpty()) {
        TBaseObject *first = List.takeFirst();
        delete first;
    }
    List.clear();
}

QStringList TBaseObjectCont::PutInListBox() const
{
    QStringList strings;
    for (TBaseObject *object : List)
        strings.append(object ? object->ClassDesc() : QString());
    return strings;
}

TBaseObject *TBaseObjectCont::FindDesc(const QString &text) const
{
    for (TBaseObject *object : List)
        if (object && object->ClassDesc() == text)
            return object;
    return nullptr;
}

void TBaseObjectCont::Save(TTextStr &stream, const QString &label) const
{
    stream.WriteLn(label, static_cast<qint32>(List.size()));
    for (TBaseObject *object : List)
        object->Save(stream, label);
}

void TBaseObjectCont::Load(TTextStr &stream, TBaseObject *owner)
{
    const qint32 count = ReadCount(stream, QStringLiteral("Invalid list length %1 in card data"));
    for (qint32 i = 0; i < count; ++i) {
        QString unknown;
        TBaseObject *object = TBaseObject::LoadClass(stream, owner, &unknown);
        if (!object)
            throw SitelarksError(QStringLiteral("Unknown object class \"%1\" in card data").arg(unknown));
        List.append(object);
    }
}

void TClassRegistry::Register(const QString &name, TFactory factory)
{
    // A name registered again keeps its first entry, which is what is found.
    if (!FByName.contains(name))
        FByName.insert(name, FEntries.size());
    FEntries.append({name, std::move(factory)});
}

const TClassRegistry::TEntry *TClassRegistry::FindClass(const QString &name) const
{
    const auto found = FByName.constFind(name);
    return found == FByName.cend() ? nullptr : &FEntries[*found];
}

QStringList TClassRegistry::Names() const
{
    QStringList names;
    for (const TEntry &entry : FEntries)
        names.append(entry.Name);
    return names;
}

TClassRegistry &ClassRegistry()
{
    static TClassRegistry registry;
    return registry;
}
