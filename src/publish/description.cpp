#include "publish/description.h"

#include "document/actionbase.h"
#include "document/card.h"
#include "base/error.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/itemtext.h"
#include "document/maskedbitmap.h"
#include "document/scene.h"
#include "document/stage.h"
#include "document/textstr.h"
#include "document/timeactions.h"
#include "base/pathmath.h"
#include "publish/baselines.h"
#include "publish/exportlists.h"
#include "publish/exportpaths.h"
#include "base/datafiles.h"

#include <cmath>

qint32 JavaColor(TColor color)
{
    return qint32(ColorToRgb(color) & 0x00FFFFFF);
}

QString JavaFontName(const QString &fontName)
{
    if (fontName == QLatin1String("Courier New"))
        return QStringLiteral("Courier");
    if (fontName == QLatin1String("MS Sans Serif"))
        return QStringLiteral("Dialog");
    if (fontName == QLatin1String("Arial"))
        return QStringLiteral("Helvetica");
    if (fontName == QLatin1String("Times New Roman"))
        return QStringLiteral("TimesRoman");
    if (DataLists().FontNames.contains(fontName))
        return fontName;
    return QStringLiteral("TimesRoman");
}

int TextPixelSize(qint32 pointSize)
{
    return int(std::lround(double(pointSize) * 96.0 / 72.0));
}

QString DescriptionString(const QStringList &lines)
{
    QString result;
    qsizetype length = 0;
    for (const QString &line : lines)
        length += line.size() + 1;
    result.reserve(length + length / 8);
    for (const QString &line : lines) {
        QStringView value = line;
        if (value.isEmpty())
            value = u"0";
        else if (value.front() == u'\'')
            value = value.size() > 1 ? value.mid(1, value.size() - 2) : QStringView();
        for (QChar c : value) {
            if (c == u'"')
                result += QLatin1String("/q");
            else if (c == u';')
                result += QLatin1String("/c");
            else
                result += c;
        }
        result += u';';
    }
    if (!result.isEmpty())
        result.chop(1);
    return result;
}

namespace {

// Halves go to the even neighbour.
int RoundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

} // namespace

QList<int> TextLineOffsets(const TItemText &text)
{
    QList<int> offsets(text.FLines.size(), 0);
    const bool aligned = text.TextAlign == 1 || text.TextAlign == 2;
    if (!aligned || (text.EffectsEnabled && text.Effects != 0))
        return offsets;
    // Each line is measured by the text layout itself, as a text of that one
    // line in the same font, so that the widest line gets 0.
    TItemText measure;
    measure.Font = text.Font;
    measure.TextStyle = text.TextStyle;
    measure.Spacing = text.Spacing;
    const int widest = text.FTextWidth;
    for (qsizetype i = 0; i < text.FLines.size(); ++i) {
        measure.FLines = QStringList{text.FLines[i]};
        measure.MeasureText();
        const int room = widest - measure.FTextWidth;
        offsets[i] = text.TextAlign == 1 ? room : RoundHalfEven(room * 0.5);
    }
    return offsets;
}

// ------------------------------------------------------------------ writer

TDescriptionWriter::TDescriptionWriter(const TCard &card, TTextStr &stream, TExportLists &lists)
    : FCard(card), FStream(stream), FLists(lists)
{
    FStream.Mode = smApplet;
}

void TDescriptionWriter::Int(qint32 value)
{
    FStream.WriteLn(QString(), value);
}

void TDescriptionWriter::Text(const QString &value)
{
    if (value.startsWith(u'\''))
        FStream.WriteLn(QString(), u'\'' + value + u'\'');
    else
        FStream.WriteLn(QString(), value);
}

void TDescriptionWriter::WriteCard(const QString &baseName)
{
    Text(baseName + QStringLiteral("/ver970815"));
    Int(qint32(FCard.SceneCount()));
    for (qsizetype i = 0; i < FCard.SceneCount(); ++i)
        WriteScene(FCard.SceneAt(i));
}

void TDescriptionWriter::WriteScene(const TScene *scene)
{
    const TStage *stage = scene->Stage;
    FStream.WriteLn(QString(), QChar(u'S'));
    Text(scene->Name());
    Int(JavaColor(stage->Color));
    if (!stage->TileName.isEmpty()) {
        Text(ReplaceIllegalHtmlChars(stage->TileName) + QStringLiteral(".gif"));
        FLists.AddImage(stage->TileName);
    } else {
        Int(0);
    }
    Int(stage->TileStyle == tsTile ? 1 : 0);
    Int(JavaColor(stage->BorderColor));
    Int(stage->BorderVisible ? stage->BorderWidth : 0);

    QList<const TItemBase *> own;
    for (const TBaseObject *object : scene->Items.List) {
        const auto *item = static_cast<const TItemBase *>(object);
        if (!item->FAddedBy)
            own.append(item);
    }
    // The player expects one more item after the scene's own: a placeholder
    // picture at the centre of the stage, counted as the last of the items.
    const qint32 closingPosition = qint32(scene->Items.Count());
    Int(closingPosition + 1);
    Int(qint32(own.size()) + 1);
    for (const TItemBase *item : own)
        WriteItem(item, qint32(scene->Items.IndexOf(item)));

    TItemBase closing(const_cast<TScene *>(scene));
    closing.SetGfx(new TItemImage(&closing));
    closing.FPathPoints = {PackPoint(FCard.CardWidth / 2, FCard.CardHeight / 2)};
    WriteItem(&closing, closingPosition);
}

void TDescriptionWriter::WriteItem(const TItemBase *item, qint32 position)
{
    const TGfxItemBase *graphic = item->FGfx;
    if (!graphic)
        throw SitelarksError(QStringLiteral("An item without a graphic cannot be published"));
    const auto *text = dynamic_cast<const TItemText *>(graphic);
    const auto *anim = dynamic_cast<const TItemAnim *>(graphic);

    FStream.WriteLn(QString(), QChar(text ? u'T' : u'G'));
    if (item->FName.trimmed().isEmpty())
        Text(QStringLiteral("NoName"));
    else if (text)
        FStream.WriteLn(QString(), u'\'' + item->DisplayName() + u'\'');
    else
        Text(item->DisplayName());
    Int(position);
    Int(item->FPathSpeed);
    Int(qint32(item->FPathPoints.size() / 2));
    const int baseline = text ? WindowsFontBaseline(text->Font.Name, TextPixelSize(text->Font.Size)) : 0;
    const int halfWidth = graphic->GetWidth() / 2, halfHeight = graphic->GetHeight() / 2;
    for (qint32 point : item->FPathPoints) {
        Int(PointX(point) - halfWidth);
        Int(PointY(point) + baseline - halfHeight);
    }
    Int(item->FPathLoop == -1 && item->FPathDirType == 0 ? 0 : qint32(item->FPathDirType) - 1);
    Int(anim ? anim->Tempo : text ? text->EffectDelay : 1);

    const bool userEvents = !graphic->FUserEvents.IsEmpty();
    Int(qint32(item->FTimedEvents.Count()) + (userEvents ? 1 : 0));
    for (const TBaseObject *object : item->FTimedEvents.List) {
        const auto *event = static_cast<const TTimeActions *>(object);
        Int(event->FTime >> 16);
        Int(qint32(event->FActions.Count()));
        WriteActionList(event->FActions.List);
    }
    if (userEvents) {
        Int(-1);
        Int(qint32(graphic->FUserEvents.Count()));
        WriteActionList(graphic->FUserEvents.List);
    }
    WriteGraphic(graphic);
}

void TDescriptionWriter::WriteActionList(const QList<TBaseObject *> &actions)
{
    for (const TBaseObject *action : actions)
        WriteAction(static_cast<const TActionBase *>(action));
}

void TDescriptionWriter::WriteGraphic(const TGfxItemBase *graphic)
{
    if (const auto *text = dynamic_cast<const TItemText *>(graphic)) {
        WriteText(text);
        return;
    }
    const auto *image = dynamic_cast<const TItemImage *>(graphic);
    if (!image)
        throw SitelarksError(QStringLiteral("A graphic of class %1 cannot be published").arg(graphic->ClassName()));
    const auto *anim = dynamic_cast<const TItemAnim *>(graphic);
    const int frames = image->FPicture ? image->FPicture->FrameCount() : 0;
    Text(ReplaceIllegalHtmlChars(image->FMediaName) + QStringLiteral(".gif"));
    Int(0);
    Int(0);
    Int(image->GetWidth());
    Int(image->GetHeight());
    if (!anim) {
        Int(frames);
        FLists.AddImage(image->FMediaName);
        return;
    }
    // A tenth more tells the player that the animation runs once.
    if (anim->AnimTempoLoop == 1)
        FStream.WriteLn(QString(), double(frames) + 0.1);
    else
        Int(frames);
    FLists.AddAnimation(image->FMediaName);
}

void TDescriptionWriter::WriteText(const TItemText *text)
{
    Int(qint32(text->FLines.size()));
    const QList<int> offsets = TextLineOffsets(*text);
    for (qsizetype i = 0; i < text->FLines.size(); ++i) {
        const QString &line = text->FLines[i];
        FStream.WriteLn(QString(), line.isEmpty() ? QStringLiteral(" ") : u'\'' + line + u'\'');
        Int(offsets[i]);
    }
    Int(JavaColor(text->Font.Color));
    const QString javaFont = JavaFontName(text->Font.Name);
    const int pixels = TextPixelSize(text->Font.Size);
    Text(javaFont);
    Int(pixels);
    Int(text->TextStyle);
    Int(text->Spacing);
    for (TTextEffect effect : {teBlink, TeTolaat, teElastic, teTypeWriter, teShrink})
        Int(text->EffectsEnabled && text->HasEffect(effect) ? 1 : 0);
    Int(JavaFontBaseline(javaFont, pixels) - 1);
    FLists.TextBoxes.append(QStringLiteral("%1,%2,%3")
                                .arg(text->GetWidth())
                                .arg(text->GetHeight())
                                .arg(WindowsFontBaseline(text->Font.Name, pixels)));
}

// ------------------------------------------------------------------ entry points

QStringList DescriptionLines(const TCard &card, const QString &baseName, TExportLists &lists)
{
    lists.Clear();
    TTextStrMem stream;
    TDescriptionWriter writer(card, stream, lists);
    writer.WriteCard(baseName);
    return stream.FLines;
}

QString BuildDescription(const TCard &card, const QString &baseName, TExportLists &lists)
{
    return DescriptionString(DescriptionLines(card, baseName, lists));
}
