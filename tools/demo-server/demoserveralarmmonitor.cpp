// Copyright (c) Vistrel developers
// The demo server's answers to the alarm monitor and the active alarms dialog.
#include "demoserver.h"

#include "core/clock.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

// Registers the rules that answer alarm monitor requests for logged-on connections. Each takes its
// plain text from m_monitor and returns one frame that repeats the request's reference and
// compression level, with the text packed at that level. Request 236 is unpacked by hand because a
// month stands between its type and its level, while 304 and 321 fit the shared packing helpers.
void DemoServer::answerAlarmMonitor()
{
    answerLoggedOn(236, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 type = reader.readInt16();
        const QString month = reader.readString();
        const qint16 compression = reader.readInt16();
        // Type 0 ignores the month, yet it has to be read above to reach the level behind it.
        const QByteArray lines = type == 0
                                     ? m_monitor.programming()
                                     : m_monitor.monthLog(month, Clock::instance().now());
        return QList<QByteArray>{
            FrameWriter::frame(237, reference, type, compression, packedFor(compression, lines))};
    });
    answerLoggedOn(304, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{
            packedKeyedAnswer(305, request, [this](qint16 station, DemoRequestReader &) {
                // The helper reads the key as signed, so the cast restores high station numbers:
                // 40000 arrives as -25536 and becomes 40000 again.
                return m_monitor.activeAlarms(quint16(station));
            })};
    });
    answerLoggedOn(321, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{packedAnswer(322, request, [this](DemoRequestReader &filter) {
            return m_monitor.report(filter.readStringList());
        })};
    });
}
