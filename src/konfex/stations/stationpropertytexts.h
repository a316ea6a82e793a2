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
/// configuration. A password suffix of the plant number shows as the fixed mask.
namespace stationpropertytexts {

/// The mask shown in place of a password.
QString passwordMask();

/// The plant number in brackets for "TBOX_IP" stations, then "/" and the first of type, node
/// number and password that is set (type and node number when above 0).
QString decoratedPlantNumber(const QString &plantNumber, const QString &protocol, int type,
                             int nodeNumber, const QString &password, const QString &typeText,
                             const QString &nodeText);

QHash<QString, QString> fromRecord(const StationRecord &record);
QHash<QString, QString> fromConfiguration(const StationConfiguration &configuration);
/// The texts of the station the reference names; none in XML mode without its configuration.
QHash<QString, QString> of(const konfex::DBMemory &store, const QString &stationRef);

/// The leading integer of an option text: blanks skipped, an optional minus, then digits; 0
/// when there are none.
int leadingInteger(const QString &text);

} // namespace stationpropertytexts
