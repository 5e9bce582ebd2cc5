#pragma once
// The options of the verbs that draw the stage of one scene at one frame
// (render, snapshot): --scene N (from 1; default 1) and --frame F (default 0).
//
//     TStageOptions stage;
//     stage.AddTo(parser);
//     if (!ParseVerbArguments(parser, args, 2, 2))
//         return 0;
//     stage.Read(parser);                  // usage errors
//     ...open the card...
//     SetSceneNumber(card, stage.SceneNumber);
//     document.Playback().SeekTo(stage.Frame);
#include <QCommandLineOption>
#include <QCommandLineParser>

class TCard;

class TStageOptions
{
public:
    TStageOptions();

    void AddTo(QCommandLineParser &parser) const;
    // After parsing: throws TCliUsageError for a scene below 1 or a negative frame.
    void Read(const QCommandLineParser &parser);

    int SceneNumber = 1;
    int Frame = 0;

private:
    QCommandLineOption FScene;
    QCommandLineOption FFrame;
};

// Makes scene number (from 1) of the card current; throws SitelarksError
// "The card has no scene N (it has M)" when there is none.
void SetSceneNumber(TCard &card, int number);
