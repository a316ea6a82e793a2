// Copyright (c) Vistrel developers
#include "demoreports.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <limits>
#include <QStringList>

namespace {

const QString reportStamp = QStringLiteral("yyyyMMddhhmmss");
constexpr int reportSamples = 12;     ///< samples averaged per cell
constexpr qint64 reportMinute = 60;
constexpr int csvMaxRows = 24 * 62;   ///< two months of hourly rows

// The templates, in the kinds the report window sorts them into.
const QStringList demoTemplates = {
    QStringLiteral("Stations overview_L_nl"), QStringLiteral("Polders_Levels_L_nl"),
    QStringLiteral("Station month_S_nl"), QStringLiteral("Free values_T_nl")};

struct DemoItem
{
    const char *code;
    const char *name;
    const char *quantity;
};
const DemoItem demoItems[] = {{"NIV", "Level (m)", "NIVEAU"}, {"DEB", "Flow (m3/h)", "DEBIET"},
                              {"P1", "Pump 1 running (%)", "P1"}, {"P2", "Pump 2 running (%)", "P2"}};

/// "-" where the period holds no sample yet (the days still to come).
QString reportNumber(double value, int decimals)
{
    return std::isnan(value) ? QStringLiteral("-") : QString::number(value, 'f', decimals);
}

/// A CSV field as RFC 4180 quotes it.
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

DemoReports::DemoReports(const DemoNetwork &network, const DemoTrends &trends)
    : m_network(network)
    , m_trends(trends)
{
    // Each station's default report: this month's figures on one page.
    for (const DemoNetwork::Station &station : network.stations()) {
        const QString name = QStringLiteral("*%1_Standaard Rapport").arg(station.number, 3, 10, QLatin1Char('0'));
        storeConfiguration(name, QStringLiteral("2;Station month_S_nl;30;x;y;%1|").arg(station.number).toLatin1());
    }
}

QByteArray DemoReports::templateList() const
{
    return demoTemplates.join(QLatin1Char('|')).toLatin1();
}

QByteArray DemoReports::stationTemplates() const
{
    QStringList records;
    for (const DemoNetwork::Station &station : m_network.stations()) {
        QStringList fields{QString::number(station.number),
                           station.group.startsWith(QLatin1String("Polders")) ? QStringLiteral("Polders")
                                                                             : QString()};
        for (const DemoItem &item : demoItems)
            fields << QLatin1String(item.code) << QLatin1String(item.name);
        records << fields.join(QLatin1Char('|'));
    }
    return records.join(QLatin1Char(';')).toLatin1();
}

const DemoNetwork::Station *DemoReports::station(int number) const
{
    for (const DemoNetwork::Station &station : m_network.stations()) {
        if (station.number == number)
            return &station;
    }
    return nullptr;
}

bool DemoReports::readRequest(const QString &parameters, Request *request, QString *error)
{
    const QStringList fields = parameters.split(QLatin1Char('|'));
    *request = Request();
    request->start = QDateTime::fromString(fields.value(0), reportStamp);
    request->end = QDateTime::fromString(fields.value(1), reportStamp);
    request->templateName = fields.value(2);
    if (!request->start.isValid() || !request->end.isValid() || request->end < request->start) {
        *error = QStringLiteral("The period of the report does not read.");
        return false;
    }
    if (!demoTemplates.contains(request->templateName)) {
        *error = QStringLiteral("Unknown report layout: %1").arg(request->templateName);
        return false;
    }
    for (const QString &field : fields.mid(3)) {
        // "key;code" of a free selection, or station numbers joined by ",".
        const QString stations = field.section(QLatin1Char(';'), 0, 0);
        for (const QString &number : stations.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int value = number.toInt();
            if (value > 0 && !request->stations.contains(value))
                request->stations.append(value);
        }
    }
    if (request->stations.isEmpty()) {
        *error = QStringLiteral("The report selection names no station of the network.");
        return false;
    }
    return true;
}

double DemoReports::average(const QString &trendRef, const QDateTime &from,
                            const QDateTime &to) const
{
    const qint64 first = from.toSecsSinceEpoch();
    const qint64 span = std::max<qint64>(to.toSecsSinceEpoch() - first, reportMinute);
    double sum = 0.0;
    int count = 0;
    for (int i = 0; i < reportSamples; ++i) {
        const qint64 at = first + span * i / reportSamples;
        const QVector<DemoTrends::Sample> near = m_trends.samples(trendRef, at - reportMinute, at);
        if (near.isEmpty())
            continue;
        sum += near.last().value;
        ++count;
    }
    return count ? sum / count : std::numeric_limits<double>::quiet_NaN();
}

QByteArray DemoReports::htmlReport(const Request &request) const
{
    const QLocale dutch(QLocale::Dutch);
    QString html = QStringLiteral(
        "<html><body style=\"font-family: sans-serif\"><h2>%1</h2><p>%2 &ndash; %3</p>"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr style=\"background:#ffc8b4\">"
        "<th>Station</th><th>Level (m)</th><th>Flow (m3/h)</th><th>Pump 1 (%)</th>"
        "<th>Pump 2 (%)</th></tr>")
                       .arg(request.templateName.section(QLatin1Char('_'), 0, -3).isEmpty()
                                ? request.templateName
                                : request.templateName.section(QLatin1Char('_'), 0, -3),
                            dutch.toString(request.start, QStringLiteral("d MMMM yyyy HH:mm")),
                            dutch.toString(request.end, QStringLiteral("d MMMM yyyy HH:mm")));
    for (const int number : request.stations) {
        const DemoNetwork::Station *entry = station(number);
        if (!entry)
            continue;
        html += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td><td align=\"right\">%3"
                               "</td><td align=\"right\">%4</td><td align=\"right\">%5</td></tr>")
                    .arg(entry->name.toHtmlEscaped(),
                         reportNumber(average(DemoTrends::trendRef(number, "NIVEAU"), request.start, request.end), 2),
                         reportNumber(average(DemoTrends::trendRef(number, "DEBIET"), request.start, request.end), 1),
                         reportNumber(100.0 * average(DemoTrends::trendRef(number, "P1"), request.start, request.end), 0),
                         reportNumber(100.0 * average(DemoTrends::trendRef(number, "P2"), request.start, request.end), 0));
    }
    html += QStringLiteral("</table></body></html>");
    return html.toLatin1();
}

QByteArray DemoReports::csvReport(const Request &request) const
{
    QString text = QStringLiteral("Station,Time,Level (m),Flow (m3/h)\r\n");
    for (const int number : request.stations) {
        const DemoNetwork::Station *entry = station(number);
        if (!entry)
            continue;
        int rows = 0;
        for (QDateTime hour = request.start; hour < request.end && rows < csvMaxRows;
             hour = hour.addSecs(3600), ++rows) {
            const QDateTime next = hour.addSecs(3600);
            text += csvField(entry->name) + QLatin1Char(',') +
                    hour.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QLatin1Char(',') +
                    reportNumber(average(DemoTrends::trendRef(number, "NIVEAU"), hour, next), 2) +
                    QLatin1Char(',') +
                    reportNumber(average(DemoTrends::trendRef(number, "DEBIET"), hour, next), 1) +
                    QStringLiteral("\r\n");
        }
    }
    return text.toLatin1();
}

QByteArray DemoReports::standardReport(int number, int type, const QDate &date) const
{
    const DemoNetwork::Station *entry = station(number);
    if (!entry || !date.isValid())
        return QByteArray();
    QDate begin = date;
    QDate end = date;
    switch (type) {
    case 1:
        begin = date.addDays(1 - date.dayOfWeek());
        end = begin.addDays(6);
        break;
    case 2:
        begin = QDate(date.year(), date.month(), 1);
        end = QDate(date.year(), date.month(), date.daysInMonth());
        break;
    case 3:
        begin = QDate(date.year(), 1, 1);
        end = QDate(date.year(), 12, 31);
        break;
    default:
        break;
    }
    QStringList tags;
    for (const DemoItem &item : demoItems)
        tags << QStringLiteral("%1.%2").arg(number, 3, 10, QLatin1Char('0')).arg(QLatin1String(item.quantity))
             << QLatin1String(item.name);
    QStringList parts{begin.toString(QStringLiteral("yyyyMMdd")), end.toString(QStringLiteral("yyyyMMdd")),
                      tags.join(QLatin1Char(';'))};
    const QLocale dutch(QLocale::Dutch);
    // Records: hours of a day, days of a week or month, months of a year.
    QVector<QPair<QDateTime, QDateTime>> spans;
    QStringList labels;
    if (type == 0) {
        for (int hour = 0; hour < 24; ++hour) {
            const QDateTime from(begin, QTime(hour, 0));
            spans.append({from, from.addSecs(3600)});
            labels << from.toString(QStringLiteral("HH:mm"));
        }
    } else if (type == 3) {
        for (int month = 1; month <= 12; ++month) {
            const QDate first(begin.year(), month, 1);
            spans.append({QDateTime(first, QTime(0, 0)), QDateTime(first.addMonths(1), QTime(0, 0))});
            labels << dutch.monthName(month, QLocale::ShortFormat);
        }
    } else {
        for (QDate day = begin; day <= end; day = day.addDays(1)) {
            spans.append({QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))});
            labels << dutch.toString(day, QStringLiteral("ddd d"));
        }
    }
    for (int i = 0; i < spans.size(); ++i) {
        QStringList cells{labels.at(i)};
        const auto &span = spans.at(i);
        cells << reportNumber(average(DemoTrends::trendRef(number, "NIVEAU"), span.first, span.second), 2)
              << reportNumber(average(DemoTrends::trendRef(number, "DEBIET"), span.first, span.second), 1)
              << reportNumber(100.0 * average(DemoTrends::trendRef(number, "P1"), span.first, span.second), 0)
              << reportNumber(100.0 * average(DemoTrends::trendRef(number, "P2"), span.first, span.second), 0);
        parts << cells.join(QLatin1Char(';'));
    }
    return parts.join(QLatin1Char('|')).toLatin1();
}

void DemoReports::storeConfiguration(const QString &name, const QByteArray &text)
{
    m_configurations.insert(name, text);
}

bool DemoReports::removeConfiguration(const QString &name)
{
    const QString bare = name.section(QLatin1Char('|'), 0, 0);
    bool removed = false;
    for (const QString &kept : {name, bare}) {
        if (kept.isEmpty() || !m_configurations.remove(kept))
            continue;
        m_autoEntries.remove(kept);
        removed = true;
    }
    return removed;
}

QByteArray DemoReports::autoReportEntry(const QString &prefix, const QString &type,
                                        const QString &fileName) const
{
    const QByteArray kept = m_autoEntries.value(fileName);
    if (!kept.isEmpty())
        return kept;
    return (prefix + QLatin1Char('_') + fileName + QLatin1Char(';') + fileName + QLatin1Char(';') +
            type + QStringLiteral(";;0;0;0;0;0;0;"))
        .toLatin1();
}

bool DemoReports::storeAutoReportEntry(const QByteArray &text)
{
    const QList<QByteArray> fields = text.split(';');
    if (fields.size() < 11 || fields.at(1).isEmpty())
        return false;
    m_autoEntries.insert(QString::fromLatin1(fields.at(1)), text);
    return true;
}
