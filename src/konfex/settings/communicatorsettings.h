// Copyright (c) Vistrel developers
#pragma once
#include "settings/serverprogramsettings.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
namespace Ui {
class CommunicatorSettings;
}

namespace konfex {

class RequestRelay;

/// The modal dialog in which an administrator edits the settings of the server's communicator
/// program on four pages: network, general port settings, the settings of each of the 32
/// ports, and the Veltrane link. It asks for the modem presets and the communicator's list
/// when it opens; OK waits until the list has arrived and sends back only the values of the
/// controls the user changed.
class CommunicatorSettings : public ServerProgramSettings
{
    Q_OBJECT
public:
    /// relay may be null: then nothing is asked or sent. Without mayWrite (privilege 37 at the
    /// write level) the values are shown read-only and OK is hidden.
    CommunicatorSettings(RequestRelay *relay, bool mayWrite, QWidget *parent = nullptr);
    ~CommunicatorSettings() override;

public slots:
    void responseProgramParamList(qint16 iCompressie, QByteArray programList, QString application);
    void responseCommunicatorIni(qint16 iCompressie, QByteArray programList, QString application);
    void responseModemIni(qint16 iCompressie, QByteArray programList, QString application);
    void chopMccChanged(QString input);
    void updateEvent(int);
    void communicationPortChanged(int newindex);
    void modemTypeChanged(int newindex);

private:
    void fillChoices();
    void loadPages();
    /// The controls of the three fixed pages, whose loaded state is noted with the list.
    QList<QWidget *> pageControls() const;
    void storeNetworkPage();
    void storeGeneralPortPage();
    void storeVeltranePage();
    void storePortPage(int index);
    void gather() override;
    QString changeText() const override;
    QString typedProblem() const override;
    /// Writes the control's value under the key when the user changed the control.
    void storeChanged(QWidget *control, const QString &key, const QString &value);
    QList<QWidget *> portControls() const;
    QList<QCheckBox *> protocolBoxes() const;
    int portOfItem(int index) const;

    std::unique_ptr<Ui::CommunicatorSettings> m_ui;
    QStringList modemTypes;
    QMap<QString, QString> modemLines;
    int currentPort = 0;
    QString chopMccStyle;
};

} // namespace konfex
