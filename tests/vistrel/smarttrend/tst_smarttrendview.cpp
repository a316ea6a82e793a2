// Copyright (c) Vistrel developers
// The smart trend view against a scripted server: the requests of a batch, the side-only
// refetch, the end marker and its time-out, answers reaching their curve, saved graphs, the
// stations' trend lists and the settings of a station graph.
#include "smarttrend/smarttrendview.h"

#include "answerslots.h"
#include "calllog.h"
#include "core/clock.h"
#include "data/dbmemory.h"
#include "displaylinkbench.h"
#include "fakeserver.h"
#include "net/tcpclient.h"
#include "scriptedprompter.h"
#include "testtext.h"
#include "trend/trend.h"
#include "../trend/graphlinkbench.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>
#include <QGraphicsTextItem>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {

// The fixed clock of the bench starts at this noon. The tests with a bench expect a fresh view to
// show the day that ends here, 4 March 12:00 to 5 March 12:00, so the expected request times
// follow from this one value.
const QDateTime viewTestStart(QDate(2024, 3, 5), QTime(12, 0));
const QColor curveBlue(0, 0, 255);

} // namespace

/// The window around a view: records the calls by name it receives, "slot:argument,argument".
class SmartTrendOwner : public CallRecordingWidget
{
    Q_OBJECT
public:
    using CallRecordingWidget::CallRecordingWidget;

public slots:
    // An empty text with -1 is logged as "updateProgressBar:,-1". That is the call that hides the
    // progress, and tests wait for it to know that a batch is closed.
    void updateProgressBar(const QString &text, int percent)
    {
        record("updateProgressBar", {text, QString::number(percent)});
    }
    // The two dates stay out of the log, so a test can compare the entry by file name alone.
    void setupTrendsFromTrendArea(const QString &fileName, const QDateTime &, const QDateTime &)
    {
        record("setupTrendsFromTrendArea", {fileName});
    }
};

/// A server link to a scripted server, a data store with stations 7, 12 and 13, a fixed clock.
class SmartTrendBench : public GraphLinkBench
{
public:
    // The save tests read request 142; the station graph test counts 323 (trend lists) and 144
    // (the graph).
    SmartTrendBench()
        : GraphLinkBench(viewTestStart, {323, 144, 142})
    {
        // Stations 7 and 12 start without a trend list, and a station graph has to ask for that
        // first. Tests that need a list call addStation again under the same id. Station 13 starts
        // with an old item, so that the refill test can see it emptied.
        addStation("7", 7, "North");
        addStation("12", 12, "Gemaal Noord");
        addStation("13", 13, "Gemaal Zuid", {s("13.OLD|Old|m|0|1|0")});
    }
    /// The filter lists of the data requests from the `skip`th on.
    QList<QStringList> filters(int skip = 0) const
    {
        // A test notes the number of data requests before it acts and passes it as `skip`, so that
        // it compares just what its own step asked. A `skip` equal to the number of requests gives
        // an empty list.
        QList<QStringList> lists;
        for (const ReceivedRequest &request : server.requests(292).mid(skip)) {
            // A frame is read strictly in order, so the three 16-bit fields have to be taken off
            // before the string list. The first one is the widget number that an answer has to
            // carry back.
            wire::FrameReader reader = request.reader();
            reader.readInt16();
            reader.readInt16();
            reader.readInt16();
            lists.append(reader.readStringList());
        }
        return lists;
    }

    // The log belongs to the base class, so it exists before the owner that writes to it. Tests
    // declare their view after the bench, so the view is destroyed before the owner, store and
    // link it was given.
    SmartTrendOwner owner{&log};
};

namespace {

// Builds the body of a data answer: the reference, then ";time|value" for each sample, with the
// offsets in seconds from `from`. Reference A from 10:00 with {0, 1} and {3600, 2} gives
// "A;20240305100000|1;20240305110000|2".
QByteArray sampleBody(const char *reference, const QDateTime &from,
                      const QVector<QPair<int, double>> &values)
{
    QByteArray body(reference);
    for (const auto &sample : values)
        body += ';' + from.addSecs(sample.first).toString(s("yyyyMMddHHmmss")).toLatin1() + '|' +
                QByteArray::number(sample.second);
    return body;
}

// The 14-digit local time used in the BeginDate and EndDate items: noon on 5 March 2024 is
// "20240305120000".
QString stamp(const QDateTime &moment)
{
    return moment.toString(s("yyyyMMddHHmmss"));
}

// The axis side of the curves 1 to 9 in order of number: L, R, or "-" for a curve with neither. A
// number for which trendAxisSides returns false adds no entry, so a position in the list equals a
// curve number only while no lower number is free.
QStringList sidesOf(const SmartTrendView &view)
{
    QStringList sides;
    for (int nr = 1; nr <= 9; ++nr) {
        bool left = false;
        bool right = false;
        if (view.trendAxisSides(nr, left, right))
            sides.append(left ? s("L") : right ? s("R") : s("-"));
    }
    return sides;
}

} // namespace

// Qt Test runs the private slots in the order declared here, and the function ending in _data
// feeds rows to its namesake instead of running as a test. Each test builds its own view, so none
// relies on what another left behind.
class tst_SmartTrendView : public QObject
{
    Q_OBJECT
private slots:
    // Runs before the first test and sends QStandardPaths to separate test folders, so that files
    // written during a run stay apart from the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void offersEverySlotUnderItsSignature();
    void aStationGraphKeepsRoomForItsLabels();
    void axisLabelsUnderAPictureAreWhole();
    void addTrendAsksWithFourFilterItemsThenTheEndMarker_data();
    void addTrendAsksWithFourFilterItemsThenTheEndMarker();
    void aNewPeriodAsksOnlyTheMissingSide();
    void aPeriodSetDuringABatchFollowsWhenItCloses();
    void aYearIsOneRequestPerCurveAndTheProgressStepsPerCurve();
    void aWithheldEndMarkerTimesOut();
    void answersFollowTheReferenceSetLater();
    void aNumberInUseReplacesItsCurve();
    void aFlickCoastsAndThenAsksOnce();
    void nineOldRecordsFillLeftThenRight();
    void aStationGraphLoadsWithoutTellingTheOwner();
    void theSettingsDialogSavesUnderTheGraphsName();
    void anUntouchedGraphSavesItsRecordsAsLoaded();
    void theTrendListsRefillAndEmptyStations();
    void savesHeaderWithTitleOnlyWhenSet();
};

// Checks both the presence and the order of the slots. Calls by name need the exact signature, and
// the second half also ties each slot to its position in the class.
void tst_SmartTrendView::offersEverySlotUnderItsSignature()
{
    QCOMPARE(missingAnswerSlots(SmartTrendView::staticMetaObject, {131, 143, 215, 293, 324}),
             QStringList());
    // The order here is the order of declaration in the view. Names are case-sensitive, so
    // requestEndTrendMarker and RequestEndTrendMarker are two slots. Default arguments would shift
    // the positions too, since moc adds an extra entry for every shorter form of a slot.
    const char *const table[] = {
        "setTrendMinMax(int,double,double)",
        "receiveSmartTrendData(qint16,qint16,QByteArray)",
        "requestEndTrendMarker()",
        "resetRequestCounters()",
        "RequestEndTrendMarker()",
        "setNewDates(QDateTime,QDateTime)",
        "handleMarkerClicked()",
        "kineticTimerEvent()",
        "keepCallout()",
        "tooltip(QPointF,bool)",
        "addTrend(QString,QString,int,QString,QString,QString,QColor,bool,bool,QString)",
        "addTrend(double,int,QString,QString,QColor,bool,QString)",
        "updateTrend(int)",
        "drawTrends()",
        "zoomIn()",
        "zoomOut()",
        "zoomReset()",
        "setLockPanX(bool)",
        "setLockPanY(bool)",
        "toggleAutoRefresh(bool)",
        "updateTimer()",
        "saveTrends(QString,double)",
        "responseSaveTrendConfiguration(QString,qint16)",
        "requestTrendConfiguration(QString)",
        "addFile(QString,qint16,QByteArray)",
        "updateRulerPlotArea()",
        "setRulerVisible(bool)",
        "updateRulers()",
        "clear()",
        "getTrendRefsAndInfo()",
        "responseTrendRefsAndInfo(qint16,QByteArray)",
        "launchTrendSettings(int)",
        "setShowReducedValues(bool)",
        "setShowDataPoints(bool)",
    };
    // methodOffset() skips the inherited methods, so the first slot of the table has to be the
    // view's own first method. Moc lists signals ahead of slots, so a signal added to the view
    // would move every entry. Slots added after the last one here do not disturb the check.
    const QMetaObject &meta = SmartTrendView::staticMetaObject;
    // An unknown signature gives index -1, which matches no position. The message names the first
    // entry that is out of place.
    for (int i = 0; i < int(std::size(table)); ++i)
        QVERIFY2(meta.indexOfSlot(QMetaObject::normalizedSignature(table[i])) ==
                     meta.methodOffset() + i,
                 table[i]);
}

void tst_SmartTrendView::addTrendAsksWithFourFilterItemsThenTheEndMarker_data()
{
    QTest::addColumn<bool>("digital");
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<QString>("groupBy");
    // The view is made 600 pixels wide in the test, and two values per pixel make 1200.
    QTest::newRow("reduced values: two per pixel") << false << true << s("GroupBy|1200");
    QTest::newRow("reduced values off") << false << false << s("GroupBy|0");
    // Reduction is switched on in this row, yet the group size stays 0: being digital outweighs
    // the setting.
    QTest::newRow("a digital curve asks for everything") << true << true << s("GroupBy|0");
}

void tst_SmartTrendView::addTrendAsksWithFourFilterItemsThenTheEndMarker()
{
    QFETCH(bool, digital);
    QFETCH(bool, reduced);
    QFETCH(QString, groupBy);
    SmartTrendBench bench;
    QVERIFY(bench.connectLink());
    // With the end marker unanswered the batch stays open, which is why requestCount is still 1 at
    // the end of the test.
    bench.ignoreEndMarkers();
    SmartTrendView view(bench.client, &bench.store, s("North"), &bench.owner);
    // This view is not shown, so no layout passes its size on to the chart. Both are sized by hand
    // to get the 600 pixels behind "GroupBy|1200".
    view.resize(600, 300);
    view.chart()->resize(600, 300);
    if (reduced) {
        view.setShowReducedValues(true);
        QTest::qWait(0); // lets the queued refetch of no curves pass
    }
    view.addTrend(s("12.LEVEL"), s("12"), 1, s("Level"), s("0"), s("3"), curveBlue, true,
                  digital, QString());
    QVERIFY(bench.sync());
    // The request reaches half the shown period beyond it on both sides. For one day that is 43200
    // seconds, so 4 March 12:00 to 5 March 12:00 is asked as 4 March 00:00 to 6 March 00:00.
    QCOMPARE(bench.filters(),
             (QList<QStringList>{{s("TrendRef|12.LEVEL"),
                                  s("BeginDate|") + stamp(viewTestStart.addDays(-1).addSecs(-43200)),
                                  s("EndDate|") + stamp(viewTestStart.addSecs(43200)), groupBy}}));
    // Keeps just the data requests and end markers, in order of arrival. The marker has to come
    // last, since its answer tells the view that the data before it has been handled.
    QList<quint16> numbers;
    for (const ReceivedRequest &request : bench.server.requests())
        if (request.number == 292 || request.number == 215)
            numbers.append(request.number);
    QCOMPARE(numbers, (QList<quint16>{292, 215}));
    QCOMPARE(view.requestCount(), 1);
    // Its own station's curve is named by its description alone in a station graph only.
    QCOMPARE(view.series(1)->name(), s("Gemaal Noord-Level"));
}

void tst_SmartTrendView::aNewPeriodAsksOnlyTheMissingSide()
{
    SmartTrendBench bench;
    QVERIFY(bench.connectLink());
    bench.answerEndMarkers();
    SmartTrendView view(bench.client, &bench.store, s("North"), &bench.owner);
    view.resize(600, 300);
    bench.owner.show(); // the chart lays itself out on the screen
    QVERIFY(QTest::qWaitForWindowExposed(&bench.owner));
    // The first period is 10:00 to 12:00, and the samples below fill it up to its end.
    const QDateTime ten(viewTestStart.date(), QTime(10, 0));
    view.setNewDates(ten, ten.addSecs(7200));
    view.addTrend(s("A"), s("12"), 1, s("A"), s("0"), s("3"), curveBlue, true, false, QString());
    // The samples go straight into the slot, so this test needs no scripted data answer.
    view.receiveSmartTrendData(0, 0, sampleBody("A", ten, {{0, 1}, {3600, 2}, {7200, 1.5}}));
    // The batch has to be closed before the next period is set; during an open batch the new
    // period would be held back.
    QTRY_COMPARE(view.requestCount(), 0);
    const int asked = bench.server.requests(292).size();

    // The period moves on one hour, to 11:00 to 13:00. With a margin of half its two hours the
    // request ends at 14:00, and it starts at 12:00, where the old period and its samples ended,
    // instead of at 10:00.
    view.setNewDates(ten.addSecs(3600), ten.addSecs(3 * 3600));
    QVERIFY(bench.sync());
    QCOMPARE(bench.filters(asked),
             (QList<QStringList>{{s("TrendRef|A"), s("BeginDate|20240305120000"),
                                  s("EndDate|20240305140000"), s("GroupBy|0")}}));
}

void tst_SmartTrendView::aPeriodSetDuringABatchFollowsWhenItCloses()
{
    SmartTrendBench bench;
    QVERIFY(bench.connectLink());
    // The unanswered marker of addTrend keeps the batch open, so the period set next has to wait.
    bench.ignoreEndMarkers();
    SmartTrendView view(bench.client, &bench.store, s("North"), &bench.owner);
    view.addTrend(s("A"), s("12"), 1, s("A"), s("0"), s("3"), curveBlue, true, false, QString());
    const QDateTime begin = viewTestStart.addDays(-3);
    view.setNewDates(begin, begin.addDays(1));
    QDateTime shownBegin;
    QDateTime shownEnd;
    view.getPeriod(shownBegin, shownEnd);
    QCOMPARE(shownBegin, viewTestStart.addDays(-1)); // not yet
    QCOMPARE(view.timeAxis()->min(), viewTestStart.addDays(-1));

    // Plays the server's answer to the end marker, addressed to this view by its widget number. It
    // comes in through the event loop, hence the waiting compare below.
    bench.server.push({FrameWriter::frame(215, view.widgetRef())});
    QTRY_COMPARE(view.timeAxis()->min(), begin);
    view.getPeriod(shownBegin, shownEnd);
    QCOMPARE(shownEnd, begin.addDays(1));
    // One request came from addTrend, the second from the period that was kept waiting.
    QTRY_COMPARE(bench.server.requests(292).size(), 2);
    // The period begins on 2 March at 12:00, and half a day of margin puts the request at 2 March
    // 00:00.
    QCOMPARE(bench.filters(1).value(0).value(1), s("BeginDate|") + stamp(begin.addSecs(-43200)));
}

/// A year is asked in one request per curve, for the whole range: the progress steps with
/// every curve answered and hides once, when the end marker after the last one is back.
void tst_SmartTrendView::aYearIsOneRequestPerCurveAndTheProgressStepsPerCurve()
{
    SmartTrendBench bench;
    QVERIFY(bench.connectLink());
    bench.answerEndMarkers();
    // Answers each data request with one sample of value 1 at the begin time asked for. mid(9) and
    // mid(10) cut off "TrendRef|" and "BeginDate|", so the body becomes for example
    // "A;20240304000000|1". The widget number is echoed to bring the answer back to the view that
    // asked.
    bench.server.respondTo(292, [](const ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 widget = reader.readInt16();
        reader.readInt16();
        reader.readInt16();
        const QStringList filter = reader.readStringList();
        const QByteArray body =
            filter.value(0).mid(9).toLatin1() + ';' + filter.value(1).mid(10).toLatin1() + "|1";
        return QList<QByteArray>{FrameWriter::frame(293, widget, qint16(0), qint16(0), body)};
    });
    SmartTrendView view(bench.client, &bench.store, s("North"), &bench.owner);
    view.addTrend(s("A"), s("12"), 1, s("A"), s("0"), s("3"), curveBlue, true, false, QString());
    view.addTrend(s("B"), s("12"), 2, s("B"), s("0"), s("3"), curveBlue, true, false, QString());
    // The batches of the two addTrend calls have to be finished and their log entries cleared;
    // otherwise their requests and progress steps would be counted with those of the year.
    QTRY_COMPARE(view.requestCount(), 0);
    QVERIFY(bench.sync());
    const int asked = bench.server.requests(292).size();
    bench.log.clear();

    const QDateTime end = viewTestStart;
    const QDateTime begin = end.addYears(-1);
    view.setNewDates(begin, end);
    // Hiding is the last progress call of a batch, so once it is logged the requests and steps
    // compared below are complete.
    QTRY_VERIFY(bench.log.contains(s("updateProgressBar:,-1")));
    // Half a year before the year up to its end, once for each curve.
    const QString from = s("BeginDate|") + stamp(begin.addSecs(-begin.secsTo(end) / 2));
    const QString until = s("EndDate|") + stamp(end);
    // The fourth item is copied from the request itself, so the group size is not checked here.
    // The size compare ahead of it makes sure that filters[0] and filters[1] exist.
    const QList<QStringList> filters = bench.filters(asked);
    QCOMPARE(filters.size(), 2);
    QCOMPARE(filters.value(0), (QStringList{s("TrendRef|A"), from, until, filters[0].value(3)}));
    QCOMPARE(filters.value(1), (QStringList{s("TrendRef|B"), from, until, filters[1].value(3)}));
    // Two curves make steps of 50 percent: 0 at the start, 50 after the first answer, 100 after
    // the second. Comparing the whole list also shows that the progress is hidden just once.
    QCOMPARE(
        bench.log.filter(QRegularExpression(s("^updateProgressBar:"))),
        (QStringList{s("updateProgressBar:Receiving trenddata,0"),
                     s("updateProgressBar:Receiving trenddata,50"),
                     s("updateProgressBar:Receiving trenddata,100"), s("updateProgressBar:,-1")}));
}

void tst_SmartTrendView::aWithheldEndMarkerTimesOut()
{
    SmartTrendBench bench;
    QVERIFY(bench.connectLink());
    bench.ignoreEndMarkers();
    SmartTrendView view(bench.client, &bench.store, s("North"), &bench.owner);
    view.addTrend(s("A"), s("12"), 1, s("A"), s("0"), s("3"), curveBlue, true, false, QString());
    // The bench clock is moved by hand and the check is called directly, so the test does not wait
    // a real minute. One second before the limit the batch must still be open; at the limit itself
    // it closes.
    bench.clock.advanceSeconds(SmartTrendView::batchTimeoutSeconds - 1);
    view.checkBatchTimeout();
    QCOMPARE(view.requestCount(), 1);
    // Has to be set before the check that logs the warning. Qt Test also fails the test if the
    // expected message does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(s("closed after 60 s")));
    bench.clock.advanceSeconds(1);
    view.checkBatchTimeout();
    QCOMPARE(view.requestCount(), 0);
    QTRY_VERIFY(bench.log.contains(s("updateProgressBar:,-1")));

    // A reconnect forgets a batch whose answers went with the old connection.
    view.setNewDates(viewTestStart.addDays(-5), viewTestStart.addDays(-4));
    QCOMPARE(view.requestCount(), 1);
    // Emitting the signal stands for a reconnect; the connection of the bench itself stays up.
    emit bench.client->connectedToServer();
    QCOMPARE(view.requestCount(), 0);
}

void tst_SmartTrendView::answersFollowTheReferenceSetLater()
{
    // Without client, store and owner the view can still hold curves and take answers, which is
    // enough to test how an answer finds its curve.
    SmartTrendView view(nullptr, nullptr, s("North"), nullptr);
    view.addTrend(s("OLD"), QString(), 1, s("A"), s("0"), s("3"), curveBlue, true, false,
                  QString());
    view.setTrendRef(1, s("NEW"));
    view.receiveSmartTrendData(0, 0, sampleBody("OLD", viewTestStart.addSecs(-60), {{0, 1}}));
    // An answer is matched by the reference at the start of its body. Once the curve is renamed,
    // data for the old reference must be dropped and not land in it.
    QCOMPARE(view.trend(1)->samplesByDay.size(), 0);
    view.receiveSmartTrendData(0, 0, sampleBody("NEW", viewTestStart.addSecs(-60), {{0, 2}}));
    QCOMPARE(view.trend(1)->samplesByDay.size(), 1);
    QCOMPARE(view.series(1)->objectName(), s("NEW"));
}

void tst_SmartTrendView::aNumberInUseReplacesItsCurve()
{
    SmartTrendView view(nullptr, nullptr, s("North"), nullptr);
    view.addTrend(s("A"), QString(), 1, s("A"), s("0"), s("3"), curveBlue, true, false, QString());
    view.addTrend(s("B"), QString(), 1, s("B"), s("0"), s("3"), Qt::red, true, false, QString());
    // Replacing must take away both the old series and its value axis; a leftover axis would use
    // up room beside the plot.
    QCOMPARE(view.chart()->series().size(), 1);
    QCOMPARE(view.chart()->axes(Qt::Vertical).size(), 1);
    QCOMPARE(view.trend(1)->trendRef(), s("B"));
    // The old reference no longer reaches the new curve.
    view.receiveSmartTrendData(0, 0, sampleBody("A", viewTestStart.addSecs(-60), {{0, 1}}));
    QCOMPARE(view.trend(1)->samplesByDay.size(), 0);
}

void tst_SmartTrendView::aFlickCoastsAndThenAsksOnce()
{
    SmartTrendBench bench;
    QVERIFY(bench.connectLink());
    bench.answerEndMarkers();
    SmartTrendView view(bench.client, &bench.store, s("North"), &bench.owner);
    bench.owner.resize(964, 400);
    view.resize(964, 400);
    bench.owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.owner));
    view.addTrend(s("A"), s("12"), 1, s("A"), s("0"), s("3"), curveBlue, true, false, QString());
    QTRY_COMPARE(view.requestCount(), 0);

    // Sends a mouse event straight to the viewport, where a graphics view receives its input. On a
    // release the left button is the one that changed, but it no longer counts as held down.
    const auto mouse = [&view](QEvent::Type type, const QPoint &at) {
        QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    };
    const QPoint from = view.chart()->plotArea().center().toPoint();
    // The drag covers 40 pixels in 20 ms of bench time, so 2 pixels per ms. The release comes at
    // the time and place of the last move, so the hand does not seem to have paused. Dragging to
    // the left brings later times into view.
    mouse(QEvent::MouseButtonPress, from);
    bench.clock.advanceMs(10);
    mouse(QEvent::MouseMove, from - QPoint(20, 0));
    bench.clock.advanceMs(10);
    mouse(QEvent::MouseMove, from - QPoint(40, 0));
    mouse(QEvent::MouseButtonRelease, from - QPoint(40, 0));
    QVERIFY(view.isCoasting());
    QTRY_COMPARE(view.requestCount(), 0); // the release asked for the period it left
    QVERIFY(bench.sync());
    // Counted after the request that the release caused, so that the last compare sees just what
    // the coasting adds.
    const int asked = bench.server.requests(292).size();
    QDateTime released;
    QDateTime end;
    view.getPeriod(released, end);

    int steps = 0;
    // The timer steps are made by hand, each with its interval added to the clock. The limit of
    // 1000 ends the loop if the speed does not die out.
    while (view.isCoasting() && steps < 1000) {
        bench.clock.advanceMs(SmartTrendView::kineticIntervalMs);
        view.kineticTimerEvent();
        ++steps;
    }
    // 2 px/ms coasts like the trend graph, until a step would move less than 0.005 pixels.
    QCOMPARE(steps, 136);
    QDateTime coasted;
    view.getPeriod(coasted, end);
    QVERIFY(coasted > released.addSecs(1000)); // on past the release, later in time
    QVERIFY(bench.sync());
    QCOMPARE(bench.server.requests(292).size(), asked + 1); // none while coasting, one after
}

void tst_SmartTrendView::nineOldRecordsFillLeftThenRight()
{
    SmartTrendBench bench;
    // The store knows just T1, so its description and two decimals can be checked below; the
    // records themselves carry neither.
    bench.addStation("7", 7, "North", {s("T1|Level|m|0|3|2")});
    SmartTrendView view(nullptr, &bench.store, s("North levels"), &bench.owner);
    QStringList records;
    // arg() replaces both places of %1, so record 3 starts with "T3;3;".
    for (int n = 1; n <= 9; ++n)
        records.append(QStringLiteral("T%1;%1;#0000ff;0.000000;10.000000;0;7;0;").arg(n));
    // Type 6 comes with a compressed body, type 0 elsewhere in these tests with plain text. The
    // header holds the days, two times and the title, and the records follow, separated by "|".
    view.addFile(s("North levels"), 6,
                 qCompress("0;000000;000000;Levels|" + records.join(s("|")).toLatin1()));
    // The old records name no side. The first four curves go left and the next four right; the
    // ninth finds both sides full and gets no axis side.
    QCOMPARE(sidesOf(view), (QStringList{s("L"), s("L"), s("L"), s("L"), s("R"), s("R"), s("R"),
                                         s("R"), s("-")}));
    QCOMPARE(view.title(), s("Levels"));
    QCOMPARE(view.refreshDays(), 1); // "0" days shows one
    QCOMPARE(view.trend(1)->description(), s("Level"));
    QCOMPARE(view.trend(1)->decimals(), 2);
    QCOMPARE(view.configRecords().size(), 9);
    // An ordinary graph tells its owner exactly once that it is loaded; a station graph does not
    // do so at all.
    QCOMPARE(bench.log.filter(QRegularExpression(s("^setupTrends"))),
             QStringList{s("setupTrendsFromTrendArea:North levels")});

    // A text without header loads nothing and leaves nothing.
    view.addFile(s("North levels"), 0, "|T1;1;#0000ff;0;10;0;7;0;");
    // The nine curves of the earlier load must be gone too, so a text that cannot be read leaves
    // an empty graph and not the old one.
    QVERIFY(!view.hasTrend(1));
    QCOMPARE(view.chart()->series().size(), 0);
}

void tst_SmartTrendView::aStationGraphLoadsWithoutTellingTheOwner()
{
    SmartTrendBench bench;
    QVERIFY(bench.connectLink());
    bench.ignoreEndMarkers();
    // Station 12 has no trend list yet: the view asks for the lists, then for its graph.
    SmartTrendView view(bench.client, &bench.store, s("GRAPHMODULE 012"), &bench.owner);
    QVERIFY(bench.sync());
    QCOMPARE(bench.server.requests(323).size(), 1);
    // The graph has to wait for the lists, since the description, unit and decimals of its curves
    // come from there.
    QCOMPARE(bench.server.requests(144).size(), 0);
    // The answer is made of groups: a station number, the number of items, then the items. Here it
    // is station 12 with one item.
    view.responseTrendRefsAndInfo(0, "12;1;12.LEVEL|Level|m|0|3|2");
    QVERIFY(bench.sync());
    QCOMPARE(bench.server.requests(144).size(), 1);
    view.addFile(s("GRAPHMODULE 012"), 0, "1;000000;000000|12.LEVEL;1;#0000ff;0;3;1;12;0;");
    QVERIFY(view.hasTrend(1));
    QCOMPARE(view.series(1)->name(), s("Level")); // its own station goes unnamed
    QVERIFY(bench.log.filter(QRegularExpression(s("^setupTrends"))).isEmpty());
    // Loading a station graph leaves automatic refresh switched on.
    QVERIFY(view.autoRefresh());
}

void tst_SmartTrendView::anUntouchedGraphSavesItsRecordsAsLoaded()
{
    SmartTrendBench bench;
    QVERIFY(bench.connectLink());
    bench.ignoreEndMarkers();
    // T1 has two decimals here while its record below holds six. Writing the range back from the
    // rounded curve would change the text.
    bench.addStation("7", 7, "North", {s("T1|Level|m|0|3|2"), s("T2|Pump||0|1|0")});
    SmartTrendView view(bench.client, &bench.store, s("GRAPHMODULE 007"), &bench.owner);
    view.resize(600, 300);
    // A range with more decimals than a curve holds, automatic scale, a colour in capitals, a
    // meta tag and a help line's value with more decimals: saved untouched, as loaded.
    const QStringList records{s("T1;1;#0000FF;0.123456;1234.567749;1;7;0;;0;1;0;1"),
                              s("T2;2;#00ff00;0.000000;10.000000;0;7;1;ALARM;1;0;0;1"),
                              s(";9;#000000;0.000000;3.000000;0;7;0;;0;1;0;1.234567;Limit;1")};
    const QByteArray file = (s("1;000000;000000|") + records.join(QLatin1Char('|'))).toLatin1();
    view.addFile(s("GRAPHMODULE 007"), 0, file);
    view.saveTrends(s("GRAPHMODULE 007"), 1);

    QTRY_COMPARE(bench.server.requests(142).size(), 1);
    // A save request holds a 16-bit number, the graph's name, another 16-bit number and the
    // compressed text, and has to be read in that order.
    wire::FrameReader reader = bench.server.requests(142).first().reader();
    reader.readInt16();
    reader.readString();
    reader.readInt16();
    const QString text = QString::fromLatin1(qUncompress(reader.readByteArray()));
    // The header is left out of the compare, because saving writes it anew; the records must match
    // character for character.
    QCOMPARE(text.split(QLatin1Char('|')).mid(1), records);
}

void tst_SmartTrendView::theSettingsDialogSavesUnderTheGraphsName()
{
    SmartTrendBench bench;
    QVERIFY(bench.connectLink());
    bench.ignoreEndMarkers();
    bench.addStation("7", 7, "North",
                     {s("T1|Level|m|0|3|2"), s("T2|Flow|m3/h|0|500|1"), s("T3|Pump||0|1|0")});
    ScriptedPrompter prompter;
    SmartTrendView view(bench.client, &bench.store, s("GRAPHMODULE 007"), &bench.owner);
    view.resize(600, 300);
    view.addFile(s("GRAPHMODULE 007"), 0,
                 "1;000000;000000|T1;1;#0000ff;0;3;1;7;0;;1;0;0;1|T2;2;#00ff00;0;500;1;7;0;;1;0;"
                 "0;1");
    QCOMPARE(sidesOf(view), (QStringList{s("L"), s("L")}));
    // The end marker of the load stays unanswered here, so the counters are reset by hand before
    // the dialog is opened.
    view.resetRequestCounters();
    // The answer has to be set before the dialog opens, because launchTrendSettings runs it. The
    // controls are found by object name, so renaming one in the form breaks this test.
    prompter.answerDialog([](QDialog &dialog) {
        auto *combo = dialog.findChild<QComboBox *>(s("cbTrend3"));
        combo->setCurrentIndex(combo->findText(s("Pump")));
        dialog.findChild<QSpinBox *>(s("sbDays"))->setValue(2);
        dialog.findChild<QPushButton *>(s("okButton"))->click();
        return dialog.result();
    });
    view.launchTrendSettings(7);

    QTRY_COMPARE(bench.server.requests(142).size(), 1);
    wire::FrameReader reader = bench.server.requests(142).first().reader();
    reader.readInt16();
    QCOMPARE(reader.readString(), s("GRAPHMODULE 007"));
    reader.readInt16();
    const QString text = QString::fromLatin1(qUncompress(reader.readByteArray()));
    // The header shows the 2 days chosen in the dialog and the noon of the bench clock as both
    // times. There is no title, so "|" follows at once.
    QVERIFY2(text.startsWith(s("2;120000;120000|")), qPrintable(text));
    QCOMPARE(view.trend(3)->trendRef(), s("T3"));
    // Pages 1 and 2 were left untouched: their curves keep the left axis, which the form has no
    // control for. The new curve takes the form's side.
    const QStringList sides = sidesOf(view);
    QCOMPARE(sides.mid(0, 2), (QStringList{s("L"), s("L")}));
    QVERIFY(sides.value(2) != s("L"));
    const QtCharts::QValueAxis *axis = view.valueAxis(3);
    QVERIFY(axis);
    QVERIFY(!axis->isVisible() || axis->alignment() == Qt::AlignRight);
    QCOMPARE(view.refreshDays(), 2);
}

void tst_SmartTrendView::theTrendListsRefillAndEmptyStations()
{
    SmartTrendBench bench;
    bench.addStation("12", 12, "Gemaal Noord", {s("12.OLD|Old|m|0|1|0")});
    SmartTrendView view(nullptr, &bench.store, s("North"), nullptr);
    // Station 99 is unknown: its items are skipped and the groups after it still read.
    view.responseTrendRefsAndInfo(
        6, qCompress("99;1;99.X|X|m|0|1|0;12;2;12.A|A|m|0|1|0;12.B|B|m|0|1|1;13;0"));
    // The new list takes the place of the old one: 12.OLD is gone and not kept beside the new
    // items.
    QCOMPARE(bench.store.station(s("12")).secondList(),
             (QStringList{s("12.A|A|m|0|1|0"), s("12.B|B|m|0|1|1")}));
    // A count of 0 is an answer too: it empties the list, which held 13.OLD before.
    QCOMPARE(bench.store.station(s("13")).secondListCount(), 0);
}

void tst_SmartTrendView::savesHeaderWithTitleOnlyWhenSet()
{
    SmartTrendBench bench;
    QVERIFY(bench.connectLink());
    SmartTrendView view(bench.client, &bench.store, s("North"), &bench.owner);
    // This overload draws a fixed value without a server reference; the number 1.5 comes first
    // where the other one takes the reference.
    view.addTrend(qreal(1.5), 9, s("0"), s("3"), Qt::red, false, QString());
    view.setTitle(QString());
    // The days are written as short as they can be, 7 as "7" and 1.5 as "1.5". An empty title adds
    // no fourth field, not even its semicolon.
    view.saveTrends(s("001_a"), 7);
    view.setTitle(s("Levels"));
    view.saveTrends(s("001_b"), 1.5);
    QTRY_COMPARE(bench.server.requests(142).size(), 2);
    QStringList headers;
    for (const ReceivedRequest &request : bench.server.requests(142)) {
        wire::FrameReader reader = request.reader();
        reader.readInt16();
        reader.readString();
        reader.readInt16();
        headers.append(QString::fromLatin1(qUncompress(reader.readByteArray())).section(QLatin1Char('|'), 0, 0));
    }
    QCOMPARE(headers, (QStringList{s("7;120000;120000"), s("1.5;120000;120000;Levels")}));
    // In the export list the same fixed value has two decimals: 1.5 becomes "1.50".
    QCOMPARE(view.trendExportList(), s("Fixed Value|1.50"));
}

// Under a station picture the graph gets what the picture leaves; squeezed, the chart elided its
// axis labels to "...".
void tst_SmartTrendView::aStationGraphKeepsRoomForItsLabels()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *picture = new QWidget;
    // The picture wants all the room and is the one widget with a stretch, so in a window of 150
    // pixels the graph keeps no more than it insists on itself.
    picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(picture, 1);
    auto *graph = new SmartTrendView(nullptr, nullptr, s("GRAPHMODULE 012"));
    layout->addWidget(graph);
    window.resize(800, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The limit is counted in lines of the graph's own font, so it holds for any font size or
    // screen.
    const int line = QFontMetrics(graph->font()).height();
    constexpr int plotLines = 4;
    QTRY_VERIFY(graph->chart()->plotArea().height() >= plotLines * line);
}

void tst_SmartTrendView::axisLabelsUnderAPictureAreWhole()
{
    // The size the graph under the demo's station picture gets at 1280 x 800.
    SmartTrendView view(nullptr, nullptr, s("GRAPHMODULE 012"));
    SmartTrendView *graph = &view;
    view.resize(986, 227);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    graph->addTrend(s("T1"), s("L1"), 1, s("Niveau"), s("0"), s("3"), Qt::blue, false, false, {});
    graph->addTrend(s("T2"), s("L2"), 2, s("Debiet"), s("0"), s("1"), Qt::green, true, false, {});
    // Both axes stand on the right, so the labels of two scales have to fit on the same side.
    graph->setTrendAxisSides(1, false, true);
    graph->setTrendAxisSides(2, false, true);
    // The axis added last belongs to curve 2, the flow.
    auto *axis = qobject_cast<QtCharts::QValueAxis *>(graph->chart()->axes(Qt::Vertical).constLast());
    QVERIFY(axis);
    // An autoscale to a flow of about 920 picks ten intervals, too many for a low plot.
    axis->setRange(0, 919.96);
    axis->applyNiceNumbers();
    // Looks for shortened labels in the scene itself, since a text that is cut off shows up there
    // as "...". Hidden items are skipped. The cast is dynamic because a scene holds items of many
    // kinds.
    const auto elidedLabels = [graph] {
        QStringList elided;
        for (QGraphicsItem *item : graph->scene()->items()) {
            auto *text = dynamic_cast<QGraphicsTextItem *>(item);
            if (text && item->isVisible() && text->toPlainText().contains(QLatin1String("...")))
                elided << text->toPlainText();
        }
        return elided;
    };
    // Ten intervals need eleven ticks. On the low plot the view must bring that number down before
    // the labels fit, and it does so through the event loop, hence the waiting compare.
    QTRY_VERIFY(axis->tickCount() < 11);
    QTRY_COMPARE(elidedLabels(), QStringList());

    // With enough height all eleven ticks must come back, so thinning them out must not lose the
    // number first chosen.
    view.resize(986, 900);
    QTRY_COMPARE(axis->tickCount(), 11);
    QTRY_COMPARE(elidedLabels(), QStringList());
}

// Provides main() with the QApplication that the widgets need. The moc output is included below it
// because the Q_OBJECT classes are declared in this source file and not in a header.
QTEST_MAIN(tst_SmartTrendView)
#include "tst_smarttrendview.moc"
