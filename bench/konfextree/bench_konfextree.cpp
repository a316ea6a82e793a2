// Copyright (c) Vistrel developers
// A station list answer of 5,000 stations in 300 nested groups: into the data store and the
// configuration tree, against reading the same lines into station records alone.
// Target: at most 3 x the bare reading.
#include "shell/treeviewhandler.h"

#include "data/dbmemory.h"
#include "data/stationrecord.h"
#include "verdict.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {
constexpr int stationCount = 5000;
constexpr int groupCount = 300;
// Ten groups share a district and ten districts a region, so 300 groups give 30 districts and 3
// regions.
constexpr int groupsPerLevel = 10;
constexpr int rounds = 9;
constexpr double allowedRatio = 3.0;

QByteArray answerPayload()
{
    QByteArray lines;
    for (int number = 1; number <= stationCount; ++number) {
        // Station 5000 falls in group 200, which gives "Regio 2|Wijk 20|Groep 200". Neighbouring
        // stations land in different groups, so the tree cannot be filled one group after another.
        const int group = number % groupCount;
        // Three levels: region, district, group.
        const QString path = QStringLiteral("Regio %1|Wijk %2|Groep %3")
                                 .arg(group / (groupsPerLevel * groupsPerLevel))
                                 .arg(group / groupsPerLevel)
                                 .arg(group);
        StationRecord record;
        record.setRecordNumber(number);
        record.setName(QStringLiteral("Gemaal %1").arg(number));
        record.setGroup(path);
        // No separator is added here, while readRecordsOnly() splits at line feeds, so the line
        // break has to come from toCsvLine().
        lines += record.toCsvLine().toLatin1();
    }
    return lines;
}

// The baseline: decodes, splits and parses each line into a record that is dropped at once.
// Counting the accepted lines shows that the work was really done; a wrong count is reported after
// the clock is read.
qint64 readRecordsOnly(const QByteArray &payload)
{
    QElapsedTimer timer;
    timer.start();
    int read = 0;
    for (const QString &line : QString::fromLatin1(payload).split(QLatin1Char('\n'))) {
        StationRecord record;
        read += record.fromCsvLine(line) ? 1 : 0;
    }
    const qint64 elapsed = timer.nsecsElapsed();
    if (read != stationCount)
        std::fprintf(stderr, "read %d lines instead of %d\n", read, stationCount);
    return elapsed;
}

// Store, tree and handler are new for each call, so no round finds stations left by an earlier
// one. They are built before the timer starts and destroyed after it is read, so only the handling
// of the answer counts.
qint64 intoStoreAndTree(const QByteArray &payload)
{
    konfex::DBMemory store;
    QTreeWidget tree;
    konfex::TreeViewHandler handler(&store, &tree, nullptr);
    QElapsedTimer timer;
    timer.start();
    handler.ResponseStationList(0, 0, payload);
    const qint64 elapsed = timer.nsecsElapsed();
    if (!handler.stationItem(stationCount))
        std::fprintf(stderr, "the tree lacks the last station\n");
    return elapsed;
}
} // namespace

int main(int argc, char *argv[])
{
    // The platform is chosen when QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QByteArray payload = answerPayload();
    qint64 bestBare = std::numeric_limits<qint64>::max();
    qint64 bestTree = std::numeric_limits<qint64>::max();
    for (int round = 0; round < rounds; ++round) {
        // The two measurements alternate, so a slow spell of the machine can touch both, and the
        // lowest time of each is kept.
        bestBare = std::min(bestBare, readRecordsOnly(payload));
        bestTree = std::min(bestTree, intoStoreAndTree(payload));
    }
    const double ratio = double(bestTree) / double(bestBare);
    std::printf("%d stations in %d groups: records alone %.1f ms, store and tree %.1f ms, "
                "%.2f x (target 3 x)\n",
                stationCount, groupCount, bestBare / 1e6, bestTree / 1e6, ratio);
    return verdict(QStringLiteral("store and tree / records alone"), ratio, "<=", allowedRatio);
}
