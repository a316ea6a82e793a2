// Copyright (c) Vistrel developers
#pragma once
#include "settings/settingscontrols.h"

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace Ui {
class AlarmHandlerSettings;
}

namespace konfex {

class TcpClient;

/// The modal dialog in which an administrator edits the settings of the server's alarm handler
/// program: its drives, folders and host, its dial-out port and modem, the channels it passes
/// alarms on, the test alarm, the watchdog, acknowledgement and the alarm text. It asks for the
/// list when it opens; OK waits until the list has arrived and sends back only the values of
/// the controls the user changed.
class AlarmHandlerSettings : public QDialog
{
    Q_OBJECT
public:
    /// tcpClient may be null: then nothing is asked or sent. Without mayWrite (privilege 37 at
    /// the write level) the values are shown read-only and OK is hidden.
    AlarmHandlerSettings(TcpClient *tcpClient, qint16 iCompressie, bool mayWrite,
                         QWidget *parent = nullptr);
    ~AlarmHandlerSettings() override;

    /// Collects the form and returns the update text OK would send ("" when nothing changed).
    QString pendingChanges();
    bool listArrived() const { return m_listArrived; }

public slots:
    void responseProgramParamList(qint16 iCompressie, QByteArray programList, QString application);
    void okClicked();
    void cancelClicked();
    void ReportAlarmRestoreClicked(bool b);

private:
    void loadForm();
    void collectForm();
    QString changeText() const;
    QList<QWidget *> boundControls() const;

    std::unique_ptr<Ui::AlarmHandlerSettings> m_ui;
    QPointer<TcpClient> m_tcpClient;
    qint16 m_widgetRef = 0;
    qint16 m_iCompressie = 0;
    bool m_mayWrite = false;
    bool m_listArrived = false;
    QMap<QString, QString> loadedValues;
    /// The sections of the received list, so that changes go back into them.
    QStringList m_receivedSections;
    QMap<QString, QString> currentValues;
    QMap<QString, QString> physicalPorts;
    SettingsControls m_controls;
};

} // namespace konfex
