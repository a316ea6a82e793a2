// Copyright (c) Vistrel developers
// The demo server's answers to the duty roster calendar of a DLL server.
#include "demoserver.h"

#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

namespace {

// Serves the calendar's groups and appointments from m_calendar and passes saves and removals on
// to it. Lists go out as plain Latin-1 text, while saves and removals arrive packed and go through
// readPackedSave(). Appointment and group saves share savedAnswers(), which turns the stored text
// into one or two frames; removals change the calendar without an answer.
constexpr qint16 calendarSaved = 1;
constexpr quint16 calendarUser = 1;

/// The answers to a saved appointment or group: the status (`statusAnswer`), then the stored
/// text under the number the request had, where it was stored.
QList<QByteArray> savedAnswers(quint16 statusAnswer, qint16 reference, const QString &asked,
                               const QString &stored)
{
    // Empty stored text means the save was not kept: the sender gets the status -1 alone, with no
    // second frame.
    if (stored.isEmpty())
        return {FrameWriter::frame(statusAnswer, reference, calendarUser, qint16(-1))};
    // The number comes from the request's text, not the stored one, so the sender can match the
    // answer to its own entry. "12|..." gives 12; a first field that is not a number gives 0.
    const qint16 previous = qint16(asked.section(QLatin1Char('|'), 0, 0).toInt());
    // The status goes first and the stored text follows under the next message number: 386 then
    // 387 for an appointment, 390 then 391 for a group. A new caller needs that next number free
    // for the text.
    return {FrameWriter::frame(statusAnswer, reference, calendarUser, calendarSaved),
            FrameWriter::frame(quint16(statusAnswer + 1), reference, previous, qint16(0),
                               stored.toLatin1())};
}

} // namespace

void DemoServer::answerCalendar()
{
    answerLoggedOn(381, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readInt16();      // -1
        reader.readStringList(); // empty: the display asks for every group
        return QList<QByteArray>{
            FrameWriter::frame(382, reference, qint16(0), m_calendar.groups().toLatin1())};
    });
    answerLoggedOn(383, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readInt16();
        // Only the year of the first entry selects the appointments: "BeginDate|20240131000000"
        // gives 2024. An empty list or an entry without a bar gives year 0.
        const QStringList range = reader.readStringList();
        // "BeginDate|yyyyMMddHHmmss"
        const int year = range.value(0).section(QLatin1Char('|'), 1).left(4).toInt();
        return QList<QByteArray>{FrameWriter::frame(384, reference, qint16(0),
                                                    m_calendar.appointments(year).toLatin1())};
    });
    answerLoggedOn(385, [this](const ReceivedRequest &request) {
        const PackedSave save = readPackedSave(request);
        const QString text = QString::fromLatin1(save.payload);
        // The request's text is passed along with the stored one because savedAnswers() takes the
        // earlier number from it.
        return savedAnswers(386, save.reference, text, m_calendar.saveAppointment(text));
    });
    answerLoggedOn(388, [this](const ReceivedRequest &request) {
        m_calendar.removeAppointment(QString::fromLatin1(readPackedSave(request).payload));
        return QList<QByteArray>();
    });
    answerLoggedOn(389, [this](const ReceivedRequest &request) {
        const PackedSave save = readPackedSave(request);
        const QString text = QString::fromLatin1(save.payload);
        return savedAnswers(390, save.reference, text, m_calendar.saveGroup(text));
    });
    answerLoggedOn(392, [this](const ReceivedRequest &request) {
        m_calendar.removeGroup(QString::fromLatin1(readPackedSave(request).payload));
        return QList<QByteArray>();
    });
}
