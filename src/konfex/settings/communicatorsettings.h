// Copyright (c) Vistrel developers
#pragma once
#include "settings/settingscontrols.h"

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
namespace Ui {
class CommunicatorSettings;
}

namespace konfex {

class TcpClient;

/// The modal dialog in which an administrator edits the settings of the server's communicator
/// program on four pages: network, general port settings, the settings of each of the 32
/// ports, and the Veltrane link. It asks for the modem presets and the communicator's list
/// when it opens; OK waits until the list has arrived and sends back only the values of the
/// controls the user changed.
class CommunicatorSettings : public QDialog
{
    Q_OBJECT
public:
    /// tcpClient may be null: then nothing is asked or sent. Without mayWrite (privilege 37 at
    /// the write level) the values are shown read-only and OK is hidden.
    CommunicatorSettings(TcpClient *tcpClient, qint16 iCompressie, bool mayWrite,
                         QWidget *parent = nullptr);
    ~CommunicatorSettings() override;

    /// Gathers the pages and returns the update text OK would send ("" when nothing changed).
    QString pendingChanges();
    bool listArrived() const { return m_listArrived; }

public slots:
    void responseProgramParamList(qint16 iCompressie, QByteArray programList, QString application);
    void responseCommunicatorIni(qint16 iCompressie, QByteArray programList, QString application);
    void responseModemIni(qint16 iCompressie, QByteArray programList, QString application);
    void chopMccChanged(QString input);
    void updateEvent(int);
    void communicationPortChanged(int newindex);
    void modemTypeChanged(int newindex);
    void okClicked();
    void cancelClicked();

private:
    void fillChoices();
    void loadPages();
    void noteLoadedPages();
    void storeNetworkPage();
    void storeGeneralPortPage();
    void storeVeltranePage();
    void storePortPage(int index);
    void gatherPages();
    QString changeText() const;
    /// Why a number the administrator typed cannot be sent, naming its field; empty when all can.
    QString typedProblem() const;
    /// Writes the control's value under the key when the user changed the control.
    void storeChanged(QWidget *control, const QString &key, const QString &value);
    QList<QWidget *> portControls() const;
    QList<QCheckBox *> protocolBoxes() const;
    int portOfItem(int index) const;

    std::unique_ptr<Ui::CommunicatorSettings> m_ui;
    QPointer<TcpClient> m_tcpClient;
    qint16 widgetRef = 0;
    qint16 iCompressie = 0;
    bool m_mayWrite = false;
    bool m_listArrived = false;
    QMap<QString, QString> receivedValues;
    /// The sections of the received list, so that changes go back into them.
    QStringList m_receivedSections;
    QMap<QString, QString> editedValues;
    QMap<QString, QString> physicalPorts;
    QStringList modemTypes;
    QMap<QString, QString> modemLines;
    int currentPort = 0;
    QString chopMccStyle;
    SettingsControls m_controls;
};

} // namespace konfex
