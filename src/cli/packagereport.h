#pragma once
// The ad package report as the package verb prints it with --json; the
// export verb adds it to its download estimate.
#include <QJsonObject>

struct TAdPackageReport;

QJsonObject AdPackageJson(const TAdPackageReport &report);
