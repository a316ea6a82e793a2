// Copyright (c) Vistrel developers
// The configuration program logged on to the demo server.
#include "konfexdemosession.h"

#include <QAction>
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
    using Kind = KonfexDemoSession::ServerKind;
    KonfexDemoSession session(configurations ? Kind::XmlConfigurations : Kind::Plain, 6);
    QVERIFY(session.logOn());
    {
        Konfex &window = *session.window;
        konfex::TreeViewHandler *tree = window.treeViewHandler();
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
        const QString screenshot = KonfexDemoSession::screenshotFile();
        if (!screenshot.isEmpty() && !configurations) {
            window.resize(1100, 700);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.findChild<QTreeWidget *>(QStringLiteral("treeStation"))->expandAll();
            QVERIFY(window.grab().save(screenshot));
        }
    }
}

QTEST_MAIN(tst_KonfexDemo)
#include "tst_konfexdemo.moc"
