// sitelarks-genbitmaps INTER_FOLDER CURSOR_FOLDER [NAMES_FILE]
//
// Draws the built-in bitmaps: the interface placeholder "dummy.bmp" (shown
// for pictures that cannot be loaded), the item cursors "00.bmp" … "05.bmp"
// listed in cursor.txt, drawn on the transparent key colour (0,255,0), and
// every window bitmap of interfaceart.cpp, each as NAME.bmp and, at twice
// the size, NAME@2x.bmp. All are 24-bit Windows BMP files. The 2x "icon" is
// also written as sitelarks.png beside INTER_FOLDER (the desktop icon).
//
// NAMES_FILE lists every interface bitmap the editor uses, one name a line
// ("#" starts a comment); a name that is not drawn fails the build.
#include "interfaceart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cstdio>
#include <functional>

namespace {

const QColor KeyGreen(0, 255, 0);

bool Save(const QImage &image, const QString &path)
{
    if (image.convertToFormat(QImage::Format_RGB888).save(path, "BMP"))
        return true;
    std::fprintf(stderr, "sitelarks-genbitmaps: cannot write %s\n", qPrintable(path));
    return false;
}

QImage Dummy()
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(0, 0, 31, 31);
    p.drawLine(0, 0, 31, 31);
    p.drawLine(31, 0, 0, 31);
    return image;
}

// A black shape with a white outline, no antialiasing: every pixel is either
// the key colour or part of the cursor.
void Shape(QPainter &p, const QPolygon &polygon)
{
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    p.drawPolygon(polygon);
}

void Arrow(QPainter &p)
{
    Shape(p, QPolygon({{1, 1}, {1, 22}, {6, 17}, {10, 26}, {13, 25}, {9, 16}, {16, 16}}));
}

void Crosshair(QPainter &p)
{
    Shape(p, QPolygon({{14, 2}, {17, 2}, {17, 14}, {29, 14}, {29, 17}, {17, 17}, {17, 29},
                       {14, 29}, {14, 17}, {2, 17}, {2, 14}, {14, 14}}));
}

void TextBeam(QPainter &p)
{
    Shape(p, QPolygon({{10, 3}, {21, 3}, {21, 6}, {17, 6}, {17, 25}, {21, 25}, {21, 28},
                       {10, 28}, {10, 25}, {14, 25}, {14, 6}, {10, 6}}));
}

void Hourglass(QPainter &p)
{
    Shape(p, QPolygon({{7, 2}, {24, 2}, {24, 5}, {18, 15}, {18, 16}, {24, 26}, {24, 29},
                       {7, 29}, {7, 26}, {13, 16}, {13, 15}, {7, 5}}));
}

void Hand(QPainter &p)
{
    Shape(p, QPolygon({{10, 1}, {13, 1}, {13, 11}, {16, 10}, {19, 11}, {22, 12}, {25, 13},
                       {26, 21}, {22, 29}, {11, 29}, {5, 19}, {4, 15}, {7, 15}, {10, 19}}));
}

void Move(QPainter &p)
{
    Shape(p, QPolygon({{15, 1}, {21, 7}, {17, 7}, {17, 14}, {24, 14}, {24, 10}, {30, 16},
                       {24, 22}, {24, 18}, {17, 18}, {17, 25}, {21, 25}, {15, 31}, {9, 25},
                       {13, 25}, {13, 18}, {6, 18}, {6, 22}, {0, 16}, {6, 10}, {6, 14},
                       {13, 14}, {13, 7}, {9, 7}}));
}

QImage Cursor(const std::function<void(QPainter &)> &draw)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(KeyGreen);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    draw(p);
    p.end();
    return image;
}

QString FileName(const QString &name)
{
    QString file = name;
    file.replace(u'\\', u'/');
    return file;
}

// The piece at 1x and 2x below folder.
bool DrawPiece(const TArtPiece &piece, const QString &folder)
{
    bool ok = true;
    for (const int scale : {1, 2}) {
        QImage image(piece.Size * scale, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.scale(scale, scale);
        piece.Draw(p);
        p.end();
        const QString path = folder + FileName(piece.Name) + (scale == 2 ? QStringLiteral("@2x.bmp") : QStringLiteral(".bmp"));
        ok = QDir().mkpath(QFileInfo(path).path()) && Save(image, path) && ok;
        // The program's icon for desktops, beside the interface folder.
        if (piece.Name == QLatin1String("icon") && scale == 2) {
            const QString png = QDir(folder).absoluteFilePath(QStringLiteral("../sitelarks.png"));
            if (!image.save(png, "PNG")) {
                std::fprintf(stderr, "sitelarks-genbitmaps: cannot write %s\n", qPrintable(png));
                ok = false;
            }
        }
    }
    return ok;
}

// Every name of the list must be drawn (names compare without regard to case).
bool CheckNames(const QString &listPath, const std::vector<TArtPiece> &art)
{
    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "sitelarks-genbitmaps: cannot read %s\n", qPrintable(listPath));
        return false;
    }
    QSet<QString> drawn;
    for (const TArtPiece &piece : art)
        drawn.insert(piece.Name.toLower());
    bool ok = true;
    int lineNumber = 0;
    while (!list.atEnd()) {
        ++lineNumber;
        QString name = QString::fromUtf8(list.readLine()).trimmed();
        if (name.isEmpty() || name.startsWith(u'#'))
            continue;
        name.replace(u'/', u'\\');
        if (name.startsWith(u'\\'))
            name.remove(0, 1);
        if (name.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
            name.chop(4);
        if (!drawn.contains(name.toLower())) {
            std::fprintf(stderr, "%s:%d: interface bitmap \"%s\" is used but not drawn\n", qPrintable(listPath),
                         lineNumber, qPrintable(name));
            ok = false;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: sitelarks-genbitmaps INTER_FOLDER CURSOR_FOLDER [NAMES_FILE]\n");
        return 2;
    }
    // Captions need fonts, and fonts need an application; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString inter = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const QString cursors = QString::fromLocal8Bit(argv[2]) + QLatin1Char('/');
    if (!QDir().mkpath(inter) || !QDir().mkpath(cursors)) {
        std::fprintf(stderr, "sitelarks-genbitmaps: cannot create the output folders\n");
        return 1;
    }
    const std::function<void(QPainter &)> shapes[] = {Arrow, Crosshair, TextBeam, Hourglass, Hand, Move};
    bool ok = Save(Dummy(), inter + QStringLiteral("dummy.bmp"));
    for (int i = 0; i < 6; ++i)
        ok = Save(Cursor(shapes[i]), cursors + QStringLiteral("%1.bmp").arg(i, 2, 10, QLatin1Char('0'))) && ok;
    const std::vector<TArtPiece> art = InterfaceArt();
    for (const TArtPiece &piece : art)
        ok = DrawPiece(piece, inter) && ok;
    if (argc == 4)
        ok = CheckNames(QString::fromLocal8Bit(argv[3]), art) && ok;
    return ok ? 0 : 1;
}
