// Copyright (c) Vistrel developers
#include "shell/login.h"

#include "fieldwalk.h"
#include "scriptedprompter.h"
#include "shell/displaysettings.h"
#include "shell/logonsession.h"
#include "shell/mainwindow.h"
#include "workingfolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

// Drives the Login dialog through its named child widgets and checks the settings, the session and
// the dialog's own getters. A test writes its ini files into a fresh working folder, then creates
// the main window that reads them, adjusts the session or settings if needed, and only then
// creates the dialog. That order matters, because the dialog fills its fields from the window when
// it is built.
class tst_Login : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fillsNameAndPasswordAsTheLastLogOnLeftThem_data();
    void fillsNameAndPasswordAsTheLastLogOnLeftThem();
    void masksThePasswordAndLimitsItsLength();
    void storesTheServerOrTheAlternateServer_data();
    void storesTheServerOrTheAlternateServer();
    void expandsToTheSettingsOnRequest();
    void switchesConfiguration();
    void testsWhetherAServerAcceptsAConnection();
    void withoutAMainWindowOnlyAccepts();
    void storesNoServerFieldItCannotUse();

private:
    // Writes an ini file under a name relative to the current folder, so it must run after init
    // has entered the temporary folder.
    void writeIni(const QByteArray &text, const QString &name = QStringLiteral("vistrel.ini"));
    std::unique_ptr<MainWindow> makeWindow();
    // Finds a child widget by type and object name. The names are part of what these tests rely
    // on: renaming a widget in the dialog breaks them at the assertion in debug builds.
    template<typename T>
    static T *field(const Login &dialog, const char *name)
    {
        T *found = dialog.findChild<T *>(QLatin1String(name));
        Q_ASSERT(found);
        return found;
    }

    // Holds the folder the test runs in; it lives from init to cleanup, so no ini file carries
    // over to the next row or test.
    std::unique_ptr<WorkingFolder> m_folder;
};

void tst_Login::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isEntered());
}

void tst_Login::cleanup()
{
    m_folder.reset();
}

void tst_Login::writeIni(const QByteArray &text, const QString &name)
{
    QFile file(name);
    // Truncate lets a test replace an earlier file. The text is flushed when the QFile goes out of
    // scope, so the file is complete before the window is made.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

std::unique_ptr<MainWindow> tst_Login::makeWindow()
{
    // LogOn::Later leaves it to the test to prepare the session and settings and to create the
    // dialog itself.
    return std::make_unique<MainWindow>(QStringList{QStringLiteral("Vistrel")},
                                        MainWindow::LogOn::Later);
}

void tst_Login::fillsNameAndPasswordAsTheLastLogOnLeftThem_data()
{
    QTest::addColumn<bool>("remember");
    QTest::addColumn<QString>("lastError");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("focus");
    // With the name filled in, the password is the next thing to type, so the focus belongs there;
    // without a name it starts at Naam.
    QTest::newRow("remembered user") << true << ""
                                     << "jansen"
                                     << ""
                                     << "Wachtwoord";
    QTest::newRow("nothing remembered") << false << ""
                                        << ""
                                        << ""
                                        << "Naam";
    // After a lost connection the previous name and password come back, remembered or not.
    QTest::newRow("after a lost connection") << false << "The remote host closed the connection."
                                             << "jansen"
                                             << "geheim"
                                             << "";
}

void tst_Login::fillsNameAndPasswordAsTheLastLogOnLeftThem()
{
    QFETCH(bool, remember);
    QFETCH(QString, lastError);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, focus);
    // Both settings are written in each row, so LastUser is present even where it must not be
    // shown.
    writeIni(QByteArray("[Logon]\nLastUser=jansen\nRememberLastUser=") +
             (remember ? "true" : "false") + '\n');
    const auto window = makeWindow();
    window->logOnSession().setLastConnectionError(lastError);
    // The session has a password in each row. The first two rows expect an empty field all the
    // same, which shows that only the connection error brings it back.
    window->logOnSession().setPassword(QStringLiteral("geheim"));

    Login dialog(window.get());
    dialog.show();
    // The focus is read after the window has become active, because the window system may grant
    // activation some time after show.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    QCOMPARE(dialog.userName(), name);
    QCOMPARE(dialog.password(), password);
    // The row for the lost connection leaves the focus column empty and makes no demand on the
    // focus.
    if (!focus.isEmpty())
        QCOMPARE(dialog.focusWidget()->objectName(), focus);
}

void tst_Login::masksThePasswordAndLimitsItsLength()
{
    const auto window = makeWindow();
    Login dialog(window.get());
    auto *password = field<QLineEdit>(dialog, "Wachtwoord");

    // Twelve characters are typed and ten stay: "k" and "l" are dropped.
    QTest::keyClicks(password, QStringLiteral("abcdefghijkl"));

    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QCOMPARE(dialog.password(), QStringLiteral("abcdefghij"));
}

void tst_Login::storesTheServerOrTheAlternateServer_data()
{
    QTest::addColumn<bool>("redundancy");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("alternate");
    // The checkbox state from the ini file decides which server OK stores. Without redundancy the
    // main server becomes new.example:7001 and the alternate stays old.example:6000; with it the
    // main server stays main.example:6178 and the alternate becomes new-alt.example:7002.
    QTest::newRow("no alternate server") << false << "new.example:7001"
                                         << "old.example:6000";
    QTest::newRow("with an alternate server") << true << "main.example:6178"
                                              << "new-alt.example:7002";
}

void tst_Login::storesTheServerOrTheAlternateServer()
{
    QFETCH(bool, redundancy);
    QFETCH(QString, server);
    QFETCH(QString, alternate);
    // The same two keys occur twice: those above the section header describe the main server,
    // those under REDUNDANCY the alternate one.
    writeIni(QByteArray("TCPIPAddress=main.example\nTCPIPPort=6178\n[REDUNDANCY]\n"
                        "TCPIPAddress=old.example\nTCPIPPort=6000\nUseRDD=") +
             (redundancy ? "true" : "false") + '\n');
    const auto window = makeWindow();
    Login dialog(window.get());
    // One field of each server is checked before editing, to show that the dialog started from the
    // ini file and did not mix up the two sections.
    QCOMPARE(field<QLineEdit>(dialog, "ipAddress")->text(), QStringLiteral("main.example"));
    QCOMPARE(field<QLineEdit>(dialog, "leRDDPort")->text(), QStringLiteral("6000"));
    field<QLineEdit>(dialog, "Naam")->setText(QStringLiteral("pietersen"));
    // All four server fields are changed in both rows, so a field that keeps its old value in the
    // settings was left alone on purpose.
    field<QLineEdit>(dialog, "ipAddress")->setText(QStringLiteral("new.example"));
    field<QLineEdit>(dialog, "ipPort")->setText(QStringLiteral("7001"));
    field<QLineEdit>(dialog, "leRDDIPAddress")->setText(QStringLiteral("new-alt.example"));
    field<QLineEdit>(dialog, "leRDDPort")->setText(QStringLiteral("7002"));

    QTest::mouseClick(field<QPushButton>(dialog, "okButton"), Qt::LeftButton);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const DisplaySettings &settings = window->settings();
    QCOMPARE(settings.lastUser, QStringLiteral("pietersen"));
    // Address and port are compared as one text, so a new address stored with an old port also
    // fails.
    QCOMPARE(QStringLiteral("%1:%2").arg(settings.tcpipAddress).arg(settings.tcpipPort), server);
    QCOMPARE(QStringLiteral("%1:%2")
                 .arg(settings.alternateTcpipAddress)
                 .arg(settings.alternateTcpipPort),
             alternate);
    // Whatever OK stored, the log-on takes all four fields from the dialog.
    QCOMPARE(dialog.serverPort(), quint16(7001));
    QCOMPARE(dialog.alternateAddress(), QStringLiteral("new-alt.example"));
}

void tst_Login::expandsToTheSettingsOnRequest()
{
    writeIni("[REDUNDANCY]\nUseRDD=false\n");
    const auto window = makeWindow();
    // The session asks for the alternate server while the ini file has redundancy off; the ini
    // file has to win, as the checks on the checkbox below show.
    window->logOnSession().setUseAlternateServer(true);
    Login dialog(window.get());
    // isVisible is false for any child of a window that is not shown, so without this call the
    // checks for hidden widgets would prove nothing.
    dialog.show();
    auto *settings = field<QPushButton>(dialog, "settingsButton");
    auto *alternate = field<QCheckBox>(dialog, "cbUseRDDSetting");
    auto *server = field<QGroupBox>(dialog, "groupBox");
    QVERIFY(!server->isVisible());

    settings->click();
    QVERIFY(server->isVisible());
    QVERIFY(!field<QPushButton>(dialog, "applyButton")->isVisible());
    // Without an alternate server its choice stays hidden and off limits.
    QVERIFY(!alternate->isVisible());
    QVERIFY(!alternate->isEnabled());
    // One typed digit counts as a change, and that is what brings up the Apply button.
    QTest::keyClicks(field<QLineEdit>(dialog, "ipPort"), QStringLiteral("1"));
    QVERIFY(field<QPushButton>(dialog, "applyButton")->isVisible());

    // The same button folds the settings away again.
    settings->click();
    QVERIFY(!server->isVisible());
}

void tst_Login::switchesConfiguration()
{
    writeIni("TCPIPAddress=west.example\n");
    writeIni("TCPIPAddress=east.example\n[Logon]\nRememberLastUser=false\n",
             QStringLiteral("vistrel-East.ini"));
    // This file does not belong to the program's configurations, so the chooser must list two
    // entries and not three.
    writeIni("", QStringLiteral("other.ini"));
    const auto window = makeWindow();
    // The name and the remember flag are set in memory only. Switching to the East file, which has
    // RememberLastUser=false, must replace them, or the name would still be filled in.
    window->settings().lastUser = QStringLiteral("jansen");
    window->settings().rememberLastUser = true;
    Login dialog(window.get());
    auto *chooser = field<QComboBox>(dialog, "cbUseConfiguration");
    QCOMPARE(chooser->count(), 2);
    QCOMPARE(chooser->currentText(), QStringLiteral("vistrel"));
    // A password typed for one configuration must not survive the switch to another server.
    field<QLineEdit>(dialog, "Wachtwoord")->setText(QStringLiteral("geheim"));

    chooser->setCurrentIndex(chooser->findText(QStringLiteral("vistrel-East")));

    // The window itself has moved to the other file, so settings stored from now on belong to that
    // configuration.
    QCOMPARE(window->iniFileName(), QStringLiteral("./vistrel-East.ini"));
    QCOMPARE(field<QLineEdit>(dialog, "ipAddress")->text(), QStringLiteral("east.example"));
    QVERIFY(dialog.password().isEmpty());
    QVERIFY(dialog.userName().isEmpty());
}

void tst_Login::testsWhetherAServerAcceptsAConnection()
{
    // listen without a port number lets the system pick a free one, so the test does not depend on
    // a fixed port.
    QTcpServer listening;
    QVERIFY(listening.listen(QHostAddress::LocalHost));
    // Listening first and then closing yields a port number that was free a moment ago and where
    // nothing answers now. The number is read before close, since afterwards serverPort returns 0.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    writeIni("[REDUNDANCY]\nUseRDD=true\n");
    const auto window = makeWindow();
    Login dialog(window.get());
    // QIcon has no comparison of its own, so icons are compared by the images they draw at 16
    // pixels.
    const auto image = [](const QIcon &icon) { return icon.pixmap(16).toImage(); };
    auto *test = field<QPushButton>(dialog, "testConnection");
    auto *alternateTest = field<QPushButton>(dialog, "testRDDConnection");
    field<QLineEdit>(dialog, "ipAddress")->setText(QStringLiteral("127.0.0.1"));
    field<QLineEdit>(dialog, "ipPort")->setText(QString::number(listening.serverPort()));
    field<QLineEdit>(dialog, "leRDDIPAddress")->setText(QStringLiteral("127.0.0.1"));
    field<QLineEdit>(dialog, "leRDDPort")->setText(QString::number(closedPort));

    test->click();
    // The attempt to connect ends some time after the click, so the icon is polled.
    QTRY_COMPARE(image(test->icon()), image(QIcon(QStringLiteral(":/connection_ok"))));
    // The alternate group opens for editing once its server is chosen.
    field<QCheckBox>(dialog, "cbUseRDDSetting")->setChecked(true);
    alternateTest->click();
    QTRY_COMPARE(image(alternateTest->icon()), image(QIcon(QStringLiteral(":/disconnected"))));
}

void tst_Login::withoutAMainWindowOnlyAccepts()
{
    writeIni("TCPIPAddress=main.example\n");
    // Without a window there are no settings to read: the address stays empty although the ini
    // file has one, and no configuration is selected. OK must still close the dialog without
    // touching a window.
    Login dialog;
    QVERIFY(dialog.serverAddress().isEmpty());
    QCOMPARE(field<QComboBox>(dialog, "cbUseConfiguration")->currentIndex(), -1);

    field<QPushButton>(dialog, "okButton")->click();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_Login::storesNoServerFieldItCannotUse()
{
    writeIni("TCPIPAddress=main.example\nTCPIPPort=6178\n[REDUNDANCY]\nTCPIPAddress=alt.example\n"
             "TCPIPPort=6000\nUseRDD=true\n");
    const auto window = makeWindow();
    ScriptedPrompter prompter;
    Login dialog(window.get());
    int walked = 0;
    // The walk receives the typed fields and three callbacks: submit the dialog, fetch the message
    // it gave, and confirm that nothing was stored. It returns a description of the first problem,
    // or an empty text.
    const QString fault = fieldwalk::walk(
        dialog.typedFields(),
        [&] {
            // Messages of an earlier field are removed first, so that the one read afterwards
            // belongs to this click.
            prompter.clear();
            field<QPushButton>(dialog, "okButton")->click();
        },
        [&] { return prompter.messages().value(0); },
        [&] {
            // Rejected is also the result of a dialog that has not been closed, so this holds as
            // long as OK has not accepted it. The settings must still have the values from the ini
            // file.
            return dialog.result() == QDialog::Rejected &&
                   window->settings().tcpipAddress == QStringLiteral("main.example") &&
                   window->settings().tcpipPort == 6178 &&
                   window->settings().alternateTcpipPort == 6000;
        },
        &walked);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // A walk over no fields would report no fault either, so at least one field must have been
    // visited.
    QVERIFY(walked > 0);
    // A cleared port was stored as port 0, and Apply stores as OK does.
    field<QLineEdit>(dialog, "ipPort")->clear();
    // The whole list is compared below, so messages left from the walk have to go first.
    prompter.clear();
    field<QPushButton>(dialog, "applyButton")->click();
    QCOMPARE(prompter.messages(), QStringList{QStringLiteral("Port: a value is needed")});
    QCOMPARE(window->settings().tcpipPort, quint16(6178));
}

QTEST_MAIN(tst_Login)
#include "tst_login.moc"
