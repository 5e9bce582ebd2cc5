/*
 * Builds the list of pictures for the program's interface, where each piece holds a name, a pixel
 * size and a function that paints it. InterfaceArt passes one vector through the Add functions in
 * turn, and they append pieces without painting anything. A button becomes one piece per state,
 * told apart by a suffix on its name, and its functions keep copies of size, colours and caption,
 * so they can run after the Add function has returned. A painting function first fills its whole
 * area, then lays shapes and text over it. The drawing helpers leave their pen and brush set on
 * the painter, so each step sets what it needs before it draws.
 */
#include "interfaceart.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <tuple>

namespace {

// The palette of the whole interface.
const QColor White(255, 255, 255);
const QColor WindowGrey(240, 240, 240);   // frame background ("BackColor")
const QColor FrameBand(144, 144, 144);    // 0x909090: the frame's button band
const QColor MessageBand(213, 213, 213);  // 0xD5D5D5: the message box's band
// The hexadecimal notes give the bytes as blue, green, red, the reverse of QColor's arguments: in
// 0xC70703 the C7 is blue 199, the 07 green 7 and the 03 red 3.
const QColor Caption(3, 7, 199);          // 0xC70703: captions and titles
const QColor Accent(219, 28, 2);          // 0x021CDB: roll-over and pressed
const QColor Dimmed(109, 109, 109);       // 0x6D6D6D
const QColor Edge(122, 122, 122);
const QColor Ink(40, 40, 48);

// The state a button is painted in. Names carry it as no suffix, R, C or D in this order. A new
// state needs a case in the switches of both ButtonFace and IconFace and a row in the tables of
// both AddButton and AddIconButton, otherwise it is painted like Off or gets no piece.
enum TLook { Off, Roll, Pressed, Dim };

// DejaVu Sans (fonts-dejavu-core) draws every caption, so the pictures look
// the same on every build machine.
QFont UiFont(int pixelSize, bool bold = true)
{
    // Qt needs a QGuiApplication before fonts can be used, so the pieces that draw text can be
    // painted only once one exists. If this font is not installed, Qt quietly substitutes another
    // and the widths of all captions change.
    QFont font(QStringLiteral("DejaVu Sans"));
    // The size is in pixels, not points, so the resolution of the paint device does not change it.
    // Qt accepts only values above zero here, which matters to callers that derive the size from a
    // height.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Render hints belong to the painter, so this has to run before the first curve or text of a
// picture. Sign, Badge, Lark and the glyph helpers don't call it themselves and rely on their
// caller having done so.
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
    // The corners outside the rounded face keep this colour. It has to equal the colour the button
    // is placed on, or a square edge shows around it.
    p.fillRect(QRect(QPoint(0, 0), size), background);
    // A negative radius asks for fully round ends: a face 24 high gets radius 12. The outline is
    // only 22 high after the insets below, and Qt limits a radius to half the side, so the ends
    // become half circles.
    if (radius < 0)
        radius = size.height() / 2;
    // Together with the second inset at the drawing call, the outline runs one pixel inside the
    // picture. The thickest border is 1.5 wide and reaches 0.75 outwards, to 0.25 from the edge,
    // so it is not cut off.
    const QRectF face = QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QColor fill = White, border = Edge, text = Caption;
    switch (look) {
    case Off: break;
    case Roll: fill = QColor(255, 243, 238); border = Accent; text = Accent; break;
    case Pressed: fill = QColor(248, 190, 168); border = Accent.darker(120); text = Accent.darker(130); break;
    case Dim: fill = QColor(228, 228, 228); border = QColor(180, 180, 180); text = QColor(150, 150, 150); break;
    }
    // Off and Dim get a thin border. Roll and Pressed get a thicker one, so the change shows in
    // the shape as well as in the colour.
    p.setPen(QPen(border, look == Off || look == Dim ? 1.0 : 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(face.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    if (!caption.isEmpty()) {
        p.setPen(text);
        // The text grows with the button up to 13 pixels: a height of 20 gives 11, 22 gives 12,
        // and 24 or more gives 13.
        p.setFont(UiFont(std::min(13, size.height() / 2 + 1)));
        // A pressed caption moves one pixel right and down while the face stays in place, which
        // makes the button look pushed in.
        const QRectF area = QRectF(face).translated(look == Pressed ? 1 : 0, look == Pressed ? 1 : 0);
        p.drawText(area, Qt::AlignCenter, caption);
    }
}

// name, nameR, nameC and (when dimmedSuffix is set) name + dimmedSuffix.
void AddButton(std::vector<TArtPiece> &art, const QString &name, QSize size, const QColor &background,
               const QString &caption, const QString &dimmedSuffix = QStringLiteral("D"), int radius = -1)
{
    // The first row has an empty suffix because the Off picture carries the plain name. The row
    // for Dim takes the caller's suffix, which is "D" unless another one is given.
    const std::pair<QString, TLook> states[] = {
        {QString(), Off}, {QStringLiteral("R"), Roll}, {QStringLiteral("C"), Pressed}, {dimmedSuffix, Dim}};
    for (const auto &[suffix, look] : states) {
        // An empty suffix for Dim means that no dimmed picture is wanted. Without this test a
        // second piece with the plain name would be added. The look is tested too, because the
        // suffix of Off is also empty.
        if (look == Dim && dimmedSuffix.isEmpty())
            continue;
        // The function outlives this call, so everything is captured by value, including the
        // objects behind the reference parameters. The look is copied by name because C++17
        // doesn't let a lambda capture a structured binding directly.
        art.push_back({name + suffix, size, [=, look = look](QPainter &p) { ButtonFace(p, size, background, look, caption, radius); }});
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
    // Both control points lie level with the end they belong to, so the curve leaves the bottom
    // left and reaches the top right horizontally. At 40 x 30 they are (18, 30) and (22, 0), which
    // puts the steep part in the middle.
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
    // The height of the step also sets the width of the slope, so a higher tab gets a wider curve.
    // From 19 to 0 with tabLeft 24, the slope starts at x 5 and the flat top begins at 29.7, just
    // about where the first button sits.
    const qreal rise = bandTop - tabTop;
    QPainterPath path;
    path.moveTo(0, bandTop);
    // This may fall left of the picture: with tabLeft 14 and a rise of 22 it is -8. The path then
    // runs out of view and the slope is simply cut at the left edge.
    path.lineTo(tabLeft - rise, bandTop);
    path.cubicTo(tabLeft - rise * 0.35, bandTop, tabLeft - rise * 0.45, tabTop, tabLeft + rise * 0.3, tabTop);
    path.lineTo(size.width(), tabTop);
    // The bottom is an edge and not a row: with bandBottom 35 the last painted row is 34. What
    // lies below it keeps the background colour.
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
    // The mark takes 70 percent of the circle's height, rounded down: a circle of 26 gives 18
    // pixels and one of 40 gives 28. The same rectangle serves as text area, so the mark stays
    // centred at either size.
    p.setFont(UiFont(int(circle.height() * 0.7)));
    p.drawText(circle, Qt::AlignCenter, mark);
}

// The title picture of a message box: sign and title word on white.
void MessageTitle(QPainter &p, QSize size, const QString &title, const QColor &colour, const QString &mark)
{
    Prepare(p);
    p.fillRect(QRect(QPoint(0, 0), size), White);
    // The coloured bar at the left edge stops 8 pixels above the bottom, so it ends before the
    // separating line: at height 44 it covers rows 0 to 35.
    p.fillRect(QRectF(0, 0, 6, size.height() - 8), colour);
    Sign(p, QRectF(18, 8, 26, 26), colour, mark);
    p.setPen(colour.darker(115));
    p.setFont(UiFont(17));
    // The text area runs from y 4 to 38 and the sign from 8 to 34. Both are centred on y 21, so
    // word and sign line up. Moving one means moving the other.
    p.drawText(QRectF(54, 4, size.width() - 58, 34), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setPen(QPen(MessageBand, 1));
    // The half pixel puts a line one pixel wide exactly on one row: at height 44 it lies at y 39.5
    // and fills row 39. A whole number would smear it over two rows in a paler tone.
    p.drawLine(QPointF(54, size.height() - 4.5), QPointF(size.width() - 10, size.height() - 4.5));
}

// Adds the pieces of ordinary windows: background, curves and blank buttons. The sizes appear
// twice, in the piece and inside its painting function, and the two have to be changed together.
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
    // The frame's buttons write their captions themselves, in the colour of
    // their state (grey while dimmed, as the off picture stands for it).
    AddButton(art, QStringLiteral("StdWin\\Ok"), QSize(64, 24), FrameBand, QString(), QString());
    // The empty last argument leaves out the dimmed picture, so this button and the one before it
    // have three pieces each. The wide button after them takes the default and has four.
    AddButton(art, QStringLiteral("StdWin\\Cancel"), QSize(64, 24), FrameBand, QString(), QString());
    // A wide blank button of frame windows; its caption is drawn by the button.
    AddButton(art, QStringLiteral("StdWin\\Single"), QSize(80, 24), FrameBand, QString());
}

void AddMessageBox(std::vector<TArtPiece> &art)
{
    // The name serves twice, as the last part of the picture's name and as the word painted in the
    // title. Rewording a title therefore also renames its picture.
    struct TTitle { const char *Name; QColor Colour; const char *Mark; };
    const TTitle titles[] = {
        {"Error", QColor(200, 30, 30), "!"},
        {"Warning", QColor(214, 120, 0), "!"},
        {"Confirm", Caption, "?"},
        {"Information", QColor(20, 110, 190), "i"},
        {"Notification Message", QColor(20, 130, 120), "i"},
    };
    for (const TTitle &title : titles) {
        // The texts are turned into QString and the colour is copied before the lambda, so each
        // function owns its values and doesn't refer back to the local table.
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
    // The band's grey is passed as the background, which fits the tab these buttons stand on. The
    // single button is 80 wide and starts at x 22, so it ends at 102 inside a picture 116 wide.
    AddButton(art, QStringLiteral("StdWin\\Message\\Full"), QSize(80, 26), MessageBand, QString());
    // The caption is painted into all four pictures here, so no text has to be added when the
    // button is shown. The same holds for the "No" button below.
    AddButton(art, QStringLiteral("StdWin\\Message\\SaveCancel"), QSize(60, 26), MessageBand, QStringLiteral("Cancel"));
    // The OK button of the two-button box and the save confirmation's Yes:
    // blank, each window writes its own caption ("OK" or "Yes").
    AddButton(art, QStringLiteral("StdWin\\Message\\Yes"), QSize(60, 26), MessageBand, QString());
    AddButton(art, QStringLiteral("StdWin\\Message\\No"), QSize(60, 26), MessageBand, QStringLiteral("No"));
}


const QColor Navy(16, 22, 63);
const QColor Warm(255, 122, 26);
const QColor StripGrey(207, 207, 207);   // 0xCFCFCF: the lower tool strip
const QColor KeyGreen(0, 255, 0);

// The lark: a bird in flight seen from the front, two arched wings and a
// small head, in a box.
void Lark(QPainter &p, const QRectF &box, const QColor &colour)
{
    // The bird is described in fractions of the box, with (0, 0) at the top left and (1, 1) at the
    // bottom right, so a box of any proportion stretches it to fit.
    const qreal w = box.width(), h = box.height();
    const auto at = [&](qreal x, qreal y) { return QPointF(box.left() + x * w, box.top() + y * h); };
    QPainterPath bird;
    // The outline starts at the left wing tip, follows the upper edge over both wings to the right
    // tip, and returns along the lower edge. The short straight piece between 0.54 and 0.46 is
    // where the head is attached.
    bird.moveTo(at(0.0, 0.50));
    bird.cubicTo(at(0.12, 0.18), at(0.32, 0.10), at(0.50, 0.46));
    bird.cubicTo(at(0.68, 0.10), at(0.88, 0.18), at(1.0, 0.50));
    bird.cubicTo(at(0.84, 0.36), at(0.66, 0.40), at(0.54, 0.70));
    bird.lineTo(at(0.46, 0.70));
    bird.cubicTo(at(0.34, 0.40), at(0.16, 0.36), at(0.0, 0.50));
    bird.closeSubpath();
    bird.addEllipse(QRectF(at(0.42, 0.56), at(0.58, 0.80)));
    // The head overlaps the body. Qt's default odd-even rule would leave a hole where the two
    // cover each other; the winding rule fills it. It has to be set before simplified(), which
    // uses the rule to merge the two shapes into one outline.
    bird.setFillRule(Qt::WindingFill);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(bird.simplified());
}

// The round badge of the program: the lark in white on the warm colour.
void Badge(QPainter &p, const QRectF &circle)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Warm);
    p.drawEllipse(circle);
    // The margins differ slightly from side to side: the bird takes 70 percent of the width and 60
    // percent of the height, and sits a little right of and below the centre. In a badge of 96 it
    // is 67.2 x 57.6.
    Lark(p, circle.adjusted(circle.width() * 0.16, circle.height() * 0.22, -circle.width() * 0.14, -circle.height() * 0.18), White);
}

// Paints the start picture. Badge and texts have fixed positions, while the version line and the
// bottom stripe are measured from the picture's edges: at height 240 the text area spans y 210 to
// 230 and the stripe starts at 234.
void Logo(QPainter &p, QSize size)
{
    Prepare(p);
    p.fillRect(QRect(QPoint(0, 0), size), Navy);
    Badge(p, QRectF(36, 64, 96, 96));
    p.setPen(White);
    p.setFont(UiFont(46));
    p.drawText(QRectF(148, 66, size.width() - 150, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Sitelarks"));
    p.setPen(QColor(170, 180, 215));
    p.setFont(UiFont(16, false));
    p.drawText(QRectF(152, 124, size.width() - 150, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("animated web banners"));
    p.setFont(UiFont(11, false));
    p.drawText(QRectF(0, size.height() - 30, size.width() - 16, 20), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("version 1.0"));
    p.fillRect(QRectF(0, size.height() - 6, size.width(), 6), Warm);
}

// Badge on a dark ground with a margin of 8 percent on each side, so it scales with the size. At
// 128 the circle is about 107.5 across and starts at 10.24.
void Icon(QPainter &p, QSize size)
{
    Prepare(p);
    p.fillRect(QRect(QPoint(0, 0), size), Navy);
    Badge(p, QRectF(size.width() * 0.08, size.height() * 0.08, size.width() * 0.84, size.height() * 0.84));
}

// Small glyphs for tool buttons, drawn in a 22 x 22 box (scaled to the face).
using TGlyph = std::function<void(QPainter &, const QRectF &, const QColor &)>;

// The counterpart of ButtonFace for buttons with a drawn sign instead of a caption. It paints the
// face for the state, picks the ink that goes with it and leaves the sign to the glyph function,
// which doesn't know the state and sees just a box and a colour.
void IconFace(QPainter &p, QSize size, const QColor &background, TLook look, const TGlyph &glyph)
{
    Prepare(p);
    p.fillRect(QRect(QPoint(0, 0), size), background);
    const QRectF face(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QColor fill = White, border = QColor(170, 170, 170), ink = Caption;
    switch (look) {
    case Off: break;
    case Roll: fill = QColor(255, 243, 238); border = Accent; ink = Accent; break;
    case Pressed: fill = QColor(248, 190, 168); border = Accent.darker(120); ink = Accent.darker(130); break;
    case Dim: fill = QColor(232, 232, 232); border = QColor(195, 195, 195); ink = QColor(165, 165, 165); break;
    }
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(face.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    // The sign's box is a square taken from the shorter side, so long buttons don't distort it. A
    // 40 x 40 button gives 24.8, a 24 x 24 one 14.88, and an 18 x 60 arrow 11.16.
    const qreal side = std::min(size.width(), size.height()) * 0.62;
    QRectF box(0, 0, side, side);
    // The box is centred on the face and moves half a pixel right and down when pressed, less than
    // the full pixel of a caption.
    box.moveCenter(face.center() + (look == Pressed ? QPointF(0.5, 0.5) : QPointF()));
    // The painter still holds the border pen and the fill brush of the face at this point. A glyph
    // that draws a shape without setting both would get an outline or a filling in the wrong
    // colour.
    glyph(p, box, ink);
}

// Adds four pieces, one for each state. Unlike AddButton it has no way to leave out the dimmed
// one.
void AddIconButton(std::vector<TArtPiece> &art, const QString &name, QSize size, const QColor &background,
                   const TGlyph &glyph)
{
    const std::pair<QString, TLook> states[] = {
        {QString(), Off}, {QStringLiteral("R"), Roll}, {QStringLiteral("C"), Pressed}, {QStringLiteral("D"), Dim}};
    // The glyph is copied into each of the four functions, so a temporary such as the result of
    // Glyph can be passed in.
    for (const auto &[suffix, look] : states)
        art.push_back({name + suffix, size, [=, look = look](QPainter &p) { IconFace(p, size, background, look, glyph); }});
}

// Turns a position given in fractions of the box into painter coordinates. Values are not limited
// to 0..1; a point outside that range lands outside the box.
QPointF In(const QRectF &b, qreal x, qreal y)
{
    return QPointF(b.left() + x * b.width(), b.top() + y * b.height());
}

// Fills a shape without an outline; the points are fractions of the box, in order around the
// shape, and the last is joined to the first. It leaves the painter without a pen, so a line drawn
// afterwards needs Stroke or a new pen first.
void FillPolygon(QPainter &p, const QRectF &b, const QColor &c, std::initializer_list<QPointF> points)
{
    QPolygonF polygon;
    for (const QPointF &point : points)
        polygon << In(b, point.x(), point.y());
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(polygon);
}

void Letter(QPainter &p, const QRectF &b, const QColor &c, const QString &text, bool bold = true, bool italic = false)
{
    // The letter's size follows the box, rounded down: a box of 14.88 gives 14 pixels and one of
    // 24.8 gives 23.
    QFont font = UiFont(int(b.height() * 0.95), bold);
    font.setItalic(italic);
    p.setFont(font);
    p.setPen(c);
    // A line of text is taller than its pixel size, so the area is widened by 4 on each side to
    // keep the letter from being clipped. Equal margins leave the centre where it was.
    p.drawText(b.adjusted(-4, -4, 4, 4), Qt::AlignCenter, text);
}

void Lines(QPainter &p, const QRectF &b, const QColor &c, int align) // 0 left, 1 right, 2 centre
{
    p.setPen(QPen(c, std::max(1.5, b.height() / 9), Qt::SolidLine, Qt::RoundCap));
    // The four lines have different lengths, because lines of equal length would look the same for
    // all three alignments. The longest fills the box and shows its full width.
    const qreal widths[] = {1.0, 0.6, 0.85, 0.5};
    for (int i = 0; i < 4; ++i) {
        const qreal y = 0.12 + i * 0.25, w = widths[i];
        // The free space is placed according to the alignment. For the second line, 0.6 long, the
        // start is 0.0 at the left, 0.4 at the right and 0.2 when centred. A value other than 0 or
        // 1 counts as centred.
        const qreal x0 = align == 0 ? 0.0 : align == 1 ? 1.0 - w : (1.0 - w) / 2;
        p.drawLine(In(b, x0, y), In(b, x0 + w, y));
    }
}

void ArrowHead(QPainter &p, const QRectF &b, const QColor &c, bool right)
{
    if (right)
        FillPolygon(p, b, c, {{0.25, 0.1}, {0.8, 0.5}, {0.25, 0.9}});
    else
        FillPolygon(p, b, c, {{0.75, 0.1}, {0.2, 0.5}, {0.75, 0.9}});
}

// Draws nothing itself; it prepares the painter for outlines. The line is a tenth of the box high
// but at least 1.5, so a box of 24.8 gives 2.48 and one of 14.88 gives 1.5. Clearing the brush
// keeps closed shapes from being filled with the face colour.
void Stroke(QPainter &p, const QColor &c, const QRectF &b)
{
    p.setPen(QPen(c, std::max(1.5, b.height() / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// The glyphs of the tool strips and property panels.
TGlyph Glyph(const QString &what)
{
    // Names are compared exactly, including upper and lower case, and the first match returns. The
    // functions capture nothing, so the result doesn't depend on the string passed in.
    if (what == u"Play")
        return [](QPainter &p, const QRectF &b, const QColor &c) { FillPolygon(p, b, c, {{0.22, 0.08}, {0.9, 0.5}, {0.22, 0.92}}); };
    if (what == u"Stop")
        return [](QPainter &p, const QRectF &b, const QColor &c) { p.fillRect(QRectF(In(b, 0.15, 0.15), In(b, 0.85, 0.85)), c); };
    if (what == u"PlayBanner")
        return [](QPainter &p, const QRectF &b, const QColor &c) {
            FillPolygon(p, b, c, {{0.05, 0.1}, {0.5, 0.5}, {0.05, 0.9}});
            FillPolygon(p, b, c, {{0.5, 0.1}, {0.95, 0.5}, {0.5, 0.9}});
        };
    if (what == u"StopBanner")
        return [](QPainter &p, const QRectF &b, const QColor &c) {
            p.fillRect(QRectF(In(b, 0.05, 0.15), In(b, 0.45, 0.85)), c);
            p.fillRect(QRectF(In(b, 0.55, 0.15), In(b, 0.95, 0.85)), c);
        };
    if (what == u"Rewind")
        return [](QPainter &p, const QRectF &b, const QColor &c) {
            // The bar stands at the left and the triangle points towards it; the gap from 0.2 to
            // 0.25 keeps the two apart when the box is small.
            p.fillRect(QRectF(In(b, 0.05, 0.1), In(b, 0.2, 0.9)), c);
            FillPolygon(p, b, c, {{0.95, 0.1}, {0.25, 0.5}, {0.95, 0.9}});
        };
    if (what == u"FrameBack")
        return [](QPainter &p, const QRectF &b, const QColor &c) { ArrowHead(p, b, c, false); };
    if (what == u"FrameForward")
        return [](QPainter &p, const QRectF &b, const QColor &c) { ArrowHead(p, b, c, true); };
    if (what == u"Background")
        return [](QPainter &p, const QRectF &b, const QColor &c) {
            Stroke(p, c, b);
            p.drawRect(QRectF(In(b, 0.05, 0.15), In(b, 0.95, 0.85)));
            FillPolygon(p, b, c, {{0.1, 0.8}, {0.4, 0.45}, {0.6, 0.65}, {0.75, 0.5}, {0.9, 0.8}});
        };
    if (what == u"Image")
        return [](QPainter &p, const QRectF &b, const QColor &c) {
            Stroke(p, c, b);
            p.drawRoundedRect(QRectF(In(b, 0.05, 0.1), In(b, 0.95, 0.9)), 2, 2);
            // The small disc is filled, so the outline pen is switched off and the brush set. The
            // frame before it needed the opposite setting.
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(QRectF(In(b, 0.58, 0.22), In(b, 0.8, 0.44)));
            FillPolygon(p, b, c, {{0.12, 0.82}, {0.38, 0.45}, {0.6, 0.82}});
        };
    if (what == u"Animation")
        return [](QPainter &p, const QRectF &b, const QColor &c) {
            Stroke(p, c, b);
            p.drawRect(QRectF(In(b, 0.05, 0.05), In(b, 0.62, 0.62)));
            p.drawRect(QRectF(In(b, 0.22, 0.22), In(b, 0.78, 0.78)));
            // The three frames are stepped towards the lower right. The solid one comes last and
            // covers the overlapping lines of the one behind it.
            p.fillRect(QRectF(In(b, 0.38, 0.38), In(b, 0.95, 0.95)), c);
        };
    if (what == u"Text")
        return [](QPainter &p, const QRectF &b, const QColor &c) { Letter(p, b, c, QStringLiteral("T")); };
    if (what == u"Flip")
        return [](QPainter &p, const QRectF &b, const QColor &c) {
            FillPolygon(p, b, c, {{0.45, 0.1}, {0.45, 0.9}, {0.02, 0.9}});
            // FillPolygon has removed the pen and set a solid brush. Without this call the second
            // triangle would come out solid as well instead of as an outline.
            Stroke(p, c, b);
            p.drawPolygon(QPolygonF({In(b, 0.55, 0.1), In(b, 0.55, 0.9), In(b, 0.98, 0.9)}));
        };
    if (what == u"Loop")
        return [](QPainter &p, const QRectF &b, const QColor &c) {
            Stroke(p, c, b);
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock. This one starts at 60 degrees and runs 280, so a gap of 80 stays open at
            // the right, and the arrow head drawn next covers the end at 60 degrees.
            p.drawArc(QRectF(In(b, 0.1, 0.15), In(b, 0.9, 0.85)), 60 * 16, 280 * 16);
            FillPolygon(p, b, c, {{0.62, 0.0}, {0.95, 0.22}, {0.6, 0.38}});
        };
    if (what == u"Bold")
        return [](QPainter &p, const QRectF &b, const QColor &c) { Letter(p, b, c, QStringLiteral("B")); };
    if (what == u"Italic")
        return [](QPainter &p, const QRectF &b, const QColor &c) { Letter(p, b, c, QStringLiteral("I"), true, true); };
    if (what == u"AlignLeft")
        return [](QPainter &p, const QRectF &b, const QColor &c) { Lines(p, b, c, 0); };
    if (what == u"AlignRight")
        return [](QPainter &p, const QRectF &b, const QColor &c) { Lines(p, b, c, 1); };
    if (what == u"AlignCenter")
        return [](QPainter &p, const QRectF &b, const QColor &c) { Lines(p, b, c, 2); };
    if (what == u"Colour")
        return [](QPainter &p, const QRectF &b, const QColor &c) {
            // The swatches keep their colours in all states; only the frame around them follows
            // the ink.
            const QColor swatches[] = {QColor(219, 28, 2), QColor(255, 190, 0), QColor(20, 150, 60), QColor(3, 7, 199)};
            for (int i = 0; i < 4; ++i)
                p.fillRect(QRectF(In(b, (i % 2) * 0.5 + 0.04, (i / 2) * 0.5 + 0.04), QSizeF(b.width() * 0.42, b.height() * 0.42)), swatches[i]);
            // Called for the empty brush, without which the frame would be filled over the
            // swatches. Its line width is replaced at once by a thin one.
            Stroke(p, c, b);
            p.setPen(QPen(c, 1));
            p.drawRect(QRectF(In(b, 0.0, 0.0), In(b, 1.0, 1.0)));
        };
    if (what == u"Effect")
        return [](QPainter &p, const QRectF &b, const QColor &c) {
            // The ten points alternate between the tips and the notches of a five-pointed star,
            // starting at the top and going clockwise.
            FillPolygon(p, b, c, {{0.5, 0.0}, {0.62, 0.36}, {1.0, 0.38}, {0.7, 0.6}, {0.8, 1.0}, {0.5, 0.76},
                                  {0.2, 1.0}, {0.3, 0.6}, {0.0, 0.38}, {0.38, 0.36}});
        };
    if (what == u"PathLoop")
        return [](QPainter &p, const QRectF &b, const QColor &c) {
            Stroke(p, c, b);
            p.drawEllipse(QRectF(In(b, 0.08, 0.2), In(b, 0.92, 0.8)));
            FillPolygon(p, b, c, {{0.45, 0.05}, {0.7, 0.2}, {0.45, 0.35}});
        };
    if (what == u"PathRepeat")
        return [](QPainter &p, const QRectF &b, const QColor &c) {
            Stroke(p, c, b);
            // The shafts end at 0.8, inside the heads that start at 0.72, so the round line ends
            // are hidden under the solid triangles. The other path signs overlap in the same way.
            p.drawLine(In(b, 0.05, 0.35), In(b, 0.8, 0.35));
            p.drawLine(In(b, 0.05, 0.75), In(b, 0.8, 0.75));
            FillPolygon(p, b, c, {{0.72, 0.2}, {0.98, 0.35}, {0.72, 0.5}});
            FillPolygon(p, b, c, {{0.72, 0.6}, {0.98, 0.75}, {0.72, 0.9}});
        };
    if (what == u"PathOnce")
        return [](QPainter &p, const QRectF &b, const QColor &c) {
            Stroke(p, c, b);
            p.drawLine(In(b, 0.05, 0.5), In(b, 0.75, 0.5));
            FillPolygon(p, b, c, {{0.68, 0.3}, {0.98, 0.5}, {0.68, 0.7}});
        };
    if (what == u"PathReturn")
        return [](QPainter &p, const QRectF &b, const QColor &c) {
            Stroke(p, c, b);
            p.drawLine(In(b, 0.22, 0.5), In(b, 0.78, 0.5));
            FillPolygon(p, b, c, {{0.7, 0.3}, {1.0, 0.5}, {0.7, 0.7}});
            FillPolygon(p, b, c, {{0.3, 0.3}, {0.0, 0.5}, {0.3, 0.7}});
        };
    if (what == u"Reverse")
        return [](QPainter &p, const QRectF &b, const QColor &c) {
            Stroke(p, c, b);
            p.drawLine(In(b, 0.1, 0.3), In(b, 0.8, 0.3));
            p.drawLine(In(b, 0.2, 0.72), In(b, 0.9, 0.72));
            FillPolygon(p, b, c, {{0.72, 0.12}, {1.0, 0.3}, {0.72, 0.48}});
            FillPolygon(p, b, c, {{0.28, 0.54}, {0.0, 0.72}, {0.28, 0.9}});
        };
    if (what == u"Border")
        return [](QPainter &p, const QRectF &b, const QColor &c) {
            // A thicker line than Stroke gives, at least 2 wide. Since Stroke is not used, the
            // brush has to be cleared here by hand.
            p.setPen(QPen(c, std::max(2.0, b.height() / 6)));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(In(b, 0.1, 0.1), In(b, 0.9, 0.9)));
        };
    if (what == u"Tile")
        return [](QPainter &p, const QRectF &b, const QColor &c) {
            for (int i = 0; i < 4; ++i)
                p.fillRect(QRectF(In(b, (i % 2) * 0.52, (i / 2) * 0.52), QSizeF(b.width() * 0.44, b.height() * 0.44)), c);
        };
    if (what == u"Speaker")
        return [](QPainter &p, const QRectF &b, const QColor &c) {
            FillPolygon(p, b, c, {{0.05, 0.35}, {0.3, 0.35}, {0.6, 0.08}, {0.6, 0.92}, {0.3, 0.65}, {0.05, 0.65}});
            Stroke(p, c, b);
            // Starting at -60 degrees and running 120 centres both arcs on the right-hand side,
            // the direction the cone opens to. The second uses a larger rectangle and lies outside
            // the first.
            p.drawArc(QRectF(In(b, 0.5, 0.25), In(b, 0.85, 0.75)), -60 * 16, 120 * 16);
            p.drawArc(QRectF(In(b, 0.45, 0.05), In(b, 1.0, 0.95)), -60 * 16, 120 * 16);
        };
    if (what == u"Up")
        return [](QPainter &p, const QRectF &b, const QColor &c) { FillPolygon(p, b, c, {{0.1, 0.75}, {0.5, 0.2}, {0.9, 0.75}}); };
    if (what == u"Down")
        return [](QPainter &p, const QRectF &b, const QColor &c) { FillPolygon(p, b, c, {{0.1, 0.25}, {0.5, 0.8}, {0.9, 0.25}}); };
    if (what == u"Left")
        return [](QPainter &p, const QRectF &b, const QColor &c) { ArrowHead(p, b, c, false); };
    if (what == u"Right")
        return [](QPainter &p, const QRectF &b, const QColor &c) { ArrowHead(p, b, c, true); };
    // An unknown name gives a function that draws nothing, not an empty std::function, which would
    // throw when called. A misspelt name therefore shows up only as a button face without a sign.
    return [](QPainter &, const QRectF &, const QColor &) {};
}

// Adds the start picture, the program icon and the two pictures of the about window. The first two
// have painters that take a size; the others are laid out with fixed numbers for their one size.
void AddAboutAndSplash(std::vector<TArtPiece> &art)
{
    art.push_back({QStringLiteral("logo"), QSize(420, 240), [](QPainter &p) { Logo(p, QSize(420, 240)); }});
    art.push_back({QStringLiteral("icon"), QSize(128, 128), [](QPainter &p) { Icon(p, QSize(128, 128)); }});
    art.push_back({QStringLiteral("StdWin\\about\\SitelarksLogo"), QSize(300, 48), [](QPainter &p) {
                       Prepare(p);
                       p.fillRect(0, 0, 300, 48, White);
                       Badge(p, QRectF(2, 4, 40, 40));
                       p.setPen(Navy);
                       p.setFont(UiFont(30));
                       p.drawText(QRectF(50, 0, 250, 48), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Sitelarks"));
                   }});
    art.push_back({QStringLiteral("StdWin\\about\\OrvaneLogo"), QSize(140, 290), [](QPainter &p) {
                       Prepare(p);
                       p.fillRect(0, 0, 140, 290, White);
                       p.setPen(Qt::NoPen);
                       p.setBrush(Navy);
                       // The rectangle starts 12 pixels left of the picture, so nearly all the
                       // rounding of its left corners is cut off. The left side looks straight,
                       // and the rounded corners show at the right edge.
                       p.drawRoundedRect(QRectF(-12, 0, 152, 290), 14, 14);
                       Lark(p, QRectF(30, 40, 80, 56), Warm);
                       p.setPen(White);
                       p.setFont(UiFont(20));
                       p.drawText(QRectF(0, 120, 140, 30), Qt::AlignCenter, QStringLiteral("Orvane"));
                       p.setFont(UiFont(13, false));
                       p.drawText(QRectF(0, 150, 140, 24), Qt::AlignCenter, QStringLiteral("Software"));
                       p.setPen(QColor(170, 180, 215));
                       p.setFont(UiFont(10, false));
                       p.drawText(QRectF(0, 250, 140, 20), Qt::AlignCenter, QStringLiteral("makers of Sitelarks"));
                   }});
}

// Adds the background of the save question, the background of the loading window and the eight
// frames of its animation.
void AddSaveAndLoading(std::vector<TArtPiece> &art)
{
    // The save-changes window: its buttons sit at y 70, x 158, 222 and 286.
    art.push_back({QStringLiteral("StdWin\\Message\\SaveBg"), QSize(360, 110), [](QPainter &p) {
                       // This comes first because it fills the whole picture and would cover the
                       // bar and the sign. It also switches antialiasing on for them.
                       BandWithTab(p, QSize(360, 110), White, MessageBand, 82, 100, 164, 64);
                       p.fillRect(QRectF(0, 0, 6, 60), Caption);
                       Sign(p, QRectF(22, 20, 40, 40), Caption, QStringLiteral("?"));
                   }});
    // The loading window: frames at (47, 57) on the band of rows 59..79.
    art.push_back({QStringLiteral("StdWin\\load\\load"), QSize(262, 79), [](QPainter &p) {
                       Prepare(p);
                       p.fillRect(0, 0, 262, 79, White);
                       // The band reaches the bottom edge, 59 + 20 = 79. The animation frames use
                       // the same grey, so they blend into it.
                       p.fillRect(QRectF(0, 59, 262, 20), MessageBand);
                       Badge(p, QRectF(12, 10, 36, 36));
                       p.setPen(Caption);
                       p.setFont(UiFont(15));
                       p.drawText(QRectF(58, 10, 200, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Loading the card\u2026"));
                   }});
    for (int frame = 1; frame <= 8; ++frame) {
        // The frame number becomes part of the name, counting from 1, and is captured by value
        // because the loop variable is gone when the picture is painted.
        art.push_back({QStringLiteral("StdWin\\load\\load%1").arg(frame), QSize(168, 20), [frame](QPainter &p) {
                           Prepare(p);
                           p.fillRect(0, 0, 168, 20, MessageBand);
                           // A frame placed at y 57 begins two rows above the band, which starts
                           // at 59. These two rows are white to match the background there; moving
                           // the frames means changing this height.
                           p.fillRect(QRectF(0, 0, 168, 2), White);
                           // Eight dots; a bright one runs along with a fading tail.
                           for (int i = 0; i < 8; ++i) {
                               // Tells how many steps ago the bright dot was at place i. In frame
                               // 3, dot 2 has age 0, dot 1 age 1 and dot 0 age 2. Adding 8 keeps
                               // the number from going negative, since % keeps the sign in C++: in
                               // frame 1, dot 7 gets 1 and the tail wraps around.
                               const int age = (frame - 1 - i + 8) % 8;
                               const QColor dot = age == 0 ? Accent : age == 1 ? QColor(236, 120, 90) : age == 2 ? QColor(236, 175, 160) : White;
                               p.setPen(Qt::NoPen);
                               p.setBrush(dot);
                               p.drawEllipse(QRectF(8 + i * 20, 6, 11, 11));
                           }
                       }});
    }
}

// Adds the pictures of the main window: the upper tool strip, the lower strip with its property
// buttons, the slots of the cast list, and a few small buttons and a mask used elsewhere.
void AddMainWindow(std::vector<TArtPiece> &art)
{
    const QSize tool(40, 40);
    // Here the name of the picture and that of the sign are the same word. Where they differ, as
    // in the tables below, a pair gives the picture first and the sign second.
    for (const char *name : {"Background", "Image", "Animation", "Text"})
        AddIconButton(art, QStringLiteral("Studio\\Upper\\") + QLatin1String(name), tool, White, Glyph(QLatin1String(name)));
    const QSize play(28, 28);
    const std::pair<const char *, const char *> playButtons[] = {
        {"PlayScene", "Play"}, {"StopScene", "Stop"}, {"PlayBanner", "PlayBanner"}, {"StopBanner", "StopBanner"},
        {"Rewind", "Rewind"}, {"FrameBack", "FrameBack"}, {"FrameForward", "FrameForward"}};
    for (const auto &[name, glyph] : playButtons)
        AddIconButton(art, QStringLiteral("Studio\\Upper\\") + QLatin1String(name), play, White, Glyph(QLatin1String(glyph)));
    art.push_back({QStringLiteral("Studio\\Upper\\Middle"), QSize(8, 61), [](QPainter &p) {
                       p.fillRect(0, 0, 8, 61, White);
                       // The line fills the last two rows, 59 and 60, of a picture 61 high. It
                       // runs across the full width, so copies set side by side form one line.
                       p.fillRect(QRectF(0, 59, 8, 2), FrameBand);
                   }});

    // The lower strip: property strip, cast list, its arrows and its slots.
    const int stripHeight = 96;
    // Left end of the white area. The rounded rectangle is 30 wide in a picture of 12, so its
    // right-hand corners fall outside and the white runs flat to the edge, where the middle piece
    // joins on.
    art.push_back({QStringLiteral("LowerToolPanel\\PropLeft"), QSize(12, stripHeight), [=](QPainter &p) {
                       Prepare(p);
                       p.fillRect(0, 0, 12, stripHeight, StripGrey);
                       p.setPen(Qt::NoPen);
                       p.setBrush(White);
                       p.drawRoundedRect(QRectF(4, 4, 30, stripHeight - 8), 8, 8);
                   }});
    art.push_back({QStringLiteral("LowerToolPanel\\PropMiddle"), QSize(4, stripHeight), [=](QPainter &p) {
                       p.fillRect(0, 0, 4, stripHeight, StripGrey);
                       // The white covers rows 4 to 91, the same as in the two end pieces. If one
                       // of the three changes its margins, a step appears at the joints.
                       p.fillRect(QRectF(0, 4, 4, stripHeight - 8), White);
                   }});
    art.push_back({QStringLiteral("LowerToolPanel\\PropRight"), QSize(12, stripHeight), [=](QPainter &p) {
                       Prepare(p);
                       p.fillRect(0, 0, 12, stripHeight, StripGrey);
                       p.setPen(Qt::NoPen);
                       p.setBrush(White);
                       // Mirror image of the left end: starting at -22 hides the left corners, and
                       // the right edge lies at x 8, leaving 4 grey pixels as on the other side.
                       p.drawRoundedRect(QRectF(-22, 4, 30, stripHeight - 8), 8, 8);
                   }});
    art.push_back({QStringLiteral("LowerToolPanel\\CastLine"), QSize(4, stripHeight), [=](QPainter &p) {
                       p.fillRect(0, 0, 4, stripHeight, StripGrey);
                       // The light area runs from y 10 to 92. The curved end piece uses the same
                       // start and height, so the two join without a step.
                       p.fillRect(QRectF(0, 10, 4, stripHeight - 14), QColor(236, 236, 236));
                   }});
    art.push_back({QStringLiteral("LowerToolPanel\\CastCurve"), QSize(30, stripHeight), [=](QPainter &p) {
                       Prepare(p);
                       p.fillRect(0, 0, 30, stripHeight, StripGrey);
                       p.setPen(Qt::NoPen);
                       p.setBrush(QColor(236, 236, 236));
                       p.drawRoundedRect(QRectF(-20, 10, 44, stripHeight - 14), 12, 12);
                   }});
    const QSize slot(80, 76);
    art.push_back({QStringLiteral("LowerToolPanel\\Square"), slot, [=](QPainter &p) {
                       Prepare(p);
                       p.fillRect(QRect(QPoint(0, 0), slot), QColor(236, 236, 236));
                       p.setPen(QPen(QColor(190, 190, 190), 1, Qt::DashLine));
                       p.setBrush(Qt::NoBrush);
                       p.drawRect(QRectF(0.5, 0.5, slot.width() - 1, slot.height() - 1));
                   }});
    // Paints the plain and the selected form of a filled slot with one function; the flag is
    // captured by value and decides on name, colour and line width.
    for (const bool selected : {false, true}) {
        art.push_back({selected ? QStringLiteral("LowerToolPanel\\SquareFilledSelected") : QStringLiteral("LowerToolPanel\\SquareFilled"),
                       slot, [=](QPainter &p) {
                           p.fillRect(QRect(QPoint(0, 0), slot), White);
                           p.setPen(QPen(selected ? Accent : QColor(150, 150, 150), selected ? 2 : 1));
                           p.setBrush(Qt::NoBrush);
                           // The inset is half the line width in both cases, 1 for a line of 2 and
                           // 0.5 for a line of 1, so the outer edge of the frame falls on the edge
                           // of the picture.
                           p.drawRect(selected ? QRectF(1, 1, slot.width() - 2, slot.height() - 2)
                                               : QRectF(0.5, 0.5, slot.width() - 1, slot.height() - 1));
                       }});
    }
    for (const char *side : {"Left", "Right"})
        AddIconButton(art, QStringLiteral("LowerToolPanel\\Arrow") + QLatin1String(side), QSize(18, 60), StripGrey,
                      Glyph(QLatin1String(side)));

    // The property panels' buttons, named after their controls.
    const std::pair<const char *, const char *> propertyButtons[] = {
        {"ImageFlip", "Flip"}, {"AnimFlip", "Flip"}, {"BtnAnimLoops", "Loop"}, {"FontBold", "Bold"},
        {"FontItalic", "Italic"}, {"FontAlign_Left", "AlignLeft"}, {"FontAlign_Right", "AlignRight"},
        {"FontAlign_Center", "AlignCenter"}, {"FontColor", "Colour"}, {"FontEffect", "Effect"},
        {"PathType_Loop", "PathLoop"}, {"PathType_Repeat", "PathRepeat"}, {"PathType_Once", "PathOnce"},
        {"PathType_Return", "PathReturn"}, {"PathReverse", "Reverse"}, {"BorderVisible", "Border"},
        {"BorderColor", "Colour"}, {"BackgroundColor", "Colour"}, {"StageTile", "Tile"}};
    for (const auto &[name, glyph] : propertyButtons)
        AddIconButton(art, QStringLiteral("LowerToolPanel\\") + QLatin1String(name), QSize(24, 24), White,
                      Glyph(QLatin1String(glyph)));

    // The mask picture of selected items, and the speaker button of sound previews.
    art.push_back({QStringLiteral("studio\\mypic\\mask"), QSize(20, 20), [](QPainter &p) {
                       p.fillRect(0, 0, 20, 20, KeyGreen);
                       // Makes a chequered pattern: even rows start at x 0 and odd rows at 1, so
                       // (0, 0) and (1, 1) are dark blue while (1, 0) stays green. Whole pixels
                       // are filled, so no mixed colours arise between the two.
                       for (int y = 0; y < 20; ++y)
                           for (int x = (y % 2); x < 20; x += 2)
                               p.fillRect(x, y, 1, 1, QColor(0, 0, 128));
                   }});
    AddIconButton(art, QStringLiteral("StdWin\\Speaker"), QSize(32, 32), WindowGrey, Glyph(QStringLiteral("Speaker")));
    AddIconButton(art, QStringLiteral("StdWin\\ArrowUp"), QSize(20, 20), WindowGrey, Glyph(QStringLiteral("Up")));
    AddIconButton(art, QStringLiteral("StdWin\\ArrowDown"), QSize(20, 20), WindowGrey, Glyph(QStringLiteral("Down")));
}

// Backgrounds of the later windows: a flat light panel with a thin edge.
void Panel(QPainter &p, QSize size, const QColor &fill)
{
    // The area outside the rounded corners stays window grey, so the panel fits a window of that
    // colour.
    Prepare(p);
    p.fillRect(QRect(QPoint(0, 0), size), WindowGrey);
    p.setPen(QPen(QColor(200, 200, 200), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 8, 8);
}

// Adds the backgrounds of further windows, the curve of the wizard and the round choice buttons.
void AddOtherWindows(std::vector<TArtPiece> &art)
{
    const std::pair<const char *, QSize> panels[] = {
        {"StdWin\\ActionBg", QSize(300, 200)},       {"Magazine\\ImgMagBg", QSize(420, 260)},
        {"Search\\BkdSrc", QSize(300, 200)},         {"sound\\soundLibraryBack", QSize(405, 284)},
        {"StdWin\\BackWizard", QSize(8, 8)}};
    for (const auto &[name, size] : panels) {
        // A plain copy is needed because the lambda can't capture the structured binding itself in
        // C++17.
        const QSize s = size;
        // A picture at most 8 wide gets a flat colour, since rounded corners of radius 8 would
        // leave no room for a panel. Of the entries above this applies to the 8 x 8 one.
        if (s.width() <= 8)
            art.push_back({QLatin1String(name), s, [s](QPainter &p) { p.fillRect(QRect(QPoint(0, 0), s), WindowGrey); }});
        else
            art.push_back({QLatin1String(name), s, [s](QPainter &p) { Panel(p, s, White); }});
    }
    art.push_back({QStringLiteral("StdWin\\Wizard\\WizardTopCurve"), QSize(40, 30), [](QPainter &p) { TopCurve(p, QSize(40, 30)); }});
    // The round choice buttons of the start-up window and the wizard's
    // questions, on the dark panel of those windows (editor/choicebuttons.cpp).
    for (const bool on : {false, true}) {
        art.push_back({on ? QStringLiteral("StdWin\\StartUp\\PurpleRadioOn") : QStringLiteral("StdWin\\StartUp\\PurpleRadioOff"),
                       QSize(22, 22), [on](QPainter &p) {
                           Prepare(p);
                           // The dark ground is part of the picture, so the colour here has to
                           // equal that of the panel the button stands on, or a square shows
                           // around the circle.
                           p.fillRect(0, 0, 22, 22, QColor(58, 36, 92));
                           const QColor purple(112, 48, 160);
                           p.setPen(QPen(purple, 1.5));
                           p.setBrush(White);
                           p.drawEllipse(QRectF(2, 2, 18, 18));
                           if (on) {
                               p.setPen(Qt::NoPen);
                               p.setBrush(purple);
                               // The dot spans 6 to 16 and the ring 2 to 20, so both are centred
                               // on (11, 11). The ring is painted in both states and the dot is
                               // added on top.
                               p.drawEllipse(QRectF(6, 6, 10, 10));
                           }
                       }});
    }
}

// The search engine window's buttons: captioned faces for Search and Random,
// a blank face for the add button (its caption names the magazine), and
// glyph buttons for history, pages, variants and browsing.
void AddSearchWindow(std::vector<TArtPiece> &art)
{
    AddButton(art, QStringLiteral("Search\\Search"), QSize(64, 24), WindowGrey, QStringLiteral("Search"));
    AddButton(art, QStringLiteral("Search\\Random"), QSize(80, 24), WindowGrey, QStringLiteral("Random"));
    AddButton(art, QStringLiteral("Search\\Add"), QSize(190, 22), WindowGrey, QString());
    // Each entry gives the name, the sign and the size. The sizes vary by group, and the sign
    // adapts because IconFace takes its box from the shorter side.
    const std::tuple<const char *, const char *, QSize> glyphs[] = {
        {"Back", "Left", QSize(24, 22)},        {"Forward", "Right", QSize(24, 22)},
        {"PrevPage", "Left", QSize(22, 20)},    {"NextPage", "Right", QSize(22, 20)},
        {"Orientation", "Flip", QSize(26, 24)},
        {"Up", "Up", QSize(24, 20)},            {"Down", "Down", QSize(24, 20)}};
    for (const auto &[name, glyph, size] : glyphs)
        AddIconButton(art, QStringLiteral("Search\\") + QLatin1String(name), size, WindowGrey, Glyph(QLatin1String(glyph)));
    // Colour: four swatches, grey while dimmed (the dimmed ink has no hue).
    AddIconButton(art, QStringLiteral("Search\\Colour"), QSize(26, 24), WindowGrey,
                  [](QPainter &p, const QRectF &b, const QColor &c) {
                      // The state isn't passed to a glyph, so it is read from the ink: the dimmed
                      // ink of IconFace is a pure grey with saturation 0, while the other inks are
                      // blue or red. Giving the dimmed ink a tint would bring the coloured
                      // swatches back.
                      const bool dimmed = c.saturation() == 0;
                      const QColor swatches[] = {QColor(219, 28, 2), QColor(255, 190, 0), QColor(20, 150, 60), QColor(3, 7, 199)};
                      for (int i = 0; i < 4; ++i) {
                          // While dimmed, the factors 100, 115, 130 and 145 turn the ink of 165
                          // into four greys from 165 down to about 114, so the swatches can still
                          // be told apart.
                          const QColor swatch = dimmed ? c.darker(100 + 15 * i) : swatches[i];
                          p.fillRect(QRectF(In(b, (i % 2) * 0.5 + 0.04, (i / 2) * 0.5 + 0.04),
                                            QSizeF(b.width() * 0.42, b.height() * 0.42)), swatch);
                      }
                      p.setPen(QPen(c, 1));
                      // Without this the frame would be filled with the brush left by the button
                      // face and would hide the swatches just painted.
                      p.setBrush(Qt::NoBrush);
                      p.drawRect(QRectF(In(b, 0.0, 0.0), In(b, 1.0, 1.0)));
                  });
    // Size: a small square beside a large one.
    AddIconButton(art, QStringLiteral("Search\\Size"), QSize(26, 24), WindowGrey,
                  [](QPainter &p, const QRectF &b, const QColor &c) {
                      // The small square is solid and ends at 0.96, the same height as the large
                      // outline, so both stand on one line. fillRect takes its colour directly and
                      // can come before Stroke.
                      p.fillRect(QRectF(In(b, 0.0, 0.62), In(b, 0.34, 0.96)), c);
                      Stroke(p, c, b);
                      p.drawRect(QRectF(In(b, 0.42, 0.04), In(b, 0.98, 0.96)));
                  });
}

} // namespace

// Returns the complete list by value. The order of the calls sets the order of the pieces, and a
// new group of pictures has to be called here to become part of it.
std::vector<TArtPiece> InterfaceArt()
{
    std::vector<TArtPiece> art;
    AddFrame(art);
    AddMessageBox(art);
    AddAboutAndSplash(art);
    AddSaveAndLoading(art);
    AddMainWindow(art);
    AddOtherWindows(art);
    AddSearchWindow(art);
    return art;
}
