#include "media/qtsoundplayer.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

TQtSoundPlayer::TQtSoundPlayer() = default;

TQtSoundPlayer::~TQtSoundPlayer()
{
    Stop();
}

bool TQtSoundPlayer::HasAudioOutput()
{
    return QCoreApplication::instance() && !QMediaDevices::defaultAudioOutput().isNull();
}

void TQtSoundPlayer::Play(const QString &file, bool loop)
{
    Stop();
    if (!HasAudioOutput())
        return;
    FEffect = std::make_unique<QSoundEffect>(QMediaDevices::defaultAudioOutput());
    FEffect->setSource(QUrl::fromLocalFile(file));
    FEffect->setLoopCount(loop ? int(QSoundEffect::Infinite) : 1);
    // Starts as soon as the file is loaded; a file that cannot be decoded
    // just stays silent.
    FEffect->play();
}

void TQtSoundPlayer::Stop()
{
    if (!FEffect)
        return;
    FEffect->stop();
    FEffect.reset();
}
