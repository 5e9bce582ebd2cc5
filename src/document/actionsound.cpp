#include "document/actionsound.h"

#include "document/textstr.h"
#include "document/usedsounds.h"
#include "media/magazine.h"
#include "base/medianames.h"

namespace {
// The action names the sound's file ("Ding.wav"); the magazine counts uses
// by the medium's name ("Ding").
QString SoundMediaName(const QString &fileName)
{
    return ExtractNameOnly(fileName);
}
}

TActionPlaySound::~TActionPlaySound()
{
    ReleaseSound();
}

void TActionPlaySound::ReleaseSound()
{
    if (!FRegistered)
        return;
    FRegistered = false;
    SoundMagazine().ChangeTimesUsed(SoundMediaName(FSoundFile), -1);
    RemoveUsedSound(FSoundFile);
}

void TActionPlaySound::SetSound(const QString &fileName, bool loop)
{
    ReleaseSound();
    FSoundFile = fileName;
    FSoundName = fileName;
    FLoop = loop;
    SoundMagazine().ChangeTimesUsed(SoundMediaName(fileName), +1);
    AddUsedSound(fileName);
    FRegistered = true;
}

void TActionPlaySound::Save(TTextStr &stream, const QString &label)
{
    TActionBase::Save(stream, label);
    const QString l2 = Indented(label);
    stream.WriteLn(l2, FSoundFile);
    stream.WriteLn(l2, FLoop);
}

void TActionPlaySound::Load(TTextStr &stream)
{
    TActionBase::Load(stream);
    const QString file = ReadString(stream);
    const bool loop = stream.ReadBool();
    SetSound(file, loop);
}

void TActionStopSound::Save(TTextStr &stream, const QString &label)
{
    TActionBase::Save(stream, label);
    stream.WriteLn(Indented(label), FSoundFile);
}

void TActionStopSound::Load(TTextStr &stream)
{
    TActionBase::Load(stream);
    FSoundFile = ReadString(stream);
    FSoundName = FSoundFile;
}
