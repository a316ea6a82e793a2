// Copyright (c) Vistrel developers
#include "samplereports.h"

#include "demostations.h"
#include "hostrequest.h"
#include "logging.h"
#include "samplealarms.h"

#include <QHash>
#include <QVector>
#include <QXmlStreamWriter>

#include <functional>

namespace {

const QString countColumn = QStringLiteral("al_count");
const QString dayFormat = QStringLiteral("yyyy-MM-dd");

/// Alarm counts per row, the rows in the order they first appear, as report XML.
class RowCounts
{
public:
    explicit RowCounts(const QStringList &columns)
        : m_columns(columns)
    {}

    // Adds the count to the row with the same values, or appends a new row if there is none yet.
    void add(const QStringList &values, int count)
    {
        // Zero counts leave no row, so callers can pass on every visit of `forEachCount`
        // unfiltered.
        if (count <= 0)
            return;
        // The null character keeps the values apart in the key: "ab", "c" and "a", "bc" would
        // otherwise fall into one row.
        const QString key = values.join(QChar(0));
        const auto found = m_index.constFind(key);
        if (found != m_index.constEnd()) {
            m_rows[found.value()].count += count;
            return;
        }
        // The size is read before the append, so it is the position the new row is about to get.
        m_index.insert(key, m_rows.size());
        m_rows.append({values, count});
    }

    QString xml() const
    {
        QString text;
        QXmlStreamWriter writer(&text);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("Report"));
        for (const Row &row : m_rows) {
            writer.writeStartElement(QStringLiteral("row"));
            // The column list drives the output; a row with fewer values gets an empty element for
            // the rest.
            for (int column = 0; column < m_columns.size(); ++column)
                writer.writeTextElement(m_columns.at(column), row.values.value(column));
            writer.writeTextElement(countColumn, QString::number(row.count));
            writer.writeEndElement();
        }
        writer.writeEndDocument();
        return text;
    }

private:
    struct Row
    {
        QStringList values;
        int count = 0;
    };
    QStringList m_columns;
    QVector<Row> m_rows;
    // Maps a joined key to its position in `m_rows`. Positions stay valid because rows are only
    // appended, never removed or reordered.
    QHash<QString, int> m_index;
};

/// Calls `visit` for every station of the request that the host knows (in the map's order),
/// every metatag of the requested alarm classes and every day of the period, with its count.
void forEachCount(
    const QMap<QString, Station> &stations, const HostRequest &request,
    const std::function<void(const Station &, int metatag, const QDate &, int)> &visit)
{
    // An invalid date at either end means no visits, and the report then has no rows.
    if (!request.start.isValid() || !request.end.isValid())
        return;
    // Both ends are counted, so a cut period covers `maxPeriodDays` + 1 days. A start after the
    // end gives no visits.
    const QDate first = qMax(request.start, request.end.addDays(-SampleReports::maxPeriodDays));
    const QVector<SampleAlarms::Metatag> &metatags = SampleAlarms::metatags();
    for (const Station &station : stations) {
        if (!request.stations.contains(station.numberValue()))
            continue;
        for (int metatag = 0; metatag < metatags.size(); ++metatag) {
            if (!request.alarmClasses.contains(metatags.at(metatag).alarmClass))
                continue;
            // Days run innermost and ascending, and days with a count of 0 are visited too. This
            // nesting decides the order in which rows first appear in the reports.
            for (QDate day = first; day <= request.end; day = day.addDays(1))
                visit(station, metatag, day,
                      SampleAlarms::count(station.numberValue(), day, metatag));
        }
    }
}

const SampleAlarms::Metatag &metatagAt(int index)
{
    return SampleAlarms::metatags().at(index);
}

} // namespace

SampleReports::SampleReports(const QMap<QString, Station> &stations)
    : m_stations(stations)
{}

// Picks the report by exact method name. A served method without matching alarms still gets its
// name, "|" and a report without rows, unlike an unknown method, which gets an empty string.
QString SampleReports::answer(const HostRequest &request) const
{
    QString xml;
    if (request.method == QLatin1String("GetAlarmsGroupedByTypeAndGroupname"))
        xml = alarmsByTypeAndGroup(request);
    else if (request.method == QLatin1String("GetAlarmsGroupedByType"))
        xml = alarmsByType(request);
    else if (request.method == QLatin1String("GetAlarmsGroupedByStation"))
        xml = alarmsByStation(request);
    else if (request.method == QLatin1String("GetAlarmsGroupedBySampleDate"))
        xml = alarmsBySampleDate(request);
    else
        return {};
    return request.method + QLatin1Char('|') + xml;
}

QString SampleReports::alarmsByTypeAndGroup(const HostRequest &request) const
{
    RowCounts rows({QStringLiteral("al_type"), QStringLiteral("st_groupname")});
    forEachCount(m_stations, request,
                 [&](const Station &station, int metatag, const QDate &, int count) {
                     // Metatags of one type add up in one row per group: NIVEAU_HOOG and
                     // NIVEAU_LAAG both count towards "Niveau".
                     rows.add({metatagAt(metatag).alarmType, groupNameOf(station)}, count);
                 });
    return rows.xml();
}

QString SampleReports::alarmsByType(const HostRequest &request) const
{
    // Custom parameter 1 is the group, 2 the code of the alarm type.
    RowCounts rows({QStringLiteral("tg_metatag"), QStringLiteral("st_groupname")});
    forEachCount(
        m_stations, request, [&](const Station &station, int metatag, const QDate &, int count) {
            // The parameter holds a code, not a display name, so the type is translated before
            // comparing. THERM selects P1_THERMISCH and P2_THERMISCH; A selects both SPANNING_WEG
            // and DEUR_OPEN.
            if (groupNameOf(station) == request.customParameter1 &&
                SampleAlarms::typeCode(metatagAt(metatag).alarmType) == request.customParameter2)
                rows.add({metatagAt(metatag).name, groupNameOf(station)}, count);
        });
    return rows.xml();
}

QString SampleReports::alarmsByStation(const HostRequest &request) const
{
    // Custom parameter 1 is the group, 2 the metatag.
    RowCounts rows({QStringLiteral("st_name"), QStringLiteral("st_ref_id")});
    forEachCount(m_stations, request,
                 [&](const Station &station, int metatag, const QDate &, int count) {
                     // The station number is part of the row's values, so two stations with the
                     // same name keep separate rows.
                     if (groupNameOf(station) == request.customParameter1 &&
                         metatagAt(metatag).name == request.customParameter2)
                         rows.add({station.name(), QString::number(station.numberValue())}, count);
                 });
    return rows.xml();
}

QString SampleReports::alarmsBySampleDate(const HostRequest &request) const
{
    // Custom parameter 1 is the metatag; the one station is the reference the dashboard got.
    RowCounts rows({QStringLiteral("ev_timestamp")});
    // With one station the rows come out in date order. With several, counts of the same day are
    // summed, and a day on which only a later station has alarms follows after the earlier
    // station's days.
    forEachCount(m_stations, request,
                 [&](const Station &, int metatag, const QDate &day, int count) {
                     if (metatagAt(metatag).name == request.customParameter1)
                         rows.add({day.toString(dayFormat)}, count);
                 });
    return rows.xml();
}
