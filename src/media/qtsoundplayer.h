#pragma once
// Sound output through Qt Multimedia. Our sounds are uncompressed WAV files,
// which QSoundEffect decodes itself, without a media back-end.
#include "media/soundplayer.h"

#include <memory>

class QSoundEffect;

class TQtSoundPlayer : public TSoundPlayer
{
public:
    TQtSoundPlayer();
    ~TQtSoundPlayer() override;

    // Silent (nothing is started) when the system has no audio output or no
    // application object exists.
    void Play(const QString &file, bool loop) override;
    void Stop() override;

    // Whether a sound was started and not stopped since.
    bool Active() const { return FEffect != nullptr; }
    // Whether the system offers an audio output at all.
    static bool HasAudioOutput();

private:
    std::unique_ptr<QSoundEffect> FEffect;
};
