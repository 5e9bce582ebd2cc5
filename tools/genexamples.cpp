// sitelarks-genexamples APP_DIR OUT_FOLDER
//
// Builds the bundled example cards with the core's own operations, the way
// the editor builds a card (imports into the magazines, items, paths, events
// and actions), and saves each as a project file in OUT_FOLDER:
//
//   01-text-banner.orv   one scene of texts running effects
//   02-two-scenes.orv    pictures, an animation, motion paths, timed events,
//                        a click going to the other scene and a sound
//   03-leaderboard.orv   a 728 x 90 leaderboard of the built-in library's media
//
// sitelarks-genexamples --player-fixtures APP_DIR OUT_FOLDER builds instead
// the small cards on which the browser player's tests compare it with the
// editor's playback: every path type, every action, every text effect,
// clicks and scene changes.
//
// APP_DIR is the application directory (Sitelarks.ini, Data/, deflib/).
#include "cardbuild.h"
#include "exampleart.h"

#include "base/error.h"
#include "document/actions.h"
#include "document/card.h"
#include "document/itembase.h"
#include "document/scene.h"
#include "document/stage.h"

namespace {

// ---------------------------------------------------------------- the cards

void TextBanner(TCard &card)
{
    StartCard(card, 468, 60);
    TScene *scene = card.SceneAt(0);
    card.LogicalSetScene(scene);
    scene->Stage->SetColor(Rgb(20, 30, 70));
    scene->Stage->BorderVisible = true;
    scene->Stage->BorderColor = Rgb(230, 180, 40);
    scene->Stage->BorderWidth = 2;

    TTextLook title{QStringLiteral("Arial"), 22, Rgb(255, 200, 60), 1, 0, {TeTolaat}, 2};
    Text(scene, {QStringLiteral("SITELARKS")}, title, {{-90, 30}, {40, 34}, {125, 30}}, 4, TPathType::StopAtEnd);
    TTextLook tagline{QStringLiteral("Times New Roman"), 12, Rgb(255, 255, 255), 2, 0, {teTypeWriter}, 2};
    Text(scene, {QStringLiteral("Animated web banners, made simple")}, tagline, {{335, 21}});
    TTextLook action{QStringLiteral("Arial"), 10, Rgb(140, 200, 255), 1, 0, {teBlink}, 8};
    TItemBase *click = Text(scene, {QStringLiteral("Click to find out more")}, action, {{335, 43}});
    OnClick(click, GotoUrl(click, QStringLiteral("https://example.com/sitelarks")));
    TTextLook badge{QStringLiteral("Arial"), 9, Rgb(255, 90, 90), 1, 0, {teElastic}, 3};
    Text(scene, {QStringLiteral("NEW")}, badge, {{446, 12}});
    FinishCard(card);
}

void TwoScenes(TCard &card)
{
    StartCard(card, 468, 60);
    const QString sky = ImportPicture(SkyBackdrop(468, 60), QStringLiteral("sky"));
    const QString sun = ImportPicture(SunPicture(34), QStringLiteral("sun"));
    const QString plane = ImportPicture(PlanePicture(40, 24), QStringLiteral("plane"));
    const QString next = ImportPicture(ButtonPicture(70, 22, QStringLiteral("Next \u203A"), qRgb(255, 140, 40), qRgb(220, 70, 20)),
                                       QStringLiteral("next"));
    const QString back = ImportPicture(ButtonPicture(70, 22, QStringLiteral("\u2039 Back"), qRgb(90, 170, 255), qRgb(30, 90, 200)),
                                       QStringLiteral("back"));
    QList<QImage> sparkle;
    for (int f = 0; f < 8; ++f)
        sparkle.append(SparkleFrame(24, f, 8));
    const QString spark = ImportFrames(sparkle, QStringLiteral("sparkle"));
    const QString chime = ImportSound(ChimeWav(), QStringLiteral("chime"));

    TScene *first = card.SceneAt(0);
    TScene *second = card.AddScene();

    // Scene 1: a plane loops over the sky, the sun bobs, a sparkle twinkles.
    card.LogicalSetScene(first);
    first->Stage->SetBackgroundPicture(sky);
    first->Stage->SetTileStyle(tsBackground);
    TItemBase *sunItem = Picture(first, sun, {{440, 20}, {440, 12}, {440, 20}}, 1, TPathType::BackAndForth);
    TItemBase *planeItem = Picture(first, plane,
                                   {{-30, 40}, {60, 10}, {150, 30}, {240, 50}, {330, 25}, {420, 5}, {500, 30},
                                    {230, 90}, {-30, 40}},
                                   3, TPathType::ClosedLoop);
    TItemBase *sparkItem = Animation(first, spark, 8, 3, {{30, 30}});
    TTextLook headline{QStringLiteral("Arial"), 18, Rgb(20, 40, 120), 1, 0, {TeTolaat}, 2};
    TItemBase *title = Text(first, {QStringLiteral("Spring Sale")}, headline, {{215, 20}});
    TTextLook sub{QStringLiteral("Times New Roman"), 11, Rgb(200, 70, 10), 3, 2, {}, 1};
    Text(first, {QStringLiteral("up to 50% off, this week only")}, sub, {{215, 46}});
    TItemBase *nextItem = Picture(first, next, {{380, 44}});
    OnClick(nextItem, GotoScene(nextItem, second));
    At(planeItem, 12, {PlaySound(planeItem, chime)});
    At(sparkItem, 40, {ItemAction<TActionStopAnim>(sparkItem, sparkItem), ItemAction<TActionHideItem>(sparkItem, sunItem)});
    At(sparkItem, 70, {ItemAction<TActionContAnim>(sparkItem, sparkItem), ItemAction<TActionShowItem>(sparkItem, sunItem)});
    OnClick(title, GotoScene(title, second));

    // Scene 2: a thank-you, a link and the way back.
    card.LogicalSetScene(second);
    second->Stage->SetColor(Rgb(255, 244, 220));
    second->Stage->BorderVisible = true;
    second->Stage->BorderColor = Rgb(200, 120, 40);
    second->Stage->BorderWidth = 1;
    TTextLook thanks{QStringLiteral("Times New Roman"), 16, Rgb(150, 60, 20), 1, 2, {}, 1};
    TItemBase *thanksItem = Text(second, {QStringLiteral("Thanks for visiting!"), QStringLiteral("Have a sunny day")},
                                 thanks, {{234, 30}});
    OnClick(thanksItem, GotoUrl(thanksItem, QStringLiteral("https://example.com/spring")));
    TItemBase *backItem = Picture(second, back, {{48, 30}});
    OnClick(backItem, GotoScene(backItem, first));
    TItemBase *sun2 = Picture(second, sun, {{420, 30}, {440, 16}, {420, 30}, {400, 44}, {420, 30}}, 1, TPathType::ClosedLoop);
    At(sun2, 0, {PlaySound(sun2, chime)});
    FinishCard(card);
}

void Leaderboard(TCard &card)
{
    StartCard(card, 728, 90);
    const QString clouds = ImportLibraryPicture(QStringLiteral("clouds"), QStringLiteral("deflib/bkd/clouds.BMP"));
    const QString star = ImportLibraryPicture(QStringLiteral("star"), QStringLiteral("deflib/image/star\\o1s1c1.bmp"));
    const QString heart = ImportLibraryPicture(QStringLiteral("heart"), QStringLiteral("deflib/image/heart\\o1s1c1.bmp"));
    const QString button = ImportLibraryPicture(QStringLiteral("button"), QStringLiteral("deflib/image/button\\o1s1c1.bmp"));
    const QString spinner = ImportLibraryAnimation(QStringLiteral("spinner"), QStringLiteral("deflib/anim/spinner\\o1s1c1.bmp"), 8);
    const QString chime = ImportLibrarySound(QStringLiteral("chime"), QStringLiteral("deflib/sound/chime.wav"));
    const QString click = ImportLibrarySound(QStringLiteral("click"), QStringLiteral("deflib/sound/click.wav"));

    TScene *scene = card.SceneAt(0);
    card.LogicalSetScene(scene);
    scene->Stage->SetBackgroundPicture(clouds);
    scene->Stage->SetTileStyle(tsTile);
    scene->Stage->BorderVisible = true;
    scene->Stage->BorderColor = Rgb(30, 60, 140);
    scene->Stage->BorderWidth = 2;

    // a star circling on the left, a figure of eight
    TItemBase *starItem = Picture(scene, star,
                                  {{100, 45}, {150, 10}, {190, 45}, {150, 80}, {100, 45}, {50, 10}, {10, 45},
                                   {50, 80}, {100, 45}},
                                  3, TPathType::ClosedLoop);
    TTextLook title{QStringLiteral("Arial"), 24, Rgb(20, 40, 110), 1, 2, {}, 1};
    Text(scene, {QStringLiteral("Sitelarks Leaderboard")}, title, {{395, 32}});
    TTextLook sub{QStringLiteral("Arial"), 11, Rgb(60, 60, 60), 2, 0, {teTypeWriter}, 1};
    Text(scene, {QStringLiteral("Stars, hearts and spinners from the built-in library")}, sub, {{395, 66}});
    Picture(scene, heart, {{632, 30}, {632, 20}, {632, 30}}, 1, TPathType::BackAndForth);
    Animation(scene, spinner, 8, 4, {{692, 28}});
    TItemBase *buttonItem = Picture(scene, button, {{662, 68}});
    OnClick(buttonItem, PlaySound(buttonItem, click));
    OnClick(buttonItem, GotoUrl(buttonItem, QStringLiteral("https://example.com/leaderboard")));
    At(starItem, 5, {PlaySound(starItem, chime)});
    FinishCard(card);
}

// ---------------------------------------------------------------- player fixtures

TActionChangeColor *Colour(TItemBase *owner, TColor colour)
{
    auto *action = new TActionChangeColor(owner);
    action->FColor = colour;
    return action;
}

TActionStopSound *StopSound(TItemBase *owner, const QString &file)
{
    auto *action = new TActionStopSound(owner);
    action->FSoundFile = action->FSoundName = file;
    return action;
}

template <class A> A *AddAction(TItemBase *owner, TItemBase *item)
{
    auto *action = new A(owner);
    action->SetItem(item);
    return action;
}

// The four path types, paths of two and of four points (the last anchor
// without its control), events on the paths, after the end of a path that
// ends, and on an item without a path.
void PathFixture(TCard &card)
{
    StartCard(card, 300, 100);
    const QString dot = ImportPicture(SunPicture(12), QStringLiteral("dot"));
    TScene *scene = card.SceneAt(0);
    card.LogicalSetScene(scene);
    scene->Stage->SetColor(Rgb(240, 240, 240));
    TItemBase *closed = Picture(scene, dot, {{20, 20}, {80, 0}, {140, 20}, {80, 60}, {20, 20}}, 4, TPathType::ClosedLoop);
    TItemBase *repeat = Picture(scene, dot, {{10, 50}, {150, 90}, {290, 50}}, 7, TPathType::Repeat);
    TItemBase *stop = Picture(scene, dot, {{-20, 80}, {100, 100}, {200, 70}}, 3, TPathType::StopAtEnd);
    TItemBase *swing = Picture(scene, dot, {{250, 10}, {290, 40}, {250, 90}}, 2, TPathType::BackAndForth);
    TItemBase *still = Picture(scene, dot, {{150, 50}});
    Picture(scene, dot, {{30, 90}, {60, 60}, {90, 90}, {120, 60}}, 5, TPathType::Repeat);
    Picture(scene, dot, {{200, 20}, {230, 25}}, 1, TPathType::Repeat);
    At(closed, 0, {Colour(closed, Rgb(250, 250, 200))});
    At(closed, 7, {Colour(closed, Rgb(200, 250, 250))});
    At(repeat, 3, {Colour(repeat, Rgb(250, 220, 220))});
    At(repeat, 15, {Colour(repeat, Rgb(220, 250, 220))});
    At(stop, 4, {Colour(stop, Rgb(230, 230, 255))});
    At(stop, 60, {Colour(stop, Rgb(255, 230, 255))});
    At(swing, 1, {Colour(swing, Rgb(210, 210, 210))});
    At(swing, 20, {Colour(swing, Rgb(190, 190, 190))});
    At(still, 0, {Colour(still, Rgb(255, 255, 255))});
    At(still, 33, {Colour(still, Rgb(245, 245, 245))});
    // Paths of many shapes, from a fixed sequence, partly left of and above
    // the stage, so that samples and positions meet every rounding case.
    quint32 seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % quint32(range));
    };
    for (int i = 0; i < 24; ++i) {
        QList<QPoint> path;
        const int points = 3 + 2 * next(3);
        for (int k = 0; k < points; ++k)
            path.append(QPoint(next(400) - 60, next(160) - 40));
        Picture(scene, dot, path, 1 + next(9), TPathType(next(4)));
    }
    FinishCard(card);
}

// Every action, from timed events and from clicks, and two scenes that go
// to each other.
void ActionFixture(TCard &card)
{
    StartCard(card, 320, 100);
    const QString box = ImportPicture(ButtonPicture(40, 20, QStringLiteral("A"), qRgb(255, 140, 40), qRgb(220, 70, 20)),
                                      QStringLiteral("box"));
    const QString other = ImportPicture(ButtonPicture(40, 20, QStringLiteral("B"), qRgb(90, 170, 255), qRgb(30, 90, 200)),
                                        QStringLiteral("other"));
    const QString tile = ImportPicture(SkyBackdrop(64, 32), QStringLiteral("tile"));
    QList<QImage> sparkle;
    for (int f = 0; f < 6; ++f)
        sparkle.append(SparkleFrame(20, f, 6));
    const QString spark = ImportFrames(sparkle, QStringLiteral("spark"));
    const QString chime = ImportSound(ChimeWav(), QStringLiteral("chime"));

    TScene *first = card.SceneAt(0);
    TScene *second = card.AddScene();
    card.LogicalSetScene(first);
    first->Stage->SetBackgroundPicture(tile);
    first->Stage->SetTileStyle(tsTile);
    first->Stage->BorderVisible = true;
    first->Stage->BorderColor = Rgb(0, 0, 0);
    first->Stage->BorderWidth = 3;

    TItemBase *boss = Picture(first, box, {{40, 30}, {100, 10}, {160, 30}}, 2, TPathType::BackAndForth);
    TItemBase *anim = Animation(first, spark, 6, 2, {{200, 70}});
    TItemBase *shy = Picture(first, other, {{260, 30}});
    TItemBase *clicker = Picture(first, box, {{40, 75}});
    // Brought in by timed events: one with a path and events of its own.
    TItemBase *added = Picture(first, other, {{100, 60}, {150, 90}, {200, 60}}, 3, TPathType::StopAtEnd);
    TItemBase *replacement = Picture(first, other, {{0, 0}, {30, 20}, {60, 0}}, 2, TPathType::Repeat);
    // Brought in by clicks.
    TItemBase *clickAdded = Picture(first, box, {{280, 80}});
    TItemBase *clickReplacement = Picture(first, other, {{10, 10}, {40, 10}, {70, 10}}, 2, TPathType::Repeat);

    At(boss, 0, {PlaySound(boss, chime)});
    At(boss, 8, {AddAction<TActionAddItem>(boss, added), ItemAction<TActionHideItem>(boss, nullptr)});
    At(boss, 14, {ItemAction<TActionStopAnim>(boss, anim), ItemAction<TActionHideItem>(boss, shy)});
    At(boss, 22, {ItemAction<TActionContAnim>(boss, anim), ItemAction<TActionShowItem>(boss, nullptr)});
    At(boss, 30, {ItemAction<TActionShowItem>(boss, shy), StopSound(boss, chime)});
    At(added, 4, {Colour(added, Rgb(255, 255, 150))});
    At(added, 50, {Colour(added, Rgb(150, 255, 255))});
    At(shy, 40, {AddAction<TActionReplaceItem>(shy, replacement)});
    auto *loop = new TActionPlaySound(anim);
    loop->SetSound(chime, true);
    At(anim, 3, {loop});
    At(anim, 6, {StopSound(anim, QStringLiteral("other.wav"))});
    At(anim, 100, {GotoScene(anim, second)});
    OnClick(clicker, AddAction<TActionAddItem>(clicker, clickAdded));
    OnClick(clicker, AddAction<TActionReplaceItem>(clicker, clickReplacement));
    OnClick(clicker, GotoUrl(clicker, QStringLiteral("https://example.com/fixture")));

    card.LogicalSetScene(second);
    second->Stage->SetColor(Rgb(30, 30, 30));
    TItemBase *back = Picture(second, box, {{160, 50}, {200, 50}, {240, 50}}, 1, TPathType::Repeat);
    OnClick(back, GotoScene(back, first));
    At(back, 0, {Colour(back, Rgb(60, 60, 60))});
    At(back, 25, {GotoScene(back, first)});
    FinishCard(card);
}

// The five text effects, aligned lines, spacing and an empty line.
void TextFixture(TCard &card)
{
    StartCard(card, 400, 160);
    TScene *scene = card.SceneAt(0);
    card.LogicalSetScene(scene);
    scene->Stage->SetColor(Rgb(255, 255, 255));
    const struct {
        const char *Words;
        TTextEffect Effect;
        int Delay;
        QPoint At;
    } effects[] = {{"Blinking", teBlink, 2, {60, 20}},
                   {"Waving here", TeTolaat, 1, {200, 24}},
                   {"Bungee", teElastic, 1, {330, 20}},
                   {"Typewriter words", teTypeWriter, 3, {80, 60}},
                   {"Zooming", teShrink, 2, {240, 64}}};
    for (const auto &e : effects) {
        TTextLook look{QStringLiteral("Arial"), 14, Rgb(20, 20, 120), 1, 0, {e.Effect}, e.Delay};
        Text(scene, {QString::fromLatin1(e.Words)}, look, {e.At});
    }
    TTextLook right{QStringLiteral("Times New Roman"), 12, Rgb(120, 20, 20), 0, 1, {}, 1};
    Text(scene, {QStringLiteral("Right aligned"), QString(), QStringLiteral("lines")}, right, {{80, 120}});
    TTextLook centre{QStringLiteral("Courier New"), 11, Rgb(20, 120, 20), 2, 2, {}, 1};
    TItemBase *moving = Text(scene, {QStringLiteral("Centred text"), QStringLiteral("on a path")}, centre,
                             {{200, 110}, {260, 150}, {330, 120}}, 2, TPathType::BackAndForth);
    auto *spaced = static_cast<TItemText *>(moving->FGfx);
    spaced->Spacing = 2;
    spaced->SetLines(spaced->FLines);
    moving->FGfx->CenterHotSpot();
    FinishCard(card);
}

} // namespace

int main(int argc, char *argv[])
{
    return RunCardTool(argc, argv, "sitelarks-genexamples [--player-fixtures] APP_DIR OUT_FOLDER",
                       [](TCardDocument &document, const QString &out, const QStringList &options) {
        const bool fixtures = options == QStringList{QStringLiteral("--player-fixtures")};
        if (!fixtures && !options.isEmpty())
            throw SitelarksError(QStringLiteral("unknown option %1").arg(options.join(u' ')));
        const struct {
            const char *File;
            void (*Build)(TCard &);
        } examples[] = {{"01-text-banner.orv", TextBanner},
                        {"02-two-scenes.orv", TwoScenes},
                        {"03-leaderboard.orv", Leaderboard}},
          playerFixtures[] = {{"paths.orv", PathFixture}, {"actions.orv", ActionFixture}, {"texts.orv", TextFixture}};
        for (const auto &example : fixtures ? playerFixtures : examples) {
            document.NewEmptyProject();
            example.Build(document.Card());
            SaveCard(document, out + QLatin1String(example.File));
        }
    });
}
