// The card-building steps shared by the generators of the example cards and
// of the templates (see cardbuild.h).
#include "cardbuild.h"

#include "base/error.h"
#include "base/messages.h"
#include "base/pathmath.h"
#include "base/settings.h"
#include "commands/startup.h"
#include "document/actions.h"
#include "document/card.h"
#include "document/cardfolders.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/registerclasses.h"
#include "document/scene.h"
#include "document/timeactions.h"
#include "media/animimport.h"
#include "media/imageimport.h"
#include "media/libitems.h"
#include "media/magazine.h"
#include "media/soundimport.h"
#include "media/wavefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

TAcceptAllQuestions Answers;
QString SourceDir; // pictures and sounds before they are imported

QString Imported(TMagazine &magazine, int index, const QString &what)
{
    if (index < 0)
        throw SitelarksError(QStringLiteral("cannot import %1").arg(what));
    return magazine.Item(index)->FName;
}

// from what the reader finds.
int ImportSoundFile(const QString &path)
{
    TMagazine &magazine = SoundMagazine();
    const QString name = QFileInfo(path).completeBaseName();
    TWaveTool tool;
    TAudio audio;
    if (!ReadWaveHeader(tool, audio, path))
        return -1;
    const QString file = magazine.Folder() + name + QStringLiteral(".wav");
    QFile::remove(file);
    if (!QFile::copy(path, file))
        throw SitelarksError(QStringLiteral("cannot copy %1").arg(path));
    return AddSoundRecord(magazine, name, QDir::toNativeSeparators(path), audio);
}
} // namespace

QString ImportPicture(const QImage &picture, const QString &name)
{
    const QString path = SourceDir + name + QStringLiteral(".png");
    if (!picture.save(path, "PNG"))
        throw SitelarksError(QStringLiteral("cannot write %1").arg(path));
    return Imported(ImageMagazine(), ImportImageFile(path, Answers), name);
}

QString ImportFrames(const QList<QImage> &frames, const QString &name)
{
    TFileList group;
    group.FBaseName = name;
    for (int i = 0; i < frames.size(); ++i) {
        const QString path = SourceDir + name + QString::number(i + 1) + QStringLiteral(".png");
        if (!frames[i].save(path, "PNG"))
            throw SitelarksError(QStringLiteral("cannot write %1").arg(path));
        group.FFiles.append(path);
    }
    return Imported(AnimMagazine(), ImportAnimation(group, true, 0, 0, 0, Answers), name);
}

// The sound magazine's import: the WAV copied unchanged, its record made
QString ImportSound(const QByteArray &wav, const QString &name)
{
    const QString path = SourceDir + name + QStringLiteral(".wav");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(wav) != wav.size())
        throw SitelarksError(QStringLiteral("cannot write %1").arg(path));
    out.close();
    return Imported(SoundMagazine(), ImportSoundFile(path), name) + QStringLiteral(".wav");
}

// Library media come in as the search window imports them: saved from the
// library, imported, and marked with their library origin.
QString ImportLibraryPicture(const QString &name, const QString &mediaPath)
{
    TLibItemImage item;
    item.FName = name;
    item.FPath = mediaPath;
    const QString temp = Settings().InstanceTempDir + name + QStringLiteral(".BMP");
    if (!item.SaveToFile(temp))
        throw SitelarksError(QStringLiteral("the library has no %1").arg(mediaPath));
    const int index = ImportImageFile(temp, Answers);
    QFile::remove(temp);
    ImageMagazine().SetLibraryOrigin(index, mediaPath);
    return Imported(ImageMagazine(), index, mediaPath);
}

QString ImportLibraryAnimation(const QString &name, const QString &mediaPath, int frames)
{
    TLibItemAnim item;
    item.FName = name;
    item.FPath = mediaPath;
    item.FFrames = frames;
    const QString temp = Settings().InstanceTempDir + name + QStringLiteral(".BMP");
    if (!item.SaveToFile(temp))
        throw SitelarksError(QStringLiteral("the library has no %1").arg(mediaPath));
    TFileList group;
    group.FBaseName = name;
    group.FFiles = {temp};
    const int index = ImportAnimation(group, false, frames, item.FFrameWidth, item.FFrameHeight, Answers);
    QFile::remove(temp);
    AnimMagazine().SetLibraryOrigin(index, mediaPath);
    return Imported(AnimMagazine(), index, mediaPath);
}

QString ImportLibrarySound(const QString &name, const QString &mediaPath)
{
    TLibItemSound item;
    item.FName = name;
    item.FPath = mediaPath;
    const QString temp = Settings().InstanceTempDir + name + QStringLiteral(".WAV");
    if (!item.SaveToFile(temp))
        throw SitelarksError(QStringLiteral("the library has no %1").arg(mediaPath));
    const int index = ImportSoundFile(temp);
    QFile::remove(temp);
    SoundMagazine().SetLibraryOrigin(index, mediaPath);
    return Imported(SoundMagazine(), index, mediaPath) + QStringLiteral(".wav");
}

// ---------------------------------------------------------------- items

// The item joins the scene on the path (its first point is its position).
TItemBase *Place(TScene *scene, TItemBase *item, const QList<QPoint> &path, int speed,
                 TPathType type)
{
    item->FPathPoints.clear();
    for (const QPoint &p : path)
        item->FPathPoints.append(PackPoint(p.x(), p.y()));
    item->FPathSpeed = speed;
    switch (type) {
    case TPathType::StopAtEnd: item->FPathDirType = 0; item->FPathLoop = 0; break;
    case TPathType::Repeat: item->FPathDirType = 0; item->FPathLoop = -1; break;
    case TPathType::ClosedLoop: item->FPathDirType = 1; item->FPathLoop = -1; break;
    case TPathType::BackAndForth: item->FPathDirType = 2; item->FPathLoop = -1; break;
    }
    item->FGfx->CenterHotSpot();
    if (path.size() > 1)
        item->RebuildCurve();
    item->FSavedIndex = qint32(scene->Items.Count());
    scene->Items.Add(item);
    item->AssignInstance();
    return item;
}

TItemBase *Picture(TScene *scene, const QString &media, const QList<QPoint> &path, int speed,
                   TPathType type)
{
    auto *item = new TItemBase(scene);
    auto *image = new TItemImage(item);
    item->SetGfx(image);
    image->SetImageMedia(ImageFolder(), media);
    return Place(scene, item, path, speed, type);
}

TItemBase *Animation(TScene *scene, const QString &media, int frames, int tempo, const QList<QPoint> &path,
                     int speed, TPathType type)
{
    auto *item = new TItemBase(scene);
    auto *anim = new TItemAnim(item);
    item->SetGfx(anim);
    anim->SetAnimMedia(AnimationFolder(), media, frames);
    anim->Tempo = tempo;
    anim->AnimTempoLoop = 0;
    return Place(scene, item, path, speed, type);
}

TItemBase *Text(TScene *scene, const QStringList &lines, const TTextLook &look, const QList<QPoint> &path,
                int speed, TPathType type)
{
    auto *item = new TItemBase(scene);
    auto *text = new TItemText(item);
    item->SetGfx(text);
    text->Font.Name = look.Font;
    text->Font.Size = look.Size;
    text->Font.Color = look.Color;
    text->TextStyle = look.Style;
    text->TextAlign = quint8(look.Align);
    text->Spacing = 0;
    for (TTextEffect effect : look.Effects)
        text->SetEffect(effect, true);
    text->EffectsEnabled = !look.Effects.isEmpty();
    text->EffectDelay = look.EffectDelay;
    text->SetLines(lines);
    return Place(scene, item, path, speed, type);
}

TTimeActions *At(TItemBase *item, int frame, const QList<TActionBase *> &actions)
{
    auto *event = new TTimeActions(item);
    event->FTime = frame << 16;
    for (TActionBase *action : actions)
        event->FActions.Add(action);
    item->FTimedEvents.Add(event);
    return event;
}

void OnClick(TItemBase *item, TActionBase *action)
{
    item->FGfx->FUserEvents.Add(action);
}

TActionPlaySound *PlaySound(TItemBase *owner, const QString &file)
{
    auto *action = new TActionPlaySound(owner);
    action->SetSound(file, false);
    return action;
}

TActionGotoScene *GotoScene(TItemBase *owner, TScene *scene)
{
    auto *action = new TActionGotoScene(owner);
    action->SetScene(scene);
    return action;
}

TActionGotoURL *GotoUrl(TItemBase *owner, const QString &url)
{
    auto *action = new TActionGotoURL(owner);
    action->FURL = url;
    action->FFrame = QStringLiteral("_blank");
    return action;
}

void StartCard(TCard &card, int width, int height)
{
    card.CardWidth = width;
    card.CardHeight = height;
}

void FinishCard(TCard &card)
{
    for (qsizetype i = 0; i < card.SceneCount(); ++i)
        card.FinishLoadedScene(card.SceneAt(i), card.Scenes);
    card.SetScene(card.SceneAt(0));
}

void SaveCard(TCardDocument &document, const QString &path)
{
    if (!document.SaveAs(path))
        throw SitelarksError(QStringLiteral("cannot save %1").arg(path));
    std::printf("%s\n", qPrintable(QDir::toNativeSeparators(path)));
}

int RunCardTool(int argc, char *argv[], const char *usage,
                const std::function<void(TCardDocument &, const QString &, const QStringList &)> &build)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    QTemporaryDir scratch;
    SetMessageHandler([](const QString &title, const QString &text) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title.toLower()), qPrintable(text));
    });
    try {
        if (!scratch.isValid())
            throw SitelarksError(QStringLiteral("cannot create a temporary folder"));
        // The build's installation settings, no user settings of this machine.
        TSettingsLocation location;
        location.ApplicationDir = QDir(args[args.size() - 2]).absolutePath() + u'/';
        location.UserIniPath = scratch.filePath(QStringLiteral("user.ini"));
        location.TempParentDir = scratch.filePath(QStringLiteral("tmp")) + u'/';
        InitApplication(location);
        RegisterDocumentClasses();
        SourceDir = scratch.filePath(QStringLiteral("media")) + u'/';
        QDir().mkpath(SourceDir);
        const QString out = QDir(args.last()).absolutePath() + u'/';
        QDir().mkpath(out);
        {
            TCardDocument document;
            build(document, out, args.mid(1, args.size() - 3));
        }
        ShutdownApplication();
    } catch (const SitelarksError &e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.Text()));
        ShutdownApplication();
        return 1;
    }
    return 0;
}
