// Copyright (c) Vistrel developers
// The analysis player against a scripted server: the files and their batches, the history and
// alarm requests and answers, and the replay as the operator drives it.
#include "analysis/analysealarm.h"
#include "analysis/analyseperiode.h"
#include "analysis/analysetoolwidget.h"
#include "answerslots.h"
#include "calllog.h"
#include "data/dbmemory.h"
#include "displaylinkbench.h"
#include "fakeserver.h"
#include "mainwindowdouble.h"
#include "maps/geoobject.h"
#include "maps/ovimapwidget.h"
#include "net/tcpclient.h"
#include "process/instancecounter.h"
#include "scriptedprompter.h"
#include "testtext.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {
// Each part of this fixture returns in a later check. FILENAME=Gemaal.tof#12 makes the player ask
// for GEMAAL.TOF, and the 12 after the # ends up as the station reference, as LokRef|12 and in the
// tag 012.NIVEAU. TEXTX supplies the tag 007.DEBIET, TEKST the map provider and type, and ACTION
// the alarm request and its button. Changing a line here means changing the expected requests too.
const QByteArray playerAnalysis("VERSIE=2\r\n   GEOXC=52.000000\r\n   GEOYC=4.500000\r\n"
                                "   SCHAAL=11\r\n   TEKST=nokia,Terrain\r\n"
                                "   ACTION=SHOWALARMLIST\r\n<MINITOF>\r\n   GEOXC=52.1\r\n"
                                "   GEOYC=4.6\r\n   FILENAME=Gemaal.tof#12\r\n   SCHAAL=100\r\n"
                                "<\\MINITOF>\r\n<GEOTEXT>\r\n   GEOTX=52.2\r\n   GEOTY=4.4\r\n"
                                "   TEXTX=@007.DEBIET\r\n<\\GEOTEXT>\r\n");
// OPTABLE forces a third file, and with it a second batch inside the first. The XXX in SO is
// replaced by the station number of the MINITOF that shows the picture, so @XXX.NIVEAU is asked
// for as 012.NIVEAU.
const QByteArray playerPicture("<RECT>\r\n   XR=10\r\n   YR=10\r\n   OPTABLE=kader.dvt\r\n"
                               "   SO=@XXX.NIVEAU\r\n<\\RECT>\r\n");
// The mixed case matters: the player asks for the analysis exactly as spelled here, while the
// names it finds inside files are asked for in upper case.
const QString playerName = QStringLiteral("stored\\g_a.ana");

// The text needs all 14 digits, as in 20261214100000 for 10:00:00 on 14 December 2026. Anything
// that doesn't fit the pattern gives an invalid QDateTime rather than an error.
QDateTime playerMoment(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyyMMddHHmmss"));
}
} // namespace

/// A link to a scripted server that serves the analysis, its picture and table as 217 and
/// closes every batch it is asked to close.
class PlayerBench
{
public:
    // The answers are registered before any test connects, so no request can arrive without its
    // responder. They capture this, so a bench has to stay where it was built.
    PlayerBench()
        : client(new TcpClient(&store, &shell))
    {
        server.listen();
        shell.setCompression(0);
        // The answer repeats the reference and the name as they were asked, and only the lookup is
        // in upper case. The contents are read when the request arrives, so a test may change
        // files after building the bench. A name that isn't in the map is answered with empty
        // contents.
        server.respondTo(216, [this](const ReceivedRequest &request) {
            wire::FrameReader reader = request.reader();
            const qint16 ref = reader.readInt16();
            reader.readInt16();
            const QString name = reader.readString();
            return QList<QByteArray>{
                FrameWriter::frame(217, ref, qint16(0), name, files.value(name.toUpper()))};
        });
        // An end marker is answered by the same number with the same reference, which is how the
        // player learns that everything asked for before it has been served. The number is
        // captured by value because the loop variable is gone when the responder runs.
        for (const quint16 end : {quint16(105), quint16(215)}) {
            server.respondTo(end, [end](const ReceivedRequest &request) {
                return QList<QByteArray>{FrameWriter::frame(end, request.reader().readInt16())};
            });
        }
        // One history request gets two answers, 110 with the trend samples and 219 with the meta
        // values. The progress test counts on this pair to see the halfway mark.
        server.respondTo(218, [this](const ReceivedRequest &request) {
            const qint16 ref = request.reader().readInt16();
            return QList<QByteArray>{
                FrameWriter::frame(110, ref, qint16(0), QByteArray("012.NIVEAU;20261214100000|1.5;0500|1.7")),
                FrameWriter::frame(219, ref, qint16(0), QByteArray("007.DEBIET|42"))};
        });
        // Only the first alarm carries a full time. The 1000 of the second replaces the last four
        // digits, minutes and seconds, so 20261214100500 is followed by 20261214101000.
        server.respondTo(325, [](const ReceivedRequest &request) {
            const qint16 ref = request.reader().readInt16();
            return QList<QByteArray>{FrameWriter::frame(
                326, ref, qint16(0),
                QByteArray("20261214100500|A1|12|High level|1;1000|A1|12|High level|0"))};
        });
        // Keys must be in upper case, since the 216 responder converts the name before looking it
        // up.
        files.insert(s("STORED\\G_A.ANA"), playerAnalysis);
        files.insert(s("GEMAAL.TOF"), playerPicture);
        files.insert(s("KADER.DVT"), QByteArray("0;1;255,0,0\r\n"));
    }

    // Gives a player from 10:00 to 12:00 with step 5 and interval 5. Callers declare it after the
    // bench, so it is destroyed while the client and the shell still exist.
    std::unique_ptr<AnalyseToolWidget> open(const QString &name = playerName)
    {
        auto player = std::make_unique<AnalyseToolWidget>(
            client, name, playerMoment("20261214100000"), playerMoment("20261214120000"), 5, 5,
            0, &shell);
        // The unique_ptr owns the player. If closing the window deleted it as well, it would be
        // destroyed twice.
        player->setAttribute(Qt::WA_DeleteOnClose, false);
        return player;
    }
    /// The names asked for by 216, in order.
    QStringList askedFiles() const
    {
        // A 216 request holds two 16-bit fields ahead of the name, and both must be read to reach
        // it.
        QStringList names;
        for (const ReceivedRequest &request : server.requests(216)) {
            wire::FrameReader reader = request.reader();
            reader.readInt16();
            reader.readInt16();
            names.append(reader.readString());
        }
        return names;
    }

    // The caches are cleared by the last running instance; a count from the process list would
    // keep another run's files whenever some other test of the same program runs alongside.
    FixedInstanceCounter soleInstance{1};
    // The order of these members matters. The shell takes the address of the log, and the client,
    // which the shell destroys, was given the store, so the log and the store must be built before
    // the shell and outlive it.
    CallLog log;
    fake::FakeServer server;
    DBMemory store;
    MainWindowDouble shell{&log};
    TcpClient *client; ///< owned by the shell double
    // Answers dialogs from a script, so a test that opens a modal dialog doesn't wait for an
    // operator.
    ScriptedPrompter prompter;
    // Contents by upper-case name, read anew for each 216 request.
    QMap<QString, QByteArray> files;
};

// Qt Test runs initTestCase first and then each private slot as a test of its own. A slot ending
// in _data isn't a test but fills the rows for its namesake. Tests share no player or bench: each
// builds its own, so they don't depend on their order.
class tst_AnalyseToolWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void offersTheAnswerSlots();
    void loadsAfterTheLastBatchAndAsksForTheHistory();
    void loadsAtOnceWhenEverythingIsCached();
    void replacesACachedAnalysis();
    void roundsThePeriodToTheStep_data();
    void roundsThePeriodToTheStep();
    void stepsAndFastMovesStopAtTheEnds();
    void playsOneStepEveryIntervalPlusOneTicks();
    void appliesTheValueValidAtTheCurrentTime();
    void showsAlarmStatesInTheDialog();
    void refreshesObjectsByTheirNumber();
    void focusesTheMapOnValidObjects();
    void periodDialogChangesThePeriodOnlyWhenItChanged();
    void showsProgressFromInsideItsSubWindow();
    void oneClickReopensTheAlarmListClosedWithEscape();
};

void tst_AnalyseToolWidget::initTestCase()
{
    // Sends the standard paths to test locations, so cached files and settings of the real program
    // are neither read nor overwritten. It has to come before the first player or store is built.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_AnalyseToolWidget::offersTheAnswerSlots()
{
    // An empty list means that each of these answer numbers has its slot. Such a slot is found
    // through the meta object, so the compiler wouldn't notice if one was renamed or dropped.
    QCOMPARE(missingAnswerSlots(AnalyseToolWidget::staticMetaObject,
                                {105, 110, 215, 217, 219, 293, 326}),
             QStringList());
    QCOMPARE(missingAnswerSlots(AnalysePeriode::staticMetaObject, {265}), QStringList());
    // The store's repaint notice comes by name; the main window plays an analysis typed.
    QVERIFY(AnalyseToolWidget::staticMetaObject.indexOfMethod("addToUpdateList(QRectF)") >= 0);
    // A player can be built without a client and with invalid times. Many tests below rely on this
    // and call its slots directly.
    AnalyseToolWidget player(nullptr, s("x.ana"), QDateTime(), QDateTime(), 5, 5);
    // The cast gives null unless the class lists the interface in Q_INTERFACES; inheriting from it
    // isn't enough.
    QVERIFY(qobject_cast<AnalysisPlayerHandle *>(&player));
}

void tst_AnalyseToolWidget::loadsAfterTheLastBatchAndAsksForTheHistory()
{
    PlayerBench bench;
    QVERIFY(displaylinkbench::connectLink(bench.client, bench.server));
    auto player = bench.open();
    // The analysis, its picture in a batch, the picture's table in a nested batch.
    QTRY_COMPARE(bench.server.requests(215).size(), 1);
    // The order shows the chain: the analysis names the picture and the picture names the table,
    // so neither could be asked for before its parent had arrived. The #12 isn't part of the name
    // sent.
    QCOMPARE(bench.askedFiles(), (QStringList{playerName, s("GEMAAL.TOF"), s("KADER.DVT")}));
    // One marker closes the picture's batch and one the nested batch of the table. The analysis
    // itself, asked for singly, adds none.
    QCOMPARE(bench.server.requests(105).size(), 2);
    // The history may be requested only when no batch is open, because the tags are not all known
    // until the last picture has been read.
    QCOMPARE(player->outstandingEndMarkers(), 0);
    QVERIFY(player->mapWidget());
    // The MINITOF and the GEOTEXT. The RECT belongs to the picture and isn't counted.
    QCOMPARE(player->objects().size(), size_t(2));

    const QList<ReceivedRequest> history = bench.server.requests(218);
    QCOMPARE(history.size(), 1);
    wire::FrameReader historyFields = history.first().reader();
    historyFields.readInt16();
    QCOMPARE(historyFields.readInt16(), qint16(0));
    // Begin, end and then the tags, separated by semicolons. 012.NIVEAU shows that the picture's
    // XXX was filled in before the request was made.
    QCOMPARE(historyFields.readByteArray(),
             QByteArray("20261214100000;20261214120000;012.NIVEAU;007.DEBIET"));
    const QList<ReceivedRequest> alarms = bench.server.requests(325);
    QCOMPARE(alarms.size(), 1);
    wire::FrameReader alarmFields = alarms.first().reader();
    alarmFields.readInt16();
    alarmFields.readInt16();
    // The alarm request covers the same period and is limited to the station taken from
    // Gemaal.tof#12.
    QCOMPARE(alarmFields.readStringList(),
             (QStringList{s("BeginDate|20261214100000"), s("EndDate|20261214120000"),
                          s("LokRef|12")}));
    // 215 comes last and applies each tag's earliest value; the meta value stays.
    QTRY_COMPARE(player->dataStore()->tagEntry(s("012.NIVEAU")).actualValue(), s("1.5"));
    QCOMPARE(player->dataStore()->tagEntry(s("007.DEBIET")).actualValue(), s("42"));
    // The log is the shell double's record of the progress display: it opens at 0, and update:-1
    // ends it once the answers are in.
    QVERIFY(bench.log.contains(s("init:Receiving analysis data:0")));
    QTRY_VERIFY(bench.log.contains(s("update:-1")));
    QVERIFY(player->alarmsOn());
    QCOMPARE(player->stationReferences(), QStringList{s("12")});
    QCOMPARE(player->mapProvider(), s("nokia"));
    QCOMPARE(player->mapType(), 4);
    // The player is never shown here, so isVisible would be false for any button. For a child
    // widget, isHidden tells whether it was hidden explicitly.
    QVERIFY(!player->findChild<QPushButton *>(s("pbAlarms"))->isHidden());
}

void tst_AnalyseToolWidget::loadsAtOnceWhenEverythingIsCached()
{
    PlayerBench bench;
    QVERIFY(displaylinkbench::connectLink(bench.client, bench.server));
    // Replaces the analysis before the player asks for it. A GEOLINE names neither a file nor a
    // tag, so there is nothing further to fetch and no batch to close.
    bench.files.insert(s("STORED\\G_A.ANA"),
                       "   GEOXC=52\r\n   GEOYC=4\r\n<GEOLINE>\r\n<\\GEOLINE>\r\n");
    auto player = bench.open();
    QTRY_VERIFY(player->mapWidget());
    // Without this the zero counts below could pass merely because a request was still on its way.
    QVERIFY(displaylinkbench::sync(bench.client, bench.server));
    QCOMPARE(bench.server.requests(105).size(), 0);
    // Nothing names a tag: no history is asked for.
    QCOMPARE(bench.server.requests(218).size(), 0);
    QVERIFY(player->findChild<QPushButton *>(s("pbAlarms"))->isHidden());
}

void tst_AnalyseToolWidget::replacesACachedAnalysis()
{
    AnalyseToolWidget player(nullptr, s("x.ana"), QDateTime(), QDateTime(), 5, 5);
    // The slot is called directly, as if the server had answered twice for one name. The second
    // contents must replace the first instead of being ignored because the name is already cached.
    player.receiveFile(s("x.ana"), 0, "old");
    player.receiveFile(s("x.ana"), 0, "new");
    QByteArray cached;
    // The file was delivered as x.ana but is found as X.ANA, so the name's case must not matter to
    // the cache.
    QVERIFY(player.dataStore()->readCachedFile(s("X.ANA"), true, cached));
    QCOMPARE(cached, QByteArray("new"));
    // A compressed payload beyond the cap is dropped, not cached.
    player.receiveFile(s("y.dvt"), 1, QByteArray::fromHex("7fffffff789c"));
    QVERIFY(!player.dataStore()->isFileCached(s("Y.DVT")));
}

void tst_AnalyseToolWidget::roundsThePeriodToTheStep_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("range");
    // The times given are 12:07:12 and 17:43:59. Minutes go down to a multiple of the step within
    // the hour, 7 to 5 and 43 to 40, and seconds are dropped. From 12:05 to 17:40 is 335 minutes.
    QTest::newRow("step 5") << 5 << s("12:05") << s("17:40") << 335;
    // No minute of an hour reaches 90, so both times fall back to the full hour. The range of 300
    // therefore needn't be a multiple of the step.
    QTest::newRow("step 90") << 90 << s("12:00") << s("17:00") << 300;
    QTest::newRow("step 0 is 5") << 0 << s("12:05") << s("17:40") << 335;
}

void tst_AnalyseToolWidget::roundsThePeriodToTheStep()
{
    QFETCH(int, step);
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(int, range);
    // The interval of 99 is deliberately out of range; the player must fall back to 5.
    AnalyseToolWidget player(nullptr, QString(), playerMoment("20261214120712"),
                             playerMoment("20261214174359"), step, 99);
    QCOMPARE(player.begin().toString(s("HH:mm:ss")), begin + s(":00"));
    QCOMPARE(player.end().toString(s("HH:mm:ss")), end + s(":00"));
    QCOMPARE(player.range(), range);
    QCOMPARE(player.currentTime(), player.begin());
    QCOMPARE(player.interval(), 5);
    // The slider counts minutes from the begin, not steps, so its maximum equals the range.
    QCOMPARE(player.findChild<QSlider *>(s("rangeSlider"))->maximum(), range);
}

void tst_AnalyseToolWidget::stepsAndFastMovesStopAtTheEnds()
{
    AnalyseToolWidget player(nullptr, QString(), playerMoment("20261214100000"),
                             playerMoment("20261214130000"), 5, 5);
    QCOMPARE(player.range(), 180);
    // A fast move covers 25 minutes here, five steps of 5.
    player.fastForwardButton();
    QCOMPARE(player.position(), 25);
    QCOMPARE(player.currentTime(), playerMoment("20261214102500"));
    // The fast move back returns to 0, and the single step after it has nowhere to go: the
    // position must stay at 0 and not turn negative.
    player.fastBackButton();
    player.stepBackButton();
    QCOMPARE(player.position(), 0);
    QCOMPARE(player.currentTime(), player.begin());
    auto *slider = player.findChild<QSlider *>(s("rangeSlider"));
    // Moving the slider moves the player too, so the step that follows starts at 175 and lands
    // exactly on the end, 180.
    slider->setValue(175);
    player.stepForwardButton();
    QCOMPARE(player.position(), 180);
    QCOMPARE(player.currentTime(), player.end());
    slider->setValue(160);
    QCOMPARE(player.currentTime(), playerMoment("20261214124000"));
    // From 160 a fast move would reach 185. It is cut to 180, and position, slider and time must
    // agree on that.
    player.fastForwardButton();
    QCOMPARE(player.position(), 180);
    QCOMPARE(slider->value(), 180);
    QCOMPARE(player.currentTime(), player.end());
}

void tst_AnalyseToolWidget::playsOneStepEveryIntervalPlusOneTicks()
{
    // Ten minutes with step 5 leaves room for just two steps, so the third one due meets the end.
    AnalyseToolWidget player(nullptr, QString(), playerMoment("20261214100000"),
                             playerMoment("20261214101000"), 5, 5);
    auto *play = player.findChild<QPushButton *>(s("pbPlay"));
    auto *progress = player.findChild<QProgressBar *>(s("progressBar"));
    play->click();
    QVERIFY(play->isChecked());
    QList<int> counts;
    QList<int> positions;
    // Calling updateScene by hand takes the place of the timer, which makes the count exact. With
    // interval 5 a step falls on every sixth tick, so 18 ticks make three steps due.
    for (int tick = 0; tick < 18; ++tick) {
        player.updateScene();
        counts.append(progress->value());
        positions.append(player.position());
    }
    // The bar counts up to the interval and drops to 0 on the tick that makes the step: positions
    // change at ticks 6 and 12, and tick 18 finds the player already at 10.
    QCOMPARE(counts, (QList<int>{1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0}));
    QCOMPARE(positions, (QList<int>{0, 0, 0, 0, 0, 5, 5, 5, 5, 5, 5, 10, 10, 10, 10, 10, 10, 10}));
    // The due step at the end stops play.
    QVERIFY(!play->isChecked());
}

void tst_AnalyseToolWidget::appliesTheValueValidAtTheCurrentTime()
{
    AnalyseToolWidget player(nullptr, QString(), playerMoment("20261214100000"),
                             playerMoment("20261214110000"), 5, 5);
    // The tag must be in the store before the end marker, because that is where the applied value
    // is read back.
    player.dataStore()->addTag(s("T"));
    player.receiveTrendData(0, "T;20261214100000|a;3000|b");
    // The end marker applies the earliest value, so a is shown before any step is made.
    player.requestEndTrendMarker();
    const auto shown = [&player] { return player.dataStore()->tagEntry(s("T")).actualValue(); };
    QCOMPARE(shown(), s("a"));
    // Five steps lead to 10:25. The second sample, 3000, is valid from 10:30:00, so a still holds.
    for (int i = 0; i < 5; ++i)
        player.stepForwardButton();
    QCOMPARE(shown(), s("a"));
    player.stepForwardButton();
    player.stepForwardButton();
    QCOMPARE(player.currentTime(), playerMoment("20261214103500"));
    QCOMPARE(shown(), s("b"));
    // Going back from 10:35 to 10:20 must bring the older value back, so the value is looked up by
    // time in both directions and not merely replaced by newer ones.
    for (int i = 0; i < 3; ++i)
        player.stepBackButton();
    QCOMPARE(player.currentTime(), playerMoment("20261214102000"));
    QCOMPARE(shown(), s("a"));
}

void tst_AnalyseToolWidget::showsAlarmStatesInTheDialog()
{
    PlayerBench bench;
    // Only station 12 gets a name in the live store. Station 3 stays unknown, so the table is
    // filled with and without a name.
    bench.store.setStation(s("12"), [] {
        StationEntry station;
        station.setNumber(s("12"));
        station.setName(s("Gemaal Noord"));
        return station;
    }());
    AnalyseToolWidget player(nullptr, s("a.ana"), playerMoment("20261214100000"),
                             playerMoment("20261214110000"), 5, 5);
    player.setLiveStore(&bench.store);
    player.receiveFile(s("a.ana"), 0, "   ACTION=SHOWALARMLIST\r\n");
    QTRY_VERIFY(player.alarmDialog());
    // A1 and B run through the same raw states in a different order, 1, 2, 0 against 1, 0, 2, at
    // 10:05, 10:10 and 10:15. One step of the player reaches each of these times.
    player.responseAnalyseAlarms(
        0, "20261214100500|A1|12|High|1;1000|A1|12|High|2;1500|A1|12|High|0;"
           "20261214100500|B|3|Pump|1;1000|B|3|Pump|0;1500|B|3|Pump|2;"
           "20261214100500|C|3|Gone|6");
    QStringList words;
    QList<int> rows;
    for (int i = 0; i < 3; ++i) {
        player.stepForwardButton();
        // The state is the first field of the stored text, ahead of the first bar.
        words.append(player.alarmStates().value(s("A1")).section(QLatin1Char('|'), 0, 0) +
                     QLatin1Char('/') +
                     player.alarmStates().value(s("B")).section(QLatin1Char('|'), 0, 0));
        rows.append(player.alarmDialog()->model()->rowCount());
        if (i > 0)
            continue;
        // Both active alarms first, the named station's under its name, then the grey one.
        QStandardItemModel *table = player.alarmDialog()->model();
        QCOMPARE(table->item(0, 1)->text(), s("Gemaal Noord"));
        QCOMPARE(table->item(1, 2)->text(), s("Pump"));
        QCOMPARE(table->item(2, 2)->text(), s("Gone"));
    }
    // The shown state depends on the one before it, not on the raw number alone. Raw 2 takes A1
    // from 3 to 7 but B from 2 to 0, and raw 0 takes A1 from 7 to 6 but B from 3 to 2.
    QCOMPARE(words, (QStringList{s("3/3"), s("7/2"), s("6/0")}));
    // An alarm in state 6 takes no row.
    QCOMPARE(rows, (QList<int>{3, 3, 2}));

    auto *alarms = player.findChild<QPushButton *>(s("pbAlarms"));
    alarms->click();
    QVERIFY(player.alarmDialog()->isVisible());
    player.alarmDialog()->move(40, 50);
    // Taken after the move, so the last check proves that hiding and showing keeps the place the
    // operator chose.
    const QRect geometry = player.alarmDialog()->geometry();
    alarms->click();
    QVERIFY(!player.alarmDialog()->isVisible());
    alarms->click();
    QCOMPARE(player.alarmDialog()->geometry(), geometry);
}

void tst_AnalyseToolWidget::refreshesObjectsByTheirNumber()
{
    AnalyseToolWidget player(nullptr, QString(), QDateTime(), QDateTime(), 5, 5);
    QStringList tags;
    player.readObjects("<GEOTEXT>\r\n   TEKST=a\r\n<\\GEOTEXT>\r\n<GEOTEXT>\r\n<\\GEOTEXT>\r\n",
                       s("x.ana"), 0, &tags);
    // Numbers start at 1 and follow the order in the file. The second GEOTEXT is empty but still
    // gets its number.
    QCOMPARE(player.objectsByNumber().keys(), (QList<int>{1, 2}));
    // A second read leaves the objects as they are.
    player.readObjects("<GEOLINE>\r\n<\\GEOLINE>\r\n", s("x.ana"), 0, &tags);
    QCOMPARE(player.objects().size(), size_t(2));
    // The first two rectangles overlap and the third lies apart, so blinkObjects has to deal with
    // both cases.
    player.addToUpdateList(QRectF(2, 2, 2, 2));
    player.addToUpdateList(QRectF(2, 3, 2, 2));
    player.addToUpdateList(QRectF(9, 9, 9, 9));
    player.blinkObjects();
}

void tst_AnalyseToolWidget::focusesTheMapOnValidObjects()
{
    AnalyseToolWidget player(nullptr, s("f.ana"), QDateTime(), QDateTime(), 5, 5);
    // Size and automatic focus are set before the file arrives, since the zoom that fits the
    // objects depends on the size of the map.
    player.resize(800, 600);
    player.setAutoFocus(true);
    // The map starts at 51, 4. The first two objects lie around 52.05, 4.1, and the third has
    // latitude 0, which counts as no position. If it were included, the centre would shift far
    // away and the zoom would go down instead of up.
    player.receiveFile(s("f.ana"), 0,
                       "   GEOXC=51\r\n   GEOYC=4\r\n   SCHAAL=3\r\n"
                       "<MINITOF>\r\n   GEOXC=52.0\r\n   GEOYC=4.0\r\n<\\MINITOF>\r\n"
                       "<MINITOF>\r\n   GEOXC=52.1\r\n   GEOYC=4.2\r\n<\\MINITOF>\r\n"
                       "<MINITOF>\r\n   GEOXC=0\r\n   GEOYC=170\r\n<\\MINITOF>\r\n");
    QTRY_VERIFY(player.mapWidget());
    player.show();
    // Read straight after show, before the event loop runs again; focusing then has to raise it.
    const qreal zoomBefore = player.mapWidget()->zoomLevel();
    QTRY_VERIFY(player.mapWidget()->zoomLevel() > zoomBefore);
    qreal latitude = 0;
    qreal longitude = 0;
    int zoom = 0;
    QVERIFY(player.mapWidget()->currentMapCoords(latitude, longitude, zoom));
    QVERIFY(qAbs(latitude - 52.05) < 0.05);
    QVERIFY(qAbs(longitude - 4.1) < 0.05);
    // The limits themselves are valid. A latitude of 0 is refused although it lies within them,
    // and 180.5 is just outside.
    QVERIFY(AnalyseToolWidget::isValidCoordinate(-90, 180));
    QVERIFY(!AnalyseToolWidget::isValidCoordinate(0, 4));
    QVERIFY(!AnalyseToolWidget::isValidCoordinate(52, 180.5));
}

void tst_AnalyseToolWidget::periodDialogChangesThePeriodOnlyWhenItChanged()
{
    PlayerBench bench;
    QVERIFY(displaylinkbench::connectLink(bench.client, bench.server));
    // An empty name loads no analysis, so any history request seen in this test must come from the
    // period dialog.
    auto player = bench.open(QString());
    player->receiveTrendData(0, "T;20261214100000|a");
    bench.prompter.answerDialog(QDialog::Accepted);
    // Moves away from 0, so that an unwanted restart would show in the position.
    player->stepForwardButton();
    player->configuration(false);
    QVERIFY(displaylinkbench::sync(bench.client, bench.server));
    QCOMPARE(bench.server.requests(218).size(), 0);
    QCOMPARE(player->position(), 5);

    // The prompter runs this on the open dialog. The cast relies on configuration opening an
    // AnalysePeriode and nothing else.
    bench.prompter.answerDialog([](QDialog &dialog) {
        auto &period = static_cast<AnalysePeriode &>(dialog);
        period.setStepSize(15);
        period.setInterval(9);
        return int(QDialog::Accepted);
    });
    player->configuration(false);
    // A real change restarts the replay at the begin and drops the old samples before the history
    // is asked for again.
    QCOMPARE(player->position(), 0);
    QCOMPARE(player->stepSize(), 15);
    QCOMPARE(player->interval(), 9);
    QTRY_COMPARE(bench.server.requests(218).size(), 1);
    wire::FrameReader reader = bench.server.requests(218).first().reader();
    reader.readInt16();
    reader.readInt16();
    // No file names T; it is asked for because the history already held it. The period is
    // unchanged, as 10:00 and 12:00 fit a step of 15 too.
    QCOMPARE(reader.readByteArray(), QByteArray("20261214100000;20261214120000;T"));
    // The sample received earlier must be gone. The scripted answer doesn't mention T, so it can't
    // fill the list again.
    QVERIFY(player->history().samples(s("T")).empty());
}

void tst_AnalyseToolWidget::showsProgressFromInsideItsSubWindow()
{
    PlayerBench bench;
    QVERIFY(displaylinkbench::connectLink(bench.client, bench.server));
    // The work area takes the player into a sub-window of its own, as the main window does.
    QMdiArea area(&bench.shell);
    auto player = bench.open();
    // This gives the player a new parent, so the shell is no longer directly above it. Progress
    // must still reach the shell.
    area.addSubWindow(player.get());
    QTRY_VERIFY(bench.log.contains(s("update:-1")));
    QVERIFY(bench.log.contains(s("init:Receiving analysis data:0")));
    // One answer of the two the history was asked in: half way.
    QVERIFY(bench.log.contains(s("init:Receiving analysis data:50")));
    // Takes the player back out of the area, leaving the unique_ptr as its only owner when the
    // test ends.
    area.removeSubWindow(player.get());
}

void tst_AnalyseToolWidget::oneClickReopensTheAlarmListClosedWithEscape()
{
    AnalyseToolWidget player(nullptr, s("a.ana"), playerMoment("20261214100000"),
                             playerMoment("20261214110000"), 5, 5);
    player.receiveFile(s("a.ana"), 0, "   ACTION=SHOWALARMLIST\r\n");
    QTRY_VERIFY(player.alarmDialog());
    auto *alarms = player.findChild<QPushButton *>(s("pbAlarms"));
    alarms->click();
    QVERIFY(player.alarmDialog()->isVisible());

    // Escape closes the dialog without going through the button, so the player has to notice and
    // release the button itself.
    QTest::keyClick(player.alarmDialog(), Qt::Key_Escape);
    QVERIFY(!player.alarmDialog()->isVisible());
    // A button left checked would be unchecked by the next click, which means hide, and the
    // operator would need a second click to see the list.
    QVERIFY(!alarms->isChecked());
    alarms->click();
    QVERIFY(player.alarmDialog()->isVisible());
}

// The tests use widgets, so the main function made here has to create a QApplication. The moc file
// is included below because the test class is declared in a source file.
QTEST_MAIN(tst_AnalyseToolWidget)
#include "tst_analysetoolwidget.moc"
