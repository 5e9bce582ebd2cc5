#pragma once
// What every fuzz target shares: a started core in a private folder, made on
// the first input and kept for the whole run, and small helpers to hand the
// input to code that reads files.
//
//     extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
//     {
//         TFuzzEnv &env = FuzzEnv();                 // settings, temp dir, classes
//         const QString file = env.Write("in.wav", data, size);
//         ...                                        // read it; FuzzCheck what must hold
//         return 0;
//     }
//
// Messages meant for the user are swallowed. FuzzCheck ends the run with a
// report when a property of the code does not hold, so libFuzzer keeps the
// input that broke it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

class TFuzzEnv
{
public:
    TFuzzEnv();
    // The private folder of the run ("/"-ended); nothing is written outside it.
    QString Root() const { return FRoot.path() + QLatin1Char('/'); }
    // A scratch folder below Root() ("/"-ended), emptied for each input.
    QString Scratch() const { return Root() + QStringLiteral("scratch/"); }
    // Writes the input as Scratch() + name and answers that path.
    QString Write(const QString &name, const uint8_t *data, size_t size) const;
    QString Write(const QString &name, const QByteArray &bytes) const;
    // Every file below Root() outside the allowed folders ("/"-ended), as
    // "relative path:size" (sorted): what a target must not change.
    QStringList FilesOutside(const QStringList &allowed) const;

private:
    QTemporaryDir FRoot;
};

TFuzzEnv &FuzzEnv();

class TCardDocument;
// One open-card document for the whole run, over a new empty card.
TCardDocument &FuzzDocument();
// Reads the file as the document's card file (the first scene current);
// false when the card is refused as damaged (SitelarksError), which leaves
// the card as it was.
bool ReadFuzzCard(const QString &path);

[[noreturn]] void FuzzFail(const char *what, const QString &detail);
#define FuzzCheck(condition, detail)                                                                                \
    do {                                                                                                            \
        if (!(condition))                                                                                           \
            FuzzFail(#condition, detail);                                                                           \
    } while (false)

// The input as text lines (CR LF or LF), as the line readers see a file.
QStringList FuzzLines(const uint8_t *data, size_t size);
