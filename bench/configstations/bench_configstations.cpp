// Copyright (c) Vistrel developers
// Answer 372 of 1,000 station configurations with 150 tags each: into the data store, the
// configuration tree and the station configuration editor, against a bare stream-reader pass
// over the same XML that only visits every attribute. Target: at most 3 x the bare pass.
#include "data/dbmemory.h"
#include "editors/configstationeditor.h"
#include "editors/editorhost.h"
#include "records/stationconfiguration.h"
#include "records/stationxml.h"
#include "shell/treeviewhandler.h"

#include "besttime.h"
#include "sampletag.h"
#include "verdict.h"

#include <QApplication>
#include <QTableWidget>
#include <QTreeWidget>

#include <cstdio>
#include <map>

namespace {

constexpr int stationCount = 1000;
constexpr int tagsPerStation = 150;
constexpr int groupCount = 40;
constexpr int rounds = 5;
constexpr double allowedRatio = 3.0;

// Stands in for the main window so that the editor can be built alone: every privilege is granted,
// nothing is pending, there is no relay and messages are dropped.
class BenchHost : public konfex::EditorHost
{
public:
    bool hasPrivilege(int, int) const override { return true; }
    bool userKindIsZero() const override { return true; }
    int openActionCount() const override { return 0; }
    int failedConfigurationCount() const override { return 0; }
    bool configurationActionsPending() const override { return false; }
    konfex::RequestRelay *relay() const override { return nullptr; }
    void message(const QString &, int) override {}
};

StationConfiguration benchStation(int id)
{
    StationConfiguration station;
    station.setId(id);
    station.setName(QStringLiteral("Gemaal %1").arg(id));
    // The group path has two levels. As 4 divides 40, a group always falls under the same region,
    // which gives 40 distinct paths and not 160: stations 1 and 41 both get "Regio 1|Groep 1".
    station.setGroupName(QStringLiteral("Regio %1|Groep %2").arg(id % 4).arg(id % groupCount));
    station.setProtocol("MODBUS");
    station.setStationId(std::to_string(id));
    station.setScadaId(std::to_string(id));
    station.setStationParam("NODENUMBER", "1");
    station.setCommunicationDevice("TCPIP");
    station.setConnectionAddress("10.0.0.1:502");
    station.setTemplateName("GEMAAL.CSV");
    station.addDataCollectTime(420);
    for (int number = 1; number <= tagsPerStation; ++number) {
        ConfigTag tag = sampleTag(id, number);
        // Record numbers stay unique while a station has fewer than 1,000 tags: tag 3 of station 2
        // gets 2003.
        tag.setRecordNr(id * 1000 + number);
        station.addTag(tag);
    }
    return station;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::map<int, StationConfiguration> stations;
    for (int id = 1; id <= stationCount; ++id)
        stations[id] = benchStation(id);
    // The configurations are written to XML once, before any timing, and then cleared, so the
    // timed runs work from the payload alone.
    const QByteArray payload = records::stationsToXml(stations, true).toLatin1();
    stations.clear();

    qint64 sink = 0;
    BenchHost host;
    int rows = 0;
    bool complete = true;
    // The results come back in the order of the runs: the bare pass first, the full reading
    // second. Both start from the same Latin-1 payload.
    const std::vector<double> times = bestTimesInTurnMs(
        rounds, {[&] { sink += bareXmlAttributePass(QString::fromLatin1(payload)); },
                 [&] {
                     // Everything is built anew in each round, so no round updates what an earlier
                     // one left; building and destroying count in the time. The store and the tree
                     // come first because the handler and the editor hold pointers to them and
                     // must be destroyed before them.
                     konfex::DBMemory store;
                     QTreeWidget tree;
                     konfex::TreeViewHandler handler(&store, &tree, nullptr);
                     // The answer has to be in the store before the editor is built, since the
                     // editor's row count is read straight after its construction.
                     handler.ResponseStationListXML(0, 0, payload);
                     konfex::ConfigStationEditor editor(&host, &store);
                     rows = editor.findChild<QTableWidget *>()->rowCount();
                     // Checks the last station as a sample of the whole answer. Once false it
                     // stays false, so one incomplete round fails the benchmark.
                     complete = complete && handler.stationItem(stationCount) &&
                                store.configStation(stationCount).tags().size() == tagsPerStation;
                 }});
    const double bare = times[0];
    const double full = times[1];
    if (rows != stationCount || !complete)
        std::fprintf(stderr, "incomplete: %d rows\n", rows);
    std::printf("%d stations x %d tags (%.1f MB): bare stream reader %.1f ms, store, tree and "
                "editor %.1f ms, %.2f x (target 3 x) [%lld]\n",
                stationCount, tagsPerStation, payload.size() / 1e6, bare, full, full / bare,
                static_cast<long long>(sink % 2));
    const int exitCode = verdict(QStringLiteral("store, tree and editor / bare stream reader"),
                                 full / bare, "<=", allowedRatio);
    // An incomplete reading fails whatever its ratio, as it would be fast for doing less.
    return rows == stationCount && complete ? exitCode : 1;
}
