#pragma once
// Actions that start and stop sounds of the card's sound folder.
#include "document/actionbase.h"

class TActionPlaySound : public TActionBase
{
public:
    explicit TActionPlaySound(TBaseObject *owner = nullptr) : TActionBase(owner) {}
    ~TActionPlaySound() override; // gives the use of its file back
    QString ClassName() const override { return QStringLiteral("TActionPlaySound"); }
    void PlayAction(qint32 time, bool playing) override; // motion/playactions.cpp

    void Save(TTextStr &stream, const QString &label) override;
    void Load(TTextStr &stream) override;
    QString UserDesc() const override { return QStringLiteral("Play Sound: ") + FSoundName; }
    bool CanEdit() const override { return true; }
    void CollectMedia(QStringList &collector) override { collector.append(FSoundFile); }

    // Takes a sound file into use: one more use in the sound magazine, one
    // more entry in the sound list. Gives back the previous file first.
    void SetSound(const QString &fileName, bool loop);

    QString FSoundFile; // file name in the sound folder
    bool FLoop = false;
    QString FSoundName; // shown name, = FSoundFile

private:
    void ReleaseSound();
    bool FRegistered = false;
};

class TActionStopSound : public TActionBase
{
public:
    explicit TActionStopSound(TBaseObject *owner = nullptr) : TActionBase(owner) {}
    QString ClassName() const override { return QStringLiteral("TActionStopSound"); }
    void PlayAction(qint32 time, bool playing) override; // motion/playactions.cpp

    void Save(TTextStr &stream, const QString &label) override;
    void Load(TTextStr &stream) override;
    QString UserDesc() const override { return QStringLiteral("Stop Sound: ") + FSoundName; }

    QString FSoundFile;
    QString FSoundName;
};
