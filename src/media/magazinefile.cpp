#include "media/magazinefile.h"

#include "base/error.h"
#include "base/medianames.h"

#include <QLocale>
#include <climits>

namespace {

const QString TrueText = QStringLiteral("TRUE");
const QString FalseText = QStringLiteral("FALSE");
const QString BlockPrefix = QStringLiteral("ItemDB ");

qint64 ParseInteger(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        throw SitelarksError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

int ParseInt(const QString &text)
{
    const qint64 value = ParseInteger(text);
    if (value < INT_MIN || value > INT_MAX)
        throw SitelarksError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return int(value);
}

// Line k (1-based) of the block whose first line is at index first; a block
// cut short by the end of the file reads empty lines.
class TBlock
{
public:
    TBlock(const QStringList &lines, qsizetype first) : FLines(lines), FFirst(first) {}
    QString Line(int k) const
    {
        const qsizetype i = FFirst + k - 1;
        return i < FLines.size() ? FLines[i] : QString();
    }

private:
    const QStringList &FLines;
    qsizetype FFirst;
};

std::unique_ptr<TBaseMediaDB> ParseBlock(const TBlock &block, TMagazineKind kind)
{
    std::unique_ptr<TBaseMediaDB> record = NewMediaRecord(kind);
    record->FOrigin = block.Line(2);
    record->FFormatName = block.Line(3);
    record->FFileName = ExtractFileNamePart(block.Line(4));
    record->FName = block.Line(5);
    record->FClassName = block.Line(6);
    record->FFileSize = ParseInteger(block.Line(7));
    record->FTimesUsed = 0;
    if (kind == TMagazineKind::Sound) {
        auto *sound = static_cast<TSoundDB *>(record.get());
        sound->FLength = ParseSoundLength(block.Line(8));
        sound->FSampleRate = ParseInt(block.Line(9));
        sound->FBitsPerSample = ParseInt(block.Line(10));
        sound->FChannels = ParseInt(block.Line(11));
        sound->FRemoved = block.Line(12) == TrueText;
        return record;
    }
    auto *image = static_cast<TImageDB *>(record.get());
    image->FWidth = ParseInt(block.Line(8));
    image->FHeight = ParseInt(block.Line(9));
    image->FBitsPerPixel = ParseInt(block.Line(10));
    image->FFlipName = block.Line(11);
    const QString removed = block.Line(12);
    image->FRemoved = removed == TrueText;
    if (kind == TMagazineKind::Anim) {
        auto *anim = static_cast<TAnimDB *>(record.get());
        // Older files have no removed line: the numbers start one line earlier.
        const int first = removed == TrueText || removed == FalseText ? 13 : 12;
        anim->FFrameWidth = ParseInt(block.Line(first));
        anim->FFrameHeight = ParseInt(block.Line(first + 1));
        anim->FFrames = ParseInt(block.Line(first + 2));
    }
    return record;
}

} // namespace

std::unique_ptr<TBaseMediaDB> NewMediaRecord(TMagazineKind kind)
{
    switch (kind) {
    case TMagazineKind::Anim: return std::make_unique<TAnimDB>();
    case TMagazineKind::Sound: return std::make_unique<TSoundDB>();
    default: return std::make_unique<TImageDB>();
    }
}

TMediaRecords ParseMagazineLines(const QStringList &lines, TMagazineKind kind)
{
    // The next block starts after the lines of this one at the earliest: a
    // name or origin that reads like a block header ("ItemDB 1") is a field.
    const qsizetype blockLines = kind == TMagazineKind::Anim ? 14 : 12; // older animation blocks are shortest
    TMediaRecords records;
    qsizetype from = 0;
    for (int n = 0;; ++n) {
        const qsizetype at = lines.indexOf(BlockPrefix + QString::number(n), from);
        if (at < 0)
            break;
        records.push_back(ParseBlock(TBlock(lines, at), kind));
        from = at + blockLines;
    }
    return records;
}

QStringList FormatMagazineLines(const TMediaRecords &records, const QString &lastDir)
{
    QStringList lines;
    int n = 0;
    for (const auto &record : records) {
        lines << BlockPrefix + QString::number(n++) << record->FOrigin << record->FFormatName
              << record->FFileName << record->FName << record->FClassName
              << QString::number(record->FFileSize);
        const QString removed = record->FRemoved ? TrueText : FalseText;
        if (const auto *sound = dynamic_cast<const TSoundDB *>(record.get())) {
            lines << FormatSoundLength(sound->FLength) << QString::number(sound->FSampleRate)
                  << QString::number(sound->FBitsPerSample) << QString::number(sound->FChannels) << removed;
            continue;
        }
        const auto *image = dynamic_cast<const TImageDB *>(record.get());
        if (!image)
            continue;
        lines << QString::number(image->FWidth) << QString::number(image->FHeight)
              << QString::number(image->FBitsPerPixel) << image->FFlipName << removed;
        if (const auto *anim = dynamic_cast<const TAnimDB *>(image)) {
            lines << QString::number(anim->FFrameWidth) << QString::number(anim->FFrameHeight)
                  << QString::number(anim->FFrames);
        }
    }
    lines << QStringLiteral("LAST_DIR") << lastDir;
    return lines;
}

QString FormatSoundLength(double seconds)
{
    return QString::number(seconds, 'g', QLocale::FloatingPointShortest);
}

double ParseSoundLength(const QString &text)
{
    QString normal = text.trimmed();
    normal.replace(u',', u'.');
    bool ok = false;
    const double value = normal.toDouble(&ok);
    if (!ok)
        throw SitelarksError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}
