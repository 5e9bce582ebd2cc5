// The search window's state and commands without the window, on the fixture
// library of support/searchfixture.h: searching and filling pages, pages,
// clicks that re-centre, history, variants, the add list, OK importing into
// the magazines, random pages, browse mode and the search box.
#include "search/searchsession.h"
#include "base/questions.h"
#include "media/magazine.h"
#include "media/mediadb.h"
#include "support/searchfixture.h"

#include <QSet>
#include <QTest>

class TestSearchSession : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TSearchFixture> FFixture;
    std::unique_ptr<TSearchSession> FSession;
    TAcceptAllQuestions FQuestions;

    TSearchSession &Session() { return *FSession; }

    void Start(TSearchCategory category, int historyLimit = 20)
    {
        FFixture->Start(historyLimit);
        FSession = std::make_unique<TSearchSession>(SearchData());
        Session().Init(category);
    }

    void SearchFor(const QString &text)
    {
        Session().SetSearchText(text);
        Session().SearchBtnClick();
    }

    static QString Short(const QString &name) { return name.section(u'/', -1); }

private slots:
    void init() { FFixture = std::make_unique<TSearchFixture>(); }
    void cleanup()
    {
        FSession.reset();
        FFixture.reset();
    }

    void searchFillsTheFirstPages_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("matches");
        QTest::addColumn<int>("count");
        QTest::newRow("10 matches fill up to 24") << "ten" << 10 << 24;
        QTest::newRow("30 matches fill up to 47") << "thirty" << 30 << 47;
        QTest::newRow("24 matches are a full page") << "twentyfour" << 24 << 24;
    }
    void searchFillsTheFirstPages()
    {
        QFETCH(QString, word);
        QFETCH(int, matches);
        QFETCH(int, count);
        Start(scImage);
        SearchFor(word);
        const QStringList results = Session().Results();
        QCOMPARE(results.size(), count);
        QCOMPARE(QSet<QString>(results.begin(), results.end()).size(), count);
        for (int i = 0; i < count; ++i)
            QCOMPARE(SearchData().Engine(scImage).Item(SearchData().Engine(scImage).IndexOfName(results[i])).Essence == word,
                     i < matches);
        QCOMPARE(Session().SelectedName(), results.first());
        QCOMPARE(Session().Variant().Suffix(), QStringLiteral("o1s1c1"));
        QCOMPARE(Session().History().size(), 1);
    }

    void pages()
    {
        Start(scImage);
        SearchFor("thirty");
        QCOMPARE(Session().ExtraPages(), 1);
        QCOMPARE(Session().PageLabel(), QStringLiteral("Page 1 of 2"));
        QVERIFY(!Session().PrevEnabled());
        QVERIFY(Session().NextEnabled());
        QCOMPARE(Session().PageCells().size(), size_t(23));
        QCOMPARE(Session().PageCells().front().Result, 1);
        Session().NextPage();
        QCOMPARE(Session().PageLabel(), QStringLiteral("Page 2 of 2"));
        const std::vector<TPageCell> cells = Session().PageCells();
        QCOMPARE(cells.size(), size_t(23));
        QCOMPARE(cells.front().Cell, 1);
        QCOMPARE(cells.front().Result, 24);
        QCOMPARE(cells.back().Cell, 23);
        QCOMPARE(cells.back().Result, 46);
        QCOMPARE(cells.back().Name, Session().Results().at(46));
        QVERIFY(Session().PrevEnabled());
        QVERIFY(!Session().NextEnabled());
    }

    void aLoneLastResultGetsItsPage()
    {
        Start(scAnimation); // 25 walking animations: the fill runs out of objects
        SearchFor("walk");
        QCOMPARE(Session().Results().size(), 25);
        QCOMPARE(Session().ExtraPages(), 1);
        Session().NextPage();
        QCOMPARE(Session().PageCells().size(), size_t(1));
        QCOMPARE(Session().PageCells().front().Result, 24);
    }

    void searchBox()
    {
        Start(scImage);
        Session().SetSearchText("ca");
        QCOMPARE(Session().NearestTopic(), QStringLiteral("cat"));
        QVERIFY(Session().SearchEnabled());
        Session().SetSearchText("zq");
        QCOMPARE(Session().NearestTopic(), QStringLiteral("Not Available!"));
        QVERIFY(!Session().SearchEnabled());
        Session().SearchBtnClick(); // ignored
        QVERIFY(Session().Results().isEmpty());
        Session().SetSearchText("");
        QCOMPARE(Session().NearestTopic(), QString());
        QVERIFY(!Session().SearchEnabled());
        QCOMPARE(TSearchSession::FilterTyped("D[o]G"), QStringLiteral("dog"));
    }

    void aTopicWithoutObjectsGivesTheFirstObject()
    {
        Start(scImage);
        TMessageCollector messages;
        SearchFor("uni");
        QCOMPARE(messages.Messages, QStringList{"Error|No answers were found!!"});
        QCOMPARE(Session().Results().size(), 24);
        QCOMPARE(Short(Session().Results().first()), QStringLiteral("ten00"));
    }

    void thePreviouslySelectedObjectMovesToTheFront()
    {
        Start(scImage);
        SearchFor("thirty");
        const QString before = Session().SelectedName();
        SearchFor("number"); // all 64 numbers, the thirty chosen before among them
        QCOMPARE(Session().Results().size(), SearchData().Engine(scImage).Count()); // filled towards 70
        QCOMPARE(Session().Results().first(), before);
        QCOMPARE(Session().SelectedName(), before);
    }

    void clickReCentresAndHistoryStepsBack()
    {
        Start(scImage);
        SearchFor("dog");
        const QStringList first = Session().Results();
        QCOMPARE(Short(first.first()), QStringLiteral("dog"));
        QVERIFY(!Session().BackEnabled());
        const QString clicked = first.at(3);
        Session().SetClick(3);
        QCOMPARE(Session().SelectedName(), clicked);
        QCOMPARE(Session().Results().first(), clicked);
        QVERIFY(Session().Results() != first);
        QVERIFY(Session().BackEnabled());
        QVERIFY(!Session().ForwardEnabled());
        const QStringList second = Session().Results();
        Session().Back();
        QCOMPARE(Session().Results(), first);
        QCOMPARE(Short(Session().SelectedName()), QStringLiteral("dog"));
        QVERIFY(!Session().BackEnabled());
        QVERIFY(Session().ForwardEnabled());
        Session().Forward();
        QCOMPARE(Session().Results(), second);
        QCOMPARE(Session().SelectedName(), clicked);
        QVERIFY(!Session().ForwardEnabled());
        Session().SetClick(23 + 1); // no such cell
        QCOMPARE(Session().Results(), second);
    }

    void historyLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("kept");
        QTest::newRow("0 keeps nothing") << 0 << 0;
        QTest::newRow("5 drops the oldest") << 5 << 5;
    }
    void historyLimit()
    {
        QFETCH(int, limit);
        QFETCH(int, kept);
        Start(scImage, limit);
        const char *words[] = {"dog", "ten", "thirty", "twentyfour", "dog", "ten"};
        QList<QStringList> entries;
        for (const char *word : words) {
            SearchFor(word);
            entries << Session().Results();
        }
        QCOMPARE(Session().History().size(), kept);
        QCOMPARE(Session().History(), entries.mid(entries.size() - kept));
        QCOMPARE(Session().BackEnabled(), kept >= 2);
    }

    void aNameHoldingACommaComesBackWhole()
    {
        Start(scImage);
        TItem brown;
        brown.Name = QStringLiteral("deflib/image/dog, brown");
        brown.DisplayName = QStringLiteral("Dog, brown");
        brown.Essence = QStringLiteral("brown");
        brown.Keywords = {QStringLiteral("pet")};
        SearchData().Engine(scImage).AddObject(brown);
        SearchFor("dog"); // dog, then the objects with the keyword "pet"
        const QStringList first = Session().Results();
        const qsizetype at = first.indexOf(brown.Name);
        QVERIFY(at >= 1 && at <= 3);
        Session().SetClick(at == 1 ? 2 : 1);
        QVERIFY(Session().Results() != first);
        Session().Back();
        QCOMPARE(Session().Results(), first);
        QCOMPARE(Session().History().first(), first);
    }

    void searchesAndPagesHideTheCells_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("hides");
        QTest::newRow("a search") << "search" << true;
        QTest::newRow("a click that re-centres") << "click" << true;
        QTest::newRow("a random page") << "random" << true;
        QTest::newRow("the next page") << "next" << true;
        QTest::newRow("the previous page on the first") << "previous" << false;
        QTest::newRow("back in the history") << "back" << false;
        QTest::newRow("back and another variant") << "variant" << false;
        QTest::newRow("a search with nothing typed") << "nothing typed" << false;
    }
    void searchesAndPagesHideTheCells()
    {
        QFETCH(QString, command);
        QFETCH(bool, hides);
        Start(scImage);
        SearchFor("dog");
        SearchFor("thirty"); // two pages, one step of history
        const int before = Session().HideCount();
        if (command == u"search")
            SearchFor("ten");
        else if (command == u"click")
            Session().SetClick(4);
        else if (command == u"random")
            Session().RandomBtnClick();
        else if (command == u"next")
            Session().NextPage();
        else if (command == u"previous")
            Session().PrevPage();
        else if (command == u"back")
            Session().Back();
        else if (command == u"variant") {
            Session().Back(); // the dog again
            Session().StepVariant(vkColor);
            QCOMPARE(Session().Variant().Suffix(), QStringLiteral("o1s1c3"));
        } else
            SearchFor("");
        QCOMPARE(Session().HideCount(), before + (hides ? 1 : 0));
    }

    void drawingTurnsCommandsAway()
    {
        Start(scImage);
        SearchFor("thirty");
        const QStringList results = Session().Results();
        const int hides = Session().HideCount();
        Session().BeginDrawing();
        QVERIFY(Session().Busy());
        SearchFor("dog");
        Session().SetClick(3);
        Session().NextPage();
        Session().RandomBtnClick();
        Session().AddBtnClick();
        QVERIFY(!Session().DoubleClick(2, FQuestions));
        QCOMPARE(Session().Results(), results);
        QCOMPARE(Session().Page(), 0);
        QCOMPARE(Session().HideCount(), hides);
        QCOMPARE(Session().AddList().Count(), 0);
        Session().EndDrawing();
        Session().NextPage();
        QCOMPARE(Session().Page(), 1);
    }

    void variants()
    {
        Start(scImage);
        SearchFor("dog");
        QCOMPARE(Short(Session().SelectedName()), QStringLiteral("dog"));
        QVERIFY(Session().VariantEnabled(vkColor));
        QVERIFY(Session().VariantEnabled(vkOrientation));
        QVERIFY(!Session().VariantEnabled(vkSize));
        Session().StepVariant(vkColor);
        QCOMPARE(Session().Variant().Suffix(), QStringLiteral("o1s1c3"));
        QCOMPARE(Session().CentreEntry(), QStringLiteral("deflib/image/dog\\o1s1c3.bmp"));
        QVERIFY(!Session().VariantEnabled(vkOrientation)); // no o2s1c3
        Session().StepVariant(vkColor); // 3 -> 4 ... 9 -> 1
        QCOMPARE(Session().Variant().Suffix(), QStringLiteral("o1s1c1"));
        Session().StepVariant(vkOrientation);
        QCOMPARE(Session().Variant().Suffix(), QStringLiteral("o2s1c1"));
        Session().StepVariant(vkSize); // dimmed: nothing happens
        QCOMPARE(Session().Variant().Suffix(), QStringLiteral("o2s1c1"));
        // an object with only its default variant
        Session().SetClick(1);
        QCOMPARE(Short(Session().SelectedName()), QStringLiteral("nopreview"));
        QCOMPARE(Session().Variant().Suffix(), QStringLiteral("o1s1c1"));
        QVERIFY(!Session().VariantEnabled(vkColor));
        QVERIFY(!Session().VariantEnabled(vkOrientation));
    }

    void addListKeepsOneItemPerName()
    {
        Start(scImage);
        SearchFor("dog");
        QVERIFY(Session().AddEnabled());
        Session().AddBtnClick();
        QVERIFY(!Session().AddEnabled());
        Session().StepVariant(vkOrientation);
        Session().AddBtnClick();
        QCOMPARE(Session().AddList().Count(), 1);
        QCOMPARE(Session().AddList().Item(0)->FName, QStringLiteral("Dog"));
        QCOMPARE(Session().AddList().Item(0)->FPath, QStringLiteral("deflib/image/dog\\o1s1c1.BMP"));
        QCOMPARE(Session().AddCaption(), QStringLiteral("Add to Image Magazine"));
    }

    void okImportsIntoTheImageMagazine()
    {
        Start(scImage);
        SearchFor("dog");
        Session().StepVariant(vkOrientation);
        const QString other = Session().Results().at(1);
        Session().AddBtnClick();
        Session().SetClick(1); // re-centre on another object and take it too
        QCOMPARE(Session().SelectedName(), other);
        const QStringList names = Session().ChooseBtnClick(FQuestions);
        const QString otherDisplay = SearchData().Engine(scImage).Item(SearchData().Engine(scImage).IndexOfName(other)).DisplayName;
        QCOMPARE(names, (QStringList{"Dog", otherDisplay}));
        QCOMPARE(Session().ChosenName(), otherDisplay); // the centre at OK
        TMagazine &images = ImageMagazine();
        const TBaseMediaDB *dog = images.FindRecord("Dog");
        QVERIFY(dog);
        QCOMPARE(dog->FOrigin, QStringLiteral("LIB\\deflib/image/dog\\o2s1c1.BMP"));
        const QImage file(images.MagazineFilePath("Dog", false));
        QCOMPARE(file.size(), QSize(12, 8));
        QCOMPARE(file.pixel(0, 0), qRgb(0, 0, 255)); // the blue mirrored variant
        QCOMPARE(images.OriginOf(otherDisplay), "LIB\\" + other + "\\o1s1c1.BMP");
        QVERIFY(!QFileInfo::exists(Settings().InstanceTempDir + "Dog.BMP"));
        QVERIFY(Session().History().isEmpty());
        QCOMPARE(Session().AddList().Count(), 0);
        const TItem &otherItem = SearchData().Engine(scImage).Item(SearchData().Engine(scImage).IndexOfName(other));
        QCOMPARE(Session().LastChoiceEssence(), otherItem.Essence);
        QCOMPARE(Session().LastChoiceKeywords(), otherItem.Keywords);
        QVERIFY(Session().Aborted());

        // the next opening starts from the last choice
        Session().Init(scImage);
        Session().Open();
        QCOMPARE(Session().Results().size(), 24);
        QCOMPARE(Session().History().size(), 1);
        const TItem *centre = Session().Selected();
        QVERIFY(centre);
        QCOMPARE(centre->Name, other); // its own essence scores highest
    }

    void okImportsAnimationsWithTheirFrames()
    {
        Start(scAnimation);
        SearchFor("walk");
        QCOMPARE(Session().AddCaption(), QStringLiteral("Add to Animation Magazine"));
        const QString display = Session().Selected()->DisplayName;
        QVERIFY(Session().DoubleClick(0, FQuestions));
        const auto *anim = dynamic_cast<const TAnimDB *>(AnimMagazine().FindRecord(display));
        QVERIFY(anim);
        QCOMPARE(anim->FFrames, 4);
        QCOMPARE(anim->FFrameWidth, 10);
        QCOMPARE(anim->FFrameHeight, 10);
        QVERIFY(anim->FOrigin.startsWith("LIB\\deflib/anim/walk"));
        QVERIFY(anim->FOrigin.endsWith("\\o1s1c1.BMP"));
    }

    void backgroundsHaveNoVariants()
    {
        Start(scBackground);
        SearchFor("nature");
        QCOMPARE(Session().Caption(), QStringLiteral("Background Library"));
        QVERIFY(!Session().VariantsShown());
        QCOMPARE(Session().CentreEntry(), Session().SelectedName() + ".bmp");
        Session().AddBtnClick();
        QCOMPARE(Session().AddList().Item(0)->FPath, Session().SelectedName() + ".BMP");
        const QString display = Session().Selected()->DisplayName;
        Session().ChooseBtnClick(FQuestions);
        QVERIFY(ImageMagazine().FindRecord(display));
    }

    void missingPreviewBlanksItsCell()
    {
        Start(scImage);
        TMessageCollector messages;
        SearchFor("ten");
        Session().CheckPage();
        QVERIFY(messages.Messages.isEmpty());
        SearchFor("dog"); // dog, then the object without a preview (keyword "pet")
        const int at = int(Session().Results().indexOf("deflib/image/nopreview"));
        QVERIFY(at >= 1 && at <= 2); // behind the object selected before, which moves to the front
        Session().CheckPage();
        QCOMPARE(messages.Messages, QStringList{"Error|Error opening image - deflib/image/nopreview"});
        QVERIFY(Session().Results().at(at).isEmpty());
        Session().CheckPage(); // reported once
        QCOMPARE(messages.Messages.size(), 1);
    }

    void randomPage()
    {
        Start(scImage);
        Session().Open(); // no last choice: a random page
        const QStringList results = Session().Results();
        QCOMPARE(results.size(), 24);
        QVERIFY(results.first().isEmpty());
        QCOMPARE(QSet<QString>(results.begin() + 1, results.end()).size(), 23);
        QVERIFY(!Session().HasSelection());
        QVERIFY(!Session().OkEnabled());
        QVERIFY(!Session().AddEnabled());
        Session().SetClick(0); // an empty centre: nothing
        QCOMPARE(Session().Results(), results);
        Session().SetClick(5);
        QCOMPARE(Session().Results().first(), results.at(5));
    }

    void randomPageOfASmallCategory()
    {
        Start(scBackground); // two objects only
        Session().RandomBtnClick();
        QCOMPARE(Session().Results().size(), 3);
    }

    void browseMode()
    {
        Start(scImage);
        Session().SetMode(smBrowseItemList);
        QCOMPARE(Short(Session().SelectedName()), QStringLiteral("ten00"));
        QCOMPARE(Session().ExtraPages(), 0);
        Session().SetSearchText("do");
        QCOMPARE(Session().NearestTopic(), QStringLiteral("Dog"));
        QCOMPARE(Short(Session().SelectedName()), QStringLiteral("dog"));
        QCOMPARE(Session().Results().size(), 1);
        Session().StepObject(+1);
        QCOMPARE(Short(Session().SelectedName()), QStringLiteral("nopreview"));
        Session().StepObject(+1); // the last object stays
        QCOMPARE(Short(Session().SelectedName()), QStringLiteral("nopreview"));
        Session().StepObject(-1);
        Session().ReleaseArrow();
        QCOMPARE(Session().Results(), QStringList{"deflib/image/dog"});
        Session().SetMode(smKeywordSearch); // searches the selected object's essence
        QCOMPARE(Session().SearchText(), QStringLiteral("dog"));
        QCOMPARE(Short(Session().Results().first()), QStringLiteral("dog"));
        QCOMPARE(Session().Results().size(), 24);
    }
};

QTEST_GUILESS_MAIN(TestSearchSession)
#include "test_searchsession.moc"
