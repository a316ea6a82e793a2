// Copyright (c) Vistrel developers
// The work area logged on to the demo server.
#include "shell/konfex.h"
#include "shell/mainareahandler.h"
#include "shell/treeviewhandler.h"

#include "core/inifile.h"

#include "demoserver.h"

#include <QDir>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

class tst_WorkAreaDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminOpensTheStationOverview();
};

void tst_WorkAreaDemo::adminOpensTheStationOverview()
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    DemoServer server;
    server.setConfigurationProgram(true);
    QVERIFY(server.listen(0));
    {
        IniFile ini(QStringLiteral("konfex.ini"));
        ini.setValue(QStringLiteral("TCPIPPort"), server.port());
        ini.setValue(QStringLiteral("TCPIPAddress"), QStringLiteral("127.0.0.1"));
        QVERIFY(ini.save());
    }
    {
        Konfex window;
        window.setLoginRunner([](Konfex &, QString *name, QString *password) {
            *name = QStringLiteral("admin");
            *password = QStringLiteral("admin");
            return true;
        });
        window.logInLogOut();
        QTRY_VERIFY(window.treeViewHandler()->stationItem(4));
        window.mainAreaHandler()->mainScreenFactory(QStringLiteral("Overview"), 0, false);
        auto *stack = window.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        QVERIFY(stack->currentWidget());
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("Overview"));
        auto *view = stack->currentWidget()->findChild<QTableView *>();
        QCOMPARE(view->model()->rowCount(), 4);
        // scripts/konfex-screenshot runs this under Xvfb and names the file to save.
        const QString screenshot = qEnvironmentVariable("KONFEX_SCREENSHOT");
        if (!screenshot.isEmpty()) {
            window.resize(1100, 700);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(window.grab().save(screenshot));
        }
    }
    QDir::setCurrent(previous);
}

QTEST_MAIN(tst_WorkAreaDemo)
#include "tst_workareademo.moc"
