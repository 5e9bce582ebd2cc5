#pragma once
// Naming rules shared by the imports into the magazines.
#include <QString>

// Every character of "=;/#?: %()" becomes "_".
QString SanitizeName(const QString &text);

// The file name of a path ("/" or "\" separated) without its folder.
QString ExtractFileNamePart(const QString &path);

// The file name of a path without folder and extension ("C:\Pics\cat.bmp"
// -> "cat"; "a.b.bmp" -> "a.b").
QString ExtractNameOnly(const QString &path);
