// Copyright (c) Vistrel developers
#include "quality/blueprintwidget.h"

#include "alarmbench.h"
#include "answerslots.h"
#include "net/tcpclient.h"
#include "testtext.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {

// Builds one record of eight fields, each closed by a semicolon: reference, station, the fixed
// word Level, value, advice, unit, registered time and start time. With 7, 12, "3", "", "m" and
// "20130105000000" it gives "7;12;Level;3;;m;20130105000000;;". Nothing is escaped, so a semicolon
// inside an argument would shift the fields after it.
QString resultText(int ref, int station, const char *value, const char *advice, const char *unit,
                   const char *registered, const char *start = "")
{
    // The five strings go into a single arg() call, which replaces them in one pass. Chained calls
    // would treat a percent sign and digit inside the advice, as in an encoded URL, as another
    // place marker.
    return QStringLiteral("%1;%2;Level;%3;%4;%5;%6;%7;")
        .arg(ref)
        .arg(station)
        .arg(QString::fromLatin1(value), QString::fromLatin1(advice), QString::fromLatin1(unit),
             QString::fromLatin1(registered), QString::fromLatin1(start));
}

} // namespace

// Drives the window against a bench with a server side: the window sends request 424, and the
// tests read it back and feed it 425 frames by hand. Each test starts with a new bench from init()
// and builds at most one window through makeWindow(), so requests and rows never carry over.
class tst_BluePrintWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void offersEveryAnswerSlot();
    void asksForTheStationsResults_data();
    void asksForTheStationsResults();
    void asksForAnomaliesFromTheChosenDay();
    void listsResultsInReferenceOrder();
    void fillsTheAdvicePlaceholders_data();
    void fillsTheAdvicePlaceholders();
    void showsTheAdviceOfAClickedRow();
    void adviceLoadsNothing();

private:
    BluePrintWidget *makeWindow(int station);
    // Outgoing 424 frames are compared with this number and the 425 frames carry it, so it can be
    // read only once the window exists.
    qint16 reference() const { return m_bench->client->lowestReference(m_window); }
    // Skips the two 16-bit numbers ahead of the filter, the reference and the -1 that
    // asksForTheStationsResults() compares in full. Reading the list without them would start at
    // the wrong bytes.
    QStringList filterOf(const ReceivedRequest &request) const
    {
        wire::FrameReader reader = request.reader();
        reader.readInt16();
        reader.readInt16();
        return reader.readStringList();
    }
    // Syncs the bench before reading. The list holds every 424 request of the test so far, which
    // is why tests compare its size with an earlier count.
    QList<ReceivedRequest> sent()
    {
        m_bench->sync();
        return m_bench->requests(424);
    }
    // findChild() gives null when no child has this name and type, and callers use the result
    // unchecked, so object names in the form must match those used here.
    template<typename T>
    T *part(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }

    std::unique_ptr<AlarmBench> m_bench;
    BluePrintWidget *m_window = nullptr;
};

void tst_BluePrintWidget::init()
{
    m_bench = std::make_unique<AlarmBench>();
    // Request 424 gets no frames in return, so the table holds only what a test delivers itself.
    m_bench->server.respondTo(424, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    QVERIFY(m_bench->connectLink());
    m_bench->addStation(12, s("Gemaal Noord"), 4, s("Polders|Noord"));
    m_bench->logOn({{46, 3}});
}

void tst_BluePrintWidget::cleanup()
{
    // The window was built on the client, store and host of the bench, so it goes first. Setting
    // the pointer to null keeps the next cleanup() harmless after a test that makes no window.
    delete m_window;
    m_window = nullptr;
    m_bench.reset();
}

// Call it once per test: a second call would replace the pointer, and cleanup() would delete only
// the later window.
BluePrintWidget *tst_BluePrintWidget::makeWindow(int station)
{
    m_window = new BluePrintWidget(m_bench->client, &m_bench->store, station, &m_bench->host);
    return m_window;
}

void tst_BluePrintWidget::offersEveryAnswerSlot()
{
    // Works on the static meta object alone, so no window is needed.
    QCOMPARE(missingAnswerSlots(BluePrintWidget::staticMetaObject, {425}), QStringList());
}

void tst_BluePrintWidget::asksForTheStationsResults_data()
{
    QTest::addColumn<int>("station");
    QTest::addColumn<QStringList>("filter");
    // Station 0 stands for all stations: its filter has no StationRef entry, while station 12 puts
    // one in front of the selection.
    QTest::newRow("every station") << 0 << QStringList{s("Selection|ALL")};
    QTest::newRow("station 12") << 12 << QStringList{s("StationRef|12"), s("Selection|ALL")};
}

void tst_BluePrintWidget::asksForTheStationsResults()
{
    QFETCH(int, station);
    QFETCH(QStringList, filter);
    makeWindow(station);
    // Building the window is enough to send the first request; nothing has been clicked yet.
    QCOMPARE(sent().size(), 1);
    QCOMPARE(sent().first().frame, FrameWriter::frame(424, reference(), qint16(-1), filter));
    // All again, whatever date the calendar holds: no start day.
    part<QCalendarWidget>("calendarWidget")->setSelectedDate(QDate(2013, 1, 15));
    // Counted after the date is set, so only the request caused by the click is measured.
    const int before = sent().size();
    part<QRadioButton>("rbAll")->click();
    QCOMPARE(sent().size(), before + 1);
    QCOMPARE(filterOf(sent().last()), filter);
    QVERIFY(!part<QCalendarWidget>("calendarWidget")->isEnabled());
}

void tst_BluePrintWidget::asksForAnomaliesFromTheChosenDay()
{
    makeWindow(12);
    auto *calendar = part<QCalendarWidget>("calendarWidget");
    // The date is set before the click, so the request must take it from the calendar: 31 January
    // becomes the start of that day, 20130131000000.
    calendar->setSelectedDate(QDate(2013, 1, 31));
    part<QRadioButton>("rbAnomaly")->click();
    QVERIFY(calendar->isEnabled());
    QCOMPARE(filterOf(sent().last()),
             (QStringList{s("StationRef|12"), s("Start|20130131000000"), s("Selection|ANOMALY")}));
    const int before = sent().size();
    // Turning the page has to move the selected day as well. February 2013 has no day 31, so the
    // selection ends on the 28th, and one request goes out for it, not one for the page and
    // another for the day.
    calendar->setCurrentPage(2013, 2);
    QCOMPARE(sent().size(), before + 1);
    QCOMPARE(calendar->selectedDate(), QDate(2013, 2, 28));
    QCOMPARE(filterOf(sent().last()).at(1), s("Start|20130228000000"));
    QCOMPARE(part<QLabel>("lbDate")->text(), s("28-02-2013"));
}

void tst_BluePrintWidget::listsResultsInReferenceOrder()
{
    makeWindow(12);
    // The references arrive as 7, 2 and 5, with a two-field record in between. That one is
    // dropped, which leaves three rows in the order 2, 5, 7, with values 1, 2, 3 in column 1.
    const QString answer = QStringList{resultText(7, 12, "3", "", "m", "20130105000000"),
                                       resultText(2, 12, "1", "", "m", "", "20130101080000"),
                                       s("broken;record"), resultText(5, 12, "2", "", "m", "")}
                               .join(s("{}"));
    // The 6 in the frame matches the 6 given to packed(); the other answers send 0 with plain or
    // empty bytes.
    QVERIFY(m_bench->deliver(
        {FrameWriter::frame(425, reference(), qint16(6), fake::packed(answer.toLatin1(), 6))}));
    auto *table = part<QTableWidget>("tableWidget");
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(0, 1)->text(), s("1"));
    QCOMPARE(table->item(1, 1)->text(), s("2"));
    QCOMPARE(table->item(2, 1)->text(), s("3"));
    // Column 3 shows the start day and column 5 the registered day. Row 0 is the record with a
    // start time, and its value is red; a record without a start time leaves column 3 blank.
    QCOMPARE(table->item(0, 3)->text(), s("01-01-2013"));
    QCOMPARE(table->item(0, 1)->foreground().color(), QColor(Qt::red));
    QCOMPARE(table->item(1, 3)->text(), QString());
    QCOMPARE(table->item(2, 5)->text(), s("05-01-2013"));

    // The row count is checked only after a fresh request and a second empty answer. The rows must
    // be gone by then, while the seven columns stay.
    QVERIFY(m_bench->deliver({FrameWriter::frame(425, reference(), qint16(0), QByteArray())}));
    part<QRadioButton>("rbAll")->click();
    QVERIFY(m_bench->deliver({FrameWriter::frame(425, reference(), qint16(0), QByteArray())}));
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->columnCount(), 7);
}

void tst_BluePrintWidget::fillsTheAdvicePlaceholders_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("registered");
    QTest::addColumn<QString>("advice");
    const QString advice = s("[BPVALUE] [BPUNIT] on [REGDATE]");
    QTest::newRow("all three") << s("12.5") << s("m") << s("20130105000000")
                               << s("12.5 m on 05-01-2013");
    // An empty value or date leaves its placeholder standing, but an empty unit is replaced by
    // nothing, hence the two blanks before "on".
    QTest::newRow("empty value and unit, no date")
        << QString() << QString() << QString() << s("[BPVALUE]  on [REGDATE]");
}

void tst_BluePrintWidget::fillsTheAdvicePlaceholders()
{
    QFETCH(QString, value);
    QFETCH(QString, unit);
    QFETCH(QString, registered);
    QFETCH(QString, advice);
    BluePrintResult result;
    // The return value 1 matches the single record in the text. Its last field, the start time, is
    // empty.
    QCOMPARE(BluePrintResult::fromText(
                 result, QStringLiteral("1;12;src;%1;[BPVALUE] [BPUNIT] on [REGDATE];%2;%3;;")
                             .arg(value, unit, registered)),
             1);
    QCOMPARE(BluePrintWidget::adviceText(result), advice);
}

void tst_BluePrintWidget::showsTheAdviceOfAClickedRow()
{
    makeWindow(0);
    // Station 12 was added in init(), station 77 was not, so the second row has advice but no
    // station to look up.
    const QString answer = resultText(3, 12, "12.5", "<b>Check</b> [BPVALUE][BPUNIT]", "m", "") +
                           s("{}") + resultText(4, 77, "1", "Unknown station", "", "");
    QVERIFY(m_bench->deliver({FrameWriter::frame(425, reference(), qint16(0), answer.toLatin1())}));
    auto *table = part<QTableWidget>("tableWidget");
    // Calls the slot by name through the meta object. A wrong name or argument type would still
    // compile and show up only in the comparisons below.
    QMetaObject::invokeMethod(m_window, "itemClicked",
                              Q_ARG(QTableWidgetItem *, table->item(0, 2)));
    QCOMPARE(part<QLabel>("lbStation")->text(), s("Gemaal Noord"));
    QCOMPARE(part<QLabel>("lbGroup")->text(), s("Polders|Noord"));
    // This 4 is the number given to addStation() in init(), not the reference of the clicked
    // result, which is 3.
    QCOMPARE(part<QLabel>("lbId")->text(), s("4"));
    QCOMPARE(part<QTextBrowser>("textBrowser")->toPlainText(), s("Check 12.5m"));
    m_window->itemClicked(table->item(1, 0));
    QCOMPARE(part<QLabel>("lbStation")->text(), QString());
    QCOMPARE(part<QTextBrowser>("textBrowser")->toPlainText(), s("Unknown station"));
    // A null item is valid input and clears the advice.
    m_window->itemClicked(nullptr);
    QCOMPARE(part<QTextBrowser>("textBrowser")->toPlainText(), QString());
}

void tst_BluePrintWidget::adviceLoadsNothing()
{
    QTcpServer web;
    QVERIFY(web.listen(QHostAddress::LocalHost));
    QTemporaryDir folder;
    const QString picture = folder.filePath(s("local.png"));
    // The odd size of 7 by 5 is the marker: an image of that size in the document would mean the
    // local file was read.
    QImage local(7, 5, QImage::Format_RGB32);
    local.fill(Qt::red);
    QVERIFY(local.save(picture));
    const QUrl localUrl = QUrl::fromLocalFile(picture);
    makeWindow(0);
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(web.serverPort());
    const QString advice = QStringLiteral("<img src=\"%1pump.png\"><a href=\"%1\">more</a>"
                                          "<img src=\"%2\">")
                               .arg(base, localUrl.toString());
    QVERIFY(m_bench->deliver(
        {FrameWriter::frame(425, reference(), qint16(0),
                            resultText(1, 12, "1", qPrintable(advice), "", "").toLatin1())}));
    m_window->updateAdvice(1);
    auto *browser = part<QTextBrowser>("textBrowser");
    browser->resize(400, 300);
    browser->grab(); // lays out and draws: images are asked for now
    // Needs the layout made by grab(), as the click position comes from the place of the link text
    // in the document.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {},
                      browser->cursorRect(browser->document()->find(s("more"))).center());
    const QVariant shown = browser->document()->resource(QTextDocument::ImageResource, localUrl);
    QVERIFY(shown.value<QImage>().size() != local.size());
    // QTcpServer takes in connections from the event loop, so without this the check below would
    // pass even if the browser had connected.
    QCoreApplication::processEvents();
    QVERIFY(!web.hasPendingConnections());
    // An empty source and the link text still being present show that the click did not navigate
    // away from the advice.
    QVERIFY(browser->source().isEmpty());
    QVERIFY(browser->toHtml().contains(s("more")));
}

QTEST_MAIN(tst_BluePrintWidget)
#include "tst_blueprintwidget.moc"
