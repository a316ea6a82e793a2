// Copyright (c) Vistrel developers
#include "records/stationconfiguration.h"

#include "records/csvline.h"
#include "records/latin1.h"

#include <algorithm>
#include <iterator>

namespace {

// The columns of a station line, counted from 1 as in the file's header.
enum StationColumn {
    // Counting starts at 1, so the index into the split fields is the column less 1. The following
    // enumerators count on from here, which makes GroupColumn 23 and CommunicationAlarmColumn 38;
    // one inserted in between shifts all that come after it.
    RecordNrColumn = 1,
    RtuNameColumn,
    RtuIdColumn,
    RtuCodeColumn,
    PhoneNumberColumn,
    PlcTypeColumn,
    ConnectionTypeColumn,
    BaudrateColumn,
    DatabitsColumn,
    StopbitsColumn,
    ParityColumn,
    // The three collect time columns must stay next to each other: the writer subtracts the first
    // to get an index, and the reader loops from the first to the third.
    CollectTime1Column,
    CollectTime2Column,
    CollectTime3Column,
    IntervalColumn,
    OffsetColumn,
    MaxConnectionTimeColumn,
    DefaultDcColumn,
    IpAddressColumn,
    UserNameColumn,
    PasswordColumn,
    TemplateColumn,
    GroupColumn,
    RegionColumn,
    LatitudeColumn,
    LongitudeColumn,
    InitStringColumn,
    BagIdColumn,
    StreetColumn,
    ZipCodeColumn,
    CityColumn,
    PhotoNameColumn,
    ScadaIdColumn,
    OverviewTofNameColumn,
    Iec104T3Column,
    XmlExportColumn,
    CommunicationWarningColumn,
    CommunicationAlarmColumn,
};

constexpr char stationRecordName[] = "station";
// Columns up to GROUP are in every station line; the rest came later, one group at a time.
constexpr int leastFieldCount = GroupColumn;

// A name without an extension gets the one its protocol's template files have.
std::string templateFileName(const std::string &name, const std::string &protocol)
{
    // An empty name stays empty, and a dot anywhere counts as an extension: "pump.v2" is kept,
    // while "pump" becomes "pump.atf" for LUMA and "pump.csv" for other protocols.
    if (name.empty() || name.find('.') != std::string::npos)
        return name;
    return name + (protocol == "LUMA" ? ".atf" : ".csv");
}

// Works on its own copy, so the station keeps its text: "52,37" is written as "52.37" but stays
// "52,37" in the record.
std::string withPoints(std::string coordinate)
{
    std::replace(coordinate.begin(), coordinate.end(), ',', '.');
    return coordinate;
}

const QChar idOpening = QLatin1Char('[');
const QChar idClosing = QLatin1Char(']');
// The reader and the writer of the station id share this list, so a suffix added here takes effect
// in both.
const QChar idSuffixes[] = {QLatin1Char(':'), QLatin1Char('/')};

// The station id as the reader takes it: what stands between a leading "[" and the last "]" as
// it is; otherwise the text up to a ":port" or "/unit" suffix, blanks around it removed.
std::string cleanStationId(const QString &field)
{
    QString id = records::csvFieldText(field).trimmed();
    if (id.startsWith(idOpening)) {
        // Taking the last bracket allows a "]" within the id. What follows it is dropped:
        // "[A:1]/3" gives "A:1", with the colon kept because brackets protect it.
        const int closing = id.lastIndexOf(idClosing);
        if (closing > 0)
            return records::toLatin1(id.mid(1, closing - 1));
        // Without a closing bracket the opening one is dropped and the rest is treated as a bare
        // id, so "[A:1" gives "A".
        id.remove(0, 1);
    }
    for (const QChar suffix : idSuffixes) {
        // The search starts at the second character, so a suffix sign in front does not empty the
        // id: ":7" stays ":7". Both signs are tried in turn, so "12/3:4" becomes "12/3" and then
        // "12".
        const int at = id.indexOf(suffix, 1);
        if (at > 0)
            id.truncate(at);
    }
    return records::toLatin1(id);
}

// The field of the RTU ID column: bracketed for a TBOX_IP station, and for any id that the
// reader would not read back as itself without brackets.
std::string stationIdField(const std::string &id, const std::string &protocol)
{
    const QString text = QString::fromLatin1(id.data(), int(id.size()));
    // Mirrors the steps of cleanStationId(), and the two must change together or a written id
    // would read back differently. "17" can stand bare, while "A:1" would come back as "A" and so
    // needs brackets.
    const bool readsBare = !text.startsWith(idOpening) && text.trimmed() == text &&
                           std::none_of(std::begin(idSuffixes), std::end(idSuffixes),
                                        [&text](QChar suffix) { return text.indexOf(suffix, 1) > 0; });
    // The protocol name may hold TBOX_IP at any position, and then even a plain "17" is written as
    // "[17]".
    const bool bracketed = protocol.find("TBOX_IP") != std::string::npos || !readsBare;
    return bracketed ? '[' + id + ']' : id;
}

} // namespace

void StationConfiguration::setStationUsed(QChar value)
{
    // A null character is stored as 'Y' too, so this setter cannot bring back the unset state.
    m_stationUsed = value == QLatin1Char('N') ? value : QLatin1Char('Y');
}

std::string StationConfiguration::option(const std::string &key) const
{
    // find() leaves the map as it is, where operator[] would insert the missing key and is not
    // available on a const map. Callers cannot tell a missing key from an empty value.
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

    // The map runs in ascending key order, which gives the number lists their order and lets a
    // later tag overwrite an earlier one with the same text key.
    for (const auto &entry : m_tags) {
        const ConfigTag &tag = entry.second;
        // Taken from the tag itself, not from the map key; the two can differ after setTag().
        const int number = tag.recordNr();
        // Both parts must be present: item "AI" with sub-item "3" is filed under "AI.3", while an
        // item alone gets no entry.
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
    // The lookup tables take part in the comparison, so two stations with equal tags differ when
    // buildTagIndex() has filled the tables of only one.
    return fields() == other.fields();
}

std::string StationConfiguration::toCsvLine(const StationConfiguration &station,
                                            QString *errorMessage)
{
    const std::vector<int> &times = station.m_dataCollectTimes;
    const auto collectTime = [&times](StationColumn column) {
        // Turns the column into a position in the list, 0 to 2. Times {360, 720} fill the first
        // two columns and leave the third empty, which the reader skips.
        const auto index = std::size_t(column - CollectTime1Column);
        return index < times.size() ? std::to_string(times[index]) : std::string();
    };

    records::CsvLineWriter line(stationRecordName);
    // The calls must follow the order of StationColumn, since the reader finds a field by its
    // position alone.
    line.add(station.m_id)
        .addQuoted(station.m_name, "RTUNAME")
        .add(stationIdField(station.m_stationId, station.m_protocol), "RTU ID")
        .add(station.m_stationCode, "RTU CODE")
        .addQuoted(station.m_connectionAddress, "PHONENUMBER")
        .add(station.m_protocol, "PLC TYPE")
        .add(station.m_communicationDevice, "CONNECTION TYPE")
        .add(station.option("Baudrate"), "BAUDRATE")
        .add(station.option("Databits"), "DATABITS")
        .add(station.option("Stopbits"), "STOPBITS")
        .add(station.option("Parity"), "PARITY")
        .add(collectTime(CollectTime1Column), "HISTDATACOLLECT TIME 1")
        .add(collectTime(CollectTime2Column), "HISTDATACOLLECT TIME 2")
        .add(collectTime(CollectTime3Column), "HISTDATACOLLECT TIME 3")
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
    // The flag tells a real 0 from text that is not a number, for which toInt() returns 0 as well.
    const int id = fields.at(RecordNrColumn - 1).toInt(&isNumber);
    // A shorter line is cut off: reading it would take missing columns for empty ones.
    if (!isNumber || fieldCount < leastFieldCount)
        return false;

    // This and the next helper take a column counted from 1; this one gives 8-bit Latin-1 text,
    // the other a QString. The column must exist in the line, which is certain up to GroupColumn
    // and needs reaches() beyond it.
    const auto text = [&fields](int column) {
        return records::csvFieldLatin1(fields.at(column - 1));
    };
    const auto field = [&fields](int column) {
        return records::csvFieldText(fields.at(column - 1));
    };
    const auto number = [&field](int column) { return field(column).toInt(); };
    const auto reaches = [fieldCount](int column) { return fieldCount >= column; };

    // Nothing from here on can refuse the line, so the station is changed only once the line has
    // been accepted.
    station.m_id = id;
    station.m_name = field(RtuNameColumn);
    // Passes the raw field, because cleanStationId() does the CSV unquoting itself.
    station.m_stationId = cleanStationId(fields.at(RtuIdColumn - 1));
    station.m_stationCode = text(RtuCodeColumn);
    station.m_connectionAddress = text(PhoneNumberColumn);
    station.m_protocol = text(PlcTypeColumn);
    station.m_communicationDevice = text(ConnectionTypeColumn);
    // The key is stored even when the field is empty. option() gives the same answer either way,
    // but a comparison of the parameter maps sees a difference from a station without the key.
    station.setStationParam("Baudrate", text(BaudrateColumn));
    station.setStationParam("Databits", text(DatabitsColumn));
    station.setStationParam("Stopbits", text(StopbitsColumn));
    station.setStationParam("Parity", text(ParityColumn));
    // An empty field is a time the writer did not have: reading it as 0 would add one.
    for (int column = CollectTime1Column; column <= CollectTime3Column; ++column) {
        // Gaps close up: fields "360", "" and "720" append 360 and 720, which the writer then puts
        // into the first two columns.
        if (!field(column).isEmpty())
            station.m_dataCollectTimes.push_back(number(column));
    }
    // Text that is not a number becomes 0 here, while the parameter stored below keeps the text as
    // it stands.
    station.m_interval = number(IntervalColumn);
    station.m_offset = number(OffsetColumn);
    // Also where the writer takes them from, so that a line read and written again is the same.
    station.setStationParam("ComInterval", text(IntervalColumn));
    station.setStationParam("ComOffset", text(OffsetColumn));
    station.m_maxCommunicationTime = text(MaxConnectionTimeColumn);
    station.m_defaultDataCollector = text(DefaultDcColumn);
    station.setStationParam("PPP address", text(IpAddressColumn));
    station.setStationParam("PPP user", text(UserNameColumn));
    station.setStationParam("PPP password", text(PasswordColumn));
    station.m_templateName = text(TemplateColumn);
    station.m_groupName = field(GroupColumn);
    // From here on a column the line does not reach keeps the station's earlier value, whereas one
    // that is present but empty overwrites it.
    if (reaches(RegionColumn))
        station.m_alarmCallCode = text(RegionColumn);
    // The coordinates are read as a pair: a line that ends at LATITUDE, with 25 fields, changes
    // neither.
    if (reaches(LongitudeColumn)) {
        station.m_latitude = text(LatitudeColumn);
        station.m_longitude = text(LongitudeColumn);
    }
    if (reaches(InitStringColumn))
        station.setStationParam("INITSTRING", text(InitStringColumn));
    if (reaches(BagIdColumn))
        station.m_bagId = text(BagIdColumn);
    if (reaches(StreetColumn))
        station.m_address = field(StreetColumn);
    if (reaches(ZipCodeColumn))
        station.m_postalCode = field(ZipCodeColumn);
    if (reaches(CityColumn))
        station.m_city = field(CityColumn);
    if (reaches(PhotoNameColumn))
        station.m_picture = field(PhotoNameColumn);
    if (reaches(ScadaIdColumn))
        station.m_scadaId = text(ScadaIdColumn);
    if (reaches(OverviewTofNameColumn))
        station.m_overviewTofName = field(OverviewTofNameColumn);
    if (reaches(Iec104T3Column))
        station.setStationParam("IEC104T3", text(Iec104T3Column));
    if (reaches(XmlExportColumn))
        station.m_xmlExport = text(XmlExportColumn);
    if (reaches(CommunicationWarningColumn))
        station.m_communicationWarning = text(CommunicationWarningColumn);
    if (reaches(CommunicationAlarmColumn))
        station.m_communicationAlarm = text(CommunicationAlarmColumn);
    // What has no column in the line, such as the tags, telegrams and device pool, still holds its
    // earlier content.
    return true;
}
