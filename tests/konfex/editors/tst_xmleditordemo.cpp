// Copyright (c) Vistrel developers
// The station list of XML configuration mode against the demo server: a changed station is
// enrolled and comes back through the server's report.
#include "shell/konfex.h"
#include "shell/mainareahandler.h"
#include "shell/treeviewhandler.h"

#include "core/inifile.h"
#include "demoserver.h"
#include "editors/configstationeditor.h"
#include "editors/progresswidget.h"
#include "editors/stationcolumns.h"
#include "scriptedprompter.h"

#include <QDir>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

class tst_XmlEditorDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminEnrolsAStationInXmlMode();
};

void tst_XmlEditorDemo::adminEnrolsAStationInXmlMode()
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    DemoServer server;
    server.setConfigurationProgram(true);
    server.setDllKind(true);
    QVERIFY(server.listen(0));
    {
        IniFile ini(QStringLiteral("konfex.ini"));
        ini.setValue(QStringLiteral("TCPIPPort"), server.port());
        ini.setValue(QStringLiteral("TCPIPAddress"), QStringLiteral("127.0.0.1"));
        ini.setValue(QStringLiteral("Compressie"), 6);
        QVERIFY(ini.save());
    }
    {
        ScriptedPrompter prompter;
        Konfex window;
        window.setLoginRunner([](Konfex &, QString *name, QString *password) {
            *name = QStringLiteral("admin");
            *password = QStringLiteral("admin");
            return true;
        });
        window.logInLogOut();
        QTRY_VERIFY(window.treeViewHandler()->stationItem(4));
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
        const QString screenshot = qEnvironmentVariable("KONFEX_SCREENSHOT");
        if (!screenshot.isEmpty()) {
            window.resize(1200, 750);
            window.show();
            table->setCurrentCell(1, konfex::StationColumns::City);
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(window.grab().save(screenshot));
        }
    }
    QDir::setCurrent(previous);
}

QTEST_MAIN(tst_XmlEditorDemo)
#include "tst_xmleditordemo.moc"
