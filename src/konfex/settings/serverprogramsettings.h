// Copyright (c) Vistrel developers
#pragma once
#include "settings/settingscontrols.h"

#include "ui/fieldtable.h"

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace konfex {

class RequestRelay;

/// The base of the modal dialogs in which an administrator edits the settings list of one of
/// the server's programs (the alarm handler, the communicator): it asks for the list when it
/// opens, keeps the values as received and as edited, and on OK, which waits until the list
/// has arrived, sends back only the values of the controls the user changed.
class ServerProgramSettings : public QDialog
{
    Q_OBJECT
public:
    ~ServerProgramSettings() override;

    /// Gathers the form and returns the update text OK would send ("" when nothing changed).
    QString pendingChanges();
    bool listArrived() const { return m_listArrived; }
    /// The fields that are typed or chosen, each with the rule its value must keep.
    const QVector<fieldtable::Field> &typedFields() const { return m_typedFields; }

public slots:
    void okClicked();
    void cancelClicked();

protected:
    /// relay may be null: then nothing is asked or sent. Without mayWrite (privilege 37 at the
    /// write level) the values are shown read-only and OK is hidden. `application` names the
    /// program whose list OK updates.
    ServerProgramSettings(RequestRelay *relay, bool mayWrite, const QString &application,
                          QWidget *parent);

    /// Wires OK and Cancel. Without the write right OK is hidden and the controls below `pages`
    /// but those in `kept` are read-only. `message` says why nothing was sent.
    void setUpButtons(QPushButton *ok, QPushButton *cancel, QLabel *message, QWidget *pages,
                      const QList<QWidget *> &kept);
    /// Asks for the lists of the programs in this order, queued so that the answers find the
    /// dialog built.
    void askForLists(const QStringList &applications);
    /// Reads the program's list from an answer into receivedValues, editedValues and
    /// physicalPorts; false when the payload holds no list or the list is already here.
    bool readList(qint16 compression, const QByteArray &payload);
    /// The list is shown: what `controls` show now is their loaded state, and OK may send.
    void listShown(const QList<QWidget *> &controls);
    bool mayWrite() const { return m_mayWrite; }
    const QStringList &receivedSections() const { return m_receivedSections; }

    /// Writes the values of the controls the user changed into editedValues.
    virtual void gather() = 0;
    /// The update text of the edited values against the received ones.
    virtual QString changeText() const;
    /// Why values the administrator typed cannot be sent, one field a line, naming each; empty
    /// when all can. Only the controls he changed are checked: what the server sent is its own.
    virtual QString typedProblem() const;
    /// Adds the line edits to the typed fields, each under its caption: a text that may not
    /// hold the list separators (only ";" for those in `onlySemicolon`), but for those in
    /// `wholeNumbers`, counts from 0.
    void addTypedLines(const QList<QLineEdit *> &edits, const QList<QLineEdit *> &wholeNumbers,
                       const QList<QLineEdit *> &onlySemicolon = {});

    QMap<QString, QString> receivedValues;
    /// Starts as a copy of the received values; the form writes into it.
    QMap<QString, QString> editedValues;
    /// Port name -> description, from the list's section "PHYSICAL".
    QMap<QString, QString> physicalPorts;
    SettingsControls m_controls;
    QVector<fieldtable::Field> m_typedFields;

private:
    QPointer<RequestRelay> m_relay;
    qint16 m_widgetRef = 0;
    bool m_mayWrite = false;
    QString m_application;
    bool m_listArrived = false;
    /// The sections of the received list, so that changes go back into them.
    QStringList m_receivedSections;
    QPushButton *m_ok = nullptr;
    QLabel *m_message = nullptr;
};

} // namespace konfex
