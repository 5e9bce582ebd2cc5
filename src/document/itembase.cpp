#include "document/itembase.h"

#include "document/actionbase.h"
#include "document/card.h"
#include "document/gfxitem.h"
#include "document/loadobject.h"
#include "document/scene.h"
#include "document/timeactions.h"
#include "base/pathmath.h"
#include "base/settings.h"

#include <QHash>
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

TItemBase::TItemBase(TBaseObject *owner) : TBaseObject(owner) {}

TItemBase::~TItemBase()
{
    // Out of the scene first, so that nothing done below (an add action
    // removing its item tidies every item of the scene) reaches this one.
    if (TScene *scene = Scene())
        scene->Items.Remove(this);
    if (TCard *card = Card())
        card->ForgetItem(this);
    // Actions elsewhere that still name this item must not reach it later.
    const QList<TBaseObject *> referring = FReferringActions.List;
    FReferringActions.Clear();
    for (TBaseObject *action : referring)
        static_cast<TActionBase *>(action)->ForgetItem(this);
    FTimedEvents.ClearItems();
    FGfx = nullptr;
    FCurrentGfx = nullptr;
    FGfxList.ClearItems();
}

QString TItemBase::ClassDesc() const
{
    return FGfx ? FGfx->ClassDesc() : ClassName();
}

TScene *TItemBase::Scene() const
{
    return dynamic_cast<TScene *>(Owner);
}

TCard *TItemBase::Card() const
{
    const TScene *scene = Scene();
    return scene ? scene->Card : nullptr;
}

void TItemBase::SetGfx(TGfxItemBase *graphic)
{
    FGfx = graphic;
    FCurrentGfx = graphic;
    FGfxList.Add(graphic);
    const TCard *card = Card();
    const TSettings &s = Settings();
    const int width = card ? card->CardWidth : s.StageWidth;
    const int height = card ? card->CardHeight : s.StageHeight;
    FPathPoints.append(PackPoint(width / 2, height / 2));
    FPathLoop = s.PathLoop;
    FPathDirType = static_cast<quint8>(s.PathDirType);
    FPathSpeed = s.PathSpeed;
}

QString TItemBase::MediaName() const
{
    return FGfx ? FGfx->MediaName() : QString();
}

void TItemBase::ApplyMediaName()
{
    if (FGfx)
        FGfx->ApplyMediaName();
}

QString TItemBase::DisplayName() const
{
    if (FInstance < 2)
        return FName;
    return QString::number(FInstance) + QStringLiteral(" - ") + FName;
}

void TItemBase::AssignInstance()
{
    // The smallest free number is at most one more than the number of the
    // other items of the kind and media: only those numbers are marked.
    std::vector<bool> used;
    if (const TScene *scene = Scene()) {
        const QString kind = ClassDesc();
        const QString media = MediaName();
        std::vector<qint32> numbers;
        for (TBaseObject *object : scene->Items.List) {
            const auto *other = static_cast<const TItemBase *>(object);
            if (other != this && other->ClassDesc() == kind && other->MediaName() == media)
                numbers.push_back(other->FInstance);
        }
        used.assign(numbers.size() + 2, false);
        for (qint32 n : numbers)
            if (n >= 1 && size_t(n) < used.size())
                used[size_t(n)] = true;
    }
    qint32 n = 1;
    while (size_t(n) < used.size() && used[size_t(n)])
        ++n;
    FInstance = n;
}

void AssignSceneInstances(TScene *scene)
{
    // Items of one kind and media, in scene order; the groups do not see
    // each other.
    QHash<std::pair<QString, QString>, qsizetype> groupOf;
    std::vector<std::vector<TItemBase *>> groups;
    for (TBaseObject *object : scene->Items.List) {
        auto *item = static_cast<TItemBase *>(object);
        const auto key = std::make_pair(item->ClassDesc(), item->MediaName());
        auto found = groupOf.find(key);
        if (found == groupOf.end()) {
            found = groupOf.insert(key, qsizetype(groups.size()));
            groups.emplace_back();
        }
        groups[size_t(*found)].push_back(item);
    }
    for (const std::vector<TItemBase *> &group : groups) {
        // With k items, each one's smallest free number is at most k (k - 1
        // others): only the numbers 1 to k + 1 are counted, and the free ones
        // among them are kept ordered.
        const qint32 top = qint32(group.size()) + 1;
        std::vector<qint32> count(size_t(top) + 1, 0);
        const auto counted = [top](qint32 n) { return n >= 1 && n <= top; };
        for (const TItemBase *item : group)
            if (counted(item->FInstance))
                ++count[size_t(item->FInstance)];
        std::set<qint32> free;
        for (qint32 n = 1; n <= top; ++n)
            if (count[size_t(n)] == 0)
                free.insert(free.end(), n);
        for (TItemBase *item : group) {
            if (counted(item->FInstance) && --count[size_t(item->FInstance)] == 0)
                free.insert(item->FInstance);
            const qint32 n = *free.begin();
            item->FInstance = n;
            if (count[size_t(n)]++ == 0)
                free.erase(n);
        }
    }
}

void TItemBase::Save(TTextStr &stream, const QString &label)
{
    TBaseObject::Save(stream, label);
    const QString l2 = Indented(label);
    const TScene *scene = Scene();
    stream.WriteLn(l2, static_cast<qint32>(scene ? scene->Items.IndexOf(this) : -1));
    stream.WriteLn(l2, static_cast<qint32>(FPathPoints.size()));
    for (qint32 point : FPathPoints) {
        stream.WriteLn(l2, static_cast<qint32>(PointX(point)));
        stream.WriteLn(l2, static_cast<qint32>(PointY(point)));
    }
    if (stream.Mode == smProject)
        FTimedEvents.Save(stream, l2);
    stream.WriteLn(l2, FPathLoop);
    stream.WriteLn(l2, static_cast<qint32>(FPathDirType));
    stream.WriteLn(l2, FPathSpeed);
    stream.WriteLn(l2, FLapPause);
    FGfxList.Save(stream, l2);
}

void TItemBase::Load(TTextStr &stream)
{
    FSavedIndex = stream.ReadLong();
    const qint32 count = ReadCount(stream, QStringLiteral("Invalid number of path points %1 in card data"), 2);
    FPathPoints.clear();
    for (qint32 i = 0; i < count; ++i) {
        const qint32 x = stream.ReadLong();
        const qint32 y = stream.ReadLong();
        FPathPoints.append(PackPoint(x, y));
    }
    if (stream.Mode == smProject)
        LoadObjectList<TTimeActions>(FTimedEvents, stream, this);
    FPathLoop = stream.ReadLong();
    FPathDirType = static_cast<quint8>(stream.ReadLong());
    FPathSpeed = stream.ReadLong();
    FLapPause = stream.ReadLong();
    LoadObjectList<TGfxItemBase>(FGfxList, stream, this);
    // Everything that draws or plays an item relies on its graphic.
    if (FGfxList.IsEmpty())
        throw SitelarksError(QStringLiteral("An item without a graphic in card data"));
    FGfx = FGfxList.At<TGfxItemBase>(0);
    FCurrentGfx = FGfx;
    SortTimedEvents(this);
    if (count > 1)
        RebuildCurve();
    LayoutMarkers();
}

void SortTimedEvents(TItemBase *item)
{
    SortEventsByTime(item->FTimedEvents.List);
}

void SortItemsBySavedIndex(TScene *scene)
{
    QList<TBaseObject *> &list = scene->Items.List;
    std::stable_sort(list.begin(), list.end(), [](const TBaseObject *a, const TBaseObject *b) {
        return static_cast<const TItemBase *>(a)->FSavedIndex < static_cast<const TItemBase *>(b)->FSavedIndex;
    });
}
