#pragma once
// The media a published card needs, collected while its description is
// built: pictures as "Image\" + name or "Animation\" + name, sounds by the
// file name of their play-sound actions. Both lists are sorted without regard
// to letter case and hold each entry once.
#include <QString>
#include <QStringList>

struct TExportLists
{
    QStringList ExportImageList;
    QStringList ExportSoundList;
    // "W,H,B" for every text record in the order the description writes them:
    // the measured block's width and height and how far its points were moved
    // down, so that the browser player finds each text's place exactly.
    QStringList TextBoxes;
    // The web addresses of go-to-web-address actions, each once, in the
    // order the description writes them.
    QStringList WebAddresses;

    void AddImage(const QString &mediaName) { AddSorted(ExportImageList, QStringLiteral("Image\\") + mediaName); }
    void AddAnimation(const QString &mediaName)
    {
        AddSorted(ExportImageList, QStringLiteral("Animation\\") + mediaName);
    }
    void AddSound(const QString &soundFile) { AddSorted(ExportSoundList, soundFile); }
    void AddWebAddress(const QString &address)
    {
        if (!WebAddresses.contains(address))
            WebAddresses.append(address);
    }
    void Clear()
    {
        ExportImageList.clear();
        ExportSoundList.clear();
        TextBoxes.clear();
        WebAddresses.clear();
    }

    // Inserts in order; an entry equal without regard to case is not added again.
    static void AddSorted(QStringList &list, const QString &entry);
};
