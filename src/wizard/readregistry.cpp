#include "wizard/readregistry.h"

QString TReadRegistry::ReadString(const QString &name) const
{
    return FFile->Value(KeyPath, name).value_or(QString());
}

QStringList TReadRegistry::SubKeyNames() const
{
    return FFile->ChildGroups(KeyPath);
}

QStringList TReadRegistry::ValueNames() const
{
    return FFile->ChildKeys(KeyPath);
}

TReadRegistry TReadRegistry::SubKey(const QString &name) const
{
    return TReadRegistry(FFile, KeyPath + QLatin1Char('/') + name);
}
