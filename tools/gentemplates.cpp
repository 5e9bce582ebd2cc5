// sitelarks-gentemplates APP_DIR OUT_FOLDER
//
// Builds the template wizard's templates with the core's own operations and
// saves each as a project file with its picture (the stage at a telling
// frame, as a PNG) in OUT_FOLDER, the wizard library. The template list,
// APP_DIR/Data/Templates.txt, is written from the same table, so the names,
// descriptions and files of the list always match the templates made here.
// The wizard's questions in Sitelarks.ini name these templates by name.
//
// One template per common banner size, and a second one for some:
//   Spring Sale       728 x 90   sale, lively        Weekend Offer    300 x 250  sale, calm
//   Flash Sale        320 x 50   sale, lively        Concert Night    300 x 600  event, lively
//   Open House        468 x 60   event, calm         Gadget Launch    160 x 600  product, lively
//   Coffee Corner     970 x 250  product, calm       Two-Scene Story  468 x 120  story, lively
//   Quiet Story       300 x 250  story, calm         App Promo        320 x 50   product, lively
#include "cardbuild.h"
#include "exampleart.h"
#include "templateart.h"

#include "base/error.h"
#include "base/settings.h"
#include "commands/stageediting.h"
#include "commands/stagepicture.h"
#include "document/actions.h"
#include "document/card.h"
#include "document/itembase.h"
#include "document/scene.h"
#include "document/stage.h"
#include "document/timeactions.h"
#include "motion/playback.h"
#include "motion/stagecompose.h"

#include <QDir>
#include <QSaveFile>

namespace {

TTextLook Look(int size, TColor color, int style = 1, QList<TTextEffect> effects = {}, int delay = 2,
                     int align = 2, const QString &font = QStringLiteral("Arial"))
{
    return TTextLook{font, size, color, style, align, effects, delay};
}

void Background(TScene *scene, const QString &picture)
{
    scene->Stage->SetBackgroundPicture(picture);
    scene->Stage->SetTileStyle(tsBackground);
}

void Border(TScene *scene, TColor color, int width)
{
    scene->Stage->BorderVisible = true;
    scene->Stage->BorderColor = color;
    scene->Stage->BorderWidth = width;
}

QString Logo(int width, int height)
{
    return ImportPicture(LogoPlaceholder(width, height), QStringLiteral("logo"));
}

QString Button(int width, int height, const QString &label, QRgb top, QRgb bottom, const QString &name)
{
    return ImportPicture(ButtonPicture(width, height, label, top, bottom), name);
}

QString Frames(const QString &name, int count, const std::function<QImage(int)> &draw)
{
    QList<QImage> frames;
    for (int f = 0; f < count; ++f)
        frames.append(draw(f));
    return ImportFrames(frames, name);
}

// A click on the item opens the advertiser's page in a new window.
void Link(TItemBase *item, const QString &url)
{
    OnClick(item, GotoUrl(item, url));
}

// ------------------------------------------------------------ the templates

void SpringSale(TCard &card)
{
    StartCard(card, 728, 90);
    TScene *scene = card.SceneAt(0);
    card.LogicalSetScene(scene);
    Background(scene, ImportPicture(GradientBackdrop(728, 90, QColor(255, 150, 60), QColor(235, 60, 110), true),
                                    QStringLiteral("springsky")));
    Border(scene, Rgb(150, 20, 70), 2);
    const QString chime = ImportSound(ChimeWav(), QStringLiteral("chime"));
    Picture(scene, Logo(84, 60), {{50, 45}});
    Text(scene, {QStringLiteral("SPRING SALE")}, Look(30, Rgb(255, 255, 255), 1, {TeTolaat}, 2),
         {{-120, 32}, {160, 36}, {300, 32}}, 6, TPathType::StopAtEnd);
    Text(scene, {QStringLiteral("Up to 50% off everything, this week only")},
         Look(13, Rgb(255, 240, 200), 2, {teTypeWriter}, 2), {{300, 66}});
    TItemBase *badge = Picture(scene, ImportPicture(BurstBadge(70, QStringLiteral("-50%"), QColor(250, 200, 20)),
                                                    QStringLiteral("badge")),
                               {{520, 45}, {520, 38}, {520, 45}}, 1, TPathType::BackAndForth);
    TItemBase *shop = Picture(scene, Button(110, 34, QStringLiteral("Shop now \u203A"), qRgb(60, 200, 90), qRgb(20, 130, 50),
                                            QStringLiteral("shopnow")),
                              {{650, 45}});
    Link(shop, QStringLiteral("https://example.com/spring-sale"));
    Link(badge, QStringLiteral("https://example.com/spring-sale"));
    At(shop, 10, {PlaySound(shop, chime)});
    FinishCard(card);
}

void WeekendOffer(TCard &card)
{
    StartCard(card, 300, 250);
    TScene *scene = card.SceneAt(0);
    card.LogicalSetScene(scene);
    scene->Stage->SetColor(Rgb(250, 246, 238));
    Border(scene, Rgb(180, 150, 110), 1);
    Picture(scene, Logo(110, 44), {{150, 32}});
    Text(scene, {QStringLiteral("Weekend Offer")}, Look(26, Rgb(90, 60, 40), 1, {}, 1, 2, QStringLiteral("Times New Roman")),
         {{150, 86}});
    Text(scene, {QStringLiteral("20% off all shoes"), QStringLiteral("Saturday and Sunday")},
         Look(15, Rgb(120, 100, 80), 0), {{150, 126}});
    Picture(scene, ImportPicture(PriceTag(110, 44, QStringLiteral("-20%")), QStringLiteral("pricetag")),
            {{150, 170}, {156, 170}, {150, 170}}, 1, TPathType::BackAndForth);
    TItemBase *see = Picture(scene, Button(130, 30, QStringLiteral("See the offer"), qRgb(150, 120, 90), qRgb(100, 75, 55),
                                           QStringLiteral("seeoffer")),
                             {{150, 220}});
    Link(see, QStringLiteral("https://example.com/weekend"));
    FinishCard(card);
}

void FlashSale(TCard &card)
{
    StartCard(card, 320, 50);
    TScene *scene = card.SceneAt(0);
    card.LogicalSetScene(scene);
    Background(scene, ImportPicture(GradientBackdrop(320, 50, QColor(230, 20, 40), QColor(140, 0, 20), true),
                                    QStringLiteral("red")));
    Text(scene, {QStringLiteral("FLASH SALE")}, Look(18, Rgb(255, 230, 0), 1, {teBlink}, 6), {{82, 18}});
    Text(scene, {QStringLiteral("today only, until midnight")}, Look(9, Rgb(255, 255, 255), 2, {teNervous}, 2),
         {{82, 38}});
    const QString spark = Frames(QStringLiteral("sparkle"), 8, [](int f) { return SparkleFrame(22, f, 8); });
    Animation(scene, spark, 8, 2, {{170, 25}, {176, 18}, {170, 25}}, 1, TPathType::BackAndForth);
    TItemBase *get = Picture(scene, Button(104, 30, QStringLiteral("Get the deal"), qRgb(255, 220, 40), qRgb(230, 150, 0),
                                           QStringLiteral("deal")),
                             {{262, 25}});
    Link(get, QStringLiteral("https://example.com/flash"));
    FinishCard(card);
}

void ConcertNight(TCard &card)
{
    StartCard(card, 300, 600);
    TScene *scene = card.SceneAt(0);
    card.LogicalSetScene(scene);
    Background(scene, ImportPicture(GradientBackdrop(300, 600, QColor(20, 10, 60), QColor(120, 20, 110)),
                                    QStringLiteral("night")));
    Border(scene, Rgb(255, 60, 160), 3);
    Picture(scene, ImportPicture(MoonPicture(60), QStringLiteral("moon")), {{240, 60}, {236, 56}, {240, 60}}, 1,
            TPathType::BackAndForth);
    Text(scene, {QStringLiteral("Summer"), QStringLiteral("Concert Night")}, Look(30, Rgb(255, 220, 60), 1),
         {{150, 150}});
    Text(scene, {QStringLiteral("Saturday 14 June, 8 pm"), QStringLiteral("City Park Stage")},
         Look(17, Rgb(255, 255, 255), 0, {teTypeWriter}, 2), {{150, 250}});
    const QString eq = Frames(QStringLiteral("equalizer"), 12, [](int f) { return EqualizerFrame(220, 90, f, 12); });
    Animation(scene, eq, 12, 2, {{150, 370}});
    const QString note = ImportPicture(MusicNote(34, QColor(255, 200, 240)), QStringLiteral("note"));
    Picture(scene, note, {{30, 470}, {80, 300}, {40, 120}, {90, -20}}, 2, TPathType::Repeat);
    Picture(scene, note, {{270, 520}, {220, 330}, {265, 160}, {210, -20}}, 3, TPathType::Repeat);
    Picture(scene, Logo(120, 50), {{150, 470}});
    TItemBase *tickets = Picture(scene, Button(160, 40, QStringLiteral("Get tickets \u203A"), qRgb(255, 90, 170), qRgb(200, 30, 120),
                                               QStringLiteral("tickets")),
                                 {{150, 545}});
    Link(tickets, QStringLiteral("https://example.com/concert"));
    FinishCard(card);
}

void OpenHouse(TCard &card)
{
    StartCard(card, 468, 60);
    TScene *scene = card.SceneAt(0);
    card.LogicalSetScene(scene);
    scene->Stage->SetColor(Rgb(235, 245, 235));
    Border(scene, Rgb(60, 120, 70), 1);
    Picture(scene, ImportPicture(HousePicture(50), QStringLiteral("house")), {{32, 30}, {32, 27}, {32, 30}}, 1,
            TPathType::BackAndForth);
    Text(scene, {QStringLiteral("Open House")}, Look(20, Rgb(40, 90, 50), 1, {}, 1, 2, QStringLiteral("Times New Roman")),
         {{150, 20}});
    Text(scene, {QStringLiteral("Sunday 10 to 4, 12 Elm Street")}, Look(11, Rgb(70, 70, 70), 0, {teTypeWriter}, 3),
         {{150, 44}});
    Picture(scene, Logo(80, 44), {{300, 30}});
    TItemBase *more = Picture(scene, Button(96, 28, QStringLiteral("Learn more"), qRgb(90, 160, 100), qRgb(40, 110, 60),
                                            QStringLiteral("learnmore")),
                              {{406, 30}});
    Link(more, QStringLiteral("https://example.com/open-house"));
    FinishCard(card);
}

void GadgetLaunch(TCard &card)
{
    StartCard(card, 160, 600);
    TScene *scene = card.SceneAt(0);
    card.LogicalSetScene(scene);
    Background(scene, ImportPicture(GradientBackdrop(160, 600, QColor(15, 20, 40), QColor(40, 60, 110)),
                                    QStringLiteral("dark")));
    Border(scene, Rgb(80, 200, 255), 2);
    Picture(scene, Logo(120, 50), {{80, 40}});
    Text(scene, {QStringLiteral("The new"), QStringLiteral("Nova X")}, Look(24, Rgb(120, 220, 255), 1, {TeTolaat}, 2),
         {{80, 115}});
    TItemBase *phone = Picture(scene, ImportPicture(GadgetPicture(80, 150), QStringLiteral("gadget")),
                               {{80, 700}, {80, 470}, {80, 250}}, 5, TPathType::StopAtEnd);
    // The features come up one after another while the phone has landed.
    const QStringList features = {QStringLiteral("2-day battery"), QStringLiteral("Bright screen"),
                                  QStringLiteral("Fits any pocket")};
    QList<TItemBase *> featureItems;
    for (int i = 0; i < features.size(); ++i) {
        TItemBase *f = Text(scene, {features[i]}, Look(14, Rgb(255, 255, 255), 0), {{80, 360 + 34 * i}});
        featureItems << f;
    }
    for (TItemBase *f : featureItems)
        At(phone, 0, {ItemAction<TActionHideItem>(phone, f)});
    for (int i = 0; i < featureItems.size(); ++i)
        At(phone, 40 + 20 * i, {ItemAction<TActionShowItem>(phone, featureItems[i])});
    TItemBase *buy = Picture(scene, Button(120, 36, QStringLiteral("Buy now \u203A"), qRgb(80, 200, 255), qRgb(30, 120, 220),
                                           QStringLiteral("buynow")),
                             {{80, 520}});
    Link(buy, QStringLiteral("https://example.com/nova-x"));
    Link(phone, QStringLiteral("https://example.com/nova-x"));
    FinishCard(card);
}

void CoffeeCorner(TCard &card)
{
    StartCard(card, 970, 250);
    TScene *scene = card.SceneAt(0);
    card.LogicalSetScene(scene);
    Background(scene, ImportPicture(GradientBackdrop(970, 250, QColor(250, 236, 215), QColor(225, 195, 160)),
                                    QStringLiteral("latte")));
    Border(scene, Rgb(110, 70, 40), 2);
    Picture(scene, ImportPicture(CoffeeCup(150), QStringLiteral("cup")), {{170, 150}});
    const QString steam = Frames(QStringLiteral("steam"), 10, [](int f) { return SteamFrame(70, 70, f, 10); });
    Animation(scene, steam, 10, 3, {{160, 60}});
    Text(scene, {QStringLiteral("Fresh coffee, every morning")},
         Look(34, Rgb(90, 50, 25), 1, {}, 1, 2, QStringLiteral("Times New Roman")), {{520, 90}});
    Text(scene, {QStringLiteral("Roasted in town, ready when you are")}, Look(20, Rgb(120, 80, 50), 2), {{520, 145}});
    Picture(scene, Logo(140, 70), {{870, 60}});
    TItemBase *order = Picture(scene, Button(170, 44, QStringLiteral("Order online"), qRgb(150, 95, 55), qRgb(95, 55, 30),
                                             QStringLiteral("order")),
                               {{520, 205}});
    Link(order, QStringLiteral("https://example.com/coffee"));
    FinishCard(card);
}

void TwoSceneStory(TCard &card)
{
    StartCard(card, 468, 120);
    const QString sky = ImportPicture(SkyBackdrop(468, 120), QStringLiteral("sky"));
    const QString plane = ImportPicture(PlanePicture(48, 28), QStringLiteral("plane"));
    const QString sun = ImportPicture(SunPicture(44), QStringLiteral("sun"));
    TScene *question = card.SceneAt(0);
    TScene *answer = card.AddScene();
    question->SetName(QStringLiteral("Question"));
    answer->SetName(QStringLiteral("Answer"));

    // Scene 1 asks, then moves on by itself (or on a click).
    card.LogicalSetScene(question);
    question->Stage->SetColor(Rgb(40, 40, 60));
    TItemBase *ask = Text(question, {QStringLiteral("Still waiting for"), QStringLiteral("your holiday?")},
                          Look(24, Rgb(255, 255, 255), 1, {teTypeWriter}, 2), {{234, 60}});
    TItemBase *dots = Text(question, {QStringLiteral("...")}, Look(24, Rgb(255, 200, 60), 1, {teBlink}, 6), {{420, 90}});
    At(ask, 90, {GotoScene(ask, answer)});
    OnClick(ask, GotoScene(ask, answer));
    OnClick(dots, GotoScene(dots, answer));

    // Scene 2 answers under a sunny sky and links to the offer.
    card.LogicalSetScene(answer);
    Background(answer, sky);
    Picture(answer, sun, {{430, 28}, {430, 20}, {430, 28}}, 1, TPathType::BackAndForth);
    Picture(answer, plane, {{-30, 90}, {120, 50}, {260, 70}, {400, 30}, {520, 50}}, 4, TPathType::Repeat);
    Text(answer, {QStringLiteral("Fly away this weekend!")}, Look(24, Rgb(20, 50, 120), 1, {teElastic}, 3), {{234, 42}});
    Picture(answer, Logo(90, 40), {{60, 92}});
    TItemBase *book = Picture(answer, Button(120, 32, QStringLiteral("Book now \u203A"), qRgb(255, 150, 40), qRgb(220, 80, 20),
                                             QStringLiteral("book")),
                              {{234, 92}});
    Link(book, QStringLiteral("https://example.com/holiday"));
    At(book, 150, {GotoScene(book, question)});
    FinishCard(card);
}

void QuietStory(TCard &card)
{
    StartCard(card, 300, 250);
    const QString moon = ImportPicture(MoonPicture(50), QStringLiteral("moon"));
    const QString cup = ImportPicture(CoffeeCup(90), QStringLiteral("cup"));
    TScene *night = card.SceneAt(0);
    TScene *morning = card.AddScene();
    night->SetName(QStringLiteral("Night"));
    morning->SetName(QStringLiteral("Morning"));

    card.LogicalSetScene(night);
    Background(night, ImportPicture(GradientBackdrop(300, 250, QColor(10, 20, 50), QColor(40, 60, 110)),
                                    QStringLiteral("nightsky")));
    Picture(night, moon, {{250, 70}, {225, 52}, {200, 44}}, 1, TPathType::StopAtEnd);
    TItemBase *line = Text(night, {QStringLiteral("Long night?")},
                           Look(26, Rgb(230, 230, 255), 2, {}, 1, 2, QStringLiteral("Times New Roman")), {{150, 140}});
    At(line, 75, {GotoScene(line, morning)});

    card.LogicalSetScene(morning);
    morning->Stage->SetColor(Rgb(255, 245, 225));
    Border(morning, Rgb(200, 150, 90), 1);
    Picture(morning, cup, {{150, 80}});
    Text(morning, {QStringLiteral("Good morning."), QStringLiteral("Coffee is ready.")},
         Look(20, Rgb(110, 70, 40), 0, {}, 1, 2, QStringLiteral("Times New Roman")), {{150, 160}});
    TItemBase *visit = Picture(morning, Button(110, 28, QStringLiteral("Visit us"), qRgb(200, 150, 90), qRgb(150, 100, 50),
                                               QStringLiteral("visit")),
                               {{150, 220}});
    Link(visit, QStringLiteral("https://example.com/morning"));
    At(visit, 120, {GotoScene(visit, night)});
    FinishCard(card);
}

void AppPromo(TCard &card)
{
    StartCard(card, 320, 50);
    TScene *scene = card.SceneAt(0);
    card.LogicalSetScene(scene);
    Background(scene, ImportPicture(GradientBackdrop(320, 50, QColor(60, 40, 160), QColor(20, 120, 200)),
                                    QStringLiteral("blue")));
    Picture(scene, ImportPicture(GadgetPicture(22, 40), QStringLiteral("phone")), {{20, 25}, {20, 21}, {20, 25}}, 1,
            TPathType::BackAndForth);
    Text(scene, {QStringLiteral("Plan your day in one tap")}, Look(13, Rgb(255, 255, 255), 1, {teNervous}, 2),
         {{130, 18}});
    Text(scene, {QStringLiteral("Free on every phone")}, Look(9, Rgb(200, 230, 255), 2), {{130, 37}});
    TItemBase *get = Picture(scene, Button(72, 28, QStringLiteral("Get it"), qRgb(120, 230, 120), qRgb(40, 160, 60),
                                           QStringLiteral("getit")),
                             {{278, 25}});
    Link(get, QStringLiteral("https://example.com/app"));
    FinishCard(card);
}

struct TTemplateSpec
{
    const char *Name;
    const char *Description;
    const char *File;  // below the wizard library, without extension
    int PictureFrame;  // the frame the template list shows
    void (*Build)(TCard &);
};

const TTemplateSpec Templates[] = {
    {"Spring Sale", "A lively 728 x 90 leaderboard: the sale slides in, a -50% badge bobs, \"Shop now\" links to your shop.",
     "Sale/SpringSale", 200, SpringSale},
    {"Weekend Offer", "A calm 300 x 250 medium rectangle: an offer with a price tag and a link to it.",
     "Sale/WeekendOffer", 20, WeekendOffer},
    {"Flash Sale", "A 320 x 50 mobile banner: a blinking sale, a sparkle and a button to the deal.",
     "Sale/FlashSale", 20, FlashSale},
    {"Concert Night", "A lively 300 x 600 half page: a concert's date and place, music notes and a ticket button.",
     "Event/ConcertNight", 200, ConcertNight},
    {"Open House", "A calm 468 x 60 banner announcing an open day, with the address and a link.",
     "Event/OpenHouse", 200, OpenHouse},
    {"Gadget Launch", "A 160 x 600 skyscraper: a product flies in, its features appear, \"Buy now\" opens your web page.",
     "Product/GadgetLaunch", 110, GadgetLaunch},
    {"Coffee Corner", "A calm 970 x 250 billboard for a shop: a steaming cup, two lines and an \"Order online\" button.",
     "Product/CoffeeCorner", 20, CoffeeCorner},
    {"App Promo", "A 320 x 50 mobile banner for an app, with a \"Get it\" button to the download page.",
     "Product/AppPromo", 20, AppPromo},
    {"Two-Scene Story", "A 468 x 120 story in two scenes: a question types itself, then the answer links to the offer.",
     "Story/TwoSceneStory", 60, TwoSceneStory},
    {"Quiet Story", "A calm 300 x 250 story in two scenes: a night, then a morning with a link.",
     "Story/QuietStory", 20, QuietStory},
};

void SavePicture(TCardDocument &document, int frame, const QString &path)
{
    TCard &card = document.Card();
    card.SetScene(card.SceneAt(0));
    document.Editing().Deselect();
    document.Playback().SeekTo(frame);
    TStageComposer composer;
    const QImage &picture = composer.ComposeStage(StageComposeInput(document));
    QSaveFile file(path);
    if (picture.isNull() || !file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit())
        throw SitelarksError(QStringLiteral("cannot write %1").arg(path));
}

void WriteTemplateList(const QString &path)
{
    QString text = QStringLiteral("; The templates of the wizard, written by sitelarks-gentemplates.\r\n"
                                  "; Each: \"Template: \" and the name, the description, the project\r\n"
                                  "; file and the picture, both relative to the wizard library.\r\n");
    for (const TTemplateSpec &t : Templates) {
        const QString file = QString::fromLatin1(t.File).replace(u'/', u'\\');
        text += QStringLiteral("\r\nTemplate: %1\r\n%2\r\n%3.orv\r\n%3.png\r\n")
                    .arg(QString::fromUtf8(t.Name), QString::fromUtf8(t.Description), file);
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0 || !out.commit())
        throw SitelarksError(QStringLiteral("cannot write %1").arg(path));
}

} // namespace

int main(int argc, char *argv[])
{
    return RunCardTool(argc, argv, "sitelarks-gentemplates APP_DIR OUT_FOLDER", [](TCardDocument &document, const QString &out, const QStringList &) {
        for (const TTemplateSpec &t : Templates) {
            const QString base = out + QLatin1String(t.File);
            QDir().mkpath(QFileInfo(base).absolutePath());
            document.NewEmptyProject();
            t.Build(document.Card());
            SaveCard(document, base + QStringLiteral(".orv"));
            SavePicture(document, t.PictureFrame, base + QStringLiteral(".png"));
        }
        WriteTemplateList(Settings().ApplicationDir + QStringLiteral("Data/Templates.txt"));
    });
}
