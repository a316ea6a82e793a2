// Copyright (c) Vistrel developers
// A tag list answer (120) of 5,000 tags into a station's configuration tabs (the tag editor and
// the five tables), against reading the same lines into tag records alone.
// Target: at most 3 x the bare reading.
#include "shell/mainareahandler.h"
#include "stations/stationsarea.h"

#include "besttime.h"
#include "verdict.h"

#include "data/dbmemory.h"
#include "data/stationrecord.h"
#include "lists/tagrecord.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTableWidget>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int tagCount = 5000;
constexpr int rounds = 7;
constexpr double allowedRatio = 3.0;
constexpr int configurationInfoType = 8;

QByteArray answerPayload()
{
    QByteArray lines = ";Tags of the benchmark station\n";
    for (int number = 1; number <= tagCount; ++number) {
        TagRecord record;
        record.setRecordNr(QString::number(number));
        record.setRtuName(QStringLiteral("Gemaal Oost"));
        record.setItem(QStringLiteral("%1").arg(number / 10, 3, 10, QLatin1Char('0')));
        record.setSubItem(QStringLiteral("SUB%1").arg(number % 10));
        record.setDescription(QStringLiteral("Meetpunt %1 van het gemaal").arg(number));
        record.setUnit(QStringLiteral("m3/h"));
        record.setHmiMin(QStringLiteral("0"));
        record.setHmiMax(QStringLiteral("800.0"));
        record.setRtuMin(QStringLiteral("0"));
        record.setRtuMax(QStringLiteral("32767"));
        // A mix of roles, so that every table has rows.
        record.setDatadrumAddress(number % 2 ? QStringLiteral("D%1").arg(number) : QString());
        record.setCentralAlarm(number % 3 ? QStringLiteral("0") : QStringLiteral("1"));
        record.setAlarmPriority(QStringLiteral("8"));
        record.setReportNr(number % 5 ? QStringLiteral("0") : QStringLiteral("2"));
        record.setSetpoint(number % 7 ? QStringLiteral("0") : QStringLiteral("1"));
        lines += record.toCsvLine().toLatin1();
    }
    return lines;
}

int readRecordsOnly(const QByteArray &payload)
{
    int read = 0;
    for (const QString &line : QString::fromLatin1(payload).split(QLatin1Char('\n'))) {
        TagRecord record;
        record.fromCsvLine(line);
        read += record.recordNumber() > 0 ? 1 : 0;
    }
    return read;
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QByteArray payload = answerPayload();
    int read = 0;
    StationRecord station;
    station.setRecordNumber(1);
    station.setName(QStringLiteral("Gemaal Oost"));
    station.setScadaId(QStringLiteral("1"));
    double bare = 1e300;
    double tabs = 1e300;
    bool opened = true;
    // Round by round in turn, so that a change of the machine's pace meets both sides alike.
    for (int round = 0; round < rounds; ++round) {
        bare = std::min(bare, bestTimeMs(1, [&] { read = readRecordsOnly(payload); }));
        konfex::DBMemory store;
        store.setStation(QStringLiteral("1"), station);
        QStackedWidget stack;
        konfex::MainAreaHandler workArea(&store, &stack, nullptr, nullptr);
        konfex::registerStationsArea(workArea);
        // Without tags the work area asks for them; the answer then opens the tabs.
        workArea.mainScreenFactory(QStringLiteral("1"), configurationInfoType, false);
        tabs = std::min(tabs, bestTimeMs(1, [&] { workArea.buildStationTags(1, 0, payload); }));
        if (!workArea.findWindow("StationConfigTab", QStringLiteral("1"))) {
            opened = false;
            std::fprintf(stderr, "the configuration tabs did not open\n");
        }
    }
    if (read != tagCount)
        std::fprintf(stderr, "read %d lines instead of %d\n", read, tagCount);
    std::printf("%d tags: records alone %.1f ms, into the configuration tabs %.1f ms, %.2f x "
                "(target 3 x)\n",
                tagCount, bare, tabs, tabs / bare);
    const int exitCode = verdict(QStringLiteral("into the configuration tabs / records alone"),
                                 tabs / bare, "<=", allowedRatio);
    return read == tagCount && opened ? exitCode : 1;
}
