// Copyright (c) Vistrel developers
#include "reports/tablepagepainter.h"
#include "tablesample.h"

#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <QTest>

#include <optional>

namespace {
// A4 in hundredths of an inch, and where the page puts its rows on it.
const QSizeF a4Portrait(827, 1169);
// The body starts at the left margin and at firstRowTop, so row i of a page lies at (80, 126 + i *
// 13). With 13 units a row, the bands above the first row take 126 - 2 * 13 = 100 units.
constexpr int leftMargin = 80;
constexpr int firstRowTop = 126; // top margin + header band + two rows
constexpr int rowHeight = 13;    // 9-point body font + spacing
// 13 / 5 = 2.6, which integer division cuts to 2. Shading and lines lie this far below the text
// position of their row.
constexpr int gridOffset = 2;    // a fifth of a row, truncated

/// Where the scene holds a text item with exactly this text; null when it holds none.
std::optional<QPointF> placeOf(const QGraphicsScene &scene, const QString &text)
{
    // items() lists the topmost item first, so if two items hold the same text the upper one's
    // place is returned. The whole text must match, so "r1c0" does not find "r10c0".
    for (const QGraphicsItem *item : scene.items()) {
        const auto *textItem = qgraphicsitem_cast<const QGraphicsTextItem *>(item);
        if (textItem && textItem->toPlainText() == text)
            return textItem->pos();
    }
    return std::nullopt;
}

// Equal texts are kept, so the size of the list is the number of text items in the scene.
QStringList textsOf(const QGraphicsScene &scene)
{
    QStringList texts;
    for (const QGraphicsItem *item : scene.items()) {
        if (const auto *textItem = qgraphicsitem_cast<const QGraphicsTextItem *>(item))
            texts.append(textItem->toPlainText());
    }
    return texts;
}
} // namespace

// Checks the painter from outside, through a real table view: each test sets up the view, calls
// paginate() for a sheet, and then reads either the page figures or the text items and pixels that
// paint() leaves in a scene. View widths, column order and options are set before the paint they
// must affect. The expected places come from the constants above, so a change to the page layout
// has to be made there too.
class tst_TablePagePainter : public QObject
{
    Q_OBJECT
private slots:
    void paginatesAtLeastOneRowAndOnePage_data();
    void paginatesAtLeastOneRowAndOnePage();
    void pageHoldsItsSliceOfRows_data();
    void pageHoldsItsSliceOfRows();
    void emptyTablePrintsHeadersAndFooterOnly();
    void columnsFollowViewOrderAndKeepTheirWidths();
    void emptyCellPrintsComboBoxTextOnly();
    void gridModesShadeAndRuleRows_data();
    void gridModesShadeAndRuleRows();
};

void tst_TablePagePainter::paginatesAtLeastOneRowAndOnePage_data()
{
    QTest::addColumn<QSizeF>("sheet");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("rowsPerPage");
    QTest::addColumn<int>("pages");
    // (1169 - 200) / 13 - 3 = 71.5: 71 rows a page.
    QTest::newRow("A4, two full pages") << a4Portrait << 142 << 71 << 2;
    // 143 = 2 * 71 + 1, so a single row is left over and opens a third page.
    QTest::newRow("A4, one row more") << a4Portrait << 143 << 71 << 3;
    // Even without rows there is one page, to carry the headers and the footer.
    QTest::newRow("no rows") << a4Portrait << 0 << 71 << 1;
    // (100 - 200) / 13 - 3 is negative. The painter must still take one row a page, or the page
    // count would be divided by nothing useful: 3 rows give 3 pages.
    QTest::newRow("sheet lower than its bands") << QSizeF(100, 100) << 3 << 1 << 3;
    QTest::newRow("sheet of no size") << QSizeF(0, 0) << 2 << 1 << 2;
}

void tst_TablePagePainter::paginatesAtLeastOneRowAndOnePage()
{
    QFETCH(QSizeF, sheet);
    QFETCH(int, rows);
    QFETCH(int, rowsPerPage);
    QFETCH(int, pages);
    // The view does not own its model. Declared first, the model is destroyed after the view and
    // the painter that refer to it.
    const auto model = tablesample::makeModel(rows);
    QTableView view;
    view.setModel(model.get());
    TablePagePainter painter(&view);

    painter.paginate(sheet);

    QCOMPARE(painter.rowHeight(), double(rowHeight));
    QCOMPARE(painter.rowsPerPage(), rowsPerPage);
    QCOMPARE(painter.pageCount(), pages);
    QCOMPARE(painter.sheetRect(), QRectF(QPointF(0, 0), sheet));
}

void tst_TablePagePainter::pageHoldsItsSliceOfRows_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    // With 71 rows a page, page p starts at row (p - 1) * 71, counted from 0, and ends before row
    // p * 71 or at the end of the table. Page 3 runs from 142 to min(213, 150) - 1 = 149.
    QTest::newRow("first page") << 1 << 0 << 70;
    QTest::newRow("middle page") << 2 << 71 << 141;
    QTest::newRow("last, short page") << 3 << 142 << 149;
}

void tst_TablePagePainter::pageHoldsItsSliceOfRows()
{
    QFETCH(int, page);
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    const auto model = tablesample::makeModel(150);
    QTableView view;
    view.setModel(model.get());
    TablePagePainter painter(&view);
    painter.paginate(a4Portrait);
    QGraphicsScene scene;

    painter.paint(scene, page);

    // The sample cells name their own place, "r71c0" being row 71 in column 0, so a text found in
    // the scene tells which model row was printed.
    const auto first = placeOf(scene, QStringLiteral("r%1c0").arg(firstRow));
    QVERIFY(first);
    // Each page begins again at the same height, whatever model row comes first.
    QCOMPARE(*first, QPointF(leftMargin, firstRowTop));
    const auto last = placeOf(scene, QStringLiteral("r%1c0").arg(lastRow));
    QVERIFY(last);
    // For the full first page this is 126 + 70 * 13 = 1036, for the short last page 126 + 7 * 13 =
    // 217.
    QCOMPARE(last->y(), double(firstRowTop + (lastRow - firstRow) * rowHeight));
    // The neighbours of the slice must not be printed. On the first page this asks for "r-1c0" and
    // on the last for row 150, which no model row has, so the middle page is the one that tests
    // both ends.
    QVERIFY(!placeOf(scene, QStringLiteral("r%1c0").arg(firstRow - 1)));
    QVERIFY(!placeOf(scene, QStringLiteral("r%1c0").arg(lastRow + 1)));
    QVERIFY(placeOf(scene, QStringLiteral("Page: %1 / 3").arg(page)));
    QCOMPARE(scene.sceneRect(), QRectF(QPointF(0, 0), a4Portrait));
}

void tst_TablePagePainter::emptyTablePrintsHeadersAndFooterOnly()
{
    const auto model = tablesample::makeModel(0);
    QTableView view;
    view.setModel(model.get());
    TablePagePainter painter(&view);
    painter.setTitle(QStringLiteral("AlarmList"));
    painter.paginate(a4Portrait);
    QGraphicsScene scene;

    painter.paint(scene, 1);

    const QStringList texts = textsOf(scene);
    for (const char *expected : {"A", "B", "C", "AlarmList", "Page: 1 / 1"})
        QVERIFY2(texts.contains(QLatin1String(expected)), expected);
    // Column headers, title, date and time, page text.
    QCOMPARE(texts.size(), 6);

    // The same scene is painted again. "A" can be gone only if paint() also removes what the first
    // call left there.
    painter.setShowColumnHeaders(false);
    painter.paint(scene, 1);
    QVERIFY(!placeOf(scene, QStringLiteral("A")));
    QVERIFY(placeOf(scene, QStringLiteral("AlarmList")));
}

void tst_TablePagePainter::columnsFollowViewOrderAndKeepTheirWidths()
{
    const auto model = tablesample::makeModel(1);
    QTableView view;
    view.setModel(model.get());
    view.setColumnWidth(1, 100);
    view.setColumnWidth(2, 60);
    // moveSection() takes visual positions, while setColumnWidth() and setColumnHidden() take
    // model columns. Column 0 is therefore still "A" below, now hidden between C and B.
    view.horizontalHeader()->moveSection(2, 0); // visual order C, A, B
    view.setColumnHidden(0, true);
    TablePagePainter painter(&view);
    painter.paginate(a4Portrait);
    QGraphicsScene scene;

    painter.paint(scene, 1);

    // Each column takes its view width plus 4 units; a hidden one only the 4.
    QCOMPARE(placeOf(scene, QStringLiteral("C"))->x(), double(leftMargin));
    QCOMPARE(placeOf(scene, QStringLiteral("r0c2"))->x(), double(leftMargin));
    // C takes 60 + 4 = 64 units and the hidden A takes 0 + 4, so B starts at 80 + 68 = 148.
    QCOMPARE(placeOf(scene, QStringLiteral("B"))->x(), double(leftMargin + 64 + 4));
    QCOMPARE(placeOf(scene, QStringLiteral("r0c1"))->x(), double(leftMargin + 64 + 4));
    // The hidden column's cell text is elided away to fit its 4 units.
    QVERIFY(!placeOf(scene, QStringLiteral("r0c0")));
}

void tst_TablePagePainter::emptyCellPrintsComboBoxTextOnly()
{
    const auto model = tablesample::makeModel(2);
    // The cells are emptied so that any text printed for them has to come from the widgets set on
    // them.
    model->item(0, 1)->setText(QString());
    model->item(1, 1)->setText(QString());
    QTableView view;
    view.setModel(model.get());
    auto *combo = new QComboBox;
    combo->addItems({QStringLiteral("Closed"), QStringLiteral("Open")});
    // The second entry is chosen, so that printing the first entry by mistake would be noticed.
    combo->setCurrentIndex(1);
    // setIndexWidget() hands the widget over to the view, which deletes it. That is why the
    // widgets here are created with a bare new.
    view.setIndexWidget(model->index(0, 1), combo);
    view.setIndexWidget(model->index(1, 1), new QLineEdit(QStringLiteral("typed")));
    TablePagePainter painter(&view);
    painter.paginate(a4Portrait);
    QGraphicsScene scene;

    painter.paint(scene, 1);

    const auto open = placeOf(scene, QStringLiteral("Open"));
    QVERIFY(open);
    QCOMPARE(open->y(), double(firstRowTop));
    QVERIFY(!placeOf(scene, QStringLiteral("typed")));
}

void tst_TablePagePainter::gridModesShadeAndRuleRows_data()
{
    QTest::addColumn<TablePagePainter::Grids>("mode");
    QTest::addColumn<bool>("shaded");
    QTest::addColumn<bool>("ruled");
    QTest::newRow("NoGrid") << TablePagePainter::Grids::NoGrid << false << false;
    QTest::newRow("NormalGrid") << TablePagePainter::Grids::NormalGrid << false << true;
    QTest::newRow("AlternateColor") << TablePagePainter::Grids::AlternateColor << true << false;
    QTest::newRow("AlternateWithGrid")
        << TablePagePainter::Grids::AlternateWithGrid << true << true;
}

void tst_TablePagePainter::gridModesShadeAndRuleRows()
{
    QFETCH(TablePagePainter::Grids, mode);
    QFETCH(bool, shaded);
    QFETCH(bool, ruled);
    // 150 rows fill page 2 as well, so the four rows looked at below exist on both pages.
    const auto model = tablesample::makeModel(150);
    QTableView view;
    view.setModel(model.get());
    constexpr int columnUnits = 200;
    // The painter adds 4 units to a view width, so a width of 196 makes each printed column
    // exactly 200 units wide.
    for (int column = 0; column < 3; ++column)
        view.setColumnWidth(column, columnUnits - 4);
    TablePagePainter painter(&view);
    painter.setGridMode(mode);
    painter.paginate(a4Portrait);
    QGraphicsScene scene;
    // QColor::rgb() gives an opaque value, as does pixel() on an image without alpha, so the two
    // can be compared directly.
    const QRgb white = QColor(Qt::white).rgb();
    const QRgb gray = QColor(Qt::gray).rgb();
    const QRgb black = QColor(Qt::black).rgb();

    // Page 2 starts at an odd model row: the shading counts rows within the page.
    for (const int page : {1, 2}) {
        painter.paint(scene, page);
        QImage image(a4Portrait.toSize(), QImage::Format_RGB32);
        image.fill(white);
        QPainter imagePainter(&image);
        // The image has one pixel for each scene unit and the whole sheet is drawn onto all of it.
        // Scene coordinates can therefore be used as pixel coordinates below.
        scene.render(&imagePainter, QRectF(image.rect()), painter.sheetRect());
        imagePainter.end();

        for (int position = 0; position < 4; ++position) {
            // The middle of the row's band: 126 + 2 + 6 = 134 for the first row and 173 for the
            // fourth. This stays clear of the horizontal lines between rows.
            const int y = firstRowTop + position * rowHeight + gridOffset + rowHeight / 2;
            // Right of the short cell text, and on the line between the first two columns.
            const QRgb inside = image.pixel(leftMargin + columnUnits - 20, y);
            const int border = leftMargin + columnUnits;
            // The line may fall on either side of x = 280 when it is rounded to pixels, so one
            // pixel to each side counts too.
            const bool onLine = image.pixel(border - 1, y) == black ||
                                image.pixel(border, y) == black ||
                                image.pixel(border + 1, y) == black;
            const QString where = QStringLiteral("page %1 row %2").arg(page).arg(position + 1);
            // The first and third rows of a page are shaded. On page 2 these are model rows 71 and
            // 73, which would stay white if the model row decided.
            const bool shadedRow = shaded && position % 2 == 0;
            QVERIFY2(inside == (shadedRow ? gray : white), qPrintable(where));
            QVERIFY2(onLine == ruled, qPrintable(where));
        }
    }
}

QTEST_MAIN(tst_TablePagePainter)
#include "tst_tablepagepainter.moc"
