// Copyright (c) Vistrel developers
#include "settings/alarmhandlersettings.h"

#include "scriptedprompter.h"
#include "programsettingsfixture.h"
#include "testtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using konfex::AlarmHandlerSettings;

namespace alarmtest {

// Every key in the form the dialog writes back, but for the flag 2 of PRINTER-EMAIL; no
// PRINTER-BAUDRATE, so "300" shows.
const QByteArray alarmHandlerList =
    "NETWERK|DRIVE|D:|ROOTDIR|\\alarm|HOST|srv|MASTERALIVE|60|SLAVEALIVE|120|ALMEMLINDRIVE|D:"
    "|ALMEMLINROOTDIR|\\almem|SMSINDRIVE|D:|SMSINROOTDIR|\\sms;"
    "LOGING|DRIVE|D:|PATH|\\log;"
    "PRINTER|COM|3|INITSTRING|AT&F|MODEMTYPE||EMAIL|2|SMS|1|SMSDIRECT|0|MTC_COM|0|DEBUG|0"
    "|REDUNDANT|0|MASTER|1|DOORMELDEN|1;"
    "TESTALARM|AAN|1|TELEFOONNR|0612|TEXT|test|TEXTINFO|info;"
    "MODALARM_T2|WATCHDOG_AKTIEF|1|WATCHDOG_TIME|300;TELEFOONCENTRALE|SMS|+31;"
    "ALARMEN|BEVESTIGEN|1|BEVESTIG_ACK|0|BEVESTIG_POORT|0;"
    "STORINGEN|DIFFERENTIATIE|0|STANDAARDTEKST|1|DATUMLOKATIEMELDING|1|LOKATIEMELDINGDATUM|0"
    "|LOKATIEDATUMMELDING|0|ALARMDOORMELDENNEW|1|STARTSTOPDIENST|0"
    "|AFGEVALLENALARMENDOORMELDEN|0|HERSTELMELDING|Hersteld:;"
    "PHYSICAL|COM1|Standard port|COM2||COM3|modem|COM12|spare";

} // namespace alarmtest

using namespace alarmtest;
using namespace programsettings;

// Runs the alarm handler dialog against a scripted server that hands out a parameter list and
// records what comes back. A test puts the list into the link first, builds the dialog, waits
// until the list has arrived, edits widgets by object name, then checks the text of the 192
// update. That text holds only changed keys, grouped by section, so expected values are
// differences from the list. The order matters: the server looks the list up when the request
// arrives, and a list inserted later gets no answer.
class tst_AlarmHandlerSettings : public QObject
{
    Q_OBJECT
private slots:
    void loadsTheForm();
    void selectsPortAndBaudRate_data();
    void selectsPortAndBaudRate();
    void sendsOnlyWhatTheUserChanged_data();
    void sendsOnlyWhatTheUserChanged();
    void sendsNothingBeforeTheListOrWithoutChanges();
    void asksBeforeDroppingChanges();
    void keepsTheDialogOpenWhileTheLinkIsClosed();
    void refusesAliveTimesThatAreNoCount();
    void checksEveryTypedField();
    void fitsALowScreenWithAMessageOfThreeLines();
};

void tst_AlarmHandlerSettings::loadsTheForm()
{
    // The link must outlive the dialog, which keeps using the relay inside it; declared first, it
    // is destroyed last.
    SettingsLink link;
    QVERIFY(link.client);
    link.lists.insert(s("ALARMHANDLER"), alarmHandlerList);
    AlarmHandlerSettings dialog(link.at(0), true);
    // The answer comes in through the event loop, so the test has to spin it here; reading widgets
    // right after construction would find them unfilled.
    QTRY_VERIFY(dialog.listArrived());
    QComboBox *port = child<QComboBox>(dialog, "cbPort");
    QStringList items;
    for (int i = 0; i < port->count(); ++i)
        items.append(port->itemText(i));
    // The ports stand in text order, not in number order or the order of the list: COM12 comes
    // before COM2 because "1" sorts before "2". COM2 has an empty description and so gets no
    // brackets.
    QCOMPARE(items, (QStringList{s("Not used"), s("COM1 (Standard port)"), s("COM12 (spare)"),
                                 s("COM2"), s("COM3 (modem)")}));
    QCOMPARE(port->currentText(), s("COM3 (modem)"));
    QCOMPARE(child<QComboBox>(dialog, "cbBaudrate")->currentText(), s("300"));
    QVERIFY(child<QCheckBox>(dialog, "cbEmail")->isChecked()); // 2
    QCOMPARE(child<QLineEdit>(dialog, "leLogRootDir")->text(), s("\\log"));
    // The restore message can only be edited while restored alarms are reported, and the list has
    // AFGEVALLENALARMENDOORMELDEN at 0.
    QVERIFY(!child<QLineEdit>(dialog, "leRestoreAlarmMessage")->isEnabled());
    QVERIFY(child<QLineEdit>(dialog, "lePrinterPort")->isHidden());
}

// Each row gives the body of the PRINTER section and the texts both combo boxes must then show.
// The ports on offer are the same for each row: COM1 and COM3 with a description, COM2 without.
void tst_AlarmHandlerSettings::selectsPortAndBaudRate_data()
{
    QTest::addColumn<QByteArray>("printer");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("baudrate");
    QTest::newRow("port 3, 9600") << QByteArray("COM|3|BAUDRATE|9600") << s("COM3 (modem)")
                                  << s("9600");
    QTest::newRow("first rate ending with 200")
        << QByteArray("COM|1|BAUDRATE|200") << s("COM1 (Standard port)") << s("1200");
    QTest::newRow("port 0, no rate") << QByteArray("COM|0") << s("Not used") << s("300");
    // A missing COM key ends up at the same choice as COM|0.
    QTest::newRow("no port") << QByteArray("SMS|1") << s("Not used") << s("300");
    // A port without description is never found by its number.
    QTest::newRow("port 2 without description") << QByteArray("COM|2") << s("Not used") << s("300");
}

// Shows that what the combo boxes display may differ from what was received without counting as an
// edit. With "COM|0" no rate is received, "300" is displayed, and still nothing is pending.
void tst_AlarmHandlerSettings::selectsPortAndBaudRate()
{
    QFETCH(QByteArray, printer);
    QFETCH(QString, port);
    QFETCH(QString, baudrate);
    SettingsLink link;
    QVERIFY(link.client);
    // For the first row this makes "PRINTER|COM|3|BAUDRATE|9600;PHYSICAL|COM1|...": sections are
    // split by ";", and names, keys and values by "|".
    link.lists.insert(s("ALARMHANDLER"),
                      "PRINTER|" + printer + ";PHYSICAL|COM1|Standard port|COM2||COM3|modem");
    AlarmHandlerSettings dialog(link.at(0), true);
    QTRY_VERIFY(dialog.listArrived());
    QCOMPARE(child<QComboBox>(dialog, "cbPort")->currentText(), port);
    QCOMPARE(child<QComboBox>(dialog, "cbBaudrate")->currentText(), baudrate);
    // Neither is sent back unless the user changes it ("Not used" would go out as text).
    QCOMPARE(dialog.pendingChanges(), QString());
}

// An edit is a check box name, which flips the box, or "name=value" for a field or combo box.
// Edits are applied in the order given, and an empty update means that nothing may be sent.
void tst_AlarmHandlerSettings::sendsOnlyWhatTheUserChanged_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("update");
    QTest::newRow("one flag") << QStringList{s("cbDebug")} << s("PRINTER|DEBUG|1");
    // EMAIL is 2 in the list, which a check box can only show as ticked. Changing SMS from 1 to 0
    // must not send EMAIL along as 1, or the server's own value would be lost.
    QTest::newRow("a flag beside one of 2") << QStringList{s("cbSMS")} << s("PRINTER|SMS|0");
    QTest::newRow("two sections") << QStringList{s("leDrive=E:"), s("leRootDir=\\a"),
                                                 s("cbBaudrate=9600")}
                                  << s("NETWERK|DRIVE|E:|ROOTDIR|\\a;PRINTER|BAUDRATE|9600");
    // A port with a description goes out as its bare number, so "COM12 (spare)" becomes 12, the
    // form in which the list holds COM.
    QTest::newRow("port with description")
        << QStringList{s("cbPort=COM12 (spare)")} << s("PRINTER|COM|12");
    QTest::newRow("port not used") << QStringList{s("cbPort=Not used")} << s("PRINTER|COM|0");
    // Without a description the whole name goes out instead of the number.
    QTest::newRow("port without description")
        << QStringList{s("cbPort=COM2")} << s("PRINTER|COM|COM2");
    // The box is ticked first because the message field starts out disabled. Both keys differ from
    // the list afterwards, so both are sent.
    QTest::newRow("restore message")
        << QStringList{s("cbReportAlarmRestore"), s("leRestoreAlarmMessage=Back:")}
        << s("STORINGEN|AFGEVALLENALARMENDOORMELDEN|1"
             "|HERSTELMELDING|Back:");
    // Changes are judged by comparing the final value with the received one, not by whether a
    // field was touched: "srv" to "x" and back leaves nothing to send.
    QTest::newRow("changed back") << QStringList{s("leHost=x"), s("leHost=srv")} << QString();
    QTest::newRow("a number with blanks around it")
        << QStringList{s("leMasterAlive= 90 ")} << s("NETWERK|MASTERALIVE|90");
}

// All rows start from the same full list, so a key that turns up in the update without being
// edited shows at once as a difference.
void tst_AlarmHandlerSettings::sendsOnlyWhatTheUserChanged()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, update);
    SettingsLink link;
    QVERIFY(link.client);
    link.lists.insert(s("ALARMHANDLER"), alarmHandlerList);
    checkSentOnOk<AlarmHandlerSettings>(link, {0, 9}, edits, "okButton", update,
                                        s("ALARMHANDLER"));
}

// Covers two states in which OK may not send: a dialog whose list has not come, and a dialog
// opened without the write right. The single check of the 192 requests at the end counts for both,
// as they share one server.
void tst_AlarmHandlerSettings::sendsNothingBeforeTheListOrWithoutChanges()
{
    SettingsLink link;
    QVERIFY(link.client);
    {
        AlarmHandlerSettings dialog(link.at(0), true);
        // Waiting for the request proves that the dialog did ask. The link has no list yet, so the
        // server takes the request and gives no answer.
        QTRY_COMPARE(link.server.requests(190).size(), 1);
        QVERIFY(!child<QPushButton>(dialog, "okButton")->isEnabled());
        // Calling the slot directly goes round the disabled button. Rejected is also the result a
        // QDialog starts with, so this shows that the dialog was not accepted.
        dialog.okClicked();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    link.lists.insert(s("ALARMHANDLER"), alarmHandlerList);
    AlarmHandlerSettings dialog(link.at(0), false);
    QTRY_VERIFY(dialog.listArrived());
    // Without the write right: read-only, no OK, nothing sent by a call by name either.
    QVERIFY(child<QPushButton>(dialog, "okButton")->isHidden());
    QVERIFY(child<QLineEdit>(dialog, "leDrive")->isReadOnly());
    // Read-only stops typing but not setText(), so there is a real difference that okClicked() has
    // to hold back.
    child<QLineEdit>(dialog, "leDrive")->setText(s("Z:"));
    dialog.okClicked();
    QVERIFY(link.requestsSoFar(192).isEmpty());
}

// Cancel closes at once when nothing was edited; otherwise it asks, and only Yes drops the edit.
// No and Cancel must both leave the dialog as it was.
void tst_AlarmHandlerSettings::asksBeforeDroppingChanges()
{
    SettingsLink link;
    QVERIFY(link.client);
    link.lists.insert(s("ALARMHANDLER"), alarmHandlerList);
    AlarmHandlerSettings dialog(link.at(0), true);
    QTRY_VERIFY(dialog.listArrived());
    ScriptedPrompter prompter;
    dialog.cancelClicked(); // nothing changed: no question
    QVERIFY(prompter.questions().isEmpty());
    child<QCheckBox>(dialog, "cbAck")->setChecked(false);
    for (const int answer : {int(QMessageBox::No), int(QMessageBox::Cancel)}) {
        // The answer is set up before the call, because the question is asked and answered inside
        // cancelClicked().
        prompter.answerDialog(answer);
        dialog.cancelClicked();
        QVERIFY(!child<QCheckBox>(dialog, "cbAck")->isChecked()); // the edit stays
    }
    QCOMPARE(prompter.messages(), (QStringList{s("Your changes will be lost.\nAre you sure?"),
                                               s("Your changes will be lost.\nAre you sure?")}));
    prompter.answerDialog(QMessageBox::Yes);
    dialog.cancelClicked();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(link.requestsSoFar(192).isEmpty());
}

void tst_AlarmHandlerSettings::keepsTheDialogOpenWhileTheLinkIsClosed()
{
    SettingsLink link;
    QVERIFY(link.client);
    link.lists.insert(s("ALARMHANDLER"), alarmHandlerList);
    AlarmHandlerSettings dialog(link.at(0), true);
    QTRY_VERIFY(dialog.listArrived());
    // An edit is needed first, since without one OK would have nothing to send over the closed
    // link.
    child<QCheckBox>(dialog, "cbDebug")->setChecked(true);
    checkOkWithoutLink(link, dialog, s("PRINTER|DEBUG|1"));
}

// Two bad numbers and one good edit are entered together. OK must name both bad fields in one
// message and send none of the three, not even the valid host.
void tst_AlarmHandlerSettings::refusesAliveTimesThatAreNoCount()
{
    SettingsLink link;
    QVERIFY(link.client);
    link.lists.insert(s("ALARMHANDLER"), alarmHandlerList);
    AlarmHandlerSettings dialog(link.at(0), true);
    QTRY_VERIFY(dialog.listArrived());
    auto *master = child<QLineEdit>(dialog, "leMasterAlive");
    auto *slave = child<QLineEdit>(dialog, "leSlaveAlive");
    for (const auto &[edit, text] :
         {std::pair(master, s("abc")), std::pair(slave, s("99999999999"))}) {
        // Selecting first makes the typed keys replace the old value; otherwise 60 would become
        // "60abc" or similar. The keys go through the widget as a user's would, unlike setText().
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    child<QLineEdit>(dialog, "leHost")->setText(s("other"));
    QTest::mouseClick(child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    const QString shown = child<QLabel>(dialog, "lblMessage")->text();
    QVERIFY2(shown.contains(s("Master alive: \"abc\" is not a whole number")), qPrintable(shown));
    QVERIFY2(shown.contains(s("Slave alive: 99999999999 is outside")), qPrintable(shown));
    QVERIFY(link.requestsSoFar(192).isEmpty());
    // Nothing typed is lost; mended, the dialog sends.
    QCOMPARE(child<QLineEdit>(dialog, "leHost")->text(), s("other"));
    // The same dialog is used again, so the host edit from before the refusal must still go out
    // with the mended numbers.
    master->setText(s("30"));
    slave->setText(s("90"));
    QTest::mouseClick(child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QList<fake::ReceivedRequest> sent = link.requestsSoFar(192);
    // Exactly one update: the refused click left nothing behind.
    QCOMPARE(sent.size(), 1);
    // The keys follow the dialog's fixed order, not the order of editing: HOST was edited last
    // among the first three edits but comes first. At level 0 the payload travels unpacked.
    QCOMPARE(SettingsLink::update(sent.first()).first,
             QByteArray("NETWERK|HOST|other|MASTERALIVE|30|SLAVEALIVE|90"));
}

// The list has to be filled in beforehand, so that the fields are tested from received values. The
// dialog's OK button is handed over by its object name.
void tst_AlarmHandlerSettings::checksEveryTypedField()
{
    SettingsLink link;
    QVERIFY(link.client);
    link.lists.insert(s("ALARMHANDLER"), alarmHandlerList);
    checkTypedFields<AlarmHandlerSettings>(link, "okButton");
}

/// On a screen of 800 pixels the dialog, with a message of three lines under its pages, keeps
/// its buttons on the screen: the long alarm page scrolls instead of stretching the window.
void tst_AlarmHandlerSettings::fitsALowScreenWithAMessageOfThreeLines()
{
    constexpr int screenHeight = 800;
    // The window's title bar and a panel take their part of the screen.
    constexpr int frameAndPanel = 80;
    SettingsLink link;
    QVERIFY(link.client);
    link.lists.insert(s("ALARMHANDLER"), alarmHandlerList);
    AlarmHandlerSettings dialog(link.at(0), true);
    QTRY_VERIFY(dialog.listArrived());
    // Rows count from 0, so this brings up the second page before anything is measured.
    child<QListWidget>(dialog, "listWidget")->setCurrentRow(1);
    auto *message = child<QLabel>(dialog, "lblMessage");
    message->setText(s("First line of the message\nSecond line\nThird line"));
    // A hidden widget takes no room in a layout, so the label must be shown for its three lines to
    // count in the height.
    message->show();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The limit is 800 - 80 = 720 pixels. The minimum is checked apart from the real height below,
    // because a window that merely opens small enough could still be forced taller by its layout;
    // on failure the measured height is printed.
    QVERIFY2(dialog.minimumSizeHint().height() <= screenHeight - frameAndPanel,
             qPrintable(QString::number(dialog.minimumSizeHint().height())));
    QVERIFY(dialog.height() <= screenHeight - frameAndPanel);
}

// QTEST_MAIN supplies main() with a QApplication, which widgets need. The .moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_AlarmHandlerSettings)
#include "tst_alarmhandlersettings.moc"
