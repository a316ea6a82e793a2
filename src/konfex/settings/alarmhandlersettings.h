// Copyright (c) Vistrel developers
#pragma once
#include "settings/serverprogramsettings.h"

#include <memory>

namespace Ui {
class AlarmHandlerSettings;
}

namespace konfex {

class RequestRelay;

/// The modal dialog in which an administrator edits the settings of the server's alarm handler
/// program: its drives, folders and host, its dial-out port and modem, the channels it passes
/// alarms on, the test alarm, the watchdog, acknowledgement and the alarm text. It asks for the
/// list when it opens; OK waits until the list has arrived and sends back only the values of
/// the controls the user changed.
class AlarmHandlerSettings : public ServerProgramSettings
{
    Q_OBJECT
public:
    /// relay may be null: then nothing is asked or sent. Without mayWrite (privilege 37 at the
    /// write level) the values are shown read-only and OK is hidden.
    AlarmHandlerSettings(RequestRelay *relay, bool mayWrite, QWidget *parent = nullptr);
    ~AlarmHandlerSettings() override;

public slots:
    void responseProgramParamList(qint16 iCompressie, QByteArray programList, QString application);
    void ReportAlarmRestoreClicked(bool b);

private:
    void loadForm();
    void gather() override;
    QList<QWidget *> boundControls() const;

    std::unique_ptr<Ui::AlarmHandlerSettings> m_ui;
};

} // namespace konfex
