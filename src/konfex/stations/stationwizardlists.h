// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

class GroupSingleton;

/// An entry of a choice box: the text shown and the code the station record stores.
struct WizardChoice
{
    QString displayName;
    QString code;
};

/// Which optional rows of the wizard's General page a protocol shows.
struct ProtocolFields
{
    bool showType = false;
    bool showPassword = false;
    bool showNodeNumber = false;
    bool showIec104T3 = false;
};

/// The fixed choice lists of the station wizard: protocols with their codes and optional rows,
/// station types, transports, serial settings and alarm codes; and the shared group paths.
class StationWizardLists
{
public:
    /// What the RTU ID column carries after the plant number: the station record reads it by
    /// protocol, so the wizard shows and stores exactly that one.
    enum class RtuIdPart { Password, Type, NodeNumber };

    explicit StationWizardLists(const QStringList &groups);
    virtual ~StationWizardLists();

    /// Keys "0" to "40" in text order, as the protocol box lists them.
    const QMap<QString, WizardChoice> &protocols() const { return m_protocols; }
    const QMap<QString, ProtocolFields> &protocolFields() const { return m_protocolFields; }
    /// By the row of the communication type box.
    const QMap<int, WizardChoice> &transports() const { return m_transports; }
    /// Protocol key -> type number -> translated type name.
    const QMap<QString, QMap<int, QString>> &stationTypes() const { return m_stationTypes; }

    static RtuIdPart rtuIdPart(const QString &protocolCode);

    /// The text at `index`; empty outside the list.
    QString parityAt(int index) const { return m_parityList.value(index); }
    QString baudRateAt(int index) const { return m_baudRateList.value(index); }
    QStringList parityList() const { return m_parityList; }
    QStringList baudRateList() const { return m_baudRateList; }
    QStringList dataBitsList() const { return m_dataBitsList; }
    QStringList stopBitsList() const { return m_stopBitsList; }
    /// Position 0 is the template's default; position N is alarm code N.
    QStringList alarmCodeList() const { return m_alarmCodeList; }

    QStringList groups() const;
    QString groupAt(int index) const;
    GroupSingleton *groupSingleton() const { return m_groups; }
    void renameGroup(int index, const QString &text);

private:
    QMap<QString, WizardChoice> m_protocols;
    QMap<QString, ProtocolFields> m_protocolFields;
    QMap<int, WizardChoice> m_transports;
    QMap<QString, QMap<int, QString>> m_stationTypes;
    QStringList m_parityList;
    QStringList m_baudRateList;
    QStringList m_dataBitsList;
    QStringList m_stopBitsList;
    QStringList m_alarmCodeList;
    GroupSingleton *m_groups = nullptr;
};
