// Copyright (c) Vistrel developers
// The printed page of a picture: title, stamp, picture and the graph band in the lower third,
// on one landscape A4 page through the prompter's print dialog.
#include "pictures/common/picturepage.h"

#include "core/clock.h"
#include "printtopdf.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {
constexpr int pageWidth = 1200;
constexpr int pageHeight = 900;

/// A widget that paints itself in one colour.
class SolidWidget : public QWidget
{
public:
    explicit SolidWidget(const QColor &colour)
        : m_colour(colour)
    {
        resize(300, 200);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};

/// Rows of column `x` that show the colour, as first and last row; (-1, -1) for none.
QPair<int, int> rowsOf(const QImage &page, int x, const QColor &colour)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < page.height(); ++y) {
        if (page.pixelColor(x, y) != colour)
            continue;
        if (first < 0)
            first = y;
        last = y;
    }
    return {first, last};
}
} // namespace

class tst_PicturePage : public QObject
{
    Q_OBJECT
private slots:
    void graphTakesTheLowerThird();
    void pictureFillsThePageWithoutAGraph();
    void printsOneLandscapeA4PageThroughThePrompter();
    void cancelledDialogPrintsNothing();
};

void tst_PicturePage::graphTakesTheLowerThird()
{
    const QRectF band = PicturePage::graphBand(3000, 4000);
    QCOMPARE(band.top(), 4000.0 * 2 / 3);
    QCOMPARE(band.height(), 4000.0 / 3 - 40);
    QCOMPARE(band.width(), 3000.0);

    SolidWidget picture(Qt::red);
    SolidWidget graph(Qt::blue);
    QImage page(pageWidth, pageHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    PicturePage::paint(painter, page, s("7 Oosterkade"), &picture, &graph);
    painter.end();
    // The graph keeps its aspect ratio: it starts at the band's left and top.
    const auto graphRows = rowsOf(page, 10, Qt::blue);
    QCOMPARE(graphRows.first, pageHeight * 2 / 3);
    QVERIFY(graphRows.second < pageHeight - 40);
    const auto pictureRows = rowsOf(page, 10, Qt::red);
    QVERIFY(pictureRows.first > 40); // below the title
    QVERIFY(pictureRows.second < pageHeight * 2 / 3 - 40);
}

void tst_PicturePage::pictureFillsThePageWithoutAGraph()
{
    SolidWidget picture(Qt::red);
    QImage page(pageWidth, pageHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    PicturePage::paint(painter, page, s("POMP.TOF"), &picture, nullptr);
    painter.end();
    const auto pictureRows = rowsOf(page, 10, Qt::red);
    QVERIFY(pictureRows.second > pageHeight * 2 / 3);
    QCOMPARE(rowsOf(page, 10, Qt::blue).first, -1);
}

void tst_PicturePage::printsOneLandscapeA4PageThroughThePrompter()
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(s("page.pdf"));
    FixedClock clock(QDateTime(QDate(2026, 3, 29), QTime(2, 30)));
    Clock::install(&clock);
    ScriptedPrompter prompter;
    answerPrintToPdf(prompter, pdf);
    SolidWidget picture(Qt::red);
    SolidWidget graph(Qt::blue);
    const bool printed = PicturePage::print(nullptr, s("7 Oosterkade"), &picture, &graph);
    Clock::install(nullptr);
    QVERIFY(printed);
    QCOMPARE(prompter.questions().size(), 1);
    QCOMPARE(prompter.questions().first().kind, s("QPrintDialog"));

    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.count("/Type /Page\n"), 1);
    const int boxAt = bytes.indexOf("/MediaBox [");
    QVERIFY(boxAt > 0);
    const QList<QByteArray> box = bytes.mid(boxAt, bytes.indexOf(']', boxAt) - boxAt).split(' ');
    QCOMPARE(box.size(), 5);
    QCOMPARE(box.at(3).toDouble(), 842.0); // A4 across: 297 mm in points
    QCOMPARE(box.at(4).toDouble(), 595.0);
    // The document carries the title (UTF-16, big-endian, with its byte order mark).
    QByteArray title("\xfe\xff");
    for (const QChar c : s("7 Oosterkade"))
        title += char(c.unicode() >> 8), title += char(c.unicode() & 0xff);
    QVERIFY(bytes.contains(title));
}

void tst_PicturePage::cancelledDialogPrintsNothing()
{
    ScriptedPrompter prompter; // unanswered: cancelled
    SolidWidget picture(Qt::red);
    QVERIFY(!PicturePage::print(nullptr, s("POMP.TOF"), &picture, nullptr));
    QCOMPARE(prompter.questions().size(), 1);
}

QTEST_MAIN(tst_PicturePage)
#include "tst_picturepage.moc"
