// Copyright (c) Vistrel developers
// The log-on answer against a scripted server: what it does with the record, and the order in
// which the requests after an accepted log-on reach the wire.
#include "host/logonsteps.h"
#include "net/logonuser.h"
#include "net/tcpclient.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include "datastoredouble.h"
#include "fakeserver.h"
#include "mainwindowdouble.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Builds the expected log from plain literals. It returns a QStringList, so a test can append an
// entry it only knows at run time, as refusesAndCloses does with its box.
QStringList calls(std::initializer_list<const char *> entries)
{
    QStringList list;
    for (const char *entry : entries)
        list.append(QString::fromLatin1(entry));
    return list;
}

/// The record of the data store: reads as told and notes when it is emptied.
class RecordDouble : public LogOnUser
{
public:
    explicit RecordDouble(CallLog *log)
        : m_log(log)
    {}
    // The text is ignored, so the tests steer the outcome through the two public fields alone. A
    // failed read leaves the level as it was; only clear() brings it back to 0.
    bool read(const QString &) override
    {
        if (readable)
            m_level = levelRead;
        return readable;
    }
    int level() const override { return m_level; }
    void clear() override
    {
        // The log entry lets a test check where the emptying falls among the other steps, which
        // the level alone would not show.
        m_level = 0;
        m_log->append(QStringLiteral("clear"));
    }

    bool readable = true;
    int levelRead = 1;

private:
    CallLog *m_log;
    int m_level = 0;
};

} // namespace

/// The window that logs on, as the main window does: it takes the log-on steps typed and sends
/// 312 itself when asked.
class LogOnWindow : public QObject, public LogOnSteps
{
    Q_OBJECT
    Q_INTERFACES(LogOnSteps)
public:
    LogOnWindow(CallLog *log, TcpClient *client)
        : m_log(log)
        , m_client(client)
    {}
    // Stays 0 until connect() has registered the window; the answers pushed by the tests and
    // request 312 both use it.
    qint16 reference = 0;

    void RequestAlarmPrioDescription() override
    {
        m_log->append(QStringLiteral("priorities"));
        // The request goes out within this call, so 312 is sent before control returns to the
        // client for its later steps.
        m_client->RequestAlarmPrioDescription(reference, -1);
    }
    void setUserPreferences() override { m_log->append(QStringLiteral("preferences")); }
    void OpenTreeview() override { m_log->append(QStringLiteral("tree")); }

public slots:
    // Only notes the tag and never calls ProceedAfterUpdateCheck, so a log-on that reaches this
    // slot stays halted here.
    void CheckVersionTag(const QString &tag) { m_log->append(QStringLiteral("check:") + tag); }
    void Messagebox(const QString &melding, int iSoort)
    {
        // The "window " prefix tells this box from the main window's, which is logged as "box:"
        // with the same kind and text.
        m_log->append(QStringLiteral("window box:%1:%2").arg(iSoort).arg(melding));
    }

private:
    CallLog *m_log;
    TcpClient *m_client;
};

class tst_LoginAnswers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void acceptedLogOnSendsItsRequestsInOrder();
    void versionTagWaitsForTheWindowsCheck();
    void refusesAndCloses_data();
    void refusesAndCloses();
    void acceptedForAnUnknownReferenceGoesNoFurther();
    void privilegesGoUnderTheLowestReference();

private:
    void connect();
    QByteArray answer(qint16 reference, const QString &versionTag) const;
    QList<quint16> requestNumbers() const;

    // Shared by the record, the window and the other doubles, so one list shows the order of steps
    // across objects.
    CallLog m_log;
    MainWindowDouble *m_mainWindow = nullptr;
    TcpClient *m_client = nullptr;
    LogOnWindow *m_window = nullptr;
    std::unique_ptr<RecordDouble> m_record;
    fake::FakeServer *m_server = nullptr;
};

void tst_LoginAnswers::init()
{
    // One test object serves every test function, so entries of the previous test would otherwise
    // still be here.
    m_log.clear();
    m_mainWindow = new MainWindowDouble(&m_log);
    auto *dataStore = new DataStoreDouble(&m_log, m_mainWindow);
    m_client = new TcpClient(dataStore, m_mainWindow);
    m_record = std::make_unique<RecordDouble>(&m_log);
    m_client->setLogOnUser(m_record.get());
    m_window = new LogOnWindow(&m_log, m_client);
    // The constructor takes no parent, so this is what makes the main window delete it in
    // cleanup().
    m_window->setParent(m_mainWindow);
    m_server = new fake::FakeServer(m_mainWindow);
    QVERIFY(m_server->listen());
}

void tst_LoginAnswers::cleanup()
{
    delete m_mainWindow;
    // The client was given a bare pointer to the record, so the record is released only after the
    // main window has been deleted.
    m_record.reset();
}

// Inside this class the name hides QObject::connect. A failed check in here returns from this
// helper only; the calling test still runs on.
void tst_LoginAnswers::connect()
{
    // The spy has to exist before the connection is started, or the signal could be missed.
    QSignalSpy connected(m_client, &TcpClient::connectedToServer);
    m_client->connectToServer(QStringLiteral("127.0.0.1"), m_server->port());
    QVERIFY(connected.wait());
    // The client can report a connection before the server has taken it up, so the server's side
    // is awaited separately.
    QTRY_COMPARE(m_server->connectionCount(), 1);
    m_window->reference = m_client->registerWidget(m_window);
}

// Answer 101 with an arbitrary record text, since RecordDouble never looks at it. The version tag
// is the field that decides how far an accepted log-on goes.
QByteArray tst_LoginAnswers::answer(qint16 reference, const QString &versionTag) const
{
    return wire::FrameWriter::frame(101, reference, QStringLiteral("record"), versionTag,
                                    QStringLiteral("anything"));
}

QList<quint16> tst_LoginAnswers::requestNumbers() const
{
    QList<quint16> numbers;
    for (const fake::ReceivedRequest &request : m_server->requests())
        numbers.append(request.number);
    return numbers;
}

void tst_LoginAnswers::acceptedLogOnSendsItsRequestsInOrder()
{
    connect();
    // A frame behind the answer shows what happened before the dispatcher read on.
    m_server->push({answer(m_window->reference, QString()),
                    wire::FrameWriter::frame(259, QStringLiteral("next"))});

    QTRY_COMPARE(requestNumbers(), (QList<quint16>{312, 258, 277}));
    // The empty tag produces no "check:" entry: the steps run from "user" straight on to
    // "priorities". The extra parentheses keep the commas inside the braces from splitting the
    // macro's arguments.
    QCOMPARE(m_log, (calls({"init:Logging on:25", "update:30", "user", "priorities", "preferences",
                            "init:Logged on:40", "tree", "missing:next"})));
    const fake::ReceivedRequest privileges = m_server->requests(277).at(0);
    QCOMPARE(privileges.reader().readInt16(), m_window->reference);
    QVERIFY(m_client->isConnected());
}

void tst_LoginAnswers::versionTagWaitsForTheWindowsCheck()
{
    connect();
    // The tag of a user without the update right is read all the same: it names the server.
    m_server->push({answer(m_window->reference, QStringLiteral("Release 7.2.0||TARNELDLL"))});

    QTRY_VERIFY(m_log.contains(QStringLiteral("check:Release 7.2.0||TARNELDLL")));
    // The log ends at the check: no "priorities", "preferences" or "tree" may follow until the
    // window lets the log-on proceed.
    QCOMPARE(m_log, (calls({"init:Logging on:25", "update:30", "user",
                            "check:Release 7.2.0||TARNELDLL"})));
    QVERIFY(m_server->requests().isEmpty());
}

void tst_LoginAnswers::refusesAndCloses_data()
{
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("registered");
    // The expected box entry also tells who shows it: the window that logs on, or the main window
    // when the reference leads to no window.
    QTest::addColumn<QString>("box");
    const QString window = QStringLiteral("window box:3:Error logging on");
    const QString main = QStringLiteral("box:3:Error logging on");
    QTest::newRow("level 0") << true << 0 << true << window;
    // 256 is 0x100, so its low byte is 0 although the whole number is not. The row expects the
    // same refusal as level 0.
    QTest::newRow("level 256 counts as 0") << true << 256 << true << window;
    // The previous user's record would otherwise stay logged on.
    QTest::newRow("record that does not parse") << false << 3 << true << window;
    QTest::newRow("unknown reference") << true << 0 << false << main;
}

void tst_LoginAnswers::refusesAndCloses()
{
    QFETCH(bool, readable);
    QFETCH(int, level);
    QFETCH(bool, registered);
    QFETCH(QString, box);
    connect();
    m_record->readable = readable;
    m_record->levelRead = level;
    // Flipping the lowest bit always gives another number, 6 becoming 7 and 7 becoming 6. Only one
    // window is registered, so the result matches none.
    const qint16 reference = registered ? m_window->reference : qint16(m_window->reference ^ 1);

    m_server->push({answer(reference, QStringLiteral("Release 7.2.1"))});

    // The box is the last entry of a refusal, so once it is there the whole log can be compared.
    QTRY_VERIFY(m_log.contains(box));
    // The record is emptied before "user", so that step already finds nobody logged on, and the
    // progress gets its -1 before the box appears.
    QCOMPARE(m_log, calls({"init:Logging on:25", "update:30", "clear", "user", "update:-1"}) +
                        QStringList{box});
    QTRY_VERIFY(!m_client->isConnected());
    // Closing must drop the registrations as well, including that of the window which has just
    // shown the box.
    QCOMPARE(m_client->registeredCount(), 0);
    QVERIFY(m_server->requests().isEmpty());
}

void tst_LoginAnswers::acceptedForAnUnknownReferenceGoesNoFurther()
{
    connect();
    m_server->push({answer(qint16(m_window->reference ^ 1), QString()),
                    wire::FrameWriter::frame(259, QStringLiteral("next"))});

    QTRY_VERIFY(m_log.contains(QStringLiteral("missing:next")));
    // The record is accepted at its default level 1, so "user" appears and nothing is cleared.
    // With no window to carry on, the steps stop there, yet the next frame is read and the
    // connection stays.
    QCOMPARE(m_log, (calls({"init:Logging on:25", "update:30", "user", "missing:next"})));
    QVERIFY(m_client->isConnected());
    QVERIFY(m_server->requests().isEmpty());
}

void tst_LoginAnswers::privilegesGoUnderTheLowestReference()
{
    connect();
    const qint16 second = m_client->registerWidget(m_window);

    // Called directly, without a log-on answer, because only the choice between the two references
    // of one window matters here.
    m_client->ProceedAfterUpdateCheck(m_window);

    QTRY_COMPARE(m_server->requests(277).size(), 1);
    // qMin avoids assuming that references are handed out in rising order.
    QCOMPARE(m_server->requests(277).at(0).reader().readInt16(), qMin(m_window->reference, second));
}

QTEST_MAIN(tst_LoginAnswers)
#include "tst_loginanswers.moc"
