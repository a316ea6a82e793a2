// Copyright (c) Vistrel developers
// The station list editor logged on to the demo server: a renamed station, enrolled, comes back
// into the tree and the table through the server's answers.
#include "shell/konfex.h"
#include "shell/mainareahandler.h"
#include "shell/treeviewhandler.h"

#include "core/inifile.h"
#include "lists/csveditor.h"
#include "lists/stationlistmodel.h"

#include "demoserver.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include <QDir>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

class tst_StationListDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminEnrolsARenamedStation();
};

void tst_StationListDemo::adminEnrolsARenamedStation()
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    DemoServer server;
    server.setConfigurationProgram(true);
    QVERIFY(server.listen(0));
    {
        IniFile ini(s("konfex.ini"));
        ini.setValue(s("TCPIPPort"), server.port());
        ini.setValue(s("TCPIPAddress"), s("127.0.0.1"));
        QVERIFY(ini.save());
    }
    {
        Konfex window;
        window.setLoginRunner([](Konfex &, QString *name, QString *password) {
            *name = s("admin");
            *password = s("admin");
            return true;
        });
        window.logInLogOut();
        QTRY_VERIFY(window.treeViewHandler()->stationItem(4));
        window.mainAreaHandler()->mainScreenFactory(s("Station List"), 0, false);
        auto *stack = window.findChild<QStackedWidget *>(s("stackedWidget"));
        auto *editor = qobject_cast<CSVEditor *>(stack->currentWidget());
        QVERIFY(editor);
        StationListModel *model = editor->model();
        QCOMPARE(model->cell(1, 1), s("Gemaal Oosterkade"));

        ScriptedPrompter prompter;
        prompter.answerDialog(QMessageBox::Yes);
        model->setData(model->index(1, 1), s("Gemaal Oosterkade-West"));
        editor->Doorvoeren();
        QCOMPARE(prompter.questions().size(), 1);
        QCOMPARE(prompter.questions().first().text,
                 s("The following changes will be enrolled.\nAre you sure?"));
        QTRY_VERIFY(window.treeViewHandler()->stationItem(2)->text(0).endsWith(
            s("Gemaal Oosterkade-West")));
        QTRY_COMPARE(model->rowState(1), StationListModel::RowState::Stored);
        QTRY_VERIFY(!window.configurationActionsPending());
        QCOMPARE(server.network().stations().at(1).name, s("Gemaal Oosterkade-West"));
        // The editor's once-a-second check frees the enrol button when nothing is pending.
        auto *enroll = editor->findChild<QPushButton *>(s("enrollButton"));
        QTRY_VERIFY_WITH_TIMEOUT(enroll->isEnabled(), 3000);

        // scripts/konfex-screenshot runs this under Xvfb and names the file to save.
        const QString screenshot = qEnvironmentVariable("KONFEX_SCREENSHOT");
        if (!screenshot.isEmpty()) {
            window.resize(1280, 760);
            window.show();
            editor->table()->setCurrentIndex(model->index(1, 1));
            window.findChild<QTreeWidget *>()->expandAll();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(window.grab().save(screenshot));
        }
    }
    QDir::setCurrent(previous);
}

QTEST_MAIN(tst_StationListDemo)
#include "tst_stationlistdemo.moc"
