// Copyright (c) Vistrel developers
// The dashboard's host program: its reading of the requests, its sample reports through a real
// dashboard (each drill-down adds up to the bar above it), and its picture of itself.
#include "dashboardprobe.h"
#include "hostrequest.h"
#include "hostwindow.h"
#include "samplealarms.h"

#include <QAbstractButton>
#include <QBarSet>
#include <QChart>
#include <QDateEdit>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <numeric>

using namespace QtCharts;

namespace {

// The first quarter of a leap year: 91 days, counting both ends.
const QDate periodStart(2024, 1, 1);
const QDate periodEnd(2024, 3, 31);

qreal sum(const QList<qreal> &values)
{
    // The start value 0.0 makes the sum run in floating point; a plain 0 would cut it to an
    // integer at each step. An empty list gives 0.
    return std::accumulate(values.begin(), values.end(), 0.0);
}

/// The sum of every bar of the chart.
qreal total(QChart *chart)
{
    qreal all = 0;
    for (const QString &label : probe::setLabels(chart))
        all += sum(probe::values(chart, label));
    return all;
}

/// The label of the set with the highest bar in the category.
QString tallestIn(QChart *chart, const QString &category)
{
    // An unknown category gives index -1, for which value() returns 0 instead of failing as at()
    // would.
    const int index = probe::categories(chart).indexOf(category);
    QString tallest;
    // Starting below zero makes sure that a label is found even if every bar is 0. Since a later
    // bar must be strictly higher, the first of equal bars wins: heights 4, 7, 7 give the second
    // label.
    qreal highest = -1;
    for (const QString &label : probe::setLabels(chart)) {
        const qreal value = probe::values(chart, label).value(index);
        if (value > highest) {
            highest = value;
            tallest = label;
        }
    }
    return tallest;
}

} // namespace

class tst_SkarvelHost : public QObject
{
    Q_OBJECT
private slots:
    void readsTheRequestText_data();
    void readsTheRequestText();
    void refusesRequestsItCannotAnswer_data();
    void refusesRequestsItCannotAnswer();
    void drillDownsAddUpToTheBarAbove();
    void savesAPictureAfterTheFirstAnswer();
};

void tst_SkarvelHost::readsTheRequestText_data()
{
    QTest::addColumn<QString>("text");
    // The parsed request written out as one line: start, end, stations, classes, the two
    // parameters and the method. readsTheRequestText() builds the same line from the fields.
    QTest::addColumn<QString>("read");
    QTest::newRow("overview")
        << "start_20240101000000|end_20240331235959|st_1,2,3,4|al_A,B,C,D,H|"
           "sql_GetAlarmsGroupedByTypeAndGroupname|"
        << "2024-01-01 2024-03-31 [1,2,3,4] [A,B,C,D,H] [] [] GetAlarmsGroupedByTypeAndGroupname";
    QTest::newRow("drill-down")
        << "start_20240101000000|end_20240131235959|st_3|al_B|customparameter1_Zuid|"
           "customparameter2_COMM|sql_GetAlarmsGroupedByType|"
        << "2024-01-01 2024-01-31 [3] [B] [Zuid] [COMM] GetAlarmsGroupedByType";
    // A group key in the station list (a group without stations) names no station.
    QTest::newRow("group keys and unknown items are skipped")
        << "st_4,Riolering,A|B|colour_red|sql_GetAlarmsGroupedByStation|"
        << "  [4] [] [] [] GetAlarmsGroupedByStation";
}

// In the last row the group key "A|B" itself holds the separator, so it falls apart into the end
// of the station item and a stray item "B". Of "4,Riolering,A" just 4 is a number, and "B" and
// "colour_red" are skipped.
void tst_SkarvelHost::readsTheRequestText()
{
    QFETCH(QString, text);
    QFETCH(QString, read);
    HostRequest request;
    QString error;
    QVERIFY2(HostRequest::parse(text, &request, &error), qPrintable(error));
    QStringList stations;
    for (int station : request.stations)
        stations.append(QString::number(station));
    // Dates that were not given print as nothing, which is why the expected text of the last row
    // begins with two spaces.
    QCOMPARE(QStringLiteral("%1 %2 [%3] [%4] [%5] [%6] %7")
                 .arg(request.start.toString(Qt::ISODate), request.end.toString(Qt::ISODate),
                      stations.join(QLatin1Char(',')), request.alarmClasses.join(QLatin1Char(',')),
                      request.customParameter1, request.customParameter2, request.method),
             read);
}

void tst_SkarvelHost::refusesRequestsItCannotAnswer_data()
{
    QTest::addColumn<QString>("text");
    // A part of the error message, not the whole of it, so the rest of the wording may change.
    QTest::addColumn<QString>("reason");
    QTest::newRow("no method") << "st_1|al_A|"
                               << "names no report method";
    // The dashes do not fit the time stamp form of 14 digits, such as 20240101000000.
    QTest::newRow("start is no time stamp") << "start_2024-01-01|sql_GetAlarmsGroupedByType|"
                                            << "start of the period";
    // Has the right number of digits, but month 13 and day 45 do not exist.
    QTest::newRow("end is no date") << "end_20241345235959|sql_GetAlarmsGroupedByType|"
                                    << "end of the period";
}

void tst_SkarvelHost::refusesRequestsItCannotAnswer()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    HostRequest request;
    QString error;
    QVERIFY(!HostRequest::parse(text, &request, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));

    HostWindow window;
    QSignalSpy answered(&window, &HostWindow::answerDelivered);
    // Waiting for this answer first makes one the known count, so the check at the end can tell
    // whether the refused text was answered as well.
    QVERIFY(answered.wait()); // the dashboard's own first request
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not answered")));
    window.RequestReportXML(text);
    // Runs calls queued for the window at once, so that an answer set off that way would be
    // counted before the check below.
    QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
    QCOMPARE(answered.count(), 1);
}

void tst_SkarvelHost::drillDownsAddUpToTheBarAbove()
{
    HostWindow window;
    DashboardWidget *dashboard = window.dashboard();
    QSignalSpy answered(&window, &HostWindow::answerDelivered);
    // The answer to the first request has to pass before the period changes. Otherwise the wait
    // after the refresh could end on that answer and the chart would show the wrong dates.
    QVERIFY(answered.wait());
    // Dates set by hand send nothing, so the refresh below sends one request with both new dates.
    dashboard->findChild<QDateEdit *>(QStringLiteral("dateEnd"))->setDate(periodEnd);
    dashboard->findChild<QDateEdit *>(QStringLiteral("dateStart"))->setDate(periodStart);
    dashboard->findChild<QAbstractButton *>(QStringLiteral("butRefresh"))->click();
    QVERIFY(answered.wait());

    // The overview counts every alarm of the demo network in the period.
    QChart *overview = probe::overview(dashboard);
    QCOMPARE(probe::categories(overview),
             (QStringList{QStringLiteral("Noord"), QStringLiteral("Zuid"),
                          QStringLiteral("Riolering")}));
    // Counts the same alarms directly from the sample source, for 4 stations, 91 days and each
    // metatag. The loop includes the last day, just as the request runs to 235959.
    int expected = 0;
    for (int station = 1; station <= 4; ++station) {
        for (QDate day = periodStart; day <= periodEnd; day = day.addDays(1)) {
            for (int metatag = 0; metatag < SampleAlarms::metatags().size(); ++metatag)
                expected += SampleAlarms::count(station, day, metatag);
        }
    }
    // Without this check an empty sample and an empty chart would agree at 0.
    QVERIFY(expected > 0);
    QCOMPARE(total(overview), qreal(expected));

    const QString group = QStringLiteral("Noord");
    // The tallest bar is taken so that the next level has alarms to add up.
    const QString alarmType = tallestIn(overview, group);
    // Index 0 is Noord, as the check of the categories above has shown.
    const qreal typeCount = probe::values(overview, alarmType).at(0);
    probe::clickBar(overview, alarmType, group);
    // Each click sends a request that is answered later, so the chart may be read only after this
    // wait.
    QVERIFY(answered.wait());
    QChart *types = probe::typeChart(dashboard);
    QCOMPARE(probe::categories(types), QStringList{group});
    QCOMPARE(total(types), typeCount);

    const QString metatag = tallestIn(types, group);
    const qreal metatagCount = probe::values(types, metatag).at(0);
    // From here on the same chart is refilled at each level. The count of the clicked bar is
    // therefore read before the click, since the answer replaces it.
    probe::clickBar(types, metatag, group);
    QVERIFY(answered.wait());
    QCOMPARE(probe::categoryTitle(types), metatag);
    QCOMPARE(total(types), metatagCount);

    // At this level the bars stand for stations, and a station's name is both its set label and
    // its category. Summing the set gives its count whichever category holds it.
    const QString station = probe::setLabels(types).first();
    const qreal stationCount = sum(probe::values(types, station));
    probe::clickBar(types, station, station);
    QVERIFY(answered.wait());
    QCOMPARE(probe::categoryTitle(types), station);
    QCOMPARE(total(types), stationCount);
}

void tst_SkarvelHost::savesAPictureAfterTheFirstAnswer()
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("dashboard.png"));
    QProcess host;
    // Runs the built program as a process of its own. The macro must be defined as a quoted string
    // by the build, because QStringLiteral needs a literal.
    host.start(QStringLiteral(SKARVEL_HOST_PROGRAM), {QStringLiteral("--screenshot"), picture});
    // The program has to end by itself within 60 seconds after saving. A program that does not
    // start at all fails here too.
    QVERIFY(host.waitForFinished(60000));
    QCOMPARE(host.exitCode(), 0);
    const QImage image(picture);
    // A missing file and one that cannot be read as an image both give a null image.
    QVERIFY(!image.isNull());
    // A minimum size, so a larger window still passes.
    QVERIFY(image.width() >= 885 && image.height() >= 606);
}

QTEST_MAIN(tst_SkarvelHost)
#include "tst_skarvelhost.moc"
