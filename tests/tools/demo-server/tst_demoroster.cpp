// Copyright (c) Vistrel developers
#include "demodisplaylogon.h"
#include "demoroster.h"
#include "demoserver.h"

#include "data/dbmemory.h"
#include "roster/dutyrosterwidget.h"
#include "roster/rosterarea.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// Tests the demo duty roster on its own and through the display. The first test saves groups, a
// month and an alarm program into a DemoRoster and reads its tables back, which are told apart by
// their position in the list. The second logs on as admin, opens the roster window and then the
// alarm programming dialog, whose checks run inside the scripted answer.
class tst_DemoRoster : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keepsWhatTheDisplaySaves();
    void theDisplayShowsTheRoster();
};

void tst_DemoRoster::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DemoRoster::keepsWhatTheDisplaySaves()
{
    DemoRoster roster(QDate(2026, 3, 10));
    QList<QByteArray> tables = roster.tables();
    QCOMPARE(tables.size(), 6);
    QCOMPARE(tables.at(0).count(';'), 2); // three groups
    // The third field is the length of the month's text, 48 bytes a day: 31 * 48 = 1488 for March,
    // 30 * 48 = 1440 for the April text saved below.
    QVERIFY(tables.at(2).startsWith("202603|DG01.txt|1488|"));
    QVERIFY(tables.at(4).contains("NA|9|"));
    QCOMPARE(tables.at(5).count(';'), 9); // ten alarm codes

    roster.saveGroups(QStringLiteral("2|||||||||||||||||||||||||||;"));
    QVERIFY(roster.saveMonthText(QByteArray("202604|DG03.txt|1440|") + QByteArray(1440, '\1')));
    // A text without month, file name and length is refused.
    QVERIFY(!roster.saveMonthText("garbage"));
    roster.saveProgram(QStringLiteral("9|URG1|0|0; | | | ;5|A5|1001|0"));
    tables = roster.tables();
    QCOMPARE(tables.at(0).count(';'), 1);
    QVERIFY(tables.at(2).contains("202604|DG03.txt|1440|"));
    // Each row gains a first field, here NA for 9 and OK for 5. The blank row loses its spaces and
    // gains an empty field, so its three bars become four.
    QCOMPARE(tables.at(4), QByteArray("NA|9|URG1|0|0;||||;OK|5|A5|1001|0"));
}

void tst_DemoRoster::theDisplayShowsTheRoster()
{
    DemoDisplay demo;
    QVERIFY(demo.start(QStringLiteral("admin")));
    MainWindow &window = *demo.window;
    registerRosterArea(window);
    const bool screenshots = !demoShot(QString()).isEmpty();
    if (screenshots) {
        window.resize(1280, 800);
        window.show();
    }
    window.startLogOn();
    // The privilege arrives with the log-on, so the roster is opened only once it is there.
    QTRY_VERIFY(window.dataStore().hasPrivilege(16, 2));

    // The roster opens on the groups of the month, each row with its duties.
    QMetaObject::invokeMethod(&window, "OpenDienstRooster");
    QTRY_VERIFY(window.mdiArea()->activeSubWindow());
    auto *roster = qobject_cast<DutyRosterWidget *>(window.mdiArea()->activeSubWindow()->widget());
    QVERIFY(roster);
    auto *grid = roster->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QTRY_COMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->verticalHeaderItem(0)->text(), QStringLiteral("Storingsdienst"));
    QVERIFY(grid->item(0, 0) && grid->item(1, 0) && grid->item(2, 0));
    QTRY_COMPARE(roster->tables().rosterMembers.value(11).colour, QStringLiteral("#e6194b"));
    if (screenshots)
        QVERIFY(window.grab().save(demoShot(QStringLiteral("month"))));

    // The alarm programming table, with a group, a jump and a "No access" row.
    demo.prompter.answerDialog([screenshots](QDialog &dialog) {
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("al_code"));
        // The test macros return without a value when they fail, which a lambda returning int does
        // not allow; hence the inner lambda. A failure there still lets the dialog be closed.
        [&] {
            QCOMPARE(table->item(0, 0)->text(), QStringLiteral("1 / Hoog niveau"));
            QCOMPARE(table->item(0, 3)->text(), QStringLiteral("Storingsdienst"));
            QCOMPARE(table->item(0, 4)->text(), QStringLiteral("JUMP 101"));
            QCOMPARE(table->item(4, 0)->text(), QStringLiteral("No access"));
        }();
        if (screenshots) {
            dialog.show();
            [&] { QVERIFY(QTest::qWaitForWindowExposed(&dialog)); }();
            [&] { QVERIFY(dialog.grab().save(demoShot(QStringLiteral("alarmprogram")))); }();
        }
        return int(QDialog::Rejected);
    });
    roster->findChild<QPushButton *>(QStringLiteral("alarmgroepbutton"))->click();
    QCOMPARE(demo.prompter.questions().size(), 2);
}

QTEST_MAIN(tst_DemoRoster)
#include "tst_demoroster.moc"
