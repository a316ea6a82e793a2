// Copyright (c) Vistrel developers
#pragma once
#include "ui/fieldtable.h"

#include <QDialog>
#include <QPointer>
#include <QTcpSocket>

#include <memory>

namespace Ui {
class Login;
}
class MainWindow;
class QLineEdit;
class QPushButton;

/// The log-on dialog: user name and password, and behind "&Settings" the configuration (ini
/// file) in use, the server's and the alternate server's address and port, each with a test
/// that only opens and closes a TCP connection, and the choice to log on to the alternate
/// server. On OK it stores the last user and the server fields in the main window; it enciphers
/// nothing and sends nothing to the server.
class Login : public QDialog
{
    Q_OBJECT
public:
    /// The typed server fields OK and Apply check before they are stored, each with its rule.
    QVector<fieldtable::Field> typedFields() const;
    /// `parent` is the main window, or null: then the fields start empty and OK only accepts.
    explicit Login(QWidget *parent = nullptr);
    ~Login() override;

    QString userName() const;
    /// As typed; never shown or logged elsewhere.
    QString password() const;
    bool useAlternateServer() const;
    QString serverAddress() const;
    /// 0 when the field holds no port number.
    quint16 serverPort() const;
    QString alternateAddress() const;
    /// 0 when the field holds no port number.
    quint16 alternatePort() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void showDocumentation();
    void checkConnection();
    void connectionOK();
    void connectionError();
    void ok();
    void RDDcheckConnection();
    void RDDconnectionOK();
    void RDDconnectionError();
    void useRDDToggled(bool b);
    void configurationChanged(int iIndex);

private:
    /// False, after saying why, while a server field cannot be stored.
    bool typedOk();
    void fillServerFields();
    void fillConfigurations();
    void storeServer();
    void storeAlternateServer();
    void startTest(QTcpSocket &socket, QPushButton *button, const QLineEdit *address,
                   const QLineEdit *port);
    void endTest(QTcpSocket &socket, QPushButton *button, const QString &icon);

    std::unique_ptr<Ui::Login> m_ui;
    QPointer<MainWindow> m_mainWindow;
    QTcpSocket m_serverTest;
    QTcpSocket m_alternateTest;
};
