// Copyright (c) Vistrel developers
// The settings of the server programs against the demo server: what a save sends is what the
// next opening shows.
#include "konfexdemosession.h"

#include "settings/alarmhandlersettings.h"
#include "settings/autoreportwidget.h"
#include "settings/communicatorsettings.h"
#include "settings/programparamdialog.h"

#include "scriptedprompter.h"
#include "testtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

namespace settingsdemotest {

// Saves settings through the dialogs and the report page of a logged-on main window, then loads
// them again to see whether the demo server kept them. Each test starts its own KonfexDemoSession
// and reaches the server through that session's window. Lists arrive some time after a dialog or
// page is opened, so the tests wait with the QTRY macros before they read a field. Widgets are
// looked up by type and object name, which must match the forms: a lookup that finds nothing gives
// null.
template<typename T>
T *demoChild(const QWidget &widget, const char *name)
{
    return widget.findChild<T *>(QLatin1String(name));
}

} // namespace settingsdemotest

using namespace settingsdemotest;

class tst_SettingsDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminEditsTheCommunicatorSettings();
    void adminEditsTheAlarmHandlerAndPelgrinSettings();
    void adminSavesAnAutomaticReport();
};

// Changes the host and one check box, then reads them in a second dialog. The Lumacom box, left
// alone, shows that saving keeps what was not edited.
void tst_SettingsDemo::adminEditsTheCommunicatorSettings()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    Konfex &window = *session.window;
    {
        konfex::CommunicatorSettings dialog(&window.requestRelay(), true, &window);
        QTRY_VERIFY(dialog.listArrived());
        QCOMPARE(demoChild<QLineEdit>(dialog, "leHost")->text(), s("tarnel-demo"));
        demoChild<QListWidget>(dialog, "listWidget")->setCurrentRow(2);
        QCOMPARE(demoChild<QComboBox>(dialog, "cbPort")->currentText(), s("COM2 (Modem)"));
        QCOMPARE(demoChild<QComboBox>(dialog, "cbModemType")->currentText(), s("Hayes"));
        QVERIFY(demoChild<QCheckBox>(dialog, "cbLumacom")->isChecked());
        // With a screenshot file named, the test only takes the picture and ends here: nothing is
        // saved and the second dialog is never opened.
        if (!KonfexDemoSession::screenshotFile().isEmpty()) {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QVERIFY(dialog.grab().save(KonfexDemoSession::screenshotFile()));
            return;
        }
        demoChild<QCheckBox>(dialog, "cbTBox")->setChecked(true);
        demoChild<QLineEdit>(dialog, "leHost")->setText(s("tarnel-two"));
        QTest::mouseClick(demoChild<QPushButton>(dialog, "pbOk"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    konfex::CommunicatorSettings again(&window.requestRelay(), true, &window);
    // Waiting for the new host text doubles as the wait for the list, so the check boxes below can
    // be read at once.
    QTRY_COMPARE(demoChild<QLineEdit>(again, "leHost")->text(), s("tarnel-two"));
    QVERIFY(demoChild<QCheckBox>(again, "cbLumacom")->isChecked());
    QVERIFY(demoChild<QCheckBox>(again, "cbTBox")->isChecked());
    QVERIFY(demoChild<QCheckBox>(again, "cbModbus")->isChecked());
}

void tst_SettingsDemo::adminEditsTheAlarmHandlerAndPelgrinSettings()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    Konfex &window = *session.window;
    {
        konfex::AlarmHandlerSettings dialog(&window.requestRelay(), true, &window);
        QTRY_VERIFY(dialog.listArrived());
        QCOMPARE(demoChild<QComboBox>(dialog, "cbPort")->currentText(), s("COM2 (Modem)"));
        demoChild<QCheckBox>(dialog, "cbDebug")->setChecked(true);
        dialog.okClicked();
    }
    konfex::AlarmHandlerSettings again(&window.requestRelay(), true, &window);
    QTRY_VERIFY(again.listArrived());
    QVERIFY(demoChild<QCheckBox>(again, "cbDebug")->isChecked());

    // The Pelgrin list makes its round through the main window.
    ScriptedPrompter prompter;
    QString shownHost;
    // Notes the host as the server sent it before overwriting it, so the second round shows what
    // the first one stored. Without the field the dialog is rejected and shownHost keeps its old
    // text, which makes the waiting comparison fail.
    const auto edit = [&shownHost](QDialog &dialog) {
        auto *host = dialog.findChild<QLineEdit *>(s("MAIL-SMTPHOST"));
        if (!host)
            return int(QDialog::Rejected);
        shownHost = host->text();
        host->setText(s("smtp.other.example"));
        return int(QDialog::Accepted);
    };
    prompter.answerDialog(edit);
    window.requestPelgrinParam();
    QTRY_COMPARE(shownHost, s("smtp.waterschap.example"));
    prompter.answerDialog(edit);
    window.requestPelgrinParam();
    QTRY_COMPARE(shownHost, s("smtp.other.example"));
}

void tst_SettingsDemo::adminSavesAnAutomaticReport()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    Konfex &window = *session.window;
    window.showAutoReportSettings();
    auto *stack = window.findChild<QStackedWidget *>(s("stackedWidget"));
    konfex::AutoReportWidget *page = nullptr;
    // The assignment is repeated on every try, so page stays null until the report page is the
    // current one.
    QTRY_VERIFY((page = qobject_cast<konfex::AutoReportWidget *>(stack->currentWidget())));
    auto *table = page->findChild<QTableWidget *>();
    QTRY_COMPARE(table->rowCount(), 4);
    QCOMPARE(table->item(3, 1)->text(), s("Gemaal Noorderpolder"));
    QCOMPARE(table->item(3, konfex::AutoReportWidget::WeeklyColumn)->checkState(), Qt::Unchecked);
    table->item(3, konfex::AutoReportWidget::WeeklyColumn)->setCheckState(Qt::Checked);
    ScriptedPrompter prompter;
    prompter.answerDialog(QMessageBox::Yes);
    page->Bewaren();
    // The list of messages may still be short while this waits; value(1) then gives an empty text
    // instead of reading past the end.
    QTRY_COMPARE(prompter.messages().value(1), s("Settings saved successfully"));
    page->resetTableView();
    // Unchecked by hand after the reload is asked for, so that the check mark can return only with
    // the state the server stored.
    table->item(3, konfex::AutoReportWidget::WeeklyColumn)->setCheckState(Qt::Unchecked);
    QTRY_COMPARE(table->item(3, konfex::AutoReportWidget::WeeklyColumn)->checkState(), Qt::Checked);
}

QTEST_MAIN(tst_SettingsDemo)
#include "tst_settingsdemo.moc"
