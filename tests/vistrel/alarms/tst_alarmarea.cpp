// Copyright (c) Vistrel developers
// The alarm windows in the real main window: registered by the area, opened by the main
// window, acknowledging through its setpoints.
#include "alarms/alarmarea.h"

#include "alarms/alarmbalkwidget.h"
#include "alarms/alarmlistmodel.h"
#include "alarms/alarmpriowidget.h"
#include "alarms/alarmsuspendwidget.h"
#include "alarms/smartalarmwidget.h"
#include "data/dbmemory.h"
#include "shell/mainwindow.h"
#include "shell/moduleopener.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"
#include "../shell/areabench.h"
#include "accesslevels.h"

#include <QTableView>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {
constexpr quint16 userId = 42;
using accesslevel::write;
} // namespace

// Runs the alarm windows inside the real main window with a scripted server behind it. Windows are
// opened through the module opener or a click on the alarm bar, then looked up as the active
// window. What they write is checked at the far end, as the 107 requests the server received with
// the user's number in front. Those requests travel over the link, so the tests poll or wait
// before they count them.
class tst_AlarmArea : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensTheListForAllOrOneStation();
    void acknowledgesThroughTheMainWindowsSetpoints();
    void theBarOpensTheList();
    void opensThePrioritiesAndTheSuspensionList();
    void callsAndReleasesTheStationThroughTheMainWindow_data();
    void callsAndReleasesTheStationThroughTheMainWindow();

private:
    SmartAlarmWidget *openList(int station = 0);

    std::unique_ptr<AreaBench> m_bench;
};

void tst_AlarmArea::init()
{
    m_bench = std::make_unique<AreaBench>();
    // Request 112 has to be among these numbers: the station test uses it as a sentinel that
    // brings no answer.
    QVERIFY(m_bench->start({107, 286, 369, 312, 194, 333, 245, 112}, registerAlarmArea, userId));
    for (const int privilege : {1, 7})
        m_bench->user().setPrivilege(privilege, write);
}

void tst_AlarmArea::cleanup()
{
    m_bench.reset();
}

SmartAlarmWidget *tst_AlarmArea::openList(int station)
{
    // Station 0 stands for the list of all stations and takes the overload without an argument.
    if (station > 0)
        m_bench->window->moduleOpener().openAlarmList(station);
    else
        m_bench->window->moduleOpener().openAlarmList();
    // Returns whichever list is in front, so a second call for the same station yields the window
    // that was already open.
    return m_bench->activeWindow<SmartAlarmWidget>();
}

void tst_AlarmArea::opensTheListForAllOrOneStation()
{
    SmartAlarmWidget *all = openList();
    QVERIFY(all);
    QCOMPARE(m_bench->activeTitle(), QStringLiteral("Alarmlist"));
    QCOMPARE(all->stationNumber(), 0);
    QCOMPARE(openList(), all); // the open one comes to the front

    SmartAlarmWidget *one = openList(12);
    // A list for one station is a window of its own beside the general one, not a filter set on
    // that one.
    QVERIFY(one && one != all);
    QCOMPARE(m_bench->activeTitle(), QStringLiteral("Alarmlist - Noorderpolder"));
    QCOMPARE(one->stationNumber(), 12);
    QVERIFY(one->filterList(0).contains(QStringLiteral("Station|Noorderpolder")));
}

void tst_AlarmArea::acknowledgesThroughTheMainWindowsSetpoints()
{
    SmartAlarmWidget *list = openList(12);
    QVERIFY(list);
    const qint16 reference = m_bench->window->client().lowestReference(list);
    // Start 0, total 3, then three records whose fifth fields are 1, 2 and 3 and whose sixth are
    // 501, 502 and 503.
    m_bench->server.broadcast({FrameWriter::frame(
        287, reference, qint16(0), qint16(0),
        QByteArray("0;3;12|20240312093000|L|Level high|1|501|A|;12|05|P|Pump|2|502|B|;"
                   "12|10|D|Door|3|503|C|"))});
    QTRY_COMPARE(list->model()->rowCount(), 3);
    // The third record is selected too, so its absence from the setpoints below is the list's own
    // choice.
    list->tableView()->selectAll();
    // Set beforehand, because the question is asked and answered inside ackAlarms.
    m_bench->prompter.answerDialog(int(QMessageBox::Yes));

    list->ackAlarms();

    QTRY_COMPARE(m_bench->server.requests(107).size(), 1);
    // Both acknowledgements travel in one request, in row order, each as the sixth field with "|1"
    // behind it.
    QCOMPARE(m_bench->server.requests(107).first().frame,
             FrameWriter::frame(107, userId,
                                QStringList{QStringLiteral("501|1"), QStringLiteral("502|1")}));
    QCOMPARE(list->model()->rowCount(), 2);
}

void tst_AlarmArea::theBarOpensTheList()
{
    auto *bar = qobject_cast<AlarmBalkWidget *>(m_bench->window->alarmBar());
    QVERIFY(bar);
    QVERIFY(bar->isHidden());

    // QTest hands the click to the widget itself, so it arrives although the bar is hidden.
    QTest::mouseClick(bar, Qt::LeftButton);

    QTRY_VERIFY(m_bench->activeWindow<SmartAlarmWidget>());
}

void tst_AlarmArea::opensThePrioritiesAndTheSuspensionList()
{
    m_bench->window->moduleOpener().openAlarmPriorities(12);
    QVERIFY(m_bench->activeWindow<AlarmPrioWidget>());
    QCOMPARE(m_bench->activeTitle(), QStringLiteral("Alarmpriorities - Noorderpolder"));
    // Station 0 leaves the title without a station name, unlike the priorities window above.
    m_bench->window->moduleOpener().openSuspendAlarm(0);
    QVERIFY(m_bench->activeWindow<AlarmSuspendWidget>());
    QCOMPARE(m_bench->activeTitle(), QStringLiteral("Suspend Alarm"));
    QTRY_COMPARE(m_bench->server.requests(245).size(), 1);
}

void tst_AlarmArea::callsAndReleasesTheStationThroughTheMainWindow_data()
{
    // A station can be released in states 1 to 3 and called in states 99 and 0; state 7 allows
    // neither. An empty list means that the button must send nothing.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("call");
    QTest::addColumn<QStringList>("release");
    const QStringList calling{QStringLiteral("L120012|1")};
    const QStringList releasing{QStringLiteral("L120012|0")};
    QTest::newRow("1 connecting") << "1" << QStringList() << releasing;
    QTest::newRow("2 updating") << "2" << QStringList() << releasing;
    QTest::newRow("3 connected") << "3" << QStringList() << releasing;
    QTest::newRow("7") << "7" << QStringList() << QStringList();
    QTest::newRow("99 passive") << "99" << calling << QStringList();
    QTest::newRow("0 disconnected") << "0" << calling << QStringList();
}

void tst_AlarmArea::callsAndReleasesTheStationThroughTheMainWindow()
{
    QFETCH(QString, state);
    QFETCH(QStringList, call);
    QFETCH(QStringList, release);
    DBMemory &store = m_bench->window->dataStore();
    for (const int privilege : {13, 23})
        store.user().setPrivilege(privilege, write);
    // The state is in the store before the window is built. It has the reference L120015, while
    // the buttons write to L120012.
    store.processSubscription(QStringLiteral("COM.012.STAT"), QStringLiteral("L120015"), state);
    auto *window = new AlarmPrioWidget(&m_bench->window->client(), &store, QStringLiteral("12"), 0,
                                       m_bench->window.get());
    // Returns the setpoint items sent after the first `before` requests. The sentinel follows them
    // on the same link, so once it is in, an empty result means that nothing was sent and not that
    // something is still on its way.
    const auto sentSince = [this](int before) {
        // A sentinel behind the setpoints: a request that the server answers with nothing.
        const int sentinels = m_bench->server.requests(112).size() + 1;
        m_bench->window->client().RequestStatusInfo(0);
        // QVERIFY cannot be used in a lambda that returns a value; this text matches no expected
        // list, so the caller's comparison fails and names the cause.
        if (!QTest::qWaitFor([&] { return m_bench->server.requests(112).size() >= sentinels; }))
            return QStringList{QStringLiteral("no sentinel")};
        QStringList items;
        const QList<ReceivedRequest> requests = m_bench->server.requests(107);
        for (int i = before; i < requests.size(); ++i) {
            wire::FrameReader reader = requests.at(i).reader();
            // The user number has to be read first in any case, as the item list stands behind it.
            if (reader.readUInt16() != userId)
                items.append(QStringLiteral("wrong user"));
            items += reader.readStringList();
        }
        return items;
    };
    window->BelKnop(true);
    QCOMPARE(sentSince(0), call);
    // Counted anew, so that a setpoint from the call is not taken for one of the release: in state
    // 99 this is 1 and the next look starts at the second request.
    const int before = m_bench->server.requests(107).size();
    window->VerbreekKnop(true);
    QCOMPARE(sentSince(before), release);
    delete window;
}

QTEST_MAIN(tst_AlarmArea)
#include "tst_alarmarea.moc"
