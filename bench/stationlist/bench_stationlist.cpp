// Copyright (c) Vistrel developers
// The station list editor with 65,535 rows and 5,000 stations: opening it and reading the table
// back for an enrolment, against converting the same records to station lines and back.
// Target: at most 3 x the conversion.
#include "lists/csveditor.h"
#include "lists/stationlistenrolment.h"
#include "lists/stationlisthost.h"
#include "lists/stationlistmodel.h"

#include "besttime.h"
#include "verdict.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {
constexpr int benchStations = 5000;
// Serves as the highest station number too, through maxStation().
constexpr int benchRows = 65535;
constexpr int benchRounds = 7;
constexpr double allowedRatio = 3.0;

/// A main window holding the stations, for the editor to open on.
class BenchHost : public StationListHost
{
public:
    // The map is an implicitly shared Qt container, so handing it over here and out again in
    // stations() copies no records until one side changes it.
    explicit BenchHost(const QMap<int, StationRecord> &stations)
        : m_stations(stations)
    {}
    QMap<int, StationRecord> stations() const override { return m_stations; }
    // Every privilege is granted, so no refusal from the host can shorten what is measured.
    bool hasPrivilege(int, int) const override { return true; }
    bool userKindIsZero() const override { return true; }
    int maxStation() const override { return benchRows; }
    bool configurationActionsPending() const override { return false; }
    QStringList failedConfigurationStations() const override { return {}; }
    QStringList templatesForProtocol(const QString &) const override
    {
        // The same template name that the callback in main gives to the enrolment; keep the two
        // alike.
        return {QStringLiteral("GEMAAL")};
    }
    // The update and the enrolment report success without doing anything, so no server is needed.
    bool updateStations(const QString &) override { return true; }
    bool enrollStations(const QString &, bool) override { return true; }

private:
    QMap<int, StationRecord> m_stations;
};

QMap<int, StationRecord> benchStationMap()
{
    QMap<int, StationRecord> stations;
    // The whole-number step is 65535 / 5000 = 13, which gives the numbers 1, 14, 27 and so on up
    // to 64,988, with empty rows between them.
    for (int i = 0; i < benchStations; ++i) {
        // Spread over the whole table.
        const int number = 1 + i * (benchRows / benchStations);
        StationRecord record;
        record.setRecordNumber(number);
        record.setName(QStringLiteral("Gemaal %1").arg(number));
        // 100 different groups of 50 stations each, as the second number decides the first:
        // station 113 of the loop is in Regio 3, Wijk 13.
        record.setGroup(QStringLiteral("Regio %1|Wijk %2").arg(i % 10).arg(i % 100));
        record.setProtocol(QStringLiteral("COMLI"));
        record.setConnectionType(QStringLiteral("TCPIP"));
        record.setPlantNumber(QString::number(number));
        record.setNodeNumber(i % 200 + 1);
        record.setTemplateName(QStringLiteral("GEMAAL.CSV"));
        // The third part runs from 0 to 19 and the fourth from 0 to 249, so no two stations share
        // an address.
        record.setIpAddress(QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250));
        record.setCoordinates(QStringLiteral("52.1"), QStringLiteral("4.3"));
        stations.insert(number, record);
    }
    return stations;
}
} // namespace

int main(int argc, char *argv[])
{
    // Must come before the QApplication, which chooses its platform plugin when it is constructed.
    // This way no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QMap<int, StationRecord> stations = benchStationMap();

    int converted = 0;
    QString listing;
    const std::vector<double> times = bestTimesInTurnMs(
        benchRounds,
        {[&] {
             // Reset each round, so that after the last one it holds the count of a single pass
             // and can be compared with benchStations.
             converted = 0;
             for (const StationRecord &record : stations) {
                 StationRecord back;
                 converted += back.fromCsvLine(record.toCsvLine()) ? 1 : 0;
             }
         },
         [&] {
             // A new editor each round, so the time covers construction, reading back and, at the
             // end of the lambda, destruction. The window owns its host.
             CSVEditor window(std::make_unique<BenchHost>(stations));
             // The window lives on the stack, so Qt must not delete it when it is closed.
             window.setAttribute(Qt::WA_DeleteOnClose, false);
             // The table is compared with the very stations it was filled from. Nothing was edited
             // in between, so the listing is expected to be empty.
             const StationListEnrolment::Changes changes =
                 StationListEnrolment::changes(*window.model(), stations, [](const QString &) {
                     return QStringList{QStringLiteral("GEMAAL")};
                 });
             listing = changes.listing;
         }});
    const double conversion = times[0];
    const double editor = times[1];
    // A fast run with wrong results proves nothing: a record that did not convert or a listing
    // with text is reported here and makes the exit code 1, whatever the ratio.
    if (converted != benchStations || !listing.isEmpty())
        std::fprintf(stderr, "unexpected: %d converted, listing \"%s\"\n", converted,
                     qPrintable(listing.left(200)));
    std::printf("%d stations in %d rows: lines and back %.1f ms, open and read back %.1f ms, "
                "%.2f x (target 3 x)\n",
                benchStations, benchRows, conversion, editor, editor / conversion);
    const int exitCode = verdict(QStringLiteral("open and read back / lines and back"),
                                 editor / conversion, "<=", allowedRatio);
    return converted == benchStations && listing.isEmpty() ? exitCode : 1;
}
