// Copyright (c) Vistrel developers
// The work area logged on to the demo server.
#include "shell/mainareahandler.h"
#include "shell/treeviewhandler.h"

#include "konfexdemosession.h"

#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>

class tst_WorkAreaDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminOpensTheStationOverview();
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

QTEST_MAIN(tst_WorkAreaDemo)
#include "tst_workareademo.moc"
