#pragma once
// Vertical text offsets of the published card: how far below a text item's
// position the browser's baseline lies, per font and pixel size. The editor's
// fonts ("Times New Roman", "Arial", "Courier New") move an item's path
// points down; the player's fonts ("TimesRoman", "Helvetica", "Courier")
// travel in the text record.
#include <QString>

constexpr int BaselineMaxPixels = 270;

// Entry k (1 ... 270) of the editor font's table; 0 for another font or a
// size outside the table.
int WindowsFontBaseline(const QString &fontName, int pixels);

// Entry k (1 ... 270) of the player font's table; 0 for another font or a
// size outside the table.
int JavaFontBaseline(const QString &javaFontName, int pixels);
