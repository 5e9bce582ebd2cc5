// sitelarks-cli info: what a project holds, as text or as JSON.
#include "cli/cardsession.h"
#include "cli/verbs.h"
#include "document/actionbase.h"
#include "document/gfxitem.h"
#include "document/itembase.h"
#include "document/scene.h"
#include "document/stage.h"
#include "document/timeactions.h"
#include "media/magazine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

const char *const PathTypes[] = {"restart", "closed loop", "back and forth"};

QString PathType(quint8 type)
{
    return type < 3 ? QString::fromLatin1(PathTypes[type]) : QString::number(type);
}

QJsonArray ActionDescriptions(const TBaseObjectCont &actions)
{
    QJsonArray list;
    for (TBaseObject *action : actions.List)
        list.append(static_cast<TActionBase *>(action)->UserDesc());
    return list;
}

QJsonObject ItemInfo(const TItemBase *item)
{
    QJsonArray points;
    for (qint32 p : item->FPathPoints)
        points.append(QJsonArray{qint16(p & 0xFFFF), qint16(quint32(p) >> 16)});
    QJsonArray timed;
    for (TBaseObject *object : item->FTimedEvents.List) {
        const auto *event = static_cast<TTimeActions *>(object);
        timed.append(QJsonObject{{"time", event->FTime / 65536.0}, {"actions", ActionDescriptions(event->FActions)}});
    }
    QJsonObject info{{"name", item->DisplayName()},
                     {"kind", item->ClassDesc()},
                     {"media", item->MediaName()},
                     {"pathPoints", points},
                     {"speed", item->FPathSpeed},
                     {"pathType", PathType(item->FPathDirType)},
                     {"loop", item->FPathLoop},
                     {"lapPause", item->FLapPause},
                     {"timedEvents", timed},
                     {"userEvents", item->FGfx ? ActionDescriptions(item->FGfx->FUserEvents) : QJsonArray()}};
    if (item->FAddedBy)
        info.insert("addedByAction", true);
    return info;
}

QJsonObject SceneInfo(const TScene *scene)
{
    const TStage *stage = scene->Stage;
    const QJsonObject stageInfo{{"color", qint64(stage->Color)},
                                {"picture", stage->TileName},
                                {"tileStyle", stage->TileStyle == tsBackground ? "background" : "tile"},
                                {"borderColor", qint64(stage->BorderColor)},
                                {"borderWidth", stage->BorderWidth},
                                {"borderVisible", stage->BorderVisible}};
    QJsonArray items;
    for (qsizetype i = 0; i < scene->Items.Count(); ++i)
        items.append(ItemInfo(scene->ItemAt(i)));
    return {{"name", scene->Name()}, {"stage", stageInfo}, {"items", items}};
}

QJsonArray MagazineInfo(const TMagazine &magazine)
{
    QJsonArray records;
    for (int i = 0; i < magazine.Count(); ++i) {
        const TBaseMediaDB *r = magazine.Item(i);
        QJsonObject record{{"name", r->FName},     {"file", r->FFileName},     {"origin", r->FOrigin},
                           {"format", r->FFormatName}, {"size", r->FFileSize}, {"used", r->FTimesUsed},
                           {"removed", r->FRemoved}};
        if (const auto *image = dynamic_cast<const TImageDB *>(r)) {
            record.insert("width", image->FWidth);
            record.insert("height", image->FHeight);
            record.insert("bitsPerPixel", image->FBitsPerPixel);
            record.insert("flipName", image->FFlipName);
        }
        if (const auto *anim = dynamic_cast<const TAnimDB *>(r)) {
            record.insert("frames", anim->FFrames);
            record.insert("frameWidth", anim->FFrameWidth);
            record.insert("frameHeight", anim->FFrameHeight);
        }
        if (const auto *sound = dynamic_cast<const TSoundDB *>(r)) {
            record.insert("length", sound->FLength);
            record.insert("sampleRate", sound->FSampleRate);
            record.insert("bitsPerSample", sound->FBitsPerSample);
            record.insert("channels", sound->FChannels);
        }
        records.append(record);
    }
    return records;
}

QJsonObject CardInfo(const TCardDocument &document)
{
    const TCard &card = document.Card();
    QJsonArray scenes;
    for (qsizetype i = 0; i < card.SceneCount(); ++i)
        scenes.append(SceneInfo(card.SceneAt(i)));
    return {{"file", document.ProjectFile},
            {"width", card.CardWidth},
            {"height", card.CardHeight},
            {"scenes", scenes},
            {"magazines",
             QJsonObject{{"image", MagazineInfo(ImageMagazine())},
                         {"animation", MagazineInfo(AnimMagazine())},
                         {"sound", MagazineInfo(SoundMagazine())}}}};
}

// ------------------------------------------------------------ text form

QString Colour(const QJsonValue &value)
{
    return QStringLiteral("$%1").arg(quint32(value.toInteger()), 8, 16, QLatin1Char('0')).toUpper();
}

QString Number(double value)
{
    return QString::number(value, 'g', 10);
}

void AppendItem(QString &out, int index, const QJsonObject &item)
{
    QStringList points;
    for (const QJsonValue &p : item["pathPoints"].toArray())
        points << QStringLiteral("(%1,%2)").arg(p[0].toInt()).arg(p[1].toInt());
    out += QStringLiteral("    %1. %2 \"%3\"%4\n")
               .arg(index)
               .arg(item["kind"].toString(), item["name"].toString(),
                    item["addedByAction"].toBool() ? QStringLiteral(" (added by an action)") : QString());
    out += QStringLiteral("       path: %1 point(s) %2, speed %3, %4, loop %5, pause %6\n")
               .arg(points.size())
               .arg(points.join(u' '))
               .arg(item["speed"].toInt())
               .arg(item["pathType"].toString())
               .arg(item["loop"].toInt())
               .arg(item["lapPause"].toInt());
    for (const QJsonValue &event : item["timedEvents"].toArray()) {
        QStringList actions;
        for (const QJsonValue &a : event["actions"].toArray())
            actions << a.toString();
        out += QStringLiteral("       at %1: %2\n").arg(Number(event["time"].toDouble()), actions.join(QStringLiteral("; ")));
    }
    for (const QJsonValue &a : item["userEvents"].toArray())
        out += QStringLiteral("       on click: %1\n").arg(a.toString());
}

void AppendMagazine(QString &out, const QString &title, const QJsonArray &records)
{
    out += QStringLiteral("%1 magazine: %2 record(s)\n").arg(title).arg(records.size());
    for (const QJsonValue &value : records) {
        const QJsonObject r = value.toObject();
        QString detail;
        if (r.contains("frames"))
            detail = QStringLiteral("%1 frame(s) of %2 x %3").arg(r["frames"].toInt()).arg(r["frameWidth"].toInt()).arg(r["frameHeight"].toInt());
        else if (r.contains("width"))
            detail = QStringLiteral("%1 x %2, %3 bits").arg(r["width"].toInt()).arg(r["height"].toInt()).arg(r["bitsPerPixel"].toInt());
        else
            detail = QStringLiteral("%1 s, %2 Hz, %3 bits, %4 channel(s)")
                         .arg(Number(r["length"].toDouble()))
                         .arg(r["sampleRate"].toInt())
                         .arg(r["bitsPerSample"].toInt())
                         .arg(r["channels"].toInt());
        out += QStringLiteral("  %1: %2, %3, %4 byte(s), used %5%6, from %7\n")
                   .arg(r["name"].toString(), r["file"].toString(), detail)
                   .arg(r["size"].toInteger())
                   .arg(r["used"].toInt())
                   .arg(r["removed"].toBool() ? QStringLiteral(", removed") : QString(), r["origin"].toString());
    }
}

QString CardText(const QJsonObject &info)
{
    const QJsonArray scenes = info["scenes"].toArray();
    QString out = QStringLiteral("Card %1: %2 x %3 pixels, %4 scene(s)\n")
                      .arg(info["file"].toString())
                      .arg(info["width"].toInt())
                      .arg(info["height"].toInt())
                      .arg(scenes.size());
    for (const QJsonValue &value : scenes) {
        const QJsonObject scene = value.toObject();
        const QJsonObject stage = scene["stage"].toObject();
        const QJsonArray items = scene["items"].toArray();
        out += scene["name"].toString() + u'\n';
        out += QStringLiteral("  stage: colour %1, picture \"%2\" (%3), border %4 px %5 %6\n")
                   .arg(Colour(stage["color"]), stage["picture"].toString(), stage["tileStyle"].toString())
                   .arg(stage["borderWidth"].toInt())
                   .arg(Colour(stage["borderColor"]),
                        stage["borderVisible"].toBool() ? QStringLiteral("shown") : QStringLiteral("hidden"));
        out += QStringLiteral("  items: %1\n").arg(items.size());
        for (qsizetype i = 0; i < items.size(); ++i)
            AppendItem(out, int(i + 1), items[i].toObject());
    }
    const QJsonObject magazines = info["magazines"].toObject();
    AppendMagazine(out, QStringLiteral("Image"), magazines["image"].toArray());
    AppendMagazine(out, QStringLiteral("Animation"), magazines["animation"].toArray());
    AppendMagazine(out, QStringLiteral("Sound"), magazines["sound"].toArray());
    return out;
}

int RunInfo(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("card"), QStringLiteral("The project file (.orv)."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Writes JSON instead of text."));
    parser.addOption(json);
    if (!ParseVerbArguments(parser, args, 1, 1))
        return 0;
    TCardSession session(TCardUse::OnlyReads, parser.positionalArguments().first());
    if (!session.Open(parser.positionalArguments().first()))
        return 1;
    const QJsonObject info = CardInfo(session.Document());
    const QByteArray out = parser.isSet(json) ? QJsonDocument(info).toJson(QJsonDocument::Indented) : CardText(info).toUtf8();
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}

} // namespace

SITELARKS_CLI_VERB_WITHOUT_FONTS(info, "info CARD.orv [--json]",
                   "Shows a project's card: size, scenes, stages, items with paths and events, and magazines.", RunInfo)
