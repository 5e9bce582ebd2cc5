#pragma once
// The sound output the program plays through. Only one sound plays at a time:
// a new Play replaces the sound that is playing, Stop ends it. Playing is
// asynchronous; Play returns at once.
#include <QString>
#include <QStringList>

class TSoundPlayer
{
public:
    virtual ~TSoundPlayer();
    // Plays the sound file once, or over and over when loop is set.
    virtual void Play(const QString &file, bool loop) = 0;
    // Stops whatever plays; does nothing when nothing plays.
    virtual void Stop() = 0;
};

// A player that only records what it was asked to do, one line per call:
// "play FILE", "loop FILE" or "stop". Used when no sound must be heard
// (tests, the command line) and to check what playback asked for.
class TRecordingSoundPlayer : public TSoundPlayer
{
public:
    void Play(const QString &file, bool loop) override;
    void Stop() override;

    QStringList FCalls;
};

// The process-wide player. Until SetSoundPlayer installs another one this is
// a silent TRecordingSoundPlayer owned by the module.
TSoundPlayer &SoundPlayer();
// Installs player as the process-wide player (not owned; the caller keeps it
// alive while installed). nullptr restores the silent default.
void SetSoundPlayer(TSoundPlayer *player);
