// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <string>
#include <tuple>

/// One CIW structure of a station: an overflow measuring point with its location, weir and level
/// data. `dbId` is its database number, `stationRef` its station's; the measures are texts.
class StationCiw
{
public:
    int dbId() const { return m_dbId; }
    void setDbId(int value) { m_dbId = value; }
    int stationRef() const { return m_stationRef; }
    void setStationRef(int value) { m_stationRef = value; }
    const std::string &overflowNr() const { return m_overflowNr; }
    void setOverflowNr(const std::string &value) { m_overflowNr = value; }
    const std::string &municipality() const { return m_municipality; }
    void setMunicipality(const std::string &value) { m_municipality = value; }
    const std::string &core() const { return m_core; }
    void setCore(const std::string &value) { m_core = value; }
    const std::string &location() const { return m_location; }
    void setLocation(const std::string &value) { m_location = value; }
    const std::string &latitude() const { return m_latitude; }
    void setLatitude(const std::string &value) { m_latitude = value; }
    const std::string &longitude() const { return m_longitude; }
    void setLongitude(const std::string &value) { m_longitude = value; }
    const std::string &weirHeight() const { return m_weirHeight; }
    void setWeirHeight(const std::string &value) { m_weirHeight = value; }
    const std::string &weirWidth() const { return m_weirWidth; }
    void setWeirWidth(const std::string &value) { m_weirWidth = value; }
    const std::string &coefficient() const { return m_coefficient; }
    void setCoefficient(const std::string &value) { m_coefficient = value; }
    const std::string &parameter() const { return m_parameter; }
    void setParameter(const std::string &value) { m_parameter = value; }
    const std::string &period() const { return m_period; }
    void setPeriod(const std::string &value) { m_period = value; }
    const std::string &instrumentNr() const { return m_instrumentNr; }
    void setInstrumentNr(const std::string &value) { m_instrumentNr = value; }
    const std::string &groundLevel() const { return m_groundLevel; }
    void setGroundLevel(const std::string &value) { m_groundLevel = value; }
    const std::string &floorDepth() const { return m_floorDepth; }
    void setFloorDepth(const std::string &value) { m_floorDepth = value; }
    const std::string &sensorBottom() const { return m_sensorBottom; }
    void setSensorBottom(const std::string &value) { m_sensorBottom = value; }
    const std::string &manholeCoverBottom() const { return m_manholeCoverBottom; }
    void setManholeCoverBottom(const std::string &value) { m_manholeCoverBottom = value; }

    /// The CIW list line: dbId, stationRef, then the 16 texts in double quotes (instrumentNr
    /// before period), ending in a line feed. An empty text when a text holds a line break,
    /// with the reason in `errorMessage`.
    static std::string toCsvLine(const StationCiw &ciw, QString *errorMessage = nullptr);
    /// 1 when read, 0, leaving the record as it was, for fewer than 13 fields. Lines of fewer
    /// than 18 fields leave period and the four level texts as they were.
    static int fromCsvLine(StationCiw &ciw, const QString &line);
    /// True when stationRef and all 16 texts are equal; dbId does not count.
    static bool equals(const StationCiw &first, const StationCiw &second);

    bool operator==(const StationCiw &other) const;
    bool operator!=(const StationCiw &other) const { return !(*this == other); }

private:
    auto fields() const
    {
        return std::tie(m_dbId, m_stationRef, m_overflowNr, m_municipality, m_core, m_location,
                        m_latitude, m_longitude, m_weirHeight, m_weirWidth, m_coefficient,
                        m_parameter, m_period, m_instrumentNr, m_groundLevel, m_floorDepth,
                        m_sensorBottom, m_manholeCoverBottom);
    }

    int m_dbId = 0;
    int m_stationRef = 0;
    std::string m_overflowNr;
    std::string m_municipality;
    std::string m_core;
    std::string m_location;
    std::string m_latitude;
    std::string m_longitude;
    std::string m_weirHeight;
    std::string m_weirWidth;
    std::string m_coefficient;
    std::string m_parameter;
    std::string m_period;
    std::string m_instrumentNr;
    std::string m_groundLevel;
    std::string m_floorDepth;
    std::string m_sensorBottom;
    std::string m_manholeCoverBottom;
};

inline bool StationCiw::operator==(const StationCiw &other) const
{
    return fields() == other.fields();
}
