// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>
#include <QString>

#include <string>

/// One expected-value rule of a station: what is measured (source), the expected value with
/// its unit and period, the alarm condition kept for a number of days, and the advice shown
/// with an anomaly. It travels as a ";" text in "{}"-separated lists; texts are 8-bit Latin-1
/// and no text may hold ";" or "{}".
class BluePrintRule
{
public:
    enum Period { PerDay = 0, PerWeek = 1, PerMonth = 2 };
    /// `operation` 2 is "value >="; any other value (normally 1) is "value <".
    static constexpr int atLeastOperation = 2;

    /// The server's key; rules the editor creates carry negative numbers until stored.
    int id() const { return m_id; }
    void setId(int value) { m_id = value; }
    int station() const { return m_station; }
    void setStation(int value) { m_station = value; }
    const std::string &description() const { return m_description; }
    void setDescription(const std::string &value) { m_description = value; }
    /// Free text; may span several lines.
    const std::string &source() const { return m_source; }
    void setSource(const std::string &value) { m_source = value; }
    const std::string &unit() const { return m_unit; }
    void setUnit(const std::string &value) { m_unit = value; }
    int period() const { return m_period; }
    void setPeriod(int value) { m_period = value; }
    double value() const { return m_value; }
    void setValue(double value) { m_value = value; }
    double extraValue() const { return m_extraValue; }
    void setExtraValue(double value) { m_extraValue = value; }
    int operation() const { return m_operation; }
    void setOperation(int value) { m_operation = value; }
    /// Days the condition must hold.
    int duration() const { return m_duration; }
    void setDuration(int value) { m_duration = value; }
    const std::string &advice() const { return m_advice; }
    void setAdvice(const std::string &value) { m_advice = value; }
    /// Null when not set.
    const QDateTime &registrationDate() const { return m_registrationDate; }
    void setRegistrationDate(const QDateTime &value) { m_registrationDate = value; }

    /// id;station;description;source;unit;value;period;extraValue;operation;duration;advice;
    /// registrationDate, the two values with three decimals and the date as "yyyyMMddHHmmss"
    /// (empty when not valid). An empty text when a text holds ";" or "{}", with the reason in
    /// `errorMessage`.
    static std::string toText(const BluePrintRule &rule, QString *errorMessage = nullptr);
    /// 1 when read, 0 for fewer than 12 fields, -1 for an empty text; a refused text leaves the
    /// rule as it was. A date that does not read leaves the date as it was.
    static int fromText(BluePrintRule &rule, const QString &text);
    /// 0 when every field is equal (texts byte for byte, values exactly), else -1.
    static int compare(const BluePrintRule &first, const BluePrintRule &second);

private:
    int m_id = 0;
    int m_station = 0;
    std::string m_description;
    std::string m_source;
    std::string m_unit;
    int m_period = PerDay;
    double m_value = 0;
    double m_extraValue = 0;
    int m_operation = 0;
    int m_duration = 0;
    std::string m_advice;
    QDateTime m_registrationDate;
};
