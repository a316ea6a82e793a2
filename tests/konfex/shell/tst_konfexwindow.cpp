// Copyright (c) Vistrel developers
// The configuration program's main window: start, settings, log-on against a scripted server,
// rights on the actions, log-off and the event panel.
#include "shell/event.h"
#include "shell/konfex.h"

#include "core/clock.h"
#include "core/inifile.h"
#include "core/translationfiles.h"
#include "crypto/cipherkeys.h"
#include "data/userrecord.h"
#include "lists/dialogstyle.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"
#include "wire/framereader.h"

#include "fakeserver.h"
#include "scriptedprompter.h"
#include "konfexevents.h"
#include "requestcheck.h"
#include "../windowanswer.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <memory>

using PrivilegeMap = QMap<int, int>;

namespace {

QString latin(const char *value)
{
    return QString::fromLatin1(value);
}

/// Whether the user can reach and trigger the action: enabled, visible and in an enabled
/// menu or tool bar.
bool triggerable(const QAction *action)
{
    // An action that is itself disabled or hidden is out of reach, whatever the state of the menus
    // and tool bars that hold it.
    if (!action->isEnabled() || !action->isVisible())
        return false;
    // One usable place is enough. A menu counts only when both the menu and the action that opens
    // it are enabled; a tool bar needs only to be enabled. The menus above a sub-menu are not
    // followed.
    const QList<QWidget *> places = action->associatedWidgets();
    for (const QWidget *place : places) {
        const auto *menu = qobject_cast<const QMenu *>(place);
        if (menu && menu->menuAction()->isEnabled() && menu->isEnabled())
            return true;
        const auto *bar = qobject_cast<const QToolBar *>(place);
        if (bar && bar->isEnabled())
            return true;
    }
    // An action that sits in no menu or tool bar, or only in disabled ones, counts as out of reach
    // even when it is enabled.
    return false;
}

// Collects the texts of the actions below the window that triggerable() accepts. Separators drop
// out by their empty text, and entries that only open a sub-menu drop out by their menu.
QStringList triggerableActions(const Konfex &window)
{
    QStringList names;
    const QList<QAction *> actions = window.findChildren<QAction *>();
    for (const QAction *action : actions) {
        if (!action->text().isEmpty() && !action->menu() && triggerable(action))
            names.append(action->text());
    }
    // Sorting makes the result independent of the order in which the actions were created. The "&"
    // of a mnemonic sorts before letters, so expected lists must put "&Log in..." ahead of
    // "Convert big list...".
    names.sort();
    return names;
}

// Builds the text form of a user record named "admin" with id 1. Tests either send it inside a
// log-on answer or read it straight into the window's data store with fromString(). The map's keys
// are privilege numbers and its values the level granted for each.
QString userText(int level, int accountType, const QMap<int, int> &privileges)
{
    konfex::UserRecord user;
    user.setName(latin("admin"));
    user.setId(1);
    user.setUserLevel(level);
    user.setAccountType(quint16(accountType));
    for (auto it = privileges.cbegin(); it != privileges.cend(); ++it)
        user.setPrivilege(it.key(), it.value());
    return user.toString();
}

// Packs a 101 frame in the field order reference, user text, version text and one empty string.
// Scripted answers echo the reference read from the request; a pushed answer takes it from the
// window.
QByteArray logOnAnswer(qint16 widgetRef, const QString &user, const QString &version)
{
    return fake::frameOf({101, {fake::i16(widgetRef), fake::str(user), fake::str(version),
                                fake::str(QString())}});
}

/// The texts of an event panel's table, newest first.
QStringList eventTexts(const QTableWidget &table)
{
    // Columns 0 and 1 hold the date and the time, as eventPanelOrdersByTheFullStamp() checks.
    constexpr int textColumn = 2;
    QStringList texts;
    // Every row must have an item in the text column, because item() returns null for a cell that
    // was never filled.
    for (int row = 0; row < table.rowCount(); ++row)
        texts.append(table.item(row, textColumn)->text());
    return texts;
}

// Finds an action by its exact text, mnemonic "&" included, and returns null when there is none.
// Tests use that null to tell whether "&Log out" is on offer yet.
QAction *actionNamed(const Konfex &window, const QString &text)
{
    const QList<QAction *> actions = window.findChildren<QAction *>();
    for (QAction *action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

// Each test builds its own window in an empty temporary folder. Tests of the link run against a
// FakeServer on the local machine with a replaced log-on dialog; the others fill the data store by
// hand and call the window's slots through deliverAnswer(), so they need no server. Functions
// ending in _data supply the rows for the test of the same name.
class tst_KonfexWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void onlyLogInAndAboutAtStart();
    void sharedIconNamesShowTheStationsIcons();
    void takesTheIniFileFromTheCommandLine_data();
    void takesTheIniFileFromTheCommandLine();
    void takesTheLanguageOfTheLocale_data();
    void takesTheLanguageOfTheLocale();
    void readsTitleAndGeometry_data();
    void readsTitleAndGeometry();
    void closingWritesTheGeometryOnly();
    void logsOnAndAsksForTemplatesAndStations_data();
    void logsOnAndAsksForTemplatesAndStations();
    void refusedLogOnLeavesNoLink();
    void logOffRestoresTextsAndStates();
    void droppedLinkTurnsTheLamp();
    void checksTheVersionTag_data();
    void checksTheVersionTag();
    void anAnswerPushedAfterTheLogOnOffersNoUpdate();
    void enablesActionsByRights_data();
    void enablesActionsByRights();
    void eventPanelOrdersByTheFullStamp();
    void eventPanelKeepsTheNewestEntries();
    void messageboxKinds();
    void comboBoxesBelowTheWindowAreNotBlack_data();
    void comboBoxesBelowTheWindowAreNotBlack();

private:
    void writeIni(const QString &name, const QMap<QString, QVariant> &values);
    // Holds the working folder of the running test; resetting it deletes the folder with the ini
    // files in it.
    std::unique_ptr<QTemporaryDir> m_folder;
    // The working folder to go back to, saved by init() before it changes folder.
    QString m_previousFolder;
};

// Runs before every test and every data row. Making the temporary folder current lets relative
// names such as "konfex.ini" resolve there, so settings from one row cannot reach the next.
void tst_KonfexWindow::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(m_folder->path());
}

void tst_KonfexWindow::cleanup()
{
    // The folder is left before it is deleted, since some platforms refuse to remove the current
    // folder of a running process.
    QDir::setCurrent(m_previousFolder);
    m_folder.reset();
}

// Tests call this before they construct the window, so that the settings are there when it starts.
void tst_KonfexWindow::writeIni(const QString &name, const QMap<QString, QVariant> &values)
{
    IniFile file(name);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        file.setValue(it.key(), it.value());
    // A failing QVERIFY returns from this helper only. The test is marked as failed, but its body
    // goes on after the call.
    QVERIFY(file.save());
}

void tst_KonfexWindow::onlyLogInAndAboutAtStart()
{
    Konfex window;
    // The big-list conversion touches no server.
    QCOMPARE(triggerableActions(window),
             (QStringList{latin("&About"), latin("&Log in..."), latin("Convert big list...")}));
    // Building the window opens no link; that waits for logInLogOut().
    QVERIFY(!window.requestRelay().link());
}

void tst_KonfexWindow::takesTheIniFileFromTheCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("iniFile");
    const QString program = latin("./Konfex");
    QTest::newRow("none") << QStringList{program} << latin("./konfex.ini");
    QTest::newRow("plain") << QStringList{program, latin("-f:test.ini")} << latin("test.ini");
    // The extension is matched without regard to case, and the name comes back as it was typed.
    QTest::newRow("upper-case extension")
        << QStringList{program, latin("-f:test.INI")} << latin("test.INI");
    // The marker itself is matched by case, so "-F:" is ignored and the default passed in by the
    // test is returned.
    QTest::newRow("upper-case marker") << QStringList{program, latin("-F:test.ini")}
                                       << latin("./konfex.ini");
    QTest::newRow("not an ini file") << QStringList{program, latin("-f:test.txt")}
                                     << latin("./konfex.ini");
    // The marker may stand anywhere in an argument; the name is what follows it, here "y.ini" from
    // "x-f:y.ini".
    QTest::newRow("text before the marker")
        << QStringList{program, latin("x-f:y.ini")} << latin("y.ini");
    QTest::newRow("first of two")
        << QStringList{program, latin("-f:a.ini"), latin("-f:b.ini")} << latin("a.ini");
}

void tst_KonfexWindow::takesTheIniFileFromTheCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, iniFile);
    QCOMPARE(Konfex::iniFileFromArguments(arguments, latin("./konfex.ini")), iniFile);
}

void tst_KonfexWindow::takesTheLanguageOfTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    QTest::newRow("Dutch") << latin("nl_NL") << latin("nl");
    QTest::newRow("Dutch of Belgium") << latin("nl_BE") << latin("nl");
    QTest::newRow("English of Britain") << latin("en_GB") << latin("en");
    // A locale without language or territory falls back to English.
    QTest::newRow("no territory") << latin("C") << latin("en");
}

void tst_KonfexWindow::takesTheLanguageOfTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, code);
    QCOMPARE(TranslationFiles::languageCode(locale), code);
}

void tst_KonfexWindow::readsTitleAndGeometry_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QString>("windowTitle");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("maximized");
    // A stored size that is large enough is kept, and the title follows the program name after a
    // dash.
    QTest::newRow("plant title") << latin("Plant A") << QRect(50, 60, 800, 700)
                                 << latin("Konfex - Plant A") << QSize(800, 700) << false;
    // A title of blanks counts as no title, so no dash is added. The stored 300 by 300 is raised
    // to 720 by 648.
    QTest::newRow("blank title, small window")
        << latin("   ") << QRect(50, 60, 300, 300) << latin("Konfex") << QSize(720, 648)
        << false;
    // A stored width of zero opens the window maximized. The size column stays invalid because the
    // test does not compare it in that case.
    QTest::newRow("zero width") << QString() << QRect(50, 60, 0, 300) << latin("Konfex")
                                << QSize() << true;
}

void tst_KonfexWindow::readsTitleAndGeometry()
{
    QFETCH(QString, title);
    QFETCH(QRect, stored);
    QFETCH(QString, windowTitle);
    QFETCH(QSize, size);
    QFETCH(bool, maximized);
    writeIni(latin("konfex.ini"), {{latin("Titel"), title}, {latin("geometry"), stored},
                                   {latin("TCPIPPort"), 7049},
                                   {latin("TCPIPAddress"), latin("scada.local")}});
    Konfex window;
    QCOMPARE(window.windowTitle(), windowTitle);
    QCOMPARE(window.isMaximized(), maximized);
    // The size of a maximized window depends on the screen, so only the normal state has a fixed
    // size to compare.
    if (!maximized)
        QCOMPARE(window.size(), size);
    QCOMPARE(window.tcpipPort(), quint16(7049));
    QCOMPARE(window.tcpipAddress(), latin("scada.local"));
}

void tst_KonfexWindow::closingWritesTheGeometryOnly()
{
    // The port is stored as text with a leading zero. If closing wrote the port back as a number,
    // "08080" would turn into "8080" and the check below would fail.
    writeIni(latin("konfex.ini"), {{latin("TCPIPPort"), latin("08080")}});
    {
        // The inner block destroys the window, so the geometry has been written by the time the
        // file is read back.
        Konfex window;
        window.setGeometry(QRect(10, 20, 900, 700));
    }
    QSettings written(latin("konfex.ini"), QSettings::IniFormat);
    // The complete key list is compared, so any further setting written on closing would fail the
    // test.
    QCOMPARE(written.allKeys(), (QStringList{latin("TCPIPPort"), latin("geometry")}));
    QCOMPARE(written.value(latin("TCPIPPort")).toString(), latin("08080"));
    // Only the size is compared, not the position 10, 20.
    QCOMPARE(written.value(latin("geometry")).toRect().size(), QSize(900, 700));
}

// The third part of the version text decides which request follows the log-on: with "TARNELDLL" it
// is 371, without it 124.
void tst_KonfexWindow::logsOnAndAsksForTemplatesAndStations_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<quint16>("treeRequest");
    QTest::newRow("station lists") << latin("Release 7.2.1") << quint16(124);
    QTest::newRow("configurations") << latin("Release 7.2.1||TARNELDLL") << quint16(371);
}

void tst_KonfexWindow::logsOnAndAsksForTemplatesAndStations()
{
    QFETCH(QString, version);
    QFETCH(quint16, treeRequest);
    // The server is declared before the window and so outlives it; the window's link is gone
    // before the server is destroyed.
    fake::FakeServer server;
    QVERIFY(server.listen());
    writeIni(latin("konfex.ini"),
             {{latin("TCPIPPort"), server.port()}, {latin("TCPIPAddress"), latin("127.0.0.1")}});
    const QString user = userText(2, 1, {{33, 3}, {31, 3}});
    // The first field of the request is the reference that the answer has to carry, so it is read
    // from the request and sent back. The lambda captures the test's variables by reference, which
    // holds because it runs only while this function waits.
    server.expect(101, [&](const fake::ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        return QList<QByteArray>{logOnAnswer(reader.readInt16(), user, version)};
    });
    // A successful log-on must be followed by request 132 and by the tree request of this row.
    server.expect(132).expect(treeRequest);

    Konfex window;
    // Stands in for the log-on dialog, which would otherwise wait for input. It fills in name and
    // password and returns true as if the user had confirmed.
    window.setLoginRunner([](Konfex &, QString *name, QString *password) {
        *name = latin("admin");
        *password = latin("secret");
        return true;
    });
    window.logInLogOut();
    // The exchange runs through the event loop, so the test has to poll until the script has been
    // played to its end.
    QTRY_VERIFY(server.isScriptDone());
    QVERIFY2(server.problems().isEmpty(), qPrintable(server.problems().join(latin("; "))));

    // The fields must be read in the order they were sent: reference, name, password, version. The
    // reference is read only to step past it.
    wire::FrameReader login = server.requests(101).first().reader();
    login.readInt16();
    // Name and password travel encrypted with the credentials key, while the version is sent as
    // plain text.
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::Credentials);
    QCOMPARE(cipher.decryptToString(login.readString()), latin("admin"));
    QCOMPARE(cipher.decryptToString(login.readString()), latin("secret"));
    QCOMPARE(login.readString(), latin("Release 7.2.1"));
    QCOMPARE(konfexEventTexts(window), QStringList{latin("User validation")});
    QVERIFY(actionNamed(window, latin("&Log out")));
    // The mode must agree with the request that was sent: only the row with 371 switches the data
    // store to configurations.
    QCOMPARE(window.dataStore().xmlMode(), treeRequest == 371);
}

void tst_KonfexWindow::refusedLogOnLeavesNoLink()
{
    fake::FakeServer server;
    QVERIFY(server.listen());
    writeIni(latin("konfex.ini"),
             {{latin("TCPIPPort"), server.port()}, {latin("TCPIPAddress"), latin("127.0.0.1")}});
    // The server refuses by answering with a user record of level 0 and no privileges, not with a
    // separate error frame.
    server.expect(101, [](const fake::ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        return QList<QByteArray>{
            logOnAnswer(reader.readInt16(), userText(0, 0, {}), latin("Release 7.2.1"))};
    });
    Konfex window;
    window.setLoginRunner([](Konfex &, QString *name, QString *password) {
        *name = latin("admin");
        *password = latin("wrong");
        return true;
    });
    window.logInLogOut();
    QTRY_VERIFY(!window.requestRelay().link());
    // value(0) yields an empty string while the list is still empty, so polling may start before
    // the first event has arrived.
    QTRY_COMPARE(konfexEventTexts(window).value(0), latin("User name or password is not correct"));
    QCOMPARE(window.dataStore().userLevel(), 0);
}

void tst_KonfexWindow::logOffRestoresTextsAndStates()
{
    Konfex window;
    // Filling the record and delivering setUserPreferences puts the window in the logged-on state
    // without a server.
    window.dataStore().user().fromString(userText(2, 1, {{31, 3}, {21, 3}, {40, 3}}));
    QVERIFY(deliverAnswer(window, "setUserPreferences"));
    QVERIFY(triggerableActions(window).contains(latin("&Log out")));
    // The same call that logs on in other tests logs off here, because a user is already present.
    window.logInLogOut();
    QCOMPARE(window.dataStore().userLevel(), 0);
    // The big-list conversion touches no server.
    QCOMPARE(triggerableActions(window),
             (QStringList{latin("&About"), latin("&Log in..."), latin("Convert big list...")}));
    QVERIFY(!window.requestRelay().link());
}

void tst_KonfexWindow::droppedLinkTurnsTheLamp()
{
    Konfex window;
    window.dataStore().user().fromString(userText(2, 1, {{36, 3}, {37, 3}}));
    QVERIFY(deliverAnswer(window, "setUserPreferences"));
    QVERIFY(actionNamed(window, latin("Upload &template..."))->isEnabled());
    // The user record is not touched between the checks, so the actions go off because of the
    // status calls and not for lack of rights.
    QVERIFY(deliverAnswer(window, "UpdateStatusBar", Q_ARG(bool, false)));
    QVERIFY(deliverAnswer(window, "UpdateStatusBar", Q_ARG(bool, true)));
    QVERIFY(!actionNamed(window, latin("Upload &template..."))->isEnabled());
    QVERIFY(!actionNamed(window, latin("Fetch logfiles"))->isEnabled());
}

void tst_KonfexWindow::checksTheVersionTag_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("xmlMode");
    QTest::addColumn<QStringList>("events");
    // The server's release comes first in the message and the program's own release second.
    const QString conflict =
        latin("Versionconflict (Release 7.3.0 <-> Release 7.2.1)\nPossibly not all functions "
              "will work correctly");
    QTest::newRow("same") << latin("Release 7.2.1") << false << QStringList();
    // Releases are compared without regard to case, so this row reports no conflict.
    QTest::newRow("lower case") << latin("release 7.2.1") << false << QStringList();
    // A differing release gives exactly one event, and the third part still switches to
    // configurations.
    QTest::newRow("newer, configurations, update without right")
        << latin("Release 7.3.0|1|TARNELDLL") << true << QStringList{conflict};
    QTest::newRow("configurations in lower case") << latin("Release 7.2.1||tarneldll") << true
                                                  << QStringList();
    // With only two parts there is no third one to name configurations, so the mode stays off.
    QTest::newRow("two parts") << latin("Release 7.2.1|1") << false << QStringList();
}

void tst_KonfexWindow::checksTheVersionTag()
{
    QFETCH(QString, version);
    QFETCH(bool, xmlMode);
    QFETCH(QStringList, events);
    Konfex window;
    // The user gets no privileges, so a row that announces an update is seen by a user without the
    // right to it.
    window.dataStore().user().fromString(userText(2, 1, {}));
    QVERIFY(deliverAnswer(window, "CheckVersionTag", Q_ARG(QString, version)));
    QCOMPARE(window.dataStore().xmlMode(), xmlMode);
    QCOMPARE(konfexEventTexts(window), events);
}

void tst_KonfexWindow::anAnswerPushedAfterTheLogOnOffersNoUpdate()
{
    // Declared first, the prompter is in place before the window exists and outlives it. It
    // records the questions that the window would have put to the user.
    ScriptedPrompter prompter;
    fake::FakeServer server;
    QVERIFY(server.listen());
    writeIni(latin("konfex.ini"),
             {{latin("TCPIPPort"), server.port()}, {latin("TCPIPAddress"), latin("127.0.0.1")}});
    // This user holds privilege 42, unlike the one in checksTheVersionTag(), so a missing right
    // cannot be the reason that no dialog opens.
    const QString user = userText(2, 1, {{42, 3}});
    server.expect(101, [&](const fake::ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        return QList<QByteArray>{logOnAnswer(reader.readInt16(), user, latin("Release 7.2.1"))};
    });
    Konfex window;
    window.setLoginRunner([](Konfex &, QString *name, QString *password) {
        *name = latin("admin");
        *password = latin("secret");
        return true;
    });
    window.logInLogOut();
    QTRY_VERIFY(server.isScriptDone());
    // The finished script speaks only for the server's side. "&Log out" shows that the window has
    // handled the first answer, so the next one really arrives after the log-on.
    QTRY_VERIFY(actionNamed(window, latin("&Log out")));

    server.broadcast({logOnAnswer(window.widgetRef(), user, latin("Release 7.3.0|1|"))});
    // Waiting for the conflict event proves that the pushed answer was processed. Without it, the
    // check for no update dialog could pass simply because nothing had arrived yet.
    QTRY_VERIFY(konfexEventTexts(window).join(QLatin1Char(' ')).contains(latin("Release 7.3.0")));
    for (const ScriptedPrompter::Question &question : prompter.questions())
        QVERIFY2(question.kind != latin("UpdateDialog"), "the server opened the update dialog");
}

void tst_KonfexWindow::enablesActionsByRights_data()
{
    QTest::addColumn<PrivilegeMap>("privileges");
    QTest::addColumn<int>("area");
    QTest::addColumn<bool>("xmlMode");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("enabled");
    using Rights = PrivilegeMap;
    // Level 1 of privilege 31 is enough to open the station list.
    QTest::newRow("station list, read") << Rights{{31, 1}} << 0 << false << latin("Station List")
                                        << true;
    QTest::newRow("station list, none") << Rights{} << 0 << false << latin("Station List")
                                        << false;
    // The right alone is not enough: the same privilege 33 at level 3 enables the action for area
    // 0 and not for area 5.
    QTest::newRow("new station, area 5") << Rights{{33, 3}} << 5 << false
                                         << latin("New Station...") << false;
    QTest::newRow("new station, area 0") << Rights{{33, 3}} << 0 << false
                                         << latin("New Station...") << true;
    // Area and right would allow it, but in configuration mode no station can be added this way.
    QTest::newRow("new station, configurations")
        << Rights{{33, 3}} << 0 << true << latin("New Station...") << false;
    // Privilege 32 at level 1 leaves the user editor off.
    QTest::newRow("user editor needs 32 write") << Rights{{32, 1}} << 0 << false
                                                << latin("User Editor") << false;
    // Level 2 of privilege 40 is already enough here.
    QTest::newRow("block settings") << Rights{{40, 2}} << 0 << false << latin("Block settings")
                                    << true;
    QTest::newRow("import needs no area") << Rights{{22, 3}} << 3 << false
                                          << latin("Import station...") << false;
}

void tst_KonfexWindow::enablesActionsByRights()
{
    // The alias is needed because QFETCH is a macro: the comma in QMap<int, int> would split the
    // type into two arguments.
    QFETCH(PrivilegeMap, privileges);
    QFETCH(int, area);
    QFETCH(bool, xmlMode);
    QFETCH(QString, action);
    QFETCH(bool, enabled);
    Konfex window;
    // Rights, area and mode must all be set before setUserPreferences is delivered, as that call
    // works out the action states from them.
    window.dataStore().user().fromString(userText(2, 1, privileges));
    window.dataStore().user().setArea(area);
    window.dataStore().setXmlMode(xmlMode);
    QVERIFY(deliverAnswer(window, "setUserPreferences"));
    QAction *found = actionNamed(window, action);
    QVERIFY(found);
    window.show();
    // Uses triggerable() instead of isEnabled(), so an action that is hidden or sits only in
    // disabled menus also counts as off.
    QCOMPARE(triggerable(found), enabled);
}

void tst_KonfexWindow::eventPanelOrdersByTheFullStamp()
{
    // The start lies ten seconds before midnight. Advancing by 15 seconds gives 00:00:05 on the
    // next day, which an order by time of day alone would put below 23:59:50.
    FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(23, 59, 50)));
    QTableWidget table;
    // The caller owns the panel. It is declared after the table, so it is destroyed while the
    // table still exists.
    const std::unique_ptr<konfex::Event> panel(konfex::Event::instance(&table));
    panel->addInfo(latin("late"));
    panel->addInfo(latin("same second"));
    clock.advanceSeconds(15);
    panel->addEntry(7, latin("after midnight"));
    // Newer stamps go on top, but entries with the same stamp keep the order in which they were
    // added: "late" stays above "same second".
    QCOMPARE(eventTexts(table),
             (QStringList{latin("after midnight"), latin("late"), latin("same second")}));
    // Day first, as every other date of the programs.
    QCOMPARE(table.item(0, 0)->text(), latin("02-03-2026"));
    QCOMPARE(table.item(0, 1)->text(), latin("00:00:05"));
}

void tst_KonfexWindow::eventPanelKeepsTheNewestEntries()
{
    FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
    QTableWidget table;
    const std::unique_ptr<konfex::Event> panel(konfex::Event::instance(&table));
    constexpr int extra = 5;
    // The clock moves once, after the entry numbered maximumEntries. Entries 0 to maximumEntries
    // therefore share 12:00:00, and the last four get 12:00:01.
    for (int entry = 0; entry < konfex::Event::maximumEntries + extra; ++entry) {
        panel->addInfo(QString::number(entry));
        if (entry == konfex::Event::maximumEntries)
            clock.advanceSeconds(1);
    }
    const QStringList texts = eventTexts(table);
    QCOMPARE(texts.size(), konfex::Event::maximumEntries);
    QVERIFY(texts.contains(QString::number(konfex::Event::maximumEntries + extra - 1)));
    // Five entries too many push out 0 to 4, and 5 is the oldest left. Within one second the older
    // entries stand higher, so dropping the bottom row would lose a newer entry instead.
    QVERIFY(!texts.contains(QStringLiteral("4")));
    QVERIFY(texts.contains(QStringLiteral("5")));
}

void tst_KonfexWindow::messageboxKinds()
{
    Konfex window;
    QVERIFY(deliverAnswer(window, "Messagebox", Q_ARG(QString, latin("info")), Q_ARG(int, 1)));
    QVERIFY(deliverAnswer(window, "Messagebox", Q_ARG(QString, latin("warning")), Q_ARG(int, 2)));
    QVERIFY(deliverAnswer(window, "Messagebox", Q_ARG(QString, latin("error")), Q_ARG(int, 3)));
    QVERIFY(deliverAnswer(window, "Messagebox", Q_ARG(QString, latin("silent")), Q_ARG(int, 4)));
    // Kinds 1 to 3 leave one event each, while kind 4 leaves none.
    QCOMPARE(konfexEventTexts(window).size(), 3);
    QVERIFY(!konfexEventTexts(window).contains(latin("silent")));
}

void tst_KonfexWindow::comboBoxesBelowTheWindowAreNotBlack_data()
{
    QTest::addColumn<QString>("dialogStyle");
    // With an empty style of its own, the dialog shows only what it inherits from the window.
    QTest::newRow("window's style only") << QString();
    QTest::newRow("dialog palette") << konfex::dialogstyle::palette();
}

void tst_KonfexWindow::comboBoxesBelowTheWindowAreNotBlack()
{
    QFETCH(QString, dialogStyle);
    Konfex window;
    // Being a child of the window, the dialog takes over its style sheet. Declared after the
    // window, it is destroyed first, so the window does not delete it a second time.
    QDialog dialog(&window);
    dialog.setStyleSheet(dialogStyle);
    auto *combo = new QComboBox(&dialog);
    combo->addItem(latin("A"));
    combo->setGeometry(0, 0, 200, 26);
    dialog.resize(200, 26);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The middle of the field, right of its one-letter text and left of the arrow.
    const QImage image = combo->grab().toImage();
    // The combo box fills the whole dialog, so half the width and height of its image falls inside
    // the field; at 200 by 26 pixels that is the point 100, 13.
    const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
    // Lightness runs from 0 for black to 255 for white, so a value above 200 means a light field.
    // On failure the message gives the colour that was found.
    QVERIFY2(middle.lightness() > 200, qPrintable(middle.name()));
}

void tst_KonfexWindow::sharedIconNamesShowTheStationsIcons()
{
    // The stations, lists and editors areas each bring a ":/verversen" and a ":/bewaren"; the
    // first registered shows everywhere, and the refresh and save buttons show the blue ones of
    // the stations area.
    Konfex window;
    for (const auto &[name, colour] : {std::pair{":/verversen", "#2a6fb0"},
                                       std::pair{":/bewaren", "#2f5d8a"}}) {
        QFile icon(QString::fromLatin1(name));
        QVERIFY(icon.open(QIODevice::ReadOnly));
        // Both names resolve whichever area's icon wins, so opening the file proves little. The
        // colour written in its content tells which one it is.
        QVERIFY2(icon.readAll().contains(colour), name);
    }
}

// Creates the application object that widgets need before any test runs, then calls the private
// slots.
QTEST_MAIN(tst_KonfexWindow)
#include "tst_konfexwindow.moc"
