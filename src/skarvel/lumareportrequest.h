// Copyright (c) Vistrel developers
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

/// One report request to the host and, built from the host's answer text, one answer: the
/// period, stations, alarm classes, custom parameters and report method of a request, or the
/// method and XML of an answer. Values go into the request text as they are; the text has no
/// escape, so callers keep "|" and "," out of what they put in.
class LumaReportRequest
{
public:
    /// The report methods by number; anything else is "no method".
    enum Method {
        NoMethod = -1,
        AlarmsGroupedByType = 0,
        AlarmsGroupedByTypeAndGroupname = 1,
        AlarmsGroupedByStation = 2,
        AlarmsGroupedBySampleDate = 3,
    };

    LumaReportRequest() = default;
    /// An answer: the method name, "|", then the XML, which runs to the end of the text (it may
    /// hold "|" itself). Without a "|" the XML stays null.
    explicit LumaReportRequest(const QString &answer);

    void setPeriod(const QDate &start, const QDate &end);
    void setStations(const QStringList &stations) { m_stations = stations; }
    void setAlarms(const QStringList &alarms) { m_alarms = alarms; }
    void setCustomParameter1(const QString &parameter) { m_customParameter1 = parameter; }
    void setCustomParameter2(const QString &parameter) { m_customParameter2 = parameter; }
    void setType(int type) { m_type = type; }
    int type() const { return m_type; }
    QString xml() const { return m_xml; }

    /// The request text: each present item followed by "|"; empty for an empty request.
    QString toString() const;

    /// The name of a method, empty for none.
    static QString methodName(int type);

private:
    QDate m_startDate;
    QDate m_endDate;
    QString m_xml;
    QStringList m_alarms;
    QStringList m_stations;
    QString m_customParameter1;
    QString m_customParameter2;
    int m_type = NoMethod;
};
