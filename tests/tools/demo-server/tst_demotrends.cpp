// Copyright (c) Vistrel developers
// The demo server's trends: the history as a fixed function before the server started and the
// recorded steps since, the reduction, the validation data and kept comments, and a plot area
// of the display filled from it (`scripts/demo-screenshot --trend` keeps a picture of it).
#include "demodisplaylogon.h"
#include "demostationtree.h"
#include "demonetwork.h"
#include "demoquality.h"
#include "demoserver.h"
#include "demotrends.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "quality/validationanswer.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "trend/trend.h"
#include "trend/trendarea.h"
#include "testtext.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

QStringList filter(const QString &reference, const QDateTime &begin, const QDateTime &end,
                   int groupBy = 0)
{
    const QString format = s("yyyyMMddHHmmss");
    return {s("TrendRef|") + reference, s("BeginDate|") + begin.toString(format),
            s("EndDate|") + end.toString(format), s("GroupBy|") + QString::number(groupBy),
            s("TrendNr|") + reference};
}

// The samples of a data answer as a curve reads them.
Trend readTrend(const QByteArray &answer)
{
    Trend curve;
    curve.processTrendData(answer.mid(answer.indexOf(';') + 1));
    return curve;
}

const QDateTime started(QDate(2024, 3, 5), QTime(12, 0));

} // namespace

class tst_DemoTrends : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void listsTheTrendsOfEveryStation();
    void historyBeforeTheStartIsAFixedFunctionOfTime();
    void recordsEveryStepSinceTheStart();
    void reducesToGroupByAndKeepsPumpChangesOnly();
    void validationDataFlagsCorrectsAndKeepsComments();
    void theDisplayShowsALevelAndFlowGraph();
    void theDisplayShowsAStationGraphAndItsSettingsComeBack();
};

void tst_DemoTrends::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DemoTrends::listsTheTrendsOfEveryStation()
{
    DemoNetwork network;
    const DemoTrends trends(network, started);
    DBMemory store;
    for (const DemoNetwork::Station &station : network.stations()) {
        StationEntry entry;
        entry.setNumber(QString::number(station.number));
        entry.setName(station.name);
        store.setStation(QString::number(station.number), entry);
    }
    TrendArea area(nullptr, &store, QString(), nullptr);
    area.responseTrendRefsAndInfo(0, trends.trendLists());
    QCOMPARE(store.station(s("1")).secondList(),
             (QStringList{s("001.NIVEAU|Niveau|m|0|3|2"),
                          QString::fromUtf8("001.DEBIET|Debiet|m³/h|0|1000|0"),
                          s("001.P1|Pomp 1||0|1|0"), s("001.P2|Pomp 2||0|1|0"),
                          s("001.ALARMNIVEAU|Alarmniveau|m|0|3|2|1.80")}));
    QCOMPARE(store.station(s("4")).secondListCount(), 5);
}

void tst_DemoTrends::historyBeforeTheStartIsAFixedFunctionOfTime()
{
    DemoNetwork network;
    const DemoTrends early(network, started);
    const DemoTrends late(network, started.addDays(3));
    const QStringList day = filter(s("002.NIVEAU"), started.addDays(-1), started.addSecs(-60));
    const QByteArray answer = early.trendData(day);
    QCOMPARE(late.trendData(day), answer);
    // A sample a minute, stamps shortened after the first; levels around the pump levels.
    QVERIFY(answer.startsWith("002.NIVEAU;20240304120000|"));
    QVERIFY(answer.contains(";0100|"));
    const Trend curve = readTrend(answer);
    QCOMPARE(curve.samplesByDay.size(), 24 * 60);
    QVERIFY(curve.receivedMin >= 0.9F);
    QVERIFY(curve.receivedMax <= 1.9F);
    QVERIFY(curve.receivedMax - curve.receivedMin > 0.5F);
    // Unknown trends and ranges give no samples.
    QCOMPARE(early.trendData(filter(s("009.NIVEAU"), started.addDays(-1), started)),
             QByteArray("009.NIVEAU;"));
    QCOMPARE(early.trendData(filter(s("001.NIVEAU"), started, started.addDays(-1))),
             QByteArray("001.NIVEAU;"));
}

void tst_DemoTrends::recordsEveryStepSinceTheStart()
{
    FixedClock clock(started);
    DemoServer server;
    for (int step = 0; step < 20; ++step) {
        clock.advanceSeconds(3);
        server.step();
    }
    const QByteArray answer =
        server.trends().trendData(filter(s("001.NIVEAU"), started.addSecs(-300), clock.now()));
    const Trend curve = readTrend(answer);
    // Five minutes of history, the start itself and twenty steps.
    QCOMPARE(curve.samplesByDay.size(), 5 + 1 + 20);
    QCOMPARE(curve.lastStamp, clock.now());
    QCOMPARE(curve.lastSample.value,
             float(std::round(server.network().stations().first().level * 100.0) / 100.0));
    const Trend flow =
        readTrend(server.trends().trendData(filter(s("001.DEBIET"), started, clock.now())));
    QCOMPARE(flow.samplesByDay.size(), 21);
    QCOMPARE(QString::number(double(flow.lastSample.value), 'f', 2),
             server.network().value(s("001.DEBIET")));
}

void tst_DemoTrends::reducesToGroupByAndKeepsPumpChangesOnly()
{
    DemoNetwork network;
    const DemoTrends trends(network, started);
    const QDateTime from = started.addDays(-2);
    const Trend reduced = readTrend(trends.trendData(filter(s("003.NIVEAU"), from, started, 200)));
    QVERIFY(reduced.samplesByDay.size() <= 200);
    QVERIFY(reduced.samplesByDay.size() > 150);
    const Trend all = readTrend(trends.trendData(filter(s("003.NIVEAU"), from, started)));
    // The reduction keeps the lowest and highest of each group.
    QCOMPARE(reduced.receivedMin, all.receivedMin);
    QCOMPARE(reduced.receivedMax, all.receivedMax);
    // A pump is sent where it switches: about two changes per cycle of 61 minutes.
    const Trend pump = readTrend(trends.trendData(filter(s("003.P1"), from, started)));
    QVERIFY(pump.samplesByDay.size() > 80);
    QVERIFY(pump.samplesByDay.size() < 110);
}

void tst_DemoTrends::validationDataFlagsCorrectsAndKeepsComments()
{
    DemoNetwork network;
    DemoTrends trends(network, started);
    const DemoQuality quality(network, started);
    const auto limits = [&quality](const QString &trend) { return quality.limits(trend); };
    const QStringList week = filter(s("004.NIVEAU"), started.addDays(-7), started.addSecs(-1));
    validationanswer::Samples samples;
    validationanswer::Samples violating;
    QCOMPARE(validationanswer::read(trends.validationData(week, limits), samples, &violating),
             s("004.NIVEAU"));
    QCOMPARE(samples.size(), 7 * 24 * 60);
    QVERIFY(!violating.isEmpty());
    const auto corrected =
        std::find_if(samples.cbegin(), samples.cend(), [](const ValidationSample &sample) {
            return !sample.correctedValue.isEmpty();
        });
    QVERIFY(corrected != samples.cend());
    QCOMPARE(corrected->operation, s("Manual"));
    QCOMPARE(corrected->correctionStamp, corrected->stamp.addSecs(3600));

    // A comment is kept and comes back with the sample.
    const QDateTime stamp = corrected->stamp;
    QVERIFY(trends.storeComments("4|004.NIVEAU|7|;" +
                                 stamp.toString(s("yyyyMMddHHmmss")).toLatin1() +
                                 "|1.20|Manual|sensor cleaned"));
    QVERIFY(!trends.storeComments("4|009.NIVEAU|7|;20240305100000||Manual|x"));
    samples.clear();
    validationanswer::read(trends.validationData(week, limits), samples);
    QCOMPARE(samples.value(stamp).comment, s("sensor cleaned"));
}

void tst_DemoTrends::theDisplayShowsALevelAndFlowGraph()
{
    // The clock starts at a whole second, so that the steps of 3 seconds fall on new seconds.
    const QDateTime now = Clock::instance().now();
    FixedClock clock(
        QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    DemoDisplay demo;
    QVERIFY(demo.start(s("operator")));
    MainWindow &window = *demo.window;
    // The station tree brings the stations into the store.
    QVERIFY(logOnWithStationTree(window));
    QTRY_COMPARE(window.dataStore().missingValue(), s("-"));

    // The plot area sits in a window of its own, as the trend module will hold it.
    auto *host = new QWidget;
    auto *area = new TrendArea(&window.client(), &window.dataStore(), QString(), host);
    auto *layout = new QVBoxLayout(host);
    layout->addWidget(area);
    QMdiSubWindow *sub = window.mdiArea()->addSubWindow(host);
    sub->setWindowTitle(s("Trend 001 Gemaal Noorderpolder"));
    sub->showMaximized();
    QTRY_COMPARE(window.dataStore().station(s("1")).secondListCount(), 5);
    area->setShowEvents(true);
    area->setShowInvalidData(true);
    area->addTrend(s("001.NIVEAU"), s("1"), 1, s("Niveau"), s("0"), s("3"), QColor(0, 0, 255), true,
                   false, QString());
    area->addTrend(s("001.DEBIET"), s("1"), 2, s("Debiet"), s("0"), s("1000"), QColor(0, 150, 0),
                   true, false, QString());
    area->trendByNr(1)->setUnit(s("m"));
    area->trendByNr(1)->setDecimals(2);
    area->trendByNr(2)->setUnit(QString::fromUtf8("m³/h"));
    area->trendByNr(1)->showLeft = true;
    area->trendByNr(2)->showRight = true;
    QTRY_VERIFY(area->trendByNr(1)->samplesByDay.size() > 1000);
    QTRY_VERIFY(area->trendByNr(2)->samplesByDay.size() > 500);
    QTRY_COMPARE(area->requestsSent(), 0);

    // An hour of the network, then the owner's refresh asks for what came since.
    for (int step = 0; step < 1200; ++step) {
        clock.advanceSeconds(3);
        demo.server.step();
    }
    area->setNewDates(clock.now().addDays(-1), clock.now());
    for (const int nr : {1, 2})
        QTRY_COMPARE(area->trendByNr(nr)->lastStamp, clock.now());
    QTRY_COMPARE(area->requestsSent(), 0);
    QCOMPARE(QString::number(double(area->trendByNr(2)->lastSample.value), 'f', 2),
             demo.server.network().value(s("001.DEBIET")));

    // `scripts/demo-screenshot --trend` keeps a picture of the display at this moment.
    // The layouts settle; a resize repaints the area.
    QVERIFY(keepDemoScreenshot(window, [&] { return area->pixmap().size() == area->size(); }));
}

void tst_DemoTrends::theDisplayShowsAStationGraphAndItsSettingsComeBack()
{
    DemoDisplay demo;
    QVERIFY(demo.server.graphs().sharedNames().contains(s("*001_Default trend")));
    QVERIFY(demo.start(s("admin")));
    MainWindow &window = *demo.window;
    QVERIFY(logOnWithStationTree(window));
    // The shared graphs reach the store with the station tree.
    QTRY_VERIFY(window.dataStore().trendConfigurations().names().contains(s("*001_Default trend")));

    const auto open = [&window] {
        auto *host = new QWidget;
        auto *area = new TrendArea(&window.client(), &window.dataStore(), s("GRAPHMODULE 001"), host);
        auto *layout = new QVBoxLayout(host);
        layout->addWidget(area);
        QMdiSubWindow *sub = window.mdiArea()->addSubWindow(host);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(s("GRAPHMODULE 001"));
        sub->showMaximized();
        return QPair<QMdiSubWindow *, TrendArea *>(sub, area);
    };
    auto graph = open();
    TrendArea *area = graph.second;
    QTRY_COMPARE(area->trends().size(), 5); // level, flow, both pumps and the alarm level
    QTRY_VERIFY(area->trendByNr(1)->samplesByDay.size() > 1000);
    QTRY_COMPARE(area->requestsSent(), 0);
    area->setRulerVisible(true);

    QVERIFY(keepDemoScreenshot(window, [&] { return area->pixmap().size() == area->size(); }));

    // Without pump 2 and over three days: saved, and so when the graph is opened again.
    demo.prompter.answerDialog([](QDialog &dialog) {
        dialog.findChild<QComboBox *>(s("cbTrend4"))->setCurrentIndex(0);
        dialog.findChild<QSpinBox *>(s("sbDays"))->setValue(3);
        dialog.findChild<QPushButton *>(s("okButton"))->click();
        return dialog.result();
    });
    area->launchTrendSettings(1);
    QCOMPARE(area->trends().size(), 4);
    QTRY_VERIFY(demo.server.graphs().text(s("GRAPHMODULE 001")).startsWith("3;"));
    graph.first->close();
    graph = open();
    QTRY_COMPARE(graph.second->trends().size(), 4);
    QVERIFY(!graph.second->trendByNr(4));
    QCOMPARE(graph.second->periodDays(), 3);
}

QTEST_MAIN(tst_DemoTrends)
#include "tst_demotrends.moc"
