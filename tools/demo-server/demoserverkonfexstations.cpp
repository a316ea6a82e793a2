// Copyright (c) Vistrel developers
// The demo server's answers to the configuration program's station changes: new and changed
// stations (135, 136) with the station line (125) and the configuration status (193),
// deletions (122 with 123) and the address and photo command (159 with 159 and 160).
#include "demoserver.h"
#include "demoshared.h"
#include "demostationchanges.h"
#include "logging.h"

#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

namespace {

// Applies station edits to m_konfexStations and answers with what was stored, not with what was
// sent. New stations, changes and deletions follow one pattern: a status that the action was
// received, the station frame, then a status that ends with the "0|0" record. A refused save skips
// the station frame and closes with an error code. Address and photo changes have no status
// frames; they return the full address list and, where there is one, the photo.
constexpr qint16 stationDeleted = 1;
constexpr qint16 stationNotDeleted = 0;

/// Answer 193: "station|code|text|detail|status" records joined by ";".
QByteArray statusFrame(qint16 reference, const QString &records)
{
    return FrameWriter::frame(193, reference, demoshared::plainPayload, records.toLatin1());
}

/// The configuration status of a finished action; the last record tells the client that no
/// action is open any more.
QString doneStatus(int station, int code)
{
    // Station 7 with code 3 gives "7|3|||OK;0|0|||": two records in one payload.
    return QStringLiteral("%1|%2|||OK;0|0|||").arg(station).arg(code);
}

QString requestText(qint16 compression, const QByteArray &payload)
{
    return QString::fromLatin1(wire::unpackPayload(compression, payload));
}

} // namespace

// Registers one handler body for both save requests, since adding and changing differ just in
// codes and in the store method called; deletions and photos have their own.
void DemoServer::answerKonfexStationChanges()
{
    // 135 and 136: work area reference, compression, the station line.
    for (const quint16 number : {quint16(135), quint16(136)}) {
        // The number is captured by value, because the loop variable is gone when a request
        // arrives.
        answerLoggedOn(number, [this, number](const ReceivedRequest &request) {
            DemoRequestReader reader = request.reader();
            const qint16 reference = reader.readInt16();
            const qint16 compression = reader.readInt16();
            const QString line = requestText(compression, reader.readByteArray());
            const bool adding = number == 135;
            constexpr int addReceived = 10;
            constexpr int updateReceived = 20;
            constexpr int addFailed = -12;
            constexpr int updateFailed = -22;
            constexpr int addedByGui = 3;
            constexpr int updatedByServer = 29;
            // The line begins with the station number: "12,..." gives 12, and a first field that
            // is no number gives 0. The received status uses this value, before the store has had
            // its say.
            int station = line.section(QLatin1Char(','), 0, 0).toInt();
            const int received = adding ? addReceived : updateReceived;
            QList<QByteArray> frames{
                statusFrame(reference, QStringLiteral("%1|%2|||").arg(station).arg(received))};
            // Must be taken before the update overwrites the line, as the log entry below compares
            // old with new. An added station has no earlier line.
            const QByteArray before = adding ? QByteArray() : m_konfexStations.line(station);
            // From here on the number is the one insert returned, which need not be the one in the
            // line. A refused update is set to 0, so both kinds of failure leave through the same
            // branch.
            if (adding)
                station = m_konfexStations.insert(line);
            else if (!m_konfexStations.update(line))
                station = 0;
            if (station > 0)
                qCInfo(lcDemo).noquote() << QStringLiteral("station %1 stored: %2")
                                                .arg(station)
                                                .arg(demostationchanges::ofLines(
                                                    before, m_konfexStations.line(station)));
            if (station <= 0) {
                // The number is taken from the sent line again, because station no longer holds
                // it. A refused change of station 12 thus sends "12|20|||" and then
                // "12|-22|||ERR;0|0|||".
                frames << statusFrame(reference,
                                      QStringLiteral("%1|%2|||ERR;0|0|||")
                                          .arg(line.section(QLatin1Char(','), 0, 0).toInt())
                                          .arg(adding ? addFailed : updateFailed));
                return frames;
            }
            // The line belongs to the tree, not to the dialog that saved it. A connection that
            // never asked for the tree with 124 gets it under the reference of this request.
            const qint16 tree = m_konfexTreeReferences.value(request.connection, reference);
            frames << FrameWriter::frame(
                          125, tree,
                          adding ? demoshared::stationAdded : demoshared::stationRequeried,
                          compression, packedFor(compression, m_konfexStations.line(station)))
                   << statusFrame(reference,
                                  doneStatus(station, adding ? addedByGui : updatedByServer));
            return frames;
        });
    }
    answerLoggedOn(122, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const quint16 station = reader.readUInt16();
        constexpr int removeReceived = 30;
        constexpr int removedByGui = 4;
        // Removed before the frames are built, since the result decides whether the 123 frame says
        // 1 or 0.
        const bool removed = m_konfexStations.remove(station);
        return QList<QByteArray>{
            statusFrame(reference, QStringLiteral("%1|%2|||").arg(station).arg(removeReceived)),
            FrameWriter::frame(123, reference, station,
                               removed ? stationDeleted : stationNotDeleted),
            statusFrame(reference, doneStatus(station, removedByGui))};
    });
    // 159: "station|photo name" and the photo, both packed as the flag says.
    answerLoggedOn(159, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        // The text has to be read before the photo: both are byte arrays, and their order alone
        // tells them apart.
        const QString text = requestText(compression, reader.readByteArray());
        const QByteArray photo = wire::unpackPayload(compression, reader.readByteArray());
        // Everything after the first bar is the name, so "7|a|b.jpg" means station 7 and the name
        // "a|b.jpg".
        const int station = m_konfexStations.setPhoto(text.section(QLatin1Char('|'), 0, 0).toInt(),
                                                      text.section(QLatin1Char('|'), 1), photo);
        // Built after setPhoto, so the addresses already reflect this change.
        QList<QByteArray> frames{FrameWriter::frame(
            159, reference, compression, packedFor(compression, m_konfexStations.addresses()))};
        // Without photo bytes, or when setPhoto gives no station, the address list is the whole
        // answer.
        if (station > 0 && !photo.isEmpty())
            frames << FrameWriter::frame(160, reference, compression, qint16(station),
                                         packedFor(compression, photo));
        return frames;
    });
}

// Handler 124 appends these frames to the station list, under the same reference and compression.
// They have the layout of the 160 frame above, one per station with a photo; with no photos the
// list is empty and adds nothing.
QList<QByteArray> DemoServer::konfexStationPhotos(qint16 reference, qint16 compression) const
{
    QList<QByteArray> frames;
    for (const int station : m_konfexStations.withPhotos()) {
        frames << FrameWriter::frame(160, reference, compression, qint16(station),
                                     packedFor(compression, m_konfexStations.photo(station)));
    }
    return frames;
}
