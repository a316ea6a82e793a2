// Copyright (c) Vistrel developers
#include "demokonfexxmlstations.h"

#include "demokonfexconfigurations.h"

#include "records/configtag.h"
#include "records/stationxml.h"

namespace {

ConfigTag demoTemplateTag(int id, const char *item, const char *subItem, const char *description)
{
    ConfigTag tag;
    tag.setRecordNr(id);
    tag.setItem(item);
    tag.setSubItem(subItem);
    tag.setDescription(QString::fromLatin1(description));
    return tag;
}

/// The tags a demo station starts with: those of its template, numbered after the station.
void addDemoStationTags(StationConfiguration &station)
{
    struct DemoTag
    {
        const char *item;
        const char *subItem;
        const char *description;
        const char *unit;
        double hmiMax;
        int decimals;
    };
    static const DemoTag demoTags[] = {
        {"NIVEAU", "1", "Level wet well", "m", 4.0, 2},
        {"DEBIET", "1", "Flow", "m3/h", 250.0, 1},
        {"P1", "RUN", "Pump 1 running", "", 1.0, 0},
        {"P2", "RUN", "Pump 2 running", "", 1.0, 0},
    };
    constexpr int tagsPerStation = 10000;
    constexpr double rawMax = 4095;
    constexpr int registerBase = 40000;
    int number = 0;
    for (const DemoTag &demo : demoTags) {
        ConfigTag tag = demoTemplateTag(station.id() * tagsPerStation + ++number, demo.item,
                                        demo.subItem, demo.description);
        tag.setRtuName(station.name().toLatin1().toStdString());
        tag.setRtuAddress(std::to_string(registerBase + number));
        tag.setUnit(demo.unit);
        tag.setRtuMax(rawMax);
        tag.setHmiMax(demo.hmiMax);
        tag.setDecimals(demo.decimals);
        tag.setDataType(demo.decimals > 0 ? "ANALOG" : "DIGITAL");
        station.addTag(tag);
    }
    station.buildTagIndex();
}

/// An update of a stored station carries only the tags it changes: a tag without ITEM and
/// SUBITEM is removed, a negative id is a new tag, any other replaces the stored one.
std::map<int, ConfigTag> mergedDemoTags(const std::map<int, ConfigTag> &stored,
                                        const std::map<int, ConfigTag> &sent)
{
    std::map<int, ConfigTag> tags = stored;
    int nextTag = 1;
    for (const auto &entry : tags)
        nextTag = std::max(nextTag, entry.first + 1);
    for (const auto &[sentId, sentTag] : sent) {
        if (sentTag.item().empty() && sentTag.subItem().empty()) {
            tags.erase(sentId);
            continue;
        }
        const int id = sentId < 0 ? nextTag++ : sentId;
        ConfigTag tag = sentTag;
        tag.setRecordNr(id);
        tags[id] = tag;
    }
    return tags;
}

} // namespace

DemoKonfexXmlStations::DemoKonfexXmlStations(const DemoNetwork &network)
{
    std::vector<StationConfiguration> stations;
    records::stationsFromXml(stations,
                             QString::fromLatin1(demokonfex::stationConfigurations(network)));
    int address = 10;
    for (StationConfiguration &configuration : stations) {
        configuration.setProtocol("MODBUS");
        configuration.setStationParam("NODENUMBER", "1");
        configuration.setCommunicationDevice("TCPIP");
        configuration.setConnectionAddress("10.20.0." + std::to_string(address++) + ":502");
        configuration.setTemplateName("GEMAAL.CSV");
        configuration.addDataCollectTime(7 * 60);
        configuration.setInterval(15);
        configuration.setCity(QStringLiteral("Veendam"));
        addDemoStationTags(configuration);
        m_stations.emplace(configuration.id(), configuration);
    }
}

QByteArray DemoKonfexXmlStations::stationsXml() const
{
    return records::stationsToXml(m_stations, true).toLatin1();
}

QByteArray DemoKonfexXmlStations::stationsXml(const std::vector<int> &ids) const
{
    std::map<int, StationConfiguration> chosen;
    for (int id : ids) {
        if (const auto it = m_stations.find(id); it != m_stations.end())
            chosen.emplace(id, it->second);
    }
    return records::stationsToXml(chosen, true).toLatin1();
}

QByteArray DemoKonfexXmlStations::templateFile(const QString &name)
{
    if (name.compare(QLatin1String("GEMAAL.CSV"), Qt::CaseInsensitive) != 0 &&
        name.compare(QLatin1String("RIOOLGEMAAL.CSV"), Qt::CaseInsensitive) != 0)
        return {};
    std::string text;
    for (const ConfigTag &tag : {demoTemplateTag(1, "NIVEAU", "1", "Level"),
                                 demoTemplateTag(2, "DEBIET", "1", "Flow"),
                                 demoTemplateTag(3, "P1", "RUN", "Pump 1"),
                                 demoTemplateTag(4, "P2", "RUN", "Pump 2")}) {
        std::string line = ConfigTag::toCsvLine(tag);
        line.insert(line.size() - 1, "\r");
        text += line;
    }
    return QByteArray::fromStdString(text);
}

DemoKonfexXmlStations::Enrolment DemoKonfexXmlStations::enrol(const QStringList &actions,
                                                              const QByteArray &xml)
{
    Enrolment result;
    std::vector<StationConfiguration> stations;
    if (!xml.isEmpty() && !records::stationsFromXml(stations, QString::fromLatin1(xml)))
        return result;
    int step = 0;
    for (const QString &action : actions)
        result.todo << QStringLiteral("%1|%2").arg(++step).arg(action);
    for (StationConfiguration &station : stations) {
        if (station.name().isEmpty()) {
            if (m_stations.erase(station.id()))
                result.deleted.push_back(station.id());
            continue;
        }
        const auto stored = m_stations.find(station.id());
        if (station.id() < 0)
            station.setId(m_stations.empty() ? 1 : m_stations.rbegin()->first + 1);
        // New tags get ids of their own, as the server's database would give them.
        station.tags() = mergedDemoTags(
            stored == m_stations.end() ? std::map<int, ConfigTag>() : stored->second.tags(),
            station.tags());
        station.buildTagIndex();
        m_stations[station.id()] = station;
        result.stored.push_back(station.id());
    }
    QStringList statuses;
    for (int done = 1; done <= step; ++done)
        statuses << QStringLiteral("%1|1").arg(done);
    result.statusList = statuses.join(QLatin1Char(';')).toLatin1();
    return result;
}
