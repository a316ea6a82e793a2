// Copyright (c) Vistrel developers
#include "svgtestsupport.h"

#include "pictures/svg/engine/svgfont.h"
#include "pictures/svg/engine/svgtext.h"

#include <QTest>

using namespace vsvg;
using svgtest::style;

namespace {

// Appends a chunk that counts as a tspan element. Plain character data goes through addText()
// instead, whose chunks answer false to isTspan().
QSvgTspan *tspan(QSvgText *text, const QString &content)
{
    auto *chunk = new QSvgTspan(text, true);
    chunk->setText(content);
    text->addTspan(chunk);
    return chunk;
}

QStringList chunkTexts(const QSvgText &text)
{
    QStringList texts;
    // A null entry in the list is a line break, so each pointer has to be checked before its text
    // is read.
    for (const QSvgTspan *chunk : text.tspans())
        texts << (chunk ? chunk->text() : QStringLiteral("<break>"));
    return texts;
}

// Words separated by single spaces, so a line can wrap after each: words(3) gives "pump0 pump1
// pump2".
QString words(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("pump%1").arg(i);
    return list.join(QLatin1Char(' '));
}

// A text in a document of its own, styled and drawn once.
struct DrawnText
{
    DrawnText(svgtest::Attributes attributes, const QPointF &coord = QPointF(100, 100))
    {
        text = new QSvgText(&document, coord);
        document.appendChild(text, QString());
        style(text, handler, attributes);
    }
    // Rendering comes first, because the covered rectangle is a result of drawing. It is empty
    // when nothing was drawn.
    QRectF draw()
    {
        image = svgtest::render(document, QSize(400, 400));
        return text->coveredDeviceRect();
    }
    QSvgHandler handler;
    QSvgTinyDocument document;
    // Points into the document above and is valid only as long as this object lives.
    QSvgText *text = nullptr;
    QImage image;
};

} // namespace

class tst_SvgText : public QObject
{
    Q_OBJECT
private slots:
    void valueTextReplacesTheValueChunk_data();
    void valueTextReplacesTheValueChunk();
    void plainChunksTakeTheTextsWhitespaceMode();
    void textAreaWrapsAndStopsAtItsHeight();
    void textAreaWithoutHeightDrawsEveryLine();
    void anchorsAlignOnTheCoordinate();
    void lineBreaksInARunSeparateWords_data();
    void lineBreaksInARunSeparateWords();
    void fontWithoutPointSizeDrawsNothing();
    void svgFontDrawsGlyphsRightAligned();
    void svgFontAlignsOnWholeUnits();
};

// The value goes into a text with an odd number of chunks: into the only one, or else into the
// last but one, so 5 chunks give index 5 - 2 = 3. With an even number nothing is replaced.
void tst_SvgText::valueTextReplacesTheValueChunk_data()
{
    QTest::addColumn<int>("chunks");
    QTest::addColumn<int>("replaced");           // -1: nothing changes

    QTest::newRow("one") << 1 << 0;
    QTest::newRow("two") << 2 << -1;
    QTest::newRow("three") << 3 << 1;
    QTest::newRow("four") << 4 << -1;
    QTest::newRow("five") << 5 << 3;
    QTest::newRow("six") << 6 << -1;
}

void tst_SvgText::valueTextReplacesTheValueChunk()
{
    QFETCH(int, chunks);
    QFETCH(int, replaced);

    // No parent is needed, as only the list of chunks is examined and the text is never drawn.
    QSvgText text(nullptr, QPointF());
    QStringList expected;
    for (int i = 0; i < chunks; ++i) {
        tspan(&text, QString::number(i));
        expected << QString::number(i);
    }
    text.setValueText(QStringLiteral("12.5"));
    if (replaced >= 0)
        expected[replaced] = QStringLiteral("12.5");
    QCOMPARE(chunkTexts(text), expected);

    // A line break where the value would be is left alone.
    QSvgText withBreak(nullptr, QPointF());
    tspan(&withBreak, QStringLiteral("a"));
    // With three entries the value belongs at index 1, which is the null entry here. It must be
    // neither dereferenced nor replaced.
    withBreak.addTspan(nullptr);
    tspan(&withBreak, QStringLiteral("b"));
    withBreak.setValueText(QStringLiteral("x"));
    QCOMPARE(chunkTexts(withBreak),
             (QStringList{QStringLiteral("a"), QStringLiteral("<break>"), QStringLiteral("b")}));
}

void tst_SvgText::plainChunksTakeTheTextsWhitespaceMode()
{
    QSvgText text(nullptr, QPointF());
    text.addText(QStringLiteral(" label "));
    // A chunk takes the mode in force when it is added. The change reaches the second chunk and
    // leaves the first one as it was; the two are not merged either.
    text.setWhitespaceMode(WhitespaceMode::Preserve);
    text.addText(QStringLiteral("  value"));
    QCOMPARE(text.tspans().size(), std::size_t(2));
    QCOMPARE(text.tspans()[0]->whitespaceMode(), WhitespaceMode::Default);
    QCOMPARE(text.tspans()[1]->whitespaceMode(), WhitespaceMode::Preserve);
    QVERIFY(!text.tspans()[1]->isTspan());
}

void tst_SvgText::textAreaWrapsAndStopsAtItsHeight()
{
    DrawnText area({{"font-size", "10"}, {"font-family", "DejaVu Sans"}, {"fill", "black"}},
                   QPointF(50, 50));
    // With the coordinate at (50, 50) the area ends at x = 150 and y = 100. The forty words need
    // more room than that, so lines are left out, and the paragraph after the break must not
    // appear below the area either.
    area.text->setTextArea(QSizeF(100, 50));
    area.text->addText(words(40));
    area.text->addTspan(nullptr);
    area.text->addText(QStringLiteral("later paragraph"));
    const QRectF covered = area.draw();
    QVERIFY(!covered.isEmpty());
    // Several lines, all inside the area's width (glyph overhang aside) and height.
    QVERIFY2(covered.height() > 25, qPrintable(QString::number(covered.height())));
    QVERIFY2(covered.bottom() <= 50 + 50 + 1, qPrintable(QString::number(covered.bottom())));
    QVERIFY2(covered.left() >= 50 - 4 && covered.right() <= 150 + 4,
             qPrintable(QStringLiteral("%1..%2").arg(covered.left()).arg(covered.right())));
    QVERIFY(covered.top() >= 50 - 1);

    // The same area twice as high shows more lines.
    DrawnText higher({{"font-size", "10"}, {"font-family", "DejaVu Sans"}}, QPointF(50, 50));
    higher.text->setTextArea(QSizeF(100, 100));
    higher.text->addText(words(40));
    // If the height did not limit the first area, both would cover the same height.
    QVERIFY(higher.draw().height() > covered.height() + 25);
}

void tst_SvgText::textAreaWithoutHeightDrawsEveryLine()
{
    DrawnText area({{"font-size", "10"}, {"font-family", "DejaVu Sans"}}, QPointF(0, 0));
    // A height of 0 means no limit, not an area without room. The width of 100 still wraps the
    // lines.
    area.text->setTextArea(QSizeF(100, 0));
    area.text->addText(words(40));
    area.text->addTspan(nullptr);
    area.text->addTspan(nullptr);                    // an empty line between paragraphs
    area.text->addText(QStringLiteral("last"));
    const QRectF covered = area.draw();
    QVERIFY2(covered.height() > 100, qPrintable(QString::number(covered.height())));
    QVERIFY(covered.right() <= 104);
}

void tst_SvgText::anchorsAlignOnTheCoordinate()
{
    // Draws the same text with the given anchor at x = 200, so the three rectangles differ only in
    // how they lie around that coordinate.
    const auto coveredWith = [](const char *anchor) {
        DrawnText text({{"font-size", "20"}, {"font-family", "DejaVu Sans"},
                        {"text-anchor", anchor}},
                       QPointF(200, 100));
        text.text->addText(QStringLiteral("Level 1.85 m"));
        return text.draw();
    };
    const QRectF start = coveredWith("start");
    const QRectF end = coveredWith("end");
    const QRectF middle = coveredWith("middle");
    const double tolerance = 6;                      // glyph overhang and antialiasing
    QVERIFY(qAbs(start.left() - 200) < tolerance);
    QVERIFY(qAbs(end.right() - 200) < tolerance);
    QVERIFY(qAbs(middle.center().x() - 200) < 1);
    // Guards the checks above, which an almost empty rectangle at x = 200 would pass as well.
    QVERIFY(start.width() > 60);
    // The coordinate is the baseline: the text stands above it.
    QVERIFY(start.top() < 90 && start.bottom() < 110 && start.bottom() > 100);
}

// By default a line feed and the indentation after it shrink to one space. In the preserving mode
// a single line feed or tab becomes one space, so each row must look like "two words".
void tst_SvgText::lineBreaksInARunSeparateWords_data()
{
    QTest::addColumn<QString>("run");
    QTest::addColumn<bool>("preserve");
    QTest::newRow("line feed") << QStringLiteral("two\nwords") << false;
    QTest::newRow("line feed and indentation") << QStringLiteral("two\n      words") << false;
    QTest::newRow("kept: line feed") << QStringLiteral("two\nwords") << true;
    QTest::newRow("kept: tab") << QStringLiteral("two\twords") << true;
}

// A text written over two lines of the file reads as its words with a space between them.
void tst_SvgText::lineBreaksInARunSeparateWords()
{
    QFETCH(QString, run);
    QFETCH(bool, preserve);
    const auto drawn = [preserve](const QString &characters) {
        DrawnText text({{"font-size", "20"}});
        if (preserve)
            text.text->setWhitespaceMode(WhitespaceMode::Preserve);
        text.text->addText(characters);
        text.draw();
        return text.image;
    };
    // Drawn in the same whitespace mode as the run, and compared pixel by pixel, so even a
    // slightly wider gap between the words would fail.
    const QImage expected = drawn(QStringLiteral("two words"));
    QCOMPARE(drawn(run), expected);
}

void tst_SvgText::fontWithoutPointSizeDrawsNothing()
{
    QSvgTinyDocument document;
    auto *text = new QSvgText(&document, QPointF(10, 10));
    document.appendChild(text, QString());
    text->addText(QStringLiteral("value"));
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont pixels;
    // A font sized in pixels reports a point size of -1, which would give a meaningless scale. The
    // text is skipped, and the painter must still get its font back.
    pixels.setPixelSize(12);                           // no point size to scale by
    painter.setFont(pixels);
    document.draw(&painter, document.states());
    QVERIFY(text->coveredDeviceRect().isEmpty());
    QCOMPARE(painter.font(), pixels);
}

void tst_SvgText::svgFontDrawsGlyphsRightAligned()
{
    // Glyph units, y up: "A" a square 800 high, the missing glyph a bar 400 high.
    auto *font = new QSvgFont(1000);
    font->setFamilyName(QStringLiteral("Glyphs"));
    QPainterPath square;
    square.addRect(100, 0, 800, 800);
    font->addGlyph(QLatin1Char('A'), square);
    QPainterPath bar;
    bar.addRect(200, 0, 600, 400);
    // The glyph stored under the null character stands in for characters the font does not have.
    font->addGlyph(QChar(0), bar);

    QSvgHandler handler;
    QSvgTinyDocument document;
    document.addSvgFont(font);
    auto *text = new QSvgText(&document, QPointF(150, 100));
    document.appendChild(text, QString());
    style(text, handler, {{"font-family", "Glyphs"}, {"font-size", "20"},
                          {"text-anchor", "end"}, {"fill", "black"}});
    text->addText(QStringLiteral("AB"));               // no glyph for B: the missing glyph

    // 20 units to the em; "AB" is 40 wide and ends at x = 150.
    const QImage image = svgtest::render(document);
    // One glyph unit is 20 / 1000 = 0.02. The text starts at 150 - 40 = 110, so the square from
    // 100 to 900 lies at 112 to 128, and its height of 800 reaches from the baseline at 100 up to
    // 84. The bar belongs to the second advance, which starts at 130.
    QVERIFY(!svgtest::isWhite(image, 120, 90));       // A: x 112..128, y 84..100
    QVERIFY(svgtest::isWhite(image, 120, 82));
    QVERIFY(!svgtest::isWhite(image, 140, 96));       // missing glyph: x 134..146, y 92..100
    QVERIFY(svgtest::isWhite(image, 140, 88));
    QVERIFY(svgtest::isWhite(image, 155, 96));        // nothing right of the anchor
    QVERIFY(svgtest::isWhite(image, 105, 96));
    QVERIFY(text->coveredDeviceRect().contains(QRectF(112, 84, 34, 16)));

    // Without a missing glyph an unknown character is skipped and takes no width.
    QSvgFont plain(1000);
    plain.addGlyph(QLatin1Char('A'), square);
    QImage second(200, 200, QImage::Format_ARGB32_Premultiplied);
    second.fill(Qt::white);
    QPainter painter(&second);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    // Only A counts, so it takes 130 to 150 and its square 132 to 148. If B took up width too, A
    // would move 20 to the left and the pixel at x = 140 would be white.
    plain.draw(&painter, QPointF(150, 100), QStringLiteral("AB"), 20, Qt::AlignRight);
    QVERIFY(!svgtest::isWhite(second, 140, 90));      // A alone ends at 150
}

void tst_SvgText::svgFontAlignsOnWholeUnits()
{
    // Advances 500.7 and 500.2: right alignment shifts by 1000 units, the glyphs advance by
    // their exact values.
    QSvgFont font(0);
    QPainterPath dot;
    dot.addRect(0, 0, 100, 100);
    font.addGlyph(QLatin1Char('a'), dot, 500.7);
    font.addGlyph(QLatin1Char('b'), dot, 500.2);
    font.addGlyph(QLatin1Char('c'), dot);              // the font's advance: 0
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    // At size 1000 a glyph unit is one unit of the painter. The result lies outside the small
    // image, so the rectangle comes from the geometry of the glyphs and not from painted pixels.
    const QRectF covered = font.draw(&painter, QPointF(0, 0), QStringLiteral("ab"), 1000,
                                     Qt::AlignRight);
    QCOMPARE(covered.left(), -1000.0);
    // The second dot starts after the exact advance of 500.7 and is 100 wide. Advancing by whole
    // units would end 0.7 further left.
    QCOMPARE(covered.right(), -1000 + 500.7 + 100);
    // Only the advance of 500.7 counts, since c adds 0. Cut to 500 and halved it gives 250; with
    // the fraction kept the left edge would be at -250.35.
    QCOMPARE(font.draw(&painter, QPointF(0, 0), QStringLiteral("ac"), 1000, Qt::AlignHCenter)
                 .left(),
             -250.0);
}

QTEST_MAIN(tst_SvgText)
#include "tst_svgtext.moc"
