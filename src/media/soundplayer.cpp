#include "media/soundplayer.h"

TSoundPlayer::~TSoundPlayer() = default;

void TRecordingSoundPlayer::Play(const QString &file, bool loop)
{
    FCalls << (loop ? QStringLiteral("loop ") : QStringLiteral("play ")) + file;
}

void TRecordingSoundPlayer::Stop()
{
    FCalls << QStringLiteral("stop");
}

namespace {
TRecordingSoundPlayer &SilentPlayer()
{
    static TRecordingSoundPlayer player;
    return player;
}

TSoundPlayer *&CurrentPlayer()
{
    static TSoundPlayer *player = nullptr;
    return player;
}
}

TSoundPlayer &SoundPlayer()
{
    TSoundPlayer *player = CurrentPlayer();
    return player ? *player : SilentPlayer();
}

void SetSoundPlayer(TSoundPlayer *player)
{
    CurrentPlayer() = player;
}
