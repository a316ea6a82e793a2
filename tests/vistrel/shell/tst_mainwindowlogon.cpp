// Copyright (c) Vistrel developers
// The main window's log-on road against scripted servers: logging on, the version check, the
// loss of the connection with the alternate server, log-off and the automatic log-off.
#include "core/clock.h"
#include "crypto/cipherkeys.h"
#include "data/dbmemory.h"
#include "events/logentry.h"
#include "fakeserver.h"
#include "framewidgets.h"
#include "host/linkedpanel.h"
#include "net/tcpclient.h"
#include "scriptedprompter.h"
#include "shell/login.h"
#include "shell/gadgetpanel.h"
#include "shell/logonsession.h"
#include "shell/mainwindow.h"
#include "shell/moduleopener.h"
#include "stations/channellistmodel.h"
#include "stations/channelwidget.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"
#include "workingfolder.h"
#include "accesslevels.h"
#include "stationtreehandlestub.h"
#include "keytyping.h"

#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

using Action = MainWindow::Action;
using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {

using accesslevel::write;
// Used as the value of a privilege pair, not as its key: the default account holds the pair 1 and
// 3.
constexpr int readWrite = 3;
// Used as the key of a privilege pair: tests that want the update offer insert it next to the
// default privilege.
constexpr int updateRight = 42;
// Typed into the log-on dialog and also put in the server's user record, so both sides agree
// unless a test changes the record.
const QString typedName = QStringLiteral("jansen");
const QString typedPassword = QStringLiteral("geheim");

// The parts of the user record that tests vary. It stays an aggregate because tests write it as a
// braced list, for example {1, {}, 5, false}, so reordering the fields would silently change those
// accounts.
struct Account
{
    // Level 0 is what the refusal test sends; the data store also falls back to 0 once a session
    // has ended.
    int level = 1;
    QMap<int, int> privileges = {{1, readWrite}};
    // With 0 the log-off timer is not running after the log-on.
    int autoLogOffMinutes = 0;
    // True makes a repeating 30 second check against the last activity; false makes a single shot
    // of the full number of minutes, counted from the log-on.
    bool afterLastAction = false;
};

/// The record of the account; `gadgets` is the user's list of gadget codes.
QString recordOf(const Account &account, const QString &gadgets = QString())
{
    // Built with the program's own UserRecord, so the text has the form the window parses on
    // receipt, whatever fields are left unset here.
    UserRecord user;
    user.setId(7);
    user.setName(typedName);
    user.setPassword(typedPassword);
    user.setUserLevel(account.level);
    for (auto it = account.privileges.cbegin(); it != account.privileges.cend(); ++it)
        user.setPrivilege(it.key(), it.value());
    user.setShowTreeview(1);
    user.setShowStatusInfo(1);
    user.setAutoLogOffMinutes(account.autoLogOffMinutes);
    user.setAutoLogOffAfterLastAction(account.afterLastAction);
    // A list separated by bars, such as "1|5|3"; its order is the order in which the gadgets are
    // built.
    user.setStationInfoPositions(gadgets);
    return user.toString();
}

// Keeps order and duplicates, so one comparison with a list proves the sequence, that nothing was
// sent twice and that nothing else was sent.
QList<quint16> numbersOf(const QList<ReceivedRequest> &requests)
{
    QList<quint16> numbers;
    for (const ReceivedRequest &request : requests)
        numbers.append(request.number);
    return numbers;
}

/// A scripted server that accepts the log-on with the record and tag given and answers the
/// requests that follow it.
class LogOnServer : public fake::FakeServer
{
public:
    // Each handler is registered under a request number and returns the frames to send back. Where
    // a request starts with a reference, the handler reads it and puts it first in the answer, so
    // the answer is addressed to the widget that asked.
    LogOnServer()
    {
        // Captures the server itself, so record and versionTag are read when the request arrives.
        // A test can therefore set them after construction, as long as it does so before the
        // log-on.
        respondTo(101, [this](const ReceivedRequest &request) {
            const qint16 reference = request.reader().readInt16();
            return QList<QByteArray>{
                FrameWriter::frame(101, reference, record, versionTag, QString())};
        });
        // The 0 after the reference marks the payload as not packed; the text gives priority 1 the
        // description Low and priority 2 the description High.
        respondTo(312, [](const ReceivedRequest &request) {
            return QList<QByteArray>{FrameWriter::frame(313, request.reader().readInt16(),
                                                        qint16(0), QByteArray("1|Low;2|High"))};
        });
        // This answer carries no reference, only the text that the data store afterwards reports
        // as its missing value.
        respondTo(258, [](const ReceivedRequest &) {
            return QList<QByteArray>{FrameWriter::frame(259, QStringLiteral("-"))};
        });
        // The text must be enciphered with the user administration key, since a plain one is not
        // read as account types. It describes type 2 with privilege 1 at 3 and privilege 5 at 1;
        // logOn() waits for that type 2.
        respondTo(277, [](const ReceivedRequest &request) {
            const QString types = CipherKeys::cipher(CipherRole::UserAdministration)
                                      .encryptToString(QStringLiteral("2|1,3|5,1"));
            return QList<QByteArray>{FrameWriter::frame(278, request.reader().readInt16(), types)};
        });
        // Accepted but left without an answer: 314 and 430 come from the tree double, and 1 is the
        // marker request with which tests find out that earlier traffic has arrived.
        for (const quint16 number : {quint16(1), quint16(314), quint16(430)})
            respondTo(number, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    }

    // Public and writable, so a test can swap the account on a server that is already listening.
    QString record = recordOf(Account());
    QString versionTag;
};

} // namespace

/// The station tree as the main window sees it: it asks for its stations when told.
class LogonTreeDouble : public QWidget, public StationTreeHandleStub, public LinkedPanel
{
    Q_OBJECT
    Q_INTERFACES(StationTreeHandle LinkedPanel)
public:
    explicit LogonTreeDouble(TcpClient *client)
        : m_client(client)
    {}

    // Registers the double to obtain a reference and sends both requests under it, which lets the
    // log-on test see where the tree's requests fall among those of the window. Without a client
    // nothing is registered or sent.
    void FetchAndAddStations() override
    {
        if (!m_client)
            return;
        const qint16 reference = m_client->registerWidget(this);
        TcpClient *client = m_client;
        // Queued, so the requests go out from the event loop of the client's thread instead of
        // inside this call. The client is also the context object: if it is destroyed first, Qt
        // drops the call and the captured raw pointer is not used.
        QMetaObject::invokeMethod(
            client,
            [client, reference] {
                client->RequestSmartTreeview(reference, 7, -1);
                client->requestNoParams(430, reference);
            },
            Qt::QueuedConnection);
    }

    void setTcpClient(TcpClient *client) override { m_client = client; }

private:
    // Turns null by itself when the client is destroyed, which is the case the check in
    // FetchAndAddStations() catches.
    QPointer<TcpClient> m_client;
};

/// The tree's details pane, as the configuration names refresh it.
class DetailsDouble : public QWidget, public StationTreeHandleStub
{
    Q_OBJECT
    Q_INTERFACES(StationTreeHandle)
public:
    // Keeps one entry per call, empty names included, so a test can tell a call with an empty
    // station from no call at all.
    QStringList stations;
    void updateDetailsIfSelected(const QString &station) override { stations.append(station); }
};

// Qt Test runs init() and cleanup() around each test function and each data row, so every case has
// a fresh folder, prompter and server. Dialogs are answered from a queue: a test scripts its
// answers in the order in which the dialogs will appear, and does so before the step that opens
// them. The window is a local of the test and is gone before cleanup() takes down what it talked
// to.
class tst_MainWindowLogOn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void logsOnShowingItsProgressAndSendsTheFollowUpInOrder();
    void refusedLogOnSaysWhyAndOffersTheDialogAgain();
    void checksTheVersionTag_data();
    void checksTheVersionTag();
    void anAnswerPushedAfterTheLogOnOffersNoUpdate();
    void lostConnectionOffersTheAlternateServerAndLogsOnThere();
    void lostConnectionEndsTheSession_data();
    void lostConnectionEndsTheSession();
    void lostConnectionNamesTheWindowsThatHeldTyping();
    void reconnectsToTheOtherServerWithTheUsersRecord();
    void logOffThroughTheActionOffersTheDialogAgain();
    void buildsTheUsersGadgetsAtLogOnAndDropsThemAtLogOff();
    void logsOffAfterTheIdleTime();
    void countsTheIdleTimeFromTheLogOnWithoutTheLastActionOption();
    void readsTheAccountPrivileges_data();
    void readsTheAccountPrivileges();
    void readsTheAlarmPriorityDescriptions_data();
    void readsTheAlarmPriorityDescriptions();
    void takesItsOwnUpdatedRecord_data();
    void takesItsOwnUpdatedRecord();
    void forwardsRequestsUnderItsOwnReference();
    void savesTheUsersMapLayers();
    void recordsConfigurationNames_data();
    void recordsConfigurationNames();
    void namesSocketErrors_data();
    void namesSocketErrors();

private:
    void writeIni(const QByteArray &text);
    // Writes the configuration for the given ports and then makes a window that does not log on by
    // itself. An alternate port of 0 means no alternate server.
    std::unique_ptr<MainWindow> makeWindow(quint16 port, quint16 alternatePort = 0);
    /// The next log-on dialog is confirmed with the typed name and password; `check` sees it
    /// first.
    void answerLogin(std::function<void(Login &)> check = {});
    /// Logs on against the server and waits until the follow-up has been answered.
    void logOn(MainWindow &window, LogOnServer &server);
    QStringList progressSteps() const { return m_progress; }

    // The current folder of the test, in which the relative name vistrel.ini is written and read.
    std::unique_ptr<WorkingFolder> m_folder;
    // Holds the scripted answers and records what was asked: questions() includes the log-on
    // dialogs, messages() only the texts of message boxes.
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<LogOnServer> m_server;
    // Filled by the connection made in makeWindow(), one entry of label and value for each change
    // of the progress bar.
    QStringList m_progress;
};

void tst_MainWindowLogOn::initTestCase()
{
    // Sends the standard locations to Qt's test folders, so a run does not touch the settings of
    // the person running it.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_MainWindowLogOn::init()
{
    // Comes first because writeIni() uses a relative file name and must not write into the folder
    // the tests were started from.
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isEntered());
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_server = std::make_unique<LogOnServer>();
    // Listening must start before a test asks for the port, which goes into the configuration
    // file.
    QVERIFY(m_server->listen());
    // The test object lives through all tests, so steps of the previous one would otherwise be
    // counted again.
    m_progress.clear();
}

// Takes things down in the reverse order of init(), so the working folder goes last. A test may
// already have reset the server itself; resetting an empty pointer does nothing.
void tst_MainWindowLogOn::cleanup()
{
    m_server.reset();
    m_prompter.reset();
    m_folder.reset();
}

void tst_MainWindowLogOn::writeIni(const QByteArray &text)
{
    QFile file(QStringLiteral("vistrel.ini"));
    // Truncate makes the file hold just this text when it is written a second time in one test.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

std::unique_ptr<MainWindow> tst_MainWindowLogOn::makeWindow(quint16 port, quint16 alternatePort)
{
    // These keys stand before any section header and describe the main server. The alternate
    // server uses the same key names, so its keys have to follow the [REDUNDANCY] header to be
    // told apart.
    QByteArray ini = "TCPIPAddress=127.0.0.1\nTCPIPPort=" + QByteArray::number(port) + '\n';
    // Without an alternate port the section is left out entirely, and the message about a lost
    // connection then has no question about another server.
    if (alternatePort != 0)
        ini += "[REDUNDANCY]\nUseRDD=true\nTCPIPAddress=127.0.0.1\nTCPIPPort=" +
               QByteArray::number(alternatePort) + '\n';
    writeIni(ini);
    // LogOn::Later leaves the log-on to the test, which first has to script its answers and
    // install its doubles.
    auto window = std::make_unique<MainWindow>(QStringList{QStringLiteral("Vistrel")},
                                               MainWindow::LogOn::Later);
    QProgressBar *bar = framewidgets::progressBar(*window);
    QLabel *label = framewidgets::progressLabel(*window);
    // The label is read at the moment the bar changes, giving entries such as "Logging on:25". A
    // label that changes while the value stays the same leaves no entry.
    connect(bar, &QProgressBar::valueChanged, this, [this, label](int value) {
        m_progress.append(QStringLiteral("%1:%2").arg(label->text()).arg(value));
    });
    return window;
}

void tst_MainWindowLogOn::answerLogin(std::function<void(Login &)> check)
{
    // The check is captured by value because the lambda runs later, when the dialog opens, and the
    // argument of answerLogin() is gone by then.
    m_prompter->answerDialog([check](QDialog &dialog) {
        auto *login = qobject_cast<Login *>(&dialog);
        // Any other dialog that takes this turn in the queue is rejected, and the test then fails
        // on its own expectations instead of on a null pointer.
        if (!login)
            return int(QDialog::Rejected);
        // Runs before the fields are filled, so it sees the name, password and server choice that
        // the program itself offered.
        if (check)
            check(*login);
        // The fields are found by object name; renaming them in the dialog breaks this helper at
        // run time, not at compile time.
        login->findChild<QLineEdit *>(QStringLiteral("Naam"))->setText(typedName);
        login->findChild<QLineEdit *>(QStringLiteral("Wachtwoord"))->setText(typedPassword);
        // As the operator confirms it: the dialog keeps what was typed.
        login->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        // Returns the result the dialog reached through its own button, so input that the dialog
        // does not accept is not reported as accepted.
        return login->result();
    });
}

// The dialog answer is queued first because logInOrOut() needs it. The two waits cover both
// directions: the request reaching the server, and its answer having been worked into the data
// store. By default a timeout here marks the test as failed but returns only from this helper, so
// the caller continues.
void tst_MainWindowLogOn::logOn(MainWindow &window, LogOnServer &server)
{
    answerLogin();
    window.logOnSession().logInOrOut();
    QTRY_VERIFY(server.requests(277).size() == 1);
    // Type 2 exists only in the server's answer to 277, so its presence shows that the answer has
    // been handled.
    QTRY_VERIFY(window.dataStore().accountTypes().contains(2));
}

// Checks the whole successful road at once: the order of the requests, the progress shown, the
// actions enabled, the content of the log-on frame and the arrival of the answers.
void tst_MainWindowLogOn::logsOnShowingItsProgressAndSendsTheFollowUpInOrder()
{
    const auto window = makeWindow(m_server->port());
    auto *tree = new LogonTreeDouble(&window->client());
    // Placed before the log-on, so that the window finds the double when it tells the tree to
    // fetch its stations; the dock takes ownership of it.
    window->dock(MainWindow::Dock::Treeview)->setWidget(tree);
    answerLogin();

    window->logOnSession().logInOrOut();

    // The first four requests are the window's own and the last two are the tree's. The wait is
    // needed because the tree sends from a queued call.
    QTRY_COMPARE(numbersOf(m_server->requests()), (QList<quint16>{101, 312, 258, 277, 314, 430}));
    QCOMPARE(progressSteps(), texts({"Connecting:0", "Logging on:10", "Logging on:25",
                                     "Logging on:30", "Logged on:40"}));
    QCOMPARE(window->action(Action::LogInOut)->text(), QStringLiteral("Log out"));
    // The account holds privilege 1 only, which is enough for the alarm list but not for the event
    // list.
    QVERIFY(window->action(Action::AlarmList)->isEnabled());
    QVERIFY(!window->action(Action::EventList)->isEnabled());
    QVERIFY(window->dock(MainWindow::Dock::Treeview)->isEnabled());

    // The credentials went out enciphered under the credentials key, with this release.
    wire::FrameReader login = m_server->requests(101).at(0).reader();
    // A frame is read front to back, so the order of these reads is the order on the wire:
    // reference, name, password, release.
    QCOMPARE(login.readInt16(), window->logOnSession().widgetRef());
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::Credentials);
    QCOMPARE(cipher.decryptToString(login.readString()), typedName);
    QCOMPARE(cipher.decryptToString(login.readString()), typedPassword);
    QCOMPARE(login.readString(), QStringLiteral("Release 7.2.1"));

    // The answers of the follow-up reach the data store.
    QTRY_COMPARE(window->dataStore().missingValue(), QStringLiteral("-"));
    // Compared without waiting, relying on the answer to 312 coming ahead of the answer to 258,
    // which the wait above has seen handled.
    QCOMPARE(window->dataStore().alarmPrioDescription(QStringLiteral("2")), QStringLiteral("High"));
    // Traces "2|1,3|5,1": the first field is the type, and each pair after it is a privilege and
    // its value.
    QTRY_COMPARE(window->dataStore().accountTypes().value(2).privileges(),
                 (QMap<int, int>{{1, 3}, {5, 1}}));
    // The server as typed is kept.
    QVERIFY(QSettings(QStringLiteral("vistrel.ini"), QSettings::IniFormat)
                .contains(QStringLiteral("TCPIPPort")));
}

// Three dialogs follow each other here: the log-on, the error box and the log-on again. Each
// scripted answer records what it sees, because the dialogs exist only while their answers run.
void tst_MainWindowLogOn::refusedLogOnSaysWhyAndOffersTheDialogAgain()
{
    const auto window = makeWindow(m_server->port());
    window->show();
    // Level 0 in an otherwise valid record is what the window takes as a refusal.
    m_server->record = recordOf({0, {}, 0, false});
    answerLogin();
    // The box runs an event loop of its own, as a real one does: the connection ends while it
    // is open, and the dialog must not open over it.
    bool boxClosed = false;
    bool endedUnderTheBox = false;
    m_prompter->answerDialog([&](QDialog &) {
        // Spins the event loop until the connection has ended, then handles what is still pending.
        // A log-on dialog opening too early would do so in here, while boxClosed is still false,
        // and offeredAfterTheBox would then stay false.
        endedUnderTheBox = QTest::qWaitFor([&] { return !window->client().isConnected(); });
        QCoreApplication::processEvents();
        boxClosed = true;
        return int(QMessageBox::Ok);
    });
    bool offeredAfterTheBox = false;
    QString offeredName;
    QString offeredPassword;
    // Types nothing and rejects, so the offered fields can be read and no second log-on follows.
    m_prompter->answerDialog([&](QDialog &dialog) {
        offeredAfterTheBox = boxClosed;
        offeredName = dialog.findChild<QLineEdit *>(QStringLiteral("Naam"))->text();
        offeredPassword = dialog.findChild<QLineEdit *>(QStringLiteral("Wachtwoord"))->text();
        return int(QDialog::Rejected);
    });

    window->logOnSession().logInOrOut();

    QTRY_VERIFY(offeredAfterTheBox);
    QVERIFY(endedUnderTheBox);
    QCOMPARE(m_prompter->messages(), QStringList{QStringLiteral("Error logging on")});
    QCOMPARE(offeredName, typedName);
    // The name is offered again but the password is not, unlike after a lost connection, where
    // both come back.
    QCOMPARE(offeredPassword, QString());
    QVERIFY(!window->client().isConnected());
    QCOMPARE(window->dataStore().userLevel(), 0);
    QVERIFY(window->dataStore().user().name().isEmpty());
    // Just the log-on itself: none of the follow-up requests may go out for a refused user.
    QCOMPARE(numbersOf(m_server->requests()), QList<quint16>{101});
    QVERIFY(window->logOnSession().password().isEmpty());
    // No "Connection failed" stays behind: the progress is gone.
    QVERIFY(!framewidgets::progressBar(*window)->isVisible());
    QVERIFY(window->action(Action::LogInOut)->isEnabled());
    QCOMPARE(window->action(Action::LogInOut)->text(), QStringLiteral("Log in"));
    QVERIFY(!window->action(Action::AlarmList)->isEnabled());
    // The refusal is remembered only until it has been dealt with, so it is no longer set once the
    // dialog has been offered again.
    QVERIFY(!window->logOnSession().wasLogOnRefused());
}

// The tag has the form version, flag and server kind, separated by bars. Each row gives the tag,
// whether the user holds the update right and what the update offer returns, followed by the
// expected messages, store flags, number of offers and whether the follow-up is sent.
void tst_MainWindowLogOn::checksTheVersionTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("mayUpdate");
    QTest::addColumn<int>("offerResult");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("calendarServer");
    QTest::addColumn<bool>("conflict");
    QTest::addColumn<int>("offers");
    QTest::addColumn<bool>("proceeds");
    const QStringList none;
    const QStringList conflict{QStringLiteral(
        "Versionconflict (Release 7.2.0 <-> Release 7.2.1)\nPossibly not all functions will "
        "work correctly")};
    // 7.2.0 against the program's 7.2.1 with flag empty: a user with the update right gets the
    // warning, and the log-on still goes on.
    QTest::newRow("other version")
        << "Release 7.2.0||" << true << 0 << conflict << false << true << 0 << true;
    // The same difference in version, but without the update right there is neither a message nor
    // a recorded conflict; the third field is read all the same.
    QTest::newRow("other version for a user without the update right")
        << "Release 7.2.0||TARNELDLL" << false << 0 << none << true << false << 0 << true;
    QTest::newRow("server kind for a user without the update right")
        << "Release 7.2.1||TARNELDLL" << false << 0 << none << true << false << 0 << true;
    // A tag without bars is taken as the version alone.
    QTest::newRow("tag without bars")
        << "Release 7.2.1" << false << 0 << none << false << false << 0 << true;
    // Both programs read the tag alike: kind and version compare without regard to case.
    QTest::newRow("kind in other letters")
        << "Release 7.2.1||tarneldll" << false << 0 << none << true << false << 0 << true;
    QTest::newRow("version in other letters")
        << "release 7.2.1||" << true << 0 << none << false << false << 0 << true;
    // The offer takes the place of the warning: the conflict is recorded, but no message box
    // appears.
    QTest::newRow("update offered")
        << "Release 7.2.0|1|" << true << 0 << none << false << true << 1 << true;
    QTest::newRow("update offered to a user without the right")
        << "Release 7.2.1|1|" << false << 0 << none << false << false << 0 << true;
    // Flag 1 leads to an offer and a recorded conflict even with equal versions. The result 2 then
    // stops the log-on, so neither 258 nor 312 is sent.
    QTest::newRow("update being installed")
        << "Release 7.2.1|1|" << true << 2 << none << false << true << 1 << false;
}

void tst_MainWindowLogOn::checksTheVersionTag()
{
    QFETCH(QString, tag);
    QFETCH(bool, mayUpdate);
    QFETCH(int, offerResult);
    QFETCH(QStringList, messages);
    QFETCH(bool, calendarServer);
    QFETCH(bool, conflict);
    QFETCH(int, offers);
    QFETCH(bool, proceeds);
    Account account;
    // Added to the default privileges instead of replacing them, so the rows differ only in this
    // right.
    if (mayUpdate)
        account.privileges.insert(updateRight, write);
    m_server->record = recordOf(account);
    m_server->versionTag = tag;
    const auto window = makeWindow(m_server->port());
    int offered = 0;
    // Replaces the real offer by one that counts its calls and returns the result of the row; it
    // has to be in place before the log-on starts.
    window->logOnSession().setUpdateOffer([&](MainWindow &) {
        ++offered;
        return offerResult;
    });
    answerLogin();
    // One answer for each box expected. The boxes that really appeared are compared afterwards
    // through messages().
    for (int i = 0; i < messages.size(); ++i)
        m_prompter->answerDialog(int(QMessageBox::Ok));

    window->logOnSession().logInOrOut();
    QTRY_COMPARE(offered, offers);
    // With an expected count of 0 both this wait and the one before it succeed at once, so they
    // prove nothing by themselves; the marker request that follows is what makes the zero
    // meaningful.
    QTRY_COMPARE(m_server->requests(258).size(), proceeds ? 1 : 0);
    // A request of its own shows when everything sent before it has arrived.
    window->client().requestNoParams(1, 0);
    QTRY_COMPARE(m_server->requests(1).size(), 1);

    QCOMPARE(m_prompter->messages(), messages);
    QCOMPARE(window->dataStore().tarnelDllServer(), calendarServer);
    QCOMPARE(window->dataStore().versionConflict(), conflict);
    QCOMPARE(offered, offers);
    QCOMPARE(m_server->requests(312).size(), proceeds ? 1 : 0);
}

// An update is offered only as part of a log-on in progress. The server pushes a second log-on
// answer later, with a tag that would have led to an offer during the log-on.
void tst_MainWindowLogOn::anAnswerPushedAfterTheLogOnOffersNoUpdate()
{
    Account account;
    account.privileges.insert(updateRight, write);
    m_server->record = recordOf(account);
    // Equal versions and an empty flag, so the log-on itself makes no offer and the count starts
    // from a known 0.
    m_server->versionTag = QStringLiteral("Release 7.2.1||");
    const auto window = makeWindow(m_server->port());
    int offered = 0;
    window->logOnSession().setUpdateOffer([&](MainWindow &) {
        ++offered;
        return 0;
    });
    logOn(*window, *m_server);

    // Addressed to the reference of the log-on session, as a real answer would be, so that it
    // reaches the same handler.
    m_server->broadcast({FrameWriter::frame(101, window->logOnSession().widgetRef(),
                                            m_server->record, QStringLiteral("Release 7.2.0|1|"),
                                            QString())});
    // A request of its own shows when everything sent before it has been handled.
    window->client().requestNoParams(1, 0);
    QTRY_COMPARE(m_server->requests(1).size(), 1);
    // Runs whatever is still queued on the window's side before the count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(offered, 0);
}

void tst_MainWindowLogOn::lostConnectionOffersTheAlternateServerAndLogsOnThere()
{
    LogOnServer alternate;
    QVERIFY(alternate.listen());
    const auto window = makeWindow(m_server->port(), alternate.port());
    logOn(*window, *m_server);
    QVERIFY(!window->logOnSession().useAlternateServer());
    // Forgets the dialogs of the first log-on, so that questions().at(0) is the box about the lost
    // connection.
    m_prompter->clear();
    // Queued ahead of the log-on answer because the question comes first; Yes leads to the dialog
    // for the alternate server.
    m_prompter->answerDialog(int(QMessageBox::Yes));
    bool alternateChosen = false;
    QString offeredPassword;
    // Reads the dialog before anything is typed: the alternate server must already be chosen and
    // the password filled in.
    answerLogin([&](Login &login) {
        alternateChosen = login.useAlternateServer();
        offeredPassword = login.password();
    });

    // Closing the server from its side produces the "remote host closed" error that the message
    // quotes.
    m_server->close();

    QTRY_COMPARE(alternate.requests(101).size(), 1);
    QCOMPARE(m_prompter->questions().at(0).title,
             QStringLiteral("Connection to the server was lost"));
    QCOMPARE(m_prompter->messages(),
             QStringList{QStringLiteral("The remote host closed the connection.\nDo you want to "
                                        "try to connect to the other server?")});
    QVERIFY(alternateChosen);
    QCOMPARE(offeredPassword, typedPassword);
    QTRY_COMPARE(framewidgets::progressLabel(*window)->text(), QStringLiteral("Logged on"));
    QCOMPARE(window->dataStore().userLevel(), 1);
    QVERIFY(window->logOnSession().useAlternateServer());
    QCOMPARE(window->client().serverPort(), alternate.port());
}

// Each row says whether the server is there and whether an alternate is configured, then the
// expected message and the connection error kept afterwards.
void tst_MainWindowLogOn::lostConnectionEndsTheSession_data()
{
    QTest::addColumn<bool>("serverListens");
    QTest::addColumn<bool>("alternateServer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("errorAfter");
    const QString closed = QStringLiteral("The remote host closed the connection.");
    const QString refused =
        QStringLiteral("The connection was refused by the peer (or timed out).");
    const QString question = QStringLiteral("\nDo you want to try to connect to the other server?");
    // Without an alternate server the error stays, for the next log-on dialog.
    QTest::newRow("server closes") << true << false << closed << closed;
    QTest::newRow("nobody listens") << false << false << refused << refused;
    // The configured alternate adds the question to the message. Answering No leaves no error
    // behind, where the rows without an alternate keep theirs.
    QTest::newRow("the other server declined") << true << true << closed + question << "";
}

void tst_MainWindowLogOn::lostConnectionEndsTheSession()
{
    QFETCH(bool, serverListens);
    QFETCH(bool, alternateServer);
    QFETCH(QString, message);
    QFETCH(QString, errorAfter);
    // The alternate gets the same port as the main server. It only has to be configured, since the
    // question is answered with No and it is not dialled.
    const auto window = makeWindow(m_server->port(), alternateServer ? m_server->port() : 0);
    window->show();
    if (serverListens) {
        logOn(*window, *m_server);
        m_prompter->clear();
        m_prompter->answerDialog(int(QMessageBox::No));
        m_server->close();
    } else {
        // Destroyed after the window has been given its port, so the connection attempt meets a
        // port on which nobody listens.
        m_server.reset();
        answerLogin();
        m_prompter->answerDialog(int(QMessageBox::No));
        window->logOnSession().logInOrOut();
    }

    // An exact list: one box, however the connection came to fail. The log-on dialog does not
    // appear among the messages.
    QTRY_COMPARE(m_prompter->messages(), QStringList{message});
    QCOMPARE(window->logOnSession().lastConnectionError(), errorAfter);
    QVERIFY(window->logOnSession().password().isEmpty());
    QCOMPARE(window->dataStore().userLevel(), 0);
    QVERIFY(!framewidgets::progressBar(*window)->isVisible());
    QVERIFY(!window->action(Action::AlarmList)->isEnabled());
    QVERIFY(window->action(Action::LogInOut)->isEnabled());
}

/// Every window closes with the session, as ever; the message also names those that held
/// typing not sent, by the titles the user knows them by.
void tst_MainWindowLogOn::lostConnectionNamesTheWindowsThatHeldTyping()
{
    const auto window = makeWindow(m_server->port());
    window->show();
    logOn(*window, *m_server);
    // Opens a channel list with one channel, K1, in a subwindow with the given title. The returned
    // QPointer turns null when the list is deleted, which is how the test sees that it was closed.
    const auto channelList = [&window](const char *title) {
        auto *list = new ChannelWidget(&window->client(), &window->dataStore(),
                                       QStringLiteral("12"), 0, window.get());
        list->buildChannelList(0, "x;0;1;3;;K1|Start level|1.50|2|m|0|5||");
        window->mdiArea()->addSubWindow(list)->setWindowTitle(QLatin1String(title));
        list->show();
        return QPointer<ChannelWidget>(list);
    };
    // Two lists with equal content, of which only the first is edited; the message must name West
    // and leave out Oost.
    const QPointer<ChannelWidget> typed = channelList("Channellist - Gemaal West");
    const QPointer<ChannelWidget> untouched = channelList("Channellist - Gemaal Oost");
    // Edits through the model as the view would, replacing the central value of K1 by 2 without
    // sending it.
    typed->model().setData(typed->model()
                               .findChannel(QStringLiteral("K1"))
                               .siblingAtColumn(ChannelListModel::CentralColumn),
                           QStringLiteral("2"), Qt::EditRole);
    auto *entry = new LogEntry(window.get(), nullptr, true, QStringLiteral("05-03-2024"),
                               QStringLiteral("14:07"), QString(), QString(),
                               QStringLiteral("anna"), QString(), nullptr);
    // Makes closing delete the entry, so that entryAlive can show that it was closed.
    entry->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<LogEntry> entryAlive(entry);
    // Copied now because the entry no longer exists when the message is compared.
    const QString entryTitle = entry->windowTitle();
    // The window has to be active before its editor can take the focus and receive the typed keys.
    QVERIFY(keytyping::showActive(entry));
    entry->findChild<QPlainTextEdit *>()->setFocus();
    QVERIFY(keytyping::type(QStringLiteral("Pump 2 ")));
    m_prompter->clear();

    m_server->close();

    QTRY_COMPARE(
        m_prompter->messages(),
        QStringList{QStringLiteral(
                        "The remote host closed the connection.\n\nThese windows were closed with "
                        "typing that was not sent:\nChannellist - Gemaal West\n%1")
                        .arg(entryTitle)});
    QVERIFY(!typed);
    QVERIFY(!untouched);
    // Waited for, unlike the lists, because Qt carries out a deletion on close through the event
    // loop.
    QTRY_VERIFY(!entryAlive);
}

// Takes the other road to the alternate server, through the slot TCPIPConnectionClosed. No log-on
// dialog is scripted: the credentials come from the session that was lost, and the test reads them
// back from the alternate's request.
void tst_MainWindowLogOn::reconnectsToTheOtherServerWithTheUsersRecord()
{
    LogOnServer alternate;
    QVERIFY(alternate.listen());
    const auto window = makeWindow(m_server->port(), alternate.port());
    logOn(*window, *m_server);
    m_prompter->answerDialog(int(QMessageBox::Yes));

    // The slot is called by name and runs directly in this thread, so the question has been asked
    // by the time invokeMethod returns.
    QVERIFY(QMetaObject::invokeMethod(window.get(), "TCPIPConnectionClosed"));

    QCOMPARE(m_prompter->messages(),
             QStringList{QStringLiteral("Connection to the server was lost. Do you want to try to "
                                        "connect to the alternate server?")});
    // One log-on, sent once the new connection stands.
    QTRY_COMPARE(window->dataStore().userLevel(), 1);
    // 277 belongs to the follow-up, so its arrival shows that the alternate accepted the log-on.
    // The count of 101 checked next is then final enough to expose a double log-on.
    QTRY_COMPARE(alternate.requests(277).size(), 1);
    QCOMPARE(alternate.requests(101).size(), 1);
    wire::FrameReader login = alternate.requests(101).at(0).reader();
    // Skips the reference to get to the name.
    login.readInt16();
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::Credentials);
    QCOMPARE(cipher.decryptToString(login.readString()), typedName);
    QCOMPARE(cipher.decryptToString(login.readString()), typedPassword);
}

void tst_MainWindowLogOn::logOffThroughTheActionOffersTheDialogAgain()
{
    const auto window = makeWindow(m_server->port());
    logOn(*window, *m_server);
    QVERIFY(!window->logOnSession().autoLogOffTimer().isActive());
    // A window opened during the session, to show that log-off closes it while the Overview window
    // stays.
    window->moduleOpener().openPlaceholder(QStringLiteral("SMS"));
    // Starts as a text that is not empty, so that an empty value later proves both that the dialog
    // was opened and that it held no password.
    QString offeredPassword = QStringLiteral("not asked");
    m_prompter->answerDialog([&](QDialog &dialog) {
        offeredPassword = static_cast<Login &>(dialog).password();
        return int(QDialog::Rejected);
    });

    // The same action logs in and out. Here it ends the session and then leads to the log-on
    // dialog scripted above.
    window->action(Action::LogInOut)->trigger();

    QTRY_VERIFY(offeredPassword.isEmpty());
    QVERIFY(!window->client().isConnected());
    QCOMPARE(window->dataStore().userLevel(), 0);
    QVERIFY(window->dataStore().user().name().isEmpty());
    QVERIFY(!window->action(Action::AlarmList)->isEnabled());
    QCOMPARE(window->action(Action::LogInOut)->text(), QStringLiteral("Log in"));
    QVERIFY(!window->moduleOpener().findSubWindowByTitle(QStringLiteral("SMS")));
    QVERIFY(window->moduleOpener().findSubWindowByTitle(QStringLiteral("Overview")));
    QVERIFY(!window->logOnSession().isLogOnInProgress());
}

void tst_MainWindowLogOn::buildsTheUsersGadgetsAtLogOnAndDropsThemAtLogOff()
{
    using Gadget = GadgetPanel::Gadget;
    const auto window = makeWindow(m_server->port());
    GadgetPanel &gadgets = window->gadgets();
    QList<Gadget> built;
    // Gives a creator to three gadgets only and records the order in which they are called.
    for (const Gadget which : {Gadget::Photo, Gadget::Link, Gadget::Communication})
        gadgets.setCreator(which, [&built, which](MainWindow &main) -> QWidget * {
            built.append(which);
            return new QWidget(&main);
        });
    // 9 is no gadget, 1 comes twice, the map gadget (2) has no creator here.
    m_server->record = recordOf(Account(), QStringLiteral("1|5|9|1|3|2"));

    logOn(*window, *m_server);

    // From "1|5|9|1|3|2" come 1, 5 and 3 in the order of the record: Photo, Communication, Link.
    // The second 1 builds nothing, and neither do 9 and 2.
    QCOMPARE(built, (QList<Gadget>{Gadget::Photo, Gadget::Communication, Gadget::Link}));
    QVERIFY(!gadgets.gadget(Gadget::Map));
    const QPointer<QWidget> photo = gadgets.gadget(Gadget::Photo);
    // The panel wraps each gadget in a dock widget of its own, so the parent of the gadget carries
    // the title and the features.
    const auto *dock = qobject_cast<QDockWidget *>(photo->parentWidget());
    QVERIFY(dock);
    QCOMPARE(dock->windowTitle(), QStringLiteral("Station photo"));
    QCOMPARE(dock->features(), QDockWidget::NoDockWidgetFeatures);
    QCOMPARE(window->dockWidgetArea(const_cast<QDockWidget *>(dock)), Qt::RightDockWidgetArea);
    QVERIFY(dock->isHidden());
    QCOMPARE(qobject_cast<QDockWidget *>(gadgets.gadget(Gadget::Communication)->parentWidget())
                 ->windowTitle(),
             QStringLiteral("Station communication"));

    // Declines the log-on dialog that follows the log-off.
    m_prompter->answerDialog(int(QDialog::Rejected));
    window->action(Action::LogInOut)->trigger();

    QTRY_VERIFY(!photo);
    QVERIFY(!gadgets.gadget(Gadget::Link));
    // The docks must go together with their gadgets; an empty dock left behind would still be
    // found among the window's children by its title.
    for (const QDockWidget *left : window->findChildren<QDockWidget *>())
        QVERIFY(left->windowTitle() != QLatin1String("Station link"));
}

// Walks through the idle check with a clock moved by hand and calls checkAutoLogOff() itself, so
// no real minutes pass. Three moments are tried: 4 minutes idle, 6 minutes idle and extended, and
// 6 minutes idle again and logged off.
void tst_MainWindowLogOn::logsOffAfterTheIdleTime()
{
    const QDateTime start(QDate(2026, 3, 29), QTime(1, 30));
    FixedClock clock(start);
    // Five minutes, counted from the last action.
    m_server->record = recordOf({1, {{1, readWrite}}, 5, true});
    const auto window = makeWindow(m_server->port());
    logOn(*window, *m_server);
    QVERIFY(window->logOnSession().autoLogOffTimer().isActive());
    // The timer only triggers the check every 30 seconds; whether the time is up is decided from
    // the last activity.
    QCOMPARE(window->logOnSession().autoLogOffTimer().interval(), 30000);
    QVERIFY(!window->logOnSession().autoLogOffTimer().isSingleShot());
    m_prompter->clear();

    clock.advanceSeconds(4 * 60);
    window->logOnSession().checkAutoLogOff();
    // 4 minutes is below the limit of 5, so nothing may be asked.
    QVERIFY(m_prompter->questions().isEmpty());

    // Makes 6 minutes in total, past the limit of 5, so the question appears.
    clock.advanceSeconds(2 * 60);
    m_prompter->answerDialog(int(QDialog::Accepted)); // "Extend"
    window->logOnSession().checkAutoLogOff();
    QCOMPARE(m_prompter->questions().size(), 1);
    // Extending counts as activity: the idle time starts again from the present moment.
    QCOMPARE(window->logOnSession().lastActivity(), clock.now());
    QCOMPARE(window->dataStore().userLevel(), 1);

    // 6 minutes since the extension, again past the limit of 5.
    clock.advanceSeconds(6 * 60);
    m_prompter->answerDialog(int(QDialog::Rejected)); // "Log off" or the end of the countdown
    window->logOnSession().checkAutoLogOff();

    QTRY_VERIFY(!window->client().isConnected());
    QCOMPARE(window->dataStore().userLevel(), 0);
    QVERIFY(!window->action(Action::AlarmList)->isEnabled());
    QVERIFY(!window->logOnSession().autoLogOffTimer().isActive());
    // The log-on dialog is offered again.
    QTRY_COMPARE(m_prompter->questions().size(), 3);
    QCOMPARE(m_prompter->questions().at(2).kind, QStringLiteral("Login"));
}

// Without the last action option the timer runs once for the whole period, 5 times 60000
// milliseconds, and activity plays no part. The check is called directly in place of waiting for
// the timer.
void tst_MainWindowLogOn::countsTheIdleTimeFromTheLogOnWithoutTheLastActionOption()
{
    m_server->record = recordOf({1, {}, 5, false});
    const auto window = makeWindow(m_server->port());
    logOn(*window, *m_server);
    QVERIFY(window->logOnSession().autoLogOffTimer().isSingleShot());
    QCOMPARE(window->logOnSession().autoLogOffTimer().interval(), 5 * 60000);
    m_prompter->answerDialog(int(QDialog::Accepted));

    window->logOnSession().checkAutoLogOff();

    QVERIFY(window->logOnSession().autoLogOffTimer().isActive());
    // Extending in this mode starts a new period of two minutes, not another five.
    QCOMPARE(window->logOnSession().autoLogOffTimer().interval(), 120000);
    QCOMPARE(window->dataStore().userLevel(), 1);
}

// Records are separated by semicolons and fields by bars. The expected text lists each type as its
// number, a colon and its privileges, such as "2:1=3,5=1".
void tst_MainWindowLogOn::readsTheAccountPrivileges_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<bool>("enciphered");
    QTest::addColumn<QString>("types");
    // Operator and Desc hold no comma and add no privilege; only the fields written as a pair
    // count.
    QTest::newRow("two types") << "2|Operator|Desc|1,3|5,1;4|7,2" << true << "2:1=3,5=1 4:7=2";
    QTest::newRow("a later pair wins") << "2|1,1|1,3" << true << "2:1=3";
    // Text that was not enciphered does not decipher to usable records; what remains is a single
    // type 0 without privileges.
    QTest::newRow("not enciphered") << "2|1,3" << false << "0:";
}

void tst_MainWindowLogOn::readsTheAccountPrivileges()
{
    QFETCH(QString, plain);
    QFETCH(bool, enciphered);
    QFETCH(QString, types);
    const auto window = makeWindow(m_server->port());

    // The answer table reaches the slot by name.
    QVERIFY(QMetaObject::invokeMethod(
        window.get(), "responseAccountPrivileges",
        Q_ARG(QString,
              enciphered ? CipherKeys::cipher(CipherRole::UserAdministration).encryptToString(plain)
                         : plain)));

    // Turns the stored types into one line of text, so that a row can state its expectation as a
    // string. The privileges are a QMap and come out in key order, whatever their order in the
    // payload.
    QStringList read;
    const auto &accountTypes = window->dataStore().accountTypes();
    for (auto type = accountTypes.cbegin(); type != accountTypes.cend(); ++type) {
        QStringList pairs;
        for (auto it = type->privileges().cbegin(); it != type->privileges().cend(); ++it)
            pairs.append(QStringLiteral("%1=%2").arg(it.key()).arg(it.value()));
        read.append(QStringLiteral("%1:%2").arg(type.key()).arg(pairs.join(QLatin1Char(','))));
    }
    QCOMPARE(read.join(QLatin1Char(' ')), types);
}

// Compression 0 means plain bytes and -1 means bytes packed with qCompress. The expected list
// alternates codes and descriptions.
void tst_MainWindowLogOn::readsTheAlarmPriorityDescriptions_data()
{
    QTest::addColumn<qint16>("compression");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("descriptions");
    QTest::newRow("empty record between")
        << qint16(0) << QByteArray("1|Low;;2|High") << texts({"1", "Low", "2", "High"});
    // A code without a description is described by itself.
    QTest::newRow("code alone") << qint16(0) << QByteArray("3") << texts({"3", "3"});
    QTest::newRow("packed, Latin-1")
        << qint16(-1) << qCompress(QByteArray("4|Hoog \xe9"))
        << QStringList{QStringLiteral("4"), QStringLiteral("Hoog \u00e9")};
    // Plain bytes announced as packed cannot be unpacked, so nothing may be taken from them.
    QTest::newRow("damaged packing") << qint16(-1) << QByteArray("1|Low") << QStringList();
}

void tst_MainWindowLogOn::readsTheAlarmPriorityDescriptions()
{
    QFETCH(qint16, compression);
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, descriptions);
    const auto window = makeWindow(m_server->port());

    QVERIFY(QMetaObject::invokeMethod(window.get(), "responseAlarmPrioDescription",
                                      Q_ARG(qint16, compression), Q_ARG(QByteArray, payload)));

    // Steps through the list in pairs; the bound i + 1 keeps the second element of the pair inside
    // the list.
    for (int i = 0; i + 1 < descriptions.size(); i += 2)
        QCOMPARE(window->dataStore().alarmPrioDescription(descriptions.at(i)),
                 descriptions.at(i + 1));
    // An unknown code is returned as its own description, so getting "1" back shows that "Low" was
    // not stored.
    if (descriptions.isEmpty())
        QCOMPARE(window->dataStore().alarmPrioDescription(QStringLiteral("1")),
                 QStringLiteral("1"));
}

// The answer is taken over only when three things hold: action 2, the id of the logged-on user and
// a status that reports success. A refusal is shown only for action 2, with the status in its
// text.
void tst_MainWindowLogOn::takesItsOwnUpdatedRecord_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QStringList>("messages");
    const QStringList error{QStringLiteral("Error in changing user settings -3")};
    QTest::newRow("own record stored") << 2 << 7 << 1 << true << QStringList();
    QTest::newRow("another user's record") << 2 << 8 << 1 << false << QStringList();
    QTest::newRow("another action") << 1 << 7 << 1 << false << QStringList();
    QTest::newRow("refused") << 2 << 7 << -3 << false << error;
    QTest::newRow("refused, another action") << 1 << 7 << -3 << false << QStringList();
}

void tst_MainWindowLogOn::takesItsOwnUpdatedRecord()
{
    QFETCH(int, action);
    QFETCH(int, id);
    QFETCH(int, status);
    QFETCH(bool, taken);
    QFETCH(QStringList, messages);
    const auto window = makeWindow(m_server->port());
    // Gives the window a user without a log-on, so that id 7 counts as its own record.
    window->dataStore().user().setId(7);
    UserRecord updated;
    updated.setId(id);
    updated.setWmsLayers(QStringLiteral("kaart|wegen"));

    // Q_ARG has to name the parameter types of the slot exactly, hence the casts from the int
    // columns.
    QVERIFY(QMetaObject::invokeMethod(
        window.get(), "ResponseUpdateUser", Q_ARG(quint16, quint16(action)),
        Q_ARG(QString, updated.toString()), Q_ARG(qint16, qint16(status))));

    QCOMPARE(window->dataStore().user().wmsLayers(),
             taken ? QStringLiteral("kaart|wegen") : QString());
    QCOMPARE(m_prompter->messages(), messages);
}

void tst_MainWindowLogOn::forwardsRequestsUnderItsOwnReference()
{
    const auto window = makeWindow(m_server->port());
    // Opens the connection without logging on; the wait that follows makes sure the server has it
    // before requests are made.
    window->logOnSession().connectToServer(false);
    QTRY_COMPARE(m_server->connectionCount(), 1);

    QVERIFY(QMetaObject::invokeMethod(window.get(), "RequestReportXML",
                                      Q_ARG(QString, QStringLiteral("Stations|1"))));
    static_cast<DisplayHost &>(*window).resetConnection(7, 12);

    // Waits for the request sent last. The frame of 302 went out before it on the same connection
    // and can then be read without a wait of its own.
    QTRY_COMPARE(m_server->requests(267).size(), 1);
    QCOMPARE(
        m_server->requests(302).at(0).frame,
        FrameWriter::frame(302, window->logOnSession().widgetRef(), QStringLiteral("Stations|1")));
    // This frame carries only the two arguments, 7 and 12, and no reference of the window.
    QCOMPARE(m_server->requests(267).at(0).frame, FrameWriter::frame(267, quint16(7), qint16(12)));
}

void tst_MainWindowLogOn::savesTheUsersMapLayers()
{
    const auto window = makeWindow(m_server->port());
    window->dataStore().user().setId(7);
    window->logOnSession().connectToServer(false);
    QTRY_COMPARE(m_server->connectionCount(), 1);

    window->saveUserWmsLayers(QStringLiteral("kaart|wegen"));

    QTRY_COMPARE(m_server->requests(172).size(), 1);
    wire::FrameReader request = m_server->requests(172).at(0).reader();
    QCOMPARE(request.readInt16(), window->logOnSession().widgetRef());
    // Action 2 is also the action under which the window later accepts its own updated record.
    QCOMPARE(request.readUInt16(), quint16(2));
    UserRecord sent;
    // The whole record is sent, not just the layers, so the id has to survive the trip as well.
    QVERIFY(sent.fromString(request.readString()));
    QCOMPARE(sent.wmsLayers(), QStringLiteral("kaart|wegen"));
    QCOMPARE(sent.id(), 7);
}

// A leading star puts the name in the shared list, no star in the user's own. The station is the
// part before the underscore, so "*12_Pumps" is shared and belongs to station 12. Names without a
// station are not recorded.
void tst_MainWindowLogOn::recordsConfigurationNames_data()
{
    QTest::addColumn<bool>("trend");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("shared");
    QTest::addColumn<QStringList>("own");
    QTest::addColumn<QString>("details");
    const QStringList none;
    QTest::newRow("shared trend") << true << "*12_Pumps" << texts({"*12_Pumps"}) << none << "12";
    QTest::newRow("own trend") << true << "12_Pumps" << none << texts({"12_Pumps"}) << "12";
    QTest::newRow("trend without a station") << true << "Pumps" << none << none << "";
    QTest::newRow("name beginning with _") << true << "_12" << none << none << "";
    QTest::newRow("shared report") << false << "*3_Day" << texts({"*3_Day"}) << none << "3";
    QTest::newRow("own report") << false << "3_Day" << none << texts({"3_Day"}) << "3";
}

void tst_MainWindowLogOn::recordsConfigurationNames()
{
    QFETCH(bool, trend);
    QFETCH(QString, name);
    QFETCH(QStringList, shared);
    QFETCH(QStringList, own);
    QFETCH(QString, details);
    const auto window = makeWindow(m_server->port());
    auto *tree = new DetailsDouble;
    window->dock(MainWindow::Dock::Treeview)->setWidget(tree);
    const DBMemory &store = window->dataStore();

    // Trends are added through the DisplayHost interface and reports on the window itself.
    if (trend)
        static_cast<DisplayHost &>(*window).addTrendConfiguration(name);
    else
        window->addReportConfiguration(name);

    QCOMPARE(trend ? store.trendConfigurations().names() : store.reportConfigurations().names(),
             shared);
    QCOMPARE(trend ? store.user().trendConfigurations() : store.user().reportConfigurations(), own);
    // Exactly one refresh per name, even when nothing was recorded; the station is then empty.
    QCOMPARE(tree->stations, QStringList{details});
    // The name should be known to the store just when a row expects it in one of the two lists.
    const bool recorded = !shared.isEmpty() || !own.isEmpty();
    const auto kind = trend ? ConfigurationNames::Kind::Trend : ConfigurationNames::Kind::Report;
    QCOMPARE(store.configurationExists(kind, name), recorded);
}

// The errors travel as int because that type needs no registration with Qt's meta-type system to
// serve as a column.
void tst_MainWindowLogOn::namesSocketErrors_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown") << int(QAbstractSocket::UnknownSocketError)
                             << "An unidentified error occurred.";
    QTest::newRow("host not found")
        << int(QAbstractSocket::HostNotFoundError) << "The host address was not found.";
    QTest::newRow("proxy protocol")
        << int(QAbstractSocket::ProxyProtocolError)
        << "The connection with the proxy server failed because the response from the proxy "
           "server could not be understood.";
    // Codes the table does not name leave the text as it was.
    QTest::newRow("not in the table") << int(QAbstractSocket::OperationError) << "before";
}

void tst_MainWindowLogOn::namesSocketErrors()
{
    QFETCH(int, error);
    QFETCH(QString, text);
    const auto window = makeWindow(m_server->port());
    // A known starting text, so that a code outside the table can be seen to leave it alone.
    window->logOnSession().setLastConnectionError(QStringLiteral("before"));

    window->logOnSession().recordConnectionError(QAbstractSocket::SocketError(error));

    QCOMPARE(window->logOnSession().lastConnectionError(), text);
    // A new attempt clears the error at once, before its own outcome is known, which is why this
    // is compared without waiting.
    window->logOnSession().connectToServer(false);
    QVERIFY(window->logOnSession().lastConnectionError().isEmpty());
}

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(tst_MainWindowLogOn)
#include "tst_mainwindowlogon.moc"
