// Copyright (c) Vistrel developers
#include "shell/login.h"

#include "shell/connectiontest.h"
#include "shell/displaysettings.h"
#include "ui/fieldtable.h"
#include "shell/logonsession.h"
#include "shell/mainwindow.h"
#include "ui/dialogkeys.h"
#include "ui/qmymessagebox.h"
#include "ui_login.h"

#include <QDir>
#include <QIntValidator>
#include <QKeyEvent>
#include <QNetworkProxy>

namespace {
// Runs the log-on dialog, in which the user types a name and password and can test, change and
// store the server addresses. `fillServerFields` copies the main window's settings into the form,
// and `storeServer` and `storeAlternateServer` copy them back once `typedOk` has accepted the
// fields. Choosing another configuration replaces those settings and refills the form. Each server
// has a test socket of its own, whose signals end the test. Without a main window as parent the
// dialog still works, but loads and stores no settings.
const QString idleIcon = QStringLiteral(":/connection");
const QString reachedIcon = QStringLiteral(":/connection_ok");
const QString failedIcon = QStringLiteral(":/disconnected");
constexpr int highestPort = 65535;

// Parses the text again although the field has a validator, because a validator lets an empty or
// unfinished entry stand while typing. Empty text and "70000" both give 0.
quint16 portOf(const QLineEdit *field)
{
    bool ok = false;
    const uint port = field->text().toUInt(&ok, 10);
    return ok && port <= highestPort ? quint16(port) : quint16(0);
}

/// The name a configuration is listed by: the path without a leading "./" and a trailing
/// ".ini" (any case).
QString configurationName(QString path)
{
    // For example, "./vistrel-east.INI" becomes "vistrel-east"; a path in another folder keeps its
    // folder.
    const QString here = QStringLiteral("./");
    const QString extension = QStringLiteral(".ini");
    if (path.startsWith(here))
        path.remove(0, here.size());
    if (path.endsWith(extension, Qt::CaseInsensitive))
        path.chop(extension.size());
    return path;
}
} // namespace

Login::Login(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::Login>())
    , m_mainWindow(qobject_cast<MainWindow *>(parent))
{
    m_ui->setupUi(this);
    connect(m_ui->okButton, &QPushButton::clicked, this, &Login::ok);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &Login::reject);
    connect(m_ui->settingsButton, &QPushButton::toggled, m_ui->groupBox, &QWidget::setVisible);
    connect(m_ui->settingsButton, &QPushButton::toggled, m_ui->gbConfiguration,
            &QWidget::setVisible);
    // `textEdited` reports typing but not `setText`, so filling the fields from the settings does
    // not bring up the Apply buttons.
    for (QLineEdit *field : {m_ui->ipAddress, m_ui->ipPort})
        connect(field, &QLineEdit::textEdited, m_ui->applyButton, &QWidget::show);
    for (QLineEdit *field : {m_ui->leRDDIPAddress, m_ui->leRDDPort})
        connect(field, &QLineEdit::textEdited, m_ui->applyRDDButton, &QWidget::show);
    // The values otherwise take effect through OK; Apply stores one group at once.
    connect(m_ui->applyButton, &QPushButton::clicked, this, [this] {
        if (typedOk())
            storeServer();
    });
    connect(m_ui->applyRDDButton, &QPushButton::clicked, this, [this] {
        if (typedOk())
            storeAlternateServer();
    });
    auto *ports = new QIntValidator(0, highestPort, this);
    m_ui->ipPort->setValidator(ports);
    m_ui->leRDDPort->setValidator(ports);

    if (m_mainWindow) {
        const DisplaySettings &settings = m_mainWindow->settings();
        // After a lost connection the dialog offers what was typed before; after a refused
        // log-on the name only, for the password to be typed again.
        const bool lost = !m_mainWindow->logOnSession().lastConnectionError().isEmpty();
        const bool again = lost || m_mainWindow->logOnSession().wasLogOnRefused();
        // `ok` puts the typed name into `lastUser` whether or not it is to be remembered, which is
        // why it can be offered again here.
        const QString user = settings.rememberLastUser || again ? settings.lastUser : QString();
        const QString password = lost ? m_mainWindow->logOnSession().password() : QString();
        m_ui->Naam->setText(user);
        m_ui->Wachtwoord->setText(password);
        if (user.isEmpty())
            m_ui->Naam->setFocus();
        else if (password.isEmpty())
            m_ui->Wachtwoord->setFocus();
        fillServerFields();
        m_ui->cbUseRDDSetting->setChecked(m_mainWindow->logOnSession().useAlternateServer());
        // The alternate server's parts follow the settings button only when redundancy is
        // configured as the dialog opens.
        if (settings.useRedundancy) {
            m_ui->cbUseRDDSetting->setEnabled(true);
            connect(m_ui->settingsButton, &QPushButton::toggled, m_ui->gbRedundancy,
                    &QWidget::setVisible);
            connect(m_ui->settingsButton, &QPushButton::toggled, m_ui->cbUseRDDSetting,
                    &QWidget::setVisible);
            connect(m_ui->cbUseRDDSetting, &QCheckBox::toggled, this, &Login::useRDDToggled);
        } else {
            m_ui->cbUseRDDSetting->setEnabled(false);
        }
    }

    // Opens compact: user name, password and the three buttons.
    for (QWidget *part :
         {static_cast<QWidget *>(m_ui->gbConfiguration), static_cast<QWidget *>(m_ui->groupBox),
          static_cast<QWidget *>(m_ui->gbRedundancy),
          static_cast<QWidget *>(m_ui->cbUseRDDSetting)})
        part->hide();
    m_ui->gbRedundancy->setEnabled(false);

    connect(m_ui->testConnection, &QPushButton::clicked, this, &Login::checkConnection);
    connect(m_ui->testRDDConnection, &QPushButton::clicked, this, &Login::RDDcheckConnection);
    connect(&m_serverTest, &QTcpSocket::connected, this, &Login::connectionOK);
    connect(&m_serverTest, &QAbstractSocket::errorOccurred, this, &Login::connectionError);
    connect(&m_alternateTest, &QTcpSocket::connected, this, &Login::RDDconnectionOK);
    connect(&m_alternateTest, &QAbstractSocket::errorOccurred, this, &Login::RDDconnectionError);
    m_ui->applyButton->hide();
    m_ui->applyRDDButton->hide();

    fillConfigurations();
    // The focus is in the name, or in the password when the name is remembered.
    dialogkeys::setUpButtons(this, m_ui->okButton);
}

Login::~Login()
{
    // The test sockets go before the form; what they report on the way is of no interest.
    m_serverTest.disconnect(this);
    m_alternateTest.disconnect(this);
}

QString Login::userName() const
{
    return m_ui->Naam->text();
}

QString Login::password() const
{
    return m_ui->Wachtwoord->text();
}

bool Login::useAlternateServer() const
{
    return m_ui->cbUseRDDSetting->isChecked();
}

QString Login::serverAddress() const
{
    return m_ui->ipAddress->text();
}

quint16 Login::serverPort() const
{
    return portOf(m_ui->ipPort);
}

QString Login::alternateAddress() const
{
    return m_ui->leRDDIPAddress->text();
}

quint16 Login::alternatePort() const
{
    return portOf(m_ui->leRDDPort);
}

// Needs a main window; both callers make sure of it first.
void Login::fillServerFields()
{
    const DisplaySettings &settings = m_mainWindow->settings();
    m_ui->ipPort->setText(QString::number(settings.tcpipPort));
    m_ui->ipAddress->setText(settings.tcpipAddress);
    m_ui->leRDDPort->setText(QString::number(settings.alternateTcpipPort));
    m_ui->leRDDIPAddress->setText(settings.alternateTcpipAddress);
}

void Login::fillConfigurations()
{
    // Looks in the working directory only, in order of name: vistrel.ini and vistrel-east.ini are
    // both listed.
    const QStringList files =
        QDir(QStringLiteral("."))
            .entryList({QStringLiteral("vistrel*.ini")}, QDir::Files, QDir::Name);
    const QString current =
        m_mainWindow ? configurationName(m_mainWindow->iniFileName()) : QString();
    QComboBox *chooser = m_ui->cbUseConfiguration;
    QString selected;
    for (const QString &file : files) {
        // The entry shows the short name but carries the path, which `configurationChanged` hands
        // to the main window.
        const QString path = QStringLiteral("./") + file;
        const QString shown = configurationName(path);
        chooser->addItem(shown, path);
        // Compares the shortened names without regard to case, so "./Vistrel.INI" in use still
        // selects the entry "vistrel".
        if (!current.isEmpty() && shown.compare(current, Qt::CaseInsensitive) == 0)
            selected = shown;
    }
    // Nothing is shown as chosen unless it is the configuration in use.
    chooser->setCurrentIndex(selected.isEmpty() ? -1 : chooser->findText(selected));
    if (files.isEmpty())
        return;
    // Connected only after the entries and the selection are set; earlier, filling the list would
    // itself switch the configuration.
    connect(chooser, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &Login::configurationChanged);
}

// Switches to the chosen settings file and then renews what depends on it: the server fields, the
// test icons, the alternate server's parts, the name and the password. An index of -1 means that
// nothing is selected and changes nothing.
void Login::configurationChanged(int iIndex)
{
    const QString path = m_ui->cbUseConfiguration->itemData(iIndex).toString();
    if (iIndex < 0 || path.isEmpty() || !m_mainWindow)
        return;
    m_mainWindow->setConfiguration(path);
    const DisplaySettings &settings = m_mainWindow->settings();

    fillServerFields();
    // An earlier test result belongs to the previous configuration's server, so both icons go back
    // to idle.
    m_ui->testConnection->setIcon(QIcon(idleIcon));
    m_ui->testRDDConnection->setIcon(QIcon(idleIcon));
    // When the box was checked and its signal is connected, this runs `useRDDToggled`, which
    // enables the main server's group again.
    m_ui->cbUseRDDSetting->setChecked(false);
    if (settings.useRedundancy) {
        m_ui->cbUseRDDSetting->setEnabled(true);
        m_ui->cbUseRDDSetting->show();
        m_ui->gbRedundancy->show();
    } else {
        m_ui->leRDDPort->clear();
        m_ui->leRDDIPAddress->clear();
        m_ui->cbUseRDDSetting->setEnabled(false);
        m_ui->cbUseRDDSetting->hide();
        m_ui->gbRedundancy->hide();
    }

    // A password typed for the previous configuration is not carried over to the new one.
    m_ui->Wachtwoord->clear();
    if (settings.rememberLastUser && !settings.lastUser.isEmpty()) {
        m_ui->Naam->setText(settings.lastUser);
        m_ui->Wachtwoord->setFocus();
        return;
    }
    m_ui->Naam->clear();
    m_ui->Naam->setFocus();
}

QVector<fieldtable::Field> Login::typedFields() const
{
    using fieldcheck::Rule;
    constexpr int longest = fieldtable::longestText;
    QVector<fieldtable::Field> fields{
        {Rule::text(tr("IP Address"), longest), m_ui->ipAddress},
        {Rule::whole(tr("Port"), 0, highestPort), m_ui->ipPort}};
    // `isVisibleTo` tells whether the group would show along with the dialog, so the answer does
    // not depend on the dialog being on screen yet. Hidden alternate fields are left out of the
    // check, since a message about them would point at something the user cannot see.
    if (m_ui->gbRedundancy->isVisibleTo(this))
        fields += {{Rule::text(tr("Alternate IP Address"), longest), m_ui->leRDDIPAddress},
                   {Rule::whole(tr("Alternate Port"), 0, highestPort), m_ui->leRDDPort}};
    return fields;
}

// Checks all fields of `typedFields` together and shows the refusal itself, so callers only have
// to stop on false. The same check serves OK and both Apply buttons.
bool Login::typedOk()
{
    // A cleared port would be stored as port 0.
    const QString refusal = fieldtable::refusal(typedFields());
    if (refusal.isEmpty())
        return true;
    QMyMessageBox::critical(this, windowTitle(), refusal);
    return false;
}

// A refused field keeps the dialog open with nothing stored. Otherwise the settings are changed
// before `accept`, so whoever waits for the dialog finds them up to date.
void Login::ok()
{
    // Only what is stored is checked: without a main window nothing is.
    if (m_mainWindow && !typedOk())
        return;
    if (m_mainWindow) {
        // Kept in memory in each case; `DisplaySettings::write` decides by `rememberLastUser`
        // whether the name reaches the file.
        m_mainWindow->settings().lastUser = m_ui->Naam->text();
        if (m_mainWindow->settings().useRedundancy)
            storeAlternateServer();
        else
            storeServer();
    }
    accept();
}

// Changes the main window's settings in memory and writes no file here. Apply disappears because
// the fields and the settings now agree; the next edit brings it back.
void Login::storeServer()
{
    if (!m_mainWindow)
        return;
    m_mainWindow->settings().tcpipAddress = m_ui->ipAddress->text();
    m_mainWindow->settings().tcpipPort = serverPort();
    m_ui->applyButton->hide();
}

void Login::storeAlternateServer()
{
    if (!m_mainWindow)
        return;
    m_mainWindow->settings().alternateTcpipAddress = m_ui->leRDDIPAddress->text();
    m_mainWindow->settings().alternateTcpipPort = alternatePort();
    m_ui->applyRDDButton->hide();
}

// Only one of the two server groups can be edited at a time, the one that the check box selects.
void Login::useRDDToggled(bool b)
{
    m_ui->groupBox->setEnabled(!b);
    m_ui->gbRedundancy->setEnabled(b);
}

// Tests what the fields hold now, stored or not. A port that does not parse is passed on as 0.
void Login::startTest(QTcpSocket &socket, QPushButton *button, const QLineEdit *address,
                      const QLineEdit *port)
{
    connectiontest::start(socket, button, address->text(), portOf(port));
}

// The icon stands for the outcome: `reachedIcon` means reached, and any other icon means failed.
void Login::endTest(QTcpSocket &socket, QPushButton *button, const QString &icon)
{
    connectiontest::finish(socket, button, icon == reachedIcon);
}

void Login::checkConnection()
{
    startTest(m_serverTest, m_ui->testConnection, m_ui->ipAddress, m_ui->ipPort);
}

void Login::connectionOK()
{
    // A socket that is no longer open by the time the signal is handled leaves the button as it
    // is.
    if (m_serverTest.isValid() && m_serverTest.isOpen())
        endTest(m_serverTest, m_ui->testConnection, reachedIcon);
}

// Ends the test as failed for each kind of socket error, whether the name was not found, the
// connection was refused or it timed out.
void Login::connectionError()
{
    endTest(m_serverTest, m_ui->testConnection, failedIcon);
}

// Uses a socket of its own, so it can run beside a test of the main server without ending it.
void Login::RDDcheckConnection()
{
    startTest(m_alternateTest, m_ui->testRDDConnection, m_ui->leRDDIPAddress, m_ui->leRDDPort);
}

void Login::RDDconnectionOK()
{
    if (m_alternateTest.isValid() && m_alternateTest.isOpen())
        endTest(m_alternateTest, m_ui->testRDDConnection, reachedIcon);
}

void Login::RDDconnectionError()
{
    endTest(m_alternateTest, m_ui->testRDDConnection, failedIcon);
}

void Login::keyPressEvent(QKeyEvent *event)
{
    // F1 stops here; other keys have to reach `QDialog`, which handles Escape and Enter.
    if (event->key() == Qt::Key_F1) {
        showDocumentation();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Login::showDocumentation()
{
    MainWindow *window = m_mainWindow;
    if (!window)
        return;
    // Queued, so the help opens after the key event has been dealt with. The call is bound to the
    // window and captures only that: it still runs when the dialog has closed by then, and is
    // dropped if the window itself is gone.
    QMetaObject::invokeMethod(
        window, [window] { window->showDocumentation(QStringLiteral("login.html")); },
        Qt::QueuedConnection);
}
