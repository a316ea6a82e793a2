// Copyright (c) Vistrel developers
#pragma once
#include "records/configtag.h"
#include "records/stationciw.h"
#include "records/stationtypeentry.h"
#include "records/telegram.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <map>
#include <string>
#include <tuple>
#include <vector>

/// The complete configuration of one station as the station XML exchange carries it: its own
/// fields, its communication parameters, its tags keyed by number, its CIW structures, station
/// types, data-collect times, overview pictures and telegrams, and lookup tables over its tags.
/// A plain value record; most texts are 8-bit (Latin-1) as the server keeps them.
class StationConfiguration
{
public:
    /// Kept for the protocol libraries; -1 unless they set it.
    int spareNumber1() const { return m_spareNumber1; }

    // Identity and connection

    int id() const { return m_id; }
    void setId(int value) { m_id = value; }
    const std::string &stationId() const { return m_stationId; }
    void setStationId(const std::string &value) { m_stationId = value; }
    const std::string &devicePool() const { return m_devicePool; }
    void setDevicePool(const std::string &value) { m_devicePool = value; }
    const std::string &connectionAddress() const { return m_connectionAddress; }
    void setConnectionAddress(const std::string &value) { m_connectionAddress = value; }
    const std::string &firmware() const { return m_firmware; }
    void setFirmware(const std::string &value) { m_firmware = value; }
    const std::string &software() const { return m_software; }
    void setSoftware(const std::string &value) { m_software = value; }
    const std::string &communicationDevice() const { return m_communicationDevice; }
    void setCommunicationDevice(const std::string &value) { m_communicationDevice = value; }
    const std::string &protocol() const { return m_protocol; }
    void setProtocol(const std::string &value) { m_protocol = value; }
    const std::string &templateName() const { return m_templateName; }
    void setTemplateName(const std::string &value) { m_templateName = value; }

    // Name, group and address

    const QString &name() const { return m_name; }
    void setName(const QString &value) { m_name = value; }
    const QString &groupName() const { return m_groupName; }
    void setGroupName(const QString &value) { m_groupName = value; }
    const QString &address() const { return m_address; }
    void setAddress(const QString &value) { m_address = value; }
    const QString &postalCode() const { return m_postalCode; }
    void setPostalCode(const QString &value) { m_postalCode = value; }
    const QString &city() const { return m_city; }
    void setCity(const QString &value) { m_city = value; }
    const std::string &bagId() const { return m_bagId; }
    void setBagId(const std::string &value) { m_bagId = value; }
    const std::string &scadaId() const { return m_scadaId; }
    void setScadaId(const std::string &value) { m_scadaId = value; }
    const std::string &defaultDataCollector() const { return m_defaultDataCollector; }
    void setDefaultDataCollector(const std::string &value) { m_defaultDataCollector = value; }
    const QString &overviewTofName() const { return m_overviewTofName; }
    void setOverviewTofName(const QString &value) { m_overviewTofName = value; }
    const QString &picture() const { return m_picture; }
    void setPicture(const QString &value) { m_picture = value; }

    // Data collection and alarms

    int interval() const { return m_interval; }
    void setInterval(int value) { m_interval = value; }
    int offset() const { return m_offset; }
    void setOffset(int value) { m_offset = value; }
    const std::string &maxCommunicationTime() const { return m_maxCommunicationTime; }
    void setMaxCommunicationTime(const std::string &value) { m_maxCommunicationTime = value; }
    const std::string &stationCode() const { return m_stationCode; }
    void setStationCode(const std::string &value) { m_stationCode = value; }
    const std::string &alarmCallCode() const { return m_alarmCallCode; }
    void setAlarmCallCode(const std::string &value) { m_alarmCallCode = value; }
    int lumaData() const { return m_lumaData; }
    void setLumaData(int value) { m_lumaData = value; }
    /// 'N' for a station out of use, 'Y' for one in use, no character when never set.
    const QChar &stationUsed() const { return m_stationUsed; }
    /// Stores 'N' for 'N' and 'Y' for any other character.
    void setStationUsed(QChar value);

    // Position and display

    const std::string &longitude() const { return m_longitude; }
    void setLongitude(const std::string &value) { m_longitude = value; }
    const std::string &latitude() const { return m_latitude; }
    void setLatitude(const std::string &value) { m_latitude = value; }
    bool showGraph() const { return m_showGraph; }
    void setShowGraph(bool value) { m_showGraph = value; }

    // Export, communication supervision and stamps

    const std::string &xmlExport() const { return m_xmlExport; }
    void setXmlExport(const std::string &value) { m_xmlExport = value; }
    const std::string &communicationWarning() const { return m_communicationWarning; }
    void setCommunicationWarning(const std::string &value) { m_communicationWarning = value; }
    const std::string &communicationAlarm() const { return m_communicationAlarm; }
    void setCommunicationAlarm(const std::string &value) { m_communicationAlarm = value; }
    const std::string &configStamp() const { return m_configStamp; }
    void setConfigStamp(const std::string &value) { m_configStamp = value; }
    const std::string &lastCommunicationTime() const { return m_lastCommunicationTime; }
    void setLastCommunicationTime(const std::string &value) { m_lastCommunicationTime = value; }

    // Tags

    const std::map<int, ConfigTag> &tags() const { return m_tags; }
    /// For editing tags in place; the lookup tables follow only through buildTagIndex().
    std::map<int, ConfigTag> &tags() { return m_tags; }
    /// Stores a copy under the tag's recordNr, replacing a tag with the same number.
    void addTag(const ConfigTag &tag) { m_tags[tag.recordNr()] = tag; }
    void setTag(const ConfigTag &tag, int number) { m_tags[number] = tag; }

    // Communication parameters (free keys such as "Baudrate" or "TYPE")

    const std::map<std::string, std::string> &stationParams() const { return m_stationParams; }
    void setStationParam(const std::string &key, const std::string &value)
    {
        m_stationParams[key] = value;
    }
    void removeStationParam(const std::string &key) { m_stationParams.erase(key); }
    /// The parameter's value, or an empty text when the station has no such key.
    std::string option(const std::string &key) const;

    // Station types, CIW structures, data-collect times, overviews and telegrams

    const std::vector<StationTypeEntry> &stationTypes() const { return m_stationTypes; }
    void addStationType(const StationTypeEntry &entry) { m_stationTypes.push_back(entry); }
    const std::vector<StationCiw> &ciws() const { return m_ciws; }
    void addCiw(const StationCiw &ciw) { m_ciws.push_back(ciw); }
    /// Times of the daily data collection, in minutes after midnight.
    const std::vector<int> &dataCollectTimes() const { return m_dataCollectTimes; }
    void addDataCollectTime(int value) { m_dataCollectTimes.push_back(value); }
    void setDataCollectTimes(const std::vector<int> &values) { m_dataCollectTimes = values; }
    /// Each item is a file name, or a file name, "|" and a display name.
    const QStringList &overviews() const { return m_overviews; }
    /// Appends unless an equal text (case-sensitive) is already there.
    void addOverview(const QString &text);
    const std::vector<Telegram> &telegrams() const { return m_telegrams; }
    void addTelegram(const Telegram &telegram) { m_telegrams.push_back(telegram); }
    void setTelegrams(const std::vector<Telegram> &telegrams) { m_telegrams = telegrams; }

    // Lookup tables over the tags, holding tag numbers

    const std::vector<int> &alarmTagIds() const { return m_alarmTagIds; }
    const std::vector<int> &reportTagIds() const { return m_reportTagIds; }
    const std::vector<int> &trendTagIds() const { return m_trendTagIds; }
    const std::vector<int> &setpointTagIds() const { return m_setpointTagIds; }
    const std::map<std::string, int> &tagIdsByDataDescription() const
    {
        return m_tagIdsByDataDescription;
    }
    /// Keyed by item "." sub-item.
    const std::map<std::string, int> &tagIdsByItemSubItem() const { return m_tagIdsByItemSubItem; }
    void addAlarmTagId(int number) { m_alarmTagIds.push_back(number); }
    void addReportTagId(int number) { m_reportTagIds.push_back(number); }
    void addTrendTagId(int number) { m_trendTagIds.push_back(number); }
    void addSetpointTagId(int number) { m_setpointTagIds.push_back(number); }
    void setTagIdByDataDescription(const std::string &key, int number)
    {
        m_tagIdsByDataDescription[key] = number;
    }
    void setTagIdByItemSubItem(const std::string &key, int number)
    {
        m_tagIdsByItemSubItem[key] = number;
    }
    /// Rebuilds the lookup tables from the tags, in ascending tag number, after emptying them;
    /// of two tags with the same key the higher number wins.
    void buildTagIndex();

    // The station list CSV line: 38 columns and a closing column "0".

    /// The station's line, ending in a line feed. RTU ID is bracketed for a "TBOX_IP" protocol,
    /// TEMPLATE gets ".atf" ("LUMA") or ".csv" when it has no extension, and INTERVAL and OFFSET
    /// are the options "ComInterval" and "ComOffset". An empty text when a field holds a line
    /// break, with the reason in `errorMessage`.
    static std::string toCsvLine(const StationConfiguration &station,
                                 QString *errorMessage = nullptr);
    /// Reads a line of at least 23 fields whose first field is a number into `station`; later
    /// columns are read as far as the line reaches. The data-collect times are appended, and
    /// INTERVAL and OFFSET go to interval() and offset(). RTU ID loses its brackets and a
    /// ":port" or "/unit" suffix. False, leaving the station as it was, for any other line.
    static bool fromCsvLine(StationConfiguration &station, const QString &line);

    bool operator==(const StationConfiguration &other) const;
    bool operator!=(const StationConfiguration &other) const { return !(*this == other); }

private:
    auto fields() const
    {
        return std::tie(m_spareNumber1, m_tags, m_stationParams, m_dataCollectTimes, m_stationTypes,
                        m_ciws, m_overviews, m_telegrams, m_id, m_stationId, m_devicePool,
                        m_connectionAddress, m_firmware, m_software, m_communicationDevice,
                        m_protocol, m_templateName, m_name, m_groupName, m_address, m_postalCode,
                        m_city, m_bagId, m_scadaId, m_defaultDataCollector, m_overviewTofName,
                        m_picture, m_interval, m_offset, m_maxCommunicationTime, m_stationCode,
                        m_alarmCallCode, m_lumaData, m_stationUsed, m_longitude, m_latitude,
                        m_showGraph, m_xmlExport, m_communicationWarning, m_communicationAlarm,
                        m_configStamp, m_lastCommunicationTime, m_alarmTagIds, m_reportTagIds,
                        m_trendTagIds, m_setpointTagIds, m_tagIdsByDataDescription,
                        m_tagIdsByItemSubItem);
    }

    int m_spareNumber1 = -1;
    std::map<int, ConfigTag> m_tags;
    std::map<std::string, std::string> m_stationParams;
    std::vector<int> m_dataCollectTimes;
    std::vector<StationTypeEntry> m_stationTypes;
    std::vector<StationCiw> m_ciws;
    QStringList m_overviews;
    std::vector<Telegram> m_telegrams;
    int m_id = 0;
    std::string m_stationId;
    std::string m_devicePool;
    std::string m_connectionAddress;
    std::string m_firmware;
    std::string m_software;
    std::string m_communicationDevice;
    std::string m_protocol;
    std::string m_templateName;
    QString m_name;
    QString m_groupName;
    QString m_address;
    QString m_postalCode;
    QString m_city;
    std::string m_bagId;
    std::string m_scadaId;
    std::string m_defaultDataCollector;
    QString m_overviewTofName;
    QString m_picture;
    int m_interval = 0;
    int m_offset = 0;
    std::string m_maxCommunicationTime;
    std::string m_stationCode;
    std::string m_alarmCallCode;
    int m_lumaData = 0;
    QChar m_stationUsed;
    std::string m_longitude;
    std::string m_latitude;
    bool m_showGraph = false;
    std::string m_xmlExport;
    std::string m_communicationWarning;
    std::string m_communicationAlarm;
    std::string m_configStamp;
    std::string m_lastCommunicationTime;
    std::vector<int> m_alarmTagIds;
    std::vector<int> m_reportTagIds;
    std::vector<int> m_trendTagIds;
    std::vector<int> m_setpointTagIds;
    std::map<std::string, int> m_tagIdsByDataDescription;
    std::map<std::string, int> m_tagIdsByItemSubItem;
};
