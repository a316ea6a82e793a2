// Copyright (c) Vistrel developers
#include "alarms/alarmmonitorwidget.h"

#include "alarmbench.h"
#include "testtext.h"
#include "core/clock.h"
#include "net/tcpclient.h"
#include "wire/framewriter.h"

#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using wire::FrameWriter;

namespace {

// The present moment for the window under test. The expected month 202403 and the analysis periods
// below follow from it, so changing it means changing those.
const QDateTime monitorNow(QDate(2024, 3, 12), QTime(10, 0));

// QIcon has no comparison of its own, so both icons are drawn at the same size and their images
// compared.
bool sameIcon(const QIcon &icon, const char *resource)
{
    constexpr int side = 16;
    return icon.pixmap(side).toImage() == QIcon(QLatin1String(resource)).pixmap(side).toImage();
}

QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

} // namespace

// init() and cleanup() run around each data row, so each row gets its own clock, bench and window.
// The tests either call the window's answer slots directly with a text, or work its buttons and
// then read the frames that reached the bench's server.
class tst_AlarmMonitorWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstFillShowsLabelsAndIcons_data();
    void firstFillShowsLabelsAndIcons();
    void laterAnswersChangeIconsOnly();
    void monthLogShowsNewestFirstWithoutDoubles();
    void reportRows_data();
    void reportRows();
    void requestsGoOutAsFrames();
    void reportFilterFollowsTheKey_data();
    void reportFilterFollowsTheKey();
    void analysisPeriod_data();
    void analysisPeriod();
    void trendAnswersFillCurves();

private:
    AlarmMonitorWidget *makeWindow(const QString &key = {}, const QString &moment = {});
    QListWidget *list(const char *name) const { return m_window->findChild<QListWidget *>(s(name)); }
    QStringList reportTexts() const;

    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<AlarmBench> m_bench;
    // The host widget is the window's parent, so this pointer does not own it; it turns null by
    // itself once the window is deleted.
    QPointer<AlarmMonitorWidget> m_window;
};

void tst_AlarmMonitorWidget::init()
{
    m_clock = std::make_unique<FixedClock>(monitorNow);
    m_bench = std::make_unique<AlarmBench>();
    // The server takes these requests but returns no frames, so the window shows just what a test
    // hands it.
    for (const quint16 number : {236, 321})
        m_bench->server.respondTo(number, [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
    // When a check fails in init(), Qt Test does not run the test function.
    QVERIFY(m_bench->connectLink());
}

void tst_AlarmMonitorWidget::cleanup()
{
    // The window goes first: it was given pointers to the bench's client and store. Deleting is
    // harmless when a test made no window, as the pointer is then null.
    delete m_window;
    m_bench.reset();
    m_clock.reset();
}

AlarmMonitorWidget *tst_AlarmMonitorWidget::makeWindow(const QString &key, const QString &moment)
{
    m_window = new AlarmMonitorWidget(m_bench->client, &m_bench->store, 0, key, moment,
                                      &m_bench->host);
    return m_window;
}

QStringList tst_AlarmMonitorWidget::reportTexts() const
{
    const auto *table = m_window->findChild<QTableWidget *>(s("tableWidget"));
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        // A cell without an item counts as empty text, so an empty row of the four columns reads
        // "|||".
        for (int column = 0; column < table->columnCount(); ++column)
            cells.append(table->item(row, column) ? table->item(row, column)->text() : QString());
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

// A positive number is set right-aligned in five places and followed by three spaces: 12 gives "
// 12   ". Zero gives five dashes instead, and a negative number no label at all.
void tst_AlarmMonitorWidget::firstFillShowsLabelsAndIcons_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QByteArray>("icon");
    QTest::newRow("number 12") << QByteArray("12;1;Level high") << s("   12   Level high")
                               << s("   12   ") << QByteArray(":/statovz_verbinding");
    QTest::newRow("number 0") << QByteArray("0;2;Door") << s("-----   Door") << s("-----   ")
                              << QByteArray(":/statovz_active");
    QTest::newRow("negative") << QByteArray("-4;3;Pump") << s("Pump") << QString()
                              << QByteArray(":/statovz_storing");
    // With a single semicolon the record is number and description; the state is missing and the
    // neutral icon is used.
    QTest::newRow("one ;") << QByteArray("5;Power") << s("    5   Power") << s("    5   ")
                           << QByteArray(":/norloneutral");
    // Without a semicolon the whole record is the description, labelled as number 0 would be.
    QTest::newRow("no ;") << QByteArray("Whole line") << s("-----   Whole line")
                          << s("-----   ") << QByteArray(":/norloneutral");
}

void tst_AlarmMonitorWidget::firstFillShowsLabelsAndIcons()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, text);
    QFETCH(QString, label);
    QFETCH(QByteArray, icon);
    // Bars separate the records. The fixed first record puts the tested one at item 1, so it is
    // also shown that an earlier record does not disturb it.
    makeWindow()->responseAlarmMonitor(0, 0, "1;0;First|" + record);
    const QListWidgetItem *item = list("listWidget")->item(1);
    QCOMPARE(item->text(), text);
    // The label is kept with the item apart from the text, so the two can be checked separately.
    QCOMPARE(item->data(Qt::UserRole).toString(), label);
    QVERIFY(sameIcon(item->icon(), icon.constData()));
}

void tst_AlarmMonitorWidget::laterAnswersChangeIconsOnly()
{
    makeWindow()->responseAlarmMonitor(0, 0, "1;1;Level|2;1;Pump");
    // The second argument is 6 and the payload compressed; the plain answers in this class pass 0.
    // The second answer renames record 1, changes the state of record 2 from 1 to 3 and adds a
    // record 3. Just the state change may show.
    m_window->responseAlarmMonitor(0, 6, qCompress(QByteArray("1;1;Other|2;3;Pump|3;1;Extra"), 6));
    QListWidget *programming = list("listWidget");
    QCOMPARE(listTexts(programming), (QStringList{s("    1   Level"), s("    2   Pump")}));
    QVERIFY(sameIcon(programming->item(0)->icon(), ":/statovz_verbinding"));
    QVERIFY(sameIcon(programming->item(1)->icon(), ":/statovz_storing"));
}

void tst_AlarmMonitorWidget::monthLogShowsNewestFirstWithoutDoubles()
{
    makeWindow();
    // The third record has a stamp of eight digits and is skipped. The last one lies in an hour
    // that the spring change skips in some time zones and must appear as written.
    const QByteArray log = "20240301080000|Level high|1;20240302090000|Pump|3;20240303|short;"
                           "20260329023000|Spring|2";
    m_window->responseAlarmMonitor(1, 0, log);
    // The same log again must add no lines, as the list leaves out what it already holds.
    m_window->responseAlarmMonitor(1, 0, log);
    QCOMPARE(listTexts(list("lwAlarmLogLines")),
             (QStringList{s("29-03-2026 02:30:00 - Spring"), s("02-03-2024 09:00:00 - Pump"),
                          s("01-03-2024 08:00:00 - Level high")}));
    // The first argument chooses the list: 1 fills the log and leaves the programming list empty.
    QCOMPARE(list("listWidget")->count(), 0);
}

void tst_AlarmMonitorWidget::reportRows_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("rows");
    // Short stamps replace the tail of the stamp before: 131500 after 20240310120000 gives
    // 13:15:00, then 59 gives 13:15:59. The second record carries code 1 like the first, yet its
    // text "Bevestigd: jan" makes it an acknowledgement. An answer with text ends in one empty
    // row.
    QTest::newRow("short stamps after a full one")
        << QByteArray("20240310120000|High|1|c1;131500|Bevestigd: jan|1|;59|High|0|")
        << QStringList{s("10-03-2024 12:00:00|Active|High|c1"),
                       s("10-03-2024 13:15:00|Acknowlegded|Bevestigd: jan|"),
                       s("10-03-2024 13:15:59|Dropped|High|"), s("|||")};
    // 1500 comes before any whole stamp and is dropped. The last semicolon opens an empty record,
    // which becomes a row with the previous stamp and nothing else.
    QTest::newRow("first short stamp skipped, empty record repeats")
        << QByteArray("1500|Lost|1|;20240310120000|High|2|;")
        << QStringList{s("10-03-2024 12:00:00|Acknowlegded|High|"),
                       s("10-03-2024 12:00:00|||"), s("|||")};
    // A telephone number as code gives "Sent to", and x, which is no number, reads like 0:
    // "Dropped". An unknown 7 and an empty code leave the action blank.
    QTest::newRow("action codes")
        << QByteArray("20240310120000|a|0612345678|;01|b|x|;02|c|7|;03|d||;04|e|2|")
        << QStringList{s("10-03-2024 12:00:00|Sent to|a|"), s("10-03-2024 12:00:01|Dropped|b|"),
                       s("10-03-2024 12:00:02||c|"), s("10-03-2024 12:00:03||d|"),
                       s("10-03-2024 12:00:04|Acknowlegded|e|"), s("|||")};
    QTest::newRow("spring-forward hour") << QByteArray("20260329023000|x|1|")
                                         << QStringList{s("29-03-2026 02:30:00|Active|x|"), s("|||")};
    // A text without a usable record still gives the empty closing row, whereas an empty answer
    // gives no rows.
    QTest::newRow("no usable record") << QByteArray("bad|x|1|") << QStringList{s("|||")};
    QTest::newRow("empty") << QByteArray() << QStringList();
}

void tst_AlarmMonitorWidget::reportRows()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, rows);
    makeWindow(s("007.FLOW"));
    // This older answer must be gone after the next one: an answer replaces the table and does not
    // add to it.
    m_window->responseAlarmReport(0, "20240101000000|old|1|");
    m_window->responseAlarmReport(0, answer);
    QCOMPARE(reportTexts(), rows);
}

void tst_AlarmMonitorWidget::requestsGoOutAsFrames()
{
    makeWindow();
    const qint16 reference = m_bench->client->lowestReference(m_window);
    m_window->updateAlarmInfo();
    // Setting the date must not send anything itself; the expected list has no frame for it.
    m_window->findChild<QDateEdit *>(s("dateEdit"))->setDate(QDate(2023, 11, 5));
    m_window->findChild<QPushButton *>(s("pbRefresh"))->click();
    // Waits for the link, so that the server has the requests before they are read.
    QVERIFY(m_bench->sync());
    QList<QByteArray> frames;
    for (const fake::ReceivedRequest &request : m_bench->requests(236))
        frames.append(request.frame);
    // In order: the window's own opening request for the current month, the update with an empty
    // month, and the refresh of the log for November 2023, the month of the date edit.
    QCOMPARE(frames, (QList<QByteArray>{
                         FrameWriter::frame(236, reference, qint16(0), s("202403"), qint16(0)),
                         FrameWriter::frame(236, reference, qint16(0), QString(), qint16(0)),
                         FrameWriter::frame(236, reference, qint16(1), s("202311"), qint16(0))}));
    QVERIFY(m_bench->log.contains(s("initProgressBar:Requesting Alarm status,25")));
}

void tst_AlarmMonitorWidget::reportFilterFollowsTheKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("items");
    // A key of two parts is read as reference and meta tag, one of three parts as reference, item
    // and sub-item.
    QTest::newRow("meta tag") << s("007.FLOW") << QStringList{s("LokRef|007"), s("MetaTag|FLOW")};
    QTest::newRow("item and sub-item")
        << s("007.PUMP.RUN") << QStringList{s("LokRef|007"), s("Item|PUMP"), s("SubItem|RUN")};
}

void tst_AlarmMonitorWidget::reportFilterFollowsTheKey()
{
    QFETCH(QString, key);
    QFETCH(QStringList, items);
    makeWindow(key, s("20240311100000"));
    const qint16 reference = m_bench->client->lowestReference(m_window);
    // The window has already sent one request on opening; this click adds the second. Nothing
    // changed the period in between, so both carry the same dates.
    m_window->findChild<QPushButton *>(s("refreshButton"))->click();
    QVERIFY(m_bench->sync());
    const QStringList opening =
        QStringList{s("BeginDate|20240305000000"), s("EndDate|20240312235959")} + items;
    const QStringList refreshed =
        QStringList{s("BeginDate|20240305000000"), s("EndDate|20240312235959")} + items;
    const QList<fake::ReceivedRequest> sent = m_bench->requests(321);
    // Checked before at(0) and at(1), which need both entries.
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).frame, FrameWriter::frame(321, reference, qint16(0), opening));
    QCOMPARE(sent.at(1).frame, FrameWriter::frame(321, reference, qint16(0), refreshed));
}

void tst_AlarmMonitorWidget::analysisPeriod_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QDateTime>("begin");
    QTest::addColumn<QDateTime>("end");
    // Without a moment the period starts at midnight nine days before now, 3 March, and ends now.
    QTest::newRow("empty") << QString() << QDateTime(QDate(2024, 3, 3), QTime(0, 0))
                           << monitorNow;
    // The start is midnight six days before the moment: 11 March gives 5 March. Three days after
    // the moment would be 14 March, which lies ahead of now, and the end is the last millisecond
    // of today.
    QTest::newRow("one day back") << s("20240311100000")
                                  << QDateTime(QDate(2024, 3, 5), QTime(0, 0))
                                  << QDateTime(QDate(2024, 3, 12), QTime(23, 59, 59, 999));
    // Far enough back, the end is the moment plus three days at the same hour: 2 March 10:00 gives
    // 5 March 10:00. The start, 25 February, counts across the leap day.
    QTest::newRow("ten days back") << s("20240302100000")
                                   << QDateTime(QDate(2024, 2, 25), QTime(0, 0))
                                   << QDateTime(QDate(2024, 3, 5), QTime(10, 0));
}

void tst_AlarmMonitorWidget::analysisPeriod()
{
    QFETCH(QString, moment);
    QFETCH(QDateTime, begin);
    QFETCH(QDateTime, end);
    makeWindow(s("007.FLOW"), moment);
    QCOMPARE(m_window->periodBegin(), begin);
    QCOMPARE(m_window->periodEnd(), end);
}

void tst_AlarmMonitorWidget::trendAnswersFillCurves()
{
    makeWindow();
    // The key of the curve comes before the first semicolon, then the samples as stamp and value.
    m_window->receiveSmartTrendData(0, 0, "T1;20240310120000|4.5");
    QVERIFY(m_window->curves().value(s("T1")).autoNominal);
    // 30 completes the previous stamp to 12:00:30, and 250 adds the milliseconds. "Pump tripped"
    // is no number, so it goes to the log texts and leaves the maximum at 3.5.
    m_window->receiveSmartTrendData(0, 0, "7:LOG;20240310120000|3.5;30|Pump tripped|250");
    const Trend log = m_window->curves().value(s("7:LOG"));
    QCOMPARE(log.samplesByDay.size(), 1);
    QCOMPARE(log.receivedMax, 3.5F);
    QCOMPARE(m_window->logTexts().value(QDateTime(QDate(2024, 3, 10), QTime(12, 0, 30, 250))),
             s("Pump tripped"));
    // An answer with an empty key must not create a curve.
    m_window->receiveSmartTrendData(0, 0, ";nothing");
    QCOMPARE(m_window->curves().size(), 2);
}

QTEST_MAIN(tst_AlarmMonitorWidget)
#include "tst_alarmmonitorwidget.moc"
