#include "motion/pathfile.h"

#include "base/error.h"
#include "document/itembase.h"
#include "document/textstr.h"
#include "base/pathmath.h"
#include "base/settings.h"

#include <QFileInfo>

TPathFileData ReadPathFile(const QString &fileName)
{
    TTextStrFile file(fileName);
    file.Reset();
    TPathFileData data;
    const qint32 header = file.ReadLong();
    if (header >= PathFileMarker) {
        data.DirType = file.ReadLong();
        data.Loop = file.ReadLong();
        data.HasLoop = true;
    } else {
        data.DirType = header;
    }
    const qint32 count = ReadCount(file, QStringLiteral("Invalid number of path points %1 in ") + fileName, 2);
    for (qint32 i = 0; i < count; ++i) {
        const qint32 x = file.ReadLong();
        const qint32 y = file.ReadLong();
        data.Points.append(PackPoint(x, y));
    }
    file.Close();
    return data;
}

void WritePathFile(const QString &fileName, const TItemBase &item)
{
    TTextStrFile file(fileName);
    file.Rewrite();
    const QString label;
    if (Settings().MAgicNumber >= PathFileMarker) {
        file.WriteLn(label, Settings().MAgicNumber);
        file.WriteLn(label, static_cast<qint32>(item.FPathDirType));
        file.WriteLn(label, item.FPathLoop);
    } else {
        file.WriteLn(label, static_cast<qint32>(item.FPathDirType));
    }
    file.WriteLn(label, static_cast<qint32>(item.FPathPoints.size()));
    for (qint32 point : item.FPathPoints) {
        file.WriteLn(label, static_cast<qint32>(PointX(point)));
        file.WriteLn(label, static_cast<qint32>(PointY(point)));
    }
    file.Close();
}

QString CompletePathFileName(const QString &chosen)
{
    const QFileInfo info(chosen);
    Settings().PathDir = info.absolutePath() + u'/';
    if (info.suffix().isEmpty())
        return chosen + u'.' + PathFileExtension;
    return chosen;
}

bool CanSavePath(const TItemBase &item)
{
    return item.FPathPoints.size() >= 2;
}

void SavePathFile(const TItemBase &item, const QString &fileName)
{
    if (item.FPathPoints.isEmpty())
        return;
    WritePathFile(fileName, item);
}

void LoadPathFile(TItemBase &item, const QString &fileName)
{
    // Everything is read before the item changes.
    const TPathFileData data = ReadPathFile(fileName);
    const qint32 start = item.FPathPoints.isEmpty() ? (data.Points.isEmpty() ? PackPoint(0, 0) : data.Points[0])
                                                    : item.FPathPoints[0];
    QList<qint32> points{start};
    if (!data.Points.isEmpty()) {
        // 16-bit coordinates: the translation and the moved points wrap alike.
        const int dx = PointX(start) - PointX(data.Points[0]);
        const int dy = PointY(start) - PointY(data.Points[0]);
        for (qsizetype i = 1; i < data.Points.size(); ++i)
            points.append(OffsetPoint(data.Points[i], dx, dy));
    }
    item.FPathDirType = static_cast<quint8>(data.DirType);
    if (data.HasLoop)
        item.FPathLoop = data.Loop;
    item.FPathPoints = points;
    item.RebuildCurve();
}
