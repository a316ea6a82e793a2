// Copyright (c) Vistrel developers
#pragma once
#include "settings/programparamstrategy.h"

#include <QMap>
#include <QPair>
#include <QStringList>

#include <array>
#include <functional>

class QComboBox;
class QGridLayout;
class QLineEdit;

namespace konfex {

/// The serial settings of one port, as key name (with the port number, "BAUDRATE2") and value
/// of the PROTOCOL parameter each came from.
struct PortSettings
{
    enum Field { Baudrate, Parity, Databits, Stopbits, Init, Com, Dialout, FieldCount };
    std::array<QPair<QString, QString>, FieldCount> pairs;
};

/// What the communicator's and the Pelgrin program's strategies share: one tab per section,
/// the port page of section POORT (ports with their lines, devices and modem types), the
/// serial page of section PROTOCOL (settings per numbered port) and the generic form for the
/// other sections. The port and serial fields write into the working parameters as they are
/// edited, under the spelling of the section they belong to.
class GeneralParam : public ProgramParamStrategy
{
    Q_OBJECT
public:
    ~GeneralParam() override;

    QWidget *createTabWidget() override;

    void setComPort(int port) { m_currentPort = port; }
    int comPort() const { return m_currentPort; }
    /// The number that ends a key name or item (all its trailing digits); 0 without one.
    static int portNumber(const QString &text);
    /// The value of the first current entry with that key name (letter case ignored); empty
    /// when there is none.
    QString portValue(const QString &name) const;
    /// Sets the value of the first current entry with that key name (letter case ignored).
    void setPortValue(const QString &name, const QString &value);
    void setCurrentEntries(const QList<ProgramParam> &entries) { m_currentEntries = entries; }
    QList<ProgramParam> currentEntries() const { return m_currentEntries; }
    QStringList portChoices() const { return m_portChoices; }
    QMap<int, PortSettings> portSettings() const { return m_portSettings; }
    QStringList modemTypes() const { return m_modemTypes; }
    void fillModemTypes();
    /// The serial settings per port and the items of the serial page's port list, from the
    /// current entries (section PROTOCOL). Keys that name no serial setting are left out.
    void buildPortSettings();

public slots:
    void setPoortModemComboBox(QString text);
    void setPoortComValue();
    void setPoortDeviceComboBox(QString text);
    void setProtocolBaudrateValue();
    void setProtocolParityValue();
    void setProtocolDatabitsValue();
    void setProtocolStopbitsValue();
    void setProtocolInitValue();
    void setProtocolComValue();
    void setProtocolDialoutValue();

protected:
    /// `poortFieldAlignment` places the port page's line and modem fields; `protocolPortLabel`
    /// heads the serial page's port list.
    GeneralParam(const ProgramParamMap &params, Qt::Alignment poortFieldAlignment,
                 const QString &protocolPortLabel, QWidget *parent);

    /// The port list's item of a COM entry; empty for none.
    virtual QString portItem(const QString &comName) const = 0;
    /// The COM entry that a port list item shows; empty for none.
    virtual QString comEntryName(const QString &item) const = 0;

    /// One tab per section in section order; its current-changed signal is left to connect.
    QTabWidget *buildTabWidget();
    /// The page of a section as both strategies build it, with their port and serial pages.
    QWidget *buildSectionPage(const QList<ProgramParam> &params, const QString &section,
                              const std::function<void(QWidget *)> &poortPage,
                              const std::function<void(QWidget *)> &protocolPage);
    /// The port page's fields, from the current entries; fieldAlignment for the line and modem
    /// fields. Returns the port list, so that the strategy can connect it.
    QComboBox *buildPoortFields(QWidget *page, Qt::Alignment fieldAlignment);
    /// The serial page's fields; returns the port list.
    QComboBox *buildProtocolFields(QWidget *page, const QString &portLabel);
    void showPoortComLine(const QString &item);
    void showPortSettings(int index);
    void followTab(int index);

    QTabWidget *m_tabWidget = nullptr;

private:
    /// Builds the page of one section from its parameters (newest first).
    QWidget *makePage(const QList<ProgramParam> &params, const QString &section);
    void storeProtocolField(PortSettings::Field field);
    static QString protocolFieldName(PortSettings::Field field);

    Qt::Alignment m_poortFieldAlignment;
    QString m_protocolPortLabel;
    int m_currentPort = 0;
    QStringList m_modemTypes;
    QList<ProgramParam> m_currentEntries;
    QMap<int, PortSettings> m_portSettings;
    QStringList m_portChoices;
    /// The section of the current entries, as the list spells it.
    QString m_currentSection;
    QStringList m_tabSections;
    QList<QWidget *> m_tabPages;
};

} // namespace konfex
