// Copyright (c) Vistrel developers
#include "data/stationline.h"

#include "data/dbmemory.h"

#include <QCoreApplication>

// Inside the namespace: the store's files compile as one unit, where other files have their own
// station digits.
namespace stationline {
namespace {

// Builds the tag names and field references of a station's line from its number, and words the
// state read from such a tag. Tag names pad the station with zeros, while references shift it four
// decimal places and add the field.
constexpr int decimal = 10;
constexpr int stationDigits = 3;
constexpr int fieldFactor = 10000;
constexpr int requestField = 12;
constexpr int stateField = 15;

QString fieldReference(int station, int field)
{
    // Station 12 with field 15 gives 12 * 10000 + 15, so "L120015". Widening first keeps stations
    // above 214748 from overflowing an int.
    return QLatin1Char('L') + QString::number(qint64(station) * fieldFactor + field);
}

} // namespace

int state(const DBMemory &store, int station, const char *field)
{
    const QString tag = QStringLiteral("COM.%1.%2")
                            .arg(station, stationDigits, decimal, QLatin1Char('0'))
                            .arg(QLatin1String(field));
    // Text that is no number also yields 0, which `stateText` words as "Disconnected".
    return store.getTagValue(tag).toInt(nullptr, decimal);
}

QString stateText(int state)
{
    switch (state) {
    case 1:
        return QCoreApplication::translate("StationLine", "Connecting");
    case 2:
        return QCoreApplication::translate("StationLine", "Updating");
    case 3:
        return QCoreApplication::translate("StationLine", "Connected");
    case 4:
    case 5:
        return QCoreApplication::translate("StationLine", "Disconnecting");
    case passiveState:
        return QCoreApplication::translate("StationLine", "Connected (passive)");
    // Takes 0, but also 6 to 98 and anything above 99.
    default:
        return QCoreApplication::translate("StationLine", "Disconnected");
    }
}

QString requestReference(int station)
{
    return fieldReference(station, requestField);
}

QString stateReference(int station)
{
    return fieldReference(station, stateField);
}

} // namespace stationline
