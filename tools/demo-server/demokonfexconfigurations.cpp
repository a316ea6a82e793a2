// Copyright (c) Vistrel developers
#include "demokonfexconfigurations.h"

#include "records/configtag.h"
#include "records/csvline.h"
#include "records/stationconfiguration.h"

#include <QStringList>
#include <QTime>

namespace demokonfex {

namespace {
// Converts a demo station between the line form of record mode and the StationConfiguration of XML
// configuration mode. configurationOf parses the station line first, then renames the serial
// options, converts the collection times and adds the tags, whose numbers need the station's id.
// stationLineOf goes back to a station line and undoes the renaming through the same key table, so
// both directions stay in step.
constexpr int tagNumbersPerStation = 10000;
constexpr int collectTimeColumn = 11; ///< the first of the three, counted from 0
constexpr int collectTimes = 3;

struct SerialOptionKey
{
    const char *line;          ///< as the station line keeps it
    const char *configuration; ///< as the catalogue and the station properties dialog read it
};

const SerialOptionKey serialOptionKeys[] = {
    {"Baudrate", "BAUDRATE"},
    {"Databits", "DATABITS"},
    {"Stopbits", "STOPBITS"},
    {"Parity", "PARITY"},
};

// Moves an option to another key with its value unchanged. The value is copied before the old key
// is removed; a station without the option is left alone, so no empty option appears.
void rekey(StationConfiguration &station, const char *from, const char *to)
{
    if (!station.stationParams().count(from))
        return;
    const std::string value = station.option(from);
    station.removeStationParam(from);
    station.setStationParam(to, value);
}
} // namespace

StationConfiguration configurationOf(const QByteArray &stationLine, const QByteArray &tagLines)
{
    StationConfiguration station;
    const QString line = QString::fromLatin1(stationLine).trimmed();
    // A line that cannot be parsed ends the work here: the result has no tags added and no index
    // built.
    if (!StationConfiguration::fromCsvLine(station, line))
        return station;
    for (const SerialOptionKey &key : serialOptionKeys)
        rekey(station, key.line, key.configuration);
    // The record mode keeps collection times as "hh:mm", the configurations as minutes.
    std::vector<int> minutes;
    const QStringList columns = records::splitCsvLine(line);
    for (int column = collectTimeColumn; column < collectTimeColumn + collectTimes; ++column) {
        // A column that is missing, empty or not in "hh:mm" form gives an invalid time and is
        // skipped. "06:30" becomes 390 minutes.
        const QTime time = QTime::fromString(records::csvFieldText(columns.value(column)),
                                             QStringLiteral("hh:mm"));
        if (time.isValid())
            minutes.push_back(time.msecsSinceStartOfDay() / 60000);
    }
    // Without a single readable time, the station keeps what fromCsvLine gave it.
    if (!minutes.empty())
        station.setDataCollectTimes(minutes);
    for (const QString &text : QString::fromLatin1(tagLines).split(QLatin1Char('\n'))) {
        ConfigTag tag;
        // Skips whatever does not parse as one tag, such as the empty piece after the last line
        // break.
        if (ConfigTag::fromCsvLine(tag, text.trimmed()) != 1)
            continue;
        // Tag 5 of station 12 becomes 120005. Numbers of different stations stay apart as long as
        // a tag's own number is below 10000.
        tag.setRecordNr(station.id() * tagNumbersPerStation + tag.recordNr());
        station.addTag(tag);
    }
    // Has to follow the loop, so that the index covers all the tags added.
    station.buildTagIndex();
    return station;
}

QByteArray stationLineOf(const StationConfiguration &station)
{
    // The renaming is done on a copy, so the caller's configuration keeps its "BAUDRATE" style
    // keys.
    StationConfiguration line = station;
    for (const SerialOptionKey &key : serialOptionKeys)
        rekey(line, key.configuration, key.line);
    return QByteArray::fromStdString(StationConfiguration::toCsvLine(line));
}

} // namespace demokonfex
