// Copyright (c) Vistrel developers
// The user administration of the demo server in the operator display: the demo users listed,
// an account added there that can then log on, and no dialog for an operator without the right.
#include "demoserver.h"
#include "demouseraccounts.h"
#include "demousers.h"

#include "data/dbmemory.h"
#include "logcapture.h"
#include "scriptedprompter.h"
#include "shell/logonsession.h"
#include "shell/mainwindow.h"
#include "shell/moduleopener.h"
#include "testtext.h"
#include "users/useraccountdialogs.h"
#include "users/usersarea.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

/// Logs the user on to the demo server in a display of its own; false when that fails.
bool logOnToDemo(MainWindow &window, ScriptedPrompter &prompter, const QString &name,
                 const QString &password)
{
    prompter.answerDialog([name, password](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(s("Naam"))->setText(name);
        dialog.findChild<QLineEdit *>(s("Wachtwoord"))->setText(password);
        return int(QDialog::Accepted);
    });
    registerUsersArea(window);
    window.logOnSession().logInOrOut();
    return QTest::qWaitFor([&] { return window.dataStore().userLevel() > 0; });
}

/// In the open user administration: waits for the four demo users, presses Add User and waits
/// for the new one, whose name and password `answerNewbie` types; false when either does not
/// come.
bool addUserInDialog(QDialog &dialog)
{
    auto *users = dialog.findChild<QListWidget *>(s("lwUsers"));
    if (!QTest::qWaitFor([&] { return users->count() == 4; }))
        return false;
    dialog.findChild<QPushButton *>(s("pbAddUser"))->click();
    return QTest::qWaitFor([&] { return users->count() == 5; });
}

/// The Add User dialog is answered with "newbie" and its password "Start_1".
void answerNewbie(ScriptedPrompter &prompter)
{
    prompter.answerDialog([](QDialog &dialog) {
        auto &add = static_cast<AddUser &>(dialog);
        add.leUserName->setText(s("newbie"));
        add.leUserPassword->setText(s("Start_1"));
        return int(QDialog::Accepted);
    });
}

QString demoIni(const QTemporaryDir &folder, quint16 port)
{
    const QString ini = folder.filePath(s("vistrel.ini"));
    QFile file(ini);
    if (file.open(QIODevice::WriteOnly))
        file.write("TCPIPAddress=127.0.0.1\nTCPIPPort=" + QByteArray::number(port) + "\n");
    return ini;
}

} // namespace

class tst_DemoUserAdmin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void theAdministratorAddsAUserWhoCanLogOn();
    void aNewUserOfTypeUserGetsThatTypesRights_data();
    void aNewUserOfTypeUserGetsThatTypesRights();
    void aNewAccountKeepsTheWindowItChose_data();
    void aNewAccountKeepsTheWindowItChose();
    void withoutTheRightNothingOpens();
};

void tst_DemoUserAdmin::theAdministratorAddsAUserWhoCanLogOn()
{
    DemoServer server;
    QVERIFY(server.listen(0));
    QTemporaryDir folder;
    const QString ini = demoIni(folder, server.port());
    ScriptedPrompter prompter;
    MainWindow window({s("Vistrel"), s("-f:") + ini}, MainWindow::LogOn::Later);
    window.resize(1280, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(logOnToDemo(window, prompter, s("admin"), s("admin")));

    QStringList listed;
    QString shownName;
    bool saved = true;
    prompter.answerDialog([&](QDialog &dialog) {
        if (!addUserInDialog(dialog))
            return int(QDialog::Rejected);
        auto *users = dialog.findChild<QListWidget *>(s("lwUsers"));
        for (int row = 0; row < users->count(); ++row)
            listed.append(users->item(row)->text());
        shownName = dialog.findChild<QLabel *>(s("laUserName"))->text();
        // `scripts/demo-screenshot --usersettings` keeps a picture of the dialog.
        const QString screenshot = qEnvironmentVariable("VISTREL_SCREENSHOT");
        if (!screenshot.isEmpty()) {
            dialog.show();
            QCoreApplication::sendPostedEvents();
            saved = QTest::qWaitForWindowExposed(&dialog) && dialog.grab().save(screenshot);
        }
        return int(QDialog::Accepted);
    });
    answerNewbie(prompter);
    window.moduleOpener().runDialog(ModuleDialog::UserSettings);
    QVERIFY(saved);
    QCOMPARE(listed,
             (QStringList{s("admin"), s("operator"), s("mechanic"), s("guest"), s("newbie")}));
    QCOMPARE(shownName, s("newbie"));

    MainWindow second({s("Vistrel"), s("-f:") + ini}, MainWindow::LogOn::Later);
    QVERIFY(logOnToDemo(second, prompter, s("newbie"), s("Start_1")));
    QCOMPARE(second.dataStore().userLevel(), 1);
    QVERIFY(!second.dataStore().hasPrivilege(21, 1));
}

void tst_DemoUserAdmin::aNewUserOfTypeUserGetsThatTypesRights_data()
{
    QTest::addColumn<bool>("configurationProgram");
    QTest::newRow("the display's demo server") << false;
    QTest::newRow("the configuration program's demo server") << true;
}

void tst_DemoUserAdmin::aNewUserOfTypeUserGetsThatTypesRights()
{
    QFETCH(bool, configurationProgram);
    LogCapture log;
    DemoServer server;
    server.setConfigurationProgram(configurationProgram);
    QVERIFY(server.listen(0));
    QTemporaryDir folder;
    const QString ini = demoIni(folder, server.port());
    ScriptedPrompter prompter;
    MainWindow window({s("Vistrel"), s("-f:") + ini}, MainWindow::LogOn::Later);
    QVERIFY(logOnToDemo(window, prompter, s("admin"), s("admin")));

    // Added, then given the account type "User" in the dialog that says the privileges follow.
    bool typed = false;
    prompter.answerDialog([&](QDialog &dialog) {
        if (!addUserInDialog(dialog))
            return int(QDialog::Rejected);
        const int changes = server.requests(172).size();
        dialog.findChild<QPushButton *>(s("pbChangeAccountType"))->click();
        typed = QTest::qWaitFor([&] {
            return server.requests(172).size() == changes + 1 &&
                   dialog.findChild<QLabel *>(s("laAccountType"))->text() == s("User");
        });
        return int(QDialog::Accepted);
    });
    answerNewbie(prompter);
    prompter.answerDialog([](QDialog &dialog) {
        auto &change = static_cast<ChangeUserAccountType &>(dialog);
        for (QRadioButton *type : change.findChildren<QRadioButton *>()) {
            if (type->text() == s("User"))
                type->setChecked(true);
        }
        change.pbOk->click();
        return dialog.result();
    });
    window.moduleOpener().runDialog(ModuleDialog::UserSettings);
    QVERIFY(typed);

    MainWindow second({s("Vistrel"), s("-f:") + ini}, MainWindow::LogOn::Later);
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    QVERIFY(logOnToDemo(second, prompter, s("newbie"), s("Start_1")));
    // The window the demo's own "User" account sees: the station tree, the status information,
    // the alarm bar and the Overview, not an empty grey area.
    // The docks are enabled once the session is shown, after the log-on answer.
    QTRY_VERIFY(second.dock(MainWindow::Dock::StatusInfo)->isEnabled());
    QVERIFY(second.dock(MainWindow::Dock::Treeview)->isVisible());
    QVERIFY(second.dock(MainWindow::Dock::StatusInfo)->isVisible());
    const UserRecord &newbie = second.dataStore().user();
    QVERIFY(newbie.showAlarmBar() != 0);
    QVERIFY(newbie.showStationGraph());
    // The type's rights, read and write; the administrator's are not among them.
    const QMap<int, int> userType = DemoUsers::accountLevels().value(2);
    QVERIFY(!userType.isEmpty());
    for (auto it = userType.cbegin(); it != userType.cend(); ++it)
        QVERIFY2(second.dataStore().hasPrivilege(it.key(), it.value() & 2 ? 2 : 1),
                 qPrintable(QString::number(it.key())));
    QVERIFY(!second.dataStore().hasPrivilege(21, 1));
    // What was sent is in the log, the password is not.
    QVERIFY(!log.lines.filter(s("request 172 from client")).isEmpty());
    QVERIFY(log.lines.filter(s("Start_1")).isEmpty());
}

void tst_DemoUserAdmin::aNewAccountKeepsTheWindowItChose_data()
{
    // Sent: tree, status information, alarm bar, Overview; stored: the same four.
    QTest::addColumn<QVector<int>>("sent");
    QTest::addColumn<QVector<int>>("stored");
    QTest::newRow("a new record's defaults")
        << QVector<int>{0, 0, 0, 0} << QVector<int>{1, 1, 1, 1};
    QTest::newRow("only the status information")
        << QVector<int>{0, 1, 0, 0} << QVector<int>{0, 1, 0, 0};
    QTest::newRow("only the Overview") << QVector<int>{0, 0, 0, 1} << QVector<int>{0, 0, 0, 1};
}

void tst_DemoUserAdmin::aNewAccountKeepsTheWindowItChose()
{
    QFETCH(QVector<int>, sent);
    QFETCH(QVector<int>, stored);
    UserRecord record;
    record.setName(s("piet"));
    record.setPassword(s("Welkom12"));
    record.setShowTreeview(sent[0]);
    record.setShowStatusInfo(sent[1]);
    record.setShowAlarmBar(sent[2]);
    record.setShowStationGraph(sent[3] != 0);
    DemoUserAccounts accounts;
    const DemoUserAccounts::Stored answer =
        accounts.updateUser(1, record.toString(), DemoUsers::accountLevels());
    QCOMPARE(answer.first, qint16(1));
    UserRecord back;
    QVERIFY(back.fromString(answer.second));
    QCOMPARE((QVector<int>{back.showTreeview(), back.showStatusInfo(), back.showAlarmBar(),
                           int(back.showStationGraph())}),
             stored);
}

void tst_DemoUserAdmin::withoutTheRightNothingOpens()
{
    DemoServer server;
    QVERIFY(server.listen(0));
    QTemporaryDir folder;
    ScriptedPrompter prompter;
    MainWindow window({s("Vistrel"), s("-f:") + demoIni(folder, server.port())},
                      MainWindow::LogOn::Later);
    QVERIFY(logOnToDemo(window, prompter, s("guest"), s("guest")));
    prompter.clear();
    window.moduleOpener().runDialog(ModuleDialog::UserSettings);
    QCOMPARE(prompter.questions().size(), 1);
    QVERIFY(prompter.questions().first().kind != s("UserSettings"));
    QCOMPARE(prompter.messages(),
             QStringList{s("You have no right to see or change user accounts.")});
}

QTEST_MAIN(tst_DemoUserAdmin)
#include "tst_demouseradmin.moc"
