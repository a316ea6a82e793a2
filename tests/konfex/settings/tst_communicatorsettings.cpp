// Copyright (c) Vistrel developers
#include "settings/communicatorsettings.h"

#include "scriptedprompter.h"
#include "programsettingsfixture.h"
#include "testtext.h"
#include "keytyping.h"
#include "ui/wheelfilter.h"
#include "wheelturning.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using konfex::CommunicatorSettings;

namespace commtest {

// Every key of the pages in the form the dialog writes back, but for a few values no control
// can show: device MODEM/U1 and baud rate 600 on port 1, the flag 2 of CLEANSTART.
const QByteArray communicatorList =
    "NETWERK|DRIVE|D:|ROOTDIR|\\comm|DRIVE_RDD|E:|ROOTDIR_RDD|\\rdd|LOGDRIVE|D:|LOGROOT|\\log"
    "|COM_START|M|TRENDDAYS|7|HOST|srv|EIGEN|1|TESTDIAL|0|REPORTDIR|\\rep|EXCLUDE||TMXCP|0"
    "|WAIT|5|CLEANMTCALARMS|0;"
    "POORT|SOFTRING|0|BAUDRATE|9600|DATABITS|8|PARITY|N|STOPBITS|1"
    "|DEVICE1|MODEM/U1|COM1|0|DEVICE2|SERIEEL|COM2|2;"
    "PROTOCOL|OVERRULE|1|BAUDRATE1|600|DIALOUT1|0|COM1|0"
    "|BAUDRATE2|19200|DATABITS2|8|STOPBITS2|1|COM2|2|C02P01|MODBUS|C02P02|E&H;"
    "MODEM|INIT|ATZ<sep>ATE0|V23|ATB2;"
    "VELTRANE|LOCATION|900|LOC_TIMEOUT|300|PIC_TIMEOUT|150|CHOPMCC|1024|TRENDGAP|24"
    "|TREND_INTERVAL|5|HISTALARM|1|MULTIPICTURE|1|CLEANSTART|2|FAILSAFE|0|CHANNEL|1"
    "|ALARMPRIO|0|A8050AUTO|0|TIME|0|DIRECTDIAL|0|CONNECTSTATUS|0|EQUALTBOX|0|MAXCONNECT|3;"
    "PHYSICAL|COM1|Standard|COM3|modem|COM12|spare|COM4|";

// One preset: the section name carries Hayes, the text picked in the modem type box. Its INIT1 and
// INIT2 values are shown joined by a bar, so ATZ and ATE0 read as ATZ|ATE0 in the init string
// field.
const QByteArray modemList = "[mdm\\Hayes.ini]|INIT1|ATZ|INIT2|ATE0";

} // namespace commtest

using namespace commtest;
using namespace programsettings;

// Drives the communicator's settings dialog against a fake server. Each test makes its own
// SettingsLink, files the answers in link.lists and only then lets a dialog exist, because the
// dialog asks for its lists unprompted. Request 190 fetches a list and request 192 carries an
// update, so counting 192 tells whether OK sent something. An update holds a section name followed
// by key and value pairs, all parted by bars.
class tst_CommunicatorSettings : public QObject
{
    Q_OBJECT
private slots:
    void loadsThePages();
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row
    // added there, so the two names must change together.
    void showsAValueAsItsControlReadsIt_data();
    void showsAValueAsItsControlReadsIt();
    void sendsOnlyWhatTheUserChanged_data();
    void sendsOnlyWhatTheUserChanged();
    void refusesNumbersThatDoNotRead_data();
    void refusesNumbersThatDoNotRead();
    void writesStoreInDatabaseAlways();
    void sendsNothingBeforeTheListOrWithoutChanges();
    void keepsTheDialogOpenWhileTheLinkIsClosed();
    void showsReadOnlyWithoutTheRight();
    void checksEveryTypedField();
    void theWheelOverABoxNobodyPickedChangesNothing();
};

void tst_CommunicatorSettings::loadsThePages()
{
    // The dialog is built last: it sends its requests without being told to, and the server can
    // answer only from what lists holds by then.
    SettingsLink link;
    QVERIFY(link.client);
    link.lists.insert(s("MODEM"), modemList);
    link.lists.insert(s("COMMUNICATOR"), communicatorList);
    // The 6 comes back as the second number of each list request below. The flag is the right to
    // change settings; false gives the read-only dialog tested further down.
    CommunicatorSettings dialog(link.at(6), true);
    // The answers come over a connection, so the event loop has to run until the list is in;
    // checking the controls at once would see an unfilled dialog.
    QTRY_VERIFY(dialog.listArrived());
    // The modem presets are asked for first, then the communicator's list.
    const QList<fake::ReceivedRequest> asked = link.server.requests(190);
    QCOMPARE(asked.size(), 2);
    QStringList programs;
    for (const fake::ReceivedRequest &request : asked) {
        wire::FrameReader reader = request.reader();
        // The fields can only be read in the order they were written, so the first number is read
        // and dropped to reach the second one and the program name.
        reader.readInt16();
        QCOMPARE(reader.readInt16(), qint16(6));
        programs.append(reader.readString());
    }
    QCOMPARE(programs, (QStringList{s("MODEM"), s("COMMUNICATOR")}));

    // The key is stored the other way round from the box: SOFTRING 0 shows as checked and 1 as
    // unchecked.
    QCOMPARE(child<QCheckBox>(dialog, "cbHardRing")->isChecked(), true);
    // Inside a stored value the bar would end the value, so the list has <sep> in its place and
    // the field shows the bar: ATZ<sep>ATE0 becomes ATZ|ATE0.
    QCOMPARE(child<QLineEdit>(dialog, "leV34InitString")->text(), s("ATZ|ATE0"));
    QCOMPARE(child<QComboBox>(dialog, "cbHistAlarm")->currentText(), s("Update all"));
    QVERIFY(child<QCheckBox>(dialog, "cbCleanStart")->isChecked());
    // The dialog is never shown here, so isVisible would be false for every control. isHidden is
    // true only for a child that was hidden explicitly.
    QVERIFY(child<QComboBox>(dialog, "cbPortParity")->isHidden());
    // The items do not keep the list's order. In text order COM12 comes before COM3, and with one
    // item ahead of the four ports COM12 lands at index 2 and COM4 at index 4. COM4 has an empty
    // description and so gets no brackets.
    QCOMPARE(child<QComboBox>(dialog, "cbPort")->itemText(2), s("COM12 (spare)"));
    QCOMPARE(child<QComboBox>(dialog, "cbPort")->itemText(4), s("COM4"));
    // Port 1: a device no item ends with shows "Not Used"; 600 shows as the first item ending
    // with it.
    QCOMPARE(child<QComboBox>(dialog, "cbHardware")->currentText(), s("Not Used"));
    QCOMPARE(child<QComboBox>(dialog, "cbPortBaudrate")->currentText(), s("9600"));
    // Port 2: physical port 2 is COM3; MODBUS and E&H check their boxes.
    child<QComboBox>(dialog, "cbCommunicationPort")->setCurrentIndex(1);
    QCOMPARE(child<QComboBox>(dialog, "cbPort")->currentText(), s("COM3 (modem)"));
    QVERIFY(child<QCheckBox>(dialog, "cbModbus")->isChecked());
    QVERIFY(child<QCheckBox>(dialog, "cbEenH")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "cbTBox")->isChecked());
    // Serial hardware: the modem group is off, the protocols on.
    QVERIFY(!child<QComboBox>(dialog, "cbModemType")->isEnabled());
    QVERIFY(child<QCheckBox>(dialog, "cbLumacom")->isEnabled());
    // The choice offers all 32 ports, though the list above has keys for ports 1 and 2 alone.
    QCOMPARE(child<QComboBox>(dialog, "cbCommunicationPort")->count(), 32);
    // A preset modem type fills the init string from the modem list and locks it.
    setControl(dialog, s("cbHardware"), s("MODEM/V23"));
    setControl(dialog, s("cbModemType"), s("Hayes"));
    QCOMPARE(child<QLineEdit>(dialog, "lePortInitstring")->text(), s("ATZ|ATE0"));
    QVERIFY(child<QLineEdit>(dialog, "lePortInitstring")->isReadOnly());
}

void tst_CommunicatorSettings::showsAValueAsItsControlReadsIt_data()
{
    // The meaning of the shown column depends on the control: the current text for a combo box, 1
    // for a checked check box, and for a line edit red or nothing, according to its style sheet.
    QTest::addColumn<QString>("pair");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    // The return type is spelled out because a lambda would otherwise return by value, and
    // QTestData cannot be copied. The reference lets the row be filled with the stream operator.
    const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
    // Parity is matched with regard to case: O and Odd both give Odd, while a small o matches
    // nothing and falls back to None.
    row("parity O") << s("PARITY|O") << s("cbParity") << s("Odd");
    row("parity Odd") << s("PARITY|Odd") << s("cbParity") << s("Odd");
    row("parity lower-case o") << s("PARITY|o") << s("cbParity") << s("None");
    row("parity E") << s("PARITY|E") << s("cbParity") << s("Even");
    // Only 0 and 2 have texts of their own; 1, 3 and -1 all show Update all. A value that is no
    // number counts as 0 and so shows Alarms.
    row("history 2") << s("HISTALARM|2") << s("cbHistAlarm") << s("Actual values");
    row("history 0") << s("HISTALARM|0") << s("cbHistAlarm") << s("Alarms");
    row("history no number") << s("HISTALARM|x") << s("cbHistAlarm") << s("Alarms");
    row("history 3") << s("HISTALARM|3") << s("cbHistAlarm") << s("Update all");
    row("history -1") << s("HISTALARM|-1") << s("cbHistAlarm") << s("Update all");
    row("ring indicator 1") << s("SOFTRING|1") << s("cbHardRing") << s("0");
    row("ring indicator 0") << s("SOFTRING|0") << s("cbHardRing") << s("1");
    // A device is looked up by how an item's text ends, so the bare U3 finds MODEM/U3.
    row("device U3") << s("DEVICE1|U3") << s("cbHardware") << s("MODEM/U3");
    row("device not used") << s("DEVICE1|NOT_USED") << s("cbHardware") << s("Not Used");
    // These four rows pin both edges of the allowed range: 100 and 2000 are still inside, 99 and
    // 2001 turn the field red.
    row("buffer 99 red") << s("CHOPMCC|99") << s("leChopMCC") << s("red");
    row("buffer 100") << s("CHOPMCC|100") << s("leChopMCC") << QString();
    row("buffer 2000") << s("CHOPMCC|2000") << s("leChopMCC") << QString();
    row("buffer 2001 red") << s("CHOPMCC|2001") << s("leChopMCC") << s("red");
}

void tst_CommunicatorSettings::showsAValueAsItsControlReadsIt()
{
    QFETCH(QString, pair);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    SettingsLink link;
    QVERIFY(link.client);
    // The pair goes into the section its key names; a later pair wins over the list's own.
    const QString key = pair.section(QLatin1Char('|'), 0, 0);
    // HISTALARM and CHOPMCC are the only keys of the rows that live in VELTRANE. A row with a key
    // from a third section needs a further case here, or its pair lands in POORT.
    const QString section = key == QLatin1String("HISTALARM") || key == QLatin1String("CHOPMCC")
                                ? s("VELTRANE")
                                : s("POORT");
    // The shared list does not end in a semicolon, so one is put in to open a new section. For the
    // row device U3 the server's text ends in ;POORT|DEVICE1|U3, after the DEVICE1 of the first
    // POORT section.
    link.lists.insert(s("COMMUNICATOR"),
                      communicatorList + ';' + (section + QLatin1Char('|') + pair).toLatin1());
    CommunicatorSettings dialog(link.at(0), true);
    QTRY_VERIFY(dialog.listArrived());
    // Looked up as a plain QWidget because the control's class changes from row to row; the casts
    // below pick the matching check.
    QWidget *widget = dialog.findChild<QWidget *>(control);
    if (auto *box = qobject_cast<QComboBox *>(widget))
        QCOMPARE(box->currentText(), shown);
    else if (auto *check = qobject_cast<QCheckBox *>(widget))
        QCOMPARE(check->isChecked(), shown == QLatin1String("1"));
    else
        QCOMPARE(widget->styleSheet().contains(s("red")), !shown.isEmpty());
    QCOMPARE(dialog.pendingChanges(), QString()); // showing is no change
}

void tst_CommunicatorSettings::sendsOnlyWhatTheUserChanged_data()
{
    // Each edit is a control's object name, an equals sign and the value to set, applied in the
    // order given. The update column is the whole text expected, so a key too many fails the row
    // as well. Where an update has several keys of one section, they stand in alphabetical order.
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("update");
    const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
    row("network field") << QStringList{s("leDrive=E:")} << s("NETWERK|DRIVE|E:");
    row("trend days in substation alone")
        << QStringList{s("leTrendDaysBack=9")} << s("NETWERK|TRENDDAYS|9");
    // Two fields on different pages share the key TRENDDAYS. When both are changed, leTrendDays
    // wins, whichever was edited first in the row; here 8 is sent and 9 is dropped.
    row("both trend days: the network page's")
        << QStringList{s("leTrendDaysBack=9"), s("leTrendDays=8")} << s("NETWERK|TRENDDAYS|8");
    row("ring indicator off") << QStringList{s("cbHardRing=0")} << s("POORT|SOFTRING|1");
    row("parity") << QStringList{s("cbParity=Odd")} << s("POORT|PARITY|O");
    // The reverse of loading: the bar typed by the user is turned into <sep>, since a bare bar
    // would split the value into further pairs.
    row("init string") << QStringList{s("leV34InitString=AT&F|ATE1")}
                       << s("MODEM|INIT|AT&F<sep>ATE1");
    // The buffer is not refused but brought into 100 to 2000: 99 becomes 100 and 2001 becomes
    // 2000. Text that is no number ends at the lower edge too.
    row("buffer below the range") << QStringList{s("leChopMCC=99")} << s("VELTRANE|CHOPMCC|100");
    row("buffer above the range") << QStringList{s("leChopMCC=2001")} << s("VELTRANE|CHOPMCC|2000");
    row("buffer no number") << QStringList{s("leChopMCC=abc")} << s("VELTRANE|CHOPMCC|100");
    row("history") << QStringList{s("cbHistAlarm=Actual values")} << s("VELTRANE|HISTALARM|2");
    // The loaded CLEANSTART is 2, which its check box cannot express. Changing a neighbour must
    // not rewrite it as 1, so the update names TIME alone.
    row("a flag beside one of 2") << QStringList{s("cbTime=1")} << s("VELTRANE|TIME|1");
    // Port 1 shows Not Used and 9600 for the stored MODEM/U1 and 600. Neither may be written back
    // just because the control displays something else.
    row("port 1 dial-out: device and baud rate stay")
        << QStringList{s("cbDialout=1")} << s("PROTOCOL|DIALOUT1|1");
    // The slots are filled in a fixed order, not in the order of the clicks: TBox is checked
    // first, yet LUMA takes slot 1. Two protocols are replaced by two, so the count under COM2
    // stays 2 and is not sent.
    row("port 2 protocols") << QStringList{s("cbCommunicationPort=Port 2"), s("cbModbus=0"),
                                           s("cbEenH=0"), s("cbTBox=1"), s("cbLumacom=1")}
                            << s("PROTOCOL|C02P01|LUMA|C02P02|TBOX");
    // In the PROTOCOL section COM2 is the number of protocols of port 2. Dropping E&H leaves
    // MODBUS in slot 1, sends slot 2 as empty and lowers the count from 2 to 1.
    row("port 2 one protocol") << QStringList{s("cbCommunicationPort=Port 2"), s("cbEenH=0")}
                               << s("PROTOCOL|C02P02||COM2|1");
    // In the POORT section the stored number is one less than the number in the port's name: COM12
    // is sent as 11, just as the loaded 2 shows as COM3.
    row("port 2 physical port") << QStringList{s("cbCommunicationPort=Port 2"),
                                               s("cbPort=COM12 (spare)")}
                                << s("POORT|COM2|11");
    // Giving up the hardware also resets the physical port, so one edit changes two keys.
    row("port 2 not used") << QStringList{s("cbCommunicationPort=Port 2"), s("cbHardware=Not Used")}
                           << s("POORT|COM2|0|DEVICE2|NOT_USED");
    // Switching ports reuses the same controls, so the edit of port 1 has to be kept when port 2
    // is shown. Both then go out in one update.
    row("edits of two ports") << QStringList{s("cbDialout=1"), s("cbCommunicationPort=Port 2"),
                                             s("cbUseDSR=1")}
                              << s("PROTOCOL|DIALOUT1|1|USEDSR2|1");
    // A change is judged against the loaded value, not by whether the field was touched, so typing
    // srv again leaves nothing to send.
    row("changed and changed back") << QStringList{s("leHost=other"), s("leHost=srv")} << QString();
}

void tst_CommunicatorSettings::sendsOnlyWhatTheUserChanged()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, update);
    SettingsLink link;
    QVERIFY(link.client);
    link.lists.insert(s("MODEM"), modemList);
    link.lists.insert(s("COMMUNICATOR"), communicatorList);
    checkSentOnOk<CommunicatorSettings>(link, {0, 6}, edits, "pbOk", update, s("COMMUNICATOR"));
}

void tst_CommunicatorSettings::refusesNumbersThatDoNotRead_data()
{
    // The named column is the field's name as the message gives it, which differs from the object
    // name. The typed texts cover a trailing letter, a word, a trailing unit and a minus sign.
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named");
    QTest::newRow("trend days") << QByteArray("leTrendDays") << s("7a") << s("Trenddays");
    QTest::newRow("trend days in substation")
        << QByteArray("leTrendDaysBack") << s("zeven") << s("Trend days in substation");
    QTest::newRow("wait") << QByteArray("leWait") << s("5 min") << s("Wait between calls");
    QTest::newRow("picture timeout")
        << QByteArray("lePictureTimeout") << s("-150") << s("Picture Timeout");
}

void tst_CommunicatorSettings::refusesNumbersThatDoNotRead()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, typed);
    QFETCH(QString, named);
    SettingsLink link;
    QVERIFY(link.client);
    link.lists.insert(s("MODEM"), modemList);
    link.lists.insert(s("COMMUNICATOR"), communicatorList);
    CommunicatorSettings dialog(link.at(0), true);
    QTRY_VERIFY(dialog.listArrived());
    auto *edit = child<QLineEdit>(dialog, field.constData());
    // Selecting everything makes the typed text replace the loaded value instead of being added to
    // it.
    edit->selectAll();
    // Real key events are used because setText would bypass a validator on the field. The
    // comparison after it proves that the bad text really is in the field when OK is pressed.
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    const int before = link.server.requests(192).size();
    QTest::mouseClick(child<QPushButton>(dialog, "pbOk"), Qt::LeftButton);
    // Rejected is also the result a dialog starts with, so this says that OK did not accept it.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    const QString shown = child<QLabel>(dialog, "lblMessage")->text();
    QVERIFY2(shown.startsWith(s("Nothing was sent.\n%1: ").arg(named)), qPrintable(shown));
    // Mended, the change goes; it is the only one the server receives.
    edit->selectAll();
    QTest::keyClicks(edit, s("9"));
    QTest::mouseClick(child<QPushButton>(dialog, "pbOk"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QTRY_COMPARE(link.requestsSoFar(192).size(), before + 1);
}

void tst_CommunicatorSettings::writesStoreInDatabaseAlways()
{
    SettingsLink link;
    QVERIFY(link.client);
    QByteArray list = communicatorList;
    // With CHANNEL stored as 0 the locked, checked box differs from the list from the start. That
    // difference counts as a change although the user did nothing, so Cancel asks and OK sends it.
    list.replace("CHANNEL|1", "CHANNEL|0");
    link.lists.insert(s("COMMUNICATOR"), list);
    CommunicatorSettings dialog(link.at(0), true);
    QTRY_VERIFY(dialog.listArrived());
    QVERIFY(child<QCheckBox>(dialog, "cbChannel")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "cbChannel")->isEnabled());
    ScriptedPrompter prompter;
    // The answer is queued before the call because cancelClicked asks its question while it runs.
    prompter.answerDialog(QMessageBox::No);
    dialog.cancelClicked();
    QCOMPARE(prompter.messages(), QStringList{s("Your changes will be lost.\nAre you sure?")});
    QCOMPARE(dialog.result(), int(QDialog::Rejected)); // never closed
    dialog.okClicked();
    // value(0) yields an empty request when none has arrived, so a missing update fails the
    // comparison instead of reading past the end.
    QCOMPARE(SettingsLink::update(link.requestsSoFar(192).value(0)).first,
             QByteArray("VELTRANE|CHANNEL|1"));
}

void tst_CommunicatorSettings::sendsNothingBeforeTheListOrWithoutChanges()
{
    SettingsLink link;
    QVERIFY(link.client);
    link.lists.insert(s("MODEM"), modemList);
    {
        // No list: OK is disabled, and a call by name sends nothing either.
        CommunicatorSettings dialog(link.at(0), true);
        // No communicator list is filed, so listArrived cannot be waited for. The filled type box,
        // holding Custom and Hayes, is the sign that the answers have been handled.
        QTRY_COMPARE(child<QComboBox>(dialog, "cbModemType")->count(), 2);
        QVERIFY(!child<QPushButton>(dialog, "pbOk")->isEnabled());
        // There must be an edit to lose, otherwise sending nothing would say nothing about the
        // missing list.
        child<QLineEdit>(dialog, "leDrive")->setText(s("E:"));
        dialog.okClicked();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(link.requestsSoFar(192).isEmpty());
    }
    // The modem presets may come after the list: selecting a port's type then is no change.
    link.lists.remove(s("MODEM"));
    link.lists.insert(s("COMMUNICATOR"), communicatorList);
    CommunicatorSettings dialog(link.at(0), true);
    QTRY_VERIFY(dialog.listArrived());
    dialog.responseModemIni(0, modemList, s("MODEM"));
    QCOMPARE(child<QComboBox>(dialog, "cbModemType")->currentText(), s("Custom"));
    // Showing another port and coming back is no change.
    child<QComboBox>(dialog, "cbCommunicationPort")->setCurrentIndex(1);
    child<QComboBox>(dialog, "cbCommunicationPort")->setCurrentIndex(0);
    // No answer is queued: Cancel must not ask at all, which shows that neither the late presets
    // nor the trip to port 2 left a pending change.
    ScriptedPrompter prompter;
    dialog.cancelClicked();
    QVERIFY(prompter.questions().isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The dialog object outlives Cancel, so OK can be tried on the same state. With nothing
    // changed it accepts without sending an update.
    dialog.okClicked();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(link.requestsSoFar(192).isEmpty());
}

void tst_CommunicatorSettings::keepsTheDialogOpenWhileTheLinkIsClosed()
{
    SettingsLink link;
    QVERIFY(link.client);
    link.lists.insert(s("COMMUNICATOR"), communicatorList);
    CommunicatorSettings dialog(link.at(0), true);
    QTRY_VERIFY(dialog.listArrived());
    child<QLineEdit>(dialog, "leHost")->setText(s("other"));
    // The helper also gets the update that the edit of HOST amounts to. Afterwards the typed host
    // must still be in its field, so the user can try again.
    checkOkWithoutLink(link, dialog, s("NETWERK|HOST|other"));
    QCOMPARE(child<QLineEdit>(dialog, "leHost")->text(), s("other"));
}

void tst_CommunicatorSettings::showsReadOnlyWithoutTheRight()
{
    SettingsLink link;
    QVERIFY(link.client);
    link.lists.insert(s("COMMUNICATOR"), communicatorList);
    CommunicatorSettings dialog(link.at(0), false);
    QTRY_VERIFY(dialog.listArrived());
    QVERIFY(child<QPushButton>(dialog, "pbOk")->isHidden());
    QVERIFY(child<QLineEdit>(dialog, "leDrive")->isReadOnly());
    // A check box has no read-only state as a line edit has, so the mouse is made to pass through
    // it.
    QVERIFY(
        child<QCheckBox>(dialog, "cbTime")->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The port choice still shows the other ports.
    QVERIFY(!child<QComboBox>(dialog, "cbCommunicationPort")
                 ->testAttribute(Qt::WA_TransparentForMouseEvents));
    dialog.okClicked();
    QVERIFY(link.requestsSoFar(192).isEmpty());
}

void tst_CommunicatorSettings::checksEveryTypedField()
{
    SettingsLink link;
    QVERIFY(link.client);
    link.lists.insert(s("MODEM"), modemList);
    link.lists.insert(s("COMMUNICATOR"), communicatorList);
    // The dialog's class is passed as a template argument and no dialog is built here, so both
    // lists must be filed before this call.
    checkTypedFields<CommunicatorSettings>(link, "pbOk");
}

/// Two notches over the baud rate of the General Port Settings, which the user did not pick:
/// it stays, and OK sends nothing. Showing another port is no change.
void tst_CommunicatorSettings::theWheelOverABoxNobodyPickedChangesNothing()
{
    WheelFilter::install(); // as the program's main does
    SettingsLink link;
    QVERIFY(link.client);
    link.lists.insert(s("MODEM"), modemList);
    link.lists.insert(s("COMMUNICATOR"), communicatorList);
    CommunicatorSettings dialog(link.at(0), true);
    QTRY_VERIFY(dialog.listArrived());
    // Port 2 is in use (port 1 is not, and its controls are off).
    child<QComboBox>(dialog, "cbCommunicationPort")->setCurrentIndex(1);
    auto *baud = child<QComboBox>(dialog, "cbPortBaudrate");
    QVERIFY(baud->isEnabled());
    // A control on a page that is not current stays invisible even in a shown window. Every stack
    // that holds the box is turned to its page, which also covers stacks inside stacks.
    for (QStackedWidget *pages : dialog.findChildren<QStackedWidget *>()) {
        for (int page = 0; page < pages->count(); ++page) {
            if (pages->widget(page)->isAncestorOf(baud))
                pages->setCurrentIndex(page);
        }
    }
    QVERIFY(keytyping::showActive(&dialog));
    QVERIFY(baud->isVisible());
    // Without the focus the box counts as not picked, which is the case under test; a focused box
    // would make the result meaningless.
    QVERIFY(!baud->hasFocus());
    QVERIFY(wheelturning::turnDown(baud, 2));
    // This is the BAUDRATE2 of the list, so the two notches moved nothing.
    QCOMPARE(baud->currentText(), s("19200"));
    dialog.okClicked();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(link.requestsSoFar(192).isEmpty());
}

QTEST_MAIN(tst_CommunicatorSettings)
#include "tst_communicatorsettings.moc"
