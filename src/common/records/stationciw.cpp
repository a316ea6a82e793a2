// Copyright (c) Vistrel developers
#include "records/stationciw.h"

#include "records/csvline.h"

namespace {

// Converts a CIW structure to and from one line of the CIW list, and compares two structures. The
// enumerators number the columns from 0 in file order; the reader uses them as indices, while the
// writer depends on its chain of calls standing in the same order. Two of them are counts:
// ShortLineFieldCount is 13, the same value as Period, the first column a short line lacks, and
// FullLineFieldCount is 18.
enum Column {
    DbId,
    StationRef,
    OverflowNr,
    Municipality,
    Core,
    Location,
    Latitude,
    Longitude,
    WeirHeight,
    WeirWidth,
    Coefficient,
    Parameter,
    InstrumentNr,
    ShortLineFieldCount,
    Period = ShortLineFieldCount,
    GroundLevel,
    FloorDepth,
    SensorBottom,
    ManholeCoverBottom,
    FullLineFieldCount
};

} // namespace

std::string StationCiw::toCsvLine(const StationCiw &ciw, QString *errorMessage)
{
    records::CsvLineWriter line("CIW structure");
    // The calls carry no column numbers, so a new column must take the same position here and in
    // Column.
    line.add(ciw.m_dbId)
        .add(ciw.m_stationRef)
        .addQuoted(ciw.m_overflowNr, "overflow number")
        .addQuoted(ciw.m_municipality, "municipality")
        .addQuoted(ciw.m_core, "core")
        .addQuoted(ciw.m_location, "location")
        .addQuoted(ciw.m_latitude, "latitude")
        .addQuoted(ciw.m_longitude, "longitude")
        .addQuoted(ciw.m_weirHeight, "weir height")
        .addQuoted(ciw.m_weirWidth, "weir width")
        .addQuoted(ciw.m_coefficient, "coefficient")
        .addQuoted(ciw.m_parameter, "parameter")
        .addQuoted(ciw.m_instrumentNr, "instrument number")
        .addQuoted(ciw.m_period, "period")
        .addQuoted(ciw.m_groundLevel, "ground level")
        .addQuoted(ciw.m_floorDepth, "floor depth")
        .addQuoted(ciw.m_sensorBottom, "sensor bottom")
        .addQuoted(ciw.m_manholeCoverBottom, "manhole cover bottom");
    return line.line(errorMessage);
}

int StationCiw::fromCsvLine(StationCiw &ciw, const QString &line)
{
    const QStringList fields = records::splitCsvLine(line);
    // This check comes before the first assignment, so a refused line changes nothing, and it
    // makes the indices up to InstrumentNr valid for at().
    if (fields.size() < ShortLineFieldCount)
        return 0;
    const auto text = [&fields](Column column) {
        return records::csvFieldLatin1(fields.at(column));
    };

    // Text that is not a number becomes 0 here and does not refuse the line.
    ciw.m_dbId = fields.at(DbId).toInt();
    ciw.m_stationRef = records::csvFieldText(fields.at(StationRef)).toInt();
    ciw.m_overflowNr = text(OverflowNr);
    ciw.m_municipality = text(Municipality);
    ciw.m_core = text(Core);
    ciw.m_location = text(Location);
    ciw.m_latitude = text(Latitude);
    ciw.m_longitude = text(Longitude);
    ciw.m_weirHeight = text(WeirHeight);
    ciw.m_weirWidth = text(WeirWidth);
    ciw.m_coefficient = text(Coefficient);
    ciw.m_parameter = text(Parameter);
    ciw.m_instrumentNr = text(InstrumentNr);
    // The five later columns are read together or not at all: a line of 15 fields stops here, like
    // one of 13.
    if (fields.size() < FullLineFieldCount)
        return 1;
    ciw.m_period = text(Period);
    ciw.m_groundLevel = text(GroundLevel);
    ciw.m_floorDepth = text(FloorDepth);
    ciw.m_sensorBottom = text(SensorBottom);
    ciw.m_manholeCoverBottom = text(ManholeCoverBottom);
    return 1;
}

bool StationCiw::equals(const StationCiw &first, const StationCiw &second)
{
    // Everything but the database number, which the server gives.
    const auto measures = [](const StationCiw &ciw) {
        // std::tie() builds a tuple of references, so no text is copied for the comparison.
        return std::tie(ciw.m_stationRef, ciw.m_overflowNr, ciw.m_municipality, ciw.m_core,
                        ciw.m_location, ciw.m_latitude, ciw.m_longitude, ciw.m_weirHeight,
                        ciw.m_weirWidth, ciw.m_coefficient, ciw.m_parameter, ciw.m_period,
                        ciw.m_instrumentNr, ciw.m_groundLevel, ciw.m_floorDepth, ciw.m_sensorBottom,
                        ciw.m_manholeCoverBottom);
    };
    return measures(first) == measures(second);
}
