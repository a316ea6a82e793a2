// Copyright (c) Vistrel developers
// The "Logfiles" dialog: the requests of its buttons as the server receives them, under the
// main window's reference, and the rights that gate them.
#include "settings/logfilewidget.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"
#include "wire/framereader.h"

#include "fakeserver.h"
#include "requestcheck.h"
#include "fieldinventory.h"
#include "fieldtyping.h"
#include "keytyping.h"
#include "scriptedprompter.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace logfiletest {

// A value put into the relay by init and expected back as the first field of the requests checked
// here, which shows that they go out under the main window's reference.
constexpr qint16 mainRef = 4321;
constexpr quint16 userNumber = 17;
constexpr int readWriteRights = 3;

QString text(const char *value)
{
    return QString::fromLatin1(value);
}

// Adds the given privileges to the user and takes none away. A caller that wants exactly these has
// to clear the user first, as init and the rights test do.
void giveRights(konfex::DBMemory &store, const QList<int> &privileges)
{
    store.user().setId(userNumber);
    store.user().setUserLevel(2);
    for (const int privilege : privileges)
        store.user().setPrivilege(privilege, readWriteRights);
}

} // namespace logfiletest

using namespace logfiletest;

// Checks the dialog by the frames that reach a fake server rather than by its inner state. init
// and cleanup run around every test function and every data row, so each gets a fresh server,
// client and relay, while the store lives as long as the test object. Tests act through
// receivedAfter, which returns exactly the frames its actions caused.
class tst_LogFileWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void requestsLogFileOfTheCheckedTypeAndStamp_data();
    void requestsLogFileOfTheCheckedTypeAndStamp();
    void buildsTheDataDumpList_data();
    void buildsTheDataDumpList();
    void sendsFileBackupAndLoggingRequests();
    void emptyOrUnsafeNamesSendNothing();
    void withoutRightsTheButtonsAreDisabled();
    void changesTheOutputFolderOnlyForANewChoice();
    void closesWithCloseEscapeAndReturn();
    void returnInATypedNameRequestsIt();
    void refusesEveryBadTypedFieldBeforeSending();

private:
    /// The frames the server received after the actions ran, told by a sentinel request.
    QList<fake::ReceivedRequest> receivedAfter(const std::function<void()> &actions);

    // Declared first and so destroyed last: the client and the relay are both built on this store
    // and must not outlive it.
    konfex::DBMemory m_store;
    std::unique_ptr<fake::FakeServer> m_server;
    std::unique_ptr<konfex::TcpClient> m_client;
    std::unique_ptr<konfex::RequestRelay> m_relay;
};

void tst_LogFileWidget::init()
{
    // The store is kept between tests, so rights left by an earlier one are wiped before the usual
    // pair is given.
    m_store.user().clear();
    // As the rights test shows, 38 opens the buttons that fetch files and 39 those that switch
    // logging. Most tests need both.
    giveRights(m_store, {38, 39});
    m_server = std::make_unique<fake::FakeServer>();
    // The server has to listen before the client is built, since the client is given its port.
    QVERIFY(m_server->listen());
    m_client = std::make_unique<konfex::TcpClient>(&m_store, m_server->port(), text("127.0.0.1"));
    m_relay = std::make_unique<konfex::RequestRelay>(m_store);
    // The relay must know the client and the reference before a dialog uses it. The reference set
    // here is what the frames are compared with.
    m_relay->setLink(m_client.get(), {mainRef, 0, 0});
}

void tst_LogFileWidget::cleanup()
{
    // Taken down in the reverse order of init, so that the relay never holds a deleted client and
    // the client goes before the server it talks to.
    m_relay.reset();
    m_client.reset();
    m_server.reset();
}

QList<fake::ReceivedRequest> tst_LogFileWidget::receivedAfter(const std::function<void()> &actions)
{
    // Frames from earlier actions in the same test are skipped by remembering how many had come,
    // which lets a test call this several times.
    const int before = m_server->requests().size();
    actions();
    constexpr quint16 sentinel = 1;
    konfex::TcpClient *client = m_client.get();
    // Queued on the client, the sentinel runs after anything the actions queued there before it.
    // Once it reaches the server, every earlier request has arrived too, so an empty result proves
    // that nothing was sent, without waiting for a timeout.
    QMetaObject::invokeMethod(
        client, [client] { client->request3QInts(sentinel, 0, 0, 0, 0); }, Qt::QueuedConnection);
    return m_server->requestsBeforeSentinel(before, sentinel);
}

void tst_LogFileWidget::requestsLogFileOfTheCheckedTypeAndStamp_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("type");
    // An empty radio name leaves the dialog as it opens, so this row also pins TCP as the type
    // checked at the start.
    QTest::newRow("TCP at start") << QString() << text("TCP");
    QTest::newRow("SQL actual") << text("rbSQLAct") << text("SQL_act");
    QTest::newRow("SQL historical") << text("rbSQLHist") << text("SQL_hist");
    QTest::newRow("report module") << text("rbREP") << text("REP");
}

void tst_LogFileWidget::requestsLogFileOfTheCheckedTypeAndStamp()
{
    QFETCH(QString, radio);
    QFETCH(QString, type);
    // The two times bracket the building of the dialog with a second to spare on either side. Both
    // are taken before the click, so the stamp has to match the time the dialog was opened with.
    const QDateTime before = Clock::instance().now().addSecs(-1);
    m_relay->setCompression(6);
    konfex::LogFileWidget dialog(m_relay.get(), &m_store, {});
    const QDateTime after = Clock::instance().now().addSecs(1);
    if (!radio.isEmpty())
        dialog.findChild<QRadioButton *>(radio)->setChecked(true);
    const auto received =
        receivedAfter([&] { dialog.findChild<QPushButton *>(text("pbRequestLogFile"))->click(); });
    QCOMPARE(received.size(), 1);
    // The frame is read strictly in order: reference, compression, type, stamp. Leaving out one
    // read would shift all that follow.
    wire::FrameReader reader = received.first().reader();
    QCOMPARE(received.first().number, quint16(220));
    QCOMPARE(reader.readInt16(), mainRef);
    QCOMPARE(reader.readInt16(), qint16(6));
    QCOMPARE(reader.readString(), type);
    const QDateTime stamp = QDateTime::fromString(reader.readString(), text("yyyyMMddHHmmss"));
    // The stamp has whole seconds only, so the lower bound loses its milliseconds as well:
    // 10:00:05.700 becomes 10:00:05.000.
    QVERIFY2(stamp >= before.addMSecs(-before.time().msec()) && stamp <= after,
             qPrintable(stamp.toString()));
}

void tst_LogFileWidget::buildsTheDataDumpList_data()
{
    QTest::addColumn<int>("compression");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("parameters");
    // One check box yields two parameters, TrendList and ReportList. Boxes left unchecked add no
    // parameter at all, not one with the value 0.
    QTest::newRow("trend and report lists")
        << 0 << QStringList{text("cbTrendReportList")}
        << QStringList{text("FileName|export1"), text("Compressie|0"), text("TrendList|1"),
                       text("ReportList|1")};
    // The level -1 must arrive as it is, neither dropped nor turned into 0.
    QTest::newRow("level -1, all boxes")
        << -1
        << QStringList{text("cbUserList"), text("cbStationList"), text("cbTrendReportList"),
                       text("cbTagList")}
        << QStringList{text("FileName|export1"), text("Compressie|-1"), text("UserList|1"),
                       text("StationList|1"),    text("TrendList|1"),   text("ReportList|1"),
                       text("TagList|1")};
}

void tst_LogFileWidget::buildsTheDataDumpList()
{
    QFETCH(int, compression);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, parameters);
    m_relay->setCompression(qint16(compression));
    konfex::LogFileWidget dialog(m_relay.get(), &m_store, {});
    for (const QString &box : boxes)
        dialog.findChild<QCheckBox *>(box)->setChecked(true);
    // The spaces around the name test the trimming: the expected parameter is FileName|export1.
    dialog.findChild<QLineEdit *>(text("leDataDumpFileName"))->setText(text("  export1 "));
    const auto received =
        receivedAfter([&] { dialog.findChild<QPushButton *>(text("pbRequestDataDump"))->click(); });
    QCOMPARE(received.size(), 1);
    // compareFrame returns an empty string when the frame matches and a description otherwise, so
    // a failure prints what differs.
    QCOMPARE(fake::compareFrame(received.first().frame,
                                {338, {fake::i16(mainRef), fake::list(parameters)}}),
             QString());
}

void tst_LogFileWidget::sendsFileBackupAndLoggingRequests()
{
    ScriptedPrompter prompter;
    m_relay->setCompression(6);
    konfex::LogFileWidget dialog(m_relay.get(), &m_store, {});
    dialog.findChild<QLineEdit *>(text("leFileToFetch"))->setText(text(" D:\\data\\plant.mdb "));
    // The answers are used up in the order they are queued: the first backup click gets No, the
    // second Yes. Both must be there before the clicks, because each question is asked during its
    // click.
    prompter.answerDialog(QMessageBox::No);
    prompter.answerDialog(QMessageBox::Yes);
    const auto received = receivedAfter([&] {
        dialog.findChild<QPushButton *>(text("pbRequestGetFile"))->click();
        dialog.findChild<QPushButton *>(text("pbRequestBackup"))->click(); // No: nothing
        dialog.findChild<QPushButton *>(text("pbRequestBackup"))->click(); // Yes
        dialog.findChild<QPushButton *>(text("pbTCPLogToFile"))->click();
        dialog.findChild<QPushButton *>(text("pbTCPDisableLogging"))->click();
    });
    // Five clicks but four frames, because the refused backup sends none. Both logging buttons use
    // request 222 and differ only in the last number, 1 for logging to file and 0 for disabling
    // it.
    const fake::Frames expected{
        {270,
         {fake::i16(mainRef), fake::u16(userNumber), fake::i16(6),
          fake::str(text("D:\\data\\plant.mdb"))}},
        {308, {fake::i16(mainRef), fake::u16(userNumber), fake::i16(6)}},
        {222, {fake::i16(mainRef), fake::i16(1)}},
        {222, {fake::i16(mainRef), fake::i16(0)}},
    };
    // The count is compared first, so the loop cannot index past the received frames.
    QCOMPARE(received.size(), expected.size());
    for (int at = 0; at < expected.size(); ++at)
        QCOMPARE(fake::compareFrame(received.at(at).frame, expected.at(at)), QString());
    QCOMPARE(prompter.messages().first(),
             text("A full configuration backup will be created.\nThis may take a while.\n\n"
                  "Are you sure?"));
}

void tst_LogFileWidget::emptyOrUnsafeNamesSendNothing()
{
    konfex::LogFileWidget dialog(m_relay.get(), &m_store, {});
    // Spaces alone trim down to an empty name, which must be refused like a field left blank.
    dialog.findChild<QLineEdit *>(text("leFileToFetch"))->setText(text("   "));
    // The dump's parameters have the form key|value, so a bar in the name would run into that
    // form: FileName|a|UserList.
    dialog.findChild<QLineEdit *>(text("leDataDumpFileName"))->setText(text("a|UserList"));
    const auto received = receivedAfter([&] {
        dialog.findChild<QPushButton *>(text("pbRequestGetFile"))->click();
        dialog.findChild<QPushButton *>(text("pbRequestDataDump"))->click();
    });
    QCOMPARE(received.size(), 0);
    QVERIFY(!dialog.findChild<QLabel *>(text("lblError"))->text().isEmpty());
    // isHidden rather than isVisible, because the dialog itself is never shown and its children
    // would all count as not visible.
    QVERIFY(!dialog.findChild<QLabel *>(text("lblError"))->isHidden());
}

void tst_LogFileWidget::withoutRightsTheButtonsAreDisabled()
{
    // A set of privileges together with the state it must give to the two groups of buttons.
    struct Case
    {
        QList<int> rights;
        bool fetch;
        bool logging;
    };
    for (const Case &rights :
         {Case{{38}, true, false}, Case{{39}, false, true}, Case{{}, false, false}}) {
        // giveRights only adds, so without the clear the second case would still hold 38 from the
        // first and its fetch buttons would be on.
        m_store.user().clear();
        giveRights(m_store, rights.rights);
        konfex::LogFileWidget dialog(m_relay.get(), &m_store, {});
        for (const char *name : {"pbOutputDir", "pbRequestLogFile", "pbRequestGetFile",
                                 "pbRequestBackup", "pbRequestDataDump"})
            QCOMPARE(dialog.findChild<QPushButton *>(text(name))->isEnabled(), rights.fetch);
        for (const char *name : {"pbTCPLogToFile", "pbTCPDisableLogging"})
            QCOMPARE(dialog.findChild<QPushButton *>(text(name))->isEnabled(), rights.logging);
        // Reached by name the slots check again.
        const auto received = receivedAfter([&] {
            QMetaObject::invokeMethod(&dialog, "requestLogFile");
            QMetaObject::invokeMethod(&dialog, "tcpLogToFile");
        });
        // One slot belongs to each group, so the number of frames equals the number of rights
        // held: with 38 alone 1 + 0 = 1, and with none 0.
        QCOMPARE(received.size(), int(rights.fetch) + int(rights.logging));
    }
}

void tst_LogFileWidget::changesTheOutputFolderOnlyForANewChoice()
{
    ScriptedPrompter prompter;
    QStringList stored;
    konfex::LogFileHost host;
    // The dialog reaches the stored folder only through this struct: it reads outputDir at the
    // start and reports a new choice through setOutputDir. Recording the calls shows exactly when
    // it would be stored.
    host.outputDir = text("/data/out");
    host.setOutputDir = [&stored](const QString &dir) { stored.append(dir); };
    konfex::LogFileWidget dialog(m_relay.get(), &m_store, host);
    auto *shown = dialog.findChild<QLineEdit *>(text("leOutputDir"));
    QCOMPARE(shown->text(), text("/data/out"));
    QVERIFY(!shown->isEnabled());
    auto *button = dialog.findChild<QPushButton *>(text("pbOutputDir"));
    // Each answer is queued just before its click. Choosing the current folder and cancelling,
    // which returns an empty path, must both leave the callback uncalled.
    prompter.answerPath(text("/data/out")); // the same folder
    button->click();
    prompter.answerPath(QString()); // cancelled
    button->click();
    QVERIFY(stored.isEmpty());
    prompter.answerPath(text("/data/new"));
    button->click();
    // Comparing the whole list proves one single call, so the two earlier clicks stored nothing
    // late either.
    QCOMPARE(stored, QStringList{text("/data/new")});
    QCOMPARE(shown->text(), text("/data/new"));
    QCOMPARE(prompter.questions().first().title, text("Open Directory"));
}

void tst_LogFileWidget::closesWithCloseEscapeAndReturn()
{
    // A null relay is enough here: opening and closing the window must work without a link.
    konfex::LogFileWidget dialog(nullptr, &m_store, {});
    QCOMPARE(dialog.windowTitle(), text("Logfiles"));
    dialog.show();
    dialog.findChild<QPushButton *>(text("pbClose"))->click();
    QVERIFY(!dialog.isVisible());
    // Every way of closing hides the window, so it has to be shown again before the next one is
    // tried.
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    // Return from a field presses Close, the form's default button.
    QVERIFY(keytyping::open(dialog));
    QVERIFY(keytyping::press(Qt::Key_Return));
    QVERIFY(!dialog.isVisible());
    // The dialog was given no date, so the field must hold today's by the program's own clock.
    QCOMPARE(dialog.findChild<QDateEdit *>(text("deDate"))->date(), Clock::instance().now().date());
}

/// A name typed to fetch is not thrown away by Return: Return there fetches it, and the window
/// stays open for the next request.
void tst_LogFileWidget::returnInATypedNameRequestsIt()
{
    ScriptedPrompter prompter;
    m_relay->setCompression(6);
    konfex::LogFileWidget dialog(m_relay.get(), &m_store, {});
    QVERIFY(keytyping::open(dialog));
    auto *name = dialog.findChild<QLineEdit *>(text("leFileToFetch"));
    // The key presses go to whichever widget has the focus, so it is set and checked first.
    // Otherwise the text could end up in another field.
    name->setFocus();
    QCOMPARE(QApplication::focusWidget(), name);
    const auto received = receivedAfter([&] {
        // A failing QVERIFY returns from the lambda only. The failure is still recorded, and
        // receivedAfter goes on to send its sentinel.
        QVERIFY(keytyping::type(text("plant.mdb")));
        QVERIFY(keytyping::press(Qt::Key_Return));
    });
    // Close is the form's default button, so a window still open shows that the field kept Return
    // for itself.
    QVERIFY(dialog.isVisible());
    QCOMPARE(received.size(), 1);
    QCOMPARE(fake::compareFrame(received.at(0).frame,
                                {270,
                                 {fake::i16(mainRef), fake::u16(userNumber), fake::i16(6),
                                  fake::str(text("plant.mdb"))}}),
             QString());
}

void tst_LogFileWidget::refusesEveryBadTypedFieldBeforeSending()
{
    konfex::LogFileWidget dialog(m_relay.get(), &m_store, {});
    const QVector<fieldtable::Field> &fields = dialog.typedFields();
    // The count guards the table below: a further typed field fails here until it has been given
    // its sending button.
    QCOMPARE(fields.size(), 3);
    // The button that sends each field.
    const QHash<QString, QString> senders{{text("deDate"), text("pbRequestLogFile")},
                                          {text("leFileToFetch"), text("pbRequestGetFile")},
                                          {text("leDataDumpFileName"), text("pbRequestDataDump")}};
    const QLabel *error = dialog.findChild<QLabel *>(text("lblError"));
    for (const fieldtable::Field &row : fields) {
        auto *send = dialog.findChild<QPushButton *>(senders.value(row.widget->objectName()));
        QVERIFY2(send, qPrintable(row.widget->objectName()));
        // The value before any bad input, to tell whether a control that rejects a text also keeps
        // its old value.
        const QString before = fieldtable::textOf(row.widget, row.rule);
        for (const fieldinventory::Input &bad : fieldinventory::badInputs(row.rule)) {
            const QString what = row.rule.field + text(" / ") + text(bad.what);
            fieldtyping::typeInto(row.widget, bad.text);
            // Some controls do not let a bad text in at all. Then there is nothing to send
            // wrongly, and it is enough that the old value is still there; pressing the button
            // would send that value and count as a failure.
            if (fieldtyping::shownText(row.widget) != bad.text) {
                // The control itself did not take it.
                QVERIFY2(fieldtable::textOf(row.widget, row.rule) == before, qPrintable(what));
                continue;
            }
            // The button is pressed with the bad text in place. No frame may go out, and the
            // message must open with the field's own name, so the user knows which one to mend.
            const auto received = receivedAfter([send] { send->click(); });
            QVERIFY2(received.isEmpty(), qPrintable(what));
            QVERIFY2(
                error->text().startsWith(text("Nothing was sent.\n") + row.rule.field + text(": ")),
                qPrintable(what + text(": ") + error->text()));
        }
        // A good value goes out.
        fieldtyping::typeInto(row.widget, fieldinventory::goodInput(row.rule));
        // The same field with a good value must send exactly one frame and take the message away,
        // which shows that an earlier refusal does not stick.
        const auto received = receivedAfter([send] { send->click(); });
        QVERIFY2(received.size() == 1, qPrintable(row.rule.field));
        QVERIFY(error->isHidden());
    }
    // Counted over the whole test: one log file request in all, which is the one with the good
    // date.
    const auto logFile = m_server->requests(220);
    QCOMPARE(logFile.size(), 1);
    wire::FrameReader reader = logFile.first().reader();
    // Reference, compression and type are read and dropped to get to the stamp. Its first eight
    // digits are the date, so this shows that the typed date went out and not the one the dialog
    // opened with.
    reader.readInt16();
    reader.readInt16();
    reader.readString();
    QVERIFY(reader.readString().startsWith(text("20260329")));
}

QTEST_MAIN(tst_LogFileWidget)
#include "tst_logfilewidget.moc"
