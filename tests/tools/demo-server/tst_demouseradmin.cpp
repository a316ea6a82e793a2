// Copyright (c) Vistrel developers
// The user administration of the demo server in the operator display: the demo users listed,
// an account added there that can then log on, and no dialog for an operator without the right.
#include "demoserver.h"

#include "data/dbmemory.h"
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
        auto *users = dialog.findChild<QListWidget *>(s("lwUsers"));
        if (!QTest::qWaitFor([&] { return users->count() == 4; }))
            return int(QDialog::Rejected);
        dialog.findChild<QPushButton *>(s("pbAddUser"))->click();
        if (!QTest::qWaitFor([&] { return users->count() == 5; }))
            return int(QDialog::Rejected);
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
    prompter.answerDialog([](QDialog &dialog) {
        auto &add = static_cast<AddUser &>(dialog);
        add.leUserName->setText(s("newbie"));
        add.leUserPassword->setText(s("Start_1"));
        return int(QDialog::Accepted);
    });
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
