#pragma once
// Actions that leave the scene: to another scene of the card, or to a web address.
#include "document/actionbase.h"

class TActionGotoURL : public TActionBase
{
public:
    explicit TActionGotoURL(TBaseObject *owner = nullptr) : TActionBase(owner) {}
    QString ClassName() const override { return QStringLiteral("TActionGotoURL"); }
    void PlayAction(qint32 time, bool playing) override; // motion/playactions.cpp

    void Save(TTextStr &stream, const QString &label) override;
    void Load(TTextStr &stream) override; // the old layout has no frame line
    QString UserDesc() const override { return QStringLiteral("Goto URL: ") + FURL; }
    bool CanEdit() const override { return true; }
    void DrawPreview(QImage &image) override; // motion/actionpreview.cpp

    QString FURL;
    QString FFrame = QStringLiteral("_self"); // target frame name
    bool FRelative = false;
};

class TActionGotoScene : public TActionBase
{
public:
    explicit TActionGotoScene(TBaseObject *owner = nullptr) : TActionBase(owner) {}
    ~TActionGotoScene() override;
    QString ClassName() const override { return QStringLiteral("TActionGotoScene"); }
    void PlayAction(qint32 time, bool playing) override; // motion/playactions.cpp

    void Save(TTextStr &stream, const QString &label) override;
    void Load(TTextStr &stream) override;
    QString UserDesc() const override { return QStringLiteral("Goto: ") + FSceneName; }
    // Finds the scene by name among the card's scenes and registers with it.
    bool Bind(TBaseObjectCont *list, bool userFlag) override;

    // Aims at a scene (nullptr: none) and registers in its TargetingActions.
    void SetScene(TScene *scene);

    QString FSceneName;
    TScene *FScene = nullptr;
};
