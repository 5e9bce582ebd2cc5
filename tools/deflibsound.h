#pragma once
// The sounds of the built-in media library "deflib" as PCM WAV files, and
// their lines of the sound list: effects and music are synthesised here, the
// spoken words come from espeak-ng (which must be installed to build).
#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

struct TSynthSound
{
    QString Name;     // entry name without ".wav" ("chime")
    QString Title;    // shown in the sound library window
    QString Category; // "VOICE", "MUSIC" or "EFFECTS"
    QString Group;
    QByteArray Wav;   // the complete file
};

// A mono RIFF PCM file of the samples (-1 ... 1, clipped) at rate, 8 or 16 bits.
QByteArray EncodeMonoWav(const std::vector<double> &samples, int rate, int bits);

// Throws SitelarksError when espeak-ng cannot say a word.
QList<TSynthSound> DeflibSounds();

// One line of "sound.txt" per sound (path, name, category, group, number,
// separated by tabs), CR LF ended.
QByteArray SoundListText(const QList<TSynthSound> &sounds, const QString &library);
