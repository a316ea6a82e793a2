// Copyright (c) Vistrel developers
// Measures what an event list answer for export costs: a plain answer 283 of 100,000 events
// (stamps shortened as the server writes them, known stations, group paths) read into the
// separate model that the export writes (the file not written), against merely splitting the
// same text into records and fields with QString::split.
#include "events/eventlistmodel.h"
#include "events/eventlistparser.h"

#include "besttime.h"
#include "serverstamps.h"
#include "verdict.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

constexpr int events = 100000;
constexpr int stations = 250;
constexpr int rounds = 5;
constexpr double allowedRatio = 3.0;

/// The answer's text: events one to five seconds apart, newest first as the server sorts.
QByteArray eventAnswer()
{
    const char *const groups[] = {"Polders|Noord", "Polders|Zuid", "Riolering",
                                  "Boezem|West|Kade 3"};
    const char *const types[] = {"Alarm", "Setpoint", "Logbook", "Melding", "Systeem"};
    QByteArray text = "0;" + QByteArray::number(events);
    text.reserve(events * 120);
    ServerStamps stamps;
    for (int i = 0; i < events; ++i) {
        const QByteArray stamp = stamps.next(1 + i % 5);
        text += ';';
        text += QByteArray::number(5000000 + i) + '|' + QByteArray::number(1 + i % stations) +
                "|NIV" + QByteArray::number(i % 7) + "|P" + QByteArray::number(i % 3) +
                "|Niveau hoog in kelder " + QByteArray::number(i % 13) + '|' + stamp +
                '|' + types[i % 5] + '|' + QByteArray::number(i % 200) + ".5|operator" +
                QByteArray::number(i % 4) + (i % 9 == 0 ? "|gecontroleerd|" : "||") + groups[i % 4];
    }
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QByteArray text = eventAnswer();

    int fields = 0;
    QHash<int, QString> names;
    for (int number = 1; number <= stations; ++number)
        names.insert(number, QStringLiteral("Gemaal %1").arg(number));
    int exported = 0;
    const std::vector<double> times =
        bestTimesInTurnMs(rounds, {[&] { fields = splitRecordsAndFields(text); },
                                   [&] {
                                       EventListModel model(false);
                                       model.setRows(EventListParser(names).parse(text).rows);
                                       exported = model.rowCount();
                                   }});
    const double split = times[0];
    const double forExport = times[1];

    const double ratio = forExport / split;
    const bool ok = exported == events && ratio <= allowedRatio;
    out << QStringLiteral("%1 events (%2 MB of text, %3 fields): split %4 ms\n")
               .arg(events)
               .arg(text.size() / 1e6, 0, 'f', 1)
               .arg(fields)
               .arg(split, 0, 'f', 1);
    out << QStringLiteral("export model: %1 ms, ratio %2 (allowed %3) %4; %5 rows\n")
               .arg(forExport, 0, 'f', 1)
               .arg(ratio, 0, 'f', 2)
               .arg(allowedRatio, 0, 'f', 1)
               .arg(ok ? QStringLiteral("ok") : QStringLiteral("OVER"))
               .arg(exported);
    out.flush();
    const int exitCode = verdict(QStringLiteral("export model / split"), ratio, "<=", allowedRatio);
    return exported == events ? exitCode : 1;
}
