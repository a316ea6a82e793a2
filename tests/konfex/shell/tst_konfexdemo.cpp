// Copyright (c) Vistrel developers
// The configuration program logged on to the demo server.
#include "shell/konfex.h"
#include "shell/treeviewhandler.h"

#include "core/inifile.h"

#include "demoserver.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

class tst_KonfexDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminSeesTheStationsInTheirFolders_data();
    void adminSeesTheStationsInTheirFolders();
};

void tst_KonfexDemo::adminSeesTheStationsInTheirFolders_data()
{
    QTest::addColumn<bool>("configurations");
    QTest::newRow("station lines") << false;
    QTest::newRow("configurations of XML mode") << true;
}

void tst_KonfexDemo::adminSeesTheStationsInTheirFolders()
{
    QFETCH(bool, configurations);
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    DemoServer server;
    server.setConfigurationProgram(true);
    server.setDllKind(configurations);
    QVERIFY(server.listen(0));
    {
        IniFile ini(QStringLiteral("konfex.ini"));
        ini.setValue(QStringLiteral("TCPIPPort"), server.port());
        ini.setValue(QStringLiteral("TCPIPAddress"), QStringLiteral("127.0.0.1"));
        ini.setValue(QStringLiteral("Compressie"), 6);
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
        konfex::TreeViewHandler *tree = window.treeViewHandler();
        QTRY_VERIFY(tree->stationItem(4));
        const QStringList folders{QStringLiteral("Polders|Noord"), QStringLiteral("Polders|Noord"),
                                  QStringLiteral("Polders|Zuid"), QStringLiteral("Riolering")};
        for (int station = 1; station <= 4; ++station) {
            QTreeWidgetItem *item = tree->stationItem(station);
            QVERIFY(item);
            QCOMPARE(item->parent(), tree->groupItem(folders.at(station - 1)));
            QVERIFY(!item->child(0)->isDisabled());
        }
        QCOMPARE(window.dataStore().xmlMode(), configurations);
        QVERIFY(tree->toolItem(QStringLiteral("User Editor")));
        // scripts/konfex-screenshot runs this under Xvfb and names the file to save.
        const QString screenshot = qEnvironmentVariable("KONFEX_SCREENSHOT");
        if (!screenshot.isEmpty() && !configurations) {
            window.resize(1100, 700);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.findChild<QTreeWidget *>(QStringLiteral("treeStation"))->expandAll();
            QVERIFY(window.grab().save(screenshot));
        }
    }
    QDir::setCurrent(previous);
}

QTEST_MAIN(tst_KonfexDemo)
#include "tst_konfexdemo.moc"
