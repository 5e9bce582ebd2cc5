#pragma once
// Reading pictures of any format Qt reads and writing them into a magazine
// as BMP files of at most 8 bits that keep the transparent colour.
#include "base/questions.h"

#include <QImage>
#include <QString>

// The notification switch: true at start; while true, SaveMagazineBitmap
// asks before reducing a picture of more than 256 colours.
bool &ReductionNotification();

// Reads the picture. bitsPerPixel 0 keeps it as read; 24 gives an RGB32
// picture in which see-through pixels have the transparent colour (frames of
// animations). Throws SitelarksError with "Not enough memory to load image
// "name"." or "Error loading image "name"." (name without folder and
// extension), or "Cannot open PATH: REASON" when there is no file to read.
QImage LoadImageFile(const QString &path, int bitsPerPixel = 0);

// Writes the picture as a magazine BMP. Pictures of up to 8 bits keep their
// palette and depth; others are reduced to 1, 4 or 8 bits by their colour
// count with the transparent colour at index 0, after asking
// questions.ConfirmReduction when the switch is on and the picture has more
// than 256 colours. Returns false when the question was cancelled (nothing
// is written).
// Throws SitelarksError with "Not enough memory to save image "name"." or
// "Error saving image "name".".
bool SaveMagazineBitmap(const QImage &image, const QString &path, TQuestions &questions = AcceptAllQuestions());

// The text of the reduction question for the file name.
QString ReductionQuestionText(const QString &name);
