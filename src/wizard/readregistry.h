#pragma once
// The wizard's questions, answers and categories as the installation file
// "Sitelarks.ini" holds them (read only). A key is a group path below the
// file, "Wizard/Q" for the first question:
//
//     [Wizard/Q]                      ; a question
//     Title=What is your banner for?
//     Info=Pick the closest one.
//     [Wizard/Q/1 Sale]               ; one sub-group per answer
//     Title=A sale or a special offer
//     Info=...
//     [Wizard/Q/1 Sale/Q]             ; the next question, or
//     [Wizard/Q/1 Sale/C]             ; the categories of the answer (value names)
//     Sale, top of page=
//     [Wizard/C/Sale, top of page]    ; one value name per template name
//     Spring Sale=
//
// Sub-groups are enumerated sorted without regard to case, as the registry
// enumerates subkeys, so answers are ordered by their group names.
#include "base/inifile.h"

#include <QString>
#include <QStringList>
#include <memory>

class TReadRegistry
{
public:
    TReadRegistry(std::shared_ptr<const TIniFile> file, const QString &keyPath)
        : FFile(std::move(file)), KeyPath(keyPath) {}

    // A string value; empty when the key or the value is missing.
    QString ReadString(const QString &name) const;
    QStringList SubKeyNames() const;
    QStringList ValueNames() const;
    // The reader of a subkey ("Q", an answer's name, "C").
    TReadRegistry SubKey(const QString &name) const;
    // The reader of another key of the same file.
    TReadRegistry Key(const QString &path) const { return TReadRegistry(FFile, path); }

private:
    std::shared_ptr<const TIniFile> FFile;

public:
    QString KeyPath;
};
