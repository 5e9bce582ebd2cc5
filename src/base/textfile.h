#pragma once
// Text files as the data and card files hold them: UTF-8, or Windows-1252
// for files written on the old platform; CR LF or LF line ends.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Decodes file bytes: UTF-8 when valid, else Windows-1252.
QString DecodeTextFile(const QByteArray &bytes);
// The lines of a text, without their CR LF or LF ends; a final line end
// adds no empty line.
QStringList SplitTextLines(const QString &text);
