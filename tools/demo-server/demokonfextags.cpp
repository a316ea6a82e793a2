// Copyright (c) Vistrel developers
#include "demokonfextags.h"
#include "demonetwork.h"

#include "lists/tagrecord.h"

#include <QString>
#include <QStringList>

// Gives each station's tags as CSV text: the text kept by the last enrol() for that station, or
// else four default tags built anew at each call with the station's name from the network. The
// network is held by reference and must outlive this object.
DemoKonfexTags::DemoKonfexTags(const DemoNetwork &network)
    : m_network(network)
{
}

QByteArray DemoKonfexTags::tagLines(quint16 station) const
{
    // Asks whether the station was enrolled, not whether its text has tags: an enrolment without a
    // usable line leaves just the heading and does not bring the defaults back.
    return m_enrolled.contains(station) ? m_enrolled.value(station) : defaultTags(station);
}

QByteArray DemoKonfexTags::defaultTags(quint16 station) const
{
    // Stays empty for a station the network does not know; the four tags are made all the same.
    QString name;
    for (const DemoNetwork::Station &known : m_network.stations()) {
        if (known.number == station)
            name = known.name;
    }
    struct DemoTag
    {
        const char *item;
        const char *description;
        const char *unit;
        const char *hmiMax;
        // Each flag fills two columns: `alarm` the central alarm and its priority, `trended` the
        // report number and the datadrum address.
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
        // Counted up here, before the addresses below use it: FLOW is record 2 with D2 and R20,
        // P1RUN record 3 with R30 and no D address.
        record.setRecordNr(QString::number(++number));
        record.setRtuName(name);
        record.setItem(QStringLiteral("%1").arg(station, 3, 10, QLatin1Char('0')));
        record.setSubItem(QLatin1String(tag.item));
        record.setDescription(QLatin1String(tag.description));
        record.setUnit(QLatin1String(tag.unit));
        record.setHmiMin(QStringLiteral("0"));
        record.setHmiMax(QLatin1String(tag.hmiMax));
        record.setCentralAlarm(tag.alarm ? QStringLiteral("1") : QStringLiteral("0"));
        record.setAlarmPriority(tag.alarm ? QStringLiteral("8") : QString());
        record.setReportNr(tag.trended ? QStringLiteral("1") : QStringLiteral("0"));
        record.setDatadrumAddress(tag.trended ? QStringLiteral("D%1").arg(number) : QString());
        record.setRtuAddress(QStringLiteral("R%1").arg(number * 10));
        record.setSetpoint(QLatin1String(tag.item) == QLatin1String("LEVEL") ? QStringLiteral("0")
                                                                              : QString());
        lines += record.toCsvLine().toLatin1();
    }
    return lines;
}

QList<QByteArray> DemoKonfexTags::enrol(quint16 station, const QByteArray &csvText,
                                        const QDateTime &now)
{
    QByteArray kept = ";Tags of the demo station, as enrolled\n";
    for (const QString &line : QString::fromLatin1(csvText).split(QLatin1Char('\n'))) {
        TagRecord record;
        record.fromCsvLine(line.trimmed());
        // The record number alone decides; what fromCsvLine() returns is not looked at.
        if (record.recordNumber() > 0)
            kept += record.toCsvLine().toLatin1();
    }
    m_enrolled.insert(station, kept);
    // One action queued, then its result file (code 6: tags enrolled) and no active actions.
    const QString resultFile = now.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("_6");
    // For station 4 the second text starts with 4|0| and the result file's name.
    return {QByteArrayLiteral("0|1||"),
            QStringLiteral("%1|0|%2||OK;0|0||").arg(station).arg(resultFile).toLatin1()};
}
