#include "interfaceart.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

// The palette of the whole interface.
const QColor White(255, 255, 255);
const QColor WindowGrey(240, 240, 240);   // frame background ("BackColor")
const QColor FrameBand(144, 144, 144);    // 0x909090: the frame's button band
const QColor MessageBand(213, 213, 213);  // 0xD5D5D5: the message box's band
const QColor Caption(3, 7, 199);          // 0xC70703: captions and titles
const QColor Accent(219, 28, 2);          // 0x021CDB: roll-over and pressed
const QColor Dimmed(109, 109, 109);       // 0x6D6D6D
const QColor Edge(122, 122, 122);
const QColor Ink(40, 40, 48);

enum TLook { Off, Roll, Pressed, Dim };

QFont UiFont(int pixelSize, bool bold = true)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void Prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

// A rounded button face on its background; caption optional.
void ButtonFace(QPainter &p, const QSize &size, const QColor &background, TLook look, const QString &caption,
                int radius = -1)
{
    Prepare(p);
    p.fillRect(QRect(QPoint(0, 0), size), background);
    if (radius < 0)
        radius = size.height() / 2;
    const QRectF face = QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QColor fill = White, border = Edge, text = Caption;
    switch (look) {
    case Off: break;
    case Roll: fill = QColor(255, 243, 238); border = Accent; text = Accent; break;
    case Pressed: fill = Accent; border = Accent.darker(130); text = White; break;
    case Dim: fill = QColor(228, 228, 228); border = QColor(180, 180, 180); text = QColor(150, 150, 150); break;
    }
    p.setPen(QPen(border, look == Roll ? 1.5 : 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(face.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    if (!caption.isEmpty()) {
        p.setPen(text);
        p.setFont(UiFont(std::min(13, size.height() / 2 + 1)));
        const QRectF area = QRectF(face).translated(look == Pressed ? 1 : 0, look == Pressed ? 1 : 0);
        p.drawText(area, Qt::AlignCenter, caption);
    }
}

// name, nameR, nameC and (when dimmedSuffix is set) name + dimmedSuffix.
void AddButton(std::vector<TArtPiece> &art, const QString &name, QSize size, const QColor &background,
               const QString &caption, const QString &dimmedSuffix = QStringLiteral("D"), int radius = -1)
{
    const std::pair<QString, TLook> states[] = {
        {QString(), Off}, {QStringLiteral("R"), Roll}, {QStringLiteral("C"), Pressed}, {dimmedSuffix, Dim}};
    for (const auto &[suffix, look] : states) {
        if (look == Dim && dimmedSuffix.isEmpty())
            continue;
        art.push_back({name + suffix, size, [=](QPainter &p) { ButtonFace(p, size, background, look, caption, radius); }});
    }
}

// The white band that ends the title: white left, curving down to the
// window background on the right.
void TopCurve(QPainter &p, QSize size)
{
    Prepare(p);
    p.fillRect(QRect(QPoint(0, 0), size), WindowGrey);
    QPainterPath white;
    white.moveTo(0, 0);
    white.lineTo(0, size.height());
    white.cubicTo(size.width() * 0.45, size.height(), size.width() * 0.55, 0, size.width(), 0);
    white.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(White);
    p.drawPath(white);
}

// A band along the bottom (rows bandTop..bandBottom) that rises on the right
// into a tab from row tabTop, carrying the buttons.
void BandWithTab(QPainter &p, QSize size, const QColor &background, const QColor &band, int bandTop, int bandBottom,
                 int tabLeft, int tabTop)
{
    Prepare(p);
    p.fillRect(QRect(QPoint(0, 0), size), background);
    const qreal rise = bandTop - tabTop;
    QPainterPath path;
    path.moveTo(0, bandTop);
    path.lineTo(tabLeft - rise, bandTop);
    path.cubicTo(tabLeft - rise * 0.35, bandTop, tabLeft - rise * 0.45, tabTop, tabLeft + rise * 0.3, tabTop);
    path.lineTo(size.width(), tabTop);
    path.lineTo(size.width(), bandBottom);
    path.lineTo(0, bandBottom);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawPath(path);
}

// The round sign of a message box title.
void Sign(QPainter &p, const QRectF &circle, const QColor &colour, const QString &mark)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(circle);
    p.setPen(White);
    p.setFont(UiFont(int(circle.height() * 0.7)));
    p.drawText(circle, Qt::AlignCenter, mark);
}

// The title picture of a message box: sign and title word on white.
void MessageTitle(QPainter &p, QSize size, const QString &title, const QColor &colour, const QString &mark)
{
    Prepare(p);
    p.fillRect(QRect(QPoint(0, 0), size), White);
    p.fillRect(QRectF(0, 0, 6, size.height() - 8), colour);
    Sign(p, QRectF(18, 8, 26, 26), colour, mark);
    p.setPen(colour.darker(115));
    p.setFont(UiFont(17));
    p.drawText(QRectF(54, 4, size.width() - 58, 34), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setPen(QPen(MessageBand, 1));
    p.drawLine(QPointF(54, size.height() - 4.5), QPointF(size.width() - 10, size.height() - 4.5));
}

void AddFrame(std::vector<TArtPiece> &art)
{
    art.push_back({QStringLiteral("StdWin\\BackColor"), QSize(8, 8),
                   [](QPainter &p) { p.fillRect(0, 0, 8, 8, WindowGrey); }});
    art.push_back({QStringLiteral("StdWin\\TopCurve"), QSize(40, 30),
                   [](QPainter &p) { TopCurve(p, QSize(40, 30)); }});
    // Cancel at (29, 2), OK at (97, 2); the band covers rows 19..35.
    art.push_back({QStringLiteral("StdWin\\BottomCurve"), QSize(170, 40), [](QPainter &p) {
                       BandWithTab(p, QSize(170, 40), WindowGrey, FrameBand, 19, 35, 24, 0);
                   }});
    AddButton(art, QStringLiteral("StdWin\\Ok"), QSize(64, 24), FrameBand, QStringLiteral("OK"), QString());
    AddButton(art, QStringLiteral("StdWin\\Cancel"), QSize(64, 24), FrameBand, QStringLiteral("Cancel"), QString());
    // A wide blank button of frame windows; its caption is drawn by the button.
    AddButton(art, QStringLiteral("StdWin\\Single"), QSize(80, 24), FrameBand, QString());
}

void AddMessageBox(std::vector<TArtPiece> &art)
{
    struct TTitle { const char *Name; QColor Colour; const char *Mark; };
    const TTitle titles[] = {
        {"Error", QColor(200, 30, 30), "!"},
        {"Warning", QColor(214, 120, 0), "!"},
        {"Confirm", Caption, "?"},
        {"Information", QColor(20, 110, 190), "i"},
        {"Notification Message", QColor(20, 130, 120), "i"},
    };
    for (const TTitle &title : titles) {
        const QString text = QString::fromLatin1(title.Name);
        const QColor colour = title.Colour;
        const QString mark = QString::fromLatin1(title.Mark);
        art.push_back({QStringLiteral("StdWin\\Message\\") + text, QSize(300, 44),
                       [=](QPainter &p) { MessageTitle(p, QSize(300, 44), text, colour, mark); }});
    }
    // One button at (22, 9) on a band of rows 26..44.
    art.push_back({QStringLiteral("StdWin\\Message\\SingleCurve"), QSize(116, 50), [](QPainter &p) {
                       BandWithTab(p, QSize(116, 50), White, MessageBand, 26, 44, 14, 4);
                   }});
    // Cancel at (27, 0) and OK at (91, 0) on a band of rows 18..36.
    art.push_back({QStringLiteral("StdWin\\Message\\BottomCurve"), QSize(160, 42), [](QPainter &p) {
                       BandWithTab(p, QSize(160, 42), White, MessageBand, 18, 36, 18, 0);
                   }});
    AddButton(art, QStringLiteral("StdWin\\Message\\Full"), QSize(80, 26), MessageBand, QString());
    AddButton(art, QStringLiteral("StdWin\\Message\\SaveCancel"), QSize(60, 26), MessageBand, QStringLiteral("Cancel"));
    AddButton(art, QStringLiteral("StdWin\\Message\\Yes"), QSize(60, 26), MessageBand, QStringLiteral("Yes"));
    AddButton(art, QStringLiteral("StdWin\\Message\\No"), QSize(60, 26), MessageBand, QStringLiteral("No"));
}

} // namespace

std::vector<TArtPiece> InterfaceArt()
{
    std::vector<TArtPiece> art;
    AddFrame(art);
    AddMessageBox(art);
    return art;
}
