// Copyright (c) Vistrel developers
#pragma once
#include <QString>

class StationConfiguration;
class StationRecord;

namespace konfex {

/// What the windows show and look up of one station, whichever configuration mode filled the
/// store: its key, name, plant number and RTU ID, SCADA id, group and protocol. Record mode takes
/// them from the station record, XML configuration mode from the station configuration.
class KnownStation
{
public:
    KnownStation() = default;
    explicit KnownStation(const StationRecord &record);
    /// A configuration's plant number is its station id (RTU ID), its group its group name.
    KnownStation(int stationRef, const StationConfiguration &configuration);

    /// The number every request about the station carries: the record's RECORDNR, the
    /// configuration's id.
    int recordNumber() const { return m_recordNumber; }
    const QString &name() const { return m_name; }
    const QString &plantNumber() const { return m_plantNumber; }
    /// The RTU ID as the station lists and the station window show it: the plant number with
    /// its type, node number or masked password ("1/1").
    const QString &rtuId() const { return m_rtuId; }
    const QString &scadaId() const { return m_scadaId; }
    /// Nested group names joined with "|", root first.
    const QString &group() const { return m_group; }
    const QString &protocol() const { return m_protocol; }
    /// What the tree and the import dialogs show before the name: the SCADA id, else the plant
    /// number.
    const QString &shownNumber() const { return m_scadaId.isEmpty() ? m_plantNumber : m_scadaId; }
    /// The SCADA id as a number, or the plant number when the SCADA id is 0 or less (a text
    /// that is no number counts as 0).
    int scadaNumber() const;
    /// How the configuration tree names the station: "005 Gemaal Oost".
    QString caption() const { return caption(shownNumber(), m_name); }
    /// The shown number read as a decimal number (0 when it is none) in three digits, a blank
    /// and the name.
    static QString caption(const QString &shownNumber, const QString &name);

private:
    int m_recordNumber = 0;
    QString m_name;
    QString m_plantNumber;
    QString m_rtuId;
    QString m_scadaId;
    QString m_group;
    QString m_protocol;
};

} // namespace konfex
