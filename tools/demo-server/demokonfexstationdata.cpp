// Copyright (c) Vistrel developers
// The demo server's answers to the configuration program's station requests: a station's
// telegrams and tags for its configuration tabs.
#include "demoserver.h"

#include "lists/tagrecord.h"

#include "wire/framereader.h"
#include "wire/framewriter.h"

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {

/// The telegram list of a demo station: a header line, then start, length and when.
QByteArray demoTelegrams()
{
    return QByteArrayLiteral("START,LENGTH,WHEN\n0,16,CYCLIC\n16,8,ON CHANGE\n24,4,HOURLY\n");
}

/// The tag lines of a demo station: level, flow and the two pumps.
QByteArray demoTags(int station, const QString &name)
{
    struct DemoTag
    {
        const char *item;
        const char *description;
        const char *unit;
        const char *hmiMax;
        bool alarm;
        bool trended;
    };
    const DemoTag tags[] = {{"LEVEL", "Niveau kelder", "m", "5.0", true, true},
                            {"FLOW", "Debiet", "m3/h", "800.0", false, true},
                            {"P1RUN", "Pomp 1 in bedrijf", "", "1", false, false},
                            {"P2RUN", "Pomp 2 in bedrijf", "", "1", false, false}};
    QByteArray lines = ";Tags of the demo station\n";
    int number = 0;
    for (const DemoTag &tag : tags) {
        TagRecord record;
        record.setRecordNr(QString::number(++number));
        record.setRtuName(name);
        record.setItem(QStringLiteral("%1").arg(station, 3, 10, QLatin1Char('0')));
        record.setSubItem(QLatin1String(tag.item));
        record.setDescription(QLatin1String(tag.description));
        record.setUnit(QLatin1String(tag.unit));
        record.setHmiMin(QStringLiteral("0"));
        record.setHmiMax(QLatin1String(tag.hmiMax));
        record.setCentralAlarm(tag.alarm ? QStringLiteral("1") : QStringLiteral("0"));
        record.setReportNr(tag.trended ? QStringLiteral("1") : QStringLiteral("0"));
        record.setDatadrumAddress(tag.trended ? QStringLiteral("D%1").arg(number) : QString());
        record.setRtuAddress(QStringLiteral("R%1").arg(number * 10));
        lines += record.toCsvLine().toLatin1();
    }
    return lines;
}

} // namespace

void DemoServer::answerKonfexStationData()
{
    // 120 and 121 carry the widget reference, the compression flag and the station.
    answerLoggedOn(121, [](const ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const quint16 station = reader.readUInt16();
        return QList<QByteArray>{FrameWriter::frame(121, reference, station, compression,
                                                    packedFor(compression, demoTelegrams()))};
    });
    answerLoggedOn(120, [this](const ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const quint16 station = reader.readUInt16();
        QString name;
        for (const DemoNetwork::Station &known : m_network.stations()) {
            if (known.number == station)
                name = known.name;
        }
        return QList<QByteArray>{FrameWriter::frame(
            120, reference, station, compression,
            packedFor(compression, demoTags(station, name)))};
    });
}
