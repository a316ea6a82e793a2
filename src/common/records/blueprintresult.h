// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>
#include <QString>

#include <string>

/// One result of the server's expected-value check: an anomaly or expected value of a station
/// over a period, with the advice of its rule. It travels as a ";" text in "{}"-separated
/// lists; texts are 8-bit Latin-1.
class BluePrintResult
{
public:
    const QDateTime &startDate() const { return m_startDate; }
    void setStartDate(const QDateTime &value) { m_startDate = value; }
    const QDateTime &endDate() const { return m_endDate; }
    void setEndDate(const QDateTime &value) { m_endDate = value; }
    int id() const { return m_id; }
    void setId(int value) { m_id = value; }
    int station() const { return m_station; }
    void setStation(int value) { m_station = value; }
    const std::string &source() const { return m_source; }
    void setSource(const std::string &value) { m_source = value; }
    const std::string &unit() const { return m_unit; }
    void setUnit(const std::string &value) { m_unit = value; }
    /// The value as the server wrote it.
    const std::string &value() const { return m_value; }
    void setValue(const std::string &value) { m_value = value; }
    /// May hold the placeholders "[REGDATE]", "[BPVALUE]" and "[BPUNIT]".
    const std::string &advice() const { return m_advice; }
    void setAdvice(const std::string &value) { m_advice = value; }
    const QDateTime &registrationDate() const { return m_registrationDate; }
    void setRegistrationDate(const QDateTime &value) { m_registrationDate = value; }

    /// id;station;source;value;advice;unit;registrationDate;startDate;endDate, each date as
    /// "yyyyMMddHHmmss" or empty when not valid. An empty text when a text holds ";" or "{}",
    /// with the reason in `errorMessage`.
    static std::string toText(const BluePrintResult &result, QString *errorMessage = nullptr);
    /// 1 when read, 0 for fewer than 9 fields, -1 for an empty text; a refused text leaves the
    /// result as it was. A date that does not read leaves that date as it was.
    static int fromText(BluePrintResult &result, const QString &text);

private:
    QDateTime m_startDate;
    QDateTime m_endDate;
    int m_id = 0;
    int m_station = 0;
    std::string m_source;
    std::string m_unit;
    std::string m_value;
    std::string m_advice;
    QDateTime m_registrationDate;
};
