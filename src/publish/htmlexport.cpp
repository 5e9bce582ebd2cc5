#include "publish/htmlexport.h"
#include "base/savefile.h"

#include "base/error.h"
#include "document/textstr.h"
#include "base/datafiles.h"

#include <QDir>
#include <QFile>

QString HtmlAttributeValue(const QString &description)
{
    QString value;
    value.reserve(description.size());
    for (QChar c : description) {
        if (c == u'&')
            value += QLatin1String("&amp;");
        else if (c == u'<')
            value += QLatin1String("&lt;");
        else if (c == u'>')
            value += QLatin1String("&gt;");
        else
            value += c;
    }
    return value;
}

QStringList HtmlPageLines(const QStringList &templateLines, const QString &description, int cardWidth,
                          int cardHeight, const QStringList &textBoxes)
{
    static const QString descriptionField = QStringLiteral("[Card description field]");
    static const QString widthField = QStringLiteral("[Card width field]");
    static const QString heightField = QStringLiteral("[Card height field]");
    QStringList page;
    page.reserve(templateLines.size());
    for (QString line : templateLines) {
        if (line.contains(descriptionField)) {
            page.append(QStringLiteral("<param name = \"Card\" value = \"") + HtmlAttributeValue(description)
                        + QStringLiteral("\">"));
            if (!textBoxes.isEmpty())
                page.append(QStringLiteral("<param name = \"TextSizes\" value = \"") + textBoxes.join(u';')
                            + QStringLiteral("\">"));
            continue;
        }
        if (const qsizetype at = line.indexOf(widthField); at >= 0)
            line.replace(at, widthField.size(), QString::number(cardWidth));
        if (const qsizetype at = line.indexOf(heightField); at >= 0)
            line.replace(at, heightField.size(), QString::number(cardHeight));
        page.append(line);
    }
    return page;
}

void WriteHtmlPage(const QString &templatePath, const QString &pagePath, const QString &description,
                   int cardWidth, int cardHeight, const QStringList &textBoxes)
{
    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly))
        throw SitelarksError(QStringLiteral("Cannot open %1: %2")
                                 .arg(QDir::toNativeSeparators(templatePath), source.errorString()));
    const QStringList templateLines = SplitTextLines(DecodeTextFile(source.readAll()));
    QByteArray bytes;
    for (const QString &line : HtmlPageLines(templateLines, description, cardWidth, cardHeight, textBoxes))
        bytes += line.toUtf8() + "\r\n";
    WriteFileOrThrow(pagePath, bytes);
}
