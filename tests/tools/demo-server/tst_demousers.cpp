// Copyright (c) Vistrel developers
// The user roles of the demo server in the operator display: its groups with a role per account
// type and the demo users where they hold one.
#include "demodisplaylogon.h"
#include "demoserver.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "testtext.h"
#include "users/usersarea.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

// Runs a display against the demo server as one user per test, logging on through the window's
// session and waiting until the user level rises above 0. An answer for a dialog is queued with
// the prompter before the call that opens it; the answer runs inside that call and leaves what it
// saw in local variables. The checks come after the call has returned, so a dialog that never
// appeared shows up as a variable still at its starting value.
class tst_DemoUsers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void theAdministratorSeesTheUserRoles();
    void theGuestIsLoggedOffAfterTheCountdown();
};

void tst_DemoUsers::theAdministratorSeesTheUserRoles()
{
    DemoDisplay demo;
    QVERIFY(demo.start(s("admin")));
    MainWindow &window = *demo.window;
    registerUsersArea(window);
    window.resize(1280, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.logOnSession().logInOrOut();
    QTRY_VERIFY(window.dataStore().userLevel() > 0);

    QStringList shown;
    QStringList listed;
    // Starts as true so that a run without the screenshot variable passes the check below.
    bool saved = true;
    demo.prompter.answerDialog([&](QDialog &dialog) {
        auto *tree = dialog.findChild<QTreeWidget *>(s("treeWidget"));
        auto *users = dialog.findChild<QListWidget *>(s("lwUsers"));
        // The roles come in after the dialog has opened. When none arrive, the early return leaves
        // both lists empty and the comparison of `listed` fails.
        if (!QTest::qWaitFor([&] { return tree->topLevelItemCount() > 0; }))
            return int(QDialog::Rejected);
        tree->expandAll();
        // Walks depth first, each parent before its children, so a group is followed by its first
        // role and then by that role's users: Polders, Administrator, admin.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            shown.append((*it)->text(0));
        for (int row = 0; row < users->count(); ++row)
            listed.append(users->item(row)->text());
        // `scripts/demo-screenshot --userroles` keeps a picture of the dialog.
        const QString screenshot = qEnvironmentVariable("VISTREL_SCREENSHOT");
        if (!screenshot.isEmpty()) {
            dialog.show();
            const bool exposed = QTest::qWaitForWindowExposed(&dialog);
            QCoreApplication::sendPostedEvents();
            saved = exposed && dialog.grab().save(screenshot);
        }
        return int(QDialog::Accepted);
    });
    window.moduleOpener().runDialog(ModuleDialog::UserRoles);
    QVERIFY(saved);
    QCOMPARE(listed, (QStringList{s("admin"), s("guest"), s("mechanic"), s("operator")}));
    // Noord follows Mechanic directly: a role without a demo user is still shown.
    QCOMPARE(shown.mid(0, 6), (QStringList{s("Polders"), s("Administrator"), s("admin"),
                                           s("Mechanic"), s("Noord"), s("Administrator")}));
    QVERIFY(shown.contains(s("Riolering")));
    QVERIFY(shown.contains(s("Zuid")));
}

void tst_DemoUsers::theGuestIsLoggedOffAfterTheCountdown()
{
    // Made before the display, so the idle time runs on a clock that only the test moves.
    FixedClock clock(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    DemoDisplay demo;
    QVERIFY(demo.start(s("guest")));
    MainWindow &window = *demo.window;
    registerUsersArea(window);
    window.logOnSession().logInOrOut();
    QTRY_VERIFY(window.dataStore().userLevel() > 0);

    QString countdown;
    demo.prompter.answerDialog([&countdown](QDialog &dialog) {
        countdown = QString::fromLatin1(dialog.metaObject()->className());
        // The dialog's own ticks, without waiting a minute.
        bool rejected = false;
        QObject::connect(&dialog, &QDialog::rejected, &dialog, [&rejected] { rejected = true; });
        // Counts 0 to 60 inclusive, 61 ticks. The result returned is the dialog's own: Rejected
        // only if it rejected itself during these ticks.
        for (int tick = 0; tick <= 60; ++tick)
            QMetaObject::invokeMethod(&dialog, "countDown");
        return rejected ? int(QDialog::Rejected) : int(QDialog::Accepted);
    });
    clock.advanceSeconds(6 * 60); // the guest's 5 idle minutes are over
    window.logOnSession().checkAutoLogOff();
    QCOMPARE(countdown, s("AutoLogOff"));
    QTRY_COMPARE(window.dataStore().userLevel(), 0);
}

QTEST_MAIN(tst_DemoUsers)
#include "tst_demousers.moc"
