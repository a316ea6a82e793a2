// Copyright (c) Vistrel developers
// Measures the older event list's client side: a plain answer 108 of 100,000 events read into
// the model behind the date-sorting filter and the pager, against merely splitting the same
// text with QString::split; and one column filter over those rows, against a bare loop that
// upper-cases the same cells and tests containment.
#include "data/numberfilterproxymodel.h"
#include "data/sortfilterproxymodel.h"
#include "events/eventlistmodel.h"
#include "events/eventlistparser.h"

#include "besttime.h"
#include "verdict.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

namespace {

constexpr int events = 100000;
constexpr int stations = 250;
constexpr int rounds = 5;
constexpr double allowedRatio = 3.0;
constexpr int pageRows = 30;

/// Ten fields per event, the stamps delta-coded, oldest first as the server sends a period.
QByteArray periodAnswer()
{
    const char *const types[] = {"Alarm", "Setpoint", "Logbook", "Melding", "Systeem"};
    QByteArray text;
    text.reserve(events * 100);
    QDateTime stamp(QDate(2024, 2, 1), QTime(0, 0));
    QByteArray previous;
    for (int i = 0; i < events; ++i) {
        // The steps run from 1 to 50 seconds and are never zero, so two stamps in a row differ in
        // at least one digit and the shortened stamp is not empty.
        stamp = stamp.addSecs(1 + i % 50);
        const QByteArray full = stamp.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
        int same = 0;
        // Counts the leading digits shared with the previous stamp; only the rest is sent. The
        // first event has no predecessor and sends 20240201000001 in full; the second, two seconds
        // later, is 20240201000003, shares 13 digits and sends just "3".
        while (!previous.isEmpty() && same < 14 && full.at(same) == previous.at(same))
            ++same;
        previous = full;
        // The separator goes between events, not after the last, so the text has no empty record
        // at its end.
        if (i > 0)
            text += ';';
        text += QByteArray::number(5000000 + i) + '|' + QByteArray::number(1 + i % stations) +
                "|NIV" + QByteArray::number(i % 7) + "|P" + QByteArray::number(i % 3) +
                "|Niveau hoog in kelder " + QByteArray::number(i % 13) + '|' + full.mid(same) +
                '|' + types[i % 5] + '|' + QByteArray::number(i % 200) + ".5|operator" +
                QByteArray::number(i % 4) + (i % 9 == 0 ? "|gecontroleerd" : "|");
    }
    return text;
}

// The order here sets the column numbers that the proxies see: the stamp is column 0 and the
// station column 1, which the filter measurement below relies on.
const QVector<int> olderColumns = {
    EventListModel::StampColumn,    EventListModel::StationColumn, EventListModel::TypeColumn,
    EventListModel::DescriptionColumn, EventListModel::ItemColumn, EventListModel::SubitemColumn,
    EventListModel::ValueColumn,    EventListModel::UserColumn,    EventListModel::CommentColumn};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QByteArray text = periodAnswer();

    int fields = 0;
    const double split = bestTimeMs(rounds, [&] { fields = splitRecordsAndFields(text); });

    // The keys 1 to 250 match the station numbers 1 + i % stations in the answer, so every event
    // finds a name.
    QHash<int, QString> names;
    for (int number = 1; number <= stations; ++number)
        names.insert(number, QStringLiteral("Gemaal %1").arg(number));
    EventListModel model(false);
    model.setPresentedColumns(olderColumns);
    SortFilterProxyModel filter;
    // With the dynamic setting the proxy filters and sorts again when its source changes, so
    // setRows() below brings that work into the timing.
    filter.setDynamicSortFilter(true);
    filter.setSourceModel(&model);
    NumberFilterProxyModel pager;
    // The first page of 30 rows, so `shown` must be 30 however many events are loaded.
    pager.setPage(0, pageRows);
    pager.setSourceModel(&filter);
    int shown = 0;
    const double parsed = bestTimeMs(rounds, [&] {
        model.setRows(EventListParser(names).parseEvents(text));
        // Asked for inside the timing, so that work the proxies put off until someone needs the
        // rows is counted as well.
        shown = pager.rowCount();
    });

    // The station column, as a typed station filter takes it.
    constexpr int column = 1;
    // Matches "Gemaal 12" and "Gemaal 120" to "Gemaal 129", 11 stations with 400 events each, so
    // 4,400 rows should pass.
    const QString wanted = QStringLiteral("maal 12");
    int bare = 0;
    // Runs over the rows that the last parsing round left in the model, the same ones the filter
    // sees. `bare` is reset in each round, so it ends as the count of one pass and can be compared
    // with `passed`.
    const double loop = bestTimeMs(rounds, [&] {
        bare = 0;
        const QString upper = wanted.toUpper();
        for (const EventRow &row : model.rows())
            bare += row.station.toUpper().contains(upper) ? 1 : 0;
    });
    int passed = 0;
    // Each setting filters every row once; the first of the pair lets none pass.
    const double filterOnly = bestTimeMs(rounds, [&] {
        // The extra "x" matches no station and makes the next setting a real change. Setting the
        // same text again in each round might leave the proxy nothing to do. The time of the pair
        // is halved to give one filtering.
        filter.setColumnFilter(column, wanted + QLatin1Char('x'));
        filter.setColumnFilter(column, wanted);
        passed = filter.rowCount();
    }) / 2;

    const double parseRatio = parsed / split;
    const double filterRatio = filterOnly / loop;
    // The counts guard the times: a fast result means nothing if the page is not full or the
    // filter passes other than what the bare loop found. This flag only chooses the printed word.
    const bool ok = shown == pageRows && passed == bare && parseRatio <= allowedRatio &&
                    filterRatio <= allowedRatio;
    out << QStringLiteral("%1 events (%2 MB of text, %3 fields): split %4 ms\n")
               .arg(events)
               .arg(text.size() / 1e6, 0, 'f', 1)
               .arg(fields)
               .arg(split, 0, 'f', 1);
    out << QStringLiteral("read into the model behind the proxies: %1 ms, ratio %2 (allowed %3)\n")
               .arg(parsed, 0, 'f', 1)
               .arg(parseRatio, 0, 'f', 2)
               .arg(allowedRatio, 0, 'f', 1);
    out << QStringLiteral("column filter: %1 ms against a bare loop of %2 ms, ratio %3; %4 rows "
                          "pass (%5)\n")
               .arg(filterOnly, 0, 'f', 1)
               .arg(loop, 0, 'f', 1)
               .arg(filterRatio, 0, 'f', 2)
               .arg(passed)
               .arg(ok ? QStringLiteral("ok") : QStringLiteral("OVER"));
    out.flush();
    int exitCode = verdict(QStringLiteral("read into the model behind the proxies / split"),
                           parseRatio, "<=", allowedRatio);
    exitCode |= verdict(QStringLiteral("column filter / bare loop"), filterRatio, "<=",
                        allowedRatio);
    // Wrong counts give 1 whatever the ratios are; otherwise the two verdicts decide.
    return shown == pageRows && passed == bare ? exitCode : 1;
}
