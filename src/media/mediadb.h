#pragma once
// The records of the card's magazines: one per image, animation strip or
// sound held in a magazine folder.
#include <QImage>
#include <QList>
#include <QString>

class TBaseMediaDB
{
public:
    virtual ~TBaseMediaDB() = default;

    QString FOrigin;      // imported file's full path, or "LIB\" + media path
    QString FFormatName;  // source file format ("WAVE" for sounds)
    QString FFileName;    // file name in the magazine folder
    QString FName;        // the medium's name, unique in the magazine
    QString FClassName;   // "TImageDB", "TAnimDB" or "TSoundDB"
    qint64 FFileSize = 0; // bytes of the file in the magazine folder
    int FTimesUsed = 0;   // uses the card makes of it; not stored
    bool FRemoved = false; // deleted by the user, kept until the folder is cleaned
};

class TImageDB : public TBaseMediaDB
{
public:
    TImageDB() { FClassName = QStringLiteral("TImageDB"); }

    int FWidth = 0;
    int FHeight = 0;
    int FBitsPerPixel = 0;
    QString FFlipName;          // the flipped twin's name; empty without one
    QList<QImage> FPreviewList; // preview frames; not stored
};

class TAnimDB : public TImageDB
{
public:
    TAnimDB() { FClassName = QStringLiteral("TAnimDB"); }

    // FWidth and FHeight describe the whole strip.
    int FFrameWidth = 0;
    int FFrameHeight = 0;
    int FFrames = 0;
    int FPreviewFrame = 0; // frame the preview shows next; not stored
};

class TSoundDB : public TBaseMediaDB
{
public:
    TSoundDB() { FClassName = QStringLiteral("TSoundDB"); }

    double FLength = 0;  // seconds, rounded to hundredths
    int FSampleRate = 0;
    int FBitsPerSample = 0;
    int FChannels = 0;
};
