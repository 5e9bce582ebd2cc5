// The sound player interface, the process-wide player, playing magazine and
// library sounds, and the Qt Multimedia player.
#include "media/aufile.h"
#include "media/medialib.h"
#include "media/qtsoundplayer.h"
#include "media/resarchive.h"
#include "media/soundplay.h"
#include "media/soundlist.h"
#include "media/soundplayer.h"
#include "media/wavefile.h"
#include "base/settings.h"
#include "support/testenv.h"
#include "support/wavfixture.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {
// Installs a recording player while it lives.
struct TInstalledRecorder
{
    TRecordingSoundPlayer Player;
    TInstalledRecorder() { SetSoundPlayer(&Player); }
    ~TInstalledRecorder() { SetSoundPlayer(nullptr); }
};

// A short real sound: 0.2 s of a 440 Hz tone, mono 16-bit at 22050 Hz.
QByteArray ToneWav()
{
    std::vector<int> samples;
    for (int i = 0; i < 4410; ++i)
        samples.push_back(int(std::lround(8000 * std::sin(2 * M_PI * 440 * i / 22050))));
    return PcmWav(1, 22050, 16, samples);
}
}

class TestSoundPlayer : public QObject
{
    Q_OBJECT

private slots:
    void recordingPlayer();
    void currentPlayer();
    void magazineSounds();
    void librarySounds();
    void builtInLibrarySounds();
    void qtPlayerWithoutOutput();
    void qtPlayerPlaysWav();
};

void TestSoundPlayer::recordingPlayer()
{
    TRecordingSoundPlayer player;
    player.Play("/tmp/a.wav", false);
    player.Play("/tmp/b b.wav", true);
    player.Stop();
    QCOMPARE(player.FCalls, (QStringList{"play /tmp/a.wav", "loop /tmp/b b.wav", "stop"}));
}

void TestSoundPlayer::currentPlayer()
{
    TSoundPlayer *fallback = &SoundPlayer();
    QVERIFY(dynamic_cast<TRecordingSoundPlayer *>(fallback));
    {
        TInstalledRecorder recorder;
        QCOMPARE(&SoundPlayer(), static_cast<TSoundPlayer *>(&recorder.Player));
    }
    QCOMPARE(&SoundPlayer(), fallback);
}

void TestSoundPlayer::magazineSounds()
{
    TInstalledRecorder recorder;
    PlayMagazineSound("/card/Sound/tune.wav", false);
    PlayMagazineSound("/card/Sound/loop.wav", true);
    StopSound();
    QCOMPARE(recorder.Player.FCalls,
             (QStringList{"play /card/Sound/tune.wav", "loop /card/Sound/loop.wav", "stop"}));
}

void TestSoundPlayer::librarySounds()
{
    QTemporaryDir lib, temp;
    const QByteArray bark = ToneWav();
    const QByteArray meow = PcmWav(1, 8000, 8, {128, 200, 50});
    QByteArray data = bark + meow;
    WriteTestFile(lib.path(), "sound.rdf", data);
    WriteTestFile(lib.path(), "sound.rif",
                  QString("bark.wav;0;%1\r\nmeow.wav;%1;%2\r\n").arg(bark.size()).arg(meow.size()).toLatin1());

    const TSettings saved = Settings();
    Settings().SearchEnabled = true;
    Settings().searchLibrary = lib.path() + "/";
    Settings().LibraryNames = QStringList{"deflib"};
    Settings().LibraryDirs = QStringList{lib.path() + "/"};
    Settings().InstanceTempDir = temp.path() + "/";
    ResetResourceArchives();
    LoadLibraryIndexes();

    TInstalledRecorder recorder;
    const QString file = temp.path() + "/LibrarySound.wav";
    QCOMPARE(LibrarySoundFile(), file);
    QVERIFY(PlayLibrarySound("deflib\\sound\\bark", false));
    QFile played(file);
    QVERIFY(played.open(QIODevice::ReadOnly));
    QCOMPARE(played.readAll(), bark);
    played.close();
    QVERIFY(PlayLibrarySound("DefLib/Sound/Meow", true));
    QVERIFY(played.open(QIODevice::ReadOnly));
    QCOMPARE(played.readAll(), meow);
    played.close();
    // A missing entry changes nothing: the looping sound goes on.
    QVERIFY(!PlayLibrarySound("deflib\\sound\\none", false));
    QCOMPARE(recorder.Player.FCalls, (QStringList{"stop", "play " + file, "stop", "loop " + file}));

    Settings() = saved;
    ResetResourceArchives();
}

void TestSoundPlayer::builtInLibrarySounds()
{
    // Every sound of the installed list plays from the built-in library and
    // is a WAV file that converts for publishing.
    TTestEnv env;
    LoadLibraryIndexes();
    LoadSoundList();
    TInstalledRecorder recorder;
    int sounds = 0;
    for (int category = 0; category < 3; ++category) {
        for (const TSoundRec &rec : SoundList()[size_t(category)].FRecords) {
            int found = -1;
            QCOMPARE(FindSoundRec(rec.FMediaPath, &found), &rec);
            QCOMPARE(found, category);
            QVERIFY2(PlayLibrarySound(rec.FMediaPath, false), qPrintable(rec.FMediaPath));
            TWaveTool tool;
            TAudio audio;
            QVERIFY2(ReadWaveFile(tool, audio, LibrarySoundFile()), qPrintable(rec.FMediaPath));
            QVERIFY(audio.FSamples > 0);
            QString base = LibrarySoundFile();
            base.chop(4);
            QVERIFY(ConvertWavToAu(base, env.TempDir() + "published.au"));
            ++sounds;
        }
    }
    QVERIFY(sounds > 0);
    QCOMPARE(recorder.Player.FCalls.size(), 2 * sounds);
    LoadSoundList(QString());
    ResetResourceArchives();
}

void TestSoundPlayer::qtPlayerWithoutOutput()
{
    if (TQtSoundPlayer::HasAudioOutput())
        QSKIP("this machine has an audio output; the silent case is not reachable");
    QTemporaryDir dir;
    const QString path = WriteTestFile(dir.path(), "tone.wav", ToneWav());
    TQtSoundPlayer player;
    player.Play(path, true);
    QVERIFY(!player.Active());
    player.Play(dir.filePath("missing.wav"), false);
    QVERIFY(!player.Active());
    player.Stop();
    QVERIFY(!player.Active());
}

void TestSoundPlayer::qtPlayerPlaysWav()
{
    if (!TQtSoundPlayer::HasAudioOutput())
        QSKIP("no audio output on this machine");
    QTemporaryDir dir;
    const QString path = WriteTestFile(dir.path(), "tone.wav", ToneWav());
    TQtSoundPlayer player;
    player.Play(path, false);
    QVERIFY(player.Active());
    QTest::qWait(100);
    player.Play(path, true); // replaces the first sound
    QVERIFY(player.Active());
    QTest::qWait(100);
    player.Stop();
    QVERIFY(!player.Active());
    player.Play(dir.filePath("missing.wav"), false); // stays silent
    QTest::qWait(50);
    player.Stop();
    QVERIFY(!player.Active());
}

QTEST_MAIN(TestSoundPlayer)
#include "test_soundplayer.moc"
