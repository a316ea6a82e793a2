// Copyright (c) Vistrel developers
#pragma once
#include "ui/fieldtable.h"

#include <QDialog>
#include <QTcpSocket>
#include <QPointer>
#include <QTimer>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Konfex;

namespace konfex {

/// The log-on dialog: user name, password, the server of the chosen configuration (an ini file
/// of the working folder) and a connection test. OK closes it only once a connection to the
/// server succeeds; nothing is sent over that connection.
class Login : public QDialog
{
    Q_OBJECT
public:
    /// A connection attempt that has not ended after this long counts as refused.
    static constexpr int connectTimeoutMs = 10000;

    Login(const QString &lastUser, Konfex *parent);
    ~Login() override;

    void setIniFile(const QString &path);
    /// The "konfex*.ini" files of the working folder, as "./name.ini".
    static QStringList iniFiles();
    QString userName() const;
    /// The typed password; the field is cleared, so the text lives in one place only.
    QString takePassword();
    bool okPressed() const { return m_okPressed; }
    /// The typed fields of the log-on and the connection settings.
    const QVector<fieldtable::Field> &typedFields() const { return m_typedFields; }

    QLineEdit *Naam = nullptr;
    QLineEdit *Wachtwoord = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *settingsButton = nullptr;
    QGroupBox *gbConfiguration = nullptr;
    QComboBox *cbUseConfiguration = nullptr;
    QGroupBox *groupBox = nullptr;
    QLineEdit *ipAddress = nullptr;
    QLineEdit *ipPort = nullptr;
    QPushButton *testConnection = nullptr;
    QPushButton *applyButton = nullptr;
    QLabel *lblError = nullptr;

private slots:
    void applySettings();
    void checkConnection();
    void connectionOK();
    void connectionError();
    void ok();
    void ConfigurationChanged(int iIndex);

private:
    /// Shows why the fields cannot be used, one a line; false when they cannot. The user name
    /// counts only for a log-on.
    bool fieldsUsable(bool logOn);
    bool startAttempt();
    void writeServerSettings();
    void checkTimeout();

    QPointer<Konfex> m_mainWindow;
    QTcpSocket m_testSocket;
    /// Looks at the clock while an attempt runs; the time-out is measured on the clock seam.
    QTimer m_timeout;
    qint64 m_attemptStartMs = 0;
    QString m_iniFile;
    bool m_okPressed = false;
    QVector<fieldtable::Field> m_typedFields;
};

} // namespace konfex
