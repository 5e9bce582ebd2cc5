#pragma once
// The HTML page of a published card, made from the page template
// (the HtmlTemplate setting): the line holding "[Card description field]"
// becomes the player's Card parameter with the description, and
// "[Card width field]" / "[Card height field]" become the card's size.
#include <QString>
#include <QStringList>

// The description as the value of a double-quoted attribute: '&', '<' and
// '>' as character references, so the page hands the player exactly the
// string of the ".dsc" file (its quotes are already "/q").
QString HtmlAttributeValue(const QString &description);

// The page's lines for the template's lines. With textBoxes ("W,H,B" per
// text record), a TextSizes parameter follows the Card parameter on a line
// of its own.
QStringList HtmlPageLines(const QStringList &templateLines, const QString &description, int cardWidth,
                          int cardHeight, const QStringList &textBoxes = {});

// Reads the template and writes the page (UTF-8, each line ended by CR LF,
// through QSaveFile). Throws SitelarksError when either fails.
void WriteHtmlPage(const QString &templatePath, const QString &pagePath, const QString &description,
                   int cardWidth, int cardHeight, const QStringList &textBoxes = {});
