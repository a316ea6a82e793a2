// Copyright (c) Vistrel developers
#include "stations/communicatiewidget.h"

#include "../shell/workingfolder.h"
#include "answerslots.h"
#include "core/clock.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "net/tcpclient.h"
#include "panelbench.h"
#include "records/csvline.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "wire/framewriter.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using fake::ReceivedRequest;
using wire::FrameWriter;
using CommunicationColumn = CommunicatieWidget::Column;

namespace {

// Drives a station status table through its whole life: answer text goes in, and cells, icons,
// ticks, request frames and an exported file come out. init() builds a fresh bench and fixed clock
// for each run, makeWindow() creates the window on top of them, and most tests then feed records
// straight into responseCommunicationStatus(). The first answer with records creates the rows and
// later ones only refresh them, so the order of calls within a test matters. Sorting may move
// rows, so tests find them with rowOf() and compare them through cell() and icon(). All ages count
// from this fixed moment.
const QDateTime now(QDate(2024, 5, 10), QTime(12, 0));
// The names icon() passes to iconName(). Each icon that the tests below expect is in this list, so
// a newly expected icon has to be added here too.
const QStringList stateIcons = {QStringLiteral("statovz_storing"),
                                QStringLiteral("statovz_neutral"), QStringLiteral("statovz_active"),
                                QStringLiteral("noconnection"),
                                QStringLiteral("statovz_verbinding")};

// Uses the notation of the stamps in the answers, so one helper serves for building records and
// for checking cells: noon on 10 May 2024 becomes 20240510120000.
QString stamp(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyyMMddHHmmss"));
}

/// A cell as "text" or, for a date, its stamp; "<none>" for a missing cell.
QString cell(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    if (!item)
        return QStringLiteral("<none>");
    // The edit role keeps the type that was stored. A date therefore comes back as a QDateTime and
    // is compared to the second, whatever format the table displays.
    const QVariant value = item->data(Qt::EditRole);
    return value.type() == QVariant::DateTime ? stamp(value.toDateTime()) : value.toString();
}

QString icon(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? iconName(item->icon(), stateIcons) : QStringLiteral("<none>");
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row of a
// data-driven one, so no row sees the table or the store of the row before.
class tst_CommunicatieWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offersTheAnswerSlotsOfTheCatalogue();
    void asksAtOnceAndOnEveryTickAndFillsFromTheAnswer();
    void readsTheMaximumDataAge_data();
    void readsTheMaximumDataAge();
    void firstFillMakesARowPerKnownStation();
    void showsAStampOfTheSkippedHourAsADate();
    void refreshChangesKnownRowsOnlyAndNeverTheTicks();
    void anEmptyFirstAnswerLeavesTheNextOneToFill();
    void collectsHistoryOfTickedStationsWithTheRight_data();
    void collectsHistoryOfTickedStationsWithTheRight();
    void theCollectCommandGoesOutAsSetpointFrames();
    void doubleClicksTickAGroupOrOpenThePicture();
    void exportsCsvThatReadsBack();
    void exportAddsTheExtensionWhenNoneIsTyped_data();
    void exportAddsTheExtensionWhenNoneIsTyped();

private:
    // Call this once per test: cleanup() deletes just the window that m_window points to. Tests
    // that hand their answers to the window directly can leave the client null.
    CommunicatieWidget *makeWindow(TcpClient *client = nullptr);
    // Sets one field of a station's line in the store; the icons of the two date columns depend on
    // these fields.
    void setLine(int station, const char *field, const QString &value);
    /// The row of the station by its id text; -1 when none.
    int rowOf(const QString &id) const;
    QTableWidget *table() const { return m_window->table(); }

    // Never handed to the window, yet the ages shown there follow it, so it is made before the
    // window and destroyed after it.
    std::unique_ptr<FixedClock> m_clock;
    // Owns the store, host, client and server that the window works with through plain pointers.
    std::unique_ptr<PanelBench> m_bench;
    // Owned by the test and deleted in cleanup(), ahead of the bench.
    CommunicatieWidget *m_window = nullptr;
};

void tst_CommunicatieWidget::initTestCase()
{
    // Sends the standard paths to Qt's test locations, so a run leaves the settings and data of
    // the user alone.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_CommunicatieWidget::init()
{
    m_clock = std::make_unique<FixedClock>(now);
    m_bench = std::make_unique<PanelBench>();
    // The store key and the number on screen differ: station 1 is found by the key "1" but appears
    // in the table as "011".
    m_bench->addStation(1, QStringLiteral("Alpha"), 11);
    m_bench->addStation(2, QStringLiteral("Bravo"), 12);
    m_bench->addStation(3, QStringLiteral("Charlie"), 13);
    // Alpha alone gets a picture, which lets the double-click test compare a station that has one
    // with a station that has none.
    m_bench->store.station(QStringLiteral("1")).appendToFirstList(QStringLiteral("alpha.svg|Main"));
    // The comma is deliberate input for the export: the group has to come back from the CSV as one
    // field.
    m_bench->store.station(QStringLiteral("2")).setGroups(QStringLiteral("South, harbour"));
    // The status decides the icon of the last data column: 99 gives statovz_active and 5 gives
    // statovz_verbinding. Charlie gets no status and shows noconnection.
    setLine(1, "STAT", QStringLiteral("99"));
    setLine(2, "STAT", QStringLiteral("5"));
    // History 10 gives statovz_verbinding in the last trend column. Bravo and Charlie have no
    // value here, and Bravo's trend icon is noconnection.
    setLine(1, "HIST", QStringLiteral("10"));
}

void tst_CommunicatieWidget::cleanup()
{
    // The window goes first because it holds pointers into the bench. After a test without a
    // window the pointer is null, and deleting that does nothing.
    delete m_window;
    // Without this the next cleanup() would delete the same window twice if its test never called
    // makeWindow().
    m_window = nullptr;
    m_bench.reset();
    m_clock.reset();
}

CommunicatieWidget *tst_CommunicatieWidget::makeWindow(TcpClient *client)
{
    m_window = new CommunicatieWidget(client, &m_bench->store, &m_bench->host, 0);
    return m_window;
}

void tst_CommunicatieWidget::setLine(int station, const char *field, const QString &value)
{
    // Pads the store key, not the number on screen, to three digits: station 1 with "STAT" becomes
    // COM.001.STAT, although the table shows that station as 011.
    m_bench->store.processSubscription(
        QStringLiteral("COM.%1.").arg(station, 3, 10, QLatin1Char('0')) + QLatin1String(field),
        QString(), value);
}

// Compares the text on screen, such as "011". Look the row up again after each answer, since new
// dates can change the sort order.
int tst_CommunicatieWidget::rowOf(const QString &id) const
{
    for (int row = 0; row < table()->rowCount(); ++row) {
        if (cell(table(), row, CommunicationColumn::StationIdColumn) == id)
            return row;
    }
    return -1;
}

void tst_CommunicatieWidget::offersTheAnswerSlotsOfTheCatalogue()
{
    // Looks the slots up in the meta-object, so the handler of answer 158 has to stay a slot under
    // the expected name; an empty list means that none is missing.
    QCOMPARE(missingAnswerSlots(CommunicatieWidget::staticMetaObject, {158}), QStringList());
}

void tst_CommunicatieWidget::asksAtOnceAndOnEveryTickAndFillsFromTheAnswer()
{
    QVERIFY(m_bench->connectLink());
    // Two records parted by a semicolon, their fields by bars: key, last data, last trend, report,
    // maximum age. Station 2 has no dates at all and still gets a row.
    const QByteArray records = "1|" + stamp(now).toLatin1() + "||ok|01:00;2|||late|01:00";
    // Has to be in place before makeWindow(), because the window sends its first request on
    // creation. The records are captured by reference and must live as long as requests can come
    // in.
    m_bench->server.respondTo(157, [&records](const ReceivedRequest &request) {
        // The answer repeats the reference of the request, which is how it finds its way back to
        // this window.
        return QList<QByteArray>{FrameWriter::frame(158, PanelBench::referenceOf(request),
                                                    qint16(-1), fake::packed(records, -1))};
    });

    makeWindow(m_bench->client);

    // Runs the event loop until the answer has made the trip over the link; a plain compare would
    // look at a table that is still empty.
    QTRY_COMPARE(table()->rowCount(), 2);
    const qint16 reference = m_bench->client->lowestReference(m_window);
    QCOMPARE(m_bench->server.requests(157).value(0).frame,
             FrameWriter::frame(157, reference, qint16(-1)));
    // Comparing the whole log fixes both the progress steps and their order. The request made on
    // creation starts with an update, whereas the later one below starts with an init and its
    // text.
    QCOMPARE(m_bench->log, (QStringList{QStringLiteral("update:25"), QStringLiteral("update:35"),
                                        QStringLiteral("update:50"), QStringLiteral("update:75"),
                                        QStringLiteral("update:-1")}));
    // The interval alone proves little, since a timer can have one without running; the next check
    // covers that.
    QCOMPARE(m_window->refreshTimer()->interval(), CommunicatieWidget::refreshIntervalMs);
    QVERIFY(m_window->refreshTimer()->isActive());

    // Drops the steps of the first request, so that entry 0 below belongs to the second one.
    m_bench->log.clear();
    // Called directly, which spares the test from waiting for a whole timer interval.
    m_window->updateStatusInfo();
    QTRY_COMPARE(m_bench->server.requests(157).size(), 2);
    QCOMPARE(m_bench->log.value(0), QStringLiteral("init:Requesting communication data:25"));
}

void tst_CommunicatieWidget::readsTheMaximumDataAge_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("seconds");
    // 2 * 3600 + 30 * 60 = 9000 seconds.
    QTest::newRow("hours and minutes") << QStringLiteral("02:30") << 9000;
    // Hours are not limited to a clock's 23: 48 * 3600 = 172800.
    QTest::newRow("more than a day") << QStringLiteral("48:00") << 172800;
    // Without hours before the colon the field does not count as an age, and the default of one
    // day, 86400 seconds, applies.
    QTest::newRow("starts with a colon") << QStringLiteral(":30") << 86400;
    QTest::newRow("no colon") << QStringLiteral("0230") << 86400;
    QTest::newRow("empty") << QString() << 86400;
    // The colon is in a valid place, so the default does not apply; both halves read as 0 and the
    // age becomes 0 seconds.
    QTest::newRow("no numbers") << QStringLiteral("a:b") << 0;
}

void tst_CommunicatieWidget::readsTheMaximumDataAge()
{
    QFETCH(QString, field);
    QFETCH(int, seconds);
    // A static function, so this needs no window.
    QCOMPARE(CommunicatieWidget::maximumAge(field), seconds);
}

void tst_CommunicatieWidget::firstFillMakesARowPerKnownStation()
{
    makeWindow();
    // Alpha's data are 3600 seconds old against a limit of 9000, so they are up to date. Bravo's
    // are 86400 seconds old against a limit of 86400 and count as out of date: the limit itself is
    // already too old. The semicolon at the end of the answer leaves an empty record, which gives
    // no row.
    const QString hourAgo = stamp(now.addSecs(-3600));
    const QString dayAgo = stamp(now.addDays(-1));
    // 1: within its age of 2:30; 2: exactly at the default age of a day; 9: unknown; 3: only
    // a last data field, and none at that.
    m_window->responseCommunicationStatus(
        0,
        (QStringLiteral("1|%1|%2|Report 1|02:30;2|%3||;9|%1|||;3|;").arg(hourAgo, dayAgo, dayAgo))
            .toLatin1());

    QCOMPARE(table()->columnCount(), int(CommunicationColumn::ColumnCount));
    // The column is hidden, not absent: it still counts in ColumnCount and in the column numbers.
    QVERIFY(table()->isColumnHidden(CommunicationColumn::PercentageColumn));
    QCOMPARE(table()->horizontalHeaderItem(CommunicationColumn::LastDataColumn)->text(),
             QStringLiteral("Last data"));
    // Sorted on the last data, oldest first; the station without data comes first.
    QCOMPARE(table()->rowCount(), 3);
    QCOMPARE(cell(table(), 0, CommunicationColumn::StationIdColumn), QStringLiteral("013"));
    QCOMPARE(cell(table(), 1, CommunicationColumn::StationIdColumn), QStringLiteral("012"));
    QCOMPARE(cell(table(), 2, CommunicationColumn::StationIdColumn), QStringLiteral("011"));

    const int alpha = rowOf(QStringLiteral("011"));
    // The cell shows "011" but carries the store key "1" in its user role, which links the row to
    // its station.
    QCOMPARE(
        table()->item(alpha, CommunicationColumn::StationIdColumn)->data(Qt::UserRole).toString(),
        QStringLiteral("1"));
    QCOMPARE(cell(table(), alpha, CommunicationColumn::StationColumn), QStringLiteral("Alpha"));
    QCOMPARE(cell(table(), alpha, CommunicationColumn::LastDataColumn), hourAgo);
    QCOMPARE(cell(table(), alpha, CommunicationColumn::LastTrendColumn), dayAgo);
    QCOMPARE(cell(table(), alpha, CommunicationColumn::ReportColumn), QStringLiteral("Report 1"));
    // The first fill ticks stations that are out of date, so Alpha stays unticked and Bravo below
    // is ticked.
    QCOMPARE(table()->item(alpha, CommunicationColumn::CollectColumn)->checkState(), Qt::Unchecked);
    QCOMPARE(icon(table(), alpha, CommunicationColumn::CollectColumn),
             QStringLiteral("statovz_neutral"));
    QCOMPARE(icon(table(), alpha, CommunicationColumn::LastDataColumn),
             QStringLiteral("statovz_active"));
    QCOMPARE(icon(table(), alpha, CommunicationColumn::LastTrendColumn),
             QStringLiteral("statovz_verbinding"));

    const int bravo = rowOf(QStringLiteral("012"));
    QCOMPARE(cell(table(), bravo, CommunicationColumn::GroupColumn),
             QStringLiteral("South, harbour"));
    // An out-of-date row holds a single space here and an up-to-date row an empty text, so the two
    // differ even though neither shows a word.
    QCOMPARE(cell(table(), bravo, CommunicationColumn::CollectColumn), QStringLiteral(" "));
    QCOMPARE(table()->item(bravo, CommunicationColumn::CollectColumn)->checkState(), Qt::Checked);
    QCOMPARE(icon(table(), bravo, CommunicationColumn::CollectColumn),
             QStringLiteral("statovz_storing"));
    QCOMPARE(icon(table(), bravo, CommunicationColumn::LastDataColumn),
             QStringLiteral("statovz_verbinding"));
    QCOMPARE(icon(table(), bravo, CommunicationColumn::LastTrendColumn),
             QStringLiteral("noconnection"));
    QCOMPARE(cell(table(), bravo, CommunicationColumn::ReportColumn), QString());

    const int charlie = rowOf(QStringLiteral("013"));
    // Without a last data stamp there is no age to judge, so Charlie is not ticked.
    QCOMPARE(table()->item(charlie, CommunicationColumn::CollectColumn)->checkState(),
             Qt::Unchecked);
    QCOMPARE(icon(table(), charlie, CommunicationColumn::LastDataColumn),
             QStringLiteral("noconnection"));
    QCOMPARE(cell(table(), charlie, CommunicationColumn::LastTrendColumn),
             QStringLiteral("<none>"));
    QCOMPARE(cell(table(), charlie, CommunicationColumn::ReportColumn), QStringLiteral("<none>"));
    // Sorting has to be on once the fill is done, or the operator could not reorder the rows.
    QVERIFY(table()->isSortingEnabled());
    QCOMPARE(table()->verticalHeader()->defaultSectionSize(), 22);
}

void tst_CommunicatieWidget::showsAStampOfTheSkippedHourAsADate()
{
    makeWindow();
    // 02:30 on this day does not exist in Europe/Amsterdam, where the tests run. The first
    // answer fills the rows, the second refreshes them (and reads the report as a stamp).
    const QByteArray answer = "1|20260329023000|20260329023000|20260329023000|;";
    // The fifth field is empty, so the default age applies. Sending the same answer twice takes it
    // through both the fill and the refresh.
    m_window->responseCommunicationStatus(0, answer);
    m_window->responseCommunicationStatus(0, answer);
    const int alpha = rowOf(QStringLiteral("011"));
    for (const int column : {int(CommunicationColumn::LastDataColumn),
                             int(CommunicationColumn::LastTrendColumn),
                             int(CommunicationColumn::ReportColumn)}) {
        const QVariant value = table()->item(alpha, column)->data(Qt::EditRole);
        // Checks the type first, since a stamp left as plain text would also fill the cell. The
        // message names the column that failed.
        QVERIFY2(value.type() == QVariant::DateTime, qPrintable(QString::number(column)));
        // The time has to read 02:30 as sent, neither moved to 03:30 nor turned into an invalid
        // date.
        QCOMPARE(value.toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm")),
                 QStringLiteral("29-03-2026 02:30"));
    }
}

void tst_CommunicatieWidget::refreshChangesKnownRowsOnlyAndNeverTheTicks()
{
    makeWindow();
    const QString hourAgo = stamp(now.addSecs(-3600));
    // Both stations are an hour old against the default of a day, so the fill leaves both
    // unticked.
    m_window->responseCommunicationStatus(
        0, QStringLiteral("1|%1|%1|Report|;2|%1|%1||").arg(hourAgo).toLatin1());
    // A tick set by hand on a station that is up to date; the refresh below must not touch it.
    table()
        ->item(rowOf(QStringLiteral("011")), CommunicationColumn::CollectColumn)
        ->setCheckState(Qt::Checked);

    // Alpha's line drops, its history stops and its data age out; Bravo's report is a stamp
    // now; Charlie is new and gets no row.
    setLine(1, "STAT", QStringLiteral("0"));
    // The value 10 from init() gave statovz_verbinding; 3 is expected to give noconnection.
    setLine(1, "HIST", QStringLiteral("3"));
    setLine(2, "STAT", QStringLiteral("99"));
    // Alpha's stamp of 11:00 is three hours old at 14:00, well past the one hour that its next
    // record allows.
    m_clock->advanceSeconds(2 * 3600);
    const QString later = stamp(m_clock->now());
    m_window->responseCommunicationStatus(
        0, QStringLiteral("1|%1|%1|Report 2|01:00;2|%2|%2|%2|;3|%2|%2||")
               .arg(hourAgo, later)
               .toLatin1());

    // Charlie's record arrives in a refresh, and only the first fill adds rows.
    QCOMPARE(table()->rowCount(), 2);
    const int alpha = rowOf(QStringLiteral("011"));
    QCOMPARE(cell(table(), alpha, CommunicationColumn::CollectColumn), QStringLiteral(" "));
    // The out-of-date state is also kept as a flag in the user role, next to the blank text.
    QCOMPARE(table()->item(alpha, CommunicationColumn::CollectColumn)->data(Qt::UserRole).toBool(),
             true);
    QCOMPARE(icon(table(), alpha, CommunicationColumn::CollectColumn),
             QStringLiteral("statovz_storing"));
    QCOMPARE(icon(table(), alpha, CommunicationColumn::LastDataColumn),
             QStringLiteral("noconnection"));
    QCOMPARE(icon(table(), alpha, CommunicationColumn::LastTrendColumn),
             QStringLiteral("noconnection"));
    QCOMPARE(cell(table(), alpha, CommunicationColumn::ReportColumn), QStringLiteral("Report 2"));
    const int bravo = rowOf(QStringLiteral("012"));
    QCOMPARE(cell(table(), bravo, CommunicationColumn::LastDataColumn), later);
    QCOMPARE(cell(table(), bravo, CommunicationColumn::ReportColumn), later);
    QCOMPARE(icon(table(), bravo, CommunicationColumn::LastDataColumn),
             QStringLiteral("statovz_active"));
    // Ticks are the operator's: a refresh leaves them as they are.
    QCOMPARE(table()->item(alpha, CommunicationColumn::CollectColumn)->checkState(), Qt::Checked);
    // Bravo was never ticked, and the refresh does not tick it either.
    QCOMPARE(table()->item(bravo, CommunicationColumn::CollectColumn)->checkState(), Qt::Unchecked);

    // A record of fewer than five fields changes nothing.
    m_window->responseCommunicationStatus(0, "2|x|x|x");
    // The fill accepts short records, such as "3|" in the test above, but a refresh skips a record
    // with four fields whole, so the "x" never reaches the date.
    QCOMPARE(cell(table(), bravo, CommunicationColumn::LastDataColumn), later);

    // Back up to date: the icon returns, the text clears.
    m_window->responseCommunicationStatus(
        0, QStringLiteral("1|%1|%1|Report 2|01:00").arg(later).toLatin1());
    // The data are now 0 seconds old against a limit of an hour. The row is looked up again
    // because the new date can move it.
    QCOMPARE(cell(table(), rowOf(QStringLiteral("011")), CommunicationColumn::CollectColumn),
             QString());
    QCOMPARE(icon(table(), rowOf(QStringLiteral("011")), CommunicationColumn::CollectColumn),
             QStringLiteral("statovz_neutral"));
}

void tst_CommunicatieWidget::anEmptyFirstAnswerLeavesTheNextOneToFill()
{
    makeWindow();
    // An answer without records does not use up the first fill, yet the columns are set up
    // already.
    m_window->responseCommunicationStatus(0, QByteArray());
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(table()->columnCount(), int(CommunicationColumn::ColumnCount));

    // Had the empty answer counted as the first fill, this record would be taken for a refresh of
    // an unknown station and give no row.
    m_window->responseCommunicationStatus(0, "3|||");
    QCOMPARE(table()->rowCount(), 1);
}

void tst_CommunicatieWidget::collectsHistoryOfTickedStationsWithTheRight_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("sent");
    // The address is built from the store key: station 1 gives L10022 and station 3 gives L30022.
    // There is no L20022 because the test unticks Bravo.
    QTest::newRow("write") << 3
                           << QStringList{QStringLiteral("sendSetpoint:L10022,1,,,,17,0"),
                                          QStringLiteral("sendSetpoint:L30022,1,,,,17,0")};
    QTest::newRow("read only") << 1 << QStringList();
}

void tst_CommunicatieWidget::collectsHistoryOfTickedStationsWithTheRight()
{
    QFETCH(int, level);
    QFETCH(QStringList, sent);
    m_bench->logOn({{int(Privilege::CommunicationStatus), level}});
    QVERIFY(m_bench->connectLink());
    makeWindow(m_bench->client);
    m_window->responseCommunicationStatus(0, "1|||;2|||;3|||");
    const auto connectButton = m_window->findChild<QPushButton *>(QStringLiteral("connectButton"));
    // The button follows the right, so it is enabled just for the row that expects setpoints.
    QCOMPARE(connectButton->isEnabled(), !sent.isEmpty());
    // Ticks the rows; Bravo is then unticked so that a station without a tick is part of the test.
    m_window->selecteren();
    table()
        ->item(rowOf(QStringLiteral("012")), CommunicationColumn::CollectColumn)
        ->setCheckState(Qt::Unchecked);
    // Leaves out what logging on, connecting and filling have written, so the log holds nothing
    // but setpoints.
    m_bench->log.clear();

    // A click on a disabled button does nothing in Qt, so the read-only row sends nothing here.
    connectButton->click();
    m_window->doConnect(); // reached by name as well: the right is checked again

    // One round comes from the click and one from the direct call, which also shows that sending
    // leaves the ticks in place. For the read-only row both are empty.
    QCOMPARE(m_bench->log, sent + sent);
}

void tst_CommunicatieWidget::theCollectCommandGoesOutAsSetpointFrames()
{
    constexpr quint16 userId = 5;
    // Declared before the main window, so it is destroyed after it and the window spends its whole
    // life in this folder.
    WorkingFolder folder;
    QVERIFY(folder.isEntered());
    MainWindow window({QStringLiteral("Vistrel")}, MainWindow::LogOn::Later);
    // Takes the command without answering; the server still records it for the checks below.
    m_bench->server.respondTo(107, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    window.client().connectToServer(QStringLiteral("127.0.0.1"), m_bench->server.port());
    QTRY_COMPARE(m_bench->server.connectionCount(), 1);
    // The main window has a store of its own, so the stations and the rights are set here again
    // and those of the bench do not count.
    DBMemory &store = window.dataStore();
    for (const QString &key : {QStringLiteral("1"), QStringLiteral("3")})
        store.setStation(key, m_bench->store.station(key));
    store.user().setId(userId);
    store.user().setUserLevel(1);
    store.user().setPrivilege(int(Privilege::CommunicationStatus), int(Access::Write));
    // The real main window takes the place of the bench host, so setpoints become frames on the
    // link instead of lines in the log.
    auto *overview = new CommunicatieWidget(&window.client(), &store, &window, 0);
    overview->responseCommunicationStatus(0, "1|||;3|||");
    overview->selecteren();

    overview->doConnect();

    // One frame per ticked station, not one frame for both.
    QTRY_COMPARE(m_bench->server.requests(107).size(), 2);
    // The frame carries the user's id and the address with its value: what the bench logs as
    // "L10022,1,,,,17,0" goes out as "L10022|1".
    QCOMPARE(m_bench->server.requests(107).at(0).frame,
             FrameWriter::frame(107, userId, QStringList{QStringLiteral("L10022|1")}));
    QCOMPARE(m_bench->server.requests(107).at(1).frame,
             FrameWriter::frame(107, userId, QStringList{QStringLiteral("L30022|1")}));
    // Deleted by hand while the window is still alive, because it points to that window's client
    // and store.
    delete overview;
}

void tst_CommunicatieWidget::doubleClicksTickAGroupOrOpenThePicture()
{
    makeWindow();
    // Two days is past the default age of one day, so the fill ticks Alpha and Bravo but not
    // Charlie.
    const QString old = stamp(now.addDays(-2));
    m_window->responseCommunicationStatus(
        0, QStringLiteral("1|%1|||;2|%1|||;3|%2|||").arg(old, stamp(now)).toLatin1());
    const int alpha = rowOf(QStringLiteral("011"));
    const int bravo = rowOf(QStringLiteral("012"));
    const int charlie = rowOf(QStringLiteral("013"));
    // A tick outside the out-of-date group, to show that clearing reaches it and ticking does not.
    table()->item(charlie, CommunicationColumn::CollectColumn)->setCheckState(Qt::Checked);
    // The captured row numbers stay valid because no new answer arrives and so the sort order does
    // not change.
    const auto ticks = [this, alpha, bravo, charlie] {
        return QList<Qt::CheckState>{
            table()->item(alpha, CommunicationColumn::CollectColumn)->checkState(),
            table()->item(bravo, CommunicationColumn::CollectColumn)->checkState(),
            table()->item(charlie, CommunicationColumn::CollectColumn)->checkState()};
    };

    // Alpha and Bravo are out of date: a double click on one tick clears both, and Charlie.
    m_window->itemDoubleClicked(table()->item(alpha, CommunicationColumn::CollectColumn));
    QCOMPARE(ticks(), (QList<Qt::CheckState>{Qt::Unchecked, Qt::Unchecked, Qt::Unchecked}));
    // Bravo is unticked by now, so this double click ticks the out-of-date group, and Charlie,
    // being up to date, stays clear.
    m_window->itemDoubleClicked(table()->item(bravo, CommunicationColumn::CollectColumn));
    QCOMPARE(ticks(), (QList<Qt::CheckState>{Qt::Checked, Qt::Checked, Qt::Unchecked}));

    m_bench->log.clear();
    m_window->itemDoubleClicked(table()->item(alpha, CommunicationColumn::StationColumn));
    m_window->itemDoubleClicked(table()->item(bravo, CommunicationColumn::StationColumn));
    // The name is the part of "alpha.svg|Main" before the bar, in capitals, followed by # and the
    // store key. Bravo has no picture and adds nothing to the log.
    QTRY_COMPARE(m_bench->log, QStringList{QStringLiteral("OpenPicture:ALPHA.SVG#1")});
}

void tst_CommunicatieWidget::exportsCsvThatReadsBack()
{
    ScriptedPrompter prompter;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("status.csv"));
    // Changed before the window exists, because the fill takes the name from the store. The quotes
    // test the quoting of the export.
    m_bench->store.station(QStringLiteral("3")).setName(QStringLiteral("Charlie \"C\""));
    QVERIFY(m_bench->connectLink());
    makeWindow(m_bench->client);
    m_window->responseCommunicationStatus(
        0, QStringLiteral("2|20240510110000||Late, again|;3|||ok|").toLatin1());

    // An empty path stands for a cancelled dialog, after which no file may appear.
    prompter.answerPath(QString());
    m_window->findChild<QPushButton *>(QStringLiteral("exportButton"))->click();
    QVERIFY(!QFile::exists(path));
    prompter.answerPath(path);
    m_window->findChild<QPushButton *>(QStringLiteral("exportButton"))->click();

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Lines end in CR LF, the last one included.
    QVERIFY(text.endsWith("\r\n"));
    QList<QStringList> lines;
    // Splitting on LF leaves an empty piece after the last line, which is skipped. The other
    // pieces still carry their CR, which is checked and then cut off before the fields are split.
    for (const QByteArray &line : text.split('\n')) {
        if (line.isEmpty())
            continue;
        QVERIFY(line.endsWith('\r'));
        QStringList fields;
        for (const QString &field : records::splitCsvLine(QString::fromLatin1(line.chopped(1))))
            fields.append(records::csvFieldText(field));
        lines.append(fields);
    }
    // Rows follow the order of the table, with Charlie first for want of a date. The percentage
    // and collect columns are left out, an empty date stays an empty field, and 20240510110000 is
    // written as 10-May-2024 11:00:00.
    QCOMPARE(
        lines,
        (QList<QStringList>{
            {QStringLiteral("StationId"), QStringLiteral("Group"), QStringLiteral("Station"),
             QStringLiteral("Last data"), QStringLiteral("Last trend"), QStringLiteral("Report")},
            {QStringLiteral("013"), QString(), QStringLiteral("Charlie \"C\""), QString(),
             QString(), QStringLiteral("ok")},
            {QStringLiteral("012"), QStringLiteral("South, harbour"), QStringLiteral("Bravo"),
             QStringLiteral("10-May-2024 11:00:00"), QString(), QStringLiteral("Late, again")}}));
    // Entry 1 is the question of the second click; the cancelled one came first.
    QCOMPARE(prompter.questions().value(1).title, QStringLiteral("Save communication status"));
}

void tst_CommunicatieWidget::exportAddsTheExtensionWhenNoneIsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "status"
                                  << "status.csv";
    // The dot that was typed is reused: the result is not "status..csv".
    QTest::newRow("a dot alone") << "status."
                                 << "status.csv";
    QTest::newRow("the extension") << "status.csv"
                                   << "status.csv";
    // An extension of the user's own choice is kept, and the content is not judged by it.
    QTest::newRow("another extension") << "status.txt"
                                       << "status.txt";
    // Only the file name counts: the dot in "v1.2" must not pass for an extension.
    QTest::newRow("a dot in a folder name") << "v1.2/status"
                                            << "v1.2/status.csv";
}

void tst_CommunicatieWidget::exportAddsTheExtensionWhenNoneIsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    ScriptedPrompter prompter;
    QTemporaryDir folder;
    // The folder has to exist for the last row, since opening a file for writing does not create
    // folders.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("v1.2")));
    QVERIFY(m_bench->connectLink());
    // No records are fed to the window, and the export still has to write its file.
    makeWindow(m_bench->client);

    prompter.answerPath(folder.filePath(typed));
    m_window->findChild<QPushButton *>(QStringLiteral("exportButton"))->click();

    QDir files(folder.path());
    // On failure the message lists the files that were written instead.
    QVERIFY2(QFile::exists(folder.filePath(written)),
             qPrintable(files.entryList(QDir::Files).join(QLatin1Char(' '))));
    // Where a name was completed, the name as typed must not exist next to it. For the other rows
    // both names are the same file, so the check would contradict the one above.
    if (typed != written)
        QVERIFY(!QFile::exists(folder.filePath(typed)));
}

QTEST_MAIN(tst_CommunicatieWidget)
#include "tst_communicatiewidget.moc"
