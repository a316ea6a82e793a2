// Copyright (c) Vistrel developers
// Measures what an alarm list answer costs: a plain answer 287 of 100,000 alarms (stamps
// shortened as the server writes them, known stations, some suspended, group paths) read into
// the window's model with its view attached and 1,000 selected rows kept, and read into a model
// for export (the file not written), each against merely splitting the same text into records
// and fields with QString::split.
#include "alarms/alarmlistmodel.h"
#include "alarms/alarmlistparser.h"
#include "alarms/smartalarmwidget.h"
#include "data/dbmemory.h"

#include "besttime.h"
#include "serverstamps.h"
#include "verdict.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTextStream>

namespace {

constexpr int alarms = 100000;
constexpr int keptRows = 1000;
constexpr int stations = 250;
constexpr int rounds = 5;
constexpr double allowedRatio = 3.0;

QString stationName(int number)
{
    return QStringLiteral("Gemaal %1").arg(number);
}

/// The answer's text: alarms one to five seconds apart, newest first as the server sorts.
QByteArray answer()
{
    const char *const groups[] = {"Polders|Noord", "Polders|Zuid", "Riolering",
                                  "Boezem|West|Kade 3"};
    const char *const priorities[] = {"A", "B", "C~1", "D", "H"};
    QByteArray text = "0;" + QByteArray::number(alarms);
    text.reserve(alarms * 110);
    ServerStamps stamps;
    for (int i = 0; i < alarms; ++i) {
        const QByteArray stamp = stamps.next(1 + i % 5);
        const int station = 1 + i % stations;
        text += ';';
        text += QByteArray::number(station) + '|' + stamp + "|NIV" +
                QByteArray::number(i % 7) + "|Niveau hoog in kelder " + QByteArray::number(i % 13) +
                '|' + QByteArray::number(1 + i % 3) + '|' + QByteArray::number(1000000 + i) + '|' +
                priorities[i % 5] + "|Dienst " + QByteArray::number(i % 11) + '|' + groups[i % 4];
    }
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    DBMemory store;
    for (int number = 1; number <= stations; ++number) {
        StationEntry entry;
        entry.setNumber(QString::number(number));
        entry.setName(stationName(number));
        entry.setReferenceNumber(number);
        store.setStation(QString::number(number), entry);
    }
    const QByteArray text = answer();

    int fields = 0;
    const double split = bestTimeMs(rounds, [&] { fields = splitRecordsAndFields(text); });

    // The window's own model, shown in its table, with every hundredth row selected.
    SmartAlarmWidget window(nullptr, &store, QString(), nullptr, 0);
    window.resize(1200, 800);
    window.buildSmartAlarmList(SmartAlarmWidget::ShowPage, 0, text);
    QItemSelection selection;
    for (int row = 0; row < keptRows; ++row) {
        const int at = row * (alarms / keptRows);
        selection.select(window.model()->index(at, 0),
                         window.model()->index(at, AlarmListModel::ColumnCount - 1));
    }
    window.tableView()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const double shown = bestTimeMs(
        rounds, [&] { window.buildSmartAlarmList(SmartAlarmWidget::ShowPage, 0, text); });
    const int rows = window.model()->rowCount();
    const int kept = window.tableView()->selectionModel()->selectedRows().size();

    // The export's model: the same reading, into a model of its own.
    QHash<int, QString> names;
    for (int number = 1; number <= stations; ++number)
        names.insert(number, stationName(number));
    int exported = 0;
    const double forExport = bestTimeMs(rounds, [&] {
        AlarmListModel model;
        model.setRows(AlarmListParser(names, {}).parse(text).rows);
        exported = model.rowCount();
    });

    bool ok = rows == alarms && exported == alarms && kept == keptRows;
    out << QStringLiteral("%1 alarms (%2 MB of text, %3 fields): split %4 ms\n")
               .arg(alarms)
               .arg(text.size() / 1e6, 0, 'f', 1)
               .arg(fields)
               .arg(split, 0, 'f', 1);
    for (const auto &[label, ms] :
         {std::pair<const char *, double>{"window's model, view attached, "
                                          "1,000 rows kept",
                                          shown},
          {"export model", forExport}}) {
        const double ratio = ms / split;
        out << QStringLiteral("%1: %2 ms, ratio %3 (allowed %4) %5\n")
                   .arg(QString::fromLatin1(label))
                   .arg(ms, 0, 'f', 1)
                   .arg(ratio, 0, 'f', 2)
                   .arg(allowedRatio, 0, 'f', 1)
                   .arg(ratio <= allowedRatio ? QStringLiteral("ok") : QStringLiteral("OVER"));
        out.flush();
        ok = verdict(QStringLiteral("%1 / split").arg(QString::fromLatin1(label)), ratio, "<=",
                     allowedRatio) == 0 &&
             ok;
    }
    out << QStringLiteral("rows shown %1, kept selected %2, exported %3\n")
               .arg(rows)
               .arg(kept)
               .arg(exported);
    return ok ? 0 : 1;
}
