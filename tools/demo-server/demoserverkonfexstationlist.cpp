// Copyright (c) Vistrel developers
// The demo server's answers to the station list editor: the enrolment of changed stations (140)
// and the forced enrolment (255), each followed by the configuration actions' statuses (193) and
// the changed stations' lines (125).
#include "demoserver.h"
#include "demoshared.h"
#include "logging.h"

#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

namespace {

// Turns a list of station changes into the run of frames a client would see while a real enrolment
// is carried out. The whole list is applied to m_konfexStations first; after that the frames are
// put together from the outcome: actions received, the station lines or deletions, actions done.
// Status frames go to the reference of the request, station frames to the one that the same
// connection used for its tree.
constexpr qint16 deletionDone = 1;
// 16 MiB, or 16777216 bytes, given to unpackPayload as its limit in place of the default, for both
// enrolment requests.
constexpr int maxEnrolmentBytes = 16 * 1024 * 1024;

/// A record of answer 193: station, code, text, detail, status.
QString spocRecord(int station, int code, const char *status = "")
{
    // Text and detail stay empty, hence the three bars in a row: station 7 with code 19 and "OK"
    // gives "7|19|||OK", and without a status "7|10|||".
    return QStringLiteral("%1|%2|||%3").arg(station).arg(code).arg(QLatin1String(status));
}

/// The codes of an action received and done, by kind of change.
struct SpocCodes
{
    int received;
    int done;
};

} // namespace

// Searches the received requests from the back, so the last match wins, and reads its first number
// as the reference. The connection has to match as well, or one client would get frames addressed
// to another client's tree. Without a match the result is 0.
qint16 DemoServer::lastReference(const QTcpSocket *connection, quint16 number) const
{
    const QList<fake::ReceivedRequest> &requests = m_server.requests();
    for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
        if (it->number == number && it->connection == connection)
            return it->reader().readInt16();
    }
    return 0;
}

void DemoServer::answerKonfexStationList()
{
    answerLoggedOn(140, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const QByteArray payload =
            wire::unpackPayload(compression, reader.readByteArray(), maxEnrolmentBytes);
        const DemoKonfexStations::Outcome outcome =
            m_konfexStations.enrol(QString::fromLatin1(payload));
        for (const QString &note : outcome.notes)
            qCInfo(lcDemo).noquote() << note;
        const qint16 tree = lastReference(request.connection, 124);

        QStringList received;
        QStringList done;
        QList<QByteArray> frames;
        // Fills both lists in one pass, so they name the same stations in the same order. An added
        // station 5 gives "5|10|||" for the first 193 frame and "5|19|||OK" for the last.
        const auto note = [&](const QList<int> &stations, SpocCodes codes) {
            for (const int station : stations) {
                received << spocRecord(station, codes.received);
                done << spocRecord(station, codes.done, "OK");
            }
        };
        note(outcome.added, {10, 19});
        note(outcome.changed, {20, 29});
        note(outcome.removed, {30, 39});
        // Sent even when nothing changed; the payload is then empty.
        frames << FrameWriter::frame(193, reference, demoshared::plainPayload,
                                     received.join(QLatin1Char(';')).toLatin1());
        // The lines are read after enrol has run, so they show the stations as stored, not as
        // sent. Removed stations have no line left to send and get a 123 frame instead.
        for (const int station : outcome.added)
            frames << FrameWriter::frame(125, tree, demoshared::stationAdded,
                                         demoshared::plainPayload, m_konfexStations.line(station));
        for (const int station : outcome.changed)
            frames << FrameWriter::frame(125, tree, demoshared::stationRequeried,
                                         demoshared::plainPayload, m_konfexStations.line(station));
        for (const int station : outcome.removed)
            frames << FrameWriter::frame(123, tree, quint16(station), deletionDone);
        // The last record says no action is active any more.
        done << spocRecord(0, 0);
        // For a single added station 5 the payload is "5|19|||OK;0|0|||".
        frames << FrameWriter::frame(193, reference, demoshared::plainPayload,
                                     done.join(QLatin1Char(';')).toLatin1());
        return frames;
    });
    answerLoggedOn(255, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readUInt16(); // the user
        const qint16 compression = reader.readInt16();
        const QString list = QString::fromLatin1(
            wire::unpackPayload(compression, reader.readByteArray(), maxEnrolmentBytes));
        const qint16 tree = lastReference(request.connection, 124);
        QStringList done;
        QList<QByteArray> frames;
        // Empty parts are skipped, so "3||4" asks for stations 3 and 4.
        for (const QString &text : list.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            const int station = text.toInt();
            // Unknown numbers are passed over without a record. If none is held, the answer is
            // just the closing "0|0|||" record.
            if (!m_konfexStations.holds(station))
                continue;
            // Code 29 is the one a finished change has in handler 140. Nothing is altered here:
            // the held line is simply sent again.
            done << spocRecord(station, 29, "OK");
            frames << FrameWriter::frame(125, tree, demoshared::stationRequeried,
                                         demoshared::plainPayload, m_konfexStations.line(station));
        }
        done << spocRecord(0, 0);
        frames << FrameWriter::frame(193, reference, demoshared::plainPayload,
                                     done.join(QLatin1Char(';')).toLatin1());
        return frames;
    });
}
