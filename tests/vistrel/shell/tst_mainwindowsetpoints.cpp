// Copyright (c) Vistrel developers
#include "data/dbmemory.h"
#include "fakeserver.h"
#include "net/tcpclient.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"
#include "workingfolder.h"

#include <QMessageBox>
#include <QTest>

namespace {
using Privileges = QMap<int, int>;
// Log-on id shared by every test; logOn() stores it in the user record and the frame comparison
// expects it ahead of the item list.
constexpr quint16 userId = 42;
// Item that closes a batch of requests in sentItems(). No test sends it through the window, so
// finding it last means the requests before it have been collected.
const QString marker = QStringLiteral("MARKER|1");
} // namespace

// Drives a real main window against a fake server over a local TCP connection and checks what
// arrives there, what lands in the local data store and what the user is asked or told. A test
// sets the user's rights with logOn(), scripts the answers in the prompter, triggers a setpoint
// through the DisplayHost interface and then compares sentItems(), the store and the prompter's
// record. Answers have to be scripted before the setpoint is triggered, since the prompt comes up
// during that call.
class tst_MainWindowSetpoints : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs this and cleanup() around each data row, not just around each test function, so
    // a row starts with its own window, server, prompter and folder.
    void init();
    void cleanup();
    void sendsAServerTagAsOneItemWithTheUserId();
    void setsClientTagsLocallyOnly();
    void listFormSendsServerItemsAndSetsTheOthers();
    void refusedListStillSetsTheClientsOwnItems();
    void typedNumbersAreSentAsCheckedOrRefused_data();
    void typedNumbersAreSentAsCheckedOrRefused();
    void refusesWhatMayNotGoOut_data();
    void refusesWhatMayNotGoOut();
    void asksForAValueWithTheRight_data();
    void asksForAValueWithTheRight();
    void asksForConfirmation_data();
    void asksForConfirmation();
    void evaluatesTheFormulaOfAnAskedValue_data();
    void evaluatesTheFormulaOfAnAskedValue();

private:
    // Maps the number of a right to its level. The rows below show level 2 letting a setpoint out
    // and level 1, read only, refusing it.
    void logOn(const Privileges &privileges);
    /// The item lists of every setpoint request the server received, in order. Sends a marker
    /// past the window and waits for it, so that nothing sent before is still on its way.
    QList<QStringList> sentItems();
    /// A setpoint as a window asks the main window for it; the setpoint right unless named.
    void sendSetpoint(const QString &tag, const QString &value, const QString &ackText = {},
                      const QString &min = {}, const QString &max = {},
                      int privilege = DisplayHost::setpointPrivilege, int station = 0);
    // The list form, with ready "tag|value" items, under the setpoint right and station 0. Tests
    // that need another right call the host directly.
    void sendSetpoints(const QStringList &items);

    // Held by pointer so that init() can build them anew for each row. The declaration order
    // matches the creation order, so plain destruction also takes the window down first.
    std::unique_ptr<WorkingFolder> m_folder;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<fake::FakeServer> m_server;
    std::unique_ptr<MainWindow> m_window;
};

void tst_MainWindowSetpoints::initTestCase()
{
    // Redirects the standard paths to test locations, so that the user's real settings and data
    // stay untouched. It has to happen before init() builds the first window.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_MainWindowSetpoints::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isEntered());
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_server = std::make_unique<fake::FakeServer>();
    QVERIFY(m_server->listen());
    // No log-on exchange takes place here: logOn() later writes the user record directly, which
    // lets each test choose its rights.
    m_window = std::make_unique<MainWindow>(QStringList{QStringLiteral("Vistrel")},
                                            MainWindow::LogOn::Later);
    m_window->client().connectToServer(QStringLiteral("127.0.0.1"), m_server->port());
    // Connecting is asynchronous. The macro runs the event loop until the server has accepted the
    // connection, so that a test doesn't start sending too early.
    QTRY_COMPARE(m_server->connectionCount(), 1);
}

void tst_MainWindowSetpoints::cleanup()
{
    // Reverse order of creation: the window goes while the server it is connected to, the prompter
    // and the folder still exist.
    m_window.reset();
    m_server.reset();
    m_prompter.reset();
    m_folder.reset();
}

void tst_MainWindowSetpoints::logOn(const Privileges &privileges)
{
    UserRecord &user = m_window->dataStore().user();
    user.setId(userId);
    user.setUserLevel(1);
    // Sets just the rights named in the map; an empty map leaves the record without any right
    // granted here.
    for (auto it = privileges.cbegin(); it != privileges.cend(); ++it)
        user.setPrivilege(it.key(), it.value());
}

void tst_MainWindowSetpoints::sendSetpoint(const QString &tag, const QString &value,
                                           const QString &ackText, const QString &min,
                                           const QString &max, int privilege, int station)
{
    // Going through the base class keeps the test to the interface that displays use, whatever
    // MainWindow itself declares.
    DisplayHost &host = *m_window;
    host.sendSetpoint(tag, value, ackText, min, max, privilege, station);
}

void tst_MainWindowSetpoints::sendSetpoints(const QStringList &items)
{
    DisplayHost &host = *m_window;
    host.sendSetpoints(items, DisplayHost::setpointPrivilege, 0);
}

QList<QStringList> tst_MainWindowSetpoints::sentItems()
{
    // Goes straight to the client, so neither the rights nor the checks of the window can hold the
    // marker back.
    m_window->client().sendSetpoint({marker}, userId);
    QList<QStringList> sent;
    // Polled repeatedly, so it rebuilds the list from the start each time; otherwise a request
    // seen in one poll would be counted again in the next. Code 107 is the setpoint request.
    const auto collect = [this, &sent] {
        sent.clear();
        const QList<fake::ReceivedRequest> requests = m_server->requests(107);
        for (const fake::ReceivedRequest &request : requests) {
            wire::FrameReader reader = request.reader();
            // The payload starts with the user id; it has to be read past to reach the item list.
            reader.readUInt16();
            sent << reader.readStringList();
        }
        return !sent.isEmpty() && sent.last() == QStringList{marker};
    };
    // On a timeout the result is a list that no test expects as content. An empty list would let a
    // test that expects nothing to be sent pass by mistake.
    if (!QTest::qWaitFor(collect))
        return {{QStringLiteral("no marker")}};
    // Leaves just what the window itself sent, so that "nothing was sent" reads as an empty list.
    sent.removeLast();
    return sent;
}

void tst_MainWindowSetpoints::sendsAServerTagAsOneItemWithTheUserId()
{
    logOn({{7, 2}});

    sendSetpoint(QStringLiteral("@L120012"), QStringLiteral("1"));

    // The request travels through a socket, so its arrival has to be waited for before the frame
    // is looked at.
    QTRY_COMPARE(m_server->requests(107).size(), 1);
    // Compares the whole frame, byte for byte: the leading "@" is gone, and tag and value form one
    // item, "L120012|1", behind user id 42.
    QCOMPARE(m_server->requests(107).first().frame,
             wire::FrameWriter::frame(107, userId, QStringList{QStringLiteral("L120012|1")}));
    // No confirmation text was given and the value was not empty, so there was nothing to ask.
    QVERIFY(m_prompter->questions().isEmpty());
}

void tst_MainWindowSetpoints::setsClientTagsLocallyOnly()
{
    // No rights at all: the client's own tags are no setpoints of an outstation.
    logOn({});
    DBMemory &store = m_window->dataStore();
    store.addTag(QStringLiteral("LOCAL.selection"));

    sendSetpoint(QStringLiteral("LOCAL.selection"), QStringLiteral("3"));
    // "night" is no number from 0 to 9, so this one is refused with a message, although the tag is
    // local.
    sendSetpoint(QStringLiteral("@SYSTEM.MODE"), QStringLiteral("night"), QString(),
                 QStringLiteral("0"), QStringLiteral("9"));

    QCOMPARE(store.getTagValue(QStringLiteral("LOCAL.selection")), QStringLiteral("3"));
    QCOMPARE(sentItems(), QList<QStringList>());
    // A bound given by the caller holds for them as well.
    QCOMPARE(m_prompter->messages().size(), 1);
    // The tag was not added to the store, so the test doesn't fix what a lookup returns, just that
    // the refused value isn't there.
    QVERIFY(store.getTagValue(QStringLiteral("SYSTEM.MODE")) != QStringLiteral("night"));
}

void tst_MainWindowSetpoints::listFormSendsServerItemsAndSetsTheOthers()
{
    logOn({{7, 2}});
    DBMemory &store = m_window->dataStore();
    for (const char *tag : {"SYSTEM.X", "U42A"})
        store.addTag(QLatin1String(tag));

    // Mixes the cases: "@A1234|1" loses its "@", "SYSTEM.X|5" and "U42A|3" are set locally, "B678"
    // goes out although it has no value, and "SYSTEMY" stays out of the request although it has no
    // dot after SYSTEM.
    sendSetpoints(QStringList{QStringLiteral("@A1234|1"), QStringLiteral("SYSTEM.X|5"),
                              QStringLiteral("SYSTEMY"), QStringLiteral("U42A|3"),
                              QStringLiteral("B678")});
    // An empty list is not dropped: it reaches the server as a request without items, the second
    // entry expected below.
    sendSetpoints(QStringList());

    QCOMPARE(sentItems(),
             (QList<QStringList>{{QStringLiteral("A1234|1"), QStringLiteral("B678")}, {}}));
    QCOMPARE(store.getTagValue(QStringLiteral("SYSTEM.X")), QStringLiteral("5"));
    QCOMPARE(store.getTagValue(QStringLiteral("U42A")), QStringLiteral("3"));

    // A caller that changes values under another right names it, as the lists do.
    DisplayHost &host = *m_window;
    // The user holds right 7 but not right 5, so the named right decides and the list is refused.
    host.sendSetpoints({QStringLiteral("A1234|0")}, 5, 12);
    QCOMPARE(sentItems().size(), 2); // the two requests above
    QCOMPARE(m_prompter->messages(),
             QStringList{QStringLiteral("You have no right to change these values.")});
}

void tst_MainWindowSetpoints::refusedListStillSetsTheClientsOwnItems()
{
    logOn({{7, 2}});
    DBMemory &store = m_window->dataStore();
    for (const char *tag : {"SYSTEM.X", "LOCAL.Y", "U42A"})
        store.addTag(QLatin1String(tag));

    // The channel list's right (5) on station 12, which this user lacks.
    DisplayHost &host = *m_window;
    // One server item among three local ones. The refusal has to stop "A1|1" without stopping its
    // neighbours, and "@LOCAL.Y" must be recognised as local despite its "@".
    host.sendSetpoints({QStringLiteral("SYSTEM.X|5"), QStringLiteral("A1|1"),
                        QStringLiteral("@LOCAL.Y|6"), QStringLiteral("U42A|7")},
                       5, 12);

    QCOMPARE(sentItems(), QList<QStringList>());
    // One message for the whole list, not one for each item.
    QCOMPARE(m_prompter->messages(),
             QStringList{QStringLiteral("You have no right to change these values.")});
    QCOMPARE(store.getTagValue(QStringLiteral("SYSTEM.X")), QStringLiteral("5"));
    QCOMPARE(store.getTagValue(QStringLiteral("LOCAL.Y")), QStringLiteral("6"));
    QCOMPARE(store.getTagValue(QStringLiteral("U42A")), QStringLiteral("7"));
}

void tst_MainWindowSetpoints::typedNumbersAreSentAsCheckedOrRefused_data()
{
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("message");

    const QString zero = QStringLiteral("0");
    const QString top = QStringLiteral("5000");
    const QString none;
    // The text names the tag and both bounds, so it also shows that the bounds reached the message
    // unchanged.
    const QString refused =
        QStringLiteral("The value for L1 was not sent: it must be a number from 0 to 5000.");
    // "1,500" could be read as 1500 or as 1.5, so it is refused rather than guessed at.
    QTest::newRow("group separator") << zero << top << "1,500" << QStringList() << refused;
    QTest::newRow("decimal point")
        << zero << top << "1.5" << QStringList{QStringLiteral("L1|1.5")} << none;
    // The checked number goes out, not the typed text: "1e3" is read as 1000, lies within 0 to
    // 5000 and is sent as "L1|1000".
    QTest::newRow("exponent") << zero << top << "1e3" << QStringList{QStringLiteral("L1|1000")}
                              << none;
    QTest::newRow("blanks around")
        << zero << top << " 7 " << QStringList{QStringLiteral("L1|7")} << none;
    // An empty answer is a cancel, as the dialog's Cancel.
    QTest::newRow("empty") << zero << top << "" << QStringList() << none;
    QTest::newRow("letters") << zero << top << "abc" << QStringList() << refused;
    // Without bounds the tag may hold a text: it goes as typed.
    QTest::newRow("no bounds") << none << none << "1,500" << QStringList{QStringLiteral("L1|1,500")}
                               << none;
    // A valid number, but far above 5000: this row tests the range, not the parsing.
    QTest::newRow("huge") << zero << top << "1e30" << QStringList() << refused;
    // A text goes as Latin-1 on one line; it went as "?" for what Latin-1 lacks.
    const QString notSent = QStringLiteral("The value for L1 was not sent: Value: ");
    // The two bytes are the UTF-8 form of U+0141, which lies beyond Latin-1's last character,
    // U+00FF. The message names that character and not the "P" before it.
    QTest::newRow("outside Latin-1")
        << none << none << QString::fromUtf8("P\xc5\x81") << QStringList()
        << notSent + QString::fromUtf8("the character \"\xc5\x81\" cannot be sent (only "
                                       "Latin-1 characters can)");
    QTest::newRow("line break") << none << none << "a\nb" << QStringList()
                                << notSent + QStringLiteral("it may not hold a line break");
    QTest::newRow("300 characters")
        << none << none << QString(300, QLatin1Char('x')) << QStringList()
        << notSent + QStringLiteral("it may hold at most 255 characters");
    // The counterpart of the refused character: U+00E9 is part of Latin-1, so the text passes
    // unchanged.
    QTest::newRow("Latin-1 text") << none << none << QString::fromUtf8("caf\xc3\xa9")
                                  << QStringList{QString::fromUtf8("L1|caf\xc3\xa9")} << none;
}

void tst_MainWindowSetpoints::typedNumbersAreSentAsCheckedOrRefused()
{
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, typed);
    QFETCH(QStringList, sent);
    QFETCH(QString, message);
    logOn({{7, 2}});
    m_prompter->answerText(typed);

    // The empty value is what makes the window ask; the scripted text then passes through the
    // checks.
    sendSetpoint(QStringLiteral("L1"), QString(), QString(), min, max);

    // An empty column means no request at all, which differs from one request holding an empty
    // list.
    QCOMPARE(sentItems(), sent.isEmpty() ? QList<QStringList>() : QList<QStringList>{sent});
    QCOMPARE(m_prompter->messages(), message.isEmpty() ? QStringList() : QStringList{message});
}

void tst_MainWindowSetpoints::refusesWhatMayNotGoOut_data()
{
    QTest::addColumn<Privileges>("privileges");
    QTest::addColumn<int>("privilege"); // 0: the form without a named right
    QTest::addColumn<int>("station");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("message"); // empty: the value goes out

    const QString none;
    const QString noRight = QStringLiteral("You have no right to change this value.");
    const QString from0To10 =
        QStringLiteral("The value for L120012 was not sent: it must be a number from 0 to 10.");
    QTest::newRow("setpoint right") << Privileges{{7, 2}} << 0 << 0 << "4" << none << none << none;
    // Holding the right at level 1 is not enough to send.
    QTest::newRow("setpoint right read only")
        << Privileges{{7, 1}} << 0 << 0 << "4" << none << none << noRight;
    QTest::newRow("nobody's right") << Privileges{} << 0 << 0 << "4" << none << none << noRight;
    // The user lacks right 7 here: a named right takes the place of the setpoint right instead of
    // adding to it.
    QTest::newRow("named right") << Privileges{{13, 2}} << 13 << 12 << "1" << none << none << none;
    // The reverse case: full setpoint right doesn't make up for a named right that is read only.
    QTest::newRow("named right read only")
        << Privileges{{7, 2}, {13, 1}} << 13 << 12 << "1" << none << none << noRight;
    QTest::newRow("within the range") << Privileges{{7, 2}} << 0 << 0 << "7.5"
                                      << "0"
                                      << "10" << none;
    // The bounds belong to the range: 10 is accepted for 0 to 10.
    QTest::newRow("on the bounds") << Privileges{{7, 2}} << 0 << 0 << "10"
                                   << "0"
                                   << "10" << none;
    QTest::newRow("above the range") << Privileges{{7, 2}} << 0 << 0 << "12"
                                     << "0"
                                     << "10" << from0To10;
    QTest::newRow("no number") << Privileges{{7, 2}} << 0 << 0 << "abc"
                               << "0"
                               << "10" << from0To10;
    // With one bound the message changes its wording: "at least" for a minimum alone, "at most"
    // for a maximum alone.
    QTest::newRow("below the minimum")
        << Privileges{{7, 2}} << 0 << 0 << "-1"
        << "0" << none
        << QStringLiteral("The value for L120012 was not sent: it must be a number of at least 0.");
    QTest::newRow("above the maximum")
        << Privileges{{7, 2}} << 0 << 0 << "11" << none << "10"
        << QStringLiteral("The value for L120012 was not sent: it must be a number of at most 10.");
    // "low" can't be compared with, so it sets no limit and 99 goes out without a message.
    QTest::newRow("bound that is no number") << Privileges{{7, 2}} << 0 << 0 << "99"
                                             << "low" << none << none;
    // "|" divides tag from value in an item. Let through, this value would give "L120012|1|L9|0",
    // which no longer reads as one tag and one value.
    QTest::newRow("separator of the payload")
        << Privileges{{7, 2}} << 0 << 0 << "1|L9|0" << none << none
        << QStringLiteral(
               "The value for L120012 was not sent: it may not hold the character \"|\".");
}

void tst_MainWindowSetpoints::refusesWhatMayNotGoOut()
{
    // The alias is needed here: the comma in QMap<int, int> would split the macro's arguments.
    QFETCH(Privileges, privileges);
    QFETCH(int, privilege);
    QFETCH(int, station);
    QFETCH(QString, value);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, message);
    logOn(privileges);
    const QString tag = QStringLiteral("L120012");

    // Leaves the last two arguments out, so that the default right and station are tested as well.
    if (privilege == 0)
        sendSetpoint(tag, value, QString(), min, max);
    else
        sendSetpoint(tag, value, QString(), min, max, privilege, station);

    const QList<QStringList> sent = sentItems();
    if (message.isEmpty()) {
        QCOMPARE(sent, QList<QStringList>{{tag + QLatin1Char('|') + value}});
        QVERIFY(m_prompter->messages().isEmpty());
    } else {
        QCOMPARE(sent, QList<QStringList>());
        QCOMPARE(m_prompter->messages(), QStringList{message});
    }
}

void tst_MainWindowSetpoints::asksForAValueWithTheRight_data()
{
    QTest::addColumn<Privileges>("privileges");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("answer"); // empty: cancelled
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("typed value") << Privileges{{7, 2}} << QString() << "8"
                                 << "Waarde" << QStringList{QStringLiteral("L1|8")};
    // A minimum without a maximum leaves the upper side of the range in the label open: "[5-]".
    QTest::newRow("range shown") << Privileges{{7, 2}} << "5"
                                 << "6"
                                 << "Waarde [5-]" << QStringList{QStringLiteral("L1|6")};
    QTest::newRow("cancelled") << Privileges{{7, 2}} << QString() << QString() << "Waarde"
                               << QStringList();
    // An answer is scripted all the same, so a prompt that did appear would lead to a sent value
    // and fail the row.
    QTest::newRow("without the right nothing is asked")
        << Privileges{{7, 1}} << QString() << "8" << QString() << QStringList();
}

void tst_MainWindowSetpoints::asksForAValueWithTheRight()
{
    QFETCH(Privileges, privileges);
    QFETCH(QString, min);
    QFETCH(QString, answer);
    QFETCH(QString, label);
    QFETCH(QStringList, sent);
    logOn(privileges);
    if (!answer.isEmpty())
        m_prompter->answerText(answer);

    sendSetpoint(QStringLiteral("L1"), QString(), QString(), min);

    QCOMPARE(sentItems(), sent.isEmpty() ? QList<QStringList>() : QList<QStringList>{sent});
    // An empty label marks the row in which no prompt may appear, so there is no question to
    // inspect.
    if (label.isEmpty()) {
        QVERIFY(m_prompter->questions().isEmpty());
        return;
    }
    QCOMPARE(m_prompter->questions().size(), 1);
    QCOMPARE(m_prompter->questions().first().title, QStringLiteral("Te versturen waarde"));
    QCOMPARE(m_prompter->questions().first().text, label);
}

void tst_MainWindowSetpoints::asksForConfirmation_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goesOut");
    // The column is an int because the prompter takes the button as a number.
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("no") << int(QMessageBox::No) << false;
}

void tst_MainWindowSetpoints::asksForConfirmation()
{
    QFETCH(int, answer);
    QFETCH(bool, goesOut);
    logOn({{7, 2}});
    m_prompter->answerDialog(answer);
    // A text from a picture is shown as it stands, never as rich text.
    const QString question = QStringLiteral("<img src=\"/etc/x.png\">Start pump?");

    sendSetpoint(QStringLiteral("L1"), QStringLiteral("1"), question);

    // The value was given, so the confirmation is the one question; a prompt for a value would
    // make it two.
    QCOMPARE(m_prompter->questions().size(), 1);
    QCOMPARE(m_prompter->questions().first().title, QStringLiteral("Vistrel"));
    QCOMPARE(m_prompter->questions().first().text, question);
    QCOMPARE(sentItems().size(), goesOut ? 1 : 0);
}

void tst_MainWindowSetpoints::evaluatesTheFormulaOfAnAskedValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QList<QStringList>>("sent");
    QTest::addColumn<int>("messages");
    // The formula is put behind the typed number: 5 with "*10" gives 50.
    QTest::newRow("formula") << "5"
                             << "*10" << QList<QStringList>{{QStringLiteral("L1|50")}} << 0;
    // Without a formula nothing is calculated, so a text is sent as typed.
    QTest::newRow("no formula") << "abc" << QString()
                                << QList<QStringList>{{QStringLiteral("L1|abc")}} << 0;
    // With a formula the typed part has to be a number. Evaluated as it stands, this loop would
    // never end; instead it is refused with one message and nothing is sent.
    QTest::newRow("script in place of a number") << "while(true){}"
                                                 << "*10" << QList<QStringList>() << 1;
}

void tst_MainWindowSetpoints::evaluatesTheFormulaOfAnAskedValue()
{
    QFETCH(QString, typed);
    QFETCH(QString, formula);
    QFETCH(QList<QStringList>, sent);
    QFETCH(int, messages);
    logOn({{7, 2}});
    m_prompter->answerText(typed);

    static_cast<DisplayHost &>(*m_window).askSetpoint(QStringLiteral("@L1"), formula);

    QCOMPARE(sentItems(), sent);
    QCOMPARE(m_prompter->messages().size(), messages);
    // This prompt has a title of its own, different from the one sendSetpoint() shows for an empty
    // value.
    QCOMPARE(m_prompter->questions().first().title, QStringLiteral("Value to send"));

    // Without the setpoint right nothing is asked.
    m_prompter->clear();
    // Lowers the right to read only on the same window. The prompter was cleared first, or the
    // question from the first half would still be counted.
    m_window->dataStore().user().setPrivilege(7, 1);
    static_cast<DisplayHost &>(*m_window).askSetpoint(QStringLiteral("@L1"), formula);
    QVERIFY(m_prompter->questions().isEmpty());
}

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(tst_MainWindowSetpoints)
#include "tst_mainwindowsetpoints.moc"
