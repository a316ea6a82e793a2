// Copyright (c) Vistrel developers
#include "demoreports.h"
#include "demoshared.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Turns the demo's trend samples into report answers: HTML and CSV reports for a chosen period,
// and a station's standard report by day, week, month or year. It also keeps report configurations
// and automatic report entries in memory. readRequest() must fill a Request before htmlReport() or
// csvReport() uses it, because they look up its item codes without checking them again. The three
// reports get their figures through itemValue(), which finds the item by its code, averages the
// trend and writes the number, or "-" where there is no sample.
const QString reportStamp = QStringLiteral("yyyyMMddhhmmss");
constexpr int reportSamples = 12;     ///< samples averaged per cell
// In seconds: how far back a sample may lie from the point it stands for, and the shortest span
// average() divides.
constexpr qint64 reportMinute = 60;
constexpr int csvMaxRows = 24 * 62;   ///< two months of hourly rows

// The templates, in the kinds the report window sorts them into.
const QStringList demoTemplates = {
    QStringLiteral("Stations overview_L_nl"), QStringLiteral("Polders_Levels_L_nl"),
    QStringLiteral("Station month_S_nl"), QStringLiteral("Free values_T_nl")};

// The report items of every station: the code the station template answer gives, the name it
// shows, the quantity averaged, and how a value is written.
struct DemoItem
{
    const char *code;
    const char *name;
    const char *quantity;
    int decimals;
    double scale; ///< a pump's share of the time running, as a percentage
};
// The order matters: csvReport() takes entries 0 and 1 as the level and flow columns, and the
// other reports lay out their columns in this order.
const DemoItem demoItems[] = {{"NIV", "Level (m)", "NIVEAU", 2, 1.0},
                              {"DEB", "Flow (m3/h)", "DEBIET", 1, 1.0},
                              {"P1", "Pump 1 running (%)", "P1", 0, 100.0},
                              {"P2", "Pump 2 running (%)", "P2", 0, 100.0}};

// The code must match exactly, case included; an unknown one gives null. The pointer leads into
// the static table, so callers may keep it.
const DemoItem *demoItem(const QString &code)
{
    for (const DemoItem &item : demoItems) {
        if (code == QLatin1String(item.code))
            return &item;
    }
    return nullptr;
}

/// The items a layout reports of each station: a levels layout its levels, the others all.
QVector<const DemoItem *> layoutItems(const QString &templateName)
{
    QVector<const DemoItem *> items;
    // Of the demo's layouts, Polders_Levels_L_nl is the one that matches.
    const bool levelsOnly = templateName.contains(QLatin1String("_Levels_"));
    for (const DemoItem &item : demoItems) {
        if (!levelsOnly || QLatin1String(item.quantity) == QLatin1String("NIVEAU"))
            items.append(&item);
    }
    return items;
}

/// A table cell of a report, right-aligned.
QString reportCell(const QString &text)
{
    return QStringLiteral("<td align=\"right\">%1</td>").arg(text);
}

// The automatic report entries the demo starts with: group name; configuration; type; folder;
// daily, weekly, monthly, yearly, print and mail flags; mail addresses.
const char *const demoAutoReports[] = {
    "ALL_Levels;001_Daily levels;ALL;reports;1;0;0;0;1;0;ops@waterschap.example",
    "ALL_Flows;Polders_Monthly flows;ALL;reports;0;0;1;0;1;1;",
    "op1_7;004_Pumps;USER;reports\\op1;0;1;0;0;1;0;op1@waterschap.example;planning@waterschap."
    "example",
    "AUTO_Availability;Availability;AUTO;reports;0;0;0;1;1;0;",
};
// The smallest number of fields: group, configuration, type, folder, six flags and one mail field,
// which may be empty. Each further address adds a field, so an entry with two has twelve.
constexpr int autoReportFields = 11;

/// "-" where the period holds no sample yet (the days still to come).
QString reportNumber(double value, int decimals)
{
    return std::isnan(value) ? QStringLiteral("-") : QString::number(value, 'f', decimals);
}

/// A CSV field as RFC 4180 quotes it.
QString csvField(const QString &text)
{
    // A field without comma or quote goes out unchanged.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')))
        return text;
    // The copy is needed because replace() works in place and the text is const. A quote inside is
    // doubled: a"b becomes "a""b".
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

DemoReports::DemoReports(const DemoNetwork &network, const DemoTrends &trends)
    : m_network(network)
    , m_trends(trends)
{
    for (const char *entry : demoAutoReports)
        m_autoEntries.append(QByteArray(entry));
    // Each station's default report: this month's figures on one page.
    for (const DemoNetwork::Station &station : network.stations()) {
        // Station 2 gets "*002_Standaard Rapport": the name pads the number to three digits, the
        // configuration text below holds it as plain 2.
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
        // The second field stays in the record even when it is empty, so that the code and name
        // pairs after it keep their place.
        QStringList fields{QString::number(station.number),
                           station.group.startsWith(QLatin1String("Polders")) ? QStringLiteral("Polders")
                                                                             : QString()};
        for (const DemoItem &item : demoItems)
            fields << QLatin1String(item.code) << QLatin1String(item.name);
        records << fields.join(QLatin1Char('|'));
    }
    return records.join(QLatin1Char(';')).toLatin1();
}

// Null when the network has no station with this number; callers must check before they use the
// entry.
const DemoNetwork::Station *DemoReports::station(int number) const
{
    for (const DemoNetwork::Station &station : m_network.stations()) {
        if (station.number == number)
            return &station;
    }
    return nullptr;
}

// Reads "start|end|layout|selection...", with any number of selection fields. On failure it
// returns false with a text for the user in error, and the request may be only partly filled.
bool DemoReports::readRequest(const QString &parameters, Request *request, QString *error)
{
    const QStringList fields = parameters.split(QLatin1Char('|'));
    *request = Request();
    request->start = QDateTime::fromString(fields.value(0), reportStamp);
    request->end = QDateTime::fromString(fields.value(1), reportStamp);
    request->templateName = fields.value(2);
    // An end equal to the start is accepted; average() widens such an empty period to a minute.
    if (!request->start.isValid() || !request->end.isValid() || request->end < request->start) {
        *error = QStringLiteral("The period of the report does not read.");
        return false;
    }
    // Only names from the demo's own list pass, so the reports can take the layout's name apart by
    // its known form.
    if (!demoTemplates.contains(request->templateName)) {
        *error = QStringLiteral("Unknown report layout: %1").arg(request->templateName);
        return false;
    }
    for (const QString &field : fields.mid(3)) {
        // "key;code" of a free selection, or station numbers joined by ",".
        if (field.contains(QLatin1Char(';'))) {
            // "2;NIV" gives station 2 and code NIV. A station part that is no number reads as 0
            // and is dropped below.
            const Item item{field.section(QLatin1Char(';'), 0, 0).toInt(),
                            field.section(QLatin1Char(';'), 1)};
            // The server decides about items it does not know: it leaves them out.
            if (item.station <= 0 || !demoItem(item.code))
                continue;
            request->items.append(item);
            // The item's station is noted too, so that a selection of items alone passes the check
            // for an empty selection at the end. Items may repeat; stations are listed once.
            if (!request->stations.contains(item.station))
                request->stations.append(item.station);
            continue;
        }
        // "2,5,,5" gives stations 2 and 5: empty parts, repeats and anything that is not a
        // positive number are skipped.
        for (const QString &number : field.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int value = number.toInt();
            if (value > 0 && !request->stations.contains(value))
                request->stations.append(value);
        }
    }
    if (request->stations.isEmpty()) {
        *error =
            QStringLiteral("The report selection names no station or report item of the network.");
        return false;
    }
    return true;
}

// Samples the trend at twelve evenly spaced points instead of reading the whole period, so a year
// costs as many lookups as an hour. An hour is sampled every 300 seconds, a day every two hours.
// The first point lies on the start; the end itself is not sampled.
double DemoReports::average(const QString &trendRef, const QDateTime &from,
                            const QDateTime &to) const
{
    const qint64 first = from.toSecsSinceEpoch();
    // At least a minute, so that a period of no length still has a valid span.
    const qint64 span = std::max<qint64>(to.toSecsSinceEpoch() - first, reportMinute);
    double sum = 0.0;
    int count = 0;
    for (int i = 0; i < reportSamples; ++i) {
        // Multiplying before dividing keeps the whole-number rounding from adding up: with a span
        // of 100 seconds point 5 lies at 41, where 100 / 12 * 5 would give 40.
        const qint64 at = first + span * i / reportSamples;
        const QVector<DemoTrends::Sample> near = m_trends.samples(trendRef, at - reportMinute, at);
        // A point without a sample in the minute before it is left out and not counted as 0, which
        // would pull the average down.
        if (near.isEmpty())
            continue;
        // The last sample in the window is the one nearest to the point.
        sum += near.last().value;
        ++count;
    }
    // NaN tells "no samples" apart from a true average of 0; reportNumber() writes it as "-".
    return count ? sum / count : std::numeric_limits<double>::quiet_NaN();
}

QString DemoReports::itemValue(int station, const QString &code, const QDateTime &from,
                               const QDateTime &to) const
{
    const DemoItem *item = demoItem(code);
    if (!item)
        return QStringLiteral("-");
    // A pump that ran in a quarter of the samples averages 0.25 and is written as "25" by its
    // scale of 100. A NaN stays NaN through the scaling, so it still comes out as "-".
    return reportNumber(item->scale *
                            average(DemoTrends::trendRef(station, item->quantity), from, to),
                        item->decimals);
}

QByteArray DemoReports::htmlReport(const Request &request) const
{
    // Gives Dutch month names whatever the locale of the machine.
    const QLocale dutch(QLocale::Dutch);
    // Drops the last two parts of the name: "Polders_Levels_L_nl" becomes "Polders_Levels". A name
    // with fewer than three parts would leave nothing, and then the whole name is the title.
    const QString title = request.templateName.section(QLatin1Char('_'), 0, -3);
    // The dash is written as an entity because the page is converted to Latin-1 at the end, which
    // has no such character.
    QString html =
        QStringLiteral(
            "<html><body style=\"font-family: sans-serif\"><h2>%1</h2><p>%2 &ndash; %3</p>"
            "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr "
            "style=\"background:#ffc8b4\">"
            "<th>Station</th>")
            .arg(title.isEmpty() ? request.templateName : title,
                 dutch.toString(request.start, QStringLiteral("d MMMM yyyy HH:mm")),
                 dutch.toString(request.end, QStringLiteral("d MMMM yyyy HH:mm")));
    // Chosen items take precedence: when there are some, the layout's own columns and the station
    // list are not used.
    if (!request.items.isEmpty()) {
        // A free selection: one row per chosen item, in the order chosen.
        html += QStringLiteral("<th>Report item</th><th>Value</th></tr>");
        for (const Item &item : request.items) {
            const DemoNetwork::Station *entry = station(item.station);
            if (!entry)
                continue;
            // The code is known to exist, since readRequest() left out the others. Passing the
            // texts to one arg() call fills the markers in a single pass, so a "%2" within a
            // station's name is not taken for a marker.
            html += QStringLiteral("<tr><td>%1</td><td>%2</td>%3</tr>")
                        .arg(entry->name.toHtmlEscaped(), QLatin1String(demoItem(item.code)->name),
                             reportCell(
                                 itemValue(item.station, item.code, request.start, request.end)));
        }
        html += QStringLiteral("</table></body></html>");
        return html.toLatin1();
    }
    // The same list makes the headings and the cells, which keeps them in line.
    const QVector<const DemoItem *> items = layoutItems(request.templateName);
    for (const DemoItem *item : items)
        html += QStringLiteral("<th>%1</th>").arg(QLatin1String(item->name));
    html += QStringLiteral("</tr>");
    for (const int number : request.stations) {
        const DemoNetwork::Station *entry = station(number);
        if (!entry)
            continue;
        html += QStringLiteral("<tr><td>%1</td>").arg(entry->name.toHtmlEscaped());
        for (const DemoItem *item : items)
            html += reportCell(
                itemValue(number, QLatin1String(item->code), request.start, request.end));
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></body></html>");
    return html.toLatin1();
}

QByteArray DemoReports::csvReport(const Request &request) const
{
    // Hourly rows: of a free selection one column per chosen item, otherwise a station's level
    // and flow per row.
    QVector<Item> columns = request.items;
    // This choice sets both the header and the shape of the rows, so the two must be changed
    // together.
    const bool freeSelection = !columns.isEmpty();
    QStringList header{QStringLiteral("Station"), QStringLiteral("Time")};
    if (freeSelection) {
        // The station column falls away here, because each column's heading names its station:
        // "name: Level (m)".
        header = QStringList{QStringLiteral("Time")};
        for (const Item &item : qAsConst(columns)) {
            const DemoNetwork::Station *entry = station(item.station);
            // A station the network lacks keeps its column, headed by its number, because the rows
            // below write a cell for every chosen item.
            header << csvField((entry ? entry->name : QString::number(item.station)) +
                               QStringLiteral(": ") + QLatin1String(demoItem(item.code)->name));
        }
    } else {
        header << QLatin1String(demoItems[0].name) << QLatin1String(demoItems[1].name);
    }
    QString text = header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    // Calls the row function once for each hour begun in the period. The last hour is passed
    // whole: 10:00 to 11:30 gives rows for 10:00 and 11:00, the second averaged up to 12:00.
    const auto hours =
        [&request](const std::function<void(const QDateTime &, const QDateTime &)> &row) {
            // Counted anew at each call, so the limit of 1488 rows holds per station when the
            // report lists stations, and for the whole table of a free selection.
            int rows = 0;
            for (QDateTime hour = request.start; hour < request.end && rows < csvMaxRows;
                 hour = hour.addSecs(demoshared::secondsPerHour), ++rows)
                row(hour, hour.addSecs(demoshared::secondsPerHour));
        };
    const QString timeFormat = QStringLiteral("yyyy-MM-dd HH:mm");
    if (freeSelection) {
        hours([&](const QDateTime &hour, const QDateTime &next) {
            QStringList cells{hour.toString(timeFormat)};
            // The cells need no quoting: they are numbers with a decimal point, never a comma, or
            // "-".
            for (const Item &item : qAsConst(columns))
                cells << itemValue(item.station, item.code, hour, next);
            text += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        });
        return text.toLatin1();
    }
    // All hours of one station come before the next station's; a station the network lacks gets no
    // rows.
    for (const int number : request.stations) {
        const DemoNetwork::Station *entry = station(number);
        if (!entry)
            continue;
        hours([&](const QDateTime &hour, const QDateTime &next) {
            text +=
                csvField(entry->name) + QLatin1Char(',') + hour.toString(timeFormat) +
                QLatin1Char(',') + itemValue(number, QLatin1String(demoItems[0].code), hour, next) +
                QLatin1Char(',') + itemValue(number, QLatin1String(demoItems[1].code), hour, next) +
                QStringLiteral("\r\n");
        });
    }
    return text.toLatin1();
}

// Answers "first day|last day|tags|record|record...", where type 0 is the day of the date, 1 its
// week, 2 its month and 3 its year. An unknown station or invalid date gives an empty answer.
QByteArray DemoReports::standardReport(int number, int type, const QDate &date) const
{
    const DemoNetwork::Station *entry = station(number);
    if (!entry || !date.isValid())
        return QByteArray();
    QDate begin = date;
    QDate end = date;
    switch (type) {
    case 1:
        // Weeks start on Monday, which is day 1: for a Wednesday, day 3, this goes back two days.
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
    // The period stays the single day. Type 0 then gets a record per hour; a type outside 0 to 3
    // gets one record for the day.
    default:
        break;
    }
    QStringList tags;
    // Pairs of tag and name, such as "002.NIVEAU;Level (m)", in the order in which the records
    // below give their values.
    for (const DemoItem &item : demoItems)
        tags << QStringLiteral("%1.%2").arg(number, 3, 10, QLatin1Char('0')).arg(QLatin1String(item.quantity))
             << QLatin1String(item.name);
    // The last day is written as included in the period, unlike the spans below, whose end is the
    // start of the next one.
    QStringList parts{begin.toString(QStringLiteral("yyyyMMdd")), end.toString(QStringLiteral("yyyyMMdd")),
                      tags.join(QLatin1Char(';'))};
    const QLocale dutch(QLocale::Dutch);
    // Records: hours of a day, days of a week or month, months of a year.
    QVector<QPair<QDateTime, QDateTime>> spans;
    // Filled in step with the spans: the label at an index belongs to the span at that index.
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
            // A month ends where the next begins; for December addMonths() moves on to January of
            // the next year.
            spans.append({QDateTime(first, QTime(0, 0)), QDateTime(first.addMonths(1), QTime(0, 0))});
            labels << dutch.monthName(month, QLocale::ShortFormat);
        }
    } else {
        // Seven records for a week, 28 to 31 for a month.
        for (QDate day = begin; day <= end; day = day.addDays(1)) {
            spans.append({QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))});
            labels << dutch.toString(day, QStringLiteral("ddd d"));
        }
    }
    for (int i = 0; i < spans.size(); ++i) {
        QStringList cells{labels.at(i)};
        const auto &span = spans.at(i);
        // Each record is its label and four values. Hours or days still to come have no samples
        // and show "-", so the number of fields stays the same.
        for (const DemoItem &item : demoItems)
            cells << itemValue(number, QLatin1String(item.code), span.first, span.second);
        parts << cells.join(QLatin1Char(';'));
    }
    return parts.join(QLatin1Char('|')).toLatin1();
}

void DemoReports::storeConfiguration(const QString &name, const QByteArray &text)
{
    // A configuration already held under this name is replaced.
    m_configurations.insert(name, text);
}

bool DemoReports::removeConfiguration(const QString &name)
{
    // The part before the first "|", for a name that is passed with more behind it.
    const QString bare = name.section(QLatin1Char('|'), 0, 0);
    bool removed = false;
    // Without a "|" both names are the same; the second pass then finds nothing left to remove,
    // and the result stays true.
    for (const QString &kept : {name, bare}) {
        if (kept.isEmpty() || !m_configurations.remove(kept))
            continue;
        const QByteArray configuration = kept.toLatin1();
        // An automatic entry names its configuration in its second field. Entries for the removed
        // one go with it, as they would otherwise refer to a report that is gone.
        m_autoEntries.erase(std::remove_if(m_autoEntries.begin(), m_autoEntries.end(),
                                           [&configuration](const QByteArray &entry) {
                                               return entry.split(';').value(1) == configuration;
                                           }),
                            m_autoEntries.end());
        removed = true;
    }
    return removed;
}

QByteArray DemoReports::autoReportEntry(const QString &prefix, const QString &type,
                                        const QString &fileName) const
{
    const QByteArray group = (prefix + QLatin1Char('_') + fileName).toLatin1();
    for (const QByteArray &entry : m_autoEntries) {
        // The group name is the text before the first ";", so it is compared whole: op1_7 does not
        // match op1_70.
        if (entry.left(entry.indexOf(';')) == group)
            return entry;
    }
    // No entry held: answers a blank one with no folder, no address and all six flags off. It has
    // the eleven fields saveAutoReports() asks for, so it can be filled in and sent back.
    return (prefix + QLatin1Char('_') + fileName + QLatin1Char(';') + fileName + QLatin1Char(';') +
            type + QStringLiteral(";;0;0;0;0;0;0;"))
        .toLatin1();
}

QByteArray DemoReports::autoReports() const
{
    return m_autoEntries.isEmpty() ? QByteArray() : QByteArrayList(m_autoEntries).join('|');
}

bool DemoReports::saveAutoReports(const QByteArray &text)
{
    const QList<QByteArray> entries = text.split('|');
    // All entries are checked before the first is stored, so one bad entry leaves the list as it
    // was. An empty text counts as one entry with too few fields and is refused.
    for (const QByteArray &entry : entries) {
        const QList<QByteArray> fields = entry.split(';');
        if (fields.size() < autoReportFields || fields.at(0).isEmpty() || fields.at(1).isEmpty())
            return false;
    }
    for (const QByteArray &entry : entries) {
        const QByteArray group = entry.left(entry.indexOf(';'));
        const auto held = std::find_if(
            m_autoEntries.begin(), m_autoEntries.end(),
            [&group](const QByteArray &kept) { return kept.left(kept.indexOf(';')) == group; });
        // An entry of a known group is overwritten in its place, which keeps the order of the
        // list; a new group goes to the end. If a group occurs twice in one message, the later
        // entry stays.
        if (held != m_autoEntries.end())
            *held = entry;
        else
            m_autoEntries.append(entry);
    }
    return true;
}
