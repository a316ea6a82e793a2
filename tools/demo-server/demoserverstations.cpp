// Copyright (c) Vistrel developers
// The demo server's answers to the station windows of the operator display.
#include "demoserver.h"

#include "core/clock.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using fake::ReceivedRequest;
using wire::FrameWriter;

void DemoServer::answerStationWindows()
{
    answerLoggedOn(157, [this](const ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const QByteArray status = m_stationAnswers.communicationStatus(Clock::instance().now());
        return QList<QByteArray>{
            FrameWriter::frame(158, reference, compression, packedFor(compression, status))};
    });
    answerLoggedOn(234, [this](const ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 type = reader.readInt16();
        const qint16 compression = reader.readInt16();
        return QList<QByteArray>{
            FrameWriter::frame(235, reference, type, compression,
                               packedFor(compression, m_stationAnswers.monitoringLines()))};
    });
    answerLoggedOn(316, [this](const ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const quint16 station = reader.readUInt16();
        const qint16 compression = reader.readInt16();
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
            wire::FrameReader reader = request.reader();
            const qint16 reference = reader.readInt16();
            const qint16 compression = reader.readInt16();
            const QStringList filter = reader.readStringList();
            const QByteArray answer = number == 353 ? m_stationAnswers.dutySchedule(filter)
                                                    : m_stationAnswers.communicationInfo(filter);
            return QList<QByteArray>{FrameWriter::frame(quint16(number + 1), reference, compression,
                                                        packedFor(compression, answer))};
        });
    }
}
