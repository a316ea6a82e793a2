// Copyright (c) Vistrel developers
#include "records/latin1.h"
#include "records/logging.h"
#include "records/recordtext.h"
#include "records/stationconfiguration.h"
#include "records/stationxml.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace records {

namespace {

/// The attributes of one element, looked up by name. Documents come with the attributes in the
/// writer's order, so the search starts after the previous hit and a whole tag costs one pass.
class Attributes
{
public:
    // The references that value() hands out point into this copy, so they stay good after the
    // reader moves on, but not beyond the life of this object.
    explicit Attributes(QXmlStreamAttributes attributes)
        : m_attributes(std::move(attributes))
    {}

    bool isEmpty() const { return m_attributes.isEmpty(); }

    /// The value, or an empty text when the element lacks the attribute.
    QStringRef value(QLatin1String name)
    {
        const int count = m_attributes.size();
        // Looks at each attribute at most once, starting at m_next and wrapping round. Of "id",
        // "item", "subitem", a hit on "item" at 1 sets m_next to 2, so "subitem" is found at the
        // first step; m_next is then 3 and the modulo brings the next search back to 0. Without
        // attributes the loop does not run, so nothing is divided by zero.
        for (int step = 0; step < count; ++step) {
            const int at = (m_next + step) % count;
            if (m_attributes.at(at).name() == name) {
                m_next = at + 1;
                return m_attributes.at(at).value();
            }
        }
        // A miss leaves m_next where it was, so an absent attribute does not upset the order for
        // the names after it.
        return QStringRef();
    }
    QString text(QLatin1String name) { return value(name).toString(); }
    // An absent attribute and an empty one look the same from here on; callers that must tell a
    // value from none test for empty text before they convert it.
    std::string latin1(QLatin1String name) { return toLatin1(value(name).toString()); }
    int integer(QLatin1String name) { return cIntValue(latin1(name)); }
    /// In the C locale, in full double precision; 0 when not a number.
    double number(QLatin1String name) { return value(name).toDouble(); }

private:
    const QXmlStreamAttributes m_attributes;
    int m_next = 0;
};

/// Reads the station document in one forward pass into its own list, so that a document that
/// breaks off adds nothing.
class StationXmlReader
{
public:
    explicit StationXmlReader(const QString &xml)
        : m_reader(xml)
    {}

    bool read(QString *errorMessage);
    // Mutable so that stationsFromXml() can move the configurations out. After a failed read() it
    // still holds the stations met before the error, without their lookup tables.
    std::vector<StationConfiguration> &stations() { return m_stations; }

private:
    void readElement();
    void readStation(Attributes &attributes);
    void readTag(Attributes &attributes);
    static void readAlarmGroup(Attributes &attributes, ConfigTag &tag);
    static void readSetpointGroup(Attributes &attributes, ConfigTag &tag);
    static StationCiw readCiw(Attributes &attributes);
    /// The station that children hang on: the last one read, when it has a name.
    StationConfiguration *currentStation();

    QXmlStreamReader m_reader;
    // Grows while the document is read, so a pointer from currentStation() holds only until the
    // next station is added.
    std::vector<StationConfiguration> m_stations;
    // Numbers tags without an "id", across stations, continuing from the last id read.
    int m_runningTagId = 0;
};

// Acts on start tags only. Ends of elements are not tracked, so a child belongs to a station by
// its place in the sequence and not by its nesting.
bool StationXmlReader::read(QString *errorMessage)
{
    // atEnd() also turns true on an error, including one raised by readElementText() inside
    // readElement(), so the loop ends either way and the error is looked at once, below.
    while (!m_reader.atEnd()) {
        if (m_reader.readNext() == QXmlStreamReader::StartElement)
            readElement();
    }
    if (m_reader.hasError()) {
        qCWarning(lcRecords) << "station document unreadable at line" << m_reader.lineNumber()
                             << "column" << m_reader.columnNumber() << ":"
                             << m_reader.errorString();
        // The log gets the reason in any case, the caller only when it passed a place for it. The
        // reader's own text is filled in last, so that a percent sign in it is not taken for a
        // marker.
        if (errorMessage)
            *errorMessage =
                QCoreApplication::translate(
                    "StationXml", "The station list cannot be read (line %1, column %2): %3")
                    .arg(m_reader.lineNumber())
                    .arg(m_reader.columnNumber())
                    .arg(m_reader.errorString());
        return false;
    }
    // Tags reach a station after it has entered the list, so the tables can be built only when the
    // last element is in.
    for (StationConfiguration &station : m_stations)
        station.buildTagIndex();
    return true;
}

// Sorts one start tag by its local name, so the "wvk:" prefix plays no part. The branches up to
// "stationtype" must run without a station too; everything after them needs one. Other names, such
// as the "datapoint" around a station, pass without effect.
void StationXmlReader::readElement()
{
    const QStringRef name = m_reader.name();
    Attributes attributes(m_reader.attributes());
    if (name == QLatin1String("station")) {
        readStation(attributes);
        return;
    }
    if (name == QLatin1String("tag")) {
        readTag(attributes);
        return;
    }
    if (name == QLatin1String("masterstation")) {
        // Consumes the text and drops it. A child element in here is an error to
        // readElementText(), which makes read() refuse the document; the same goes for
        // "stationtype".
        m_reader.readElementText();
        return;
    }
    if (name == QLatin1String("stationtype")) {
        // Read even without a station: the text must be consumed either way.
        const QString type = m_reader.readElementText();
        if (StationConfiguration *station = currentStation())
            station->addStationType({toLatin1(type)});
        return;
    }
    StationConfiguration *station = currentStation();
    if (!station)
        return;
    if (name == QLatin1String("stationciw")) {
        if (!attributes.isEmpty())
            station->addCiw(readCiw(attributes));
    } else if (name == QLatin1String("datacollecttime")) {
        const std::string time = attributes.latin1(QLatin1String("timestamp"));
        // An empty time is left out before the conversion, because any number would count as a
        // real time: 0 is midnight.
        if (!time.empty())
            station->addDataCollectTime(cIntValue(time));
    } else if (name == QLatin1String("overview")) {
        // File name and title share one text: "plan.png" and "North" become "plan.png|North",
        // which the writer takes apart again. Without a title there is no bar.
        QString overview = attributes.text(QLatin1String("filename"));
        const QString title = attributes.text(QLatin1String("name"));
        if (!title.isEmpty())
            overview += QLatin1Char('|') + title;
        station->addOverview(overview);
    } else if (name == QLatin1String("stationparam")) {
        const std::string key = attributes.latin1(QLatin1String("key"));
        if (!key.empty())
            station->setStationParam(key, attributes.latin1(QLatin1String("value")));
    } else if (name == QLatin1String("telegram")) {
        Telegram telegram;
        telegram.setStart(attributes.latin1(QLatin1String("start")));
        // Dropped before it takes a number, so the numbering has no gaps.
        if (telegram.start().empty())
            return;
        telegram.setLength(attributes.latin1(QLatin1String("length")));
        telegram.setWhen(attributes.latin1(QLatin1String("when")));
        // The document holds no number, so the place within the station gives it: with two
        // telegrams stored, the next becomes 3.
        telegram.setNumber(int(station->telegrams().size()) + 1);
        station->addTelegram(telegram);
    }
}

// Looks at the last entry only, so children of a nameless station are dropped and not passed to
// the station before it. The nameless station itself stays in the list.
StationConfiguration *StationXmlReader::currentStation()
{
    if (m_stations.empty()) {
        qCDebug(lcRecords) << "station document: element" << m_reader.name()
                           << "before any station ignored";
        return nullptr;
    }
    StationConfiguration &station = m_stations.back();
    return station.name().isEmpty() ? nullptr : &station;
}

// Builds the station from its attributes alone; children follow later. The lookups keep the order
// in which the writer puts the attributes out, and a new one belongs at the matching place, or the
// search has to go round the list. An element without attributes adds no entry and leaves the
// current station as it was.
void StationXmlReader::readStation(Attributes &attributes)
{
    if (attributes.isEmpty())
        return;
    StationConfiguration station;
    station.setId(attributes.integer(QLatin1String("id")));
    station.setScadaId(attributes.latin1(QLatin1String("scadaid")));
    station.setName(attributes.text(QLatin1String("name")));
    station.setLatitude(attributes.latin1(QLatin1String("latitude")));
    station.setLongitude(attributes.latin1(QLatin1String("longitude")));
    station.setFirmware(attributes.latin1(QLatin1String("firmware")));
    station.setSoftware(attributes.latin1(QLatin1String("software")));
    station.setTemplateName(attributes.latin1(QLatin1String("template")));
    station.setCommunicationDevice(attributes.latin1(QLatin1String("communicationdevice")));
    station.setDevicePool(attributes.latin1(QLatin1String("devicepool")));
    station.setConnectionAddress(attributes.latin1(QLatin1String("connectionaddress")));
    station.setMaxCommunicationTime(attributes.latin1(QLatin1String("maxcommunicationtime")));
    station.setProtocol(attributes.latin1(QLatin1String("protocol")));
    station.setGroupName(attributes.text(QLatin1String("groupname")));
    station.setLastCommunicationTime(attributes.latin1(QLatin1String("lastcommunicationtime")));
    station.setAddress(attributes.text(QLatin1String("address")));
    station.setPostalCode(attributes.text(QLatin1String("postalcode")));
    station.setCity(attributes.text(QLatin1String("city")));
    station.setBagId(attributes.latin1(QLatin1String("bag_id")));
    station.setPicture(attributes.text(QLatin1String("picture")));
    station.setAlarmCallCode(attributes.latin1(QLatin1String("alarmcallcode")));
    // The stamp says when this copy was read, not what the document claims.
    station.setConfigStamp(currentStampText());
    station.setStationId(attributes.latin1(QLatin1String("stationid")));
    station.setInterval(attributes.integer(QLatin1String("interval")));
    station.setOffset(attributes.integer(QLatin1String("offset")));
    const QStringRef used = attributes.value(QLatin1String("stationused"));
    // at(0) needs at least one character. Of a longer value only the first letter counts.
    if (!used.isEmpty())
        station.setStationUsed(used.at(0));
    station.setStationCode(attributes.latin1(QLatin1String("stationcode")));
    station.setCommunicationWarning(attributes.latin1(QLatin1String("communicationwarning")));
    station.setCommunicationAlarm(attributes.latin1(QLatin1String("communicationalarm")));
    station.setShowGraph(attributes.integer(QLatin1String("showgraph")) != 0);
    station.setOverviewTofName(attributes.text(QLatin1String("overviewtofname")));
    station.setLumaData(attributes.integer(QLatin1String("lumadata")));
    station.setXmlExport(attributes.latin1(QLatin1String("xmlexport")));
    m_stations.push_back(std::move(station));
}

// Measures and coordinates stay the text they are in the document; only "dbid" and "stationref"
// become numbers.
StationCiw StationXmlReader::readCiw(Attributes &attributes)
{
    StationCiw ciw;
    ciw.setOverflowNr(attributes.latin1(QLatin1String("overflownr")));
    ciw.setLocation(attributes.latin1(QLatin1String("location")));
    ciw.setLatitude(attributes.latin1(QLatin1String("latitude")));
    ciw.setLongitude(attributes.latin1(QLatin1String("longitude")));
    ciw.setWeirHeight(attributes.latin1(QLatin1String("weirheight")));
    ciw.setWeirWidth(attributes.latin1(QLatin1String("weirwidth")));
    ciw.setCoefficient(attributes.latin1(QLatin1String("coefficient")));
    ciw.setParameter(attributes.latin1(QLatin1String("parameter")));
    ciw.setPeriod(attributes.latin1(QLatin1String("period")));
    ciw.setDbId(attributes.integer(QLatin1String("dbid")));
    ciw.setStationRef(attributes.integer(QLatin1String("stationref")));
    ciw.setInstrumentNr(attributes.latin1(QLatin1String("instrumentnr")));
    ciw.setMunicipality(attributes.latin1(QLatin1String("municipality")));
    ciw.setCore(attributes.latin1(QLatin1String("core")));
    ciw.setGroundLevel(attributes.latin1(QLatin1String("groundlevel")));
    ciw.setFloorDepth(attributes.latin1(QLatin1String("floordepth")));
    ciw.setSensorBottom(attributes.latin1(QLatin1String("sensorbottom")));
    ciw.setManholeCoverBottom(attributes.latin1(QLatin1String("manholecoverbottom")));
    return ciw;
}

// The order of the steps matters: the basic fields, then the groups that are open, then the free
// texts, because some of them write to the same field and the last one stays.
void StationXmlReader::readTag(Attributes &attributes)
{
    if (attributes.isEmpty())
        return;
    ConfigTag tag;
    const std::string id = attributes.latin1(QLatin1String("id"));
    // An id sets the counter, a missing one moves it on by one: 7, none, none, 20, none give 7, 8,
    // 9, 20, 21.
    m_runningTagId = id.empty() ? m_runningTagId + 1 : cIntValue(id);
    tag.setRecordNr(m_runningTagId);
    tag.setItem(attributes.latin1(QLatin1String("item")));
    tag.setSubItem(attributes.latin1(QLatin1String("subitem")));
    tag.setRtuName(attributes.latin1(QLatin1String("stationname")));
    tag.setDescription(attributes.text(QLatin1String("description")));
    tag.setRtuAddress(attributes.latin1(QLatin1String("rawaddress")));
    tag.setRtuMin(attributes.number(QLatin1String("rawmin")));
    tag.setRtuMax(attributes.number(QLatin1String("rawmax")));
    tag.setRawRtuValue(attributes.latin1(QLatin1String("rawvaluerecv")), false);
    // "rawdatatype" and "engdatatype" share one field; the second has the last word.
    tag.setDataType2(attributes.latin1(QLatin1String("engdatatype")));
    tag.setHmiValue(attributes.latin1(QLatin1String("engvaluerecv")), false);
    tag.setHmiMin(attributes.number(QLatin1String("engmin")));
    tag.setHmiMax(attributes.number(QLatin1String("engmax")));
    tag.setUnit(attributes.latin1(QLatin1String("engunit")));
    // The cast keeps the low 16 bits: 40000 becomes -25536 and 65535 becomes -1.
    tag.setUpdateMask1(qint16(attributes.integer(QLatin1String("updatemask1"))));
    tag.setUpdateMask2(qint16(attributes.integer(QLatin1String("updatemask2"))));
    const QStringRef metaTag = attributes.value(QLatin1String("metatag"));
    if (tag.isPictureNumberTag())
        tag.setExtra1(metaTag.toString());
    else
        tag.setDataDescription(toLatin1(metaTag.toString()));
    tag.setDecimals(attributes.integer(QLatin1String("decpts")));
    // A group opens on exactly "yes", the form the writer's flag() gives. With "no", another
    // spelling or no attribute at all, the attributes of the group are not looked at.
    if (attributes.value(QLatin1String("alarm")) == QLatin1String("yes"))
        readAlarmGroup(attributes, tag);
    if (attributes.value(QLatin1String("setpoint")) == QLatin1String("yes"))
        readSetpointGroup(attributes, tag);
    if (attributes.value(QLatin1String("report")) == QLatin1String("yes")) {
        tag.setReportNr(attributes.latin1(QLatin1String("reportposition")));
        tag.setVisibleInReport(attributes.latin1(QLatin1String("reportvisible")));
    }
    if (attributes.value(QLatin1String("trend")) == QLatin1String("yes"))
        tag.setDatadrumAddress(attributes.latin1(QLatin1String("trendaddress")));
    // The free texts win over the group texts that share their fields, even when absent.
    tag.setExtra1(attributes.text(QLatin1String("extra1")));
    tag.setExtra2(attributes.text(QLatin1String("extra2")));

    // Asked for only now, so that a tag without a usable station still moves the running id on
    // before it is dropped.
    if (StationConfiguration *station = currentStation())
        station->addTag(tag);
}

// The kind and the central alarm are not read from attributes: the open group itself makes the tag
// a central alarm.
void StationXmlReader::readAlarmGroup(Attributes &attributes, ConfigTag &tag)
{
    tag.setAlarmKind("alarm");
    tag.setCentralAlarm("1");
    tag.setAlarmPriority(attributes.latin1(QLatin1String("alarmpriority")), false);
    tag.setAlarmMemory(attributes.integer(QLatin1String("alarmmemory")));
    tag.setAlarmAcknowledged(attributes.integer(QLatin1String("alarmacknowledged")), false);
    tag.setAlarmTimestampUpFlank(attributes.latin1(QLatin1String("alarmtimestampupflank")));
    tag.setAlarmTimestampDownFlank(attributes.latin1(QLatin1String("alarmtimestampdownflank")));
    tag.setAlarmTimestampAcknowledge(attributes.latin1(QLatin1String("alarmtimestampacknowledge")));
    tag.setAlarmSuspendedUntil(attributes.latin1(QLatin1String("alarmsuspendeduntil")), false);
    tag.setAlarmUser(attributes.latin1(QLatin1String("alarmuser")));
    tag.setAlarmCode(attributes.latin1(QLatin1String("alarmcallcode")));
    tag.setExtra2(attributes.text(QLatin1String("alarmhelptext")));
}

// As with alarms, the first two fields follow from the open group. The document gives the value
// twice, and "setpointengvalue" is the one taken.
void StationXmlReader::readSetpointGroup(Attributes &attributes, ConfigTag &tag)
{
    tag.setSetpointKind("setpoint");
    tag.setSetpoint("1");
    tag.setRtuLabel(attributes.latin1(QLatin1String("setpointtype")));
    tag.setSetpointValue(attributes.latin1(QLatin1String("setpointengvalue")), false);
    tag.setSetpointStatus(attributes.integer(QLatin1String("setpointstatus")));
    tag.setSetpointTimestampRequest(attributes.latin1(QLatin1String("setpointtimestamprequest")));
    tag.setSetpointTimestampSent(attributes.latin1(QLatin1String("setpointtimestampsent")));
    tag.setExtra1(attributes.text(QLatin1String("setpointgroup")));
    tag.setExtra2(attributes.text(QLatin1String("setpointhelptext")));
}

} // namespace

// New stations follow the entries already in the list, in document order and without a check for
// equal ids. On success `errorMessage` is not touched.
bool stationsFromXml(std::vector<StationConfiguration> &stations, const QString &xml,
                     QString *errorMessage)
{
    StationXmlReader reader(xml);
    if (!reader.read(errorMessage))
        return false;
    std::move(reader.stations().begin(), reader.stations().end(), std::back_inserter(stations));
    return true;
}

} // namespace records
