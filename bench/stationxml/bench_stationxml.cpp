// Copyright (c) Vistrel developers
// Measures the station XML exchange on a large station list: the reader against a bare stream
// reader pass that only visits every attribute (the floor any reader pays), and the writer's
// time and throughput. Prints the times and the reader's ratio to the floor.
#include "records/stationconfiguration.h"
#include "records/stationxml.h"

#include "besttime.h"
#include "sampletag.h"
#include "verdict.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QXmlStreamReader>

namespace {

constexpr int stationCount = 200;
// 200 stations of 150 tags make 30,000 tags in the document.
constexpr int tagsPerStation = 150;
constexpr int rounds = 5;
constexpr double allowedReaderRatio = 2.5;

StationConfiguration station(int id)
{
    // The local variable hides the function of the same name from here to the end of the body.
    StationConfiguration station;
    station.setId(id);
    station.setName(QStringLiteral("Station %1").arg(id));
    station.setProtocol("IEC104");
    station.setLatitude("52.37");
    station.setLongitude("4.89");
    station.setStationParam("Baudrate", "9600");
    station.addDataCollectTime(300);
    for (int number = 1; number <= tagsPerStation; ++number) {
        ConfigTag tag = sampleTag(id, number);
        // sampleTag leaves the record number to its caller; here it runs from 1 to 150 within each
        // station.
        tag.setRecordNr(number);
        tag.setUnit("m");
        tag.setDataDescription("DESC_" + std::to_string(number));
        // Not all tags carry the same values: 50 of the 150 get the alarm, 30 the address below,
        // and 10 of them, such as 15 and 30, get both.
        if (number % 3 == 0)
            tag.setCentralAlarm("1");
        if (number % 5 == 0)
            tag.setDatadrumAddress("T" + std::to_string(number));
        station.addTag(tag);
    }
    return station;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    std::map<int, StationConfiguration> stations;
    for (int id = 1; id <= stationCount; ++id)
        stations[id] = station(id);

    // The writer has to run first: the text its last round leaves here is the input of both
    // reading passes.
    QString xml;
    const double written =
        bestTimeMs(rounds, [&] { xml = records::stationsToXml(stations, true); });
    // Takes a result from each reading pass and is printed, so that neither pass can be optimised
    // away.
    qint64 sink = 0;
    const double bare = bestTimeMs(rounds, [&] { sink += bareXmlAttributePass(xml); });
    const double read = bestTimeMs(rounds, [&] {
        // A new vector each round, so that the stations of earlier rounds don't pile up; freeing
        // it is part of the measured time.
        std::vector<StationConfiguration> parsed;
        records::stationsFromXml(parsed, xml);
        sink += qint64(parsed.size());
    });

    // Counts the UTF-16 units of the QString, not encoded bytes, in units of 1,048,576.
    const double megabytes = double(xml.size()) / (1024 * 1024);
    // Both times come from the same text, so the ratio depends far less on the machine than the
    // times do.
    const double ratio = read / bare;
    const bool within = ratio <= allowedReaderRatio;
    out << stationCount << " stations x " << tagsPerStation << " tags, "
        << QString::number(megabytes, 'f', 1) << " M characters\n"
        << "write " << QString::number(written, 'f', 1) << " ms ("
        << QString::number(megabytes / written * 1000, 'f', 1) << " M chars/s)\n"
        << "read " << QString::number(read, 'f', 1) << " ms, bare stream pass "
        << QString::number(bare, 'f', 1) << " ms, ratio " << QString::number(ratio, 'f', 2)
        << " (allowed " << allowedReaderRatio << ") " << (within ? "ok" : "OVER") << "  ["
        << sink % 10 << "]\n";
    out.flush();
    return verdict(QStringLiteral("read / bare stream pass"), ratio, "<=", allowedReaderRatio);
}
