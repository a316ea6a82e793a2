// Copyright (c) Vistrel developers
// The Login dialog: configurations of the working folder, the server settings it writes and the
// connection that OK needs.
#include "shell/konfex.h"
#include "shell/login.h"

#include "core/inifile.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString ascii(const char *value)
{
    return QString::fromLatin1(value);
}

/// A loopback port on which nothing listens.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace

class tst_KonfexLogin : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsTheConfigurationsOfTheWorkingFolder();
    void applyWritesThePortAsANumber();
    void okNeedsAReachableServer();
    void refusesAPortOutOfRange();
    void aTestAfterAFailedOkDoesNotAccept();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_previousFolder;
};

void tst_KonfexLogin::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(m_folder->path());
}

void tst_KonfexLogin::cleanup()
{
    QDir::setCurrent(m_previousFolder);
    m_folder.reset();
}

void tst_KonfexLogin::listsTheConfigurationsOfTheWorkingFolder()
{
    for (const char *name : {"konfex.ini", "konfex-b.ini", "other.ini", "konfex.txt"}) {
        QFile file(ascii(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(konfex::Login::iniFiles(),
             (QStringList{ascii("./konfex-b.ini"), ascii("./konfex.ini")}));
    konfex::Login dialog(QString(), nullptr);
    QCOMPARE(dialog.cbUseConfiguration->count(), 2);
    QCOMPARE(dialog.cbUseConfiguration->itemText(0), ascii("konfex-b"));
    QCOMPARE(dialog.cbUseConfiguration->itemData(1).toString(), ascii("./konfex.ini"));
}

void tst_KonfexLogin::applyWritesThePortAsANumber()
{
    konfex::Login dialog(QString(), nullptr);
    dialog.setIniFile(ascii("./konfex.ini"));
    dialog.ipPort->setText(ascii("08080"));
    dialog.ipAddress->setText(ascii("scada.local"));
    dialog.applyButton->click();
    const QSettings written(ascii("konfex.ini"), QSettings::IniFormat);
    QCOMPARE(written.value(ascii("TCPIPPort")).toString(), ascii("8080"));
    QCOMPARE(written.value(ascii("TCPIPAddress")).toString(), ascii("scada.local"));
}

void tst_KonfexLogin::okNeedsAReachableServer()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    Konfex window;
    konfex::Login dialog(ascii("admin"), &window);
    dialog.setIniFile(window.iniFile());
    dialog.ipAddress->setText(ascii("127.0.0.1"));
    dialog.ipPort->setText(QString::number(server.serverPort()));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.okButton->click();
    QTRY_COMPARE(accepted.count(), 1);
    const IniFile written(window.iniFile());
    QCOMPARE(written.value(ascii("TCPIPPort")).toUInt(), uint(server.serverPort()));
    QCOMPARE(written.text(ascii("Logon/LastUser")), ascii("admin"));
}

void tst_KonfexLogin::refusesAPortOutOfRange()
{
    konfex::Login dialog(QString(), nullptr);
    dialog.ipAddress->setText(ascii("127.0.0.1"));
    dialog.ipPort->setText(ascii("70000"));
    dialog.okButton->click();
    QVERIFY(!dialog.okPressed());
    QVERIFY(!dialog.lblError->isHidden());
}

void tst_KonfexLogin::aTestAfterAFailedOkDoesNotAccept()
{
    konfex::Login dialog(QString(), nullptr);
    dialog.ipAddress->setText(ascii("127.0.0.1"));
    dialog.ipPort->setText(QString::number(closedPort()));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.okButton->click();
    QTRY_VERIFY(!dialog.okPressed());
    QTRY_VERIFY(!dialog.lblError->isHidden());

    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    dialog.ipPort->setText(QString::number(server.serverPort()));
    dialog.testConnection->click();
    // The icon changes again once the test connection stands.
    const qint64 testing = dialog.testConnection->icon().cacheKey();
    QTRY_VERIFY(dialog.testConnection->icon().cacheKey() != testing);
    QCOMPARE(accepted.count(), 0);
}

QTEST_MAIN(tst_KonfexLogin)
#include "tst_konfexlogin.moc"
