// Copyright (c) Vistrel developers
#pragma once
#include <QHash>
#include <QString>

class StationConfiguration;
class StationRecord;
namespace konfex {
class DBMemory;
}

/// The texts of the station window's properties view, by the object name of their line edit
/// ("leStationName" ...), from a station record or, in XML configuration mode, a station
/// configuration. The plant number shows as the RTU ID, a password after it as the fixed mask.
namespace stationpropertytexts {

QHash<QString, QString> fromRecord(const StationRecord &record);
QHash<QString, QString> fromConfiguration(const StationConfiguration &configuration);
/// The texts of the station the reference names; none in XML mode without its configuration.
QHash<QString, QString> of(const konfex::DBMemory &store, const QString &stationRef);

} // namespace stationpropertytexts
