#include "media/soundimport.h"

#include "base/medianames.h"
#include "base/messages.h"
#include "media/imageimport.h"
#include "media/magazine.h"
#include "media/wavefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString Quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The free name for baseName in the sound magazine; a removed record of a
// tried name is dropped with its file and the name taken.
QString FreeSoundName(TMagazine &magazine, const QString &baseName, bool *renamed)
{
    QString candidate = baseName;
    int counter = 1;
    for (;;) {
        const int index = magazine.FindItem(candidate);
        if (index < 0)
            break;
        TBaseMediaDB *record = magazine.Item(index);
        if (record->FRemoved) {
            const QString file = magazine.FindMediaFile(record->FFileName);
            if (!file.isEmpty())
                QFile::remove(file);
            magazine.DeleteRecord(index);
            continue;
        }
        ++counter;
        candidate = baseName + QLatin1Char('_') + QString::number(counter);
    }
    *renamed = counter > 1;
    return candidate;
}

// Copies source to target through a save file, so an interrupted copy
// leaves no partial file behind.
bool CopyWhole(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 got = in.read(buffer, sizeof buffer);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (out.write(buffer, got) != got)
            return false;
    }
    return out.commit();
}

} // namespace

int ImportSound(const QString &path, TQuestions &questions)
{
    TMagazine &magazine = SoundMagazine();
    if (QFileInfo(path).absoluteFilePath().contains(magazine.Folder(), Qt::CaseInsensitive))
        return -1;
    TWaveTool tool;
    TAudio audio;
    if (!ReadWaveFile(tool, audio, path))
        return -1;
    audio.FLeft.clear();
    audio.FRight.clear();

    QString baseName = SanitizeName(ExtractNameOnly(path));
    if (baseName.isEmpty())
        baseName = QStringLiteral("Sound");
    bool renamed = false;
    const QString name = FreeSoundName(magazine, baseName, &renamed);
    if (renamed && !questions.Confirm(RenameQuestionText(baseName, name, QStringLiteral(".wav"))))
        return -1;

    const QString fileName = name + QStringLiteral(".wav");
    const QString target = magazine.Folder() + fileName;
    if (!CopyWhole(path, target)) {
        ReportMessage(QStringLiteral("Error"), QStringLiteral("Could not copy ") + Quoted(path)
                                                    + QStringLiteral(" into the sound magazine."));
        return -1;
    }
    return AddSoundRecord(magazine, name, QFileInfo(path).absoluteFilePath(), audio);
}

int AddSoundRecord(TMagazine &magazine, const QString &name, const QString &origin, const TAudio &audio)
{
    auto record = std::make_unique<TSoundDB>();
    record->FOrigin = origin;
    record->FFormatName = QStringLiteral("WAVE");
    record->FFileName = name + QStringLiteral(".wav");
    record->FName = name;
    record->FFileSize = QFileInfo(magazine.Folder() + record->FFileName).size();
    record->FLength = audio.FDuration;
    record->FSampleRate = audio.FSampleRate;
    record->FBitsPerSample = audio.FBitsPerSample;
    record->FChannels = audio.FChannels;
    const int index = magazine.AddItemSorted(std::move(record));
    magazine.AddListedName(name);
    return index;
}

QStringList ImportSounds(const QStringList &paths, TQuestions &questions, const TImportProgress &progress)
{
    QStringList names;
    for (int i = 0; i < paths.size(); ++i) {
        if (progress && !progress(i, int(paths.size())))
            return names;
        const int index = ImportSound(paths[i], questions);
        if (index >= 0)
            names.append(SoundMagazine().Item(index)->FName);
    }
    if (progress)
        progress(int(paths.size()), int(paths.size()));
    return names;
}
