#pragma once
// Building cards with the core's own operations, the way the editor builds
// them: media imported into the magazines (drawn pictures, frames, sounds,
// library media), items placed on motion paths, timed and click events with
// their actions. Shared by the generators of the example cards and of the
// templates:
//
//     int main(int argc, char *argv[])
//     {
//         return RunCardTool(argc, argv, "sitelarks-genx APP_DIR OUT",
//                            [](TCardDocument &doc, const QString &out, const QStringList &) {
//             doc.NewEmptyProject();
//             TCard &card = doc.Card();
//             StartCard(card, 468, 60);
//             Text(card.SceneAt(0), {"Hello"}, TTextLook{}, {{234, 30}});
//             FinishCard(card);
//             SaveCard(doc, out + "hello.orv");
//         });
//     }
#include "base/colors.h"
#include "commands/carddocument.h"
#include "document/itemtext.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

class TActionBase;
class TActionGotoScene;
class TActionGotoURL;
class TActionPlaySound;
class TCard;
class TItemBase;
class TScene;
class TTimeActions;

// Imports: each answers the medium's name in its magazine (sounds with ".wav").
QString ImportPicture(const QImage &picture, const QString &name);
QString ImportFrames(const QList<QImage> &frames, const QString &name);
QString ImportSound(const QByteArray &wav, const QString &name);
// Library media, as the search window imports them.
QString ImportLibraryPicture(const QString &name, const QString &mediaPath);
QString ImportLibraryAnimation(const QString &name, const QString &mediaPath, int frames);
QString ImportLibrarySound(const QString &name, const QString &mediaPath);

enum class TPathType { StopAtEnd, Repeat, ClosedLoop, BackAndForth };

// The item joins the scene on the path (its first point is its position).
TItemBase *Place(TScene *scene, TItemBase *item, const QList<QPoint> &path, int speed = 3,
                 TPathType type = TPathType::Repeat);
TItemBase *Picture(TScene *scene, const QString &media, const QList<QPoint> &path, int speed = 3,
                   TPathType type = TPathType::Repeat);
TItemBase *Animation(TScene *scene, const QString &media, int frames, int tempo, const QList<QPoint> &path,
                     int speed = 3, TPathType type = TPathType::Repeat);

struct TTextLook
{
    QString Font = QStringLiteral("Arial");
    int Size = 12;
    TColor Color = 0;
    int Style = 0; // bit 0 bold, bit 1 italic
    int Align = 0; // 0 left, 1 right, 2 centre
    QList<TTextEffect> Effects;
    int EffectDelay = 1;
};

TItemBase *Text(TScene *scene, const QStringList &lines, const TTextLook &look, const QList<QPoint> &path,
                int speed = 3, TPathType type = TPathType::Repeat);

constexpr TColor Rgb(int r, int g, int b)
{
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}

// Events and actions.
TTimeActions *At(TItemBase *item, int frame, const QList<TActionBase *> &actions);
void OnClick(TItemBase *item, TActionBase *action);
template <class A> A *ItemAction(TItemBase *owner, TItemBase *target)
{
    auto *action = new A(owner);
    action->SetItem(target);
    return action;
}
TActionPlaySound *PlaySound(TItemBase *owner, const QString &file);
TActionGotoScene *GotoScene(TItemBase *owner, TScene *scene);
TActionGotoURL *GotoUrl(TItemBase *owner, const QString &url);

// The card's size before its items; the scenes finished as a loaded card's.
void StartCard(TCard &card, int width, int height);
void FinishCard(TCard &card);

// Saves the document under path (printed) or throws.
void SaveCard(TCardDocument &document, const QString &path);

// The main of a generator "TOOL [OPTION...] APP_DIR OUT_FOLDER": starts the
// core on the application directory's installation settings with scratch
// user settings and temp folders, calls build(document, out folder
// "/"-ended, options) and shuts down. Answers the exit code (2 for too few
// arguments, 1 after an error).
int RunCardTool(int argc, char *argv[], const char *usage,
                const std::function<void(TCardDocument &, const QString &, const QStringList &)> &build);
