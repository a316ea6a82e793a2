// Copyright (c) Vistrel developers
#include "alarms/alarmbalkwidget.h"

#include "alarmbench.h"
#include "alarms/alarmlistmodel.h"
#include "alarms/smartalarmwidget.h"
#include "answerslots.h"
#include "net/tcpclient.h"
#include "pictures/tof/pictureobjectevaluator.h"
#include "scriptedprompter.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"
#include "accesslevels.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {

using accesslevel::write;
const QMap<int, int> listRights = {{1, write}, {7, write}, {44, write}};

/// "active/dropped/acknowledged" as the badges count them.
QString counts(const AlarmBalkWidget &bar)
{
    const AlarmBalkWidget::Counts shown = bar.counts();
    return QStringLiteral("%1/%2/%3").arg(shown.active).arg(shown.dropped).arg(shown.acknowledged);
}

/// A summary tag value: text, stamp, state, priority and the three counts.
QString summary(const char *text, const char *stamp, int state, const char *priority,
                const char *figures)
{
    // The text and the stamp go in together, so a "%" sign in the text is not taken for a place
    // marker. summary("Pump", "20240312110000", 2, "B", "0;1;0") gives
    // "Pump;;20240312110000;;2;B;0;1;0".
    return QStringLiteral("%1;;%2;;%3;%4;%5")
        .arg(QLatin1String(text), QLatin1String(stamp))
        .arg(state)
        .arg(QLatin1String(priority), QLatin1String(figures));
}

} // namespace

// Checks the alarm bar with its two sources: a summary sent by the server, and one summary tag per
// station, which the bar subscribes to and merges itself. A server summary takes over from the
// tags, so tests of the tags build the bar without a client or set a version conflict, which keeps
// it from asking the server. Tag values live both in the store and in the map the scripted server
// answers from. The bar uses the bench's client, store and host and has to be deleted before them.
class tst_AlarmBalkWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offersTheAnswerSlotsOfTheCatalogue();
    void showsTheServersSummary_data();
    void showsTheServersSummary();
    void aDashAfterAnAlarmLeavesNoStateIcon();
    void keepsTheCountersInANarrowBar();
    void asksTheServerUnlessTheVersionsDiffer();
    void showsTheStationsSummaryTags_data();
    void showsTheStationsSummaryTags();
    void drawsOnceEverySubscriptionIsAnswered();
    void drawsWhatArrivedAfterBoundedChecks();
    void redrawsOnNoticesOfItsStationsOnly();
    void replacedAndClearedObjectsLeaveTheStore();
    void opensTheListOnALeftClickWithSomeRight_data();
    void opensTheListOnALeftClickWithSomeRight();
    void keepsReceivingWhileTheListWaits_data();
    void keepsReceivingWhileTheListWaits();

private:
    AlarmBalkWidget *makeBar(TcpClient *client = nullptr);
    // Gives the station's tag a value in the store at once and in the server's later answers.
    void setSummary(int station, const QString &value);
    /// Sends an answer 370 to the bar and waits until it is read.
    void answer(const QByteArray &text, qint16 compression = 0);

    std::unique_ptr<WaitingPrompter> m_prompter;
    std::unique_ptr<AlarmBench> m_bench;
    AlarmBalkWidget *m_bar = nullptr;
    QMap<QString, QString> m_summaries; ///< what the server answers for a summary tag
};

void tst_AlarmBalkWidget::initTestCase()
{
    // Keeps the standard paths away from the real user's folders during the run.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_AlarmBalkWidget::init()
{
    m_prompter = std::make_unique<WaitingPrompter>();
    m_bench = std::make_unique<AlarmBench>();
    // Stations 1 and 3 belong to a group and station 2 does not, so the expected lines can show
    // both forms.
    m_bench->addStation(1, QStringLiteral("Noord"), 1, QStringLiteral("Polders"));
    m_bench->addStation(2, QStringLiteral("Oost"), 2, QString());
    m_bench->addStation(3, QStringLiteral("Zuid"), 3, QStringLiteral("Polders"));
    // Only priority A gets a description; the line shows B as the bare letter.
    m_bench->store.setAlarmPrioDescription(QStringLiteral("A"), QStringLiteral("High urgency"));
    // The map outlives the bench, so values of the test before would otherwise be answered again.
    m_summaries.clear();
    // A subscription is answered with "name|name|value", the tag name serving as its own
    // reference. A name missing from the map is left out of the answer, while one with an empty
    // value is answered; the tests of the subscription wait depend on that difference.
    m_bench->server.respondTo(104, [this](const ReceivedRequest &request) {
        QStringList answered;
        const QStringList names = request.reader().readStringList();
        for (const QString &name : names) {
            if (m_summaries.contains(name))
                answered.append(name + QLatin1Char('|') + name + QLatin1Char('|') +
                                m_summaries.value(name));
        }
        return QList<QByteArray>{FrameWriter::frame(104, answered)};
    });
    // The bar's own request stays open, so it becomes server-fed at the moment a test sends an
    // answer and not before.
    m_bench->server.respondTo(369, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    m_bench->server.respondTo(286, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    QVERIFY(m_bench->connectLink());
}

void tst_AlarmBalkWidget::cleanup()
{
    // The bar goes before the store it has tags in. The pointer is reset because a test may end
    // without making a bar, and this would then delete the old one again.
    delete m_bar;
    m_bar = nullptr;
    m_bench.reset();
    m_prompter.reset();
}

AlarmBalkWidget *tst_AlarmBalkWidget::makeBar(TcpClient *client)
{
    m_bar = new AlarmBalkWidget(client, &m_bench->store, 0, &m_bench->host);
    return m_bar;
}

void tst_AlarmBalkWidget::setSummary(int station, const QString &value)
{
    const QString tag = QStringLiteral("AA%1").arg(station);
    m_summaries.insert(tag, value);
    m_bench->store.processSubscription(tag, tag, value);
}

void tst_AlarmBalkWidget::answer(const QByteArray &text, qint16 compression)
{
    const qint16 reference = m_bench->client->lowestReference(m_bar);
    // Taken before the broadcast, as the answer itself can change it.
    const bool wasServerFed = m_bar->isServerFed();
    m_bench->server.broadcast(
        {FrameWriter::frame(370, reference, compression, fake::packed(text, compression))});
    // Each answer leaves its mark: the bar turns server-fed, or its refresh runs.
    if (!wasServerFed)
        QVERIFY(QTest::qWaitFor([this] { return m_bar->isServerFed(); }));
    // For a bar that was already server-fed there is no change to wait for; the round trip behind
    // the answer and the events after it see to it that the answer is handled.
    m_bench->sync();
    QCoreApplication::processEvents();
}

void tst_AlarmBalkWidget::offersTheAnswerSlotsOfTheCatalogue()
{
    // The slots are looked up in the class's meta-object, so no bar is needed.
    QCOMPARE(missingAnswerSlots(AlarmBalkWidget::staticMetaObject, {370}), QStringList());
}

void tst_AlarmBalkWidget::showsTheServersSummary_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("compression");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("counts");
    QTest::addColumn<bool>("refreshing");
    const QString before = QStringLiteral("No active alarms");
    // Eleven parts: state, stamp, group, station number, station name, alarm text, an empty one,
    // priority and the three counts.
    QTest::newRow("full, with a group")
        << QByteArray("1;20240312093000;Polders;001;Noord;Level high;;A;2;1;3") << 0
        << QStringLiteral("2024-03-12 09:30:00 - Polders - 001 Noord - Level high - High urgency")
        << 1 << QStringLiteral("2/1/3") << true;
    // An empty group takes its separator with it, so the line goes from the time straight to the
    // station.
    QTest::newRow("packed, without a group")
        << QByteArray("2;20240312093000;;001;Noord;Pump;;B;0;4;0") << 6
        << QStringLiteral("2024-03-12 09:30:00 - 001 Noord - Pump - B") << 2
        << QStringLiteral("0/4/0") << true;
    // The tests run in Europe/Amsterdam: this hour does not exist there as local time.
    QTest::newRow("stamp in the skipped spring hour")
        << QByteArray("1;20260329023000;;007;Gemaal Noord;Level high;;A;1;0;0") << 0
        << QStringLiteral("2026-03-29 02:30:00 - 007 Gemaal Noord - Level high - High urgency")
        << 1 << QStringLiteral("1/0/0") << true;
    // Shown as the text it is: rendered, the image would be read without end.
    QTest::newRow("markup in the alarm text")
        << QByteArray("1;x;;001;Noord;<img src=\"/dev/zero\">;;A;1;1;1") << 0
        << QStringLiteral("x - 001 Noord - <img src=\"/dev/zero\"> - High urgency") << 1
        << QStringLiteral("1/1/1") << true;
    // The text and the counts are taken over although the state has no icon; the empty priority
    // leaves the last separator standing.
    QTest::newRow("state 4: no icon")
        << QByteArray("4;x;;001;Noord;T;;;1;1;1") << 0 << QStringLiteral("x - 001 Noord - T - ")
        << 0 << QStringLiteral("1/1/1") << true;
    // All eleven parts are there, yet neither the line nor the counts are touched. The bar still
    // counts as server-fed and keeps refreshing.
    QTest::newRow("state 0 changes nothing") << QByteArray("0;x;;001;Noord;T;;;1;1;1") << 0
                                             << before << 0 << QStringLiteral("0/0/0") << true;
    QTest::newRow("under 11 parts changes nothing")
        << QByteArray("1;x;;001;Noord;T;;;1;1") << 0 << before << 0 << QStringLiteral("0/0/0")
        << true;
    // A dash replaces the line and an empty answer leaves it as it was; the refresh runs after
    // neither.
    QTest::newRow("-: nothing to show")
        << QByteArray("-") << 0 << QStringLiteral("Er zijn geen alarmen actief") << 0
        << QStringLiteral("0/0/0") << false;
    QTest::newRow("empty") << QByteArray() << 0 << before << 0 << QStringLiteral("0/0/0") << false;
}

void tst_AlarmBalkWidget::showsTheServersSummary()
{
    QFETCH(QByteArray, text);
    QFETCH(int, compression);
    QFETCH(QString, line);
    QFETCH(int, state);
    QFETCH(QString, counts);
    QFETCH(bool, refreshing);
    makeBar(m_bench->client);

    answer(text, qint16(compression));

    QVERIFY(m_bar->isServerFed());
    QCOMPARE(m_bar->text(), line);
    QCOMPARE(m_bar->findChild<QLabel *>(QStringLiteral("alarmText"))->textFormat(),
             Qt::PlainText);
    QCOMPARE(m_bar->shownState(), state);
    // The scope marks are needed because the fetched text `counts` hides the function of that
    // name.
    QCOMPARE(::counts(*m_bar), counts);
    QCOMPARE(m_bar->refreshTimer().isActive(), refreshing);
    QCOMPARE(m_bar->refreshTimer().interval(), AlarmBalkWidget::refreshIntervalMs);
    // Server-fed, the bar no longer follows the tags.
    setSummary(1, summary("T", "20240312093000", 1, "A", "5;5;5"));
    // A bar fed by tags would make an object for each of the three stations here.
    m_bar->buildAlarmBalk();
    QCOMPARE(m_bar->tagObjectCount(), 0);
}

void tst_AlarmBalkWidget::aDashAfterAnAlarmLeavesNoStateIcon()
{
    makeBar(m_bench->client);
    const auto *icon = m_bar->findChild<QLabel *>(QStringLiteral("alarmIcon"));
    answer("1;20240312093000;;001;Noord;Level high;;A;1;0;0");
    // Makes sure that there was an icon, or the check after the dash would prove nothing.
    QVERIFY(!icon->pixmap(Qt::ReturnByValue).isNull());

    answer("-");

    // A red icon beside "no alarms" would contradict the text.
    QCOMPARE(m_bar->text(), QStringLiteral("Er zijn geen alarmen actief"));
    QCOMPARE(m_bar->shownState(), 0);
    QVERIFY(icon->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(::counts(*m_bar), QStringLiteral("0/0/0"));
}

void tst_AlarmBalkWidget::keepsTheCountersInANarrowBar()
{
    makeBar(m_bench->client);
    // The texts are far wider than the bar, and the counters have two, three and four digits, so
    // each needs a different width.
    answer("1;20240312093000;Polders|Noord;001;Gemaal Noorderpolder with a very long name;"
           "Level high above the alarm level of the station for some time now;;A;12;345;6789");
    constexpr int narrow = 300;
    m_bench->host.show();
    m_bar->resize(narrow, m_bar->sizeHint().height());
    m_bar->show();
    // The positions are read once the window is exposed, when the layout has been applied.
    QVERIFY(QTest::qWaitForWindowExposed(&m_bench->host));
    // With a larger minimum the long text would force the bar wider than the space it gets.
    QVERIFY(m_bar->minimumSizeHint().width() <= narrow);
    for (const char *name : {"nrActAlarms", "nrDroppedAlarms", "nrAckedAlarms"}) {
        const auto *counter = m_bar->findChild<QLabel *>(QLatin1String(name));
        // right() is the last pixel inside, so 299 still fits in a width of 300.
        QVERIFY(counter->geometry().right() < narrow);
        // The counters keep their full width; the alarm text has to give way.
        QCOMPARE(counter->width(), counter->sizeHint().width());
    }
}

void tst_AlarmBalkWidget::asksTheServerUnlessTheVersionsDiffer()
{
    m_bench->logOn({});
    // Built without a client, so the request counted below comes from setTcpClient.
    makeBar();
    m_bar->setTcpClient(m_bench->client);
    QVERIFY(m_bench->sync());
    QCOMPARE(m_bench->requests(369).size(), 1);
    QCOMPARE(
        m_bench->requests(369).first().frame,
        FrameWriter::frame(369, m_bench->client->lowestReference(m_bar), qint16(-1), quint16(5)));

    // Each tick of the refresh asks again, once the server has answered.
    answer("1;20240312093000;;001;Noord;T;;A;1;0;0");
    // Called directly in place of waiting for the timer to run out.
    m_bar->updateAlarmBar();
    QVERIFY(m_bench->sync());
    QCOMPARE(m_bench->requests(369).size(), 2);

    // Taking the client away also ends the server feed and its refresh, so the bar starts afresh
    // with the next client.
    m_bar->setTcpClient(nullptr);
    QVERIFY(!m_bar->isServerFed());
    QVERIFY(!m_bar->refreshTimer().isActive());
    m_bench->store.setVersionConflict(true);
    m_bar->setTcpClient(m_bench->client);
    QVERIFY(m_bench->sync());
    // Still the two requests from before the conflict; the sync has given a third the time to
    // arrive.
    QCOMPARE(m_bench->requests(369).size(), 2);
}

void tst_AlarmBalkWidget::showsTheStationsSummaryTags_data()
{
    QTest::addColumn<QStringList>("values"); // stations 1 to 3
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("counts");
    const QString active = summary("Level high", "20240312093000", 1, "A", "1;0;0");
    // State 1 goes before state 2 even with an older stamp: 09:30 at Oost is shown, not 11:00 at
    // Noord. The counts are added over the stations, 0;1;0 and 1;0;0 making 1/1/0.
    QTest::newRow("active before a later dropped")
        << QStringList{summary("Pump", "20240312110000", 2, "B", "0;1;0"), active, QString()}
        << QStringLiteral("12-Mar-2024 09:30:00 - Oost - Level high - High urgency") << 1
        << QStringLiteral("1/1/0");
    // One second decides between two active alarms. The counts 1;0;0 and 2;0;1 add up to 3/0/1.
    QTest::newRow("equal states: the latest stamp")
        << QStringList{active, summary("Later", "20240312093001", 1, "", "2;0;1"), QString()}
        << QStringLiteral("12-Mar-2024 09:30:01 - Oost - Later - ") << 1 << QStringLiteral("3/0/1");
    // Stations 2 and 3 tie on state and stamp, and the lower number is shown; both still count.
    QTest::newRow("equal stamps: the first station")
        << QStringList{QString(), active, summary("Other", "20240312093000", 1, "A", "1;0;0")}
        << QStringLiteral("12-Mar-2024 09:30:00 - Oost - Level high - High urgency") << 1
        << QStringLiteral("2/0/0");
    // The line made from tags has no station number and writes the date with a month name, unlike
    // the server's line.
    QTest::newRow("a group before the station")
        << QStringList{active, QString(), QString()}
        << QStringLiteral("12-Mar-2024 09:30:00 - Polders - Noord - Level high - High urgency") << 1
        << QStringLiteral("1/0/0");
    QTest::newRow("stamp in the skipped spring hour")
        << QStringList{summary("Level high", "20260329023000", 1, "A", "1;0;0"), QString(),
                       QString()}
        << QStringLiteral("29-Mar-2026 02:30:00 - Polders - Noord - Level high - High urgency")
        << 1 << QStringLiteral("1/0/0");
    // The station still takes part; its time is left empty, so the line begins with the separator.
    QTest::newRow("an unparsable stamp gives no time")
        << QStringList{summary("T", "2024", 3, "A", "0;0;1"), QString(), QString()}
        << QStringLiteral(" - Polders - Noord - T - High urgency") << 3 << QStringLiteral("0/0/1");
    // Five parts are too few to be shown at all. Eight parts are enough for the line and the
    // state, but the counts need the ninth, so the two sevens are not added.
    QTest::newRow("short values take no part")
        << QStringList{QStringLiteral("T;;20240312093000;;1"),
                       QStringLiteral("T;;20240312093000;;1;A;7;7"), QString()}
        << QStringLiteral("12-Mar-2024 09:30:00 - Oost - T - High urgency") << 1
        << QStringLiteral("0/0/0");
    QTest::newRow("no alarms") << QStringList{summary("", "", 0, "", "0;0;0"), QString(), QString()}
                               << QStringLiteral("No active alarms") << 0
                               << QStringLiteral("0/0/0");
}

void tst_AlarmBalkWidget::showsTheStationsSummaryTags()
{
    QFETCH(QStringList, values);
    QFETCH(QString, line);
    QFETCH(int, state);
    QFETCH(QString, counts);
    makeBar();
    // The tag objects are made first and the values arrive afterwards, as in a running program.
    m_bar->buildAlarmBalk();
    for (int station = 1; station <= values.size(); ++station)
        setSummary(station, values.at(station - 1));

    // Draws at once; without this the test would have to wait for a redraw.
    m_bar->updateAlarmBalk();

    QCOMPARE(m_bar->text(), line);
    QCOMPARE(m_bar->shownState(), state);
    QCOMPARE(::counts(*m_bar), counts);
}

void tst_AlarmBalkWidget::drawsOnceEverySubscriptionIsAnswered()
{
    m_bench->store.setVersionConflict(true); // no summary from the server: tags only
    setSummary(1, summary("Level high", "20240312093000", 1, "A", "1;0;0"));
    // An empty value is an answer too, so stations 2 and 3 do not hold up the drawing.
    m_summaries.insert(QStringLiteral("AA2"), QString());
    m_summaries.insert(QStringLiteral("AA3"), QString());
    // Makes the store forget the reference that setSummary gave AA1, so the bar has to subscribe
    // to this tag as well.
    m_bench->store.clearTagRefs();
    makeBar(m_bench->client);

    m_bar->buildAlarmBalk();

    QVERIFY(m_bench->sync());
    // The three tags are asked for in one request, in station order.
    QCOMPARE(m_bench->requests(104).last().reader().readStringList(),
             (QStringList{QStringLiteral("AA1"), QStringLiteral("AA2"), QStringLiteral("AA3")}));
    QVERIFY(m_bar->subscriptionTimer().isActive());
    QCOMPARE(m_bar->subscriptionTimer().interval(), AlarmBalkWidget::subscriptionCheckMs);
    // The check stops its own timer once the answers are in, and the bar is drawn by then.
    QTRY_VERIFY(!m_bar->subscriptionTimer().isActive());
    QCOMPARE(m_bar->shownState(), 1);
    QCOMPARE(m_bar->text(), QStringLiteral("12-Mar-2024 09:30:00 - Polders - Noord - Level high - "
                                           "High urgency"));

    // Later changes come as pushes.
    m_bench->server.broadcast({FrameWriter::frame(
        106, QStringList{QStringLiteral("AA1|x|") +
                         summary("Level low", "20240312100000", 2, "A", "0;1;0") +
                         QStringLiteral("|")})});
    // Nothing here asks for a redraw: the push alone brings it about. The new value replaces the
    // station's old counts, so the result is 0/1/0 and not 1/1/0.
    QTRY_COMPARE(m_bar->shownState(), 2);
    QCOMPARE(::counts(*m_bar), QStringLiteral("0/1/0"));
}

void tst_AlarmBalkWidget::drawsWhatArrivedAfterBoundedChecks()
{
    setSummary(2, summary("Pump", "20240312093000", 2, "A", "0;1;0"));
    m_bench->store.clearTagRefs();
    m_summaries.remove(QStringLiteral("AA1")); // never answered
    m_summaries.insert(QStringLiteral("AA3"), QString());
    m_bench->store.setVersionConflict(true);
    makeBar(m_bench->client);
    // The checks run before any answer: none of the references is known.
    m_bar->buildAlarmBalk();

    // One check fewer than the limit, each leaving the timer running. The event loop does not turn
    // in between, so neither the timer nor an answer can interfere.
    for (int check = 1; check < AlarmBalkWidget::subscriptionChecks; ++check) {
        m_bar->checkTagSubscriptions();
        QVERIFY(m_bar->subscriptionTimer().isActive());
    }
    QCOMPARE(m_bar->shownState(), 0);
    // Has to stand before the call that warns; QTest also fails the test if the warning does not
    // come.
    QTest::ignoreMessage(QtWarningMsg,
                         "not every station's summary was answered; showing the rest");
    m_bar->checkTagSubscriptions();

    // The value of station 2 is shown although the wait ended without the answers.
    QCOMPARE(m_bar->shownState(), 2);
}

void tst_AlarmBalkWidget::redrawsOnNoticesOfItsStationsOnly()
{
    makeBar();
    m_bar->buildAlarmBalk();
    setSummary(3, summary("T", "20240312093000", 1, "A", "1;0;0"));

    // A station's notice has its number as x and y and the negated number as width and height, as
    // in 3, 3, -3, -3. This one does not fit that form and must be ignored.
    m_bar->addToUpdateList(QRectF(3, 2, 0, 0));
    // Gives a redraw put off to the event loop its chance, so that the 0 below means that none was
    // ordered.
    QCoreApplication::processEvents();
    QCOMPARE(m_bar->shownState(), 0);

    m_bar->addToUpdateList(QRectF(3, 3, -3, -3));
    m_bar->addToUpdateList(QRectF(1, 1, -1, -1));
    QCOMPARE(m_bar->shownState(), 0); // drawn once, after the notices of this turn
    QTRY_COMPARE(m_bar->shownState(), 1);
}

void tst_AlarmBalkWidget::replacedAndClearedObjectsLeaveTheStore()
{
    const QString tag = QStringLiteral("AA1");
    makeBar();
    m_bar->buildAlarmBalk();
    // Building again has to replace the objects: three remain, not six, and the evaluator knows
    // one for AA1.
    m_bar->buildAlarmBalk();
    QCOMPARE(m_bar->tagObjectCount(), 3);
    QCOMPARE(PictureObjectEvaluator::of(m_bench->store).objectsForTag(tag).size(), 1);

    m_bar->Clear();
    QCOMPARE(m_bar->tagObjectCount(), 0);
    QVERIFY(PictureObjectEvaluator::of(m_bench->store).objectsForTag(tag).isEmpty());
    // The store gives up the tag itself as well, not just the object that drew it.
    QVERIFY(!m_bench->store.hasTag(tag));
    QCOMPARE(m_bar->text(), QStringLiteral("Er zijn geen alarmen actief"));

    // The destructor gives back what Clear gives back.
    m_bar->buildAlarmBalk();
    // Shows that the tag is back, so its absence further down is the destructor's work.
    QVERIFY(m_bench->store.hasTag(tag));
    delete m_bar;
    // Without this, cleanup would delete the bar a second time.
    m_bar = nullptr;
    QVERIFY(!m_bench->store.hasTag(tag));
    QVERIFY(PictureObjectEvaluator::of(m_bench->store).objectsForTag(tag).isEmpty());
}

void tst_AlarmBalkWidget::opensTheListOnALeftClickWithSomeRight_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("loggedOn");
    QTest::addColumn<int>("level"); // of privilege 1; -1 absent
    QTest::addColumn<bool>("opens");
    QTest::newRow("left, read") << int(Qt::LeftButton) << true << 1 << true;
    // A privilege held at level 0 counts as no right, the same as one that is absent.
    QTest::newRow("left, level 0") << int(Qt::LeftButton) << true << 0 << false;
    QTest::newRow("left, no right") << int(Qt::LeftButton) << true << -1 << false;
    QTest::newRow("right") << int(Qt::RightButton) << true << 1 << false;
    QTest::newRow("nobody logged on") << int(Qt::LeftButton) << false << 1 << false;
}

void tst_AlarmBalkWidget::opensTheListOnALeftClickWithSomeRight()
{
    QFETCH(int, button);
    QFETCH(bool, loggedOn);
    QFETCH(int, level);
    QFETCH(bool, opens);
    // For -1 the log-on is skipped, so this test grants no privilege at all.
    if (level >= 0)
        m_bench->logOn({{1, level}});
    // Done after the log-on, so privilege 1 is set and the missing user level alone has to stop
    // the click.
    if (!loggedOn)
        m_bench->store.user().setUserLevel(0);
    makeBar();

    QTest::mouseClick(m_bar, Qt::MouseButton(button));
    // The click may reach the host as a posted call; sending it now keeps a "must not open" case
    // from passing because the log was read too early.
    QCoreApplication::sendPostedEvents();

    QCOMPARE(m_bench->log.contains(QStringLiteral("OpenAlarmList:")), opens);
}

void tst_AlarmBalkWidget::keepsReceivingWhileTheListWaits_data()
{
    // Four ways in which the list can hold its caller in a nested event loop while the bar has to
    // go on reading the link.
    QTest::addColumn<QString>("modal");
    QTest::newRow("question box") << QStringLiteral("question");
    QTest::newRow("context menu") << QStringLiteral("menu");
    QTest::newRow("save dialog") << QStringLiteral("save");
    QTest::newRow("print preview") << QStringLiteral("preview");
}

void tst_AlarmBalkWidget::keepsReceivingWhileTheListWaits()
{
    QFETCH(QString, modal);
    m_bench->logOn(listRights);
    // Keeps the bar on its tags at first, so that both kinds of update can be tried while the list
    // waits.
    m_bench->store.setVersionConflict(true);
    setSummary(1, summary("Level high", "20240312093000", 1, "A", "1;0;0"));
    m_summaries.insert(QStringLiteral("AA2"), QString());
    m_summaries.insert(QStringLiteral("AA3"), QString());
    makeBar(m_bench->client);
    m_bar->buildAlarmBalk();
    // The bar starts from state 1, so the 3 awaited later can only come from the push sent during
    // the wait.
    QTRY_COMPARE(m_bar->shownState(), 1);
    auto *list =
        new SmartAlarmWidget(m_bench->client, &m_bench->store, QString(), &m_bench->host, 0);
    const qint16 listReference = m_bench->client->lowestReference(list);
    const qint16 barReference = m_bench->client->lowestReference(m_bar);
    m_bench->server.broadcast(
        {FrameWriter::frame(287, listReference, qint16(0), qint16(0),
                            QByteArray("0;1;1|20240312093000|L|Level high|1|77|A|"))});
    QTRY_COMPARE(list->model()->rowCount(), 1);
    // Acknowledging works on the selected rows, and without one the question might not be asked.
    list->tableView()->selectRow(0);

    bool waited = false;
    // Runs while the list waits. The tag push has to go first, because the summary after it makes
    // the bar server-fed and deaf to its tags. `waited` is set last: a failed check leaves the
    // lambda early, and the test then fails on the flag as well.
    const auto whileOpen = [&] {
        m_bench->server.broadcast({FrameWriter::frame(
            106, QStringList{QStringLiteral("AA1|x|") +
                             summary("Level high", "20240312093000", 3, "A", "0;0;1") +
                             QStringLiteral("|")})});
        QVERIFY(QTest::qWaitFor([this] { return m_bar->shownState() == 3; }));
        m_bench->server.broadcast(
            {FrameWriter::frame(370, barReference, qint16(0),
                                QByteArray("2;20240312100000;;001;Noord;Pump;;A;0;1;0"))});
        QVERIFY(QTest::qWaitFor([this] { return m_bar->isServerFed(); }));
        QCOMPARE(::counts(*m_bar), QStringLiteral("0/1/0"));
        waited = true;
    };
    QTemporaryDir folder;
    if (modal == QLatin1String("question")) {
        // The prompter calls this in place of showing the box; answering No ends the question
        // without acknowledging.
        m_prompter->answerDialog([&](QDialog &) {
            whileOpen();
            return int(QMessageBox::No);
        });
        list->ackAlarms();
    } else if (modal == QLatin1String("menu")) {
        // The runner takes the place of the menu's own loop, so no operator is needed to close it.
        list->setMenuRunner([&](QMenu &, const QPoint &) { whileOpen(); });
        list->showAlarmContextMenu(QPoint(1, 1));
    } else if (modal == QLatin1String("save")) {
        m_prompter->whileAsking = whileOpen;
        list->exportList();
    } else {
        m_prompter->answerDialog([&](QDialog &) {
            whileOpen();
            return 0;
        });
        list->findChild<QToolButton *>(QStringLiteral("printButton"))->click();
        // The print button first asks the server for records. The request has to be there before
        // the answer with function 1 is sent, and the preview opens on that answer.
        QVERIFY(m_bench->sync());
        m_bench->server.broadcast(
            {FrameWriter::frame(287, listReference, qint16(1), qint16(0), QByteArray("0;0"))});
    }

    // Polled for the sake of the preview, which opens from the event loop after its answer has
    // come in.
    QTRY_VERIFY(waited);
    // The list uses the bench's client and store, so it goes before cleanup drops them.
    delete list;
}

QTEST_MAIN(tst_AlarmBalkWidget)
#include "tst_alarmbalkwidget.moc"
