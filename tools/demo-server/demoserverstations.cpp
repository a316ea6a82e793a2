// Copyright (c) Vistrel developers
// The demo server's answers to the station windows of the operator display.
#include "demoserver.h"

#include "demostationdocuments.h"

#include "core/clock.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <memory>

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

void DemoServer::answerStationWindows()
{
    answerLoggedOn(157, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{packedAnswer(
            158, request, m_stationAnswers.communicationStatus(Clock::instance().now()))};
    });
    answerLoggedOn(234, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{
            packedKeyedAnswer(235, request, [this](qint16, DemoRequestReader &) {
                return m_stationAnswers.monitoringLines(); // one list for every type
            })};
    });
    answerLoggedOn(316, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const quint16 station = reader.readUInt16();
        const qint16 compression = reader.readInt16();
        reader.readUInt16(); // what to send: 0 from both windows, address and photo
        return QList<QByteArray>{
            FrameWriter::frame(317, reference, station, compression,
                               packedFor(compression, m_stationAnswers.address(station))),
            FrameWriter::frame(160, reference, compression, qint16(station),
                               packedFor(compression, m_stationAnswers.photo(station)))};
    });
    // The station links (345, 347) are answered from the configuration program's store, so both
    // programs see the links the administrator saves.
    for (const quint16 number : {quint16(353), quint16(355)}) {
        answerLoggedOn(number, [this, number](const ReceivedRequest &request) {
            DemoRequestReader reader = request.reader();
            const qint16 reference = reader.readInt16();
            const qint16 compression = reader.readInt16();
            const QStringList filter = reader.readStringList();
            const QByteArray answer = number == 353 ? m_stationAnswers.dutySchedule(filter)
                                                    : m_stationAnswers.communicationInfo(filter);
            return QList<QByteArray>{FrameWriter::frame(quint16(number + 1), reference, compression,
                                                        packedFor(compression, answer))};
        });
    }
    // The station documents window: the information page arrives as a file answer (141 has no
    // answer of its own), then the document list (153) and each document asked for (155).
    auto documents = std::make_shared<DemoStationDocuments>(m_network);
    answerLoggedOn(141, [documents](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const quint16 station = reader.readUInt16();
        const QByteArray page = documents->page(station);
        if (page.isEmpty())
            return QList<QByteArray>();
        return QList<QByteArray>{FrameWriter::frame(131, reference, compression,
                                                    DemoStationDocuments::pageName(station),
                                                    packedFor(compression, page))};
    });
    answerLoggedOn(153, [documents](const ReceivedRequest &request) {
        return QList<QByteArray>{packedAnswer(154, request, [documents](DemoRequestReader &rest) {
            return documents->documentList(rest.readUInt16()); // the station
        })};
    });
    answerLoggedOn(155, [documents](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const QString id = reader.readString();
        const qint16 compression = reader.readInt16();
        const DemoStationDocuments::Document document = documents->document(id);
        return QList<QByteArray>{FrameWriter::frame(156, reference, document.fileName, compression,
                                                    packedFor(compression, document.bytes))};
    });
}
