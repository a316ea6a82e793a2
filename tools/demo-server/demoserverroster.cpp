// Copyright (c) Vistrel developers
// The demo server's answers to the duty roster window of the operator display.
#include "demoserver.h"

#include "logging.h"
#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

namespace {

// Gives the roster window its people, tables and entries from m_roster and takes its saves back
// into it. The four saves (162, 203, 188, 284) unpack through readPackedSave and answer with the
// request's reference and a number, where 1 means saved. The lists go out through packedAnswer,
// except the tables of 126, which share one frame. A test alarm (281) is only logged and gets no
// answer.
constexpr qint16 rosterSaved = 1;

} // namespace

void DemoServer::answerRoster()
{
    answerLoggedOn(213, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{packedAnswer(214, request, m_roster.users())};
    });
    answerLoggedOn(343, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{packedAnswer(344, request, [this](DemoRequestReader &rest) {
            rest.readInt16(); // the duty group: the demo roster answers its people for each
            return m_roster.users();
        })};
    });
    // Start and end are repeated in the answer but do not narrow it: tables() takes no period, so
    // the same tables are sent for any span.
    answerLoggedOn(126, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readInt16(); // -1: the display asks for its tables packed
        const QString start = reader.readString();
        const QString end = reader.readString();
        constexpr qint16 packing = -1;
        // This list is a copy, so packing its elements in place leaves the roster's own data
        // unpacked for the next request.
        QList<QByteArray> tables = m_roster.tables();
        for (QByteArray &table : tables)
            table = packedFor(packing, table);
        // The frame needs six tables, and at() requires the index to exist, so tables() must
        // return at least six. Their order in the list is their order on the wire.
        return QList<QByteArray>{FrameWriter::frame(127, reference, start, end, packing,
                                                    tables.at(0), tables.at(1), tables.at(2),
                                                    tables.at(3), tables.at(4), tables.at(5))};
    });
    answerLoggedOn(205, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{packedAnswer(206, request, m_roster.entries())};
    });
    answerLoggedOn(162, [this](const ReceivedRequest &request) {
        const PackedSave save = readPackedSave(request);
        // The outcome of saving groups is not part of the answer: 163 carries 1 each time, as 285
        // does for the program, whereas 203 and 188 can report 0.
        m_roster.saveGroups(QString::fromLatin1(save.payload));
        return QList<QByteArray>{FrameWriter::frame(163, save.reference, rosterSaved)};
    });
    answerLoggedOn(203, [this](const ReceivedRequest &request) {
        const PackedSave save = readPackedSave(request);
        // The month goes to the roster as raw bytes, while the other three saves are turned from
        // Latin-1 into a QString first.
        const bool kept = m_roster.saveMonthText(save.payload);
        // The cast keeps both branches at 16 bits. With a plain 0 the expression would be an int,
        // and the frame would be handed a wider type than for the other saves.
        return QList<QByteArray>{
            FrameWriter::frame(204, save.reference, kept ? rosterSaved : qint16(0))};
    });
    answerLoggedOn(188, [this](const ReceivedRequest &request) {
        const PackedSave save = readPackedSave(request);
        const bool kept = m_roster.saveAlarmCode(QString::fromLatin1(save.payload));
        return QList<QByteArray>{
            FrameWriter::frame(189, save.reference, kept ? rosterSaved : qint16(0))};
    });
    answerLoggedOn(284, [this](const ReceivedRequest &request) {
        const PackedSave save = readPackedSave(request);
        m_roster.saveProgram(QString::fromLatin1(save.payload));
        return QList<QByteArray>{FrameWriter::frame(285, save.reference, rosterSaved)};
    });
    // This request is read without a reference in front: its first field is already the text. The
    // reads follow the order text, priority, code, although the log line prints them differently.
    answerLoggedOn(281, [](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const QString text = reader.readString();
        const QString priority = reader.readString();
        const QString code = reader.readString();
        qCInfo(lcDemo) << "test alarm, priority" << priority << "code" << code << "text" << text;
        return QList<QByteArray>();
    });
}
