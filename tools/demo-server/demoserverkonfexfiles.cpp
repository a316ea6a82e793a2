// Copyright (c) Vistrel developers
// The demo server's answers to the configuration program's server files: log files, files by
// name, the configuration backup with its progress, data dumps and the TCP logging switch;
// template uploads; the station export from the tree; and the station backup imports, one
// station or a folder at a time.
#include "demoserver.h"

#include "demokonfexfiles.h"

#include "core/clock.h"
#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <memory>

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

namespace {
// Answers the requests that move whole files between the program and the demo server: logs,
// database files, backups, dumps, exports, templates and imports. The handlers read their fields
// strictly in wire order, let one shared DemoKonfexFiles object find, build or judge the content,
// and repeat the request's reference in the answer. Uploads come back as a status, downloads as
// bytes. Two requests, the single import and the import list, share answer 311.
constexpr qint16 demoFilesReceived = 1;
constexpr qint16 demoFilesRefused = -1;
} // namespace

void DemoServer::answerKonfexFiles()
{
    // The handlers copy this pointer, so the object outlives this method and a state set by one
    // request, such as the logging switch, is there for the next.
    auto files = std::make_shared<DemoKonfexFiles>(m_network);

    answerLoggedOn(220, [files](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const QString type = reader.readString();
        const QString stamp = reader.readString();
        const DemoKonfexFiles::File file = files->logFile(type, stamp, Clock::instance().now());
        return QList<QByteArray>{FrameWriter::frame(221, reference, file.name, compression,
                                                    packedFor(compression, file.bytes))};
    });
    answerLoggedOn(222, [files](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        // Read past and dropped, since the reader moves field by field and the switch comes
        // second. Without an answer there is nothing to put a reference in.
        reader.readInt16();
        files->setLogging(reader.readInt16());
        return QList<QByteArray>();
    });
    // Also the map windows' legend files, which the demo lacks: those come back without bytes.
    answerLoggedOn(270, [files](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readUInt16(); // the user
        const qint16 compression = reader.readInt16();
        const QString name = reader.readString();
        const QByteArray bytes = files->databaseFile(name);
        // A file without bytes goes out with flag 0 whatever compression was asked, and the same
        // value is given to packedFor, so the flag and the bytes agree.
        const qint16 packing = bytes.isEmpty() ? qint16(0) : compression;
        return QList<QByteArray>{
            FrameWriter::frame(271, reference, packing, name, packedFor(packing, bytes))};
    });
    answerLoggedOn(308, [files](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readUInt16();
        const qint16 compression = reader.readInt16();
        enum : qint16 { Complete = 0, Creating = 2, Transporting = 3 };
        const DemoKonfexFiles::File file = files->backup(Clock::instance().now());
        // Progress frames have the same fields in the same order as the frame with the file, with
        // an empty name, compression 0 and no bytes, so one reader fits both.
        auto progress = [reference](qint16 status) {
            return FrameWriter::frame(309, reference, QString(), qint16(0), QByteArray(), status);
        };
        // The backup is already built by now; the progress is played back as a fixed row of
        // frames. The statuses run 2, 3, 0, 0: the first 0 carries the file, the second closes the
        // row with an empty name and no bytes.
        return QList<QByteArray>{progress(Creating), progress(Transporting),
                                 FrameWriter::frame(309, reference, file.name, compression,
                                                    packedFor(compression, file.bytes),
                                                    qint16(Complete)),
                                 progress(Complete)};
    });
    // The tree's "Export to XML": the archive comes back under the name the program chose.
    answerLoggedOn(306, [this, files](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 station = reader.readInt16();
        const QString fileName = reader.readString();
        const qint16 parts = reader.readInt16();
        // Comes from the XML stations or from the station lines, depending on the server kind. It
        // is empty for a station the server does not hold, and the export is still called with it.
        const QByteArray configuration = konfexStationXml(station);
        return QList<QByteArray>{FrameWriter::frame(
            307, reference, fileName,
            files->stationExport(station, parts, configuration, m_trends,
                                 Clock::instance().now()))};
    });
    answerLoggedOn(338, [files](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        QString fileName;
        // The call also fills in fileName, so it must be finished before the frame is built: C++
        // does not fix the order in which arguments of one call are evaluated.
        const qint16 status = files->dataDump(reader.readStringList(), &fileName);
        return QList<QByteArray>{FrameWriter::frame(339, reference, status, fileName)};
    });
    // The upload is judged and then dropped, so this handler needs no shared state. It takes a
    // template name and an archive whose first two bytes are "PK" to get 1; a proper zip with an
    // empty template name gets -1.
    answerLoggedOn(147, [](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const QString templateName = reader.readString();
        const QString fileName = reader.readString();
        reader.readInt16();
        const QByteArray archive = reader.readByteArray();
        // A zip archive begins with its local header's signature.
        const bool usable = !templateName.isEmpty() && archive.startsWith("PK");
        return QList<QByteArray>{FrameWriter::frame(148, reference, templateName, fileName,
                                                    usable ? demoFilesReceived : demoFilesRefused)};
    });
    answerLoggedOn(310, [files](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readUInt16();
        const QString fileName = reader.readString();
        const qint16 position = reader.readInt16();
        const quint16 parts = reader.readUInt16();
        reader.readInt16();
        const QByteArray archive = reader.readByteArray();
        constexpr qint16 unreadable = -3;
        // An empty archive is answered with -3 at once. Otherwise the status follows from the
        // requested parts alone, not from what the archive contains. The position goes back
        // unchanged, which tells the client which import of its row this was.
        const qint16 status = archive.isEmpty() ? unreadable : DemoKonfexFiles::importStatus(parts);
        return QList<QByteArray>{FrameWriter::frame(311, reference, fileName, position, status)};
    });
    answerLoggedOn(340, [files](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readUInt16();
        const QString fileName = reader.readString();
        reader.readInt16();
        // The file name and the skipped number must be read before this line, because the bytes
        // are the last field used.
        const bool kept = files->receiveBackup(fileName, reader.readByteArray());
        return QList<QByteArray>{FrameWriter::frame(
            341, reference, kept ? demoFilesReceived : demoFilesRefused, fileName)};
    });
    answerLoggedOn(342, [files](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readUInt16();
        const qint16 compression = reader.readInt16();
        const QString list =
            QString::fromLatin1(wire::unpackPayload(compression, reader.readByteArray()));
        QList<QByteArray> answers;
        // One 311 frame per result, in the order importList gives them, all with the reference of
        // this one request. A list without results therefore gets no answer at all.
        for (const DemoKonfexFiles::ImportResult &result : files->importList(list))
            answers.append(FrameWriter::frame(311, reference, result.fileName, result.position,
                                              result.status));
        return answers;
    });
}
