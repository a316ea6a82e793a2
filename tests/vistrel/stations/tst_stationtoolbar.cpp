// Copyright (c) Vistrel developers
// The station tool bar against a real store and a main-window double: its entries by rights,
// the line buttons following the status tags, the mini trends, and the commands it sends.
#include "stations/stationtoolbar.h"

#include "accesslevels.h"
#include "data/dbmemory.h"
#include "data/userrecord.h"
#include "doubles/mainwindowdouble.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using Entry = StationToolbar::Entry;

// The bar reads some facts while it is built and follows others afterwards, which sets the order
// inside a test. Rights, the station entry and the DG tags go into the store before makeBar(),
// while the status tags arrive after it through push(). The main-window double writes what it is
// asked to do into m_calls as text, so the tests compare strings such as
// "sendSetpoint:L70012,1,,,,13,7".
class tst_StationToolbar : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void stationZeroHasNoButton();
    void lineButtonsFollowTheStatusTags_data();
    void lineButtonsFollowTheStatusTags();
    void dataCollectionCannotBeUnchecked();
    void miniTrendEntriesFollowTheDgTags();
    void infoFollowsTheFifthNumber();
    void lineCommandsNameTheirRightAndStation();
    void lineCommandsNeedTheRight();
    void closingAfterConnectAsksToDisconnect();

private:
    std::unique_ptr<StationToolbar> makeBar(int station = 7);
    void push(const QString &tag, const QString &value);

    // Declared before m_main, which is given its address, so the log outlives the double that
    // writes to it. Being a plain member it carries over between tests, hence the clear in init().
    CallLog m_calls;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<MainWindowDouble> m_main;
    std::unique_ptr<DBMemory> m_store;
    // Stands in for the station picture the bar is given; closing it brings up the question about
    // the open connection.
    std::unique_ptr<QWidget> m_picture;
};

void tst_StationToolbar::init()
{
    m_calls.clear();
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_main = std::make_unique<MainWindowDouble>(&m_calls);
    m_store = std::make_unique<DBMemory>();
    StationEntry station;
    station.setNumber(s("7"));
    station.setName(s("Oosterkade"));
    m_store->setStation(s("7"), station);
    UserRecord &user = m_store->user();
    user.setId(3);
    user.setUserLevel(2);
    // Write access to these privileges is the starting point. 13 and 18 are the ones named in the
    // line commands, and lineCommandsNeedTheRight() lowers just those two to read.
    for (const int privilege : {1, 3, 6, 13, 18})
        user.setPrivilege(privilege, accesslevel::write);
    // The status tags must be in the store before a bar is made. An entry has the form tag,
    // reference, value, here "COM.007.STAT|R.COM.007.STAT|0", and push() uses the same form with
    // another value.
    for (const char *tag : {"COM.007.STAT", "COM.007.AVB", "COM.007.HIST"})
        m_store->processSubscription(QStringList{s(tag) + s("|R.") + s(tag) + s("|0")});
    m_picture = std::make_unique<QWidget>();
}

void tst_StationToolbar::cleanup()
{
    // The bar is local to its test and is gone by now, so nothing uses these objects. Without the
    // resets, the assignments in init() would construct each replacement while its predecessor
    // still exists.
    m_picture.reset();
    m_store.reset();
    m_main.reset();
    m_prompter.reset();
}

std::unique_ptr<StationToolbar> tst_StationToolbar::makeBar(int station)
{
    auto bar = std::make_unique<StationToolbar>(m_main.get(), station, s("POMP.TOF#7"),
                                                m_store.get(), 24, m_picture.get());
    // Posted events are delivered here without running an event loop, so work the bar queued while
    // being built is done before the test looks at it.
    QCoreApplication::sendPostedEvents();
    return bar;
}

void tst_StationToolbar::push(const QString &tag, const QString &value)
{
    m_store->processSubscription(QStringList{tag + s("|R.") + tag + s("|") + value});
    QCoreApplication::sendPostedEvents();
}

void tst_StationToolbar::stationZeroHasNoButton()
{
    // Station 0 gives a bar without actions, and its trend button is null, so callers must test
    // that pointer.
    auto bar = makeBar(0);
    QVERIFY(bar->actions().isEmpty());
    QVERIFY(!bar->trendButton());
}

void tst_StationToolbar::lineButtonsFollowTheStatusTags_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("fetchingIcon");
    // The enum values travel as int because int is a type QFETCH already knows; the test casts
    // them back to Entry.
    const int disconnect = int(Entry::Disconnect);
    const int connect = int(Entry::Connect);
    const int collection = int(Entry::DataCollection);
    QTest::newRow("STAT 99 disables Disconnect") << s("COM.007.STAT") << s("99") << disconnect
                                                 << false << false << false;
    QTest::newRow("STAT 98 enables it") << s("COM.007.STAT") << s("98") << disconnect << true
                                        << false << false;
    QTest::newRow("STAT 0 disables it") << s("COM.007.STAT") << s("0") << disconnect << false
                                        << false << false;
    QTest::newRow("AVB 1 disables Connect") << s("COM.007.AVB") << s("1") << connect << false
                                            << false << false;
    // 9 and 10 lie on either side of the icon change: both leave the action checked, and 10
    // switches to the fetching icon.
    QTest::newRow("HIST 9 checks, idle icon") << s("COM.007.HIST") << s("9") << collection
                                              << true << true << false;
    QTest::newRow("HIST 10 checks, fetching icon") << s("COM.007.HIST") << s("10") << collection
                                                   << true << true << true;
}

void tst_StationToolbar::lineButtonsFollowTheStatusTags()
{
    QFETCH(QString, tag);
    QFETCH(QString, value);
    QFETCH(int, entry);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(bool, fetchingIcon);
    auto bar = makeBar();
    push(tag, value);
    QAction *action = bar->action(Entry(entry));
    // A null action ends the test here, before the lines below use the pointer.
    QVERIFY(action);
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(action->isChecked(), checked);
    // QIcon has no equality operator, so both icons are rendered at 16 pixels and the images
    // compared. The fetchingIcon column has no effect for the other entries.
    if (entry == int(Entry::DataCollection)) {
        const QIcon expected(fetchingIcon ? s(":/trendhalen") : s(":/vraagtrend"));
        QCOMPARE(action->icon().pixmap(16).toImage(), expected.pixmap(16).toImage());
    }
}

void tst_StationToolbar::dataCollectionCannotBeUnchecked()
{
    auto bar = makeBar();
    push(s("COM.007.HIST"), s("5"));
    QAction *collection = bar->action(Entry::DataCollection);
    QVERIFY(collection->isChecked());
    collection->trigger(); // unchecks it, and the bar checks it again
    QVERIFY(collection->isChecked());
    // Restoring the check mark must not reach the station: a setpoint here would mean that a
    // refused click still sent a command.
    QVERIFY(m_calls.filter(s("sendSetpoint")).isEmpty());
}

void tst_StationToolbar::miniTrendEntriesFollowTheDgTags()
{
    // Stored before the bar is built, so that its menu can pick them up. A title equal to the
    // tag's own field name, as with DG5, counts as no title.
    m_store->processSubscription(s("SYSTEM.007.DG1"), s("SYSTEM.007.DG1"), s("Niveau"));
    m_store->processSubscription(s("SYSTEM.007.DG5"), s("SYSTEM.007.DG5"), s("DG5"));
    m_store->processSubscription(s("SYSTEM.007.DG32"), s("SYSTEM.007.DG32"), s("Debiet"));
    auto bar = makeBar();
    const QList<QAction *> entries = bar->trendMenu()->actions();
    QCOMPARE(entries.size(), 3); // the default trend, then DG1 and DG32; DG5 names no title
    QCOMPARE(entries.at(0)->text(), s("Oosterkade"));
    QCOMPARE(entries.at(1)->text(), s("Niveau"));
    QCOMPARE(entries.at(2)->data().toString(), s("7 DG32"));
    entries.at(2)->trigger();
    entries.at(0)->trigger();
    // Opening a trend may be queued, so the log is read after the posted events are delivered.
    QCoreApplication::sendPostedEvents();
    // The two forms write the station differently: a mini trend uses the plain number, "7 DG32",
    // and the default trend the padded one, "*007_Default trend". The log keeps the order of the
    // triggers, DG32 first.
    QCOMPARE(m_calls, (QStringList{s("OpenTrendModule:MINISTATION 7 DG32"),
                                   s("OpenTrendModule:*007_Default trend")}));
}

void tst_StationToolbar::infoFollowsTheFifthNumber()
{
    // Each temporary bar is destroyed at the end of its statement. The second is built after the
    // store's entry changed, so this checks what a bar reads when it is made.
    QVERIFY(!makeBar()->action(Entry::Info));
    m_store->station(s("7")).setFifthNumber(1);
    QVERIFY(makeBar()->action(Entry::Info));
}

void tst_StationToolbar::lineCommandsNameTheirRightAndStation()
{
    auto bar = makeBar();
    bar->action(Entry::Connect)->trigger();
    bar->action(Entry::Disconnect)->trigger();
    // With HIST at 0 the entry is unchecked, so the trigger checks it and the last command carries
    // the value 1.
    push(s("COM.007.HIST"), s("0"));
    bar->action(Entry::DataCollection)->trigger();
    // Connect writes 1 to L70012; Disconnect writes 0 to L70012, L70018 and L70022. The last two
    // fields are the right and the station, so "13,7" is privilege 13 for station 7, while data
    // collection goes under privilege 18.
    QCOMPARE(m_calls, (QStringList{s("sendSetpoint:L70012,1,,,,13,7"),
                                   s("sendSetpoint:L70012,0,,,,13,7"),
                                   s("sendSetpoint:L70018,0,,,,13,7"),
                                   s("sendSetpoint:L70022,0,,,,13,7"),
                                   s("sendSetpoint:L70022,1,,,,18,7")}));
    // The answer has to be queued first, since the question is asked inside the slot called next.
    m_prompter->answerDialog(QMessageBox::Yes);
    bar->resetconnectionPressed();
    // The reset command may arrive after a turn of the event loop, hence the retrying compare. It
    // names the user first and then the station: id 3 from init(), station 7.
    QTRY_COMPARE(m_calls.last(), s("commandResetConnection:3,7"));
}

void tst_StationToolbar::lineCommandsNeedTheRight()
{
    // The rights are lowered before the bar exists, because the disabled state of the two entries
    // is checked straight after building.
    m_store->user().setPrivilege(13, accesslevel::read);
    m_store->user().setPrivilege(18, accesslevel::read);
    auto bar = makeBar();
    QVERIFY(!bar->action(Entry::ResetConnection)->isEnabled());
    QVERIFY(!bar->action(Entry::DataCollection)->isEnabled());
    // A slot reached otherwise checks again.
    bar->connectPressed();
    bar->disconnectPressed();
    bar->resetconnectionPressed();
    // Puts the action in the state a click would have left it in, without the click, so the slot
    // sees a request to start collecting.
    bar->action(Entry::DataCollection)->setChecked(true);
    bar->datacollectionPressed();
    QCoreApplication::sendPostedEvents();
    QVERIFY(m_calls.isEmpty());
    // Connect and Disconnect stay enabled without the right, so their refusal is told.
    QCOMPARE(m_prompter->messages(),
             (QStringList{s("You have no right to connect to this station."),
                          s("You have no right to disconnect this station.")}));
}

void tst_StationToolbar::closingAfterConnectAsksToDisconnect()
{
    auto bar = makeBar();
    push(s("COM.007.STAT"), s("5"));
    // A close event is sent even though the widget was never shown, so the bar does get its chance
    // to ask.
    m_picture->close(); // not connected here: no question
    QVERIFY(m_prompter->messages().isEmpty());
    bar->connectPressed();
    // Drops the command sent by connecting, so that the count below covers the closing alone.
    m_calls.clear();
    m_prompter->answerDialog(QMessageBox::Yes);
    m_picture->show();
    m_picture->close();
    QCOMPARE(m_prompter->messages().size(), 1);
    // The three writes of a disconnect, as listed in lineCommandsNameTheirRightAndStation().
    QCOMPARE(m_calls.size(), 3);
    // Deleting the picture without closing it (the program ends) asks nothing.
    bar.reset();
    QCOMPARE(m_prompter->messages().size(), 1);
}

QTEST_MAIN(tst_StationToolbar)
#include "tst_stationtoolbar.moc"
