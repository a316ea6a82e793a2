// Copyright (c) Vistrel developers
// The demo server's event log, read as the operator display's event list reads it.
#include "demoeventlog.h"
#include "demolistpages.h"
#include "demonetwork.h"

#include "events/eventlistparser.h"

#include <QTest>

namespace {

// A fixed moment, so that the history made up to it and the dates in the filters below agree on
// any day the test runs.
const QDateTime logNow(QDate(2024, 3, 12), QTime(10, 0));
const QStringList wholeLog = wholeListFilter();

// Asks the log for a page and reads it with the display's own parser. The station names are handed
// in because the parser needs them to turn a record's station into a name.
EventListAnswer readLog(const DemoEventLog &log, const QStringList &filter)
{
    return EventListParser(demoStationNames()).parse(log.page(filter));
}

} // namespace

// Checks the demo's event log through the answers a display would get: filters go in as
// "Name|Value" texts, and the page that comes out is parsed by EventListParser. The network is
// shared by the tests, but each builds its own log from it at logNow, so lines added in one test
// are not seen by another.
class tst_DemoEvents : public QObject
{
    Q_OBJECT
private slots:
    void startsWithDaysOfHistory();
    void appliesFiltersSortAndPages();
    void logsAlarmsSetpointsUserEventsAndComments();
    void logsASetpointAgainstItsTagsStation_data();
    void logsASetpointAgainstItsTagsStation();
    void keepsTheCategories();

private:
    // Supplies the stations and tags the logs are built from; the tests just read it.
    DemoNetwork m_network;
};

void tst_DemoEvents::startsWithDaysOfHistory()
{
    const DemoEventLog log(m_network, logNow);
    const EventListAnswer answer = readLog(log, wholeLog);
    // The total reported beside the page and the rows on it must both match the log, which shows
    // that this filter leaves nothing out.
    QCOMPARE(answer.totalLines, log.count());
    QCOMPARE(answer.rows.size(), log.count());
    QVERIFY(answer.rows.size() > 50);
    // Newest first, every stamp read back whole from its shortened form.
    QCOMPARE(answer.rows.first().type, QStringLiteral("Systeem"));
    // Compares the oldest row with the newest. If a shortened stamp were restored wrongly, the
    // order would be likely to break here.
    QVERIFY(answer.rows.last().stamp.value() < answer.rows.first().stamp.value());
    QSet<QString> types;
    for (const EventRow &row : answer.rows)
        types.insert(row.type);
    // The history contains these four types and no others, so each type filter has something to
    // find.
    QCOMPARE(types, (QSet<QString>{QStringLiteral("Alarm"), QStringLiteral("Setpoint"),
                                   QStringLiteral("Logbook"), QStringLiteral("Systeem")}));
}

void tst_DemoEvents::appliesFiltersSortAndPages()
{
    const DemoEventLog log(m_network, logNow);
    const QString firstStation = m_network.stations().first().name;

    // The page size of -1 asks for the lines without a page limit, so that the check is not
    // confined to a first page.
    const EventListAnswer logbook =
        readLog(log, {QStringLiteral("Type|Logbook"), QStringLiteral("PageSize|-1")});
    QVERIFY(!logbook.rows.isEmpty());
    for (const EventRow &row : logbook.rows)
        QCOMPARE(row.type, QStringLiteral("Logbook"));

    // An exclamation mark before the name turns the filter round: lines of that station are left
    // out.
    const EventListAnswer others =
        readLog(log, {QStringLiteral("!Station|") + firstStation, QStringLiteral("PageSize|-1")});
    QVERIFY(!others.rows.isEmpty());
    for (const EventRow &row : others.rows)
        QVERIFY(row.station != firstStation);

    // The two stamps span one calendar day, from its first second to its last.
    const EventListAnswer day =
        readLog(log, {QStringLiteral("BeginDate|20240311000000"),
                      QStringLiteral("EndDate|20240311235959"), QStringLiteral("PageSize|-1")});
    for (const EventRow &row : day.rows)
        QCOMPARE(row.stamp.date(), QDate(2024, 3, 11));

    const EventListAnswer page =
        readLog(log, {QStringLiteral("PageSize|10"), QStringLiteral("StartLine|10000"),
                      QStringLiteral("SortBy|User"), QStringLiteral("Sort|Ascending")});
    QCOMPARE(page.totalLines, log.count());
    QCOMPARE(page.startLine, (log.count() - 1) / 10 * 10);
    QVERIFY(page.rows.size() <= 10);
}

void tst_DemoEvents::logsAlarmsSetpointsUserEventsAndComments()
{
    DemoEventLog log(m_network, logNow);
    const int before = log.count();
    DemoAlarmRegister::Entry alarm;
    alarm.reference = 9;
    alarm.station = m_network.stations().first().number;
    alarm.alarmId = QStringLiteral("NIV-HOOG");
    alarm.description = QStringLiteral("Niveau hoog");
    // Each call hands over the complete list of current alarms, and the log works out what changed
    // since the last one. The alarm first appears, then changes its state, and in the third call
    // is gone from the list.
    log.followAlarms({alarm}, logNow);
    alarm.state = 3;
    log.followAlarms({alarm}, logNow.addSecs(60));
    log.followAlarms({}, logNow.addSecs(120));
    // Together with the alarm's changes these setpoints add four lines, which the count below
    // checks.
    log.addSetpoints({QStringLiteral("9|1"), QStringLiteral("K1_STARTNIV|1.5")},
                     QStringLiteral("operator"), logNow);
    QCOMPARE(log.count(), before + 4);

    // A user event with too few fields is refused with the id "0" and not logged; a stored one
    // answers with an id above 0.
    QCOMPARE(log.addUserEvent(QStringLiteral("operator"), QStringLiteral("20240312101500"),
                              QStringLiteral("too|few")),
             QStringLiteral("0"));
    const QString id =
        log.addUserEvent(QStringLiteral("operator"), QStringLiteral("20240312101500"),
                         QStringLiteral("%1|Logbook|Gate closed|Logbook|Storing||a;b")
                             .arg(m_network.stations().first().name));
    QVERIFY(id.toInt() > 0);
    // The new comment replaces the "a;b" sent with the event. Its '|' would split the record, so
    // it reads back as a space: "x y". An unknown id is answered with false.
    QVERIFY(log.setComment(id, QStringLiteral("x|y")));
    QVERIFY(!log.setComment(QStringLiteral("99999"), QStringLiteral("x")));

    const EventListAnswer answer =
        readLog(log, {QStringLiteral("User|operator"), QStringLiteral("PageSize|-1"),
                      QStringLiteral("SortBy|Stamp"), QStringLiteral("Sort|Descending")});
    QStringList seen;
    for (const EventRow &row : answer.rows) {
        // The operator may also have lines in the history of earlier days; these are passed over.
        if (row.stamp.date() == logNow.date())
            seen.append(row.type + QLatin1Char(':') + row.value + row.description +
                        QLatin1Char(':') + row.comment);
    }
    // The text is the type, then value and description without a space, then the comment. The user
    // event has no value, so its description follows the first colon directly.
    QVERIFY2(seen.contains(QStringLiteral("Logbook:Gate closed:x y")),
             qPrintable(seen.join(QLatin1Char(','))));
    // Here the value 1.5 runs straight into the description "Setpoint sent", and the comment after
    // the last colon is empty.
    QVERIFY2(seen.contains(QStringLiteral("Setpoint:1.5Setpoint sent:")),
             qPrintable(seen.join(QLatin1Char(','))));
}

void tst_DemoEvents::logsASetpointAgainstItsTagsStation_data()
{
    // Each row gives a setpoint as the display sends it, and the station, group and item its log
    // line should carry. Tags can be named by reference or by name: "T3" leads to the item P1 of
    // the first pumping station.
    QTest::addColumn<QString>("setpoint"); // an item of message 107
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("item");
    const QString noord = QStringLiteral("Gemaal Noorderpolder");
    const QString zuid = QStringLiteral("Gemaal Zuiderdijk");
    const QString haven = QStringLiteral("Rioolgemaal Havenweg");
    // The station is a QString because the first ones come from the variables above, and the
    // unknown tag has none. That tag is logged all the same, with its own text as the item.
    const struct
    {
        const char *row;
        const char *setpoint;
        QString station;
        const char *group;
        const char *item;
    } rows[] = {
        // A picture's setpoint goes out under the tag's reference: 001.P1 is T3, 003.P1 T11.
        {"001's pump by reference", "T3|1", noord, "Polders|Noord", "P1"},
        {"003's pump by reference", "T11|1", zuid, "Polders|Zuid", "P1"},
        {"003's pump by name", "003.P2|0", zuid, "Polders|Zuid", "P2"},
        {"running state", "R42|1", haven, "Riolering", "P2RUN"},
        {"status tag by name", "COM.002.RM|1", QStringLiteral("Gemaal Oosterkade"), "Polders|Noord",
         "RM"},
        {"connection field", "L30012|1", zuid, "Polders|Zuid", "CONNECT"},
        {"station list channel", "K4_3|2.5", haven, "Riolering", "3"},
        {"station block", "B1_SETBLOK|1", noord, "Polders|Noord", "SETBLOK"},
        {"a tag nobody holds", "T999|1", QString(), "", "T999"},
    };
    for (const auto &row : rows)
        QTest::newRow(row.row) << QString::fromLatin1(row.setpoint) << row.station
                               << QString::fromLatin1(row.group) << QString::fromLatin1(row.item);
}

void tst_DemoEvents::logsASetpointAgainstItsTagsStation()
{
    QFETCH(QString, setpoint);
    QFETCH(QString, station);
    QFETCH(QString, group);
    QFETCH(QString, item);
    DemoEventLog log(m_network, logNow);
    // Logged an hour after the end of the history, so that the new line is sure to come first.
    log.addSetpoints({setpoint}, QStringLiteral("operator"), logNow.addSecs(3600));
    const EventListAnswer answer = readLog(log, wholeLog);
    QVERIFY(!answer.rows.isEmpty());
    const EventRow &row = answer.rows.first(); // the newest
    QCOMPARE(row.type, QStringLiteral("Setpoint"));
    QCOMPARE(row.station, station);
    QCOMPARE(row.group, group);
    QCOMPARE(row.item, item);
    // The value is what follows the first '|', so "K4_3|2.5" must give 2.5, unrounded.
    QCOMPARE(row.value, setpoint.section(QLatin1Char('|'), 1));
}

void tst_DemoEvents::keepsTheCategories()
{
    DemoEventLog log(m_network, logNow);
    QCOMPARE(log.categories(), QByteArray("Inspectie|Onderhoud|Storing"));
    // Saving replaces the list as a whole; nothing is merged with the three names it starts with.
    log.saveCategories(QStringLiteral("a|b"));
    QCOMPARE(log.categories(), QByteArray("a|b"));
    // This word is a command, not a category: it leaves the list empty.
    log.saveCategories(QStringLiteral("ClearAll"));
    QCOMPARE(log.categories(), QByteArray());
}

// No widget is used here, so a core application is enough and the test needs no display.
QTEST_GUILESS_MAIN(tst_DemoEvents)
#include "tst_demoevents.moc"
