// Copyright (c) Vistrel developers
#include "demokonfexxmlstations.h"

#include "demokonfexconfigurations.h"
#include "demokonfexstations.h"
#include "demokonfextags.h"
#include "demonetwork.h"
#include "demostationchanges.h"

#include "records/configtag.h"
#include "records/stationxml.h"

namespace {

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

DemoKonfexXmlStations::DemoKonfexXmlStations(DemoNetwork &network,
                                             const DemoKonfexStations &stations,
                                             const DemoKonfexTags &tags)
    : m_network(network)
{
    for (const int number : stations.numbers()) {
        const StationConfiguration configuration =
            demokonfex::configurationOf(stations.line(number), tags.tagLines(quint16(number)));
        if (configuration.id() > 0)
            m_stations.emplace(configuration.id(), configuration);
    }
    // Held as its own XML reads them back, as the program gets them: a field the XML carries
    // in a form of its own (a tag's CENTRAL ALARM "0" goes as "no" and reads back empty) then
    // equals what an enrolment sends back, and the log names only real changes.
    std::vector<StationConfiguration> read;
    if (!records::stationsFromXml(read, records::stationsToXml(m_stations, true)))
        return;
    for (const StationConfiguration &station : read)
        m_stations[station.id()] = station;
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
            if (m_stations.erase(station.id())) {
                result.deleted.push_back(station.id());
                result.notes << QStringLiteral("station %1 deleted").arg(station.id());
            }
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
        result.notes << QStringLiteral("station %1 stored: %2")
                            .arg(station.id())
                            .arg(demostationchanges::ofConfigurations(
                                stored == m_stations.end() ? nullptr : &stored->second, station));
        m_stations[station.id()] = station;
        m_network.setStationNaming(station.id(), station.name(), station.groupName());
        result.stored.push_back(station.id());
    }
    QStringList statuses;
    for (int done = 1; done <= step; ++done)
        statuses << QStringLiteral("%1|1").arg(done);
    result.statusList = statuses.join(QLatin1Char(';')).toLatin1();
    return result;
}
