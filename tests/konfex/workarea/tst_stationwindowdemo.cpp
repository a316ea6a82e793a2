// Copyright (c) Vistrel developers
// The station window logged on to the demo server.
#include "shell/konfex.h"
#include "shell/mainareahandler.h"
#include "shell/treeviewhandler.h"
#include "stations/stationwidget.h"

#include "konfexdemosession.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

class tst_StationWindowDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminEditsTheSubStationsOfNoorderpolder();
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
        QTRY_VERIFY(table->item(2, 1));
        QCOMPARE(table->item(0, 1)->text(), s("Stuw Noord"));
        // Noorderpolder pumps to Oosterkade.
        QTRY_COMPARE(station->findChild<QLineEdit *>(s("lePumpsToRefs"))->text(), s("2"));

        table->item(1, 2)->setText(s("Polderweg 21"));
        prompter.answerDialog(QMessageBox::Ok);
        station->findChild<QPushButton *>(s("enrollButton"))->click();
        QTRY_COMPARE(prompter.messages(), QStringList{s("Settings saved successfully")});
        table->item(1, 2)->setText(s("typed over"));
        // The reload asks before it drops what was typed over.
        prompter.answerDialog(int(QMessageBox::Yes));
        station->findChild<QPushButton *>(s("reloadButton"))->click();
        QTRY_COMPARE(table->item(1, 2)->text(), s("Polderweg 21"));

        // scripts/konfex-screenshot runs this under Xvfb and names the file to save.
        const QString screenshot = KonfexDemoSession::screenshotFile();
        if (!screenshot.isEmpty()) {
            station->setCurrentIndex(1);
            window.resize(1100, 700);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(window.grab().save(screenshot));
        }
    }
}

QTEST_MAIN(tst_StationWindowDemo)
#include "tst_stationwindowdemo.moc"
