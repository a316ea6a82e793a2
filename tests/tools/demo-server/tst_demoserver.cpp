// Copyright (c) Vistrel developers
// The demo server as the operator display meets it: the display logs the demo users on through
// its own log-on road, and the server answers the station tree and subscriptions and pushes the
// changes of its network to logged-on clients only.
#include "demoserver.h"

#include "calllog.h"
#include "crypto/cipherkeys.h"
#include "data/dbmemory.h"
#include "datastoredouble.h"
#include "demonetwork.h"
#include "demousers.h"
#include "framewidgets.h"
#include "logcapture.h"
#include "net/logonuser.h"
#include "net/tcpclient.h"
#include "scriptedprompter.h"
#include "shell/gadgetpanel.h"
#include "shell/login.h"
#include "shell/logonsession.h"
#include "shell/mainwindow.h"
#include "stations/blockwidget.h"
#include "stations/channellistmodel.h"
#include "stations/channelwidget.h"
#include "stations/communicatiewidget.h"
#include "stations/communicationgadget.h"
#include "stations/dutygadget.h"
#include "stations/linkgadget.h"
#include "stations/norlomonitorwidget.h"
#include "stations/smarttreeview.h"
#include "stations/stationinfo.h"
#include "stations/stationtreemodel.h"
#include "stations/statuswidget.h"
#include "stations/treereply.h"
#include "wire/framereader.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>

/// The record of a bare client: takes whatever the server sends.
class AnyRecord : public LogOnUser
{
public:
    // Accepts each record that is not empty and keeps nothing of it; the level is fixed at 1, so
    // one object can serve several clients.
    bool read(const QString &record) override { return !record.isEmpty(); }
    int level() const override { return 1; }
    void clear() override {}
};

/// A window that asks the demo server for the station tree.
class TreeRecorder : public QObject
{
    Q_OBJECT
public:
    QByteArray tree;
public slots:
    // Zero means the tree came unpacked; otherwise it is unpacked here, so the test always parses
    // plain bytes.
    void buildSmartTreeView(qint16 iCompressie, const QByteArray &baTreeview)
    {
        tree = iCompressie == 0 ? baTreeview : qUncompress(baTreeview);
    }
};

/// A news-flash window as the server link sees it.
class NewsFlashRecorder : public QObject
{
    Q_OBJECT
public:
    QString fileName;
    QByteArray page;
public slots:
    // Name and page are set in one call, so a test that has waited for the name can read the page
    // at once.
    void ResponseNewsFlash(const QString &name, qint16 iCompressie, const QByteArray &qbaData)
    {
        fileName = name;
        page = iCompressie == 0 ? qbaData : qUncompress(qbaData);
    }
};

// Tests the demo server over a real local connection, each time with a new server. Two kinds of
// client are used: a full MainWindow, logged on by scripted dialog answers, and a bare TcpClient
// whose DataStoreDouble writes what it receives to a call log. The window tests follow one order:
// build the window, dock the panels, line up the log-on answer, then log on. Answers and pushes
// arrive through the event loop, so the first check after a request waits for them.
class tst_DemoServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Runs before each test, so requests, network steps and log entries of one test never count in
    // another.
    void init();
    void cleanup();

    void logsOnEachDemoUserThroughTheDisplay_data();
    void logsOnEachDemoUserThroughTheDisplay();
    void refusesAWrongPassword();
    void answersTheStationTreeAndSubscriptions();
    void theDisplayShowsTheNetworkInItsStationTree();
    void theStationWindowsWorkOnTheNetwork();
    void thePanelsAndGadgetsFollowTheNetwork();
    void answersTheNewsFlash();
    void readsEveryFieldTheDisplaySends_data();
    void readsEveryFieldTheDisplaySends();
    void pushesChangesToLoggedOnClientsOnly();
    void networkStartsAndStopsItsPumps();

private:
    std::unique_ptr<MainWindow> makeWindow();
    void answerLogin(const QString &name, const QString &password);
    /// A bare client, logged on as the user when one is named (its password is its name).
    std::unique_ptr<TcpClient> connectClient(DataStoreDouble *store, const QString &user);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<DemoServer> m_server;
    // Shared by the stores of the bare clients. It is a member so that connectClient can watch it
    // for the answer to the log-on.
    CallLog m_log;
};

void tst_DemoServer::initTestCase()
{
    // Keeps the windows of these tests away from the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DemoServer::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_server = std::make_unique<DemoServer>();
    // Port 0 lets the system pick a free port; the clients ask the server which one it became.
    QVERIFY(m_server->listen(0));
    m_log.clear();
}

void tst_DemoServer::cleanup()
{
    // The windows and clients are locals of the tests and are gone by now, so nothing is still
    // connected when the server is deleted.
    m_server.reset();
    m_prompter.reset();
    m_folder.reset();
}

// Makes a display that finds this test's server through an ini file in the temporary folder, named
// on its command line. The result is null when the file cannot be written, so callers check it
// first.
std::unique_ptr<MainWindow> tst_DemoServer::makeWindow()
{
    const QString ini = m_folder->filePath(QStringLiteral("vistrel.ini"));
    QFile file(ini);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write("TCPIPAddress=127.0.0.1\nTCPIPPort=" + QByteArray::number(m_server->port()) + '\n');
    // Closed before the window is made, so that the address and port are on disk when it reads
    // them.
    file.close();
    // Later holds back the log-on, which gives the test time to line up the dialog's answer before
    // it calls logInOrOut.
    return std::make_unique<MainWindow>(
        QStringList{QStringLiteral("Vistrel"), QStringLiteral("-f:") + ini},
        MainWindow::LogOn::Later);
}

void tst_DemoServer::answerLogin(const QString &name, const QString &password)
{
    // Name and password are captured by value, because the answer runs when the dialog opens,
    // after this function has returned.
    m_prompter->answerDialog([name, password](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("Naam"))->setText(name);
        dialog.findChild<QLineEdit *>(QStringLiteral("Wachtwoord"))->setText(password);
        return int(QDialog::Accepted);
    });
}

// Gives a client that is connected and, when a user is named, logged on as well. The store of a
// named user must write to m_log, as that is where the log-on is looked for. Without a connection
// or a user the client comes back as it is.
std::unique_ptr<TcpClient> tst_DemoServer::connectClient(DataStoreDouble *store,
                                                         const QString &user)
{
    // Static because the client is handed its address and lives on after this function returns.
    static AnyRecord record;
    auto client = std::make_unique<TcpClient>(store);
    client->setLogOnUser(&record);
    // The spy is set up before connecting, so the signal cannot be missed.
    QSignalSpy connected(client.get(), &TcpClient::connectedToServer);
    client->connectToServer(QStringLiteral("127.0.0.1"), m_server->port());
    if (!connected.wait() || user.isEmpty())
        return client;
    // Name and password go over the line encrypted, and both are made from the same text, the
    // user's name.
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::Credentials);
    client->Login(1, cipher.encryptToString(user), cipher.encryptToString(user),
                  QStringLiteral("Release 7.2.1"));
    // A request that only a logged-on client gets answered shows that the log-on is through.
    const int answered = m_log.count(QStringLiteral("missing:-"));
    client->RequestMissingValue();
    // A timeout gives only a warning. The client is still returned, and the checks of the test
    // itself then fail.
    if (!QTest::qWaitFor([&] { return m_log.count(QStringLiteral("missing:-")) > answered; }))
        qWarning("the demo server did not answer the log-on");
    return client;
}

using DisplayRequest = std::function<void(TcpClient &client)>;
// Lets Qt carry the function type in a QVariant, which a test table column of that type needs.
Q_DECLARE_METATYPE(DisplayRequest)

void tst_DemoServer::readsEveryFieldTheDisplaySends_data()
{
    // Requests whose last fields the server once left unread, each sent as the display sends it.
    constexpr qint16 reference = 7;
    constexpr qint16 unpacked = -1;
    constexpr quint16 userId = 2;
    // The request's number, by which the test finds its line in the server's log.
    QTest::addColumn<int>("number");
    QTest::addColumn<DisplayRequest>("send");
    QTest::newRow("alarm bar") << 369 << DisplayRequest([](TcpClient &client) {
        client.RequestAlarmBar(reference, unpacked, userId);
    });
    QTest::newRow("trend lists") << 323 << DisplayRequest([](TcpClient &client) {
        client.requestTrendRefsAndInfo(reference, unpacked, userId);
    });
    QTest::newRow("station address and photo") << 316 << DisplayRequest([](TcpClient &client) {
        client.requestSmartStationInfo(reference, 1, unpacked, 0);
    });
    QTest::newRow("report templates") << 149 << DisplayRequest([](TcpClient &client) {
        client.RequestStationReportList(reference, QStringLiteral("NL"));
    });
    QTest::newRow("map information") << 119 << DisplayRequest([](TcpClient &client) {
        client.requestMapInfo(reference, {QStringLiteral("P1RUN"), QStringLiteral("P2RUN")});
    });
    QTest::newRow("calendar groups") << 381 << DisplayRequest([](TcpClient &client) {
        // This sender is a general one that takes the request number itself, so 381 must agree
        // with the number in the row.
        client.requestQIntQIntQStringList(381, reference, unpacked, {});
    });
    QTest::newRow("duty group members") << 343 << DisplayRequest([](TcpClient &client) {
        client.RequestDutyRosterUsersCond(reference, unpacked, 2);
    });
}

// Sends one request and reads the server's own log line about it. A line with "not read" in it
// fails the test, and the message then shows the whole line.
void tst_DemoServer::readsEveryFieldTheDisplaySends()
{
    QFETCH(int, number);
    QFETCH(DisplayRequest, send);
    DataStoreDouble store(&m_log);
    std::unique_ptr<TcpClient> client = connectClient(&store, QStringLiteral("operator"));
    // Starts after the log-on, so the lines of that exchange are not captured with those of the
    // request.
    LogCapture log;
    send(*client);
    const QString logged = QStringLiteral("request %1 from client").arg(number);
    QTRY_VERIFY(!log.lines.filter(logged).isEmpty());
    const QString line = log.lines.filter(logged).first();
    QVERIFY2(!line.contains(QStringLiteral("not read")), qPrintable(line));
}

void tst_DemoServer::logsOnEachDemoUserThroughTheDisplay_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("autoLogOff");
    // The rows come from the server's own user list, so a demo user added there is tested without
    // a change here.
    for (const DemoUser &user : DemoUsers::all())
        QTest::newRow(qPrintable(user.name))
            << user.name << user.level << (user.autoLogOffMinutes > 0);
}

void tst_DemoServer::logsOnEachDemoUserThroughTheDisplay()
{
    QFETCH(QString, name);
    QFETCH(int, level);
    QFETCH(bool, autoLogOff);
    const auto window = makeWindow();
    QVERIFY(window);
    // The demo users have their name as password.
    answerLogin(name, name);

    window->logOnSession().logInOrOut();

    QTRY_COMPARE(framewidgets::progressLabel(*window)->text(), QStringLiteral("Logged on"));
    QCOMPARE(window->dataStore().user().name(), name);
    QCOMPARE(window->dataStore().userLevel(), level);
    QCOMPARE(window->action(MainWindow::Action::LogInOut)->text(), QStringLiteral("Log out"));
    QCOMPARE(window->logOnSession().autoLogOffTimer().isActive(), autoLogOff);
    QVERIFY(m_prompter->messages().isEmpty()); // the demo runs this very release
    // The rest of the log-on road is answered too.
    QTRY_COMPARE(window->dataStore().missingValue(), QStringLiteral("-"));
    QTRY_COMPARE(window->dataStore().alarmPrioDescription(QStringLiteral("3")),
                 QStringLiteral("High"));
    QTRY_VERIFY(window->dataStore().accountTypes().contains(1));
}

void tst_DemoServer::refusesAWrongPassword()
{
    const auto window = makeWindow();
    QVERIFY(window);
    // The password is that of another demo user, so knowing some valid password is not enough; it
    // must belong to the name.
    answerLogin(QStringLiteral("operator"), QStringLiteral("admin"));
    // The second answer closes the error message. The answers are lined up in the order in which
    // the dialogs open.
    m_prompter->answerDialog(int(QMessageBox::Ok));

    window->logOnSession().logInOrOut();

    QTRY_COMPARE(m_prompter->messages(), QStringList{QStringLiteral("Error logging on")});
    // After the refusal the connection is closed as well, and the user level stays 0.
    QTRY_VERIFY(!window->client().isConnected());
    QCOMPARE(window->dataStore().userLevel(), 0);
}

void tst_DemoServer::answersTheStationTreeAndSubscriptions()
{
    DataStoreDouble store(&m_log);
    const auto client = connectClient(&store, QStringLiteral("operator"));
    TreeRecorder tree;
    const qint16 reference = client->registerWidget(&tree);

    client->RequestSmartTreeview(reference, 2, -1);
    // One tag of the network and one of station 9, which does not exist there.
    client->RequestTagRefs({QStringLiteral("COM.001.STAT"), QStringLiteral("COM.009.STAT")});

    // Already in the log: connectClient returned after this answer had come.
    QVERIFY(m_log.contains(QStringLiteral("missing:-")));
    QTRY_VERIFY(!tree.tree.isEmpty());
    const TreeReply reply = TreeReply::parse(tree.tree);
    QCOMPARE(reply.stations.size(), m_server->network().stations().size());
    const StationEntry &first = reply.stations.first();
    QCOMPARE(first.name(), QStringLiteral("Gemaal Noorderpolder"));
    // The path of groups from the outside in, with bars between them: station 1 stands under
    // Polders, then Noord.
    QCOMPARE(first.groups(), QStringLiteral("Polders|Noord"));
    QCOMPARE(first.firstList(), QStringList{QStringLiteral("GEMAAL001.svg|Overzicht")});
    QCOMPARE(first.fieldTag(QStringLiteral("ALTVTOT")), QStringLiteral("L10030"));
    QCOMPARE(reply.lines.size(), 2);
    // A tag the server does not know is answered with itself as its reference.
    QTRY_VERIFY(m_log.contains(
        QStringLiteral("subscription:COM.001.STAT|L10015|0,COM.009.STAT|COM.009.STAT|")));
}

void tst_DemoServer::theDisplayShowsTheNetworkInItsStationTree()
{
    const auto window = makeWindow();
    QVERIFY(window);
    // The tree is docked before the log-on, so that it is there to fill once the user is on.
    SmartTreeView *tree =
        SmartTreeView::createInDock(window->dock(MainWindow::Dock::Treeview), &window->client(),
                                    &window->dataStore(), window.get());
    answerLogin(QStringLiteral("operator"), QStringLiteral("operator"));

    window->logOnSession().logInOrOut();

    const StationTreeModel &model = tree->model();
    // Walks the tree depth first with a list used as a stack. The children of an entry are added
    // from last to first, so takeLast gives the first one next and the result has the order of the
    // screen: Polders, Noord, station 001. The invalid root index starts the walk but is not part
    // of the result.
    const auto entries = [&model] {
        QModelIndexList found;
        QModelIndexList pending{QModelIndex()};
        while (!pending.isEmpty()) {
            const QModelIndex parent = pending.takeLast();
            for (int row = model.rowCount(parent) - 1; row >= 0; --row)
                pending.append(model.index(row, 0, parent));
            if (parent.isValid())
                found.append(parent);
        }
        return found;
    };
    const auto texts = [&entries] {
        QStringList lines;
        for (const QModelIndex &entry : entries())
            lines.append(entry.data().toString());
        return lines;
    };
    QTRY_VERIFY(model.rowCount() > 0);
    QCOMPARE(texts(), (QStringList{QStringLiteral("Polders"), QStringLiteral("Noord"),
                                   QStringLiteral("001 Gemaal Noorderpolder"),
                                   QStringLiteral("002 Gemaal Oosterkade"), QStringLiteral("Zuid"),
                                   QStringLiteral("003 Gemaal Zuiderdijk"),
                                   QStringLiteral("Overzicht polders"), QStringLiteral("Riolering"),
                                   QStringLiteral("004 Rioolgemaal Havenweg")}));
    // The station details come in after the tree itself, hence another wait.
    QTRY_COMPARE(window->dataStore().station(QStringLiteral("2")).firstListCount(), 2);
    QVERIFY(window->dock(MainWindow::Dock::Treeview)->isVisible());

    // The network runs until a station's alarm total rises; the tree follows the push.
    int station = 0;
    // Stops at the first step with an alarm and gives up after 200. If several stations have one
    // at that step, the last in the list is taken.
    for (int step = 0; step < 200 && station == 0; ++step) {
        m_server->step();
        for (const DemoNetwork::Station &candidate : m_server->network().stations()) {
            // The tag holds the station number in three digits: station 1 gives COM.001.ALTVTOT.
            const QString total = m_server->network().value(
                QStringLiteral("COM.%1.ALTVTOT").arg(candidate.number, 3, 10, QLatin1Char('0')));
            // toInt gives 0 for an empty or unreadable value, so only a real positive total
            // counts.
            if (total.toInt() > 0)
                station = candidate.number;
        }
    }
    QVERIFY(station > 0);
    const QString key = QString::number(station);
    // Walks the tree afresh at each try, so no index is held while the push changes the model. The
    // key is the number without padding, "1" and not "001".
    const auto inAlarm = [&] {
        for (const QModelIndex &entry : entries()) {
            if (entry.data(StationTreeModel::StationKeyRole).toString() == key)
                return entry.data(StationTreeModel::AlarmRole).toBool();
        }
        return false;
    };
    QTRY_VERIFY(inAlarm());
    tree->findAndSelectStation(station, QString());

    // `scripts/demo-screenshot` keeps a picture of the display at this moment.
    const QString screenshot = qEnvironmentVariable("VISTREL_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        constexpr QSize screen(1280, 800);
        window->resize(screen);
        tree->findChild<QTreeView *>()->expandAll();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY2(window->grab().save(screenshot), qPrintable(screenshot));
    }
}

void tst_DemoServer::theStationWindowsWorkOnTheNetwork()
{
    const auto window = makeWindow();
    QVERIFY(window);
    SmartTreeView *tree =
        SmartTreeView::createInDock(window->dock(MainWindow::Dock::Treeview), &window->client(),
                                    &window->dataStore(), window.get());
    StatusWidget *ports =
        StatusWidget::createInDock(window->dock(MainWindow::Dock::StatusInfo), &window->client(),
                                   &window->dataStore(), window.get());
    answerLogin(QStringLiteral("admin"), QStringLiteral("admin"));
    window->logOnSession().logInOrOut();
    QTRY_VERIFY(tree->model().rowCount() > 0);
    const auto hasLabel = [](const QWidget *widget, const QString &text) {
        const auto labels = widget->findChildren<QLabel *>();
        return std::any_of(labels.cbegin(), labels.cend(),
                           [&text](const QLabel *label) { return label->text() == text; });
    };
    QTRY_VERIFY(hasLabel(ports, QStringLiteral("COM2")));

    // The channel list of station 2: its channels, a stored list, and a value sent.
    auto *channels = new ChannelWidget(&window->client(), &window->dataStore(), QStringLiteral("2"),
                                       0, window.get());
    ChannelListModel &rows = channels->model();
    QTRY_VERIFY(rows.rowCount() > 0);
    // The channels can sit below other rows, hence the recursive search. Without a match the index
    // is invalid and each cell read through it is empty. It is kept across the refresh below, so
    // it relies on the model updating its rows in place.
    const QModelIndex stop =
        rows.match(rows.index(0, 0), Qt::DisplayRole, QStringLiteral("Stop level"), 1,
                   Qt::MatchExactly | Qt::MatchRecursive)
            .value(0);
    const auto cell = [&stop](int column) {
        return stop.siblingAtColumn(column).data().toString();
    };
    QCOMPARE(cell(ChannelListModel::StationColumn), QStringLiteral("0.90"));
    // Choosing a stored list fills its own column with 0.80; the station's value is a separate
    // column and stays at 0.90.
    channels->findChild<QComboBox *>()->setCurrentText(QStringLiteral("Winter"));
    QTRY_COMPARE(cell(ChannelListModel::StoredColumn), QStringLiteral("0.80"));
    rows.setData(stop.siblingAtColumn(ChannelListModel::CentralColumn), QStringLiteral("0.85"),
                 Qt::EditRole);
    // Counted first, so that the wait is for this send and not for an earlier one.
    const int setpointsBefore = m_server->requests(107).size();
    channels->sendSetpoints(true);
    QTRY_COMPARE(m_server->requests(107).size(), setpointsBefore + 1);
    wire::FrameReader setpoint = m_server->requests(107).last().reader();
    // The reader goes through the frame in order, so the user must be read before the list of
    // values can be.
    setpoint.readUInt16(); // the user
    QVERIFY(setpoint.readStringList().contains(QStringLiteral("K2_3|0.85")));
    // The send stays pending, in every list answer however many the window asks for, until
    // the station takes the values at a step of the network.
    auto *pending = channels->findChild<QLabel *>(QStringLiteral("KanaalTRI"));
    // isHidden asks about the label itself; isVisible would also be false whenever its window is
    // not shown.
    QTRY_VERIFY(!pending->isHidden());
    QCOMPARE(cell(ChannelListModel::StationColumn), QStringLiteral("0.90"));
    // The step lets the station take the value, and the refresh then asks for the list again, in
    // which 0.85 has moved to the station's column.
    m_server->step();
    channels->refresh();
    QTRY_VERIFY(
        !channels->findChild<QLabel *>(QStringLiteral("lbKanaallijstVerzonden"))->isHidden());
    QCOMPARE(cell(ChannelListModel::StationColumn), QStringLiteral("0.85"));
    QVERIFY(pending->isHidden());

    // Blocking: one station of each kind; the first is blocked by its one command.
    auto *block = new BlockWidget(&window->client(), &window->dataStore(), 0,
                                  QStringLiteral("1;2;4"), window.get());
    auto *stations = block->findChild<QTreeWidget *>();
    // Finds the row by the station key in its user data, and gives null past the last row. The
    // status lambda uses the result directly, so ask only for stations named in the list above.
    const auto station = [stations](const char *key) {
        QTreeWidgetItemIterator it(stations);
        while (*it && (*it)->data(BlockWidget::StationColumn, Qt::UserRole) != QLatin1String(key))
            ++it;
        return *it;
    };
    const auto status = [&station](const char *key) {
        return station(key)->text(BlockWidget::StatusColumn);
    };
    // Waits for the first status; the two after it are then compared without a wait, as they come
    // in the same answer.
    QTRY_COMPARE(status("1"), QStringLiteral("Ready"));
    QCOMPARE(status("2"), QStringLiteral("Blocked"));
    QCOMPARE(status("4"), QStringLiteral("Function is not available"));
    station("1")->setCheckState(BlockWidget::BlockColumn, Qt::Checked);
    block->Enroll_clicked();
    // Asks for the states again after the command, as the new status is read from the server and
    // not set by the click.
    block->updateBlockData();
    QTRY_COMPARE(status("1"), QStringLiteral("Blocked"));
}

void tst_DemoServer::thePanelsAndGadgetsFollowTheNetwork()
{
    const auto window = makeWindow();
    QVERIFY(window);
    TcpClient *client = &window->client();
    DBMemory *store = &window->dataStore();
    SmartTreeView *tree = SmartTreeView::createInDock(window->dock(MainWindow::Dock::Treeview),
                                                      client, store, window.get());
    StationInfo *information = StationInfo::createInDock(
        window->dock(MainWindow::Dock::StationInformation), client, store, window.get());
    answerLogin(QStringLiteral("operator"), QStringLiteral("operator"));
    window->logOnSession().logInOrOut();
    QTRY_VERIFY(tree->model().rowCount() > 0);
    const auto text = [](const QWidget *widget, const char *label) {
        return widget->findChild<QLabel *>(QLatin1String(label))->text();
    };

    // The call goes through the DisplayHost base of the window.
    static_cast<DisplayHost &>(*window).showStationInfo(QStringLiteral("2"));
    QTRY_COMPARE(text(information, "lbAddress"), QStringLiteral("Oosterkade 17"));
    QTRY_VERIFY(!store->station(QStringLiteral("2")).photo().isEmpty());

    auto *monitor = new NorloMonitorWidget(client, store, 0, window.get());
    // The monitor has one row more than there are stations.
    QTRY_COMPARE(monitor->findChild<QListWidget *>()->count(),
                 m_server->network().stations().size() + 1);
    auto *overview = new CommunicatieWidget(client, store, window.get(), 0);
    QTRY_COMPARE(overview->table()->rowCount(), m_server->network().stations().size());

    auto *link = new LinkGadget(client, store, QString(), -1, window.get());
    auto *duty = new DutyGadget(client, store, QString(), -1, window.get());
    auto *figures = new CommunicationGadget(client, store, QString(), -1, window.get());
    // The gadgets are put in the panel before a station is shown, so that showStation reaches all
    // three with station 2.
    window->gadgets().setGadget(GadgetPanel::Gadget::Link, link);
    window->gadgets().setGadget(GadgetPanel::Gadget::Duty, duty);
    window->gadgets().setGadget(GadgetPanel::Gadget::Communication, figures);
    window->gadgets().showStation(2);
    // Station 2 is linked to 1 and 3 on its left side and to 4 on its right.
    QTRY_COMPARE(link->leftStations(), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    QCOMPARE(link->rightStations(), QStringList{QStringLiteral("4")});
    // A station can have more than one duty group; the names are joined with a comma.
    QTRY_COMPARE(text(duty, "lbGroupName"), QStringLiteral("Duty Polders, Duty Dikes"));
    QTRY_COMPARE(text(figures, "lbConnections"), QStringLiteral("44"));
}

void tst_DemoServer::answersTheNewsFlash()
{
    DataStoreDouble store(&m_log);
    const auto client = connectClient(&store, QStringLiteral("guest"));
    NewsFlashRecorder window;

    client->RequestNewsFlash(client->registerWidget(&window));

    // The page itself is checked without a wait, because the recorder stores it in the same call
    // as the name.
    QTRY_COMPARE(window.fileName, QStringLiteral("newsflash.html"));
    QVERIFY(window.page.contains("<html>"));
}

void tst_DemoServer::pushesChangesToLoggedOnClientsOnly()
{
    DataStoreDouble store(&m_log);
    CallLog strangerLog;
    DataStoreDouble strangerStore(&strangerLog);
    const auto client = connectClient(&store, QStringLiteral("guest"));
    // An empty name gives a client that is connected but not logged on. It writes to a log of its
    // own, so whatever reaches it shows up there.
    const auto stranger = connectClient(&strangerStore, QString());

    m_server->step();

    // One step of the network is enough for a push, and the logged-on client must get it.
    QTRY_VERIFY(std::any_of(m_log.cbegin(), m_log.cend(), [](const QString &entry) {
        return entry.startsWith(QStringLiteral("tags:"));
    }));
    // The single answer so far is the one connectClient waited for during the log-on.
    QCOMPARE(m_log.count(QStringLiteral("missing:-")), 1);
    // The stranger's requests stay unanswered as well.
    stranger->RequestMissingValue();
    // Sent after the stranger's request, so the answer to this one gives the server time to have
    // met the other before the log is checked.
    client->RequestMissingValue();
    QTRY_COMPARE(m_log.count(QStringLiteral("missing:-")), 2);
    QVERIFY(strangerLog.isEmpty());
}

void tst_DemoServer::networkStartsAndStopsItsPumps()
{
    DemoNetwork network;
    const QString pump = QStringLiteral("001.P1");
    // Starts with the pump's present value and grows only when the value changes, so it is the row
    // of states and not of steps.
    QStringList seen{network.value(pump)};
    for (int i = 0; i < 200; ++i) {
        network.step();
        if (seen.last() != network.value(pump))
            seen.append(network.value(pump));
        // The level must stay from 0 up to, but not including, 2.5 in each station after each
        // step, whatever the pumps do.
        for (const DemoNetwork::Station &station : network.stations())
            QVERIFY(station.level >= 0.0 && station.level < 2.5);
    }
    // Three entries mean two changes, such as off, on, off: the pump has both started and stopped
    // within the 200 steps. On failure the message lists the states seen.
    QVERIFY2(seen.size() >= 3, qPrintable(seen.join(QLatin1Char(' '))));
}

QTEST_MAIN(tst_DemoServer)
#include "tst_demoserver.moc"
