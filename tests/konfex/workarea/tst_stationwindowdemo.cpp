// Copyright (c) Vistrel developers
// The station window logged on to the demo server.
#include "shell/konfex.h"
#include "shell/mainareahandler.h"
#include "shell/treeviewhandler.h"
#include "stations/stationwidget.h"
#include "stations/stationwizard.h"

#include "data/unsentedits.h"
#include "editors/configstationeditor.h"
#include "editors/progresswidget.h"
#include "editors/stationcolumns.h"
#include "net/requestrelay.h"

#include "konfexdemosession.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

// Works the station window of a Konfex logged on to the demo server, which stores what is sent and
// answers by itself. Both tests open station 1 through mainScreenFactory, find its boxes by object
// name and give the ScriptedPrompter its answers before the action that asks. One saves and
// reloads a sub-station in the window itself. The other changes the station by a different route
// while the window stays open with an unsent edit, then raises it again and expects the new value
// beside the untouched edit.
class tst_StationWindowDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminEditsTheSubStationsOfNoorderpolder();
    void raisedAgainItShowsTheStationAsTheServerNowHoldsIt_data();
    void raisedAgainItShowsTheStationAsTheServerNowHoldsIt();
};

void tst_StationWindowDemo::adminEditsTheSubStationsOfNoorderpolder()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    {
        ScriptedPrompter prompter;
        Konfex &window = *session.window;
        window.mainAreaHandler()->mainScreenFactory(s("1"), 6, true);
        auto *stack = window.findChild<QStackedWidget *>(s("stackedWidget"));
        auto *station = qobject_cast<StationWidget *>(stack->currentWidget());
        QVERIFY(station);
        auto *table = station->findChild<QTableWidget *>(s("tableWidget"));
        // The sub-stations come from the server after the window has opened, so the third row is
        // awaited before any item is read.
        QTRY_VERIFY(table->item(2, 1));
        QCOMPARE(table->item(0, 1)->text(), s("Stuw Noord"));
        // Noorderpolder pumps to Oosterkade.
        QTRY_COMPARE(station->findChild<QLineEdit *>(s("lePumpsToRefs"))->text(), s("2"));

        table->item(1, 2)->setText(s("Polderweg 21"));
        prompter.answerDialog(QMessageBox::Ok);
        station->findChild<QPushButton *>(s("enrollButton"))->click();
        QTRY_COMPARE(prompter.messages(), QStringList{s("Settings saved successfully")});
        // Gives the reload something to discard. Since the table now differs from what was saved,
        // getting "Polderweg 21" back shows that the server holds it.
        table->item(1, 2)->setText(s("typed over"));
        // The reload asks before it drops what was typed over.
        prompter.answerDialog(int(QMessageBox::Yes));
        station->findChild<QPushButton *>(s("reloadButton"))->click();
        QTRY_COMPARE(table->item(1, 2)->text(), s("Polderweg 21"));

        // scripts/konfex-screenshot runs this under Xvfb and names the file to save.
        const QString screenshot = KonfexDemoSession::screenshotFile();
        // Without a file name the test ends here, and no window has to be shown.
        if (!screenshot.isEmpty()) {
            station->setCurrentIndex(1);
            window.resize(1100, 700);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(window.grab().save(screenshot));
        }
    }
}

// xmlMode picks both the kind of server and the route of the change. box is the object name of the
// line edit in the station window where value must turn up.
void tst_StationWindowDemo::raisedAgainItShowsTheStationAsTheServerNowHoldsIt_data()
{
    QTest::addColumn<bool>("xmlMode");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::newRow("the wizard's init string") << false << s("leInitString") << s("ATZ;S0=1");
    QTest::newRow("a city enrolled in the XML station list") << true << s("leCity") << s("Pekela");
}

void tst_StationWindowDemo::raisedAgainItShowsTheStationAsTheServerNowHoldsIt()
{
    QFETCH(bool, xmlMode);
    QFETCH(QString, box);
    QFETCH(QString, value);
    using Kind = KonfexDemoSession::ServerKind;
    KonfexDemoSession session(xmlMode ? Kind::XmlConfigurations : Kind::Plain);
    QVERIFY(session.logOn());
    ScriptedPrompter prompter;
    Konfex &window = *session.window;
    konfex::MainAreaHandler &area = *window.mainAreaHandler();
    auto *stack = window.findChild<QStackedWidget *>(s("stackedWidget"));
    area.mainScreenFactory(s("1"), 6, true);
    auto *station = qobject_cast<StationWidget *>(stack->currentWidget());
    QVERIFY(station);
    auto *shown = station->findChild<QLineEdit *>(box);
    // If the box already held the value, the comparisons at the end would pass without any
    // refresh.
    QVERIFY(shown->text() != value);
    // A sub-station typed over and not sent: the refresh leaves it as it is.
    auto *subStations = station->findChild<QTableWidget *>(s("tableWidget"));
    QTRY_VERIFY(subStations->item(1, 2));
    subStations->item(1, 2)->setText(s("Polderweg 21"));
    QVERIFY(unsentedits::has(station));

    if (!xmlMode) {
        // Runs while stationWizard below has its dialog open, so the wizard is walked and accepted
        // before that call returns.
        prompter.answerDialog([&](QDialog &dialog) {
            auto &wizard = static_cast<StationWizard &>(dialog);
            wizard.restart();
            // nextId is -1 on the last page. next stays on a page that does not validate, so the
            // station's stored values must satisfy each page on the way.
            while (wizard.nextId() != -1)
                wizard.next();
            // Filled in after the walk, so that nothing a page sets up when it is entered can
            // replace the text.
            wizard.findChild<QLineEdit *>(s("leInitString"))->setText(value);
            wizard.accept();
            return wizard.result();
        });
        window.stationWizard(8, false, s("1"));
    } else {
        area.mainScreenFactory(s("Station List"), 0, false);
        auto *editor = qobject_cast<konfex::ConfigStationEditor *>(stack->currentWidget());
        QVERIFY(editor);
        // The edit below goes to row 0, which has to be the station whose window is open.
        QCOMPARE(editor->rowId(0), 1);
        editor->findChild<QTableWidget *>(s("tableWidget"))
            ->item(0, konfex::StationColumns::City)
            ->setText(value);
        // The answers are used in the order the dialogs come: first the question about the
        // changes, then the progress window.
        prompter.answerDialog(QMessageBox::Yes);
        prompter.answerDialog([](QDialog &dialog) {
            auto &progress = static_cast<konfex::ProgressWidget &>(dialog);
            // Waiting keeps the event loop running inside the dialog, which lets the server's
            // answers in. A timeout rejects the dialog instead of leaving the test hanging.
            if (!QTest::qWaitFor([&] { return progress.isFinished(); }))
                return int(QDialog::Rejected);
            return int(QDialog::Accepted);
        });
        QVERIFY(QMetaObject::invokeMethod(editor, "Doorvoeren"));
    }
    QTRY_VERIFY(!window.requestRelay().configurationActionsPending());
    // The box takes the new value before the station window is raised, so the refresh does not
    // depend on the raising.
    QTRY_COMPARE(shown->text(), value);

    // Raised again, not rebuilt: the change is there and so is what was typed.
    area.mainScreenFactory(s("1"), 6, true);
    QCOMPARE(stack->currentWidget(), station);
    QCOMPARE(shown->text(), value);
    QCOMPARE(subStations->item(1, 2)->text(), s("Polderweg 21"));
    // The refresh counts neither as sending nor as dropping the edit: the window still reports it
    // as unsent.
    QVERIFY(unsentedits::has(station));
}

QTEST_MAIN(tst_StationWindowDemo)
#include "tst_stationwindowdemo.moc"
