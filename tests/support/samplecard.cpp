#include "support/samplecard.h"
#include "support/testenv.h"
#include "document/registerclasses.h"
#include "commands/carddocument.h"

#include "document/actions.h"
#include "document/card.h"
#include "document/cardfolders.h"
#include "base/error.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/itemtext.h"
#include "document/scene.h"
#include "document/stage.h"
#include "document/timeactions.h"
#include "media/magazine.h"
#include "base/pathmath.h"
#include "support/wavfixture.h"

#include <QFileInfo>
#include <QImage>

namespace {

void SaveBmp(const QImage &image, const QString &path)
{
    if (!image.save(path, "BMP"))
        throw SitelarksError(QStringLiteral("Cannot write ") + path);
}

QImage Picture(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    for (int x = 0; x < width; ++x)
        image.setPixel(x, x % height, qRgb(0, 255, 0)); // some key-colour pixels
    return image;
}

template <class T> void AddRecord(TMagazine &magazine, std::unique_ptr<T> record, const QString &path)
{
    record->FOrigin = QStringLiteral("C:\\Media\\") + record->FFileName;
    record->FFileSize = QFileInfo(path).size();
    magazine.AddItemSorted(std::move(record));
}

std::unique_ptr<TImageDB> ImageRecord(const QString &name, int width, int height)
{
    auto r = std::make_unique<TImageDB>();
    r->FFormatName = QStringLiteral("BMP");
    r->FFileName = name + QStringLiteral(".bmp");
    r->FName = name;
    r->FWidth = width;
    r->FHeight = height;
    r->FBitsPerPixel = 8;
    return r;
}

TItemBase *NewItem(TScene *scene, TGfxItemBase *(*make)(TItemBase *), const QList<qint32> &path)
{
    auto *item = new TItemBase(scene);
    TGfxItemBase *gfx = make(item);
    item->SetGfx(gfx);
    item->FPathPoints = path;
    item->FGfx->CenterHotSpot();
    if (path.size() > 1)
        item->RebuildCurve();
    return item;
}

TGfxItemBase *LogoGfx(TItemBase *item)
{
    auto *image = new TItemImage(item);
    image->SetImageMedia(ImageFolder(), QStringLiteral("Logo"));
    return image;
}

TGfxItemBase *RunnerGfx(TItemBase *item)
{
    auto *anim = new TItemAnim(item);
    anim->SetAnimMedia(AnimationFolder(), QStringLiteral("Runner"), 4);
    anim->Tempo = 2;
    anim->AnimTempoLoop = 3;
    return anim;
}

TGfxItemBase *GreetingGfx(TItemBase *item)
{
    auto *text = new TItemText(item);
    text->SetLines({QStringLiteral("  Hello 'world'"), QStringLiteral("'quoted'"), QStringLiteral("Grüße")});
    text->Font.Color = 0x000000FF;
    text->TextStyle = 1;
    text->TextAlign = 2;
    text->Spacing = 1;
    text->SetEffect(teBlink, true);
    text->SetEffect(TeTolaat, true);
    text->EffectsEnabled = true;
    text->EffectDelay = 4;
    text->MeasureText();
    text->ApplyMediaName();
    return text;
}

TGfxItemBase *FooterGfx(TItemBase *item)
{
    auto *text = new TItemText(item);
    text->SetLines({QStringLiteral("Back to the start")});
    text->MeasureText();
    text->ApplyMediaName();
    return text;
}

TTimeActions *AddEvent(TItemBase *item, int frame, QList<TActionBase *> actions)
{
    auto *event = new TTimeActions(item);
    event->FTime = frame << 16;
    for (TActionBase *action : actions)
        event->FActions.Add(action);
    item->FTimedEvents.Add(event);
    return event;
}

template <class T> T *ItemAction(TItemBase *owner, TItemBase *target)
{
    auto *action = new T(owner);
    action->SetItem(target);
    return action;
}

void Add(TScene *scene, TItemBase *item)
{
    item->FSavedIndex = qint32(scene->Items.Count());
    scene->Items.Add(item);
}

} // namespace

void WriteSampleMedia(const QString &workingDir)
{
    const QString logo = workingDir + QStringLiteral("Image/Logo.bmp");
    const QString sky = workingDir + QStringLiteral("Image/Sky.bmp");
    const QString runner = workingDir + QStringLiteral("Animation/Runner.bmp");
    SaveBmp(Picture(40, 20, qRgb(200, 30, 30)), logo);
    SaveBmp(Picture(16, 16, qRgb(120, 160, 250)), sky);
    QImage strip = Picture(64, 16, qRgb(20, 20, 20));
    for (int f = 0; f < 4; ++f)
        for (int y = 0; y < 16; ++y)
            strip.setPixel(f * 16 + f, y, qRgb(255, 255, 255));
    SaveBmp(strip, runner);
    const QString ding = WriteTestFile(workingDir + QStringLiteral("Sound"), QStringLiteral("Ding.wav"),
                                       PcmWav(1, 11025, 8, std::vector<int>(1100, 128)));
    if (ding.isEmpty())
        throw SitelarksError(QStringLiteral("Cannot write the sample sound"));

    AddRecord(ImageMagazine(), ImageRecord(QStringLiteral("Logo"), 40, 20), logo);
    AddRecord(ImageMagazine(), ImageRecord(QStringLiteral("Sky"), 16, 16), sky);
    auto anim = std::make_unique<TAnimDB>();
    anim->FFormatName = QStringLiteral("BMP");
    anim->FFileName = QStringLiteral("Runner.bmp");
    anim->FName = QStringLiteral("Runner");
    anim->FWidth = 64;
    anim->FHeight = 16;
    anim->FBitsPerPixel = 8;
    anim->FFrameWidth = 16;
    anim->FFrameHeight = 16;
    anim->FFrames = 4;
    AddRecord(AnimMagazine(), std::move(anim), runner);
    auto sound = std::make_unique<TSoundDB>();
    sound->FFormatName = QStringLiteral("WAVE");
    sound->FFileName = QStringLiteral("Ding.wav");
    sound->FName = QStringLiteral("Ding.wav");
    sound->FLength = 0.1;
    sound->FSampleRate = 11025;
    sound->FBitsPerSample = 8;
    sound->FChannels = 1;
    AddRecord(SoundMagazine(), std::move(sound), ding);
}

void BuildSampleCard(TCard &card)
{
    WriteSampleMedia(Settings().InstanceTempDir);
    card.NewCard();
    card.CardWidth = 400;
    card.CardHeight = 100;
    TScene *first = card.SceneAt(0);
    TScene *second = card.AddScene();

    // --- Scene 1
    card.LogicalSetScene(first);
    first->Stage->SetColor(0x00E0F0FF);
    first->Stage->SetBackgroundPicture(QStringLiteral("Sky"));
    first->Stage->SetTileStyle(tsBackground);
    first->Stage->BorderColor = 0x00800000;
    first->Stage->BorderWidth = 2;
    first->Stage->BorderVisible = true;

    TItemBase *logo = NewItem(first, LogoGfx, {PackPoint(30, 30), PackPoint(100, -5), PackPoint(200, 60)});
    logo->FPathSpeed = 4;
    logo->FPathLoop = 2;
    logo->FPathDirType = 2;
    logo->FLapPause = 3;
    TItemBase *runner = NewItem(first, RunnerGfx, {PackPoint(300, 50)});
    TItemBase *greeting = NewItem(first, GreetingGfx, {PackPoint(200, 80), PackPoint(250, 90), PackPoint(300, 80)});
    TItemBase *logo2 = NewItem(first, LogoGfx, {PackPoint(350, 20)});
    Add(first, logo);
    Add(first, runner);
    Add(first, greeting);
    Add(first, logo2);

    auto *sound = new TActionPlaySound(logo);
    sound->SetSound(QStringLiteral("Ding.wav"), true);
    AddEvent(logo, 20, {sound, ItemAction<TActionHideItem>(logo, runner)});
    auto *colour = new TActionChangeColor(logo);
    colour->FColor = 0x0000FFFF;
    AddEvent(logo, 10, {ItemAction<TActionShowItem>(logo, runner), colour});
    auto *url = new TActionGotoURL(logo);
    url->FURL = QStringLiteral("http://www.example.com/offer.html");
    url->FFrame = QStringLiteral("_blank");
    static_cast<TGfxItemBase *>(logo->FGfx)->FUserEvents.Add(url);

    AddEvent(runner, 5, {ItemAction<TActionStopAnim>(runner, runner)});
    AddEvent(runner, 15, {ItemAction<TActionContAnim>(runner, runner), ItemAction<TActionHideItem>(runner, nullptr)});

    auto *toSecond = new TActionGotoScene(greeting);
    toSecond->SetScene(second);
    greeting->FGfx->FUserEvents.Add(toSecond);

    // Items brought in by actions: saved inside the action, listed in the scene.
    TItemBase *added = NewItem(first, LogoGfx, {PackPoint(60, 70), PackPoint(90, 70), PackPoint(120, 40)});
    auto *add = new TActionAddItem(logo2);
    add->SetItem(added);
    Add(first, added);
    TItemBase *replacement = NewItem(first, FooterGfx, {PackPoint(150, 50)});
    auto *replace = new TActionReplaceItem(logo2);
    replace->SetItem(replacement);
    Add(first, replacement);
    AddEvent(logo2, 30, {add, replace});

    // --- Scene 2
    card.LogicalSetScene(second);
    second->Stage->SetColor(0x00303030);
    TItemBase *footer = NewItem(second, FooterGfx, {PackPoint(100, 50), PackPoint(150, 20), PackPoint(200, 50)});
    Add(second, footer);
    auto *toFirst = new TActionGotoScene(footer);
    toFirst->SetScene(first);
    footer->FGfx->FUserEvents.Add(toFirst);
    auto *stop = new TActionStopSound(footer);
    stop->FSoundFile = stop->FSoundName = QStringLiteral("Ding.wav");
    AddEvent(footer, 8, {stop});

    card.FinishLoadedScene(first, card.Scenes);
    card.FinishLoadedScene(second, card.Scenes);
    card.SetScene(first);
}

bool SaveSampleProject(const QString &path)
{
    TTestEnv env;
    RegisterDocumentClasses();
    TCardDocument document;
    document.NewEmptyProject();
    BuildSampleCard(document.Card());
    return document.SaveAs(path);
}
