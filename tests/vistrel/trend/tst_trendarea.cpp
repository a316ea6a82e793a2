// Copyright (c) Vistrel developers
// The plot area against a scripted server, with an owner that records what it is told: the
// requests of a batch, the answers that fill and scale the curves, the end marker and its
// time-out, the stations' trend lists and the painted graph.
#include "trend/trendarea.h"

#include "answerslots.h"
#include "calllog.h"
#include "core/clock.h"
#include "data/dbmemory.h"
#include "displaylinkbench.h"
#include "fakeserver.h"
#include "net/tcpclient.h"
#include "trend/plotruler.h"
#include "trend/trend.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"
#include "testtext.h"

#include <QFont>
#include <QImage>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <algorithm>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {

const QDateTime startOfTest(QDate(2024, 3, 5), QTime(10, 0));
const QColor blue(0, 0, 255);

} // namespace

/// The window around a plot area: records every call by name, "slot:argument,argument".
class RecordingOwner : public QWidget
{
    Q_OBJECT
public:
    explicit RecordingOwner(CallLog *log)
        : m_log(log)
    {}
    QStringList calls(const char *slot) const
    {
        return m_log->filter(
            QRegularExpression(QLatin1Char('^') + QLatin1String(slot) + QLatin1Char(':')));
    }

public slots:
    void updateProgressBar(const QString &text, int percent)
    {
        record("updateProgressBar", {text, QString::number(percent)});
    }
    void changeTrendMinMax(int iTrendNr, const QString &szMin, const QString &szMax,
                           bool bAutoScale)
    {
        record("changeTrendMinMax",
               {QString::number(iTrendNr), szMin, szMax, bAutoScale ? s("true") : s("false")});
    }
    void setNewDates(const QDateTime &begin, const QDateTime &end)
    {
        record("setNewDates", {begin.toString(Qt::ISODate), end.toString(Qt::ISODate)});
    }
    void updateRulerValues(int iTrendNr, const QString &qsValue1, const QString &qsValue2)
    {
        record("updateRulerValues", {QString::number(iTrendNr), qsValue1, qsValue2});
    }
    void responseSaveTrendConfiguration(const QString &fileName, qint16 iStatus)
    {
        record("responseSaveTrendConfiguration", {fileName, QString::number(iStatus)});
    }

private:
    void record(const char *slot, const QStringList &arguments)
    {
        m_log->append(QLatin1String(slot) + QLatin1Char(':') + arguments.join(QLatin1Char(',')));
    }
    CallLog *m_log;
};

/// A server link to a scripted server, a data store with station 12 and a user, a fixed clock.
class TrendBench
{
public:
    TrendBench()
        : client(new TcpClient(&store, &mainWindow))
    {
        server.listen();
        // Requests the tests do not answer: trend lists, graph configurations and comments.
        for (const quint16 number : {quint16(323), quint16(144), quint16(365)})
            server.respondTo(number, [](const ReceivedRequest &) { return QList<QByteArray>(); });
        StationEntry station;
        station.setNumber(s("12"));
        station.setName(s("Gemaal Noord"));
        store.setStation(s("12"), station);
        store.user().setId(7);
    }

    bool connectLink() { return displaylinkbench::connectLink(client, server); }
    /// The requests of a number after the first `skip`.
    QList<ReceivedRequest> received(quint16 number, int skip = 0) const
    {
        return server.requests(number).mid(skip);
    }
    /// The filter list of a data request (292 or 363).
    static QStringList filterOf(const ReceivedRequest &request)
    {
        wire::FrameReader reader = request.reader();
        reader.readInt16(); // the widget reference
        if (request.number == 292)
            reader.readInt16(); // the function
        reader.readInt16();     // the compression
        return reader.readStringList();
    }
    /// The numbers of the requests received from `first` on.
    QList<quint16> numbersFrom(int first) const
    {
        QList<quint16> numbers;
        for (const ReceivedRequest &request : server.requests().mid(first))
            numbers.append(request.number);
        return numbers;
    }
    /// Answers every end marker, as the server does after the data answers before it.
    void answerEndMarkers()
    {
        server.respondTo(215, [](const ReceivedRequest &request) {
            return QList<QByteArray>{FrameWriter::frame(215, request.reader().readInt16())};
        });
    }
    void ignoreEndMarkers()
    {
        server.respondTo(215, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    }
    /// How often the owner was told that a batch closed.
    int closes() const { return log.count(QStringLiteral("updateProgressBar:,-1")); }

    FixedClock clock{startOfTest};
    CallLog log;
    fake::FakeServer server;
    DBMemory store;
    QObject mainWindow;
    TcpClient *client; ///< owned by the main window double
    RecordingOwner owner{&log};
};

namespace {

// A body of samples: "stamp|value" from the stamps given as seconds after `from`.
QByteArray samples(const QString &reference, const QDateTime &from,
                   const QVector<QPair<int, double>> &values)
{
    QByteArray body = reference.toLatin1();
    for (const auto &sample : values) {
        body += ';' + from.addSecs(sample.first).toString(s("yyyyMMddHHmmss")).toLatin1() + '|' +
                QByteArray::number(sample.second);
    }
    return body;
}

// A curve of station 12 with the range 0 to 3.
void addCurve(TrendArea &area, const char *reference, int nr, bool autoScale = true,
              bool digital = false)
{
    area.addTrend(s(reference), s("12"), nr, s("Curve"), s("0"), s("3"), blue, autoScale, digital,
                  QString());
}

QByteArray dataAnswer(qint16 reference, const QByteArray &body, int compression = 6)
{
    return FrameWriter::frame(293, reference, qint16(0), qint16(compression),
                              fake::packed(body, compression));
}

} // namespace

class tst_TrendArea : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void offersEverySlotOfThePlotArea();
    void nameChoosesStationGraphOrValidationMode_data();
    void nameChoosesStationGraphOrValidationMode();
    void stationGraphAsksEachCurveForTheDayItLacks_data();
    void stationGraphAsksEachCurveForTheDayItLacks();
    void panResizeAndReducedValuesAskWhatTheyShould();
    void validationModeAsksForValidationData();
    void answersFillAndAutoscaleTheCurves();
    void theEndMarkerClosesTheBatchAndThePeriodAskedMeanwhileFollows();
    void aBatchWithoutItsEndMarkerClosesAfterTheTimeOut();
    void theStationGraphFollowsThePresentEveryHalfMinute();
    void answersReachTheCurvesOfTheirReferenceOnly();
    void validationAnswersMarkTheCurves();
    void readsTheStationsTrendLists_data();
    void readsTheStationsTrendLists();
    void withoutAServerLinkThePeriodFollowsEveryChange();
    void paintsCurvesAndValidationTicksInTheirPlace();
    void aWidgetTooSmallShowsOnlyTheBackgroundAndStillReportsRulers();
    void sendsACommentOnASample();
};

void tst_TrendArea::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_TrendArea::offersEverySlotOfThePlotArea()
{
    QCOMPARE(missingAnswerSlots(TrendArea::staticMetaObject, {131, 143, 215, 293, 324, 364, 366}),
             QStringList());
    const char *const table[] = {
        "kineticTimerEvent()",
        "receiveSmartTrendData(qint16,qint16,QByteArray)",
        "addTrend(QString,QString,int,QString,QString,QString,QColor,bool,bool,QString)",
        "addTrend(double,int,QString,QString,QColor,bool,QString)",
        "setNewDates(QDateTime,QDateTime)",
        "setNewCacheDates(QDateTime,QDateTime)",
        "saveTrends(QString,double,int)",
        "responseSaveTrendConfiguration(QString,qint16)",
        "requestTrendConfiguration(QString)",
        "addFile(QString,qint16,QByteArray)",
        "refreshPixmap()",
        "setRulerVisible(bool)",
        "requestEndTrendMarker()",
        "resetRequestCounters()",
        "RequestEndTrendMarker()",
        "zoomIn()",
        "zoomOut()",
        "zoomReset()",
        "launchTrendSettings(int)",
        "setLockPanX(bool)",
        "setLockPanY(bool)",
        "updateTimer()",
        "responseTrendRefsAndInfo(qint16,QByteArray)",
        "toggleAutoRefresh(bool)",
        "clear()",
        "setShowInvalidData(bool)",
        "setShowReducedValues(bool)",
        "setShowDataPoints(bool)",
        "setShowEvents(bool)",
        "updateRulers()",
        "getShowInvalidData()",
        "getShowReducedValues()",
        "getShowDataPoints()",
        "getShowEvents()",
        "doRequestSmartTrendData(QStringList)",
        "receiveValidationData(qint16,QByteArray)",
        "responseUpdateCorrectionData(QString,qint16)",
    };
    QStringList missing;
    for (const char *signature : table) {
        const int index = TrendArea::staticMetaObject.indexOfSlot(signature);
        if (index < 0)
            missing.append(QLatin1String(signature));
    }
    QCOMPARE(missing, QStringList());
    const QMetaMethod getter = TrendArea::staticMetaObject.method(
        TrendArea::staticMetaObject.indexOfSlot("getShowEvents()"));
    QCOMPARE(getter.returnType(), int(QMetaType::Bool));
}

void tst_TrendArea::nameChoosesStationGraphOrValidationMode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stationKey");
    QTest::addColumn<bool>("validation");
    QTest::addColumn<QList<quint16>>("requests");
    QTest::newRow("a station graph")
        << s("GRAPHMODULE 012") << s("012") << false << QList<quint16>{323, 144};
    QTest::newRow("exactly GRAPHMODULE: the layout, no station")
        << s("GRAPHMODULE") << QString() << true << QList<quint16>{144};
    QTest::newRow("digits right behind lose the first")
        << s("GRAPHMODULE12") << s("2") << false << QList<quint16>{144};
    QTest::newRow("a named graph") << s("North levels") << QString() << true << QList<quint16>{323};
    QTest::newRow("a new graph") << QString() << QString() << true << QList<quint16>{323};
}

void tst_TrendArea::nameChoosesStationGraphOrValidationMode()
{
    QFETCH(QString, name);
    QFETCH(QString, stationKey);
    QFETCH(bool, validation);
    QFETCH(QList<quint16>, requests);
    TrendBench bench;
    QVERIFY(bench.connectLink());

    TrendArea area(bench.client, &bench.store, name, &bench.owner);
    QCOMPARE(area.stationText(), stationKey);
    QCOMPARE(area.validationMode(), validation);
    QCOMPARE(area.autoRefresh(), name.startsWith(s("GRAPHMODULE")));
    QCOMPARE(area.title(), s("Graph"));
    QCOMPARE(area.endTime(), startOfTest);
    QCOMPARE(area.beginTime(), startOfTest.addDays(-1));
    QTRY_COMPARE(bench.numbersFrom(0), requests);
    const qint16 reference = area.widgetRef();
    QVERIFY(reference > 0);
    if (requests.contains(323)) {
        QCOMPARE(bench.server.requests(323).first().frame,
                 FrameWriter::frame(323, reference, qint16(-1), quint16(7)));
    }
    if (requests.contains(144)) {
        QCOMPARE(bench.server.requests(144).first().frame,
                 FrameWriter::frame(144, reference, name, qint16(-1)));
    }
}

void tst_TrendArea::stationGraphAsksEachCurveForTheDayItLacks_data()
{
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<QString>("analogGroupBy");
    QTest::newRow("reduced values on") << true << s("GroupBy|1200");
    QTest::newRow("reduced values off") << false << s("GroupBy|0");
}

void tst_TrendArea::stationGraphAsksEachCurveForTheDayItLacks()
{
    QFETCH(bool, reduced);
    QFETCH(QString, analogGroupBy);
    TrendBench bench;
    QVERIFY(bench.connectLink());
    bench.answerEndMarkers();
    bench.store.station(s("12")).appendToSecondList(s("L12|Level|m|0|3|2")); // no 323 then
    TrendArea area(bench.client, &bench.store, s("GRAPHMODULE 012"), &bench.owner);
    area.resize(600, 300);
    if (reduced) {
        area.setShowReducedValues(true);
        QCoreApplication::sendPostedEvents(); // asks again, for no curves yet
    }
    addCurve(area, "L12", 1);
    area.addTrend(s("P12"), s("12"), 2, s("Pump"), s("0"), s("1"), blue, true, true, QString());
    QTRY_COMPARE(bench.closes(), reduced ? 5 : 4); // every end marker closes a batch

    const int before = bench.server.requests().size();
    const QDateTime begin(QDate(2024, 3, 4), QTime(6, 0));
    area.setNewDates(begin, begin.addDays(1));
    QTRY_COMPARE(bench.numbersFrom(before), (QList<quint16>{292, 215, 292, 215}));
    const qint16 reference = area.widgetRef();
    const QList<ReceivedRequest> asked = bench.server.requests().mid(before);
    const auto frame = [&](const char *trend, const QString &groupBy) {
        const QString name = QLatin1String(trend);
        return FrameWriter::frame(292, reference, qint16(0), qint16(-1),
                                  QStringList{s("TrendRef|") + name, s("BeginDate|20240303180000"),
                                              s("EndDate|20240305060000"), groupBy,
                                              s("TrendNr|") + name});
    };
    QCOMPARE(asked.at(0).frame, frame("L12", analogGroupBy));
    QCOMPARE(asked.at(1).frame, FrameWriter::frame(215, reference));
    QCOMPARE(asked.at(2).frame, frame("P12", s("GroupBy|0")));
    QCOMPARE(asked.at(3).frame, FrameWriter::frame(215, reference));
    QTRY_VERIFY(bench.owner.calls("updateProgressBar").contains(s("updateProgressBar:,-1")));
    QVERIFY(bench.log.contains(s("updateProgressBar:Receiving trenddata,0")));
}

void tst_TrendArea::panResizeAndReducedValuesAskWhatTheyShould()
{
    TrendBench bench;
    QVERIFY(bench.connectLink());
    bench.answerEndMarkers();
    TrendArea area(bench.client, &bench.store, s("GRAPHMODULE 012"), &bench.owner);
    area.resize(600, 300);
    area.setShowReducedValues(true);
    QCoreApplication::sendPostedEvents(); // its request for no curves
    addCurve(area, "A", 1);
    QTRY_COMPARE(bench.closes(), 3); // the empty batch and both end markers of the curve
    // The curve holds half a day before the period up to its end.
    const QDateTime begin = area.beginTime();
    const QDateTime end = area.endTime();
    area.receiveSmartTrendData(0, 0,
                               samples(s("A"), begin, {{-43200, 1.0}, {0, 2.0}, {86400, 3.0}}));

    const auto ask = [&](const std::function<void()> &change) {
        const int asked = bench.server.requests(292).size();
        const int closes = bench.closes();
        change();
        if (!QTest::qWaitFor([&] { return bench.closes() > closes; }))
            return QStringList{s("the batch stays open")};
        QStringList ranges;
        for (const ReceivedRequest &request : bench.received(292, asked))
            ranges.append(TrendBench::filterOf(request).mid(1, 3).join(QLatin1Char(' ')));
        return ranges;
    };
    // An hour later: only the right side, from the last held stamp on.
    QCOMPARE(ask([&] { area.setNewDates(begin.addSecs(3600), end.addSecs(3600)); }),
             QStringList{s("BeginDate|20240305100000 EndDate|20240305230000 GroupBy|1200")});
    QVERIFY(!area.trendByNr(1)->resetPending);
    // One pixel wider: everything again, to replace what the curve holds.
    area.resize(601, 300);
    QCOMPARE(ask([&] { area.setNewDates(begin.addSecs(3600), end.addSecs(3600)); }),
             QStringList{s("BeginDate|20240303230000 EndDate|20240305110000 GroupBy|1202")});
    QVERIFY(area.trendByNr(1)->resetPending);
    // Reduced values, switched or set again as they are, ask everything again too.
    QCOMPARE(ask([&] { area.setShowReducedValues(false); }),
             QStringList{s("BeginDate|20240303230000 EndDate|20240305110000 GroupBy|0")});
    QCOMPARE(ask([&] { area.setShowReducedValues(false); }).size(), 1);
}

void tst_TrendArea::validationModeAsksForValidationData()
{
    TrendBench bench;
    QVERIFY(bench.connectLink());
    bench.ignoreEndMarkers();
    TrendArea area(bench.client, &bench.store, s("North levels"), &bench.owner);
    area.resize(600, 300);
    addCurve(area, "A", 1);
    QTRY_COMPARE(bench.server.requests(363).size(), 1);
    QCOMPARE(bench.server.requests(363).first().frame,
             FrameWriter::frame(363, area.widgetRef(), qint16(-1),
                                QStringList{s("TrendRef|A"), s("BeginDate|20240303220000"),
                                            s("EndDate|20240305220000"), s("GroupBy|0"),
                                            s("TrendNr|A"), s("AddValid|1")}));
    QVERIFY(bench.server.requests(292).isEmpty());
    QTRY_COMPARE(bench.server.requests(215).size(), 2); // its own and addTrend's
}

void tst_TrendArea::answersFillAndAutoscaleTheCurves()
{
    TrendBench bench;
    QVERIFY(bench.connectLink());
    bench.ignoreEndMarkers();
    bench.store.setMissingValue(s("-9999"));
    bench.server.respondTo(292, [](const ReceivedRequest &request) {
        const QStringList filter = TrendBench::filterOf(request);
        const QString reference = filter.value(0).mid(9);
        const QDateTime from = QDateTime::fromString(filter.value(1).mid(10), s("yyyyMMddHHmmss"));
        const QByteArray body =
            reference == s("L12") ? samples(reference, from, {{60, 1.2}, {120, 8.7}, {180, -9999}})
                                  : samples(reference, from, {{60, 0}, {120, 1}});
        return QList<QByteArray>{dataAnswer(request.reader().readInt16(), body)};
    });
    TrendArea area(bench.client, &bench.store, s("GRAPHMODULE 012"), &bench.owner);
    area.resize(600, 300);
    addCurve(area, "L12", 1);
    area.addTrend(s("P12"), s("12"), 3, s("Pump"), s("0"), s("1"), blue, true, true, QString());
    addCurve(area, "L12", 2, false);

    QTRY_COMPARE(area.trendByNr(1)->samplesByDay.size(), 3);
    QTRY_COMPARE(area.trendByNr(3)->samplesByDay.size(), 2);
    // The missing value stays out of the scale: 1.2 to 8.7 gives 1 to 9 in steps of 1.
    QTRY_VERIFY(bench.log.contains(s("changeTrendMinMax:1,1.00,9.00,true")));
    float min = 0.0F;
    float max = 0.0F;
    area.trendByNr(1)->getMinMax(min, max);
    QCOMPARE(max, 9.0F);
    // A digital curve takes its lane: curve 3 of 16 with a gap of 0.1.
    QTRY_VERIFY(bench.log.contains(s("changeTrendMinMax:3,-14.40,3.30,true")));
    // A curve without autoscale keeps its range; it is filled all the same.
    area.trendByNr(2)->getMinMax(min, max);
    QCOMPARE(max, 3.0F);
    QCOMPARE(area.trendByNr(2)->samplesByDay.size(), 3);
    QCOMPARE(bench.owner.calls("changeTrendMinMax").filter(s(":2,")), QStringList());
    // Progress while answers arrive: at once, a share of the requests of the open batch.
    QVERIFY(bench.log.contains(s("updateProgressBar:Receiving trenddata,33")));
    QCOMPARE(area.trendByNr(1)->dataBegin, area.beginTime());
}

void tst_TrendArea::theEndMarkerClosesTheBatchAndThePeriodAskedMeanwhileFollows()
{
    TrendBench bench;
    QVERIFY(bench.connectLink());
    bench.ignoreEndMarkers();
    TrendArea area(bench.client, &bench.store, s("North"), &bench.owner);
    area.resize(600, 300);
    addCurve(area, "A", 1);
    QTRY_COMPARE(bench.server.requests(215).size(), 2);
    QCOMPARE(area.requestsSent(), 1);

    // While the batch is open a new period waits; the last one asked wins.
    const QDateTime begin = area.beginTime();
    area.setNewDates(begin.addDays(-3), begin.addDays(-2));
    area.setNewDates(begin.addDays(-5), begin.addDays(-4));
    QCOMPARE(area.beginTime(), begin);

    bench.log.clear();
    area.requestEndTrendMarker(); // as answer 215 calls it
    QCOMPARE(area.beginTime(), begin.addDays(-5));
    QVERIFY(!area.pixmap().isNull());
    QCOMPARE(area.pixmap().size(), area.size());
    QTRY_COMPARE(bench.server.requests(363).size(), 2);
    QCOMPARE(TrendBench::filterOf(bench.server.requests(363).last()).value(1),
             s("BeginDate|") + begin.addDays(-5).addSecs(-43200).toString(s("yyyyMMddHHmmss")));
    QTRY_COMPARE(
        bench.owner.calls("updateProgressBar"),
        (QStringList{s("updateProgressBar:,-1"), s("updateProgressBar:Receiving trenddata,0")}));
    // The owner also hears the curve's values at the rulers after the repaint.
    QVERIFY(!bench.owner.calls("updateRulerValues").isEmpty());
}

void tst_TrendArea::aBatchWithoutItsEndMarkerClosesAfterTheTimeOut()
{
    TrendBench bench;
    QVERIFY(bench.connectLink());
    bench.ignoreEndMarkers();
    TrendArea area(bench.client, &bench.store, s("North"), &bench.owner);
    area.resize(600, 300);
    addCurve(area, "A", 1);
    const QDateTime begin = area.beginTime();
    area.setNewDates(begin.addDays(-2), begin.addDays(-1));
    QTRY_COMPARE(bench.server.requests(363).size(), 1);

    bench.clock.advanceSeconds(TrendArea::batchTimeoutSeconds - 1);
    area.checkBatchTimeout();
    QCOMPARE(area.requestsSent(), 1);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(s("closed after 60 s")));
    bench.clock.advanceSeconds(1);
    // The watch closes the batch within a second; the remembered period opens the next one.
    QTRY_COMPARE(bench.server.requests(363).size(), 2);
    QCOMPARE(area.beginTime(), begin.addDays(-2));
    QCOMPARE(area.requestsSent(), 1);
    QTRY_VERIFY(bench.log.contains(s("updateProgressBar:,-1")));
}

void tst_TrendArea::theStationGraphFollowsThePresentEveryHalfMinute()
{
    TrendBench bench;
    QVERIFY(bench.connectLink());
    bench.ignoreEndMarkers();
    TrendArea area(bench.client, &bench.store, s("GRAPHMODULE 012"), &bench.owner);
    area.resize(600, 300);
    const QList<QTimer *> timers = area.findChildren<QTimer *>();
    QVERIFY(std::any_of(timers.cbegin(), timers.cend(), [](const QTimer *timer) {
        return timer->isActive() && timer->interval() == TrendArea::refreshIntervalMs;
    }));
    addCurve(area, "L12", 1);
    QTRY_COMPARE(bench.server.requests(292).size(), 1);

    // Without days to show, and while the batch is open, the refresh does nothing.
    bench.clock.advanceSeconds(95);
    area.updateTimer();
    area.setPeriodDays(2);
    area.updateTimer();
    QCOMPARE(area.endTime(), startOfTest);
    area.requestEndTrendMarker(); // the end marker came back

    // Then it shows the last two days up to the present minute.
    area.updateTimer();
    const QDateTime minute = startOfTest.addSecs(60);
    QCOMPARE(area.endTime(), minute);
    QCOMPARE(area.beginTime(), minute.addDays(-2));
    QTRY_COMPARE(bench.server.requests(292).size(), 2);
    QCOMPARE(TrendBench::filterOf(bench.server.requests(292).last()).mid(1, 2),
             (QStringList{s("BeginDate|20240302100100"), s("EndDate|20240305100100")}));
    area.toggleAutoRefresh(false);
    QVERIFY(std::none_of(timers.cbegin(), timers.cend(), [](const QTimer *timer) {
        return timer->isActive() && timer->interval() == TrendArea::refreshIntervalMs;
    }));
}

void tst_TrendArea::answersReachTheCurvesOfTheirReferenceOnly()
{
    TrendBench bench;
    QVERIFY(bench.connectLink());
    bench.ignoreEndMarkers();
    TrendArea area(bench.client, &bench.store, s("GRAPHMODULE 012"), &bench.owner);
    addCurve(area, "A", 1, false);
    addCurve(area, "A", 2, false);
    addCurve(area, "B", 3, false);
    addCurve(area, "A", 3, false);
    area.addTrend(7.5, 9, s("0"), s("10"), blue, false, QString());
    area.addTrend(2.5, 9, s("0"), s("10"), blue, false, QString());
    QCOMPARE(area.trends().size(), 5);
    QCOMPARE(area.trendByNr(3)->trendRef(), s("B"));
    QTRY_VERIFY(bench.log.contains(s("changeTrendMinMax:9,0,10,false")));

    const QDateTime begin = area.beginTime();
    area.receiveSmartTrendData(0, 0, samples(s("A"), begin, {{10, 1.0}, {20, 2.0}}));
    QCOMPARE(area.trendByNr(1)->samplesByDay.size(), 2);
    QCOMPARE(area.trendByNr(2)->samplesByDay.size(), 2);
    QCOMPARE(area.trendByNr(3)->samplesByDay.size(), 0);
    area.receiveSmartTrendData(0, 0, samples(s("Z"), begin, {{10, 1.0}}));
    area.receiveSmartTrendData(0, 0, samples(QString(), begin, {{10, 1.0}}));
    area.receiveSmartTrendData(0, 0, QByteArray("A"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(s("compressed data claims")));
    area.receiveSmartTrendData(0, 1, QByteArray("not packed"));
    int stored = 0;
    for (const Trend *curve : area.trends())
        stored += curve->samplesByDay.size();
    QCOMPARE(stored, 4);
    QCOMPARE(area.answersReceived(), 5);
}

void tst_TrendArea::validationAnswersMarkTheCurves()
{
    TrendArea area(nullptr, nullptr, QString(), nullptr);
    addCurve(area, "A", 1);
    const QByteArray body = "A|head;20240305080000|1.5|0|1|0|0||||||;10|2.5|0|0|0|0|2.0|jan|"
                            "20240305090000|Manual||checked";
    area.receiveValidationData(-1, qCompress(body));
    const Trend &curve = *area.trendByNr(1);
    QCOMPARE(curve.samplesByDay.size(), 2);
    const QList<TrendSample> day = curve.samplesByDay.values(s("20240305"));
    QCOMPARE(day.value(1).isValid(), false);
    QCOMPARE(day.value(0).correctedValue, s("2.0"));
    QCOMPARE(day.value(0).comment, s("checked"));
    float min = 0.0F;
    float max = 0.0F;
    curve.getMinMax(min, max);
    QCOMPARE(min, 1.0F);
    QCOMPARE(max, 3.0F);
}

void tst_TrendArea::readsTheStationsTrendLists_data()
{
    QTest::addColumn<int>("compression");
    QTest::newRow("plain") << 0;
    QTest::newRow("compressed") << -1;
}

void tst_TrendArea::readsTheStationsTrendLists()
{
    QFETCH(int, compression);
    TrendBench bench;
    StationEntry other;
    other.setNumber(s("13"));
    other.setName(s("Gemaal Zuid"));
    other.appendToSecondList(s("old|entry"));
    bench.store.setStation(s("13"), other);
    TrendArea area(nullptr, &bench.store, QString(), &bench.owner);

    // Station 99 is unknown: its group is skipped with its entry, and the rest still read.
    area.responseTrendRefsAndInfo(
        qint16(compression),
        fake::packed("012;2;L12|Level|m|0|3|2;F12|Flow|m3/h|0|500|0;99;1;X|x;13;0", compression));
    QCOMPARE(bench.store.station(s("12")).secondList(),
             (QStringList{s("L12|Level|m|0|3|2"), s("F12|Flow|m3/h|0|500|0")}));
    QCOMPARE(bench.store.station(s("13")).secondList(), QStringList());
    QVERIFY(!bench.store.hasStation(s("99")));
    // A count beyond the text takes what there is, however large it is.
    area.responseTrendRefsAndInfo(0, "13;5;A|a");
    QCOMPARE(bench.store.station(s("13")).secondList(), QStringList{s("A|a")});
    area.responseTrendRefsAndInfo(0, "13;2147483647;B|b");
    QCOMPARE(bench.store.station(s("13")).secondList(), QStringList{s("B|b")});
}

void tst_TrendArea::withoutAServerLinkThePeriodFollowsEveryChange()
{
    TrendArea area(nullptr, nullptr, s("GRAPHMODULE 012"), nullptr);
    QCOMPARE(area.widgetRef(), qint16(0));
    addCurve(area, "A", 1);
    const QDateTime begin = area.beginTime();
    for (int day = 1; day <= 3; ++day) {
        area.setNewDates(begin.addDays(-day), begin.addDays(1 - day));
        QCOMPARE(area.beginTime(), begin.addDays(-day));
        QCOMPARE(area.requestsSent(), 0);
    }
}

void tst_TrendArea::paintsCurvesAndValidationTicksInTheirPlace()
{
    // 600 by 300 with the margins 64, 16, 64, 40: the plot runs from (64, 16) to (535, 259),
    // its curves from (72, 24) to (527, 251); with the event strip the plot ends 40 higher and
    // the strip lies at rows 269 to 286, unless the legend (two text lines high at the bottom)
    // would cover it: then both move up as far as that.
    CallLog log;
    RecordingOwner owner(&log);
    TrendArea area(nullptr, nullptr, QString(), &owner);
    area.resize(600, 300);
    QFont font = area.font();
    font.setPixelSize(6); // the legend from row 287 on
    area.setFont(font);
    area.setNewDates(startOfTest, startOfTest.addSecs(456 * 60)); // a minute a column
    area.addTrend(s("A"), s("12"), 1, s("Level"), s("0"), s("10"), blue, false, false, QString());
    area.receiveValidationData(0, "A;20240305100000|5|0|0|0|0||||||;110000|5|1|0|0|0||||||;"
                                  "170000|5|0|0|0|0||||||");
    area.refreshPixmap();
    QImage image = area.pixmap().toImage();
    const QRgb background = QGuiApplication::palette().color(QPalette::Window).rgb();
    const QRgb white = QColor(Qt::white).rgb();
    QCOMPARE(image.pixel(10, 10), background);
    QCOMPARE(image.pixel(100, 100), white);
    // The value 5 of 0 to 10 stands halfway: row 252 - 114.
    QCOMPARE(image.pixel(300, 138), blue.rgb());
    QCOMPARE(image.pixel(300, 137), white);

    area.setShowEvents(true);
    // Legend rows from 287 on: 188 rows of curves, row 212 - 94; the red tick at 11:00 in
    // column 72 + 60, in the strip's upper half (rows 270 to 278).
    // Legend rows from 275 on: all 12 rows higher.
    for (const int lift : {0, 12}) {
        font.setPixelSize(lift == 0 ? 6 : 12);
        area.setFont(font);
        area.refreshPixmap();
        image = area.pixmap().toImage();
        QCOMPARE(image.pixel(300, 118 - lift / 2), blue.rgb());
        QCOMPARE(image.pixel(132, 271 - lift), QColor(255, 0, 0).rgb());
        QCOMPARE(image.pixel(132, 279 - lift), white);
        QCOMPARE(image.pixel(192, 271 - lift), white);
    }
    // Zoomed to half the period, the tick stands under its sample from the first repaint on:
    // column 72 + 120.
    area.setNewDates(startOfTest, startOfTest.addSecs(228 * 60));
    area.refreshPixmap();
    image = area.pixmap().toImage();
    QCOMPARE(image.pixel(192, 259), QColor(255, 0, 0).rgb());
    QCOMPARE(image.pixel(132, 259), white);
}

void tst_TrendArea::aWidgetTooSmallShowsOnlyTheBackgroundAndStillReportsRulers()
{
    CallLog log;
    RecordingOwner owner(&log);
    TrendArea area(nullptr, nullptr, QString(), &owner);
    area.resize(143, 300); // 64 + 64 + 2 * 8 pixels wide and less
    area.addTrend(s("A"), s("12"), 1, s("Level"), s("0"), s("10"), blue, false, false, QString());
    area.receiveSmartTrendData(0, 0, samples(s("A"), area.beginTime(), {{0, 4.0}, {86400, 6.0}}));
    const QImage image = area.pixmap().toImage();
    const QRgb background = QGuiApplication::palette().color(QPalette::Window).rgb();
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 3)
            QCOMPARE(image.pixel(x, y), background);
    }
    QTRY_VERIFY(log.contains(s("updateRulerValues:1,4,4")));
}

void tst_TrendArea::sendsACommentOnASample()
{
    TrendBench bench;
    QVERIFY(bench.connectLink());
    TrendArea area(bench.client, &bench.store, QString(), &bench.owner);
    TrendSample sample;
    sample.stamp = QDateTime(QDate(2024, 3, 5), QTime(8, 15));
    sample.correctedValue = s("2.5");
    sample.correctionOperation = s("Manual");
    QVERIFY(area.sendSampleComment(s("12"), s("L12"), sample, s("sensor cleaned")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(s("holds a separator")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(s("holds a separator")));
    QVERIFY(!area.sendSampleComment(s("12"), s("L12"), sample, s("a;b")));
    QVERIFY(!area.sendSampleComment(s("12"), s("L12"), sample, s("a|b")));
    QTRY_COMPARE(bench.server.requests(365).size(), 1);
    wire::FrameReader reader = bench.server.requests(365).first().reader();
    QCOMPARE(reader.readInt16(), area.widgetRef());
    QCOMPARE(reader.readInt16(), qint16(-1));
    QCOMPARE(qUncompress(reader.readByteArray()),
             QByteArray("12|L12|7|;20240305081500|2.5|Manual|sensor cleaned"));
}

QTEST_MAIN(tst_TrendArea)
#include "tst_trendarea.moc"
