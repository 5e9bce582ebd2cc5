// Object lists, the class registry and the shared picture pool.
#include "document/baseobject.h"
#include "document/itembase.h"
#include "base/error.h"
#include "document/maskedbitmap.h"
#include "document/refcontainer.h"
#include "document/textstr.h"
#include "base/settings.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A small persistent class with one value, to exercise lists and LoadClass.
class TProbe : public TBaseObject
{
public:
    explicit TProbe(TBaseObject *owner = nullptr) : TBaseObject(owner) { ++Alive; }
    ~TProbe() override { --Alive; }
    QString ClassName() const override { return QStringLiteral("TProbe"); }
    void Save(TTextStr &stream, const QString &label) override
    {
        TBaseObject::Save(stream, label);
        stream.WriteLn(label + QStringLiteral("  "), Value);
    }
    void Load(TTextStr &stream) override { Value = stream.ReadLong(); }

    qint32 Value = 0;
    static int Alive;
};
int TProbe::Alive = 0;

} // namespace

class TestObjectModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ClassRegistry().Clear();
        RegisterDocumentClass<TProbe>(QStringLiteral("TProbe"));
    }

    void findClassIsCaseSensitive()
    {
        QVERIFY(ClassRegistry().FindClass(QStringLiteral("TProbe")));
        QVERIFY(!ClassRegistry().FindClass(QStringLiteral("tprobe")));
    }

    void emptyListSavesOneLine()
    {
        TTextStrMem mem;
        TBaseObjectCont list;
        list.Save(mem, QString());
        QCOMPARE(mem.FLines, QStringList({"0"}));
        mem.Reset();
        TBaseObjectCont loaded;
        loaded.Load(mem, nullptr);
        QVERIFY(loaded.IsEmpty());
    }

    void listRoundTripCreatesByClassName()
    {
        TBaseObject owner;
        TBaseObjectCont list;
        for (int v : {3, -7}) {
            auto *probe = new TProbe(&owner);
            probe->Value = v;
            list.Add(probe);
        }
        TTextStrMem mem;
        list.Save(mem, QStringLiteral("  "));
        QCOMPARE(mem.FLines, QStringList({"2", "TProbe", "3", "TProbe", "-7"}));
        mem.Reset();
        TBaseObjectCont loaded;
        loaded.Load(mem, &owner);
        QCOMPARE(loaded.Count(), 2);
        QCOMPARE(loaded.At<TProbe>(1)->Value, -7);
        QCOMPARE(loaded[0]->Owner, &owner);
        QCOMPARE(loaded.PutInListBox(), QStringList({"TProbe", "TProbe"}));
        loaded.ClearItems();
        list.ClearItems();
        QCOMPARE(TProbe::Alive, 0);
    }

    void unknownClassFailsTheLoadWithoutLeaks()
    {
        TTextStrMem mem;
        mem.FLines = {"2", "TProbe", "1", "TNoSuchClass", "5"};
        TBaseObjectCont loaded;
        try {
            loaded.Load(mem, nullptr);
            QFAIL("no error");
        } catch (const SitelarksError &e) {
            QVERIFY(e.Text().contains(QStringLiteral("TNoSuchClass")));
        }
        QCOMPARE(loaded.Count(), 1); // what was read stays with the list's owner
        loaded.ClearItems();
        QCOMPARE(TProbe::Alive, 0);
    }

    void observerIsToldOfEveryObject()
    {
        static QList<std::pair<qint32, bool>> told;
        told.clear();
        TDebugObject::SetObserver([](TDebugObject *object, bool created) { told.append({object->Serial, created}); });
        const qint64 live = TDebugObject::LiveObjectCount();
        auto *probe = new TProbe;
        const qint32 serial = probe->Serial;
        QCOMPARE(TDebugObject::LiveObjectCount(), live + 1);
        delete probe;
        TDebugObject::SetObserver(nullptr);
        TProbe unseen;
        QCOMPARE(told, (QList<std::pair<qint32, bool>>{{serial, true}, {serial, false}}));
        QCOMPARE(TDebugObject::LiveObjectCount(), live + 1);
    }

    void liveBytesCountTheClassesMadeWithNew()
    {
        const qint64 bytes = TDebugObject::LiveObjectBytes();
        auto *probe = new TProbe;
        QCOMPARE(probe->InstanceSize, qint64(sizeof(TProbe)));
        QCOMPARE(TDebugObject::LiveObjectBytes(), bytes + qint64(sizeof(TProbe)));
        {
            TProbe onTheStack; // not made with new: no size of its own
            QCOMPARE(onTheStack.InstanceSize, 0);
        }
        delete probe;
        QCOMPARE(TDebugObject::LiveObjectBytes(), bytes);
    }

    // A class aligned beyond plain allocation (the stage item, to a cache
    // line) is made at its alignment and still counted.
    void overAlignedClassesAreMadeAligned()
    {
        const qint64 bytes = TDebugObject::LiveObjectBytes();
        QList<TItemBase *> items;
        for (int i = 0; i < 8; ++i)
            items << new TItemBase;
        for (TItemBase *item : items) {
            QCOMPARE(quintptr(item) % alignof(TItemBase), quintptr(0));
            QCOMPARE(item->InstanceSize, qint64(sizeof(TItemBase)));
        }
        QCOMPARE(TDebugObject::LiveObjectBytes(), bytes + 8 * qint64(sizeof(TItemBase)));
        qDeleteAll(items);
        QCOMPARE(TDebugObject::LiveObjectBytes(), bytes);
    }

    void poolCountsHolders()
    {
        TContainer pool;
        auto *object = new TProbe();
        pool.AddRef(QStringLiteral("a.bmp"), object);
        pool.AddRef(QStringLiteral("a.bmp"), object);
        QCOMPARE(pool.Count(), 1);
        QCOMPARE(pool.FindByName(QStringLiteral("a.bmp"))->RefCount, 2);
        QCOMPARE(pool.GetByName(QStringLiteral("A.BMP")), nullptr);
        pool.Release(object);
        QCOMPARE(TProbe::Alive, 1);
        pool.Release(object);
        QCOMPARE(TProbe::Alive, 0);
        QCOMPARE(pool.Count(), 0);
        pool.Release(object); // no longer in the pool: no effect
        pool.Release(nullptr);
    }

    void keepReleasedHoldsUnusedEntriesUntilSwitchedOff()
    {
        TContainer pool;
        auto *kept = new TProbe();
        auto *used = new TProbe();
        pool.AddRef(QStringLiteral("kept"), kept);
        pool.AddRef(QStringLiteral("used"), used);
        pool.SetKeepReleased(true);
        pool.Release(kept);
        QCOMPARE(pool.FindByName(QStringLiteral("kept"))->RefCount, 0);
        QCOMPARE(TProbe::Alive, 2);
        pool.SetKeepReleased(false);
        QCOMPARE(pool.Count(), 1);
        QCOMPARE(TProbe::Alive, 1);
        pool.Release(used);
        QCOMPARE(TProbe::Alive, 0);
    }

    void stripFramesAndMask()
    {
        QTemporaryDir dir;
        Settings().TransparentColor = 0x0000FF00;
        QImage strip(100, 20, QImage::Format_RGB32);
        strip.fill(QColor(255, 0, 0));
        strip.setPixel(34, 5, qRgb(0, 255, 0)); // frame 1, pixel (1,5) is see-through
        QVERIFY(strip.save(dir.filePath(QStringLiteral("Walk.bmp")), "BMP"));
        TMaskedBitmap picture;
        picture.LoadStrip(dir.path() + QLatin1Char('/'), QStringLiteral("walk"), 3); // name found without regard to case
        QCOMPARE(picture.FrameCount(), 3);
        QCOMPARE(picture.FrameWidth(), 33);
        QCOMPARE(picture.FrameHeight(), 20);
        QCOMPARE(picture.FramePixel(1, 1, 5), TColor(0x0000FF00));
        QCOMPARE(picture.FramePixel(1, 2, 5), TColor(0x000000FF));
        QCOMPARE(qAlpha(picture.Frame(1).pixel(1, 5)), 0);
    }
};

QTEST_GUILESS_MAIN(TestObjectModel)
#include "test_objectmodel.moc"
