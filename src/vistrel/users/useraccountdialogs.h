// Copyright (c) Vistrel developers
#pragma once
#include "ui/fieldtable.h"

#include <QDialog>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

/// "New User": asks for the name and password of a new account. Holds nothing beyond its form;
/// the caller reads the two fields, untrimmed, after an accepted run.
class AddUser : public QDialog
{
    Q_OBJECT
public:
    explicit AddUser(QWidget *parent = nullptr);
    ~AddUser() override;

    /// The typed fields that are sent, each beside its rule.
    QVector<fieldtable::Field> typedFields() const;

    QLineEdit *leUserName;
    QLineEdit *leUserPassword;
    QPushButton *pbOk;
    QPushButton *pbCancel;

private slots:
    void Ok_clicked();
    void Cancel_clicked();
};

/// "Change User Name": the caller puts the current name into `laUserName` and `leNewUserName`
/// and reads `leNewUserName` after an accepted run. An unchanged name ends the run as rejected.
class ChangeUsername : public QDialog
{
    Q_OBJECT
public:
    explicit ChangeUsername(QWidget *parent = nullptr);
    ~ChangeUsername() override;

    /// The typed fields that are sent, each beside its rule.
    QVector<fieldtable::Field> typedFields() const;

    QLabel *laUserName;
    QLineEdit *leNewUserName;
    QPushButton *pbOk;
    QPushButton *pbCancel;

private slots:
    void Ok_clicked();
    void Cancel_clicked();
};

/// "Change User Password": the caller sets `laUserName`; the current-password field shows only
/// the mask, never the stored password. The caller reads `leNewPassword` after an accepted run.
class ChangeUserPassword : public QDialog
{
    Q_OBJECT
public:
    explicit ChangeUserPassword(QWidget *parent = nullptr);
    ~ChangeUserPassword() override;

    /// The typed fields that are sent, each beside its rule.
    QVector<fieldtable::Field> typedFields() const;

    QLabel *laUserName;
    QLineEdit *leCurrentPassword;
    QLineEdit *leNewPassword;
    QLineEdit *leConfirmation;
    QPushButton *pbOk;
    QPushButton *pbCancel;

private slots:
    void Ok_clicked();
    void Cancel_clicked();
};

/// "Change User Account Type": one radio button per account type; the caller sets
/// `accountTypeName` to the current type before adding the rows and reads it after OK.
class ChangeUserAccountType : public QDialog
{
    Q_OBJECT
public:
    explicit ChangeUserAccountType(QWidget *parent = nullptr);
    ~ChangeUserAccountType() override;

    void addAccountType(int number, const QString &name, const QString &description);

    QString accountTypeName;
    QLabel *laUsername;
    QFormLayout *formLayout;
    QPushButton *pbOk;
    QPushButton *pbCancel;

private slots:
    void Ok_clicked();
    void Cancel_clicked();
};
