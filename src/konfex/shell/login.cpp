// Copyright (c) Vistrel developers
#include "shell/login.h"

#include "shell/konfex.h"

#include "core/clock.h"
#include "core/inifile.h"
#include "ui/dialogkeys.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>

namespace konfex {

namespace {
constexpr int highestPort = 65535;

// Makes the text shown in the combo box. "./konfex_a.ini" loses two characters in front and four
// at the end and becomes "konfex_a". The extension is matched without regard to case, so a file
// ending in ".INI" is shortened as well. The full path stays behind the caption as item data.
QString configurationCaption(QString path)
{
    if (path.startsWith(QLatin1String("./")))
        path.remove(0, 2);
    if (path.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        path.chop(4);
    return path;
}
} // namespace

// The fields are given the dialog or one of its group boxes as parent, so Qt deletes them and the
// raw pointers stay valid as long as the dialog lives. No server values are loaded here; the
// caller passes the ini file through setIniFile before showing the dialog.
Login::Login(const QString &lastUser, Konfex *parent)
    : QDialog(parent)
    , m_mainWindow(parent)
{
    setObjectName(QStringLiteral("Login"));
    setWindowTitle(tr("Login"));
    setWindowIcon(QIcon(QStringLiteral(":/inloggen")));
    auto *grid = new QGridLayout(this);
    // A fixed-size layout keeps the dialog at its size hint, so it grows and shrinks by itself
    // when the settings button shows or hides the two group boxes.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto *credentials = new QGridLayout;
    Naam = new QLineEdit(lastUser, this);
    Naam->setObjectName(QStringLiteral("Naam"));
    Wachtwoord = new QLineEdit(this);
    Wachtwoord->setObjectName(QStringLiteral("Wachtwoord"));
    Wachtwoord->setEchoMode(QLineEdit::Password);
    Wachtwoord->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoAutoUppercase |
                                    Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    credentials->addWidget(new QLabel(tr("Login"), this), 0, 0);
    credentials->addWidget(Naam, 0, 1);
    credentials->addWidget(new QLabel(tr("Password"), this), 1, 0);
    credentials->addWidget(Wachtwoord, 1, 1);
    grid->addLayout(credentials, 0, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    settingsButton = new QPushButton(tr("&Settings"), this);
    settingsButton->setObjectName(QStringLiteral("settingsButton"));
    settingsButton->setCheckable(true);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(settingsButton);
    grid->addLayout(buttons, 1, 0);
    lblError = new QLabel(this);
    lblError->setStyleSheet(QStringLiteral("color: rgb(180, 0, 0)"));
    lblError->setWordWrap(true);
    lblError->hide();
    grid->addWidget(lblError, 2, 0);

    gbConfiguration = new QGroupBox(tr("Configuration"), this);
    auto *configurationRow = new QHBoxLayout(gbConfiguration);
    configurationRow->addWidget(new QLabel(tr("Use configuration"), gbConfiguration));
    cbUseConfiguration = new QComboBox(gbConfiguration);
    cbUseConfiguration->setObjectName(QStringLiteral("cbUseConfiguration"));
    configurationRow->addWidget(cbUseConfiguration);
    grid->addWidget(gbConfiguration, 3, 0);
    groupBox = new QGroupBox(tr("Connection Settings"), this);
    auto *form = new QFormLayout(groupBox);
    ipAddress = new QLineEdit(groupBox);
    ipAddress->setObjectName(QStringLiteral("ipAddress"));
    ipPort = new QLineEdit(groupBox);
    ipPort->setObjectName(QStringLiteral("ipPort"));
    form->addRow(tr("IP Address"), ipAddress);
    form->addRow(tr("Port"), ipPort);
    auto *testRow = new QHBoxLayout;
    testConnection =
        new QPushButton(QIcon(QStringLiteral(":/connected")), tr("Test connection"), groupBox);
    testConnection->setObjectName(QStringLiteral("testConnection"));
    applyButton = new QPushButton(tr("&Apply"), groupBox);
    applyButton->setObjectName(QStringLiteral("applyButton"));
    applyButton->hide();
    testRow->addWidget(testConnection);
    testRow->addWidget(applyButton);
    form->addRow(testRow);
    grid->addWidget(groupBox, 4, 0);
    gbConfiguration->hide();
    groupBox->hide();

    // The path goes in as item data because setIniFile looks an entry up by it and
    // ConfigurationChanged reads it back; the caption alone would not lead to the file.
    for (const QString &path : iniFiles())
        cbUseConfiguration->addItem(configurationCaption(path), path);

    // The test reaches the server directly, as the link itself does.
    m_testSocket.setProxy(QNetworkProxy::NoProxy);
    constexpr int timeoutCheckMs = 100;
    // The timer is a member and also a child. Members are destroyed before the QObject base
    // deletes its children, and the timer then leaves the child list, so it is not deleted twice.
    m_timeout.setParent(this);
    m_timeout.setObjectName(QStringLiteral("connectTimeout"));
    m_timeout.setInterval(timeoutCheckMs);
    connect(&m_timeout, &QTimer::timeout, this, &Login::checkTimeout);
    connect(&m_testSocket, &QTcpSocket::connected, this, &Login::connectionOK);
    connect(&m_testSocket, &QAbstractSocket::errorOccurred, this, &Login::connectionError);
    connect(okButton, &QPushButton::clicked, this, &Login::ok);
    connect(cancelButton, &QPushButton::clicked, this, &Login::reject);
    connect(settingsButton, &QPushButton::toggled, this, [this](bool shown) {
        gbConfiguration->setVisible(shown);
        groupBox->setVisible(shown);
    });
    connect(testConnection, &QPushButton::clicked, this, &Login::checkConnection);
    connect(applyButton, &QPushButton::clicked, this, &Login::applySettings);
    // textEdited fires for typing only, not for setText, so loading a configuration does not bring
    // up the Apply button.
    connect(ipAddress, &QLineEdit::textEdited, applyButton, &QWidget::show);
    connect(ipPort, &QLineEdit::textEdited, applyButton, &QWidget::show);
    // activated reports a choice by the user only. The setCurrentIndex in setIniFile therefore
    // does not lead back into ConfigurationChanged.
    connect(cbUseConfiguration, qOverload<int>(&QComboBox::activated), this,
            &Login::ConfigurationChanged);
    if (!lastUser.isEmpty())
        Wachtwoord->setFocus();
    // The log-on payload and the ini file have no escape; the password is the user's own.
    constexpr int longestUserName = 50;
    constexpr int longestAddress = 255;
    // Each rule is tied to its widget, and fieldsUsable uses that widget to leave out the name.
    // The port rule's upper limit of 65535 is what lets startAttempt narrow the number to quint16
    // without loss.
    m_typedFields.append({fieldcheck::Rule::text(tr("Login"), longestUserName), Naam});
    m_typedFields.append({fieldcheck::Rule::text(tr("IP Address"), longestAddress, true,
                                                 fieldcheck::separators() + QStringLiteral(" ")),
                          ipAddress});
    m_typedFields.append({fieldcheck::Rule::whole(tr("Port"), 0, highestPort), ipPort});
    // The focus is in the name, or in the password when the name is remembered.
    dialogkeys::setUpButtons(this, okButton);
}

// After a cancel the typed password is still in the field, since takePassword runs only for an
// accepted dialog. The child widgets still exist at this point.
Login::~Login()
{
    Wachtwoord->clear();
}

// The names are relative to the current folder, so the folder must not change between listing and
// opening. The "./" prefix matters too: setIniFile selects an entry only if its path has exactly
// this form.
QStringList Login::iniFiles()
{
    QStringList files;
    const QStringList names = QDir::current().entryList({QStringLiteral("konfex*.ini")},
                                                        QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        files.append(QStringLiteral("./") + name);
    return files;
}

// Remembers the file that later saves go to and loads its server into the fields, replacing
// unsaved typing. A path that is not in the list still takes effect; only the selection in the
// combo box stays as it was.
void Login::setIniFile(const QString &path)
{
    m_iniFile = path;
    const IniFile file(path);
    ipPort->setText(file.text(QStringLiteral("TCPIPPort")));
    ipAddress->setText(file.text(QStringLiteral("TCPIPAddress")));
    const int index = cbUseConfiguration->findData(path);
    if (index >= 0)
        cbUseConfiguration->setCurrentIndex(index);
}

QString Login::userName() const
{
    return Naam->text();
}

QString Login::takePassword()
{
    const QString password = Wachtwoord->text();
    Wachtwoord->clear();
    return password;
}

// The label is set on each call, so a message left by an earlier attempt disappears once the
// fields pass.
bool Login::fieldsUsable(bool logOn)
{
    const QString problems =
        fieldtable::message(m_typedFields, [this, logOn](const fieldtable::Field &field) {
            return logOn || field.widget != Naam;
        });
    lblError->setText(problems);
    lblError->setVisible(!problems.isEmpty());
    return problems.isEmpty();
}

// Shared by OK and the connection test; m_okPressed must be set beforehand, because it decides
// whether the user name is checked. True means only that the attempt has begun: the outcome
// arrives later in connectionOK or connectionError.
bool Login::startAttempt()
{
    if (!fieldsUsable(m_okPressed))
        return false;
    const uint port = ipPort->text().toUInt();
    // An earlier attempt may still be running, and the socket can serve only one at a time. The
    // start time is renewed before the timer starts, so checkTimeout cannot measure from the
    // previous attempt.
    m_testSocket.abort();
    testConnection->setIcon(QIcon(QStringLiteral(":/connected")));
    m_attemptStartMs = Clock::instance().monotonicMs();
    m_timeout.start();
    m_testSocket.connectToHost(ipAddress->text().trimmed(), quint16(port));
    return true;
}

void Login::writeServerSettings()
{
    if (m_iniFile.isEmpty())
        return;
    IniFile file(m_iniFile);
    // A number, so that "08080" is stored as 8080.
    file.setValue(QStringLiteral("TCPIPPort"), ipPort->text().trimmed().toUInt());
    file.setValue(QStringLiteral("TCPIPAddress"), ipAddress->text().trimmed());
    file.save();
}

void Login::applySettings()
{
    // "abc" went into the ini file as port 0.
    if (!fieldsUsable(false))
        return;
    // The file is saved before the main window is handed its path, so a read of it there finds the
    // new values.
    writeServerSettings();
    applyButton->hide();
    if (m_mainWindow)
        m_mainWindow->setConfiguration(m_iniFile);
}

void Login::checkConnection()
{
    m_okPressed = false;
    startAttempt();
}

// Runs every 100 ms during an attempt. With a limit of 10000 ms, a tick at 9950 does nothing and
// the one at 10050 ends the attempt, so the end can come slightly late.
void Login::checkTimeout()
{
    if (Clock::instance().monotonicMs() - m_attemptStartMs >= connectTimeoutMs)
        connectionError();
}

// The connection was only proof that the server answers, so it is dropped at once; the log-on
// opens its own link. The timer has to stop first, or a later tick would report a failure. After a
// plain test only the icon changes.
void Login::connectionOK()
{
    m_timeout.stop();
    m_testSocket.abort();
    testConnection->setIcon(QIcon(QStringLiteral(":/connection_ok")));
    if (!m_okPressed)
        return;
    // Saved before accept, because the log-on reads address, port and last user from the ini file
    // as soon as the dialog returns.
    writeServerSettings();
    if (m_mainWindow && m_mainWindow->rememberLastUser() && !m_iniFile.isEmpty()) {
        IniFile file(m_iniFile);
        file.setValue(QStringLiteral("Logon/LastUser"), Naam->text());
        file.save();
        m_mainWindow->setLastUser(Naam->text());
    }
    accept();
}

// Reached from a socket error and from the time-out alike. Stopping the timer and aborting the
// socket makes sure one attempt fails once. The dialog stays open for another try, and the message
// appears only after OK; a failed test shows just the icon.
void Login::connectionError()
{
    m_timeout.stop();
    m_testSocket.abort();
    testConnection->setIcon(QIcon(QStringLiteral(":/disconnected")));
    // A later test connection must not accept the dialog on behalf of this OK.
    const bool afterOk = m_okPressed;
    m_okPressed = false;
    if (afterOk) {
        lblError->setText(tr("The server cannot be reached."));
        lblError->show();
    }
}

void Login::ok()
{
    // Set before the attempt starts, since startAttempt reads it to require a user name and
    // connectionOK reads it to close the dialog. It is taken back when the fields are refused and
    // no attempt runs.
    m_okPressed = true;
    if (!startAttempt())
        m_okPressed = false;
}

void Login::ConfigurationChanged(int iIndex)
{
    const QString path = cbUseConfiguration->itemData(iIndex).toString();
    if (path.isEmpty())
        return;
    setIniFile(path);
    testConnection->setIcon(QIcon(QStringLiteral(":/connection")));
    if (m_mainWindow)
        m_mainWindow->setConfiguration(path);
}

} // namespace konfex
