#pragma once
// Take Snapshot: a picture of the stage saved as a GIF whose transparency is
// the key colour. The open card's command (commands/stagepicture.h) composes
// the stage and hands the picture here.
#include "media/imageload.h"

#include <QImage>
#include <QSize>
#include <QString>

// Writes stage, on a card of cardSize whose uncovered parts keep the key
// colour, into the folder of gifPath as its base name + ".gif"; HtmlDir
// becomes that folder. The picture goes through a temporary bitmap in the
// instance temp directory, reduced to 8 bits as an import reduces it (after
// the reduction question; declining it writes nothing). Answers the GIF's
// path, empty when declined. Throws SitelarksError when a file cannot
// be written.
QString WriteSnapshot(const QImage &stage, QSize cardSize, const QString &gifPath,
                      TQuestions &questions = AcceptAllQuestions());
