// Copyright (c) Vistrel developers
#include "records/stationconfiguration.h"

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
