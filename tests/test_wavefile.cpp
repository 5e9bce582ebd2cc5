// WAV reading, the conversion chain to µ-law AU files and the sound list.
#include "base/messages.h"
#include "media/audioconvert.h"
#include "media/aufile.h"
#include "media/soundlist.h"
#include "media/wavefile.h"
#include "base/settings.h"
#include "support/wavfixture.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {
// Collects every message shown while it lives.
struct TMessageLog
{
    QStringList Lines;
    TMessageHandler Previous;
    TMessageLog()
    {
        Previous = SetMessageHandler([this](const QString &title, const QString &text) {
            Lines << title + QStringLiteral("|") + text;
        });
    }
    ~TMessageLog() { SetMessageHandler(Previous); }
};

// The µ-law decoder of G.711 (Sun's ulaw2linear), independent of the coder.
int DecodeMuLaw(uint8_t code)
{
    const int u = ~code & 0xFF;
    int t = ((u & 0x0F) << 3) + 0x84;
    t <<= (u & 0x70) >> 4;
    return (u & 0x80) ? 0x84 - t : t - 0x84;
}

uint32_t Be32(const QByteArray &bytes, int offset)
{
    const auto *b = reinterpret_cast<const uint8_t *>(bytes.constData()) + offset;
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TAudio PcmAudio(int channels, int rate, const std::vector<int32_t> &left, const std::vector<int32_t> &right = {})
{
    TAudio audio;
    audio.FChannels = channels;
    audio.FBitsPerSample = 16;
    audio.FSampleRate = rate;
    audio.FSamples = qsizetype(left.size());
    audio.FEncoding = QStringLiteral("PCM");
    audio.FLeft = left;
    audio.FRight = right;
    return audio;
}

// A sine of the given frequency and amplitude, stereo 16-bit interleaved,
// the left channel raised and the right one lowered by offset so that only
// their mean is the sine.
std::vector<int> StereoSine(int rate, int count, double frequency, double amplitude, int offset)
{
    std::vector<int> samples;
    for (int i = 0; i < count; ++i) {
        const int v = int(std::lround(amplitude * std::sin(2 * M_PI * frequency * i / rate)));
        samples.push_back(v + offset);
        samples.push_back(v - offset);
    }
    return samples;
}
}

class TestWaveFile : public QObject
{
    Q_OBJECT

private slots:
    void init() { FDir.reset(new QTemporaryDir); }

    void readsPcm_data();
    void readsPcm();
    void durationInHundredths_data();
    void durationInHundredths();
    void refusesBadFiles_data();
    void refusesBadFiles();
    void missingFile();
    void skipsOtherChunks();
    void partialFrameIsNotRead();

    void muLaw_data();
    void muLaw();
    void muLawRefusesOtherEncodings();
    void mixToMono_data();
    void mixToMono();
    void resampleCounts_data();
    void resampleCounts();

    void auHeader();
    void sineRoundTrip_data();
    void sineRoundTrip();
    void lowPassKeepsPositions_data();
    void lowPassKeepsPositions();
    void toneGain_data();
    void toneGain();
    void convertMatchesStepByStep_data();
    void convertMatchesStepByStep();
    void convertMissingSourceIsSilent();
    void unwritableDestination();

    void soundListColumns();
    void soundListGroupsAndCategories();
    void soundListBadLines();
    void soundListFromDataDir();

private:
    QString Write(const QString &name, const QByteArray &bytes)
    {
        return WriteTestFile(FDir->path(), name, bytes);
    }
    std::unique_ptr<QTemporaryDir> FDir;
};

void TestWaveFile::readsPcm_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QList<int>>("raw");
    QTest::addColumn<QList<int>>("left");
    QTest::addColumn<QList<int>>("right");

    QTest::newRow("mono 8-bit") << 1 << 8 << QList<int>{128, 0, 255, 129}
                                << QList<int>{0, -32768, 32512, 256} << QList<int>{};
    QTest::newRow("stereo 8-bit") << 2 << 8 << QList<int>{128, 0, 255, 128}
                                  << QList<int>{0, 32512} << QList<int>{-32768, 0};
    QTest::newRow("mono 16-bit") << 1 << 16 << QList<int>{0, 1000, -1000, 32767, -32768}
                                 << QList<int>{0, 1000, -1000, 32767, -32768} << QList<int>{};
    QTest::newRow("stereo 16-bit") << 2 << 16 << QList<int>{1, -1, 300, -300, 32767, -32768}
                                   << QList<int>{1, 300, 32767} << QList<int>{-1, -300, -32768};
}

void TestWaveFile::readsPcm()
{
    QFETCH(int, channels);
    QFETCH(int, bits);
    QFETCH(QList<int>, raw);
    QFETCH(QList<int>, left);
    QFETCH(QList<int>, right);

    const QString path = Write("a.wav", PcmWav(channels, 11025, bits, std::vector<int>(raw.begin(), raw.end())));
    TMessageLog log;
    TWaveTool tool;
    TAudio audio;
    QVERIFY(ReadWaveFile(tool, audio, path));
    QCOMPARE(log.Lines, QStringList());
    QCOMPARE(audio.FEncoding, QStringLiteral("PCM"));
    QCOMPARE(audio.FChannels, channels);
    QCOMPARE(audio.FBitsPerSample, bits);
    QCOMPARE(audio.FSampleRate, 11025);
    QCOMPARE(audio.FSamples, qsizetype(left.size()));
    QCOMPARE(QList<int>(audio.FLeft.begin(), audio.FLeft.end()), left);
    QCOMPARE(QList<int>(audio.FRight.begin(), audio.FRight.end()), right);
}

void TestWaveFile::durationInHundredths_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("samples");
    QTest::addColumn<double>("duration");
    QTest::newRow("one second") << 22050 << 22050 << 1.0;
    QTest::newRow("rounded down") << 8000 << 1234 << 0.15; // 0.15425 s
    QTest::newRow("rounded up") << 8000 << 1276 << 0.16;   // 0.1595 s
    QTest::newRow("empty") << 8000 << 0 << 0.0;
}

void TestWaveFile::durationInHundredths()
{
    QFETCH(int, rate);
    QFETCH(int, samples);
    QFETCH(double, duration);
    const QString path = Write("d.wav", PcmWav(1, rate, 8, std::vector<int>(size_t(samples), 128)));
    TWaveTool tool;
    TAudio audio;
    QVERIFY(ReadWaveFile(tool, audio, path));
    QCOMPARE(audio.FSamples, qsizetype(samples));
    QVERIFY2(std::abs(audio.FDuration - duration) < 1e-9, qPrintable(QString::number(audio.FDuration)));
}

void TestWaveFile::refusesBadFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message"); // %1 stands for the file's path

    const QByteArray fmt16 = WavChunk("fmt ", WavFormatBody(1, 1, 8000, 16));
    const QByteArray data4 = WavChunk("data", PcmBytes(16, {1, 2}));

    QTest::newRow("not RIFF") << QByteArray("RIFX") + Le32(4) + "WAVE" << "file %1 is not a RIFF file";
    QTest::newRow("not WAVE") << QByteArray("RIFF") + Le32(4) + "AVI " << "file %1 is not a WAVE file";
    QTest::newRow("three channels") << WavFile({WavChunk("fmt ", WavFormatBody(1, 3, 8000, 16)), data4})
                                    << "This file has3channels. Only 1 and 2 channel files are implemented";
    QTest::newRow("no channels") << WavFile({WavChunk("fmt ", WavFormatBody(1, 0, 8000, 16)), data4})
                                 << "This file has0channels. Only 1 and 2 channel files are implemented";
    QTest::newRow("float samples") << WavFile({WavChunk("fmt ", WavFormatBody(3, 1, 8000, 32)), data4})
                                   << "Unidentified encoding in .WAV file";
    QTest::newRow("extensible format")
        << WavFile({WavChunk("fmt ", WavFormatBody(0xFFFE, 2, 44100, 16) + Le16(22) + QByteArray(22, '\0')), data4})
        << "Unidentified encoding in .WAV file";
    QTest::newRow("24-bit") << WavFile({WavChunk("fmt ", WavFormatBody(1, 2, 44100, 24)), data4})
                            << "This file has 24 bits per sample. Only 8 and 16 bit files are implemented";
    QTest::newRow("4-bit") << WavFile({WavChunk("fmt ", WavFormatBody(1, 1, 8000, 4)), data4})
                           << "This file has 4 bits per sample. Only 8 and 16 bit files are implemented";
    QTest::newRow("rate 0") << WavFile({WavChunk("fmt ", WavFormatBody(1, 1, 0, 16)), data4})
                            << "This file has an invalid sample rate of 0 samples per second";
    QTest::newRow("data before format") << WavFile({data4, fmt16}) << "Data Chunk before Format Chunk";
    QTest::newRow("empty file") << QByteArray() << "Read error in file ";
    QTest::newRow("cut in the header") << QByteArray("RIFF") + QByteArray(2, '\0') << "Read error in file ";
    // The RIFF size promises more chunks than the file holds.
    QTest::newRow("ends before data") << WavFile({fmt16}, 1000) << "Read error in file ";
    QTest::newRow("ends inside a chunk header") << WavFile({fmt16 + "da"}, 1000) << "Read error in file ";
    QTest::newRow("no data chunk") << WavFile({fmt16, WavChunk("LIST", "INFO")}) << "Read error in file ";
    QTest::newRow("data size past the end")
        << WavFile({fmt16, WavChunk("data", PcmBytes(16, {1, 2}), true, 100)}) << "error reading data.";
    QTest::newRow("data size 0xFFFFFFFF")
        << WavFile({fmt16, WavChunk("data", PcmBytes(16, {1, 2}), true, 0xFFFFFFFF)}) << "error reading data.";
    QTest::newRow("other chunk past the end")
        << WavFile({fmt16, WavChunk("LIST", "INFO", true, 5000)}) << "Read error in file ";
    QTest::newRow("format chunk past the end")
        << WavFile({WavChunk("fmt ", WavFormatBody(1, 1, 8000, 16), true, 0x7FFFFFF0)}) << "Read error in file ";
    QTest::newRow("format cut short") << WavFile({WavChunk("fmt ", WavFormatBody(1, 1, 8000, 16).left(9))})
                                      << "Read error in file ";
}

void TestWaveFile::refusesBadFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = Write("bad.wav", bytes);
    TMessageLog log;
    TWaveTool tool;
    TAudio audio;
    QVERIFY(!ReadWaveFile(tool, audio, path));
    // One message, and no endless retry: the reader gave up at the first fault.
    const QString text = message.contains("%1") ? message.arg(path) : message;
    QCOMPARE(log.Lines, QStringList{"Error|bad.wav: " + text});
}

void TestWaveFile::missingFile()
{
    const QString path = FDir->filePath("none.wav");
    TMessageLog log;
    TWaveTool tool;
    TAudio audio;
    QVERIFY(!ReadWaveFile(tool, audio, path));
    QCOMPARE(log.Lines, QStringList{"Error|none.wav: file " + path + " not found"});
}

void TestWaveFile::skipsOtherChunks()
{
    // fmt with a 2-byte extension, an odd-sized LIST chunk with its pad byte,
    // then data.
    const QByteArray bytes = WavFile({WavChunk("fmt ", WavFormatBody(1, 1, 8000, 16) + Le16(0)),
                                      WavChunk("LIST", "INFOa"), WavChunk("data", PcmBytes(16, {5, -6, 7}))});
    const QString path = Write("list.wav", bytes);
    TMessageLog log;
    TWaveTool tool;
    TAudio audio;
    QVERIFY(ReadWaveFile(tool, audio, path));
    QCOMPARE(log.Lines, QStringList());
    QCOMPARE(QList<int>(audio.FLeft.begin(), audio.FLeft.end()), (QList<int>{5, -6, 7}));
}

void TestWaveFile::partialFrameIsNotRead()
{
    // Five bytes of 16-bit mono data as the last bytes of the file: two whole
    // samples; the half sample is not made up from bytes beyond the chunk.
    QByteArray data = PcmBytes(16, {100, -100}) + QByteArray(1, '\x7F');
    const QString path = Write("odd.wav", WavFile({WavChunk("fmt ", WavFormatBody(1, 1, 8000, 16)),
                                                   WavChunk("data", data, false)}));
    TMessageLog log;
    TWaveTool tool;
    TAudio audio;
    QVERIFY(ReadWaveFile(tool, audio, path));
    QCOMPARE(log.Lines, QStringList());
    QCOMPARE(audio.FSamples, qsizetype(2));
    QCOMPARE(QList<int>(audio.FLeft.begin(), audio.FLeft.end()), (QList<int>{100, -100}));
}

void TestWaveFile::muLaw_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("code");
    QTest::newRow("0") << 0 << 0xFF;
    QTest::newRow("-32768 (0 written as 2)") << -32768 << 0x02;
    QTest::newRow("-32767") << -32767 << 0x02;
    QTest::newRow("32767") << 32767 << 0x80;
    QTest::newRow("32635 clip") << 32635 << 0x80;
    QTest::newRow("-1") << -1 << 0x7F;
    // The rest agree with sox's G.711 coder.
    QTest::newRow("31") << 31 << 0xFB;
    QTest::newRow("-31") << -31 << 0x7B;
    QTest::newRow("100") << 100 << 0xF2;
    QTest::newRow("-100") << -100 << 0x72;
    QTest::newRow("132") << 132 << 0xEF;
    QTest::newRow("1000") << 1000 << 0xCE;
    QTest::newRow("-1000") << -1000 << 0x4E;
    QTest::newRow("4000") << 4000 << 0xAF;
    QTest::newRow("8159") << 8159 << 0x9F;
    QTest::newRow("-8159") << -8159 << 0x1F;
    QTest::newRow("10000") << 10000 << 0x9C;
    QTest::newRow("-20000") << -20000 << 0x0C;
    QTest::newRow("32000") << 32000 << 0x80;
}

void TestWaveFile::muLaw()
{
    QFETCH(int, value);
    QFETCH(int, code);
    QCOMPARE(int(MuLawCode(value)), code);
    TAudio audio = PcmAudio(2, 8012, {value, 0}, {0, value});
    QVERIFY(EncodeMuLaw(audio, "Mu-Law"));
    QCOMPARE(audio.FEncoding, QStringLiteral("Mu-Law"));
    QCOMPARE(audio.FLeft[0], code);
    QCOMPARE(audio.FRight[1], code);
    // Coding again to the same encoding changes nothing.
    QVERIFY(EncodeMuLaw(audio, "Mu-Law"));
    QCOMPARE(audio.FLeft[0], code);
}

void TestWaveFile::muLawRefusesOtherEncodings()
{
    SetCurrentSoundFile("/x/tune.wav");
    TMessageLog log;
    TAudio audio = PcmAudio(1, 8012, {5});
    audio.FEncoding = "Mu-Law";
    QVERIFY(!EncodeMuLaw(audio, "PCM"));
    QCOMPARE(log.Lines, QStringList{"Error|tune.wav: Unimplemented Encoding Change."});
    QCOMPARE(audio.FLeft[0], 5);
}

void TestWaveFile::mixToMono_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("mono");
    QTest::newRow("mean") << 100 << 300 << 200;
    QTest::newRow("odd sum rounds down") << 1 << 2 << 1;
    QTest::newRow("negative odd sum rounds down") << -1 << 0 << -1;
    QTest::newRow("negative") << -1 << -2 << -2;
    QTest::newRow("loudest") << 32767 << 32767 << 32767;
    QTest::newRow("quietest") << -32768 << -32768 << -32768;
    QTest::newRow("opposite") << 32767 << -32768 << -1;
}

void TestWaveFile::mixToMono()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, mono);
    TAudio audio = PcmAudio(2, 8000, {left, 7}, {right, 9});
    QVERIFY(MixToMono(audio));
    QCOMPARE(audio.FChannels, 1);
    QVERIFY(audio.FRight.empty());
    QCOMPARE(audio.FLeft, (std::vector<int32_t>{mono, 8}));
    // A mono sound stays as it is.
    QVERIFY(MixToMono(audio));
    QCOMPARE(audio.FLeft, (std::vector<int32_t>{mono, 8}));
}

void TestWaveFile::resampleCounts_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("expected"); // -1: samples * 8012 / rate, within one
    QTest::newRow("8012 unchanged") << 8012 << 8012 << 8012;
    QTest::newRow("8000 keeps all") << 8000 << 8000 << 8000;
    QTest::newRow("4000 keeps all") << 4000 << 1234 << 1234;
    QTest::newRow("11025") << 11025 << 11025 << -1;
    QTest::newRow("16024 half") << 16024 << 16024 << -1;
    QTest::newRow("22050") << 22050 << 22050 << -1;
    QTest::newRow("44100") << 44100 << 44100 << -1;
    QTest::newRow("48000") << 48000 << 96000 << -1;
    QTest::newRow("96000") << 96000 << 96000 << -1;
    QTest::newRow("empty") << 44100 << 0 << 0;
}

void TestWaveFile::resampleCounts()
{
    QFETCH(int, rate);
    QFETCH(int, samples);
    QFETCH(int, expected);
    std::vector<int32_t> ramp(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i)
        ramp[size_t(i)] = i;
    std::vector<int32_t> negative(ramp);
    for (int32_t &v : negative)
        v = -v;
    TAudio audio = PcmAudio(2, rate, ramp, negative);
    QVERIFY(ResampleTo(audio, 8012));
    QCOMPARE(audio.FSampleRate, 8012);
    QCOMPARE(audio.FSamples, qsizetype(audio.FLeft.size()));
    QCOMPARE(audio.FRight.size(), audio.FLeft.size());
    if (expected >= 0) {
        QCOMPARE(audio.FSamples, qsizetype(expected));
    } else {
        const double ideal = double(samples) * 8012 / rate;
        QVERIFY2(std::abs(double(audio.FSamples) - ideal) <= 1.0,
                 qPrintable(QString("%1 samples for %2").arg(audio.FSamples).arg(ideal)));
    }
    // Whole source samples kept in order, never more than one source step
    // beyond the ideal spacing apart, the channels alike.
    const int maxGap = int(std::ceil(double(rate) / 8012)) + 1;
    for (size_t i = 0; i < audio.FLeft.size(); ++i) {
        QCOMPARE(audio.FRight[i], -audio.FLeft[i]);
        if (i > 0) {
            const int gap = audio.FLeft[i] - audio.FLeft[i - 1];
            QVERIFY2(gap >= 1 && gap <= maxGap, qPrintable(QString("gap %1 at %2").arg(gap).arg(i)));
        }
    }
}

void TestWaveFile::auHeader()
{
    // 22050 Hz stereo 16-bit, 1 s.
    const QString base = FDir->filePath("tune");
    Write("tune.wav", PcmWav(2, 22050, 16, StereoSine(22050, 22050, 440, 8000, 0)));
    const QString au = FDir->filePath("tune.au");
    TMessageLog log;
    QVERIFY(ConvertWavToAu(base, au));
    QCOMPARE(log.Lines, QStringList());
    const QByteArray bytes = ReadAll(au);
    QVERIFY(bytes.size() > 28);
    QCOMPARE(bytes.left(4), QByteArray(".snd"));
    QCOMPARE(Be32(bytes, 4), 28u);
    QCOMPARE(Be32(bytes, 8), uint32_t(bytes.size() - 28));
    QCOMPARE(Be32(bytes, 12), 1u);
    QCOMPARE(Be32(bytes, 16), 8012u);
    QCOMPARE(Be32(bytes, 20), 1u);
    QCOMPARE(bytes.mid(24, 4), QByteArray("wvau"));
    QVERIFY2(std::abs(int(bytes.size() - 28) - 8012) <= 1, qPrintable(QString::number(bytes.size() - 28)));
}

void TestWaveFile::sineRoundTrip_data()
{
    QTest::addColumn<int>("rate");
    QTest::newRow("8000 Hz, every sample kept") << 8000;
    QTest::newRow("22050 Hz") << 22050;
    QTest::newRow("44100 Hz") << 44100;
}

void TestWaveFile::sineRoundTrip()
{
    QFETCH(int, rate);
    const double amplitude = 20000, frequency = 440;
    const int count = rate / 2; // half a second
    Write("sine.wav", PcmWav(2, rate, 16, StereoSine(rate, count, frequency, amplitude, 3000)));
    const QString au = FDir->filePath("sine.au");
    QVERIFY(ConvertWavToAu(FDir->filePath("sine"), au));
    const QByteArray bytes = ReadAll(au);
    const qsizetype samples = bytes.size() - 28;
    QCOMPARE(qsizetype(Be32(bytes, 8)), samples);
    const double expected = rate <= 8012 ? count : double(count) * 8012 / rate;
    QVERIFY(std::abs(double(samples) - expected) <= 1.0);

    // Output sample k is kept at the whole source sample at which the
    // elapsed source time first passes k + 1 output steps (exactly k when
    // every sample is kept). Going down in rate it holds the low-passed
    // sound at the instant of that passing, (k + 1) * rate / 8012 source
    // samples; a 440 Hz sine passes the filter within its ripple. The mono
    // mix of the two channels is the sine itself; µ-law keeps it within half
    // a quantisation step, (|x| + 132) / 32. The filter's reach at either end
    // sees the silence around the sound and is left out.
    const double ratio = double(rate) / 8012;
    const bool filtered = rate > 8012;
    const qsizetype edge = filtered ? 40 : 0;
    const double ripple = filtered ? 0.005 * amplitude : 0;
    double worst = 0;
    for (qsizetype k = edge; k < samples - edge; ++k) {
        const int decoded = DecodeMuLaw(uint8_t(bytes[28 + k]));
        const double instant = filtered ? (k + 1) * ratio : double(k);
        const double x = filtered ? amplitude * std::sin(2 * M_PI * frequency * instant / rate)
                                  : std::lround(amplitude * std::sin(2 * M_PI * frequency * instant / rate));
        worst = std::max(worst, std::abs(decoded - x) / ((std::abs(x) + 132) / 32 + 1 + ripple));
    }
    QVERIFY2(worst <= 1.0, qPrintable(QString("worst error %1 of the bound").arg(worst)));
}

void TestWaveFile::lowPassKeepsPositions_data()
{
    QTest::addColumn<int>("rate");
    QTest::newRow("11025") << 11025;
    QTest::newRow("16024 half") << 16024;
    QTest::newRow("22050") << 22050;
    QTest::newRow("44100") << 44100;
    QTest::newRow("48000") << 48000;
    QTest::newRow("96000") << 96000;
}

void TestWaveFile::lowPassKeepsPositions()
{
    // The filter changes the values of the kept samples, never which ones
    // are kept or how many: on a ramp (which a symmetric low-pass leaves a
    // ramp) output k lies between the ramp's values at the source sample
    // ResampleTo keeps for it and the next one.
    QFETCH(int, rate);
    constexpr int count = 8000, step = 8, start = -32000;
    std::vector<int32_t> ramp(static_cast<size_t>(count)), index(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        ramp[size_t(i)] = start + step * i;
        index[size_t(i)] = i;
    }
    TAudio filtered = PcmAudio(1, rate, ramp);
    QVERIFY(AntiAliasLowPass(filtered, 8012));
    QVERIFY(ResampleTo(filtered, 8012));
    TAudio positions = PcmAudio(1, rate, index);
    QVERIFY(ResampleTo(positions, 8012));
    QCOMPARE(filtered.FSamples, positions.FSamples);
    QCOMPARE(filtered.FLeft.size(), positions.FLeft.size());
    // Away from the ends, where the filter sees the silence around the sound.
    const int reach = 6 * rate / 1000;
    for (size_t k = 0; k < positions.FLeft.size(); ++k) {
        const int kept = positions.FLeft[k];
        if (kept < reach || kept >= count - reach)
            continue;
        const double at = double(filtered.FLeft[k] - start) / step;
        QVERIFY2(at >= kept - 0.1 && at <= kept + 1.1,
                 qPrintable(QString("output %1 at %2 for sample %3").arg(k).arg(at).arg(kept)));
    }
}

void TestWaveFile::toneGain_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("lowestDb");
    QTest::addColumn<double>("highestDb");
    QTest::newRow("44100, 1 kHz passes") << 44100 << 1000.0 << -0.5 << 0.5;
    QTest::newRow("22050, 3 kHz passes") << 22050 << 3000.0 << -0.5 << 0.5;
    QTest::newRow("44100, 4150 Hz stopped") << 44100 << 4150.0 << -qInf() << -30.0;
    QTest::newRow("44100, 6 kHz stopped") << 44100 << 6000.0 << -qInf() << -30.0;
    QTest::newRow("22050, 4500 Hz stopped") << 22050 << 4500.0 << -qInf() << -30.0;
    QTest::newRow("11025, 5 kHz stopped") << 11025 << 5000.0 << -qInf() << -30.0;
    QTest::newRow("48000, 9 kHz stopped") << 48000 << 9000.0 << -qInf() << -30.0;
    QTest::newRow("96000, 20 kHz stopped") << 96000 << 20000.0 << -qInf() << -30.0;
}

void TestWaveFile::toneGain()
{
    // Above half of 8012 Hz a tone would fold back into the band; the
    // published sound keeps it out, and keeps the band as it was.
    QFETCH(int, rate);
    QFETCH(double, frequency);
    QFETCH(double, lowestDb);
    QFETCH(double, highestDb);
    const double amplitude = 16000;
    Write("tone.wav", PcmWav(2, rate, 16, StereoSine(rate, rate, frequency, amplitude, 1000)));
    const QString au = FDir->filePath("tone.au");
    QVERIFY(ConvertWavToAu(FDir->filePath("tone"), au));
    const QByteArray bytes = ReadAll(au);
    const qsizetype samples = bytes.size() - 28;
    QVERIFY(samples > 1000);
    double power = 0;
    const qsizetype edge = 100;
    for (qsizetype k = edge; k < samples - edge; ++k) {
        const double v = DecodeMuLaw(uint8_t(bytes[28 + k]));
        power += v * v;
    }
    const double rms = std::sqrt(power / double(samples - 2 * edge));
    const double gainDb = 20 * std::log10(rms / (amplitude / std::sqrt(2.0)));
    QVERIFY2(gainDb >= lowestDb && gainDb <= highestDb, qPrintable(QString("%1 dB").arg(gainDb)));
}

void TestWaveFile::convertMatchesStepByStep_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("rate");
    QTest::newRow("stereo 16-bit 44100") << 2 << 16 << 44100;
    QTest::newRow("mono 16-bit 22050") << 1 << 16 << 22050;
    QTest::newRow("stereo 8-bit 11025") << 2 << 8 << 11025;
    QTest::newRow("mono 8-bit 8000") << 1 << 8 << 8000;
    QTest::newRow("stereo 16-bit 8012") << 2 << 16 << 8012;
    QTest::newRow("mono 16-bit 96000") << 1 << 16 << 96000;
}

void TestWaveFile::convertMatchesStepByStep()
{
    // The publishing conversion gives the bytes of reading the whole sound
    // and writing it with WriteAuFile.
    QFETCH(int, channels);
    QFETCH(int, bits);
    QFETCH(int, rate);
    std::vector<int> samples;
    uint32_t noise = 12345;
    for (int i = 0; i < rate * channels * 3 / 2; ++i) { // 1.5 s of noise
        noise = noise * 1103515245u + 12345u;
        samples.push_back(bits == 8 ? int(noise >> 24) : int(int16_t(noise >> 16)));
    }
    Write("noise.wav", PcmWav(channels, rate, bits, samples));
    TMessageLog log;
    const QString converted = FDir->filePath("converted.au");
    QVERIFY(ConvertWavToAu(FDir->filePath("noise"), converted));

    TWaveTool tool;
    TAudio audio;
    QVERIFY(ReadWaveFile(tool, audio, FDir->filePath("noise.wav")));
    const QString stepwise = FDir->filePath("stepwise.au");
    QVERIFY(WriteAuFile(tool, audio, stepwise));
    QCOMPARE(audio.FChannels, 1);
    QCOMPARE(audio.FSampleRate, 8012);
    QCOMPARE(audio.FEncoding, QStringLiteral("Mu-Law"));
    QCOMPARE(log.Lines, QStringList());
    const QByteArray bytes = ReadAll(converted);
    QCOMPARE(bytes.size(), qsizetype(28 + audio.FSamples));
    QVERIFY(bytes == ReadAll(stepwise));

    // The same through ConvertWaveFile, with the sound as written.
    TAudio written;
    const QString copied = FDir->filePath("copied.au");
    QVERIFY(ConvertWaveFile(FDir->filePath("noise.wav"), copied, &written));
    QVERIFY(ReadAll(copied) == bytes);
    QCOMPARE(written.FSamples, audio.FSamples);
    QCOMPARE(written.FSampleRate, 8012);
    QCOMPARE(written.FChannels, 1);
    QCOMPARE(written.FEncoding, QStringLiteral("Mu-Law"));
    QCOMPARE(written.FDuration, audio.FDuration);
}

void TestWaveFile::convertMissingSourceIsSilent()
{
    TMessageLog log;
    const QString au = FDir->filePath("none.au");
    QVERIFY(!ConvertWavToAu(FDir->filePath("none"), au));
    QCOMPARE(log.Lines, QStringList());
    QVERIFY(!QFile::exists(au));
    // The extension is ".wav" exactly.
    Write("upper.WAV", PcmWav(1, 8000, 8, {128}));
    QVERIFY(!ConvertWavToAu(FDir->filePath("upper"), au));
    QCOMPARE(log.Lines, QStringList());
}

void TestWaveFile::unwritableDestination()
{
    Write("tune.wav", PcmWav(1, 8000, 8, {128, 130}));
    TMessageLog log;
    QVERIFY(!ConvertWavToAu(FDir->filePath("tune"), FDir->filePath("no/such/dir/out.au")));
    QCOMPARE(log.Lines, QStringList{"Error|out.au: Cannot write output file (No such file or directory)"});
}

void TestWaveFile::soundListColumns()
{
    TMessageLog log;
    const TSoundList list = ParseSoundList(
        {"  DefLib/Sound/Bark\tBig Dog\tEffects\tAnimals\t12\r", "deflib\\sound\\hello\tHello\tVOICE\tGreetings\t",
         "deflib/sound/beat\tBeat\tmusic\tDrums\t 7 "},
        "sound.txt");
    QCOMPARE(log.Lines, QStringList());
    QCOMPARE(list[0].FName, QStringLiteral("VOICE"));
    QCOMPARE(list[1].FName, QStringLiteral("MUSIC"));
    QCOMPARE(list[2].FName, QStringLiteral("EFFECTS"));
    QCOMPARE(list[2].FRecords.size(), 1);
    const TSoundRec &bark = list[2].FRecords[0];
    QCOMPARE(bark.FMediaPath, QStringLiteral("deflib\\sound\\bark"));
    QCOMPARE(bark.FName, QStringLiteral("Big Dog"));
    QCOMPARE(bark.FGroup, QStringLiteral("Animals"));
    QCOMPARE(bark.FNumber, 12);
    QCOMPARE(list[0].FRecords.size(), 1);
    QCOMPARE(list[0].FRecords[0].FMediaPath, QStringLiteral("deflib\\sound\\hello"));
    QCOMPARE(list[0].FRecords[0].FNumber, 0);
    QCOMPARE(list[1].FRecords.size(), 1);
    QCOMPARE(list[1].FRecords[0].FNumber, 7);
}

void TestWaveFile::soundListGroupsAndCategories()
{
    TMessageLog log;
    const TSoundList list = ParseSoundList({"a\tA\tEFFECTS\tzoo\t", "b\tB\tEFFECTS\tBirds\t", "c\tC\tEFFECTS\tanimals\t",
                                            "d\tD\tEFFECTS\tBIRDS\t", "e\tE\tNOISE\tBirds\t", "f\tF\tMUSIC\tZoo\t"},
                                           "sound.txt");
    QCOMPARE(log.Lines, QStringList());
    QCOMPARE(list[2].FGroups, (QStringList{"animals", "Birds", "zoo"}));
    QCOMPARE(list[2].FRecords.size(), 4); // in file order, "NOISE" belongs nowhere
    QCOMPARE(list[2].FRecords[3].FName, QStringLiteral("D"));
    QCOMPARE(list[1].FGroups, QStringList{"Zoo"});
    QVERIFY(list[0].FRecords.isEmpty() && list[0].FGroups.isEmpty());
}

void TestWaveFile::soundListBadLines()
{
    TMessageLog log;
    const TSoundList list = ParseSoundList(
        {"", "a\tA\tVOICE\tG", "b\tB\tVOICE\tG\tx1", "c\tC\tVOICE\tG\t3", ""}, "sound.txt");
    QCOMPARE(list[0].FRecords.size(), 1);
    QCOMPARE(list[0].FRecords[0].FName, QStringLiteral("C"));
    QCOMPARE(log.Lines.size(), 2);
    QVERIFY2(log.Lines[0].startsWith("Error|sound.txt, line 2: "), qPrintable(log.Lines[0]));
    QVERIFY2(log.Lines[1].startsWith("Error|sound.txt, line 3: "), qPrintable(log.Lines[1]));
}

void TestWaveFile::soundListFromDataDir()
{
    QTemporaryDir data;
    // Found without regard to case; Windows-1252 text; CR LF line ends.
    WriteTestFile(data.path(), "Sound.TXT",
                  "deflib/sound/cafe\tCaf\xE9\tMUSIC\tJazz\t1\r\n"
                  "deflib/sound/bark\tBark\tEFFECTS\tDogs\t2\r\n"
                  "deflib/sound/bark\tBark again\tEFFECTS\tDogs\t3\r\n"
                  "deflib/sound/bark\tBark voice\tVOICE\tDogs\t4\r\n");
    const QString saved = Settings().DataDir;
    Settings().DataDir = data.path() + "/";
    LoadSoundList();
    Settings().DataDir = saved;

    QCOMPARE(SoundList()[1].FRecords.size(), 1);
    QCOMPARE(SoundList()[1].FRecords[0].FName, QString::fromUtf8("Café"));
    int category = -1;
    const TSoundRec *rec = FindSoundRec("deflib\\sound\\bark", &category);
    QVERIFY(rec);
    QCOMPARE(category, 0); // VOICE is searched first
    QCOMPARE(rec->FName, QStringLiteral("Bark voice"));
    rec = FindSoundRec("deflib\\sound\\cafe", &category);
    QVERIFY(rec);
    QCOMPARE(category, 1);
    // The comparison is exact.
    QVERIFY(!FindSoundRec("deflib/sound/cafe"));
    QVERIFY(!FindSoundRec("DEFLIB\\SOUND\\CAFE"));

    // No file: empty categories.
    Settings().DataDir = FDir->path() + "/";
    LoadSoundList();
    Settings().DataDir = saved;
    QVERIFY(!FindSoundRec("deflib\\sound\\cafe"));
    QCOMPARE(SoundList()[1].FName, QStringLiteral("MUSIC"));
}

QTEST_GUILESS_MAIN(TestWaveFile)
#include "test_wavefile.moc"
