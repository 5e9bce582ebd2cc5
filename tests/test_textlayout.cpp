// Texts: font sizes on screens of any density, the measured block with its
// margins, alignment, the effect counters and each of the five effects drawn
// at chosen frames. Expected pictures are drawn here letter by letter with
// QPainter::drawText at the places the layout rules give, from the metrics of
// the font the family stands for (Liberation Serif for "Times New Roman").
#include "motion/textlayout.h"
#include "support/renderfixture.h"

#include <QFontMetrics>
#include <QtTest>

#include <functional>

namespace {

constexpr QRgb White = 0xFFFFFFFF;
const QString Family = QStringLiteral("Times New Roman");

QFont OracleFont(int pixels, int style = 0)
{
    QFont font(Family);
    font.setPixelSize(pixels);
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setKerning(false);
    return font;
}

int Advance(const QFont &font, QChar c)
{
    return QFontMetrics(font).horizontalAdvance(c);
}

// A text item standing with the top-left of its block at (left, top).
struct TTextItem
{
    TItemBase *Item = nullptr;
    TItemText *Text = nullptr;

    TTextItem(TScene *scene, const QStringList &lines, qint32 size, int left = 20, int top = 60)
    {
        Text = NewGraphicItem<TItemText>(scene, 0, 0, &Item);
        scene->Items.Add(Item);
        Text->Font.Name = Family;
        Text->Font.Size = size;
        Text->Font.Color = 0;
        Text->TextAlign = 0;
        Text->Spacing = 0;
        Text->TextStyle = 0;
        Text->SetLines(lines);
        Text->CenterHotSpot();
        Item->FPosX = left + Item->FHalfWidth;
        Item->FPosY = top + Item->FHalfHeight;
    }
    int Left() const { return Item->FPosX - Item->FHalfWidth; }
    int Top() const { return Item->FPosY - Item->FHalfHeight; }

    QImage Draw(TDrawStyle style = dsNormal) const
    {
        QImage canvas = Filled(400, 240, White);
        QPainter painter(&canvas);
        Text->Draw(painter, style);
        return canvas;
    }
};

// The expected picture: letters written one at a time by place(letterPainter).
QImage Oracle(const std::function<void(const std::function<void(const QFont &, int, int, QChar, QRgb)> &)> &place)
{
    QImage canvas = Filled(400, 240, White);
    QPainter painter(&canvas);
    place([&](const QFont &font, int x, int top, QChar c, QRgb colour) {
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(colour));
        painter.drawText(QPoint(x, top + QFontMetrics(font).ascent()), QString(c));
    });
    return canvas;
}

// Rows of line k (0-based) of a block at top with lines of height h.
QRect LineRows(int top, int h, int k)
{
    return QRect(0, top + k * h, 400, h);
}

// The picture moved right by dx.
QImage Shifted(const QImage &image, int dx)
{
    QImage moved = Filled(image.width(), image.height(), White);
    QPainter p(&moved);
    p.drawImage(dx, 0, image);
    return moved;
}

QRgb MostCommonInk(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Px(image, x, y) != White)
                ++counts[Px(image, x, y)];
    QRgb best = White;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return best;
}

} // namespace

class TestTextLayout : public QObject
{
    Q_OBJECT

private slots:
    void familiesHaveTheirMetricTwins()
    {
        // The layout below relies on the installed stand-ins.
        QCOMPARE(QFontInfo(OracleFont(24)).family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    }

    void fontPixelSize_data()
    {
        QTest::addColumn<int>("ppi");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("pixels");
        QTest::newRow("18 pt at 96") << 96 << 18 << 24;
        QTest::newRow("7 pt at 96") << 96 << 7 << 9;
        QTest::newRow("18 pt at 120") << 120 << 18 << 23; // 14 screen points at 120
        QTest::newRow("10 pt at 144") << 144 << 10 << 14; // 7 screen points at 144
        QTest::newRow("0 pt") << 96 << 0 << 1;
    }

    void fontPixelSize()
    {
        QFETCH(int, ppi);
        QFETCH(int, points);
        QFETCH(int, pixels);
        TRenderFixture f;
        RenderSettings().PixelsPerInch = ppi;
        QCOMPARE(FontPixelSize(points), pixels);
        TTextItem t(f.Scene(), {QStringLiteral("Wg")}, points);
        QCOMPARE(t.Text->FTextHeight, QFontMetrics(OracleFont(pixels)).height());
    }

    void measuredBlock_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<int>("style");
        QTest::newRow("three lines, spacing 3") << QStringList{"Hello", "", "Wg"} << 3 << 0;
        QTest::newRow("negative spacing") << QStringList{"Tight", "ab"} << -2 << 0;
        QTest::newRow("italic j reaches left") << QStringList{"Ab", "jump"} << 0 << 2;
        QTest::newRow("bold italic") << QStringList{"yes", "jo"} << 1 << 3;
    }

    void measuredBlock()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, spacing);
        QFETCH(int, style);
        TRenderFixture f;
        TTextItem t(f.Scene(), {}, 18);
        t.Text->Spacing = spacing;
        t.Text->TextStyle = style;
        t.Text->SetLines(lines);
        const QFont font = OracleFont(24, style);
        const QFontMetrics fm(font);
        int width = 0, widest = 0, overhang = 0;
        for (const QString &line : lines) {
            int sum = 0;
            for (QChar c : line)
                sum += fm.horizontalAdvance(c) + spacing;
            width = std::max(width, line.isEmpty() ? 0 : sum - spacing);
            widest = std::max(widest, sum);
            if (!line.isEmpty())
                overhang = std::max(overhang, -fm.leftBearing(line[0]));
        }
        QCOMPARE(t.Text->FTextWidth, width);
        QCOMPARE(t.Text->FTextHeight, fm.height() * int(lines.size()));
        QCOMPARE(t.Item->FMarginLeft, overhang);
        QCOMPARE(t.Item->FMarginRight, std::max(0, widest - width));
        if (style & 2)
            QVERIFY(t.Item->FMarginLeft > 0);
    }

    void alignment_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("effects"); // bits of TTextEffect
        QTest::addColumn<int>("shift");   // of the short line: 0 none, 1 right, 2 half
        QTest::newRow("left") << 0 << false << 0 << 0;
        QTest::newRow("right") << 1 << false << 0 << 1;
        QTest::newRow("centre") << 2 << false << 0 << 2;
        QTest::newRow("right, effects chosen but off") << 1 << false << (1 << teTypeWriter) << 1;
        QTest::newRow("right, enabled, none chosen") << 1 << true << 0 << 1;
        QTest::newRow("right with typewriter") << 1 << true << (1 << teTypeWriter) << 0;
        QTest::newRow("centre with wave") << 2 << true << (1 << TeTolaat) << 0;
    }

    void alignment()
    {
        QFETCH(int, align);
        QFETCH(bool, enabled);
        QFETCH(int, effects);
        QFETCH(int, shift);
        TRenderFixture f;
        TTextItem plain(f.Scene(), {QStringLiteral("A long line"), QStringLiteral("ab")}, 18);
        TTextItem t(f.Scene(), {QStringLiteral("A long line"), QStringLiteral("ab")}, 18);
        t.Text->TextAlign = quint8(align);
        t.Text->EffectsEnabled = enabled;
        t.Text->Effects = quint8(effects);
        // Far on: the typewriter shows everything, the wave is past the end.
        t.Text->AdvanceTo(5000);
        const QImage drawn = t.Draw();
        const QImage left = plain.Draw();
        const int h = t.Text->FTextHeight / 2;
        const int w = Advance(OracleFont(24), 'a') + Advance(OracleFont(24), 'b');
        const int free = t.Text->FTextWidth - w;
        const int dx = shift == 0 ? 0 : shift == 1 ? free : free / 2;
        QCOMPARE(DifferentPixels(drawn, left, LineRows(t.Top(), h, 0)), 0);
        QCOMPARE(DifferentPixels(drawn, Shifted(left, dx), LineRows(t.Top(), h, 1)), 0);
    }

    void effectCounters_data()
    {
        QTest::addColumn<int>("effect");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("rel");
        QTest::addColumn<int>("value");
        QTest::newRow("bungee starts at 1") << int(teElastic) << 1 << 18 << 0 << 1;
        QTest::newRow("bungee 29") << int(teElastic) << 1 << 18 << 29 << 30;
        QTest::newRow("bungee top") << int(teElastic) << 1 << 18 << 30 << 31;
        QTest::newRow("bungee falls") << int(teElastic) << 1 << 18 << 31 << 30;
        QTest::newRow("bungee 59") << int(teElastic) << 1 << 18 << 59 << 2;
        QTest::newRow("bungee period 60") << int(teElastic) << 1 << 18 << 60 << 1;
        QTest::newRow("bungee delay 2") << int(teElastic) << 2 << 18 << 61 << 31;
        QTest::newRow("typewriter delay 2, 0") << int(teTypeWriter) << 2 << 18 << 0 << 1;
        QTest::newRow("typewriter delay 2, 1") << int(teTypeWriter) << 2 << 18 << 1 << 1;
        QTest::newRow("typewriter delay 2, 2") << int(teTypeWriter) << 2 << 18 << 2 << 2;
        QTest::newRow("typewriter delay 2, 3") << int(teTypeWriter) << 2 << 18 << 3 << 2;
        QTest::newRow("wave delay 3, 7") << int(TeTolaat) << 3 << 18 << 7 << 3;
        QTest::newRow("zoom from nothing") << int(teShrink) << 1 << 18 << 0 << 1;
        QTest::newRow("zoom full at 5") << int(teShrink) << 1 << 18 << 5 << 18;
        QTest::newRow("zoom back at 10") << int(teShrink) << 1 << 18 << 10 << 1;
        QTest::newRow("zoom 3 of 10") << int(teShrink) << 1 << 18 << 3 << 11;  // 0.6 * 18 = 10.8
        QTest::newRow("zoom 7 of 10") << int(teShrink) << 1 << 18 << 7 << 11;  // 0.6 again
        QTest::newRow("zoom half even down") << int(teShrink) << 2 << 5 << 5 << 2;  // 2.5
        QTest::newRow("zoom half even up") << int(teShrink) << 2 << 7 << 5 << 4;    // 3.5
        QTest::newRow("zoom period 10 x delay") << int(teShrink) << 3 << 18 << 30 << 1;
        QTest::newRow("delay 0 from a damaged card") << int(teTypeWriter) << 0 << 18 << 4 << 5;
    }

    void effectCounters()
    {
        QFETCH(int, effect);
        QFETCH(int, delay);
        QFETCH(int, size);
        QFETCH(int, rel);
        QFETCH(int, value);
        TRenderFixture f;
        TTextItem t(f.Scene(), {QStringLiteral("abc")}, size);
        t.Text->EffectDelay = delay;
        t.Text->SetEffect(TTextEffect(effect), true);
        const auto counter = [&] {
            return effect == teElastic ? t.Text->FStretch
                   : effect == teShrink ? t.Text->FZoomSize
                                        : t.Text->FEffectPos;
        };
        t.Text->AdvanceTo(rel);
        QCOMPARE(counter(), 0); // nothing moves while the effects are off
        t.Text->EffectsEnabled = true;
        t.Text->AdvanceTo(rel);
        QCOMPARE(counter(), value);
    }

    void typewriterCountsAcrossLines_data()
    {
        QTest::addColumn<int>("rel");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("frame 0") << 0 << QStringList{"a"};
        QTest::newRow("frame 1") << 1 << QStringList{"a"};
        QTest::newRow("frame 2") << 2 << QStringList{"ab"};
        QTest::newRow("frame 3") << 3 << QStringList{"ab"};
        QTest::newRow("frame 4: on the next line") << 4 << QStringList{"ab", "", "c"};
        QTest::newRow("frame 9: all") << 9 << QStringList{"ab", "", "cd"};
    }

    void typewriterCountsAcrossLines()
    {
        QFETCH(int, rel);
        QFETCH(QStringList, shown);
        TRenderFixture f;
        TTextItem t(f.Scene(), {QStringLiteral("ab"), QString(), QStringLiteral("cd")}, 18);
        t.Text->EffectsEnabled = true;
        t.Text->SetEffect(teTypeWriter, true);
        t.Text->EffectDelay = 2;
        t.Text->AdvanceTo(rel);
        const QImage drawn = t.Draw();
        const int h = QFontMetrics(OracleFont(24)).height();
        const QImage expected = Oracle([&](const auto &letter) {
            for (int k = 0; k < shown.size(); ++k) {
                int x = t.Left();
                for (QChar c : shown[k]) {
                    letter(OracleFont(24), x, t.Top() + k * h, c, 0xFF000000);
                    x += Advance(OracleFont(24), c);
                }
            }
        });
        QCOMPARE(DifferentPixels(drawn, expected), 0);
    }

    void waveGrowsTheLettersAroundItsPosition()
    {
        TRenderFixture f;
        TTextItem t(f.Scene(), {QStringLiteral("ab"), QStringLiteral("cd")}, 12);
        t.Text->Spacing = 2;
        t.Text->EffectsEnabled = true;
        t.Text->SetEffect(TeTolaat, true);
        t.Text->AdvanceTo(2); // position 3: "c" tripled, "b" and "d" doubled
        const QImage drawn = t.Draw();
        const int h = QFontMetrics(OracleFont(16)).height();
        const QImage expected = Oracle([&](const auto &letter) {
            const QFont normal = OracleFont(16), twice = OracleFont(FontPixelSize(24)),
                        thrice = OracleFont(FontPixelSize(36));
            int x = t.Left();
            letter(normal, x, t.Top(), 'a', 0xFF000000);
            x += Advance(normal, 'a') + 2;
            letter(twice, x, t.Top() - 2 * (12 - 6), 'b', 0xFF000000);
            x = t.Left();
            letter(thrice, x, t.Top() + h - 2 * (18 - 6), 'c', 0xFF000000);
            x += Advance(thrice, 'c') + 2;
            letter(twice, x, t.Top() + h - 2 * (12 - 6), 'd', 0xFF000000);
        });
        QCOMPARE(DifferentPixels(drawn, expected), 0);
    }

    void bungeeShiftsCarryOver()
    {
        TRenderFixture f;
        TTextItem t(f.Scene(), {QStringLiteral("abc")}, 18);
        t.Text->Spacing = 1;
        t.Text->EffectsEnabled = true;
        t.Text->SetEffect(teElastic, true);
        t.Text->AdvanceTo(3); // stretch 4
        QCOMPARE(t.Text->FStretch, 4);
        const QImage drawn = t.Draw();
        const QImage expected = Oracle([&](const auto &letter) {
            const QFont font = OracleFont(24);
            int pen = t.Left();
            int p = 0;
            for (QChar c : QStringLiteral("abc")) {
                const int dx = ++p * 4;
                letter(font, pen + dx, t.Top(), c, 0xFF000000);
                pen += dx + Advance(font, c) + 1;
            }
        });
        QCOMPARE(DifferentPixels(drawn, expected), 0);
    }

    void zoomStaysCentredOnTheBlock_data()
    {
        QTest::addColumn<int>("rel");
        QTest::newRow("small") << 1;
        QTest::newRow("middle") << 3;
        QTest::newRow("full") << 5;
    }

    void zoomStaysCentredOnTheBlock()
    {
        QFETCH(int, rel);
        TRenderFixture f;
        TTextItem t(f.Scene(), {QStringLiteral("Zoom in"), QStringLiteral("out")}, 18);
        t.Text->TextAlign = 1; // zoom centres whatever the alignment
        t.Text->EffectsEnabled = true;
        t.Text->SetEffect(teShrink, true);
        t.Text->AdvanceTo(rel);
        const qint32 size = t.Text->FZoomSize;
        const QImage drawn = t.Draw();
        const QFont font = OracleFont(FontPixelSize(size));
        const QFontMetrics fm(font);
        const QImage expected = Oracle([&](const auto &letter) {
            int y = t.Top() + int(std::nearbyint((t.Text->FTextHeight / 2.0 - fm.height()) * 2 * 0.5));
            for (const QString &line : t.Text->FLines) {
                int w = 0;
                for (QChar c : line)
                    w += fm.horizontalAdvance(c);
                int x = t.Left() + (t.Text->FTextWidth - w) / 2;
                for (QChar c : line) {
                    letter(font, x, y, c, 0xFF000000);
                    x += fm.horizontalAdvance(c);
                }
                y += fm.height();
            }
        });
        QCOMPARE(DifferentPixels(drawn, expected), 0);
    }

    void blinkColoursComeFromTheSeededGenerator()
    {
        TRenderFixture f;
        TTextItem t(f.Scene(), {QStringLiteral("HI")}, 36);
        t.Text->TextStyle = 1;
        t.Text->MeasureText();
        t.Text->EffectsEnabled = true;
        t.Text->SetEffect(teBlink, true);
        SeedBlinkColors(42);
        const QImage drawn = t.Draw();
        SeedBlinkColors(42);
        const QRgb first = ColorToRgb(NextBlinkColor()) | 0xFF000000;
        const QRgb second = ColorToRgb(NextBlinkColor()) | 0xFF000000;
        QVERIFY(first != second);
        const int split = t.Left() + Advance(OracleFont(48, 1), 'H');
        QCOMPARE(MostCommonInk(drawn, QRect(t.Left(), t.Top(), split - t.Left(), t.Text->FTextHeight)), first);
        QCOMPARE(MostCommonInk(drawn, QRect(split, t.Top(), 100, t.Text->FTextHeight)), second);
        // The next frame draws new colours; the dimmed style stays silver.
        QVERIFY(DifferentPixels(t.Draw(), drawn) > 0);
        QCOMPARE(MostCommonInk(t.Draw(dsDimmed), QRect(t.Left(), t.Top(), 200, t.Text->FTextHeight)),
                 qRgb(192, 192, 192));
    }

    void textColourWithoutEffects()
    {
        TRenderFixture f;
        TTextItem t(f.Scene(), {QStringLiteral("M")}, 36);
        t.Text->Font.Color = 0x00FF0000; // blue
        QCOMPARE(MostCommonInk(t.Draw(), QRect(0, 0, 400, 240)), qRgb(0, 0, 255));
        QCOMPARE(MostCommonInk(t.Draw(dsDimmed), QRect(0, 0, 400, 240)), qRgb(192, 192, 192));
    }

    void previewShowsFiveLettersOfEachLine()
    {
        TRenderFixture f;
        TTextItem t(f.Scene(), {QStringLiteral("Hello world"), QStringLiteral("jo")}, 18);
        t.Text->TextStyle = 2;
        t.Text->MeasureText();
        const QFont font = OracleFont(24, 2);
        const QFontMetrics fm(font);
        const QRect bounds = t.Text->GetBounds();
        QCOMPARE(bounds.height(), 2 * fm.height());
        int width = 0;
        for (const QString &part : {QStringLiteral("Hello"), QStringLiteral("jo")}) {
            int w = std::max(0, -fm.leftBearing(part[0]));
            for (QChar c : part)
                w += fm.horizontalAdvance(c);
            width = std::max(width, w);
        }
        QCOMPARE(bounds.width(), width);
        QImage canvas = Filled(400, 240, White);
        {
            QPainter p(&canvas);
            t.Text->DrawPreview(p, QPoint(30, 40));
        }
        const QRect ink = InkBox(canvas, White);
        QVERIFY(!ink.isEmpty());
        QVERIFY2(QRect(30, 40, bounds.width() + 3, bounds.height()).contains(ink), "preview outside its box");
        QVERIFY(ink.left() >= 30);
    }

    void measuringAgainWithItsOwnLines()
    {
        TRenderFixture f;
        TTextItem t(f.Scene(), {QStringLiteral("Keep"), QStringLiteral("these\nlines")}, 18);
        const int width = t.Text->FTextWidth;
        t.Text->SetLines(t.Text->FLines);
        QCOMPARE(t.Text->FLines, (QStringList{"Keep", "these", "lines"}));
        QCOMPARE(t.Text->FTextWidth, width);
    }

    void hitTestCoversTheBlock()
    {
        TRenderFixture f;
        TTextItem t(f.Scene(), {QStringLiteral("Hit me")}, 18);
        QVERIFY(t.Text->HitTest(t.Left(), t.Top()));
        QVERIFY(t.Text->HitTest(t.Left() + t.Text->FTextWidth - 1, t.Top() + t.Text->FTextHeight - 1));
        QVERIFY(!t.Text->HitTest(t.Left() + t.Text->FTextWidth, t.Top()));
        QVERIFY(!t.Text->HitTest(t.Left(), t.Top() - 1));
    }
};

QTEST_MAIN(TestTextLayout)
#include "test_textlayout.moc"
