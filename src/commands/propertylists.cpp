#include "commands/propertylists.h"

#include "base/datafiles.h"

#include <algorithm>

const QList<qint32> &PathSpeedValues()
{
    static const QList<qint32> values{1, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 99};
    return values;
}

const QList<qint32> &TempoValues()
{
    static const QList<qint32> values = [] {
        QList<qint32> list;
        for (qint32 v = 1; v <= 20; ++v)
            list.append(v);
        return list;
    }();
    return values;
}

const QList<qint32> &FontSizeValues()
{
    static const QList<qint32> values{8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 60, 72, 96, 120, 144, 168, 192};
    return values;
}

const QList<qint32> &SpacingValues()
{
    static const QList<qint32> values{0, 1, 2, 3, 4, 5, 10, 15, 20, 25, 30};
    return values;
}

const QList<qint32> &BorderWidthValues()
{
    static const QList<qint32> values{1, 2, 3, 4, 5, 10, 15, 20, 25};
    return values;
}

QStringList StageSizeNames()
{
    QStringList names;
    for (const TStageSizePreset &preset : DataLists().StageSizes)
        names.append(preset.Name);
    return names;
}

qint32 ParseBoxValue(const QString &text, qint32 fallback, qint32 low, qint32 high)
{
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok, 10);
    return std::clamp<qint32>(ok ? value : fallback, low, high);
}

qint32 ParseFieldValue(const QString &text)
{
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

QString StepFieldText(const QString &text, int delta)
{
    return QString::number(qint64(ParseFieldValue(text)) + delta);
}

const QList<TTextEffect> &UserEffects()
{
    static const QList<TTextEffect> effects{teBlink, TeTolaat, teElastic, teTypeWriter, teShrink};
    return effects;
}

bool EffectOfNumber(int number, TTextEffect &effect)
{
    if (number < 1 || number > UserEffects().size())
        return false;
    effect = UserEffects()[number - 1];
    return true;
}
