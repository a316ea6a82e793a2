// Copyright (c) Vistrel developers
#include "records/stationconfiguration.h"

#include "records/csvline.h"
#include "records/latin1.h"

#include <algorithm>

namespace {

constexpr char stationRecordName[] = "station";
constexpr int dataCollectTimeColumns = 3;
// Columns 1 to 23 are in every station line; the rest came later, one group at a time.
constexpr int leastFieldCount = 23;
constexpr int regionFieldCount = 24;
constexpr int coordinatesFieldCount = 26;

// A name without an extension gets the one its protocol's template files have.
std::string templateFileName(const std::string &name, const std::string &protocol)
{
    if (name.empty() || name.find('.') != std::string::npos)
        return name;
    return name + (protocol == "LUMA" ? ".atf" : ".csv");
}

std::string withPoints(std::string coordinate)
{
    std::replace(coordinate.begin(), coordinate.end(), ',', '.');
    return coordinate;
}

// The station id without brackets and without a ":port" or "/unit" suffix.
std::string cleanStationId(const QString &field)
{
    QString id = records::csvFieldText(field).trimmed();
    if (id.startsWith(QLatin1Char('['))) {
        id.remove(0, 1);
        const int closing = id.indexOf(QLatin1Char(']'));
        if (closing > 0)
            id.truncate(closing);
    }
    for (const QChar suffix : {QLatin1Char(':'), QLatin1Char('/')}) {
        const int at = id.indexOf(suffix, 1);
        if (at > 0)
            id.truncate(at);
    }
    return records::toLatin1(id);
}

} // namespace

void StationConfiguration::setStationUsed(QChar value)
{
    m_stationUsed = value == QLatin1Char('N') ? value : QLatin1Char('Y');
}

std::string StationConfiguration::option(const std::string &key) const
{
    const auto found = m_stationParams.find(key);
    return found == m_stationParams.end() ? std::string() : found->second;
}

void StationConfiguration::addOverview(const QString &text)
{
    if (!m_overviews.contains(text))
        m_overviews.append(text);
}

void StationConfiguration::buildTagIndex()
{
    // Rebuilt from nothing: stale numbers of replaced or removed tags must not survive.
    m_alarmTagIds.clear();
    m_reportTagIds.clear();
    m_trendTagIds.clear();
    m_setpointTagIds.clear();
    m_tagIdsByDataDescription.clear();
    m_tagIdsByItemSubItem.clear();

    for (const auto &entry : m_tags) {
        const ConfigTag &tag = entry.second;
        const int number = tag.recordNr();
        if (!tag.item().empty() && !tag.subItem().empty())
            m_tagIdsByItemSubItem[tag.item() + '.' + tag.subItem()] = number;
        if (!tag.dataDescription().empty())
            m_tagIdsByDataDescription[tag.dataDescription()] = number;
        if (tag.isInReport())
            m_reportTagIds.push_back(number);
        if (tag.hasTrend())
            m_trendTagIds.push_back(number);
        if (tag.isSetpointTag())
            m_setpointTagIds.push_back(number);
        if (tag.isAlarmTag())
            m_alarmTagIds.push_back(number);
    }
}

bool StationConfiguration::operator==(const StationConfiguration &other) const
{
    return fields() == other.fields();
}

std::string StationConfiguration::toCsvLine(const StationConfiguration &station,
                                            QString *errorMessage)
{
    const bool bracketed = station.m_protocol.find("TBOX_IP") != std::string::npos;
    const std::vector<int> &times = station.m_dataCollectTimes;
    const auto collectTime = [&times](std::size_t index) {
        return index < times.size() ? std::to_string(times[index]) : std::string();
    };

    records::CsvLineWriter line(stationRecordName);
    line.add(station.m_id)
        .addQuoted(station.m_name, "RTUNAME")
        .add(bracketed ? '[' + station.m_stationId + ']' : station.m_stationId, "RTU ID")
        .add(station.m_stationCode, "RTU CODE")
        .addQuoted(station.m_connectionAddress, "PHONENUMBER")
        .add(station.m_protocol, "PLC TYPE")
        .add(station.m_communicationDevice, "CONNECTION TYPE")
        .add(station.option("Baudrate"), "BAUDRATE")
        .add(station.option("Databits"), "DATABITS")
        .add(station.option("Stopbits"), "STOPBITS")
        .add(station.option("Parity"), "PARITY")
        .add(collectTime(0), "HISTDATACOLLECT TIME 1")
        .add(collectTime(1), "HISTDATACOLLECT TIME 2")
        .add(collectTime(2), "HISTDATACOLLECT TIME 3")
        .add(station.option("ComInterval"), "INTERVAL")
        .add(station.option("ComOffset"), "OFFSET")
        .add(station.m_maxCommunicationTime, "MAX CONNECTION TIME")
        .add(station.m_defaultDataCollector, "DEFAULT DC")
        .add(station.option("PPP address"), "IPADDRESS")
        .add(station.option("PPP user"), "USERNAME")
        .add(station.option("PPP password"), "PASSWORD")
        .add(templateFileName(station.m_templateName, station.m_protocol), "TEMPLATE")
        .add(station.m_groupName, "GROUP")
        .add(station.m_alarmCallCode, "REGION")
        .add(withPoints(station.m_latitude), "LATITUDE")
        .add(withPoints(station.m_longitude), "LONGITUDE")
        .addQuoted(station.option("INITSTRING"), "INITSTRING")
        .add(station.m_bagId, "BAG_ID")
        .addQuoted(station.m_address, "STREET")
        .add(station.m_postalCode, "ZIPCODE")
        .add(station.m_city, "CITY")
        .add(station.m_picture, "PHOTONAME")
        .add(station.m_scadaId, "SCADA ID")
        .add(station.m_overviewTofName, "OVERVIEW TOFNAME")
        .add(station.option("IEC104T3"), "IEC104T3")
        .add(station.m_xmlExport, "XMLEXPORT")
        .add(station.m_communicationWarning, "COMMUNICATION_WARNING")
        .add(station.m_communicationAlarm, "COMMUNICATION_ALARM")
        .add(0);
    return line.line(errorMessage);
}

bool StationConfiguration::fromCsvLine(StationConfiguration &station, const QString &line)
{
    const QStringList fields = records::splitCsvLine(line);
    const int fieldCount = fields.size();
    bool isNumber = false;
    const int id = fields.at(0).toInt(&isNumber);
    // A shorter line is cut off: reading it would take missing columns for empty ones.
    if (!isNumber || fieldCount < leastFieldCount)
        return false;

    // Columns count from 1, as in the file's header.
    const auto text = [&fields](int column) {
        return records::csvFieldLatin1(fields.at(column - 1));
    };
    const auto field = [&fields](int column) {
        return records::csvFieldText(fields.at(column - 1));
    };
    const auto number = [&field](int column) { return field(column).toInt(); };
    const auto reaches = [fieldCount](int column) { return fieldCount >= column; };

    station.m_id = id;
    station.m_name = field(2);
    station.m_stationId = cleanStationId(fields.at(2));
    station.m_stationCode = text(4);
    station.m_connectionAddress = text(5);
    station.m_protocol = text(6);
    station.m_communicationDevice = text(7);
    station.setStationParam("Baudrate", text(8));
    station.setStationParam("Databits", text(9));
    station.setStationParam("Stopbits", text(10));
    station.setStationParam("Parity", text(11));
    for (int column = 12; column < 12 + dataCollectTimeColumns; ++column)
        station.m_dataCollectTimes.push_back(number(column));
    station.m_interval = number(15);
    station.m_offset = number(16);
    station.m_maxCommunicationTime = text(17);
    station.m_defaultDataCollector = text(18);
    station.setStationParam("PPP address", text(19));
    station.setStationParam("PPP user", text(20));
    station.setStationParam("PPP password", text(21));
    station.m_templateName = text(22);
    station.m_groupName = field(23);
    if (reaches(regionFieldCount))
        station.m_alarmCallCode = text(24);
    if (reaches(coordinatesFieldCount)) {
        station.m_latitude = text(25);
        station.m_longitude = text(26);
    }
    if (reaches(27))
        station.setStationParam("INITSTRING", text(27));
    if (reaches(28))
        station.m_bagId = text(28);
    if (reaches(29))
        station.m_address = field(29);
    if (reaches(30))
        station.m_postalCode = field(30);
    if (reaches(31))
        station.m_city = field(31);
    if (reaches(32))
        station.m_picture = field(32);
    if (reaches(33))
        station.m_scadaId = text(33);
    if (reaches(34))
        station.m_overviewTofName = field(34);
    if (reaches(35))
        station.setStationParam("IEC104T3", text(35));
    if (reaches(36))
        station.m_xmlExport = text(36);
    if (reaches(37))
        station.m_communicationWarning = text(37);
    if (reaches(38))
        station.m_communicationAlarm = text(38);
    return true;
}
