// Copyright (c) Vistrel developers
// The demo server's answers to the configuration program's list editors: the CIW list of
// overflow points at the demo stations, the default trends and the trend metatags of their
// levels and flows. Saves replace what it holds for as long as it runs.
#include "demoserver.h"
#include "demoshared.h"

#include "lists/ciwrecord.h"

#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <memory>

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

namespace {

struct DemoKonfexLists
{
    QByteArray ciwList;
    QByteArray defaultTrends;
    QByteArray metaTags;
};

/// Two overflow points per station, in the Dutch national grid around the station.
QByteArray demoCiwList(const DemoNetwork &network)
{
    QByteArray lines;
    int number = 0;
    for (const DemoNetwork::Station &station : network.stations()) {
        for (int overflow = 1; overflow <= 2; ++overflow) {
            CiwRecord record;
            record.setRecordNr(QString::number(++number));
            record.setRtuRef(QString::number(station.number));
            record.setOverflowNr(QString::number(overflow));
            // The group's last level names the district.
            record.setCommunity(station.group.section(QLatin1Char('|'), -1));
            record.setArea(station.name);
            record.setMeasureLocation(overflow == 1 ? QStringLiteral("Overstort %1 noord").arg(station.name)
                                                    : QStringLiteral("Overstort %1 zuid").arg(station.name));
            constexpr double gridX = 155000.0;
            constexpr double gridY = 463000.0;
            constexpr double metresPerDegree = 70000.0;
            record.setRdX(QString::number(qRound(gridX + station.longitude * metresPerDegree / 10.0)));
            record.setRdY(QString::number(qRound(gridY + station.latitude * metresPerDegree / 100.0)
                                          + overflow * 40));
            record.setThresholdHeight(overflow == 1 ? QStringLiteral("-0.35") : QStringLiteral("-0.20"));
            record.setThresholdWidth(QStringLiteral("1.20"));
            record.setCoefficient(QStringLiteral("1.7"));
            record.setMeasureParameter(QStringLiteral("LEVEL"));
            record.setEquipmentNr(QStringLiteral("OVS-%1-%2").arg(station.number).arg(overflow));
            lines += record.toCsvLine().toLatin1();
        }
    }
    return lines;
}

/// What a save replaces: the text, or nothing for "ClearAll".
QByteArray savedList(const QByteArray &text)
{
    return text == "ClearAll" ? QByteArray() : text;
}

/// A CIW save without the points whose keys were emptied, which the editor sends as removals.
QByteArray keptCiwPoints(const QByteArray &text)
{
    QByteArray kept;
    const QMap<int, CiwRecord> records = CiwRecord::readServerList(QString::fromLatin1(text));
    for (const CiwRecord &record : records) {
        if (record.recordNr().toInt() > 0 && !record.rtuRef().isEmpty())
            kept += record.toCsvLine().toLatin1();
    }
    return kept;
}

} // namespace

void DemoServer::answerKonfexLists()
{
    auto lists = std::make_shared<DemoKonfexLists>();
    lists->ciwList = demoCiwList(m_network);
    // The second holds a trend and a station reference, which the dialog shows nowhere and keeps.
    lists->defaultTrends = ";1;#1f6fd1;0;5;0;;0;LEVEL;1;0;2|102;2;#2aa14b;0;800;0;1;0;FLOW;0;1;0";
    lists->metaTags = "LEVEL|FLOW";

    answerLoggedOn(256, [lists](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readUInt16();
        const qint16 compression = reader.readInt16();
        return QList<QByteArray>{
            FrameWriter::frame(257, reference, compression, packedFor(compression, lists->ciwList))};
    });
    answerLoggedOn(228, [lists](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const QString fileName = reader.readString();
        const qint16 level = reader.readInt16();
        bool ok = false;
        const QByteArray text =
            wire::unpackPayload(level, reader.readByteArray(), wire::defaultUncompressLimit, &ok);
        if (ok)
            lists->ciwList = keptCiwPoints(text);
        return QList<QByteArray>{FrameWriter::frame(
            229, reference, fileName, ok ? demoshared::saveKept : demoshared::saveRefused)};
    });

    const auto answerList = [this](quint16 ask, quint16 answer, QByteArray DemoKonfexLists::*held,
                                   std::shared_ptr<DemoKonfexLists> lists) {
        answerLoggedOn(ask, [lists, held, answer](const ReceivedRequest &request) {
            return QList<QByteArray>{packedAnswer(answer, request, *lists.*held)};
        });
    };
    const auto answerSave = [this](quint16 save, quint16 answer, QByteArray DemoKonfexLists::*held,
                                   std::shared_ptr<DemoKonfexLists> lists) {
        answerLoggedOn(save, [lists, held, answer](const ReceivedRequest &request) {
            const PackedSave save = readPackedSave(request);
            if (save.unpacked)
                (*lists).*held = savedList(save.payload);
            return QList<QByteArray>{
                FrameWriter::frame(answer, save.reference,
                                   save.unpacked ? demoshared::saveKept : demoshared::unreadable)};
        });
    };
    answerList(288, 289, &DemoKonfexLists::defaultTrends, lists);
    answerSave(290, 291, &DemoKonfexLists::defaultTrends, lists);
    answerList(294, 295, &DemoKonfexLists::metaTags, lists);
    answerSave(296, 297, &DemoKonfexLists::metaTags, lists);
}
