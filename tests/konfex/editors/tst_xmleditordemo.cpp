// Copyright (c) Vistrel developers
// The station list of XML configuration mode against the demo server: a changed station is
// enrolled and comes back through the server's report.
#include "konfexdemosession.h"

#include "shell/mainareahandler.h"
#include "editors/configstationeditor.h"
#include "editors/progresswidget.h"
#include "editors/stationcolumns.h"
#include "scriptedprompter.h"

#include <QMessageBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

class tst_XmlEditorDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminEnrolsAStationInXmlMode();
};

void tst_XmlEditorDemo::adminEnrolsAStationInXmlMode()
{
    KonfexDemoSession session(KonfexDemoSession::ServerKind::XmlConfigurations, 6);
    QVERIFY(session.logOn());
    {
        ScriptedPrompter prompter;
        Konfex &window = *session.window;
        QVERIFY(window.dataStore().xmlMode());
        window.mainAreaHandler()->mainScreenFactory(QStringLiteral("Station List"), 0, false);
        auto *stack = window.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        auto *editor = qobject_cast<konfex::ConfigStationEditor *>(stack->currentWidget());
        QVERIFY(editor);
        auto *table = editor->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        QCOMPARE(table->rowCount(), 4);

        table->item(1, konfex::StationColumns::City)->setText(QStringLiteral("Pekela"));
        prompter.answerDialog(QMessageBox::Yes);
        bool succeeded = false;
        prompter.answerDialog([&](QDialog &dialog) {
            auto &progress = static_cast<konfex::ProgressWidget &>(dialog);
            succeeded = QTest::qWaitFor([&] { return progress.isFinished(); }) &&
                        progress.succeeded();
            return int(QDialog::Accepted);
        });
        QVERIFY(QMetaObject::invokeMethod(editor, "Doorvoeren"));
        QTRY_VERIFY(succeeded);
        const int station = editor->rowId(1);
        QTRY_COMPARE(window.dataStore().configStation(station).city(), QStringLiteral("Pekela"));
        QCOMPARE(table->item(1, konfex::StationColumns::City)->text(), QStringLiteral("Pekela"));

        // scripts/konfex-screenshot runs this under Xvfb and names the file to save.
        const QString screenshot = KonfexDemoSession::screenshotFile();
        if (!screenshot.isEmpty()) {
            window.resize(1200, 750);
            window.show();
            table->setCurrentCell(1, konfex::StationColumns::City);
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(window.grab().save(screenshot));
        }
    }
}

QTEST_MAIN(tst_XmlEditorDemo)
#include "tst_xmleditordemo.moc"
