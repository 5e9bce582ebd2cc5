#pragma once
// Building cards in tests: a started core with the document classes and the
// card's media folders, pictures written into those folders, and short ways
// to make items, events and actions the way the editor's commands do.
#include "document/actions.h"
#include "document/card.h"
#include "document/cardfolders.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/itemtext.h"
#include "document/maskedbitmap.h"
#include "document/registerclasses.h"
#include "document/scene.h"
#include "document/stage.h"
#include "document/textstr.h"
#include "document/timeactions.h"
#include "base/pathmath.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <memory>

// A started core with the document classes registered and the "Image",
// "Animation" and "Sound" folders in the instance temp directory.
class TCardTestEnv
{
public:
    TCardTestEnv()
    {
        RegisterDocumentClasses();
        for (const char *folder : {"Image", "Animation", "Sound"})
            QDir().mkpath(FEnv.TempDir() + QLatin1String(folder));
    }
    const TTestEnv &Env() const { return FEnv; }

private:
    TTestEnv FEnv;
};

// The settings that new cards and items take (and the transparent colour)
// back at their defaults, copied into the text defaults as at start-up, so
// that an earlier test's choices do not reach the records of the next one.
inline void ResetLookSettings()
{
    TSettings &s = Settings();
    s.TransparentColor = 0x0000FF00;
    s.StageColor = 0x00FFFFFF;
    s.BorderColor = 0x00800000;
    s.BorderWidth = 3;
    s.BorderVisible = false;
    s.TileStyle = 0;
    s.StageWidth = 468;
    s.StageHeight = 120;
    s.PathLoop = -1;
    s.PathDirType = 0;
    s.PathSpeed = 5;
    s.FontName = QStringLiteral("Times New Roman");
    s.FontSize = 18;
    s.FontColor = 0;
    s.FontSpacing = 0;
    s.FontStyle = 0;
    s.FontAlign = 0;
    s.AnimTempo = 3;
    s.AnimLoop = 0;
    CopyTextDefaultsFromSettings();
}

// A bitmap of the given size in a media folder, so that items find real pictures.
inline void WritePicture(const QString &folder, const QString &name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(folder + name + QStringLiteral(".bmp"), "BMP");
}

// A new item with a graphic of class G, placed at (x, y), as the stage does it.
template <class G> G *NewGraphicItem(TScene *scene, int x, int y, TItemBase **itemOut = nullptr)
{
    auto *item = new TItemBase(scene);
    auto *gfx = new G(item);
    item->SetGfx(gfx);
    item->FPathPoints[0] = PackPoint(x, y);
    if (itemOut)
        *itemOut = item;
    return gfx;
}

inline TItemBase *AddImageItem(TScene *scene, const QString &media, int x, int y)
{
    TItemBase *item = nullptr;
    NewGraphicItem<TItemImage>(scene, x, y, &item)->SetImageMedia(ImageFolder(), media);
    scene->Items.Add(item);
    item->AssignInstance();
    return item;
}

inline TItemBase *AddAnimItem(TScene *scene, const QString &media, int frames, int x, int y)
{
    TItemBase *item = nullptr;
    NewGraphicItem<TItemAnim>(scene, x, y, &item)->SetAnimMedia(AnimationFolder(), media, frames);
    scene->Items.Add(item);
    item->AssignInstance();
    return item;
}

inline TItemBase *AddTextItem(TScene *scene, const QStringList &lines, int x, int y)
{
    TItemBase *item = nullptr;
    NewGraphicItem<TItemText>(scene, x, y, &item)->SetLines(lines);
    scene->Items.Add(item);
    item->AssignInstance();
    return item;
}

inline TTimeActions *AddTimedEvent(TItemBase *item, qint32 frame)
{
    auto *event = new TTimeActions(item);
    event->FTime = frame * 65536;
    item->FTimedEvents.Add(event);
    return event;
}

// An action of class A owned by item, appended to list and bound to it.
template <class A> A *AddAction(TItemBase *item, TBaseObjectCont &list, bool userFlag)
{
    auto *action = new A(item);
    list.Add(action);
    action->Bind(&list, userFlag);
    return action;
}

inline TBaseObjectCont &UserEvents(TItemBase *item)
{
    return item->FGfx->FUserEvents;
}

// A change-colour action of the given colour, as the new-action window makes it.
inline TActionChangeColor *AddColorAction(TItemBase *item, TBaseObjectCont &list, TColor color, bool userFlag = false)
{
    auto *action = AddAction<TActionChangeColor>(item, list, userFlag);
    action->FColor = color;
    return action;
}

// A timed event at frame holding one change-colour action, sorted into the item's list.
inline TTimeActions *EventWithColor(TItemBase *item, qint32 frame, TColor color)
{
    TTimeActions *event = AddTimedEvent(item, frame);
    SortTimedEvents(item);
    AddColorAction(item, event->FActions, color);
    return event;
}

// The whole frames of an item's timed events, in list order.
inline QList<qint32> FramesOf(const TItemBase *item)
{
    QList<qint32> frames;
    for (TBaseObject *object : item->FTimedEvents.List)
        frames.append(static_cast<TTimeActions *>(object)->FTime / 65536);
    return frames;
}

// The colours of an event made only of change-colour actions, in order.
inline QList<TColor> ColorsOf(const TTimeActions *event)
{
    QList<TColor> colors;
    for (TBaseObject *object : event->FActions.List)
        colors.append(static_cast<TActionChangeColor *>(object)->FColor);
    return colors;
}

// The card body as the lines of a memory stream.
inline QStringList CardLines(const TCard &card)
{
    TTextStrMem stream;
    card.WriteCardBody(stream);
    return stream.FLines;
}

// The card body written to a card file; answers the file's text.
inline QByteArray WriteCardFile(const TCard &card, const QString &path)
{
    TTextStrFile stream(path);
    stream.Rewrite();
    card.WriteCardBody(stream);
    stream.Close();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

inline void ReadCardFile(TCard &card, const QString &path, bool oldFormat = false)
{
    TTextStrFile stream(path);
    stream.OldFormat = oldFormat;
    stream.Reset();
    card.ReadCardBody(stream);
}

inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

inline void WriteFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Lines joined with CR LF, each one ended, as a card file holds them.
inline QByteArray CrLfText(const QStringList &lines)
{
    QByteArray text;
    for (const QString &line : lines)
        text += line.toUtf8() + "\r\n";
    return text;
}
