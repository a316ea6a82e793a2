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
#include "graphlinkbench.h"
#include "net/tcpclient.h"
#include "scriptedprompter.h"
#include "trend/fixedvaluetrend.h"
#include "trend/plotruler.h"
#include "trend/trend.h"
#include "trend/valuebox.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"
#include "testtext.h"

#include <QComboBox>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {

// The bench's fixed clock stands here, so the expected stamps in the tests can be written out: a
// new area shows 4 March 10:00 to 5 March 10:00.
const QDateTime startOfTest(QDate(2024, 3, 5), QTime(10, 0));
const QColor blue(0, 0, 255);

} // namespace

/// The window around a plot area: records every call by name, "slot:argument,argument".
class RecordingOwner : public CallRecordingWidget
{
    Q_OBJECT
public:
    // The log belongs to the caller and is shared with it, so it has to outlive this widget.
    explicit RecordingOwner(CallLog *log)
        : CallRecordingWidget(log)
    {}
    // Returns the log entries of one slot in the order they came. The pattern is anchored at the
    // start and ends in the colon, so a slot whose name merely begins with the same letters does
    // not match.
    QStringList calls(const char *slot) const
    {
        return callLog()->filter(
            QRegularExpression(QLatin1Char('^') + QLatin1String(slot) + QLatin1Char(':')));
    }

public slots:
    void updateProgressBar(const QString &text, int percent)
    {
        // An empty text with -1 becomes "updateProgressBar:,-1", the entry that
        // TrendBench::closes() counts as one closed batch. A change to this format breaks that
        // count.
        record("updateProgressBar", {text, QString::number(percent)});
    }
    void changeTrendMinMax(int iTrendNr, const QString &szMin, const QString &szMax,
                           bool bAutoScale)
    {
        // The limits are kept as the text the owner was given, so the tests also check its form:
        // an autoscaled curve reports "1.00", a fixed range passes on "0" and "10" as they were.
        record("changeTrendMinMax",
               {QString::number(iTrendNr), szMin, szMax, bAutoScale ? s("true") : s("false")});
    }
    void setNewDates(const QDateTime &begin, const QDateTime &end)
    {
        // Stamps are logged in ISO form down to the second, and the tests build their expected
        // entries with the same format.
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
    void setupTrendsFromTrendArea(const QString &fileName, const QDateTime &start,
                                  const QDateTime &end)
    {
        record("setupTrendsFromTrendArea",
               {fileName, start.toString(Qt::ISODate), end.toString(Qt::ISODate)});
    }

protected:
    // Qt offers a key that a child widget ignores to its parent, so an entry here means that the
    // area let the key through. The base class is not called, which keeps the event accepted and
    // stops it at this widget.
    void keyPressEvent(QKeyEvent *event) override { record("key", {event->text()}); }
};

/// A server link to a scripted server, a data store with station 12 and a user, a fixed clock.
class TrendBench : public GraphLinkBench
{
public:
    // Requests the tests do not answer: trend lists, graph configurations and comments.
    TrendBench()
        : GraphLinkBench(startOfTest, {323, 144, 365})
    {
        // The curves of most tests name station "12". The graph name "GRAPHMODULE 012" leads to
        // this same station, leading zero and all.
        addStation("12", 0, "Gemaal Noord");
    }

    /// The requests of a number after the first `skip`.
    QList<ReceivedRequest> received(quint16 number, int skip = 0) const
    {
        // A `skip` taken from an earlier count leaves just the requests that came after it. One
        // beyond the end gives an empty list.
        return server.requests(number).mid(skip);
    }
    /// The filter list of a data request (292 or 363).
    static QStringList filterOf(const ReceivedRequest &request)
    {
        // The fields have to be read in wire order to reach the list. Request 292 holds reference,
        // function, compression and list, while 363 has no function; reading one too many there
        // would take the head of the list for a number.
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
        // The order of arrival is kept, so a test can check that requests interleave, such as 292,
        // 215, 292, 215, and not just how many there were.
        QList<quint16> numbers;
        for (const ReceivedRequest &request : server.requests().mid(first))
            numbers.append(request.number);
        return numbers;
    }
    /// How often the owner was told that a batch closed.
    int closes() const { return log.count(QStringLiteral("updateProgressBar:,-1")); }

    // With Ignored a test plays the server itself: it calls requestEndTrendMarker() when it wants
    // a marker to be back, or lets the batch run into its time-out.
    enum class EndMarkers { Answered, Ignored };
    /// Connects the link and opens `area`, 600 x 300, with the name, its end markers answered
    /// or left without answer; false when the link does not connect.
    bool openArea(const QString &name, EndMarkers endMarkers)
    {
        if (!connectLink())
            return false;
        // The rule for end markers is set before the area exists, so that no marker can reach the
        // server ahead of it.
        if (endMarkers == EndMarkers::Answered)
            answerEndMarkers();
        else
            ignoreEndMarkers();
        area = std::make_unique<TrendArea>(client, &store, name, &owner);
        area->resize(600, 300);
        return true;
    }

    // Members are destroyed in reverse order, so the area declared below goes first. The log sits
    // in a base class and outlives them both.
    RecordingOwner owner{&log};
    std::unique_ptr<TrendArea> area; ///< goes before its owner
};

namespace {

// A body of samples: "stamp|value" from the stamps given as seconds after `from`.
QByteArray samples(const QString &reference, const QDateTime &from,
                   const QVector<QPair<int, double>> &values)
{
    // The body is the reference followed by ";stamp|value" for each sample: reference L12 from
    // 10:00 with {60, 1.2} gives "L12;20240305100100|1.2". Without values just the reference
    // remains. Numbers are written with six significant digits, and negative offsets give stamps
    // before `from`.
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
    // The range 0 to 3 matters to the autoscale tests: a limit that differs from it can only have
    // come from an answer. Curves may share a reference, but a number that another curve already
    // has is turned away.
    area.addTrend(s(reference), s("12"), nr, s("Curve"), s("0"), s("3"), blue, autoScale, digital,
                  QString());
}

QByteArray dataAnswer(qint16 reference, const QByteArray &body, int compression = 6)
{
    // One argument sets both the compression field and the packing of the body, so the two cannot
    // disagree. 0 sends the body plain.
    return FrameWriter::frame(293, reference, qint16(0), qint16(compression),
                              fake::packed(body, compression));
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a "_data" partner
// once for each of its rows. The class has no members: each test builds its own bench or area, so
// the tests can be reordered or run singly.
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
    void aYearIsOneRequestPerCurveAndTheProgressStepsPerCurve_data();
    void aYearIsOneRequestPerCurveAndTheProgressStepsPerCurve();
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

    // Saved graphs and the station graph's settings.
    void aStationGraphBuildsItsCurvesFromItsConfiguration();
    void aNamedGraphTakesItsHeader_data();
    void aNamedGraphTakesItsHeader();
    void savesTheGraphAndLoadsItAgain();
    void theSettingsDialogChangesAndSavesTheStationGraph();
    void anUntouchedGraphSavesItsRecordsAsLoaded();
    void commentsOnAValidationMarkWithTheWriteRightOnly();

    // Pointer and keys.
    void rulersAreGrabbedWithinThreePixels();
    void aRulersStampStaysAboveThePlot_data();
    void aRulersStampStaysAboveThePlot();
    void aQuickFlickCoastsAndARestedReleaseDoesNot();
    void arrowKeysPanAtTheirSpeeds();
    void valueZoomsLeaveDigitalCurvesAndKeysAlone();
    void aRightPressBetweenTheRulersZoomsThePeriod();
    void aRightPressInAStationGraphOpensItsSettingsWithTheRightOnly();
    void theValueBoxShowsTheLaterCurvesSample();
    void theHoverBoxesGoWhenTheCurvesMove_data();
    void theHoverBoxesGoWhenTheCurvesMove();

    // Printing.
    void printsLegendColumnsFooterAndPlot();
    void aWidgetTooSmallPrintsOnlyLegendAndFooter();
};

void tst_TrendArea::initTestCase()
{
    // In test mode QStandardPaths points to separate folders, which keeps the tests away from the
    // settings and files of the user who runs them.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_TrendArea::offersEverySlotOfThePlotArea()
{
    // The helper returns the answers for which the area has no slot. Comparing with an empty list
    // makes a failure print what is missing.
    QCOMPARE(missingAnswerSlots(TrendArea::staticMetaObject, {131, 143, 215, 293, 324, 364, 366}),
             QStringList());
    // indexOfSlot() looks for normalized signatures, so these hold no "const", "&" or spaces. The
    // lookup is sensitive to case: requestEndTrendMarker() and RequestEndTrendMarker() are two
    // slots and both have to exist. A slot renamed in the class still compiles; its absence shows
    // up here at run time.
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
    // Missing slots are gathered first and compared once, so one failing run names them all
    // instead of stopping at the first.
    QStringList missing;
    for (const char *signature : table) {
        const int index = TrendArea::staticMetaObject.indexOfSlot(signature);
        if (index < 0)
            missing.append(QLatin1String(signature));
    }
    QCOMPARE(missing, QStringList());
    // A slot is found by name and arguments alone. The return type of a getter that is called by
    // name therefore needs a check of its own.
    const QMetaMethod getter = TrendArea::staticMetaObject.method(
        TrendArea::staticMetaObject.indexOfSlot("getShowEvents()"));
    QCOMPARE(getter.returnType(), int(QMetaType::Bool));
}

void tst_TrendArea::nameChoosesStationGraphOrValidationMode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stationKey");
    QTest::addColumn<bool>("validation");
    // The last column lists what the constructor sends, in order: 323 asks for trend lists and 144
    // for a graph configuration.
    QTest::addColumn<QList<quint16>>("requests");
    QTest::newRow("a station graph")
        << s("GRAPHMODULE 012") << s("012") << false << QList<quint16>{323, 144};
    QTest::newRow("exactly GRAPHMODULE: the layout, no station")
        << s("GRAPHMODULE") << QString() << true << QList<quint16>{144};
    // The prefix has eleven letters and the key starts after the character behind them.
    // "GRAPHMODULE 012" gives "012", whereas here the "1" is dropped and "2" remains. The bench
    // has no station 2, and no trend list is asked.
    QTest::newRow("digits right behind lose the first")
        << s("GRAPHMODULE12") << s("2") << false << QList<quint16>{144};
    // A graph without the prefix is in validation mode and does not ask for a configuration on
    // opening; its records reach it later through addFile().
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

    // The area is declared after the bench and so is destroyed first, while the client, store and
    // owner it points to are still there.
    TrendArea area(bench.client, &bench.store, name, &bench.owner);
    QCOMPARE(area.stationText(), stationKey);
    QCOMPARE(area.validationMode(), validation);
    QCOMPARE(area.autoRefresh(), name.startsWith(s("GRAPHMODULE")));
    QCOMPARE(area.title(), s("Graph"));
    QCOMPARE(area.endTime(), startOfTest);
    QCOMPARE(area.beginTime(), startOfTest.addDays(-1));
    // Requests travel over a socket and arrive some time after the constructor returns, hence the
    // waiting comparison. Everything received since the link came up is compared, in order.
    QTRY_COMPARE(bench.numbersFrom(0), requests);
    // With a server link the area has a positive reference, which its requests carry and the
    // answers repeat. Without a link it stays 0.
    const qint16 reference = area.widgetRef();
    QVERIFY(reference > 0);
    if (requests.contains(323)) {
        // Whole frames are compared, so the order and width of the fields count as well as their
        // values.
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
    // With reduced values on, an analog curve is asked with twice the widget's width: 600 pixels
    // give 1200. With them off it is asked with 0.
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
    // A digital curve. The expected frames below give it GroupBy 0 in both rows, whether or not
    // reduced values are on.
    area.addTrend(s("P12"), s("12"), 2, s("Pump"), s("0"), s("1"), blue, true, true, QString());
    // One batch for both curves, closed once the last of their end markers is back.
    QTRY_COMPARE(bench.server.requests(215).size(), 4);
    // The counter is back at 0 once the batch has closed. A period asked earlier would be put
    // aside until then, and the requests below would not follow directly.
    QTRY_COMPARE(area.requestsSent(), 0);

    const int before = bench.server.requests().size();
    const QDateTime begin(QDate(2024, 3, 4), QTime(6, 0));
    // The curves hold no samples, so each is asked for the full range: half the period ahead of
    // its begin, 4 March 06:00 less 12 hours, which is 3 March 18:00, up to the period's end on 5
    // March 06:00.
    area.setNewDates(begin, begin.addDays(1));
    // Each data request is followed at once by its own end marker request. A change that sent the
    // markers together at the end would break this order.
    QTRY_COMPARE(bench.numbersFrom(before), (QList<quint16>{292, 215, 292, 215}));
    const qint16 reference = area.widgetRef();
    const QList<ReceivedRequest> asked = bench.server.requests().mid(before);
    // Builds the frame expected for one curve. The filter's TrendNr field carries the reference
    // again and not the number of the curve.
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
    // The bar appears at 0 percent when the batch opens, before an answer is in.
    QVERIFY(bench.log.contains(s("updateProgressBar:Receiving trenddata,0")));
}

void tst_TrendArea::panResizeAndReducedValuesAskWhatTheyShould()
{
    TrendBench bench;
    QVERIFY(bench.openArea(s("GRAPHMODULE 012"), TrendBench::EndMarkers::Answered));
    TrendArea &area = *bench.area;
    area.setShowReducedValues(true);
    QCoreApplication::sendPostedEvents(); // its request for no curves
    addCurve(area, "A", 1);
    QTRY_COMPARE(area.requestsSent(), 0); // both end markers of the curve are back
    // The curve holds half a day before the period up to its end.
    const QDateTime begin = area.beginTime();
    const QDateTime end = area.endTime();
    // The samples are handed straight to the answer slot, past the server. The last one stands
    // exactly at the period's end, 5 March 10:00, and that stamp is where the next request has to
    // start.
    area.receiveSmartTrendData(0, 0,
                               samples(s("A"), begin, {{-43200, 1.0}, {0, 2.0}, {86400, 3.0}}));

    // Runs a change and returns what it asked for, one text per data request, with begin, end and
    // GroupBy. It waits until one more batch has closed, so the list is complete and the following
    // change starts with no batch open.
    const auto ask = [&](const std::function<void()> &change) {
        // The close of the batch before reports itself queued: counted before this one opens.
        QCoreApplication::sendPostedEvents();
        const int asked = bench.server.requests(292).size();
        const int closes = bench.closes();
        change();
        // A batch that never closes returns a text instead of a list of ranges, so that the
        // comparison at the caller fails and prints the reason.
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
    // The period moved to 4 March 11:00 to 5 March 11:00, and half a day beyond it gives 23:00.
    // Only that new stretch was asked, so the samples already held have to stay.
    QVERIFY(!area.trendByNr(1)->resetPending);
    // One pixel wider: everything again, to replace what the curve holds.
    area.resize(601, 300);
    // The width 601 doubles to 1202. Samples reduced for 600 pixels do not fit that, so the range
    // is asked in full again: 4 March 11:00 less 12 hours up to the period's end.
    QCOMPARE(ask([&] { area.setNewDates(begin.addSecs(3600), end.addSecs(3600)); }),
             QStringList{s("BeginDate|20240303230000 EndDate|20240305110000 GroupBy|1202")});
    // The flag tells that the held samples are to be replaced by the coming answer instead of
    // being added to.
    QVERIFY(area.trendByNr(1)->resetPending);
    // Reduced values, switched or set again as they are, ask everything again too.
    QCOMPARE(ask([&] { area.setShowReducedValues(false); }),
             QStringList{s("BeginDate|20240303230000 EndDate|20240305110000 GroupBy|0")});
    // Setting the value it already has still counts as a wish to reload: the one curve is asked
    // once more.
    QCOMPARE(ask([&] { area.setShowReducedValues(false); }).size(), 1);
}

void tst_TrendArea::validationModeAsksForValidationData()
{
    TrendBench bench;
    QVERIFY(bench.openArea(s("North levels"), TrendBench::EndMarkers::Ignored));
    TrendArea &area = *bench.area;
    addCurve(area, "A", 1);
    // A named graph asks with 363 in place of 292. Around the period of 4 March 10:00 to 5 March
    // 10:00 half a day is asked on both sides, from 3 March 22:00 to 5 March 22:00.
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
    // The store's missing value is what tells the autoscale to leave out the -9999 sent below;
    // without it the scale would reach down that far.
    bench.store.setMissingValue(s("-9999"));
    // The answer is made from the request itself: the samples start at whatever begin was asked,
    // so the test does not depend on how far ahead of the period the area asks.
    bench.server.respondTo(292, [](const ReceivedRequest &request) {
        const QStringList filter = TrendBench::filterOf(request);
        // Nine characters are "TrendRef|" and ten are "BeginDate|"; what follows them is the
        // value.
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
    // Digital curves share a scale of 16 lanes of height 1 with 17 gaps of 0.1, 17.7 in all.
    // Number 3 has two lanes and three gaps above it, 2.3, so its scale ends at 1 + 2.3 = 3.30 and
    // begins at 3.30 - 17.7 = -14.40.
    area.addTrend(s("P12"), s("12"), 3, s("Pump"), s("0"), s("1"), blue, true, true, QString());
    // This curve repeats reference L12 without autoscale, so it shows that an answer fills each
    // curve of its reference but rescales just those that allow it.
    addCurve(area, "L12", 2, false);

    // samplesByDay has one entry per sample, filed under its day, so size() counts samples and not
    // days. The missing value is stored too and makes the third.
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
    // The owner hears of no new limits for curve 2, as they did not change.
    QCOMPARE(bench.owner.calls("changeTrendMinMax").filter(s(":2,")), QStringList());
    // Progress while answers arrive: at once, a share of the requests of the open batch.
    QVERIFY(bench.log.contains(s("updateProgressBar:Receiving trenddata,33")));
    QCOMPARE(area.trendByNr(1)->dataBegin, area.beginTime());
}

void tst_TrendArea::theEndMarkerClosesTheBatchAndThePeriodAskedMeanwhileFollows()
{
    TrendBench bench;
    QVERIFY(bench.openArea(s("North"), TrendBench::EndMarkers::Ignored));
    TrendArea &area = *bench.area;
    addCurve(area, "A", 1);
    // Two markers are out: the one that follows the data request and the one addTrend sends.
    // requestsSent() counts the data request alone, hence 1.
    QTRY_COMPARE(bench.server.requests(215).size(), 2);
    QCOMPARE(area.requestsSent(), 1);

    // While the batch is open a new period waits; the last one asked wins.
    const QDateTime begin = area.beginTime();
    area.setNewDates(begin.addDays(-3), begin.addDays(-2));
    area.setNewDates(begin.addDays(-5), begin.addDays(-4));
    // The shown period stays put until the batch closes. Taking over the new one now would leave
    // the answers still under way without the period they were asked for.
    QCOMPARE(area.beginTime(), begin);

    // Cleared here, the log holds exactly the close of this batch and the opening of the next when
    // it is compared below.
    bench.log.clear();
    area.requestEndTrendMarker();      // as answer 215 calls it, for the request's own marker
    QCOMPARE(area.beginTime(), begin); // addTrend's marker is still out
    QCOMPARE(area.requestsSent(), 1);
    area.requestEndTrendMarker();
    // The second marker closes the batch, and the waiting period is taken over in the same call,
    // before the event loop runs again. The period of three days back was overwritten and is never
    // asked.
    QCOMPARE(area.beginTime(), begin.addDays(-5));
    QVERIFY(!area.pixmap().isNull());
    QCOMPARE(area.pixmap().size(), area.size());
    QTRY_COMPARE(bench.server.requests(363).size(), 2);
    // Half of the one-day period is 43200 seconds, asked ahead of the begin.
    QCOMPARE(TrendBench::filterOf(bench.server.requests(363).last()).value(1),
             s("BeginDate|") + begin.addDays(-5).addSecs(-43200).toString(s("yyyyMMddHHmmss")));
    QTRY_COMPARE(
        bench.owner.calls("updateProgressBar"),
        (QStringList{s("updateProgressBar:,-1"), s("updateProgressBar:Receiving trenddata,0")}));
    // The owner also hears the curve's values at the rulers after the repaint.
    QVERIFY(!bench.owner.calls("updateRulerValues").isEmpty());
}

void tst_TrendArea::aYearIsOneRequestPerCurveAndTheProgressStepsPerCurve_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("curves");
    QTest::addColumn<QStringList>("steps"); // percent shown, one per curve answered
    // The trend module asks for validation data, a station graph for trend data.
    QTest::newRow("trend module, one curve") << s("North") << 1 << QStringList{s("100")};
    // Percentages are cut and not rounded: one of three is 33 and two of three are 66.
    QTest::newRow("trend module, three curves")
        << s("North") << 3 << QStringList{s("33"), s("66"), s("100")};
    QTest::newRow("station graph, two curves")
        << s("GRAPHMODULE 012") << 2 << QStringList{s("50"), s("100")};
}

/// A year is asked in one request per curve, for the whole range; the progress steps with
/// every curve answered, and the batch closes only once the last end marker is back, after
/// every answer.
void tst_TrendArea::aYearIsOneRequestPerCurveAndTheProgressStepsPerCurve()
{
    QFETCH(QString, name);
    QFETCH(int, curves);
    QFETCH(QStringList, steps);
    TrendBench bench;
    QVERIFY(bench.openArea(name, TrendBench::EndMarkers::Answered));
    TrendArea &area = *bench.area;
    // The mode decides the request and with it the form of the answer. The rest of the test is the
    // same for both.
    const quint16 asking = area.validationMode() ? 363 : 292;
    // Each request is answered with one sample at the begin it asked for. 292 gets a 293 with
    // "stamp|value"; 363 gets a 364, whose body has a head behind the reference and records of
    // twelve fields.
    bench.server.respondTo(asking, [](const ReceivedRequest &request) {
        const QStringList filter = TrendBench::filterOf(request);
        const QByteArray reference = filter.value(0).mid(9).toLatin1();
        const QByteArray stamp = filter.value(1).mid(10).toLatin1();
        const qint16 widget = request.reader().readInt16();
        if (request.number == 292)
            return QList<QByteArray>{dataAnswer(widget, reference + ';' + stamp + "|1.0")};
        return QList<QByteArray>{FrameWriter::frame(
            364, widget, qint16(0), reference + "|head;" + stamp + "|1.5|0|0|0|0||||||")};
    });
    // The name is made from one digit, C1 to C9, so a row may ask for nine curves at most.
    for (int nr = 1; nr <= curves; ++nr)
        addCurve(area, QByteArray("C").append(char('0' + nr)).constData(), nr);
    QTRY_COMPARE(bench.server.requests(215).size(), 2 * curves);
    // The curves added one after the other share a single batch, so one close is expected however
    // many there are.
    QTRY_COMPARE(bench.closes(), 1);
    // A round trip to the server brings in whatever is still under way, so that the count and the
    // log taken next belong to the requests of the year alone.
    QVERIFY(bench.sync());
    const int before = bench.server.requests(asking).size();
    bench.log.clear();

    // From 5 March 2023 to 5 March 2024 is 366 days, since 29 February lies between. Half of it,
    // 183 days, is asked ahead of the begin.
    const QDateTime end = area.endTime();
    const QDateTime begin = end.addYears(-1);
    area.setNewDates(begin, end);
    QTRY_COMPARE(bench.closes(), 1);
    const QList<ReceivedRequest> asked = bench.server.requests(asking).mid(before);
    // Half a year before the period up to its end, in one request for each curve.
    const QString from = begin.addSecs(-begin.secsTo(end) / 2).toString(s("yyyyMMddHHmmss"));
    const QString until = end.toString(s("yyyyMMddHHmmss"));
    // One request per curve also means that a long range is not cut into pieces, which would
    // multiply the requests and the progress steps.
    QCOMPARE(asked.size(), curves);
    for (int nr = 1; nr <= curves; ++nr) {
        // Requests go out in the order in which the curves were added, so position nr - 1 belongs
        // to curve nr.
        const QStringList filter = TrendBench::filterOf(asked.at(nr - 1));
        QCOMPARE(filter.value(0), s("TrendRef|C%1").arg(nr));
        QCOMPARE(filter.value(1), s("BeginDate|") + from);
        QCOMPARE(filter.value(2), s("EndDate|") + until);
    }
    // From 0 through each curve answered to 100, and hidden once, at the end.
    QStringList expected{s("updateProgressBar:Receiving trenddata,0")};
    for (const QString &step : qAsConst(steps))
        expected << s("updateProgressBar:Receiving trenddata,") + step;
    expected << s("updateProgressBar:,-1");
    // The whole sequence is compared, so a step that is repeated, skipped or reported after the
    // bar was hidden fails the test.
    QCOMPARE(bench.owner.calls("updateProgressBar"), expected);
}

void tst_TrendArea::aBatchWithoutItsEndMarkerClosesAfterTheTimeOut()
{
    TrendBench bench;
    QVERIFY(bench.openArea(s("North"), TrendBench::EndMarkers::Ignored));
    TrendArea &area = *bench.area;
    addCurve(area, "A", 1);
    const QDateTime begin = area.beginTime();
    // The period waits behind the open batch. When it is finally asked, that shows the time-out
    // did close the batch.
    area.setNewDates(begin.addDays(-2), begin.addDays(-1));
    QTRY_COMPARE(bench.server.requests(363).size(), 1);

    // At 59 of the 60 seconds the check has to leave the batch open. It is called directly, which
    // spares the test the wait for the timer.
    bench.clock.advanceSeconds(TrendArea::batchTimeoutSeconds - 1);
    area.checkBatchTimeout();
    QCOMPARE(area.requestsSent(), 1);

    // The message has to be announced before it appears. Qt Test also fails the test if it does
    // not come, so this line checks the warning as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(s("closed after 60 s")));
    // The area measures age with the bench's clock, but a real timer does the checking. Moving the
    // clock is therefore enough, and the test waits about a second and not a minute.
    bench.clock.advanceSeconds(1);
    // The watch closes the batch within a second; the remembered period opens the next one.
    QTRY_COMPARE(bench.server.requests(363).size(), 2);
    QCOMPARE(area.beginTime(), begin.addDays(-2));
    // The batch of the waiting period is open now, with one request out and its own time-out
    // ahead.
    QCOMPARE(area.requestsSent(), 1);
    QTRY_VERIFY(bench.log.contains(s("updateProgressBar:,-1")));
}

void tst_TrendArea::theStationGraphFollowsThePresentEveryHalfMinute()
{
    TrendBench bench;
    QVERIFY(bench.openArea(s("GRAPHMODULE 012"), TrendBench::EndMarkers::Ignored));
    TrendArea &area = *bench.area;
    // The refresh timer has no name to look it up by, so it is recognized by its interval among
    // the area's child timers. The same list serves again at the end.
    const QList<QTimer *> timers = area.findChildren<QTimer *>();
    QVERIFY(std::any_of(timers.cbegin(), timers.cend(), [](const QTimer *timer) {
        return timer->isActive() && timer->interval() == TrendArea::refreshIntervalMs;
    }));
    addCurve(area, "L12", 1);
    QTRY_COMPARE(bench.server.requests(292).size(), 1);

    // Without days to show, and while the batch is open, the refresh does nothing.
    bench.clock.advanceSeconds(95);
    // The first call finds no days to show. The second has its two days but meets the open batch.
    // In both cases the period stays as it was.
    area.updateTimer();
    area.setPeriodDays(2);
    area.updateTimer();
    QCOMPARE(area.endTime(), startOfTest);
    // The end markers came back: the request's own and addTrend's.
    area.requestEndTrendMarker();
    area.requestEndTrendMarker();

    // Then it shows the last two days up to the present minute.
    area.updateTimer();
    const QDateTime minute = startOfTest.addSecs(60);
    QCOMPARE(area.endTime(), minute);
    QCOMPARE(area.beginTime(), minute.addDays(-2));
    QTRY_COMPARE(bench.server.requests(292).size(), 2);
    // Two days before 5 March 10:01 is 3 March 10:01, and half the period, one more day, is asked
    // ahead of that: 2 March 10:01.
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
    // Number 3 is taken, so this curve is turned away. The two fixed values below share number 9
    // and are both kept, which makes three curves and two lines.
    addCurve(area, "A", 3, false);
    area.addTrend(7.5, 9, s("0"), s("10"), blue, false, QString());
    area.addTrend(2.5, 9, s("0"), s("10"), blue, false, QString());
    QCOMPARE(area.trends().size(), 5);
    QCOMPARE(area.trendByNr(3)->trendRef(), s("B"));
    QTRY_VERIFY(bench.log.contains(s("changeTrendMinMax:9,0,10,false")));

    const QDateTime begin = area.beginTime();
    // Both curves with reference A receive the two samples, four in all. The final total of 4
    // shows that none of the later answers added a sample.
    area.receiveSmartTrendData(0, 0, samples(s("A"), begin, {{10, 1.0}, {20, 2.0}}));
    QCOMPARE(area.trendByNr(1)->samplesByDay.size(), 2);
    QCOMPARE(area.trendByNr(2)->samplesByDay.size(), 2);
    QCOMPARE(area.trendByNr(3)->samplesByDay.size(), 0);
    // An unknown reference, an empty one, a body without samples and a body that does not unpack:
    // each is dropped without storing a thing, but each counts as an answer received. With the
    // first answer that makes five.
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
    // An area can do without client, store and owner; answers are then fed to its slots by hand.
    TrendArea area(nullptr, nullptr, QString(), nullptr);
    addCurve(area, "A", 1);
    // A stamp shorter than fourteen digits takes its front from the one before it: "10" after
    // 20240305080000 is 08:00:10. In the records the fourth field set to 1 makes a sample invalid,
    // the seventh is the corrected value and the last is the comment.
    const QByteArray body = "A|head;20240305080000|1.5|0|1|0|0||||||;10|2.5|0|0|0|0|2.0|jan|"
                            "20240305090000|Manual||checked";
    // The body comes from qCompress, and a compression of -1 has to be unpacked just as a positive
    // one.
    area.receiveValidationData(-1, qCompress(body));
    const Trend &curve = *area.trendByNr(1);
    QCOMPARE(curve.samplesByDay.size(), 2);
    // A multi hash returns the values of one key with the latest inserted first, so value(0) is
    // the second record and value(1) the first.
    const QList<TrendSample> day = curve.samplesByDay.values(s("20240305"));
    QCOMPARE(day.value(1).isValid(), false);
    QCOMPARE(day.value(0).correctedValue, s("2.0"));
    QCOMPARE(day.value(0).comment, s("checked"));
    float min = 0.0F;
    float max = 0.0F;
    curve.getMinMax(min, max);
    // The curve started with 0 to 3, so a minimum of 1 shows that validation data is autoscaled
    // too.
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
    // An old entry that has to be gone after the answer, although the answer brings station 13
    // nothing in its place.
    other.appendToSecondList(s("old|entry"));
    bench.store.setStation(s("13"), other);
    TrendArea area(nullptr, &bench.store, QString(), &bench.owner);

    // Station 99 is unknown: its group is skipped with its entry, and the rest still read.
    area.responseTrendRefsAndInfo(
        qint16(compression),
        fake::packed("012;2;L12|Level|m|0|3|2;F12|Flow|m3/h|0|500|0;99;1;X|x;13;0", compression));
    // A group is the station number, a count and that many entries. "012" finds station 12. The
    // unknown 99 still has its one entry read past; otherwise "X|x" would be taken for the next
    // station number.
    QCOMPARE(bench.store.station(s("12")).secondList(),
             (QStringList{s("L12|Level|m|0|3|2"), s("F12|Flow|m3/h|0|500|0")}));
    // A count of 0 empties the list. The answer replaces what was there and does not add to it.
    QCOMPARE(bench.store.station(s("13")).secondList(), QStringList());
    QVERIFY(!bench.store.hasStation(s("99")));
    // A count beyond the text takes what there is, however large it is.
    area.responseTrendRefsAndInfo(0, "13;5;A|a");
    QCOMPARE(bench.store.station(s("13")).secondList(), QStringList{s("A|a")});
    // The largest 32-bit count must not be used to reserve memory or to work out an end position;
    // reading stops where the text does.
    area.responseTrendRefsAndInfo(0, "13;2147483647;B|b");
    QCOMPARE(bench.store.station(s("13")).secondList(), QStringList{s("B|b")});
}

void tst_TrendArea::withoutAServerLinkThePeriodFollowsEveryChange()
{
    TrendArea area(nullptr, nullptr, s("GRAPHMODULE 012"), nullptr);
    // No server link, no reference. The requests need both, so no batch opens.
    QCOMPARE(area.widgetRef(), qint16(0));
    addCurve(area, "A", 1);
    const QDateTime begin = area.beginTime();
    // With no batch to wait for, each period is taken over within the call. Three in a row show
    // that none of them is left waiting for an end marker that cannot come.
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
    // The legend's height follows the font, so a size in pixels fixes the rows the strip must stay
    // clear of, whatever font and resolution the machine has.
    QFont font = area.font();
    font.setPixelSize(6); // the legend from row 287 on
    area.setFont(font);
    // The curves have 456 columns, 72 to 527, and 456 minutes fill them exactly: the sample at
    // 11:00 stands in column 132 and the one at 17:00 in column 492.
    area.setNewDates(startOfTest, startOfTest.addSecs(456 * 60)); // a minute a column
    area.addTrend(s("A"), s("12"), 1, s("Level"), s("0"), s("10"), blue, false, false, QString());
    // The three values are equal, so the curve is a level line, and the 11:00 record is the one
    // with a flag set. Its tick is the one that has to appear in the strip.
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
    // Column 300 lies between two samples, so this measures the line that joins them. The white
    // pixel just above tells that its upper edge is in the right row.
    QCOMPARE(image.pixel(300, 137), white);

    area.setShowEvents(true);
    // Legend rows from 287 on: 188 rows of curves, row 212 - 94; the red tick at 11:00 in
    // column 72 + 60, in the strip's upper half (rows 270 to 278).
    // Legend rows from 275 on: all 12 rows higher.
    for (const int lift : {0, 12}) {
        // The font of 6 pixels leaves the strip where it is; the one of 12 makes the legend so
        // high that strip and plot have to move up 12 rows.
        font.setPixelSize(lift == 0 ? 6 : 12);
        area.setFont(font);
        area.refreshPixmap();
        image = area.pixmap().toImage();
        // The plot is 12 rows shorter, but a value halfway up rises by half of that: the bottom
        // goes from row 212 to 200 and half the height from 94 to 88, so the line moves from row
        // 118 to 112.
        QCOMPARE(image.pixel(300, 118 - lift / 2), blue.rgb());
        QCOMPARE(image.pixel(132, 271 - lift), QColor(255, 0, 0).rgb());
        // The lower half of the strip stays empty for this sample, and column 192 has no tick yet.
        // That column gets it after the zoom below.
        QCOMPARE(image.pixel(132, 279 - lift), white);
        QCOMPARE(image.pixel(192, 271 - lift), white);
    }
    // Zoomed to half the period, the tick stands under its sample from the first repaint on:
    // column 72 + 120.
    area.setNewDates(startOfTest, startOfTest.addSecs(228 * 60));
    area.refreshPixmap();
    image = area.pixmap().toImage();
    // Row 259 is row 271 less the lift of 12, since the larger font of the last pass is still set.
    // Column 132, where the tick was, has to be white again.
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
    // One sample stands at each end of the period, with different values, so that the ruler report
    // below shows which of them was read.
    area.receiveSmartTrendData(0, 0, samples(s("A"), area.beginTime(), {{0, 4.0}, {86400, 6.0}}));
    const QImage image = area.pixmap().toImage();
    const QRgb background = QGuiApplication::palette().color(QPalette::Window).rgb();
    // Steps of 3 and 7 pixels are enough to meet a plot or an axis and keep the number of
    // comparisons small.
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 3)
            QCOMPARE(image.pixel(x, y), background);
    }
    // Both rulers report 4, the value at the begin of the period. The owner's fields are thus
    // filled even though nothing can be drawn.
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
    // Each ignoreMessage() covers one message, and two comments are refused below, so it is called
    // twice.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(s("holds a separator")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(s("holds a separator")));
    // ";" and "|" separate the records and fields of the request. A comment holding either would
    // be read as extra fields, so it is refused before anything is sent; that is why one request
    // is expected.
    QVERIFY(!area.sendSampleComment(s("12"), s("L12"), sample, s("a;b")));
    QVERIFY(!area.sendSampleComment(s("12"), s("L12"), sample, s("a|b")));
    QTRY_COMPARE(bench.server.requests(365).size(), 1);
    wire::FrameReader reader = bench.server.requests(365).first().reader();
    QCOMPARE(reader.readInt16(), area.widgetRef());
    QCOMPARE(reader.readInt16(), qint16(-1));
    // The comment goes last, behind the sample's stamp, corrected value and operation, by which
    // the record says which sample it belongs to.
    QCOMPARE(qUncompress(reader.readByteArray()),
             QByteArray("12|L12|7|;20240305081500|2.5|Manual|sensor cleaned"));
}

namespace {

// A pointer move, as the window system sends it.
void movePointer(QWidget &widget, const QPoint &position, Qt::MouseButtons buttons = Qt::NoButton)
{
    // QTest::mouseMove() takes no buttons, so a drag needs an event made by hand. A move names no
    // button as its cause; those held down go into the separate set of buttons.
    QMouseEvent event(QEvent::MouseMove, position, widget.mapToGlobal(position), Qt::NoButton,
                      buttons, Qt::NoModifier);
    // sendEvent() returns after the widget has handled the move, so the caller can check the
    // result at once.
    QCoreApplication::sendEvent(&widget, &event);
}

void dragPointer(QWidget &widget, const QPoint &from, const QPoint &to)
{
    // One move between press and release is enough for a drag, and the release comes at the same
    // point as the move.
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, from);
    movePointer(widget, to, Qt::LeftButton);
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, to);
}

// A station with its trend list, as answer 324 leaves it in the store.
// The configuration text of a save request (142): name and unpacked text.
QPair<QString, QString> savedGraph(const ReceivedRequest &request)
{
    // The name follows the reference in a configuration request (144) as well, so this also reads
    // the name of one. The text is meaningful for a save request alone.
    wire::FrameReader reader = request.reader();
    reader.readInt16();
    const QString name = reader.readString();
    reader.readInt16();
    return {name, QString::fromLatin1(qUncompress(reader.readByteArray()))};
}

QStringList axisSides(const TrendArea &area)
{
    // One letter per curve in list order: the left axis, the right axis or "-" for none. A curve
    // that had both would read as "L".
    QStringList sides;
    for (const Trend *curve : area.trends())
        sides.append(curve->showLeft ? s("L") : curve->showRight ? s("R") : s("-"));
    return sides;
}

} // namespace

void tst_TrendArea::aStationGraphBuildsItsCurvesFromItsConfiguration()
{
    TrendBench bench;
    QVERIFY(bench.connectLink());
    bench.answerEndMarkers();
    // T1X begins with T1 but has other decimals. It catches a lookup that compares just the
    // beginning of the reference. T2 to T9 have no entry at all.
    bench.addStation("7", 7, "North", {s("T1|Level|m|0|3|2"), s("T1X|Other|m|0|3|4")});
    // Nine curves and a fixed-value line, all in the old layout without axis fields.
    QStringList records;
    for (int n = 1; n <= 9; ++n)
        records.append(QStringLiteral("T%1;%1;#0000ff;0.000000;10.000000;0;7;0;").arg(n));
    // Number 10 carries its meta tag and the value 1.8 behind the usual fields, and it is the
    // value that makes the record a fixed line.
    records.append(s("A;10;#ff0000;0.000000;5.000000;0;7;0;ALARM;1.800000"));
    const QByteArray text = "2;081500;000000;Station;1;0;1;1;0|" + records.join(s("|")).toLatin1();
    // The answer repeats the reference and name of the request, as the area has to recognize its
    // own configuration.
    bench.server.respondTo(144, [text](const ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        return QList<QByteArray>{FrameWriter::frame(131, reference, qint16(6), reader.readString(),
                                                    fake::packed(text, 6))};
    });

    TrendArea area(bench.client, &bench.store, s("GRAPHMODULE 007"), &bench.owner);
    area.resize(600, 300);
    QTRY_COMPARE(area.trends().size(), 10);
    QCOMPARE(savedGraph(bench.server.requests(144).first()).first, s("GRAPHMODULE 007"));
    // Records without axis fields get their sides in order: the first four curves on the left, the
    // next four on the right. The ninth finds no place left, and the fixed line takes none.
    QCOMPARE(axisSides(area), (QStringList{s("L"), s("L"), s("L"), s("L"), s("R"), s("R"), s("R"),
                                           s("R"), s("-"), s("-")}));
    const Trend &level = *area.trendByNr(1);
    // Name, unit and decimals are not in the record; they come from the station's trend list. T2
    // is not listed there and so has 0 decimals.
    QCOMPARE(level.description(), s("Level"));
    QCOMPARE(level.decimals(), 2);
    QCOMPARE(level.unit(), s("m"));
    QVERIFY(level.showDataPoints);
    QCOMPARE(area.trendByNr(2)->decimals(), 0);
    const auto *line = dynamic_cast<const FixedValueTrend *>(area.trendByNr(10));
    QVERIFY(line);
    QCOMPARE(line->value(), 1.8F);
    QCOMPARE(line->trendRef(), s("A"));
    QCOMPARE(line->lokRef(), s("7"));
    // A station graph keeps the present time of day and asks each curve's data.
    QCOMPARE(area.endTime(), startOfTest);
    // The header gives two days and 08:15, but a station graph takes just the days: it ends now
    // and starts at the same time of day.
    QCOMPARE(area.beginTime(), startOfTest.addDays(-2));
    QCOMPARE(area.periodDays(), 2);
    // Nine curves ask for data; the fixed line has none to ask for. The station already has its
    // trend list, so 323 is not sent either.
    QTRY_COMPARE(bench.server.requests(292).size(), 9);
    QVERIFY(bench.server.requests(323).isEmpty());
    QVERIFY(bench.server.requests(363).isEmpty());
    QTRY_VERIFY(bench.closes() > 0);
    // The owner is told to set up its trends for a named graph, as the next test shows, but not
    // for a station graph.
    QCOMPARE(bench.owner.calls("setupTrendsFromTrendArea"), QStringList());
}

void tst_TrendArea::aNamedGraphTakesItsHeader_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("days");
    QTest::addColumn<QTime>("beginTime");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("flags");
    QTest::newRow("seven days from 08:15")
        << s("7;081500;235959;Levels;1;1;1;1;4") << 7 << QTime(8, 15) << s("Levels") << true;
    // The fraction of the days is cut, not rounded: 1.5 becomes 1, and the period starts on 4
    // March at 08:15.
    QTest::newRow("a day and a half reads as one")
        << s("1.5;081500;081500;Levels;0;0;0;0;0") << 1 << QTime(8, 15) << s("Levels") << false;
    // Fields that a short header leaves out are cleared and do not keep their former values.
    QTest::newRow("three fields clear title and flags")
        << s("3;060000;060000") << 3 << QTime(6, 0) << QString() << false;
    QTest::newRow("a begin time that does not read keeps the present")
        << s("2;25xx00;;T") << 2 << QTime(10, 0) << s("T") << false;
}

void tst_TrendArea::aNamedGraphTakesItsHeader()
{
    QFETCH(QString, header);
    QFETCH(int, days);
    QFETCH(QTime, beginTime);
    QFETCH(QString, title);
    QFETCH(bool, flags);
    // The clock stands 42 seconds past the minute, and the period still has to end at 10:00:00.
    FixedClock clock(startOfTest.addSecs(42));
    CallLog log;
    RecordingOwner owner(&log);
    TrendArea area(nullptr, nullptr, s("North levels"), &owner);
    // Title and events are first set to something other than what the row expects, so they can be
    // right only if the header was read.
    area.setTitle(s("before"));
    area.setShowEvents(!flags);
    area.addFile(s("North levels"), 0,
                 (header + s("|A;1;#0000ff;0;10;0;12;0;;1;0;0;1")).toLatin1());
    QCOMPARE(area.endTime(), startOfTest);
    // The begin is a calendar day back with the header's time of day: seven days before 5 March at
    // 08:15 is 27 February 08:15, and so not exactly seven times 24 hours before the end.
    QCOMPARE(area.beginTime(), QDateTime(startOfTest.date().addDays(-days), beginTime));
    QCOMPARE(area.title(), title);
    QCOMPARE(area.getShowDataPoints(), flags);
    QCOMPARE(area.getShowEvents(), flags); // read in validation mode
    QCOMPARE(axisSides(area), QStringList{s("L")});
    // The owner is told through the event loop, after addFile() has returned, so the test has to
    // wait for it.
    QTRY_COMPARE(owner.calls("setupTrendsFromTrendArea"),
                 QStringList{s("setupTrendsFromTrendArea:North levels,") +
                             area.beginTime().toString(Qt::ISODate) + QLatin1Char(',') +
                             startOfTest.toString(Qt::ISODate)});
}

void tst_TrendArea::savesTheGraphAndLoadsItAgain()
{
    TrendBench bench;
    QVERIFY(bench.openArea(s("North levels"), TrendBench::EndMarkers::Ignored));
    TrendArea &area = *bench.area;
    const QDateTime begin(QDate(2024, 2, 27), QTime(8, 15));
    area.setNewDates(begin, begin.addDays(7));
    area.setTitle(s("Levels; north|south"));
    area.setShowDataPoints(true);
    area.setShowEvents(true);
    addCurve(area, "L12", 1);
    area.trendByNr(1)->showRight = true;
    area.addTrend(1.5, 9, s("0"), s("3"), blue, false, s("ALARM"));
    // The days and the last argument are not worked out from the period: they go into the header
    // as given, as its first and last field.
    area.saveTrends(s("My graph"), 7, 3);

    QTRY_COMPARE(bench.server.requests(142).size(), 1);
    const QPair<QString, QString> saved = savedGraph(bench.server.requests(142).first());
    QCOMPARE(saved.first, s("My graph"));
    const QStringList parts = saved.second.split(QLatin1Char('|'));
    // The separators of the title become "_", so the header keeps its fields.
    QCOMPARE(parts.value(0), s("7;081500;081500;Levels_ north_south;1;0;0;1;3"));
    // The records follow the header in the order of the curves, each exactly as the curve writes
    // itself.
    QCOMPARE(parts.mid(1), (QStringList{area.trendByNr(1)->toConfigString(),
                                        area.trendByNr(9)->toConfigString()}));

    CallLog log;
    RecordingOwner owner(&log);
    TrendArea loaded(nullptr, nullptr, s("My graph"), &owner);
    loaded.addFile(s("My graph"), -1, qCompress(saved.second.toLatin1()));
    // The dates themselves are not in the file. Loading counts seven days back from the clock's 5
    // March and applies 08:15, and that gives the period which was saved.
    QCOMPARE(loaded.beginTime(), QDateTime(startOfTest.date().addDays(-7), QTime(8, 15)));
    QCOMPARE(loaded.title(), s("Levels_ north_south"));
    QCOMPARE(loaded.trends().size(), 2);
    QCOMPARE(axisSides(loaded), (QStringList{s("R"), s("-")}));
    QCOMPARE(loaded.trendByNr(9)->metaTag(), s("ALARM"));
    QVERIFY(loaded.getShowEvents());

    // A text that does not unpack changes nothing.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(s("compressed data claims")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(s("holds no header")));
    // A text that fails to unpack must be found out before the curves at hand are cleared, or a
    // damaged file would empty the graph.
    loaded.addFile(s("My graph"), 1, QByteArray("not packed"));
    QCOMPARE(loaded.trends().size(), 2);
}

void tst_TrendArea::anUntouchedGraphSavesItsRecordsAsLoaded()
{
    TrendBench bench;
    QVERIFY(bench.connectLink());
    bench.ignoreEndMarkers();
    bench.addStation("7", 7, "North", {s("T1|Level|m|0|3|2"), s("T2|Pump||0|1|0")});
    TrendArea area(bench.client, &bench.store, s("GRAPHMODULE 007"), &bench.owner);
    area.resize(600, 300);
    // A range with more decimals than a curve holds, automatic scale, a colour in capitals, a
    // meta tag and a help line's value with more decimals: saved untouched, as loaded.
    const QStringList records{s("T1;1;#0000FF;0.123456;1234.567749;1;7;0;;0;1;0;1"),
                              s("T2;2;#00ff00;0.000000;10.000000;0;7;1;ALARM;1;0;0;1"),
                              s(";9;#000000;0.000000;3.000000;0;7;0;;0;1;0;1.234567;Limit;1")};
    const QByteArray file = (s("1;000000;000000|") + records.join(QLatin1Char('|'))).toLatin1();
    area.addFile(s("GRAPHMODULE 007"), 0, file);
    // Written anew from the curves, these records would differ in the capitals of the colour and
    // in the last decimals. The saved text therefore has to be the one that was loaded.
    area.saveTrends(s("GRAPHMODULE 007"), 1, 0);
    // A changed curve writes what it now holds.
    area.trendByNr(2)->setColor(QColor(255, 128, 0));
    area.saveTrends(s("GRAPHMODULE 007"), 1, 0);

    QTRY_COMPARE(bench.server.requests(142).size(), 2);
    // Splits the saved text at "|" and leaves out the header, so the records can be compared with
    // those that were loaded.
    const auto savedRecords = [&bench](int index) {
        const QString text = savedGraph(bench.server.requests(142).at(index)).second;
        return text.split(QLatin1Char('|')).mid(1);
    };
    QCOMPARE(savedRecords(0), records);
    const QStringList changed = savedRecords(1);
    // The choice is made per curve: curve 1 keeps its loaded text although its neighbour was
    // changed.
    QCOMPARE(changed.value(0), records.at(0));
    QCOMPARE(changed.value(1), s("T2;2;#ff8000;0.000000;10.000000;0;7;1;ALARM;1;0;0;1"));
}

void tst_TrendArea::theSettingsDialogChangesAndSavesTheStationGraph()
{
    TrendBench bench;
    QVERIFY(bench.connectLink());
    bench.ignoreEndMarkers();
    ScriptedPrompter prompter;
    bench.addStation("7", 7, "North",
                    {s("T1|Level|m|0|3|2"), s("T2|Flow|m3/h|0|500|1"), s("T3|Pump||0|1|0"),
                     s("T4|Rain|mm|0|50|3")});
    TrendArea area(bench.client, &bench.store, s("GRAPHMODULE 007"), &bench.owner);
    area.resize(600, 300);
    area.addFile(
        s("GRAPHMODULE 007"), 0,
        "1;000000;000000|T1;1;#0000ff;0;3;1;7;0;;0;1;0;1|T2;2;#00ff00;0;500;1;7;0;;0;1;0;1|"
        "T3;3;#ff0000;0;1;1;7;1;;0;1;0;1|;9;#000000;0;3;0;7;0;;0;1;0;1.5;Limit;1");
    QCOMPARE(area.trends().size(), 4);
    const QDateTime begin = area.beginTime();
    // The samples show afterwards which curves were kept and which were made anew.
    area.receiveSmartTrendData(0, 0, samples(s("T1"), begin, {{60, 1.0}, {120, 2.0}}));
    area.receiveSmartTrendData(0, 0, samples(s("T2"), begin, {{60, 100.0}}));

    const QColor orange(255, 128, 0);
    // The dialogs are modal and return only when they are closed, so their answers have to be
    // ready before the settings are launched. The colour is used up by the click on pbColor1
    // inside the dialog's script.
    prompter.answerColor(orange);
    prompter.answerDialog([](QDialog &dialog) {
        const auto choose = [&dialog](const char *box, const char *text) {
            auto *combo = dialog.findChild<QComboBox *>(s(box));
            combo->setCurrentIndex(combo->findText(s(text)));
        };
        // The script covers the four things that can happen to a number: its trend is exchanged,
        // it goes, it comes, or it merely gets another colour.
        choose("cbTrend2", "Rain"); // another trend under number 2
        dialog.findChild<QLineEdit *>(s("leMax2"))->setText(s("50"));
        choose("cbTrend3", "");                                  // number 3 goes
        choose("cbTrend4", "Pump");                              // number 4 comes
        dialog.findChild<QPushButton *>(s("pbColor1"))->click(); // only the colour of 1
        dialog.findChild<QSpinBox *>(s("sbDays"))->setValue(3);
        dialog.findChild<QPushButton *>(s("okButton"))->click();
        return dialog.result();
    });
    area.launchTrendSettings(7);

    QVERIFY(!area.trendByNr(3));
    const Trend &level = *area.trendByNr(1);
    QCOMPARE(level.color(), orange);
    // A change of colour leaves the curve its samples. A number with another trend starts empty,
    // since the samples of T2 would be wrong under T4.
    QCOMPARE(level.samplesByDay.size(), 2);
    const Trend &rain = *area.trendByNr(2);
    QCOMPARE(rain.trendRef(), s("T4"));
    QCOMPARE(rain.samplesByDay.size(), 0);
    // T4 has three decimals in the station's list, so the new curve was set up from there and not
    // from the old T2.
    QCOMPARE(rain.decimals(), 3);
    QCOMPARE(area.trendByNr(4)->trendRef(), s("T3"));
    // Only the colour of 1 changed: it keeps its automatic scale. A trend chosen on a page has
    // the page's range.
    QVERIFY(level.autoNominal);
    for (const int nr : {2, 4, 9})
        QVERIFY2(!area.trendByNr(nr)->autoNominal, qPrintable(QString::number(nr)));
    QCOMPARE(area.endTime(), startOfTest);
    QCOMPARE(area.beginTime(), startOfTest.addDays(-3));

    QTRY_COMPARE(bench.server.requests(142).size(), 1);
    const QPair<QString, QString> saved = savedGraph(bench.server.requests(142).first());
    QCOMPARE(saved.first, s("GRAPHMODULE 007"));
    const QStringList parts = saved.second.split(QLatin1Char('|'));
    // The station graph's header has three fields: the days and twice the present time of day,
    // here 10:00.
    QCOMPARE(parts.value(0), s("3;100000;100000"));
    // settingsRecords() is ordered by curve number, and the saved records have to follow the same
    // order.
    QCOMPARE(parts.mid(1), area.settingsRecords().values());
    QCOMPARE(area.settingsRecords().keys(), (QList<int>{1, 2, 4, 9}));

    // The reset goes back to the ranges of the settings.
    area.zoomIn();
    area.zoomReset();
    float min = 0.0F;
    float max = 0.0F;
    area.trendByNr(2)->getMinMax(min, max);
    QCOMPARE(max, 50.0F);

    // A cancelled dialog changes nothing.
    prompter.answerDialog(QDialog::Rejected);
    area.launchTrendSettings(7);
    QCOMPARE(area.trends().size(), 4);
    // To show that nothing was sent, waiting for a count that is already there is not enough. The
    // round trip lets a request on its way arrive before it is counted.
    QVERIFY(displaylinkbench::sync(bench.client, bench.server));
    QCOMPARE(bench.server.requests(142).size(), 1);
}

void tst_TrendArea::commentsOnAValidationMarkWithTheWriteRightOnly()
{
    TrendBench bench;
    QVERIFY(bench.connectLink());
    bench.ignoreEndMarkers();
    ScriptedPrompter prompter;
    TrendArea area(bench.client, &bench.store, s("North"), &bench.owner);
    area.resize(600, 300);
    // Three hours over 456 columns: the mark at 08:15, 75 minutes after the begin, stands about
    // 190 columns in, at column 262.
    area.setNewDates(startOfTest.addSecs(-3 * 3600), startOfTest);
    addCurve(area, "L12", 1);
    area.receiveValidationData(0, "L12;20240305080000|1.5|0|0|0|0||||||;081500|2.5|0|1|0|0||||||;"
                                  "083000|1.5|0|0|0|0||||||");
    area.setShowEvents(true);
    const Trend &curve = *area.trendByNr(1);
    // The column is taken from the curve itself, and the row lies two pixels inside the strip's
    // upper edge, where the ticks are drawn.
    const QPoint mark(int(curve.timeToX(QDateTime(startOfTest.date(), QTime(8, 15)))),
                      area.eventStrip().top() + 2);
    // A sample that is not found gives a text and not an empty string, so it cannot be mistaken
    // for a sample without a comment.
    const auto commentAt = [&curve] {
        for (const TrendSample &sample : curve.samplesByDay.values(s("20240305"))) {
            if (sample.stamp.time() == QTime(8, 15))
                return sample.comment;
        }
        return s("no sample");
    };

    // Without the write right the press is an ordinary one.
    displaylinkbench::logOn(bench.store, {{3, 1}});
    QTest::mousePress(&area, Qt::LeftButton, Qt::NoModifier, mark);
    // The ordinary press began a drag, and the release ends it, so it does not run on into the
    // presses below.
    QTest::mouseRelease(&area, Qt::LeftButton, Qt::NoModifier, mark);
    QCOMPARE(prompter.questions().size(), 0);

    displaylinkbench::logOn(bench.store, {{3, 3}});
    prompter.answerText(s("a;b"));
    QTest::mousePress(&area, Qt::LeftButton, Qt::NoModifier, mark);
    QCOMPARE(prompter.questions().size(), 2); // the question and the refusal
    QCOMPARE(prompter.messages(),
             QStringList{s("Comment: it may not hold \";\"\nThe comment was not saved.")});
    // A refused comment must not stay on the sample either, or the graph would show a text that
    // the server never got.
    QCOMPARE(commentAt(), QString());

    prompter.answerText(s("cleaned"));
    QTest::mousePress(&area, Qt::LeftButton, Qt::NoModifier, mark);
    QCOMPARE(prompter.questions().at(2).title, s("Enter comment"));
    QCOMPARE(prompter.questions().at(2).text, s("Comment"));
    // The sample has its comment as soon as the request is sent; it does not wait for an answer.
    QCOMPARE(commentAt(), s("cleaned"));
    QTRY_COMPARE(bench.server.requests(365).size(), 1);
    wire::FrameReader reader = bench.server.requests(365).first().reader();
    reader.readInt16();
    reader.readInt16();
    // Never corrected: the ";" follows the third "|" directly.
    QCOMPARE(qUncompress(reader.readByteArray()), QByteArray("12|L12|5|;20240305081500|||cleaned"));
}

void tst_TrendArea::rulersAreGrabbedWithinThreePixels()
{
    TrendArea area(nullptr, nullptr, s("North"), nullptr);
    area.resize(600, 300);
    area.show();
    area.setRulerVisible(true);
    // The rulers start at the edges of the curves: ruler 1 in the first column, 72, and ruler 2 at
    // 528, just past the last column, 527.
    QCOMPARE(area.ruler1().position.x(), 72.0);
    QCOMPARE(area.ruler2().position.x(), 528.0);
    dragPointer(area, QPoint(76, 150), QPoint(300, 150)); // 4 pixels beside: a pan
    // A pan moves the period under the rulers. They keep their place on the widget.
    QCOMPARE(area.ruler1().position.x(), 72.0);
    dragPointer(area, QPoint(75, 150), QPoint(300, 150));
    QCOMPARE(area.ruler1().position.x(), 300.0);
    // Both at one place: ruler 1 is taken.
    dragPointer(area, QPoint(531, 150), QPoint(300, 150));
    QCOMPARE(area.ruler2().position.x(), 300.0);
    // Pulling them apart again shows which one was taken: ruler 1 follows the pointer and ruler 2
    // stays at 300.
    dragPointer(area, QPoint(300, 150), QPoint(200, 150));
    QCOMPARE(area.ruler1().position.x(), 200.0);
    QCOMPARE(area.ruler2().position.x(), 300.0);
}

void tst_TrendArea::aRulersStampStaysAboveThePlot_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("centred");
    QTest::newRow("at the left edge") << 100 << false;
    QTest::newRow("in the middle") << 250 << true;
    QTest::newRow("at the right edge") << 400 << false;
}

// Centred on a ruler at the plot's edge, the stamp covered the value labels beside the plot.
void tst_TrendArea::aRulersStampStaysAboveThePlot()
{
    QFETCH(int, x);
    QFETCH(bool, centred);
    // 301 columns from 100 on run to 400 inclusive, so the rows at 100 and 400 put the ruler on
    // the first and the last column of the plot. The 60 rows above leave room for the stamp.
    const QRect plot(100, 60, 301, 100);
    QImage image(500, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    PlotRuler ruler(Qt::blue, Qt::SolidLine, false, false);
    ruler.setPlotRect(plot);
    ruler.setPosition(QPointF(x, 100));
    ruler.text = s("05-03-2024 10:00:00");
    QPainter painter(&image);
    ruler.draw(&painter, plot);
    // The painter has to finish before the pixels are read.
    painter.end();
    int first = image.width();
    int last = -1;
    // Only the rows above the plot are searched, so the ruler's line inside it does not count.
    // first and last end up as the outermost dark columns of the stamp.
    for (int row = 0; row < plot.top(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            // The ruler's blue has a grey value of 39 and counts as dark. The pale rims of
            // smoothed letters fall out, which keeps the measured width close to the letters
            // themselves.
            if (qGray(image.pixel(column, row)) < 128) {
                first = qMin(first, column);
                last = qMax(last, column);
            }
        }
    }
    // If nothing was drawn, first stays at 500 and last at -1. This check then fails before the
    // limits are compared.
    QVERIFY(last > first);
    QVERIFY2(first >= plot.left() && last <= plot.right(), qPrintable(QStringLiteral("%1..%2").arg(first).arg(last)));
    if (centred)
        QVERIFY(qAbs((first + last) / 2 - x) <= 3);
}

void tst_TrendArea::aQuickFlickCoastsAndARestedReleaseDoesNot()
{
    TrendBench bench;
    QVERIFY(bench.openArea(s("GRAPHMODULE 012"), TrendBench::EndMarkers::Answered));
    TrendArea &area = *bench.area;
    area.show();
    addCurve(area, "L12", 1);
    QTRY_COMPARE(bench.closes(), 1); // once both end markers of the curve are back
    const int closed = bench.closes();
    const QDateTime begin = area.beginTime();

    // 20 pixels in 20 ms, released at once: a day over 500 pixels is 172 s a pixel.
    QTest::mousePress(&area, Qt::LeftButton, Qt::NoModifier, QPoint(300, 150));
    // Each move comes 10 ms after the one before on the bench's clock, so the speed the area works
    // out is the same on any machine: 20 pixels in 20 ms are 1.0 pixel a millisecond.
    for (const int x : {290, 280}) {
        bench.clock.advanceMs(10);
        movePointer(area, QPoint(x, 150), Qt::LeftButton);
    }
    // Pulling to the left brings later times into view, so 20 pixels add 20 times 172 seconds.
    QCOMPARE(area.beginTime(), begin.addSecs(20 * 172));
    QTRY_COMPARE(bench.owner.calls("setNewDates").size(), 2); // the owner follows every step
    QTest::mouseRelease(&area, Qt::LeftButton, Qt::NoModifier, QPoint(280, 150));
    QVERIFY(area.isPanning());
    QCOMPARE(area.velocity(), QPointF(1.0, 0.0));
    QTRY_COMPARE(bench.closes(), closed + 1); // the release asked for the new period

    const int asked = bench.server.requests(292).size();
    int steps = 0;
    // The timer's slot is called by hand with the clock moved along, so the coasting needs no real
    // time. The limit of 1000 steps turns a pan that never stops into a failure and not a hang.
    while (area.isPanning() && steps < 1000) {
        bench.clock.advanceMs(TrendArea::kineticIntervalMs);
        area.kineticTimerEvent();
        ++steps;
    }
    // A step is 30 ms, so this is 3.78 seconds of coasting. The number depends on the braking and
    // the speed at which a pan stops; changing either means changing it here.
    QCOMPARE(steps, 126);
    QVERIFY(area.beginTime() > begin.addSecs(400 * 172));
    // The whole glide costs one request, for the place where it comes to rest, and not one for
    // each step.
    QTRY_COMPARE(bench.server.requests(292).size(), asked + 1);

    // A release after resting 150 ms does not coast.
    QTest::mousePress(&area, Qt::LeftButton, Qt::NoModifier, QPoint(300, 150));
    bench.clock.advanceMs(10);
    movePointer(area, QPoint(250, 150), Qt::LeftButton);
    // The pointer was fast, 50 pixels in 10 ms, but rested before the release. What counts is the
    // speed at the release.
    bench.clock.advanceMs(150);
    QTest::mouseRelease(&area, Qt::LeftButton, Qt::NoModifier, QPoint(250, 150));
    QVERIFY(!area.isPanning());
}

void tst_TrendArea::arrowKeysPanAtTheirSpeeds()
{
    FixedClock clock(startOfTest);
    TrendArea area(nullptr, nullptr, s("North"), nullptr);
    area.resize(600, 300);
    const QDateTime begin = area.beginTime();
    QTest::keyPress(&area, Qt::Key_Right);
    QVERIFY(area.isPanning());
    QCOMPARE(area.velocity(), QPointF(0.3, 0.0));
    clock.advanceMs(TrendArea::kineticIntervalMs);
    area.kineticTimerEvent();
    // 0.3 pixels a millisecond over a step of 30 ms are 9 pixels.
    QCOMPARE(area.beginTime(), begin.addSecs(9 * 172)); // 9 pixels a step

    // As the window system sends Shift: the state before the key, which the event turns around.
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    // Sent by hand, since QTest would fill in the modifiers its own way. The pan takes up the new
    // speed at once, with the arrow key still down.
    QCoreApplication::sendEvent(&area, &shift);
    QCOMPARE(area.velocity(), QPointF(1.0, 0.0));
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&area, &shiftUp);
    QCOMPARE(area.velocity(), QPointF(0.3, 0.0));
    QTest::keyPress(&area, Qt::Key_Up);
    // With two arrows down the speed is split over both directions and not added up: 0.3 divided
    // by the square root of 2 is 0.212. Up is negative, as rows count downwards.
    QVERIFY(qAbs(area.velocity().x() - 0.212) < 0.001);
    QVERIFY(qAbs(area.velocity().y() + 0.212) < 0.001);
    QTest::keyRelease(&area, Qt::Key_Up);
    QTest::keyRelease(&area, Qt::Key_Right);
    // Released: the pan coasts out.
    int steps = 0;
    while (area.isPanning() && steps < 1000) {
        clock.advanceMs(TrendArea::kineticIntervalMs);
        area.kineticTimerEvent();
        ++steps;
    }
    // More than one step means that the pan slowed down and did not stop dead; fewer than 1000
    // means that it did come to rest.
    QVERIFY(steps > 1 && steps < 1000);
}

void tst_TrendArea::valueZoomsLeaveDigitalCurvesAndKeysAlone()
{
    CallLog log;
    RecordingOwner owner(&log);
    TrendArea area(nullptr, nullptr, s("North"), &owner);
    area.resize(600, 300);
    area.addTrend(s("A"), s("12"), 1, s("Level"), s("0"), s("100"), blue, true, false, QString());
    area.addTrend(s("P"), s("12"), 2, s("Pump"), s("0"), s("1"), blue, true, true, QString());
    const auto range = [&area](int nr) {
        float min = 0.0F;
        float max = 0.0F;
        area.trendByNr(nr)->getMinMax(min, max);
        return QPair<float, float>(min, max);
    };
    area.zoomIn();
    // Zooming in takes 5 percent of the range off the bottom and 15 off the top: 0 to 100 becomes
    // 5 to 85. Zooming out adds the same shares, which gives -5 to 115.
    QCOMPARE(range(1), qMakePair(5.0F, 85.0F));
    QCOMPARE(range(2), qMakePair(0.0F, 1.0F));
    // A range chosen by hand ends the automatic scale, otherwise the next answer would undo the
    // zoom. The digital curve keeps both its lane and its flag.
    QVERIFY(!area.trendByNr(1)->autoNominal);
    QVERIFY(area.trendByNr(2)->autoNominal);
    QTRY_VERIFY(log.contains(s("changeTrendMinMax:1,5,85,false")));
    area.trendByNr(1)->setMinMax(0.0F, 100.0F);
    area.zoomOut();
    QCOMPARE(range(1), qMakePair(-5.0F, 115.0F));
    area.trendByNr(1)->setMinMax(0.0F, 100.0F);
    // A double click on the plot does the same as zoomIn().
    QTest::mouseDClick(&area, Qt::LeftButton, Qt::NoModifier, QPoint(300, 150));
    QCOMPARE(range(1), qMakePair(5.0F, 85.0F));

    // "+" and "-" neither zoom nor reach the window around.
    QTest::keyClick(&area, Qt::Key_Plus);
    QTest::keyClick(&area, Qt::Key_Minus);
    // A key without a meaning for the plot is not passed on either, so the owner's log has to stay
    // empty.
    QTest::keyClick(&area, Qt::Key_A);
    QCOMPARE(range(1), qMakePair(5.0F, 85.0F));
    QCOMPARE(owner.calls("key"), QStringList());
}

void tst_TrendArea::aRightPressBetweenTheRulersZoomsThePeriod()
{
    TrendBench bench;
    QVERIFY(bench.openArea(s("North"), TrendBench::EndMarkers::Answered));
    TrendArea &area = *bench.area;
    area.show();
    const QDateTime begin = startOfTest.addSecs(-456 * 60); // a minute a column
    area.setNewDates(begin, startOfTest);
    addCurve(area, "L12", 1);
    QTRY_COMPARE(bench.closes(), 1); // the curve's batch; the period's empty one gave way
    const int closed = bench.closes();
    area.setRulerVisible(true);
    // Ruler 1 goes 114 columns in, to minute 114, and ruler 2 to column 414, which is minute 342.
    // These become the limits of the zoomed period.
    dragPointer(area, QPoint(72, 150), QPoint(186, 150));
    dragPointer(area, QPoint(528, 150), QPoint(414, 150));
    QTRY_COMPARE(bench.closes(), closed + 2); // each release asks for what the view misses
    const int asked = bench.server.requests(363).size();
    bench.log.clear();

    QTest::mousePress(&area, Qt::RightButton, Qt::NoModifier, QPoint(300, 150));
    QCOMPARE(area.beginTime(), begin.addSecs(114 * 60));
    QCOMPARE(area.endTime(), begin.addSecs(342 * 60));
    // After the zoom the rulers return to the edges. They again mark the same two times, which are
    // now the ends of the period.
    QCOMPARE(area.ruler1().position.x(), 72.0);
    QCOMPARE(area.ruler2().position.x(), 528.0);
    QTRY_COMPARE(bench.server.requests(363).size(), asked + 1);
    QTRY_COMPARE(bench.owner.calls("setNewDates"),
                 QStringList{s("setNewDates:") + area.beginTime().toString(Qt::ISODate) +
                             QLatin1Char(',') + area.endTime().toString(Qt::ISODate)});

    // Ruler 1 right of ruler 2: nothing.
    dragPointer(area, QPoint(72, 150), QPoint(400, 150));
    dragPointer(area, QPoint(528, 150), QPoint(200, 150));
    const QDateTime zoomed = area.beginTime();
    QTest::mousePress(&area, Qt::RightButton, Qt::NoModifier, QPoint(300, 150));
    QCOMPARE(area.beginTime(), zoomed);
}

void tst_TrendArea::aRightPressInAStationGraphOpensItsSettingsWithTheRightOnly()
{
    ScriptedPrompter prompter;
    DBMemory store;
    TrendArea area(nullptr, &store, s("GRAPHMODULE 012"), nullptr);
    area.resize(600, 300);
    // Nobody is logged on in this store, so the right is missing and the press leads to the
    // message.
    QTest::mousePress(&area, Qt::RightButton, Qt::NoModifier, QPoint(300, 150));
    // The dialog opens after the press has been handled and not within it, so the test waits for
    // it.
    QTRY_COMPARE(prompter.questions().size(), 1);
    QCOMPARE(prompter.questions().first().text,
             s("You have no right to change the graph settings."));

    displaylinkbench::logOn(store, {{3, 2}});
    prompter.answerDialog(QDialog::Rejected);
    // A press with Control held does not open the settings. The second question comes from the
    // plain press below, so the total is 2 and not 3.
    QTest::mousePress(&area, Qt::RightButton, Qt::ControlModifier, QPoint(300, 150));
    QTest::mousePress(&area, Qt::RightButton, Qt::NoModifier, QPoint(300, 150));
    QTRY_COMPARE(prompter.questions().size(), 2);
    QCOMPARE(prompter.questions().last().kind, s("GMTrendSettings"));
}

void tst_TrendArea::theValueBoxShowsTheLaterCurvesSample()
{
    TrendArea area(nullptr, nullptr, s("North"), nullptr);
    area.resize(600, 300);
    area.show();
    area.setNewDates(startOfTest, startOfTest.addSecs(456 * 60)); // a minute a column
    area.addTrend(s("A"), s("12"), 1, s("Level"), s("0"), s("10"), blue, false, false, QString());
    area.addTrend(s("B"), s("12"), 2, s("Level"), s("0"), s("10"), blue, false, false, QString());
    // The curves lie on top of each other with the same samples, and the decimals tell them apart:
    // "5.00" can only come from the second.
    area.trendByNr(2)->setDecimals(2);
    for (const char *reference : {"A", "B"})
        area.receiveSmartTrendData(0, 0,
                                   samples(s(reference), startOfTest,
                                           {{200 * 60, 5.0}, {228 * 60, 5.0}, {260 * 60, 5.0}}));
    area.refreshPixmap();
    // Column 72 + 228; the value 5 of 0 to 10 halfway up the curves' rows 24 to 251.
    const QPoint sample(300, 138);
    // The first curve is hit at this point too, so the box below shows a choice between two curves
    // and not the only one found.
    QVERIFY(area.trendByNr(1)->hitTest(sample));
    movePointer(area, sample);
    QVERIFY(area.valueBox().visible);
    // Column 300 is 228 minutes after 10:00, which is 13:48.
    QCOMPARE(area.valueBox().text, s("05-03-2024 13:48:00\nValue: 5.00"));
    movePointer(area, QPoint(10, 150)); // into the left margin
    // In the margin the box stays, so a pointer slipping out of the plot does not make it vanish.
    // Over the plot, away from the curves, it goes.
    QVERIFY(area.valueBox().visible);
    movePointer(area, QPoint(300, 60)); // over the plot, away from the curves
    QVERIFY(!area.valueBox().visible);
}

void tst_TrendArea::theHoverBoxesGoWhenTheCurvesMove_data()
{
    QTest::addColumn<QString>("move");
    // The names double as the switch in the test. "period" is the one that falls through to the
    // last branch, so a new row needs a branch of its own.
    for (const char *move : {"drag", "arrow key", "double click", "value zoom reset", "period"})
        QTest::newRow(move) << s(move);
}

/// A hover box describes the sample under the pointer; once the curves move away under it, it
/// goes rather than stay behind with a value of another place.
void tst_TrendArea::theHoverBoxesGoWhenTheCurvesMove()
{
    QFETCH(QString, move);
    FixedClock clock(startOfTest);
    TrendArea area(nullptr, nullptr, s("North"), nullptr);
    area.resize(600, 300);
    area.show();
    area.setNewDates(startOfTest, startOfTest.addSecs(456 * 60)); // a minute a column
    area.addTrend(s("A"), s("12"), 1, s("Level"), s("0"), s("10"), blue, false, false, QString());
    area.receiveSmartTrendData(
        0, 0, samples(s("A"), startOfTest, {{200 * 60, 5.0}, {228 * 60, 5.0}, {260 * 60, 5.0}}));
    area.refreshPixmap();
    const QPoint sample(300, 138);
    movePointer(area, sample);
    // The box has to be there first, or its absence at the end would prove nothing.
    QVERIFY(area.valueBox().visible);

    if (move == s("drag")) {
        QTest::mousePress(&area, Qt::LeftButton, Qt::NoModifier, sample);
        // The clock moves on between press and move so that the drag has a duration from which a
        // speed can be worked out.
        clock.advanceMs(10);
        movePointer(area, sample - QPoint(40, 0), Qt::LeftButton);
        QTest::mouseRelease(&area, Qt::LeftButton, Qt::NoModifier, sample - QPoint(40, 0));
    } else if (move == s("arrow key")) {
        QTest::keyPress(&area, Qt::Key_Right);
        clock.advanceMs(TrendArea::kineticIntervalMs);
        area.kineticTimerEvent();
        QTest::keyRelease(&area, Qt::Key_Right);
    } else if (move == s("double click")) {
        QTest::mouseDClick(&area, Qt::LeftButton, Qt::NoModifier, sample);
    } else if (move == s("value zoom reset")) {
        area.zoomReset();
    } else {
        // An hour further on with the same length: the curve shifts by 60 columns and the sample
        // leaves the pointer.
        area.setNewDates(startOfTest.addSecs(60 * 60), startOfTest.addSecs(516 * 60));
    }
    QVERIFY(!area.valueBox().visible);
}

namespace {

// Records what a page receives: texts where they stand and filled rectangles with their colour.
class PageRecordingEngine : public QPaintEngine
{
public:
    // An engine that claims all features gets the drawing handed over as it was asked for;
    // QPainter does not replace parts of it with drawing of its own, which would hide the texts
    // and rectangles.
    PageRecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF &point, const QTextItem &item) override
    {
        // The point is the start of the text's baseline. Two entries with the same y therefore
        // stand on one line.
        texts.append({point, item.text()});
    }
    void drawRects(const QRectF *rects, int count) override
    {
        // The colour is read from the engine's current state, since the call itself carries none.
        // Rectangles given in whole numbers come here as well, because the base class converts
        // them.
        for (int i = 0; i < count; ++i)
            fills.append({rects[i], state->brush().color()});
    }
    Type type() const override { return User; }

    QList<QPair<QPointF, QString>> texts;
    QList<QPair<QRectF, QColor>> fills;
};

// An A4 page in landscape at 96 dots an inch.
class PageRecorder : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &engine; }
    // A4 is 297 by 210 mm; at 96 dots an inch that is about 1123 by 794. The logical and physical
    // resolutions are the same, so nothing is scaled.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 1123;
        case PdmHeight:
            return 794;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        default:
            return QPaintDevice::metric(metric);
        }
    }
    /// The text that begins with `start`, and where it stands.
    QPair<QPointF, QString> text(const QString &start) const
    {
        // The first match in drawing order is returned, and an empty pair if there is none, so
        // callers check that the text is not empty.
        for (const auto &text : engine.texts) {
            if (text.second.startsWith(start))
                return text;
        }
        return {};
    }
    /// The right edge of the largest white fill: the plot.
    double plotRight() const
    {
        // Other white fills, such as one for the white curve in the legend, are smaller than the
        // plot and lose the comparison. Without a white fill the result is -1, which cannot be a
        // real edge.
        QRectF plot;
        for (const auto &fill : engine.fills) {
            if (fill.second == QColor(Qt::white) &&
                fill.first.width() * fill.first.height() > plot.width() * plot.height())
                plot = fill.first;
        }
        return plot.isNull() ? -1.0 : plot.right();
    }

    // paintEngine() is const by its base class but has to hand out an engine that can be written
    // to.
    mutable PageRecordingEngine engine;
};

constexpr int printedPixelSize = 12;

void printOn(TrendArea &area, QPaintDevice &device)
{
    // The font is set in pixels on the painter before the graph is printed, so that the legend's
    // measures can be worked out from printedPixelSize on any device.
    QPainter painter(&device);
    QFont font = painter.font();
    font.setPixelSize(printedPixelSize);
    painter.setFont(font);
    area.printGraph(&painter);
}

} // namespace

void tst_TrendArea::printsLegendColumnsFooterAndPlot()
{
    FixedClock clock(startOfTest);
    DBMemory store;
    addTrendStation(store, "7", 7, "North", {});
    TrendArea area(nullptr, &store, s("North"), nullptr);
    area.resize(600, 300);
    area.addTrend(s("F7"), s("7"), 1, s("Flow"), s("0"), s("20"), blue, false, false, QString());
    Trend &flow = *area.trendByNr(1);
    flow.setUnit(s("m3/h"));
    flow.setDecimals(2);
    // Each sample stands a minute before one end of the period. The rulers at the ends read the
    // last value before them: 12.5 for ruler 1 and 13.0 for ruler 2.
    area.receiveSmartTrendData(0, 0,
                               samples(s("F7"), area.beginTime(), {{-60, 12.5}, {86340, 13.0}}));
    // Each line has its own number as its value, so the legend entries can be told apart by their
    // text. With the curve that makes four entries, which fill one column.
    for (int nr = 2; nr <= 4; ++nr)
        area.addTrend(nr, nr, s("0"), s("10"), blue, false, QString());
    area.setRulerVisible(true);

    PageRecorder four;
    printOn(area, four);
    // The fifth entry opens the second column. It is white like the plot, so it also puts the
    // search for the largest white fill to the test.
    area.addTrend(5, 5, s("0"), s("10"), QColor(Qt::white), false, QString());
    PageRecorder five;
    printOn(area, five);

    const auto entry = five.text(s("007 North"));
    QCOMPARE(entry.second, s("007 North - Flow(m3/h)[1:12.50 2:13.00]"));
    QCOMPARE(five.text(s("Fixed value[1:4")).second, s("Fixed value[1:4.00 2:4.00]"));
    const auto fifth = five.text(s("Fixed value[1:5"));
    QVERIFY(!fifth.second.isEmpty());
    QVERIFY(fifth.first.x() > entry.first.x()); // a second column
    QCOMPARE(fifth.first.y(), entry.first.y()); // at the same height
    QVERIFY(!five.text(s("Created on: ")).second.isEmpty());
    // The fifth entry takes two font sizes off the plot's width, 24 pixels here.
    QCOMPARE(four.plotRight() - five.plotRight(), 2.0 * printedPixelSize);

    // And onto a PDF page, as the trend window exports it.
    QTemporaryDir folder;
    const QString path = folder.filePath(s("graph.pdf"));
    {
        // The writer lives in a block of its own: when it goes, the file is finished and can be
        // read below. The orientation has to be set before a painter starts on the page.
        QPdfWriter pdf(path);
        pdf.setPageOrientation(QPageLayout::Landscape);
        printOn(area, pdf);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The page entry stands in the file as plain text, so its presence tells that a page was
    // written without reading the PDF itself.
    QVERIFY(file.readAll().contains("/Type /Page"));
}

void tst_TrendArea::aWidgetTooSmallPrintsOnlyLegendAndFooter()
{
    TrendArea area(nullptr, nullptr, s("North"), nullptr);
    // One pixel short of the 144 that margins and padding take up, so no room is left for a plot.
    area.resize(143, 300);
    area.addTrend(1.5, 9, s("0"), s("3"), blue, false, QString());
    PageRecorder page;
    printOn(area, page);
    // The rulers are not shown, so the entry has no values in brackets behind it.
    QCOMPARE(page.text(s("Fixed value")).second, s("Fixed value"));
    QVERIFY(!page.text(s("Created on: ")).second.isEmpty());
    QCOMPARE(page.plotRight(), -1.0);
}

// The tests use widgets, and with Qt's widgets module in use this main function creates the
// QApplication they need before the first test runs.
QTEST_MAIN(tst_TrendArea)
#include "tst_trendarea.moc"
