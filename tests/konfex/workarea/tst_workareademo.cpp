// Copyright (c) Vistrel developers
// The work area logged on to the demo server.
#include "shell/mainareahandler.h"
#include "shell/treeviewhandler.h"

#include "data/unsentedits.h"
#include "konfexdemosession.h"

#include <QStackedWidget>
#include <QTableWidget>
#include <QStandardItemModel>
#include <QTableView>

class tst_WorkAreaDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminOpensTheStationOverview();
    void unsentEditsAreListedUnderTheNamesTheUserSees_data();
    void unsentEditsAreListedUnderTheNamesTheUserSees();
};

void tst_WorkAreaDemo::adminOpensTheStationOverview()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    Konfex &window = *session.window;
    window.mainAreaHandler()->mainScreenFactory(QStringLiteral("Overview"), 0, false);
    auto *stack = window.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QVERIFY(stack->currentWidget());
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("Overview"));
    auto *view = stack->currentWidget()->findChild<QTableView *>();
    QCOMPARE(view->model()->rowCount(), 4);
    // The demo's station lines carry protocol and RTU ID: station 2 is plant number 2, node
    // number 2, shown as the station lists show it.
    QCOMPARE(view->model()->index(1, 1).data().toString(), QStringLiteral("MODBUS"));
    QCOMPARE(view->model()->index(1, 2).data().toString(), QStringLiteral("2/2"));
    // A station renamed while the overview is open shows its new name.
    StationRecord renamed = window.dataStore().station(QStringLiteral("2"));
    const QString oldName = renamed.name();
    renamed.setName(QStringLiteral("Gemaal Nieuw"));
    window.treeViewHandler()->ResponseStationList(0, 2, renamed.toCsvLine().toLatin1());
    QTRY_COMPARE(view->model()->index(1, 0).data().toString(), QStringLiteral("Gemaal Nieuw"));
    QCOMPARE(view->model()->rowCount(), 4);
    QVERIFY(oldName != renamed.name());
    // scripts/konfex-screenshot runs this under Xvfb and names the file to save.
    const QString screenshot = KonfexDemoSession::screenshotFile();
    if (!screenshot.isEmpty()) {
        window.resize(1100, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.grab().save(screenshot));
    }
}

void tst_WorkAreaDemo::unsentEditsAreListedUnderTheNamesTheUserSees_data()
{
    QTest::addColumn<bool>("xml");
    QTest::newRow("record mode") << false;
    QTest::newRow("XML configuration mode") << true;
}

/// The log-off question names every window that holds unsent edits as the tree shows it.
void tst_WorkAreaDemo::unsentEditsAreListedUnderTheNamesTheUserSees()
{
    QFETCH(bool, xml);
    using Kind = KonfexDemoSession::ServerKind;
    KonfexDemoSession session(xml ? Kind::XmlConfigurations : Kind::Plain);
    QVERIFY(session.logOn());
    Konfex &window = *session.window;
    konfex::MainAreaHandler &area = *window.mainAreaHandler();
    const QString station = window.treeViewHandler()->stationItem(2)->text(0);
    QVERIFY(station.startsWith(QStringLiteral("002 ")));
    // As the tree opens them: the station window at once, the configuration tabs once the
    // station's data came. Each is marked before the next fetch empties the area of unmarked
    // ones.
    const struct
    {
        int infoType;
        bool show;
        const char *className;
    } stationPages[] = {{6, true, "StationWidget"}, {8, false, "StationConfigTab"}};
    for (const auto &page : stationPages) {
        area.mainScreenFactory(QStringLiteral("2"), page.infoType, page.show);
        QTRY_VERIFY(area.findWindow(page.className, QStringLiteral("2")));
        QWidget *opened = area.findWindow(page.className, QStringLiteral("2"));
        if (qstrcmp(page.className, "StationWidget") == 0) {
            // Its rows come after it opens, and reading them sets its mark anew.
            const auto *rows = opened->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
            QVERIFY(rows);
            QTRY_VERIFY(rows->item(0, 1) && !rows->item(0, 1)->text().isEmpty());
        }
        unsentedits::mark(opened, true);
    }
    const QStringList tools{QStringLiteral("Station List"),
                            QStringLiteral("Automatic Report Settings"),
                            QStringLiteral("CIW Editor"), QStringLiteral("Block Settings"),
                            QStringLiteral("User Editor")};
    auto *stack = window.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    for (const QString &tool : tools) {
        area.mainScreenFactory(tool, 0, false);
        QCOMPARE(stack->currentWidget()->objectName(), tool);
        unsentedits::mark(stack->currentWidget(), true);
    }
    QStringList listed = area.windowsWithUnsentEdits();
    QStringList expected =
        tools + QStringList{station, station + QStringLiteral(" - Configuration")};
    listed.sort();
    expected.sort();
    QCOMPARE(listed, expected);
}

QTEST_MAIN(tst_WorkAreaDemo)
#include "tst_workareademo.moc"
