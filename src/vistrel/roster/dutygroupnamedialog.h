// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;

/// What the dialogs that ask a duty group's name share: names holding "|" or ";", empty names
/// and names of other groups are refused with a message under the dialog's title, and the
/// dialog stays open; so are names the roster's records cannot carry (nameRule()). The subclass lays out the form and names its field and buttons.
class DutyGroupNameDialog : public QDialog
{
    Q_OBJECT
public:
    ~DutyGroupNameDialog() override;

    /// The names of the other groups.
    void setUsedNames(const QStringList &names) { m_usedNames = names; }
    /// The typed name.
    QString name() const;
    /// The rule of the name field.
    static fieldcheck::Rule nameRule();

protected:
    /// `messageTitle` heads every refusal; `separatorMessage` tells of a "|" or ";".
    DutyGroupNameDialog(const QString &messageTitle, const QString &separatorMessage,
                        QWidget *parent);

    /// Takes the form's name field and buttons once the subclass has set its form up.
    void setUpNameField(QLineEdit *nameField, QPushButton *ok, QPushButton *cancel);
    QLineEdit *nameField() const { return m_nameField; }

private slots:
    void Ok_clicked();

private:
    QString m_messageTitle;
    QString m_separatorMessage;
    QLineEdit *m_nameField = nullptr;
    QStringList m_usedNames;
};
