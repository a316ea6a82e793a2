// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <string>

/// Extra information the server keeps for a station: a number for the station tree's entry of
/// the station. It travels as "station;value" in "{}"-separated lists.
class ExtraStationInfo
{
public:
    int station() const { return m_station; }
    void setStation(int value) { m_station = value; }
    int value() const { return m_value; }
    void setValue(int value) { m_value = value; }

    static std::string toText(const ExtraStationInfo &info);
    /// 1 when read, 0 for fewer than 2 fields, -1 for an empty text; a refused text leaves the
    /// record as it was. Fields after the second are ignored.
    static int fromText(ExtraStationInfo &info, const QString &text);

private:
    int m_station = 0;
    int m_value = 0;
};
