// Copyright (c) Vistrel developers
// The demo server's answers to the configuration program.
#include "demokonfex.h"
#include "demokonfexconfigurations.h"
#include "demoserver.h"

#include "records/stationconfiguration.h"
#include "records/stationxml.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <map>

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

// Sets up the answers for the configuration program: one method per topic registers its handlers,
// then the template list and the two forms of the station tree follow here. The tree requests also
// leave a reference behind, which later station changes use to address their frames to the tree
// instead of to the dialog that asked. The XML of one station, which the export in the file
// answers needs, is built here too.
void DemoServer::answerConfigurationProgram()
{
    answerKonfexStationData();
    answerKonfexStationList();
    answerKonfexStationWindow();
    answerKonfexStationChanges();
    answerKonfexTags();
    answerKonfexXmlEnrolment();
    answerKonfexLists();
    answerKonfexBlocking();
    answerKonfexSettings();
    answerKonfexFiles();
    answerLoggedOn(132, [](const ReceivedRequest &request) {
        return QList<QByteArray>{packedAnswer(133, request, demokonfex::templateList())};
    });
    answerLoggedOn(124, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        constexpr qint16 wholeList = 0;
        // Kept per connection, and a newer tree request replaces the older reference. Handlers 135
        // and 136 look it up for their 125 frames.
        m_konfexTreeReferences.insert(request.connection, reference);
        return QList<QByteArray>{
                   FrameWriter::frame(125, reference, wholeList, compression,
                                      packedFor(compression, m_konfexStations.lines()))}
               + konfexStationPhotos(reference, compression);
    });
    // XML configuration mode (a "--dll" server): the stations as configurations.
    answerLoggedOn(371, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 station = reader.readInt16();
        reader.readInt16();
        const qint16 compression = reader.readInt16();
        constexpr qint16 allStations = 0;
        // One value for the whole server: the latest request for station 0 wins, and a request for
        // a single station leaves it alone.
        if (station == allStations)
            m_konfexTreeRef = reference; // the tree hears of stored and deleted stations
        return QList<QByteArray>{FrameWriter::frame(
            372, reference, allStations, compression,
            packedFor(compression, m_xmlStations.stationsXml()))};
    });
}

QByteArray DemoServer::konfexStationXml(int station) const
{
    // The server kind decides the source, with no fallback from one to the other. An unknown
    // station gives empty bytes in both cases.
    if (m_dllKind)
        return m_xmlStations.holds(station) ? m_xmlStations.stationsXml({station}) : QByteArray();
    if (!m_konfexStations.holds(station))
        return {};
    const std::map<int, StationConfiguration> configuration{
        {station, demokonfex::configurationOf(m_konfexStations.line(station),
                                              m_konfexTags.tagLines(quint16(station)))}};
    return records::stationsToXml(configuration, true).toLatin1();
}
