// Copyright (c) Vistrel developers
// The Login dialog: configurations of the working folder, the server settings it writes and the
// connection that OK needs.
#include "shell/konfex.h"
#include "shell/login.h"

#include "core/clock.h"
#include "core/inifile.h"

#include "typedfieldwalk.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QString ascii(const char *value)
{
    return QString::fromLatin1(value);
}

/// A loopback port on which nothing listens.
quint16 closedPort()
{
    // The system picks a free port for the probe. The listener closes when the function returns,
    // after its number was read.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

/// A loopback port where connection attempts hang: its socket listens with a queue of one that
/// is full and never accepted, so the system drops further connection requests unanswered.
class HangingPort
{
public:
    // A failing socket call leaves port() at 0, so a test has to check the port before it uses it.
    HangingPort()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        auto *raw = reinterpret_cast<sockaddr *>(&address);
        // The address holds port 0, so bind lets the system choose one and getsockname reads it
        // back. The first call that fails ends the chain.
        if (m_socket < 0 || ::bind(m_socket, raw, length) != 0 || ::listen(m_socket, 0) != 0 ||
            ::getsockname(m_socket, raw, &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        // connectToHost returns at once. The sockets are members because destroying them would
        // give up the places they take in the queue.
        for (QTcpSocket &filler : m_fillers)
            filler.connectToHost(QHostAddress::LocalHost, m_port);
    }
    ~HangingPort()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    quint16 port() const { return m_port; }

private:
    int m_socket = -1;
    quint16 m_port = 0;
    QTcpSocket m_fillers[2];
};

} // namespace

// The tests drive the dialog through its own widgets and read the result from its error label,
// from okPressed() or from the ini file it wrote. Where a connection is needed, a QTcpServer, a
// closed port or a hanging one plays the server.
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
    void applyRefusesWhatCannotBeStored();
    void aTestAfterAFailedOkDoesNotAccept();
    void anAttemptEndsAfterTenSecondsOnTheClock();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_previousFolder;
};

// The dialog finds and writes its ini files relative to the working folder, so each test gets an
// empty one of its own.
void tst_KonfexLogin::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(m_folder->path());
}

// The program leaves the folder before it is deleted, so that it does not stand in a removed one.
void tst_KonfexLogin::cleanup()
{
    QDir::setCurrent(m_previousFolder);
    m_folder.reset();
}

void tst_KonfexLogin::listsTheConfigurationsOfTheWorkingFolder()
{
    // Two of the four names count: other.ini lacks the beginning and konfex.txt the extension.
    for (const char *name : {"konfex.ini", "konfex-b.ini", "other.ini", "konfex.txt"}) {
        QFile file(ascii(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The order is that of the characters: "-" comes before ".", so konfex-b.ini precedes
    // konfex.ini.
    QCOMPARE(konfex::Login::iniFiles(),
             (QStringList{ascii("./konfex-b.ini"), ascii("./konfex.ini")}));
    konfex::Login dialog(QString(), nullptr);
    QCOMPARE(dialog.cbUseConfiguration->count(), 2);
    // The list shows the bare name, while the item data keeps the path.
    QCOMPARE(dialog.cbUseConfiguration->itemText(0), ascii("konfex-b"));
    QCOMPARE(dialog.cbUseConfiguration->itemData(1).toString(), ascii("./konfex.ini"));
}

void tst_KonfexLogin::applyWritesThePortAsANumber()
{
    konfex::Login dialog(QString(), nullptr);
    dialog.setIniFile(ascii("./konfex.ini"));
    // The leading zero tells a number from copied text: "08080" has to come back as "8080".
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
    // OK accepts the dialog only once the connection stands, which takes a run of the event loop.
    QTRY_COMPARE(accepted.count(), 1);
    const IniFile written(window.iniFile());
    QCOMPARE(written.value(ascii("TCPIPPort")).toUInt(), uint(server.serverPort()));
    QCOMPARE(written.text(ascii("Logon/LastUser")), ascii("admin"));
}

void tst_KonfexLogin::refusesAPortOutOfRange()
{
    konfex::Login dialog(QString(), nullptr);
    dialog.ipAddress->setText(ascii("127.0.0.1"));
    // The highest port is 65535. Cut to 16 bits, 70000 would become 4464 and pass as a valid port.
    dialog.ipPort->setText(ascii("70000"));
    dialog.okButton->click();
    QVERIFY(!dialog.okPressed());
    // isHidden() rather than isVisible(), as the dialog is never shown and its children therefore
    // never count as visible.
    QVERIFY(!dialog.lblError->isHidden());
}

void tst_KonfexLogin::applyRefusesWhatCannotBeStored()
{
    konfex::Login dialog(QString(), nullptr);
    dialog.setIniFile(ascii("./konfex.ini"));
    dialog.ipPort->setText(ascii("6178"));
    dialog.ipAddress->setText(ascii("scada.local"));
    dialog.applyButton->click();
    // Opens the file anew at each call, so it tells what is stored at that moment.
    const auto stored = [] {
        const QSettings written(ascii("konfex.ini"), QSettings::IniFormat);
        return written.value(ascii("TCPIPPort")).toString() + QLatin1Char(' ') +
               written.value(ascii("TCPIPAddress")).toString();
    };
    QCOMPARE(stored(), ascii("6178 scada.local"));
    const QVector<fieldtable::Field> &fields = dialog.typedFields();
    // A field added to the dialog fails here, so that this test is looked at again.
    QCOMPARE(fields.size(), 3);
    // The user name counts for a log-on only; the connection fields for Apply too.
    const auto attempt = [&dialog] {
        // The error text, or an empty one when Apply took the input.
        dialog.applyButton->click();
        return dialog.lblError->isHidden() ? QString() : dialog.lblError->text();
    };
    QVector<fieldtable::Field> connection;
    for (const fieldtable::Field &row : fields) {
        if (row.widget != dialog.Naam)
            connection.append(row);
    }
    // The last function counts what got through: 0 while the file still holds the first good pair,
    // 1 once a refused value has changed it.
    typedfieldwalk::walk(connection, attempt,
                         [&stored] { return stored() == ascii("6178 scada.local") ? 0 : 1; });
    // A failed check inside walk() only leaves walk(), so the test has to stop itself.
    if (QTest::currentTestFailed())
        return;
    dialog.Naam->setText(ascii("a|b"));
    dialog.okButton->click();
    QVERIFY(!dialog.okPressed());
    QCOMPARE(dialog.lblError->text(), ascii("Login: it may not hold \"|\""));
}

void tst_KonfexLogin::aTestAfterAFailedOkDoesNotAccept()
{
    konfex::Login dialog(QString(), nullptr);
    dialog.ipAddress->setText(ascii("127.0.0.1"));
    dialog.ipPort->setText(QString::number(closedPort()));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.okButton->click();
    // The failed attempt must end the OK request. Were it still set, the successful test
    // connection below could accept the dialog.
    QTRY_VERIFY(!dialog.okPressed());
    QTRY_VERIFY(!dialog.lblError->isHidden());

    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    dialog.ipPort->setText(QString::number(server.serverPort()));
    dialog.testConnection->click();
    // The icon changes again once the test connection stands.
    const qint64 testing = dialog.testConnection->icon().cacheKey();
    // Waiting for the second icon makes the count below mean something: before the connection
    // stands, nothing could have been accepted.
    QTRY_VERIFY(dialog.testConnection->icon().cacheKey() != testing);
    QCOMPARE(accepted.count(), 0);
}

void tst_KonfexLogin::anAttemptEndsAfterTenSecondsOnTheClock()
{
    // The time of the attempt is read from this clock, which moves only when the test advances it;
    // the timer merely looks at it.
    FixedClock clock(QDateTime(QDate(2026, 1, 5), QTime(8, 0)));
    HangingPort hanging;
    QVERIFY(hanging.port() != 0);
    konfex::Login dialog(QString(), nullptr);
    dialog.ipAddress->setText(ascii("127.0.0.1"));
    dialog.ipPort->setText(QString::number(hanging.port()));
    auto *check = dialog.findChild<QTimer *>(ascii("connectTimeout"));
    QVERIFY(check);
    dialog.okButton->click();

    clock.advanceMs(konfex::Login::connectTimeoutMs - 1);
    // The spy starts after the clock was moved, so both ticks it waits for fall at one millisecond
    // before the limit.
    QSignalSpy ticks(check, &QTimer::timeout);
    QTRY_VERIFY(ticks.count() >= 2);
    QVERIFY(dialog.okPressed());
    QVERIFY(dialog.lblError->isHidden());

    // The limit itself already counts as too late.
    clock.advanceMs(1);
    QTRY_VERIFY(!dialog.okPressed());
    QCOMPARE(dialog.lblError->text(), ascii("The server cannot be reached."));
    QVERIFY(!check->isActive());
}

QTEST_MAIN(tst_KonfexLogin)
#include "tst_konfexlogin.moc"
