// Copyright (c) Vistrel developers
// The demo server's answers to the duty roster calendar of a DLL server.
#include "demoserver.h"

#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {

constexpr qint16 calendarSaved = 1;
constexpr quint16 calendarUser = 1;

struct CalendarSave
{
    qint16 reference = 0;
    QString text;
};

CalendarSave readCalendarSave(const ReceivedRequest &request)
{
    wire::FrameReader reader = request.reader();
    CalendarSave save;
    save.reference = reader.readInt16();
    const qint16 compression = reader.readInt16();
    save.text = QString::fromLatin1(wire::unpackPayload(compression, reader.readByteArray()));
    return save;
}

} // namespace

void DemoServer::answerCalendar()
{
    answerLoggedOn(381, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{FrameWriter::frame(382, request.reader().readInt16(), qint16(0),
                                                    m_calendar.groups().toLatin1())};
    });
    answerLoggedOn(383, [this](const ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readInt16();
        const QStringList range = reader.readStringList();
        // "BeginDate|yyyyMMddHHmmss"
        const int year = range.value(0).section(QLatin1Char('|'), 1).left(4).toInt();
        return QList<QByteArray>{FrameWriter::frame(384, reference, qint16(0),
                                                    m_calendar.appointments(year).toLatin1())};
    });
    answerLoggedOn(385, [this](const ReceivedRequest &request) {
        const CalendarSave save = readCalendarSave(request);
        const qint16 previous = qint16(save.text.section(QLatin1Char('|'), 0, 0).toInt());
        const QString stored = m_calendar.saveAppointment(save.text);
        if (stored.isEmpty())
            return QList<QByteArray>{
                FrameWriter::frame(386, save.reference, calendarUser, qint16(-1))};
        return QList<QByteArray>{
            FrameWriter::frame(386, save.reference, calendarUser, calendarSaved),
            FrameWriter::frame(387, save.reference, previous, qint16(0), stored.toLatin1())};
    });
    answerLoggedOn(388, [this](const ReceivedRequest &request) {
        m_calendar.removeAppointment(readCalendarSave(request).text);
        return QList<QByteArray>();
    });
    answerLoggedOn(389, [this](const ReceivedRequest &request) {
        const CalendarSave save = readCalendarSave(request);
        const qint16 previous = qint16(save.text.section(QLatin1Char('|'), 0, 0).toInt());
        const QString stored = m_calendar.saveGroup(save.text);
        if (stored.isEmpty())
            return QList<QByteArray>{
                FrameWriter::frame(390, save.reference, calendarUser, qint16(-1))};
        return QList<QByteArray>{
            FrameWriter::frame(390, save.reference, calendarUser, calendarSaved),
            FrameWriter::frame(391, save.reference, previous, qint16(0), stored.toLatin1())};
    });
    answerLoggedOn(392, [this](const ReceivedRequest &request) {
        m_calendar.removeGroup(readCalendarSave(request).text);
        return QList<QByteArray>();
    });
}
