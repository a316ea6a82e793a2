// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <vector>

/// The shortest of `rounds` runs in milliseconds: the run least disturbed by the machine.
inline double bestTimeMs(int rounds, const std::function<void()> &run)
{
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

/// The shortest run of each of `runs` in milliseconds, over `rounds` rounds in which each runs
/// once in turn: a change of the machine's pace meets every run alike, where timing all rounds
/// of one before the next lets it fall on one side of a ratio only.
inline std::vector<double> bestTimesInTurnMs(int rounds,
                                             const std::vector<std::function<void()>> &runs)
{
    std::vector<double> best(runs.size(), 1e300);
    for (int i = 0; i < rounds; ++i) {
        for (size_t k = 0; k < runs.size(); ++k)
            best[k] = std::min(best[k], bestTimeMs(1, runs[k]));
    }
    return best;
}

/// The baseline of the list benchmarks: the answer's text split into records at ";" and each
/// record into fields at "|", the least any reader does; returns the number of fields.
inline int splitRecordsAndFields(const QByteArray &text)
{
    int fields = 0;
    const QStringList records = QString::fromLatin1(text).split(QLatin1Char(';'));
    for (const QString &record : records)
        fields += record.split(QLatin1Char('|')).size();
    return fields;
}

/// The floor of the XML readers: one stream-reader pass that only visits every attribute of
/// every start element; returns the sum of the attribute lengths, so the pass is not dropped.
inline qint64 bareXmlAttributePass(const QString &xml)
{
    QXmlStreamReader reader(xml);
    qint64 sink = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        for (const QXmlStreamAttribute &attribute : reader.attributes())
            sink += attribute.value().size();
    }
    return sink;
}
