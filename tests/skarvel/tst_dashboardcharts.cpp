// Copyright (c) Vistrel developers
// Answers into charts and clicks on bars into requests, as a host sees them: bar sets, values
// and axes of the two charts, and the request texts that reach the host.
#include "dashboardprobe.h"
#include "recordinghost.h"

#include <skarvel/skarvel.h>

#include <QAbstractButton>
#include <QBarLegendMarker>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLegend>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace QtCharts;

namespace {

// Each name is used in both directions: it stands before the first separator of an answer, and in
// the sql_ item of the request that asks for that answer.
const QString overviewMethod = QStringLiteral("GetAlarmsGroupedByTypeAndGroupname");
const QString typeMethod = QStringLiteral("GetAlarmsGroupedByType");
const QString stationMethod = QStringLiteral("GetAlarmsGroupedByStation");
const QString dayMethod = QStringLiteral("GetAlarmsGroupedBySampleDate");
// Columns pair by position with the values of a row. In an overview row the first gives the bar
// set, the second the category on the axis and the third the bar's value.
const QStringList overviewColumns{QStringLiteral("al_type"), QStringLiteral("st_groupname"),
                                  QStringLiteral("al_count")};
// The same shape as the overview's columns, with the metatag in place of the alarm type as the bar
// set.
const QStringList typeColumns{QStringLiteral("tg_metatag"), QStringLiteral("st_groupname"),
                              QStringLiteral("al_count")};
// A station is both bar set and category, so no column names a group. The reference number travels
// with the bar set and becomes the station of the next request.
const QStringList stationColumns{QStringLiteral("st_name"), QStringLiteral("st_ref_id"),
                                 QStringLiteral("al_count")};
constexpr int halfAlpha = 128; // an alpha of 0.5 in 8 bits
constexpr int fullAlpha = 255;
// The day serves as bar set and as category, so two columns are enough.
const QStringList dayColumns{QStringLiteral("ev_timestamp"), QStringLiteral("al_count")};

/// A row written as one comma-separated text.
QStringList row(const char *values)
{
    // Empty parts are kept: "COMM,Zuid," gives three values with an empty count. A value that
    // itself holds a comma can't be written this way; such rows are built as a QStringList.
    return QString::fromUtf8(values).split(QLatin1Char(','));
}

/// A request of the week ending on 31 March 2024 for all alarm classes.
QString weekRequest(const QString &stations, const QString &items)
{
    // The period starts at midnight seven days before the end date and runs to the last second of
    // the end date: 31 March gives 24 March 00:00:00 to 31 March 23:59:59. The items must bring
    // their own closing separator. Both texts go into one arg call, so a percent sign in the first
    // is not taken for a place marker.
    return QStringLiteral("start_20240324000000|end_20240331235959|st_%1|al_A,B,C,D,H|%2")
        .arg(stations, items);
}

/// The month ending on 31 March 2024, as the Month button asks for it.
QString monthRequest(const QString &stations, const QString &items)
{
    // One month before 31 March would be 31 February; the day is cut to the last one of that
    // month, which is the 29th in the leap year 2024.
    return QStringLiteral("start_20240229000000|end_20240331235959|st_%1|al_A,B,C,D,H|%2")
        .arg(stations, items);
}

// The request that a click on an overview bar sends: the bar's category as first parameter and the
// code of its alarm type, not the type's label, as second. All four demo stations stay in it,
// whatever the group.
QString typeRequest(const QString &group, const QString &code)
{
    return weekRequest(QStringLiteral("1,2,3,4"),
                       QStringLiteral("customparameter1_%1|customparameter2_%2|sql_%3|")
                           .arg(group, code, typeMethod));
}

// The request that a click on a metatag bar sends. It differs from the one above in its second
// parameter, which is the metatag as the bar set shows it, and in the method asked for.
QString stationRequest(const QString &group, const QString &metatag)
{
    return weekRequest(QStringLiteral("1,2,3,4"),
                       QStringLiteral("customparameter1_%1|customparameter2_%2|sql_%3|")
                           .arg(group, metatag, stationMethod));
}

} // namespace

// Each test plays the host by hand: it passes an answer to the dashboard, clicks a bar or a
// button, and reads the request texts the host has recorded. Nothing is answered by itself, so a
// test decides when a level of the charts is reached.
class tst_DashboardCharts : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init before and cleanup after each test function, and again for each data row,
    // so no test sees the charts or requests of another. A slot ending in _data supplies the rows
    // for the slot of the same name without that ending.
    void init();
    void cleanup();
    void overviewOrdersBarSetsByCodeUnits();
    void categoriesIgnoreLetterCase();
    void aLaterRowReplacesTheCount();
    void aCountThatIsNoNumberCountsZero();
    void rowsWithoutChildrenOrKeyAddNoBarSet();
    void emptyXmlLeavesNoSeries();
    void malformedXmlGivesAnEmptyChart();
    void answersOfNoKnownMethodChangeNothing_data();
    void answersOfNoKnownMethodChangeNothing();
    void barsOfAVisibleChartAreDrawnAfterARebuild();
    void drillsDownToStationsAndDaysAndBack();
    void alarmTypeSendsItsCode_data();
    void alarmTypeSendsItsCode();
    void drillDownValueHoldingASeparatorSendsNothing_data();
    void drillDownValueHoldingASeparatorSendsNothing();
    void hoverFadesTheWholeSet();
    void legendMarkerShowsWhetherItsSeriesIsVisible();
    void anAnswerClosesTheConfigurationPanel();
    void aNewOverviewLeavesTheTypeChart();
    void newSettingsAskAgainForTheTypeChart_data();
    void newSettingsAskAgainForTheTypeChart();

private:
    // Calls the slot directly, so the chart has its new sets and axes when this returns. Only the
    // end of the animation has to be waited for.
    void answer(const QString &method, const QStringList &columns, const QVector<QStringList> &rows)
    {
        m_dashboard->ResponseReportXML(probe::answer(method, columns, rows));
    }
    QChart *overview() const { return probe::overview(m_dashboard); }
    QChart *typeChart() const { return probe::typeChart(m_dashboard); }
    // Looks the button up by its object name. An unknown name gives null, which the callers don't
    // check, so renaming a button in the dashboard means changing the name here too.
    QAbstractButton *button(const char *name) const
    {
        return m_dashboard->findChild<QAbstractButton *>(QLatin1String(name));
    }
    /// Overview, click, metatag answer, click: the type chart at the station level.
    void drillToStations(const QString &reference);

    // The dashboard is given the address of this map. Members are destroyed in reverse order, so
    // the map has to stay declared before the host.
    QMap<QString, Station> m_stations;
    std::unique_ptr<RecordingHost> m_host;
    // Set anew by init; use it only between init and cleanup.
    DashboardWidget *m_dashboard = nullptr;
};

void tst_DashboardCharts::init()
{
    m_stations = demoNetwork();
    m_host = std::make_unique<RecordingHost>();
    m_dashboard = new DashboardWidget(&m_stations, m_host.get());
    // The end date is fixed before the Week button is clicked, because the button counts the start
    // back from it. Without a fixed date the expected request texts would depend on the day the
    // test runs.
    m_dashboard->findChild<QDateEdit *>(QStringLiteral("dateEnd"))->setDate(QDate(2024, 3, 31));
    button("butDateWeek")->click();
    // Drops the requests sent while the dashboard was being set up, so that a test finds just
    // those it causes itself.
    m_host->takeRequests();
}

void tst_DashboardCharts::cleanup()
{
    m_host.reset();
}

void tst_DashboardCharts::overviewOrdersBarSetsByCodeUnits()
{
    // The capitals C (67) and N (78) come before the small a (97), so "alarm" ends up last. A
    // comparison that ignores case would put it first. The rows arrive in yet another order, so
    // keeping the order of the answer would fail as well.
    answer(overviewMethod, overviewColumns,
           {row("Niveau,Noord,3"), row("alarm,Noord,2"), row("COMM,Noord,4")});
    QCOMPARE(
        probe::setLabels(overview()),
        (QStringList{QStringLiteral("COMM"), QStringLiteral("Niveau"), QStringLiteral("alarm")}));
    QCOMPARE(probe::categories(overview()), QStringList{QStringLiteral("Noord")});
    QCOMPARE(probe::values(overview(), QStringLiteral("COMM")), QList<qreal>{4});
    QCOMPARE(probe::values(overview(), QStringLiteral("Niveau")), QList<qreal>{3});
    QCOMPARE(probe::values(overview(), QStringLiteral("alarm")), QList<qreal>{2});
    QCOMPARE(probe::categoryTitle(overview()), QStringLiteral("Groepen"));
    // Only the title is compared, because the range that follows it depends on the values.
    QVERIFY(probe::valueAxis(overview()).startsWith(QLatin1String("Aantal alarmen ")));
    // Animated while it is rebuilt, still afterwards.
    QCOMPARE(overview()->animationOptions(), QChart::AllAnimations);
    // The switch back happens later, from the event loop, so this polls instead of comparing once.
    QTRY_COMPARE(overview()->animationOptions(), QChart::NoAnimation);
    // An overview answer must not put anything into the chart beside it.
    QVERIFY(typeChart()->series().isEmpty());
}

void tst_DashboardCharts::categoriesIgnoreLetterCase()
{
    // "noord" adds no category after "Noord", but counts are looked up by the exact spelling. The
    // 9 therefore doesn't replace COMM's 4, and Niveau has 0 at "Noord" although a row gives 5 for
    // "noord".
    answer(overviewMethod, overviewColumns,
           {row("COMM,Noord,4"), row("Niveau,Zuid,1"), row("COMM,noord,9"), row("Niveau,noord,5")});
    QCOMPARE(probe::categories(overview()),
             (QStringList{QStringLiteral("Noord"), QStringLiteral("Zuid")}));
    QCOMPARE(probe::values(overview(), QStringLiteral("COMM")), (QList<qreal>{4, 0}));
    QCOMPARE(probe::values(overview(), QStringLiteral("Niveau")), (QList<qreal>{0, 1}));
}

void tst_DashboardCharts::aLaterRowReplacesTheCount()
{
    // Two rows for the same set and category are not added up: the result is 3, not 8.
    answer(overviewMethod, overviewColumns, {row("COMM,Noord,5"), row("COMM,Noord,3")});
    QCOMPARE(probe::values(overview(), QStringLiteral("COMM")), QList<qreal>{3});
}

void tst_DashboardCharts::aCountThatIsNoNumberCountsZero()
{
    // "12a" is not read as 12, and an empty count is no error either. Both rows keep their
    // category, so the 7 stays in third place.
    answer(overviewMethod, overviewColumns,
           {row("COMM,Noord,12a"), row("COMM,Zuid,"), row("COMM,Oost,7")});
    QCOMPARE(probe::values(overview(), QStringLiteral("COMM")), (QList<qreal>{0, 0, 7}));
}

void tst_DashboardCharts::rowsWithoutChildrenOrKeyAddNoBarSet()
{
    // Rows count wherever they stand in the document.
    m_dashboard->ResponseReportXML(
        overviewMethod + QStringLiteral("|<Report><row/><group><row><st_groupname>Oost"
                                        "</st_groupname><al_count>4</al_count></row></group>"
                                        "<row><al_type>COMM</al_type><st_groupname>Noord"
                                        "</st_groupname><al_count>2</al_count></row></Report>"));
    // The row without children leaves no trace. The nested row has no alarm type: it adds no set,
    // but its group still becomes a category.
    QCOMPARE(probe::setLabels(overview()), QStringList{QStringLiteral("COMM")});
    QCOMPARE(probe::categories(overview()),
             (QStringList{QStringLiteral("Oost"), QStringLiteral("Noord")}));
    // The count of 4 belongs to no set, so COMM has 0 at "Oost" and its own 2 at "Noord".
    QCOMPARE(probe::values(overview(), QStringLiteral("COMM")), (QList<qreal>{0, 2}));
}

void tst_DashboardCharts::emptyXmlLeavesNoSeries()
{
    // Fills the chart first, so that the checks below show that the old series and categories are
    // removed and not merely absent.
    answer(overviewMethod, overviewColumns, {row("COMM,Noord,5")});
    // The separator makes this an answer with an empty XML part, which clears the chart. The
    // method name without a separator is no answer and changes nothing, as the test of unknown
    // methods shows.
    m_dashboard->ResponseReportXML(overviewMethod + QLatin1Char('|'));
    QVERIFY(overview()->series().isEmpty());
    QCOMPARE(probe::categories(overview()), QStringList());
    QCOMPARE(probe::categoryTitle(overview()), QStringLiteral("Groepen"));
    // Without values the axis falls back to a range of 0 to 1.
    QCOMPARE(probe::valueAxis(overview()), QStringLiteral("Aantal alarmen 0..1"));

    // A full answer after an empty one draws as usual.
    answer(overviewMethod, overviewColumns, {row("COMM,Noord,5")});
    QCOMPARE(probe::values(overview(), QStringLiteral("COMM")), QList<qreal>{5});
    // One category axis and one value axis: those of the earlier answers must not pile up.
    QCOMPARE(overview()->axes().size(), 2);
}

void tst_DashboardCharts::malformedXmlGivesAnEmptyChart()
{
    answer(overviewMethod, overviewColumns, {row("COMM,Noord,5")});
    m_dashboard->ResponseReportXML(overviewMethod +
                                   QStringLiteral("|<Report><row><al_type>COMM</al_type>"));
    // Here lies the difference with an empty XML part: a series is present but holds no bar sets.
    // The COMM row that was read before the text broke off is dropped too.
    QCOMPARE(overview()->series().size(), 1);
    QCOMPARE(probe::setLabels(overview()), QStringList());
    QCOMPARE(probe::categories(overview()), QStringList());
    QCOMPARE(probe::categoryTitle(overview()), QStringLiteral("Groepen"));

    // Well-formed but nested deeper than any report: read as malformed, not into a crash.
    constexpr int depth = 100000;
    // The tags balance, so depth is the only thing that can get the text rejected. With three
    // characters to open and four to close a level it is 700,000 characters long.
    const QString deep =
        QStringLiteral("<a>").repeated(depth) + QStringLiteral("</a>").repeated(depth);
    m_dashboard->ResponseReportXML(overviewMethod + QStringLiteral("|<Report><row><al_type>COMM") +
                                   deep + QStringLiteral("</al_type></row></Report>"));
    QCOMPARE(overview()->series().size(), 1);
    QCOMPARE(probe::setLabels(overview()), QStringList());
}

void tst_DashboardCharts::answersOfNoKnownMethodChangeNothing_data()
{
    QTest::addColumn<QString>("text");
    // Made with an empty method name, so that a data row can put its own name in front. Its set,
    // category and count all differ from those the test draws first, so an answer taken by mistake
    // would show.
    const QString rows = probe::answer(QString(), overviewColumns, {row("Niveau,Zuid,8")});
    QTest::newRow("method in other letter case")
        << QStringLiteral("getalarmsgroupedbytypeandgroupname") + rows;
    QTest::newRow("unknown method") << QStringLiteral("GetAlarmsGroupedByMood") + rows;
    QTest::newRow("no XML part") << overviewMethod;
    QTest::newRow("nothing") << QString();
}

void tst_DashboardCharts::answersOfNoKnownMethodChangeNothing()
{
    QFETCH(QString, text);
    // A known chart to compare with: it must look the same after the text has been handed over.
    answer(overviewMethod, overviewColumns, {row("COMM,Noord,5")});
    m_dashboard->ResponseReportXML(text);
    QCOMPARE(probe::setLabels(overview()), QStringList{QStringLiteral("COMM")});
    QCOMPARE(probe::values(overview(), QStringLiteral("COMM")), QList<qreal>{5});
    QVERIFY(typeChart()->series().isEmpty());
}

void tst_DashboardCharts::barsOfAVisibleChartAreDrawnAfterARebuild()
{
    // The bars are measured in the scene, so the window needs a real size and must be on the
    // screen before the answers arrive.
    m_host->resize(1200, 760);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    answer(overviewMethod, overviewColumns, {row("COMM,Noord,5")});
    // Lets the first chart finish, so that the second answer rebuilds a chart whose bars have been
    // drawn.
    QTRY_COMPARE(overview()->animationOptions(), QChart::NoAnimation);
    answer(overviewMethod, overviewColumns, {row("COMM,Noord,4"), row("Niveau,Zuid,2")});
    // While the animation runs a bar has not reached its final height, so measuring waits for its
    // end.
    QTRY_COMPARE(overview()->animationOptions(), QChart::NoAnimation);
    // Each bar is a rectangle of its set's colour in the plot area of the chart's scene.
    QList<QColor> colours;
    for (QBarSet *set : probe::series(overview())->barSets())
        colours.append(set->brush().color());
    QList<qreal> heights;
    // The scene also holds axes, texts and the legend. The cast gives null for items of another
    // kind, the colour picks out the sets, and the test on the centre keeps out a rectangle of the
    // same colour beside the plot area, such as a legend marker.
    for (QGraphicsItem *item : overview()->scene()->items()) {
        const auto *bar = qgraphicsitem_cast<QGraphicsRectItem *>(item);
        if (bar && bar->isVisible() && colours.contains(bar->brush().color()) &&
            overview()->plotArea().contains(bar->sceneBoundingRect().center()))
            heights.append(bar->rect().height());
    }
    // The scene's order says nothing about size; after sorting the bar of 2 comes first.
    std::sort(heights.begin(), heights.end());
    // Two sets over two categories hold four values, {4, 0} and {0, 2}. The zeros must not count
    // as bars, and no bar of the first answer may be left over.
    QCOMPARE(heights.size(), 2);
    // Less than one unit of difference is allowed for rounding in the layout.
    QVERIFY2(qAbs(heights.at(1) - 2 * heights.at(0)) < 1, "the bar of 4 is twice that of 2");
}

void tst_DashboardCharts::drillsDownToStationsAndDaysAndBack()
{
    answer(overviewMethod, overviewColumns,
           {row("Communicatie,Noord,2"), row("Communicatie,Zuid,4"), row("Niveau,Zuid,1")});
    probe::clickBar(overview(), QStringLiteral("Communicatie"), QStringLiteral("Zuid"));
    // The wait cursor stays from the request until the answer arrives, a few lines below.
    QCOMPARE(m_dashboard->cursor().shape(), Qt::WaitCursor);
    // The label "Communicatie" goes out as its code COMM, together with the group of the clicked
    // bar.
    QCOMPARE(m_host->takeRequests(),
             QStringList{typeRequest(QStringLiteral("Zuid"), QStringLiteral("COMM"))});

    answer(typeMethod, typeColumns, {row("LIJN_STORING,Zuid,1"), row("COMM_STORING,Zuid,3")});
    QCOMPARE(m_dashboard->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(probe::setLabels(typeChart()),
             (QStringList{QStringLiteral("COMM_STORING"), QStringLiteral("LIJN_STORING")}));
    QCOMPARE(probe::categoryTitle(typeChart()), QStringLiteral("Groepen"));
    QCOMPARE(probe::values(typeChart(), QStringLiteral("COMM_STORING")), QList<qreal>{3});
    // Previous at the first level of the type chart still sends nothing.
    button("butPrevious")->click();
    // The chart shows the metatags now, and there is no level above them to ask for.
    QCOMPARE(m_host->takeRequests(), QStringList());

    probe::clickBar(typeChart(), QStringLiteral("LIJN_STORING"), QStringLiteral("Zuid"));
    QCOMPARE(m_host->takeRequests(),
             QStringList{stationRequest(QStringLiteral("Zuid"), QStringLiteral("LIJN_STORING"))});

    answer(stationMethod, stationColumns,
           {row("Gemaal Zuiderdijk,3,1"), row("Gemaal Noorderpolder,1,2")});
    // The category axis takes the clicked metatag as its title.
    QCOMPARE(probe::categoryTitle(typeChart()), QStringLiteral("LIJN_STORING"));
    QCOMPARE(probe::setLabels(typeChart()), (QStringList{QStringLiteral("Gemaal Noorderpolder"),
                                                         QStringLiteral("Gemaal Zuiderdijk")}));
    // Sets are sorted, categories keep the order of the rows. Each station has its count in its
    // own category and 0 in the other, which gives {0, 2} for the first set and {1, 0} for the
    // second.
    QCOMPARE(probe::categories(typeChart()), (QStringList{QStringLiteral("Gemaal Zuiderdijk"),
                                                          QStringLiteral("Gemaal Noorderpolder")}));
    QCOMPARE(probe::values(typeChart(), QStringLiteral("Gemaal Noorderpolder")),
             (QList<qreal>{0, 2}));
    QCOMPARE(probe::values(typeChart(), QStringLiteral("Gemaal Zuiderdijk")), (QList<qreal>{1, 0}));
    // The reference number is kept on the bar set as text; the click below turns it into the
    // stations item "st_3".
    QCOMPARE(probe::set(typeChart(), QStringLiteral("Gemaal Zuiderdijk"))->property("st_ref_id"),
             QVariant(QStringLiteral("3")));

    probe::clickBar(typeChart(), QStringLiteral("Gemaal Zuiderdijk"),
                    QStringLiteral("Gemaal Zuiderdijk"));
    // At this step the clicked station replaces the whole station selection, and the metatag moves
    // up to the first parameter. The group is no longer sent.
    QCOMPARE(m_host->takeRequests(),
             QStringList{weekRequest(
                 QStringLiteral("3"),
                 QStringLiteral("customparameter1_LIJN_STORING|sql_%1|").arg(dayMethod))});

    answer(dayMethod, dayColumns, {row("2024-03-25,1"), row("2024-03-27,2")});
    QCOMPARE(probe::categoryTitle(typeChart()), QStringLiteral("Gemaal Zuiderdijk"));
    QCOMPARE(probe::categories(typeChart()),
             (QStringList{QStringLiteral("2024-03-25"), QStringLiteral("2024-03-27")}));
    QCOMPARE(probe::values(typeChart(), QStringLiteral("2024-03-27")), (QList<qreal>{0, 2}));
    // The days lead nowhere.
    probe::clickBar(typeChart(), QStringLiteral("2024-03-25"), QStringLiteral("2024-03-25"));
    QCOMPARE(m_host->takeRequests(), QStringList());

    // Back up: each Previous asks again for the level above, which the answer then shows.
    button("butPrevious")->click();
    // The group and metatag of the way down are kept, so the same request can be built again
    // without a click on a bar.
    QCOMPARE(m_host->takeRequests(),
             QStringList{stationRequest(QStringLiteral("Zuid"), QStringLiteral("LIJN_STORING"))});
    // The answer, not the button, sets the level. Only after it does the next Previous lead to the
    // metatags.
    answer(stationMethod, stationColumns, {row("Gemaal Zuiderdijk,3,1")});
    button("butPrevious")->click();
    QCOMPARE(m_host->takeRequests(),
             QStringList{typeRequest(QStringLiteral("Zuid"), QStringLiteral("COMM"))});
}

void tst_DashboardCharts::alarmTypeSendsItsCode_data()
{
    QTest::addColumn<QString>("alarmType");
    QTest::addColumn<QString>("code");
    QTest::newRow("Thermisch") << "Thermisch"
                               << "THERM";
    QTest::newRow("Niveau") << "Niveau"
                            << "LEVEL";
    QTest::newRow("Communicatie") << "Communicatie"
                                  << "COMM";
    QTest::newRow("any other type") << "Storing"
                                    << "A";
    // The three known types are matched by exact spelling, so "niveau" gets the code of any other
    // type and not LEVEL.
    QTest::newRow("other letter case") << "niveau"
                                       << "A";
}

void tst_DashboardCharts::alarmTypeSendsItsCode()
{
    QFETCH(QString, alarmType);
    QFETCH(QString, code);
    answer(overviewMethod, overviewColumns,
           {QStringList{alarmType, QStringLiteral("Noord"), QStringLiteral("1")}});
    probe::clickBar(overview(), alarmType, QStringLiteral("Noord"));
    QCOMPARE(m_host->takeRequests(), QStringList{typeRequest(QStringLiteral("Noord"), code)});
}

void tst_DashboardCharts::drillToStations(const QString &reference)
{
    // Noord, the code LEVEL and the metatag NIVEAU_HOOG come back in the requests that later tests
    // expect, so changing a value here changes those texts too.
    answer(overviewMethod, overviewColumns, {row("Niveau,Noord,1")});
    probe::clickBar(overview(), QStringLiteral("Niveau"), QStringLiteral("Noord"));
    answer(typeMethod, typeColumns, {row("NIVEAU_HOOG,Noord,1")});
    probe::clickBar(typeChart(), QStringLiteral("NIVEAU_HOOG"), QStringLiteral("Noord"));
    // Built as a list because the reference may hold a comma, which row() would split.
    answer(stationMethod, stationColumns,
           {QStringList{QStringLiteral("Gemaal Noorderpolder"), reference, QStringLiteral("1")}});
    // Drops the two requests of the way down, so that the caller sees only what it causes next.
    m_host->takeRequests();
}

void tst_DashboardCharts::drillDownValueHoldingASeparatorSendsNothing_data()
{
    // The level is that of the clicked bar: 0 in the overview, 1 among the metatags, 2 among the
    // stations. The separator bar divides the items of a request, the comma the members of one
    // item.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("value");
    QTest::newRow("group path from the overview") << 0 << "Polders|Noord";
    QTest::newRow("group with a comma") << 0 << "Noord,Zuid";
    QTest::newRow("metatag with a separator") << 1 << "NIVEAU|HOOG";
    QTest::newRow("station reference with a comma") << 2 << "1,2";
}

void tst_DashboardCharts::drillDownValueHoldingASeparatorSendsNothing()
{
    QFETCH(int, level);
    QFETCH(QString, value);
    // The request text has no escape: the host would read a separator as the start of another
    // item, so such a request is not sent at all.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("drill-down not sent")));
    switch (level) {
    case 0:
        answer(overviewMethod, overviewColumns,
               {QStringList{QStringLiteral("Niveau"), value, QStringLiteral("1")}});
        probe::clickBar(overview(), QStringLiteral("Niveau"), value);
        break;
    case 1:
        // No click in the overview is needed first, because the answer alone brings the type chart
        // to the metatags.
        answer(typeMethod, typeColumns,
               {QStringList{value, QStringLiteral("Noord"), QStringLiteral("1")}});
        probe::clickBar(typeChart(), value, QStringLiteral("Noord"));
        break;
    default:
        // The clicks on the way down carry plain values and do send their requests; only the last
        // click, which uses the reference, has to be held back.
        drillToStations(value);
        probe::clickBar(typeChart(), QStringLiteral("Gemaal Noorderpolder"),
                        QStringLiteral("Gemaal Noorderpolder"));
        break;
    }
    QCOMPARE(m_host->takeRequests(), QStringList());
    // With no request there is no answer to end a wait cursor, so it must not be set.
    QCOMPARE(m_dashboard->cursor().shape(), Qt::ArrowCursor);
}

void tst_DashboardCharts::hoverFadesTheWholeSet()
{
    answer(overviewMethod, overviewColumns, {row("COMM,Noord,5"), row("COMM,Zuid,2")});
    QBarSet *set = probe::set(overview(), QStringLiteral("COMM"));
    // Sent by hand, as if the mouse were over the second bar, Zuid. The brush belongs to the set,
    // so Noord's bar fades with it.
    emit probe::series(overview())->hovered(true, 1, set);
    QCOMPARE(m_dashboard->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(set->brush().color().alpha(), halfAlpha);
    emit probe::series(overview())->hovered(false, 1, set);
    QCOMPARE(m_dashboard->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(set->brush().color().alpha(), fullAlpha);
}

void tst_DashboardCharts::legendMarkerShowsWhetherItsSeriesIsVisible()
{
    answer(overviewMethod, overviewColumns, {row("COMM,Noord,5")});
    QBarSeries *series = probe::series(overview());
    QBarSet *set = probe::set(overview(), QStringLiteral("COMM"));
    // A series has one marker per bar set, here one. The value call gives null when there is none,
    // and the check below then ends the test.
    auto *marker = qobject_cast<QBarLegendMarker *>(overview()->legend()->markers(series).value(0));
    QVERIFY(marker);
    connect(marker, &QLegendMarker::clicked, m_dashboard, &DashboardWidget::handleMarkerClicked);

    // The visibility is changed before the click, because the slot takes it as given and only
    // brings the alpha of set and marker in line: 128 when hidden, 255 when visible.
    series->setVisible(false);
    emit marker->clicked();
    QCOMPARE(set->brush().color().alpha(), halfAlpha);
    QCOMPARE(marker->labelBrush().color().alpha(), halfAlpha);
    QVERIFY(!series->isVisible()); // the slot shows, it does not switch

    series->setVisible(true);
    emit marker->clicked();
    QCOMPARE(set->brush().color().alpha(), fullAlpha);
    QCOMPARE(marker->pen().color().alpha(), fullAlpha);
}

void tst_DashboardCharts::anAnswerClosesTheConfigurationPanel()
{
    auto *panel = m_dashboard->findChild<DashboardConfiguration *>();
    button("butConfiguration")->click();
    // The host is never shown in this test, so isVisible would be false for everything. isHidden
    // tells whether the widget itself was hidden.
    QVERIFY(!panel->isHidden());
    answer(stationMethod, stationColumns, {row("Gemaal Zuiderdijk,3,1")});
    QVERIFY(panel->isHidden());
    for (QChartView *view : m_dashboard->findChildren<QChartView *>())
        QVERIFY(!view->isHidden());
    // The toggle button must agree with the closed panel.
    QVERIFY(button("butToggleSettings")->isChecked());
    QCOMPARE(probe::setLabels(typeChart()), QStringList{QStringLiteral("Gemaal Zuiderdijk")});

    // Also an answer that changes no chart brings the charts back.
    button("butConfiguration")->click();
    m_dashboard->ResponseReportXML(QStringLiteral("GetAlarmsGroupedByMood|<Report/>"));
    QVERIFY(panel->isHidden());
}

void tst_DashboardCharts::aNewOverviewLeavesTheTypeChart()
{
    drillToStations(QStringLiteral("1"));
    answer(overviewMethod, overviewColumns, {row("Thermisch,Zuid,9")});
    QCOMPARE(probe::setLabels(typeChart()), QStringList{QStringLiteral("Gemaal Noorderpolder")});
    // The request goes by the group and code of the drill-down, Noord and LEVEL, and not by the
    // Zuid and Thermisch of the newer overview.
    button("butPrevious")->click(); // still at the station level
    QCOMPARE(m_host->takeRequests(),
             QStringList{typeRequest(QStringLiteral("Noord"), QStringLiteral("LEVEL"))});
}

void tst_DashboardCharts::newSettingsAskAgainForTheTypeChart_data()
{
    const QString allStations = QStringLiteral("1,2,3,4");
    const QString overview = monthRequest(allStations, QStringLiteral("sql_%1|").arg(overviewMethod));
    // The level is the last one asked for in the type chart: -1 for none, 0 for metatags, 1 for
    // stations, 2 for days. The overview's request is expected first, then that of the type chart.
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("requests");
    QTest::newRow("nothing drilled into") << -1 << QStringList{overview};
    QTest::newRow("metatags") << 0
                              << QStringList{overview,
                                             monthRequest(allStations,
                                                          QStringLiteral("customparameter1_Noord|"
                                                                         "customparameter2_LEVEL|"
                                                                         "sql_%1|")
                                                              .arg(typeMethod))};
    QTest::newRow("stations") << 1
                              << QStringList{overview,
                                             monthRequest(allStations,
                                                          QStringLiteral("customparameter1_Noord|"
                                                                         "customparameter2_NIVEAU_"
                                                                         "HOOG|sql_%1|")
                                                              .arg(stationMethod))};
    QTest::newRow("days of one station")
        << 2
        << QStringList{overview,
                       monthRequest(QStringLiteral("1"),
                                    QStringLiteral("customparameter1_NIVEAU_HOOG|sql_%1|")
                                        .arg(dayMethod))};
}

void tst_DashboardCharts::newSettingsAskAgainForTheTypeChart()
{
    QFETCH(int, level);
    QFETCH(QStringList, requests);
    // The type chart shows what it was last asked for; a new period asks for that again, so that
    // it never shows another period than the overview beside it.
    if (level == 0) {
        // The click is left without an answer: what counts is what was asked for, not what has
        // arrived. The same holds for the click on a station below.
        answer(overviewMethod, overviewColumns, {row("Niveau,Noord,1")});
        probe::clickBar(overview(), QStringLiteral("Niveau"), QStringLiteral("Noord"));
    } else if (level > 0) {
        drillToStations(QStringLiteral("1"));
    }
    if (level == 2)
        probe::clickBar(typeChart(), QStringLiteral("Gemaal Noorderpolder"),
                        QStringLiteral("Gemaal Noorderpolder"));
    m_host->takeRequests();

    // The button alone sends the requests; Refresh is not needed.
    button("butDateMonth")->click();
    QCOMPARE(m_host->takeRequests(), requests);
}

// Creates the application object that widgets need before any test runs. The moc file is included
// below because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(tst_DashboardCharts)
#include "tst_dashboardcharts.moc"
