// Copyright (c) Vistrel developers
// Measures the analysis player with 200 tags of 5,000 samples each, a sample a minute:
// - reading the 200 history answers (110) into its history store, against splitting the same
//   texts at ";" and "|" (at most 3 times that);
// - a slider jump to the end of the period and back, against putting the same 200 values
//   twice straight into the data store (at most 3 times that).
// Both sides are timed round by round in turn, best of the rounds.
#include "analysis/analysetoolwidget.h"
#include "besttime.h"
#include "offscreen.h"
#include "verdict.h"
#include "data/dbmemory.h"

#include <QApplication>
#include <QDateTime>
#include <QSlider>
#include <QStandardPaths>
#include <QTextStream>

namespace {
// With 200 tags of 5,000 samples the answers hold a million samples. Split at ";" and "|" each
// answer gives one tag field plus two fields a sample, 10,001, so the printed field count is
// 2,000,200.
constexpr int tagCount = 200;
constexpr int sampleCount = 5000;
constexpr int rounds = 7;
constexpr double allowedRatio = 3.0;
// The period starts at midnight, so sample m falls on minute m % 60 and the full stamps land on
// whole hours.
const QDateTime benchBegin(QDate(2026, 1, 5), QTime(0, 0));

QString benchTag(int i)
{
    // The number is padded with zeros to three digits: tag 7 is "007.NIVEAU". Answers, store and
    // history are all addressed through this one function, so the names match.
    return QStringLiteral("%1.NIVEAU").arg(i, 3, 10, QLatin1Char('0'));
}

/// "tag;full stamp|value;mmss|value..." as the server shortens stamps.
QList<QByteArray> historyAnswers()
{
    QList<QByteArray> answers;
    for (int t = 0; t < tagCount; ++t) {
        QByteArray text = benchTag(t).toLatin1();
        for (int m = 0; m < sampleCount; ++m) {
            const QDateTime at = benchBegin.addSecs(60 * m);
            // A full stamp opens the text and returns on each whole hour, because "mmss" alone
            // does not tell the hour. Sample 60 is written as 20260105010000, sample 61 as 0100.
            const QByteArray stamp = m == 0 || at.time().minute() == 0
                                         ? at.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1()
                                         : at.toString(QStringLiteral("mmss")).toLatin1();
            // The modulo works on whole numbers before the division, so values run from 1.00 to
            // 3.99. Over the whole period the term moves by 4999 * 7 % 300 = 193, so a tag's first
            // and last value always differ (tag 0: 1.00 and 2.93) and a jump between the ends has
            // to change every tag.
            text += ';' + stamp + '|' + QByteArray::number(1.0 + (m * 7 + t) % 300 / 100.0, 'f', 2);
        }
        answers.append(text);
    }
    return answers;
}
} // namespace

int main(int argc, char *argv[])
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    drawOffscreenUnlessChosen();
    QApplication app(argc, argv);
    // Moves the standard paths to Qt's test locations, away from the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    QTextStream out(stdout);
    const QList<QByteArray> answers = historyAnswers();
    // The last sample lies 4,999 minutes after the first, on 8 January at 11:19; one step more
    // would put the end of the period past the data.
    const QDateTime end = benchBegin.addSecs(60 * (sampleCount - 1));

    int fields = 0;
    const double split = bestTimeMs(rounds, [&] {
        // Reset in each round, so that the count printed is that of one pass and not of seven.
        fields = 0;
        for (const QByteArray &answer : answers)
            fields += splitRecordsAndFields(answer);
    });
    // Declared outside the loop because the player of the last round, with its history filled,
    // serves the slider measurement below.
    std::unique_ptr<AnalyseToolWidget> player;
    double reading = 1e300;
    for (int round = 0; round < rounds; ++round) {
        // Each round reads into a new player, so no round finds samples of an earlier one.
        // Building it and adding its tags stay outside the timed part.
        player = std::make_unique<AnalyseToolWidget>(nullptr, QString(), benchBegin, end, 1, 5);
        for (int t = 0; t < tagCount; ++t)
            player->dataStore()->addTag(benchTag(t));
        reading = std::min(reading, bestTimeMs(1, [&] {
                               for (const QByteArray &answer : answers)
                                   player->receiveTrendData(0, answer);
                           }));
    }

    QStringList lastValues;
    QStringList firstValues;
    for (int t = 0; t < tagCount; ++t) {
        // front() and back() need at least one sample for every tag, so this has to follow the
        // reading rounds.
        const auto &samples = player->history().samples(benchTag(t));
        firstValues.append(samples.front().value);
        lastValues.append(samples.back().value);
    }
    DBMemory *store = player->dataStore();
    // One run makes 400 updates, the last values and then the first, to match the two slider moves
    // it is compared with.
    const double direct = bestTimeMs(rounds, [&] {
        for (int t = 0; t < tagCount; ++t)
            store->updateTagRef(benchTag(t), lastValues.at(t), lastValues.at(t), lastValues.at(t));
        for (int t = 0; t < tagCount; ++t)
            store->updateTagRef(benchTag(t), firstValues.at(t), firstValues.at(t),
                                firstValues.at(t));
    });
    // The slider is looked up by its object name, which the widget has to keep for this to find
    // it.
    auto *slider = player->findChild<QSlider *>(QStringLiteral("rangeSlider"));
    // QSlider signals a new value only when it changes. Ending at 0 makes the move to the end a
    // real change again in the next round.
    const double jump = bestTimeMs(rounds, [&] {
        slider->setValue(player->range());
        slider->setValue(0);
    });
    const bool shown =
        store->tagEntry(benchTag(0)).actualValue() == firstValues.at(0);

    const double readRatio = reading / split;
    const double jumpRatio = jump / direct;
    const auto okOrOver = [](double ratio) {
        return ratio <= allowedRatio ? QStringLiteral("ok") : QStringLiteral("OVER");
    };
    out << QStringLiteral("%1 tags x %2 samples, %3 fields\n").arg(tagCount).arg(sampleCount).arg(fields);
    out << QStringLiteral("baseline (split at \";\" and \"|\"): %1 ms\n").arg(split, 0, 'f', 2);
    out << QStringLiteral("reading into the history store: %1 ms, ratio %2 (allowed %3) %4\n")
               .arg(reading, 0, 'f', 2)
               .arg(readRatio, 0, 'f', 2)
               .arg(allowedRatio, 0, 'f', 1)
               .arg(okOrOver(readRatio));
    out << QStringLiteral("baseline (400 values straight into the store): %1 ms\n").arg(direct, 0, 'f', 3);
    out << QStringLiteral("slider jump to the end and back: %1 ms, ratio %2 (allowed %3) %4\n")
               .arg(jump, 0, 'f', 3)
               .arg(jumpRatio, 0, 'f', 2)
               .arg(allowedRatio, 0, 'f', 1)
               .arg(okOrOver(jumpRatio));
    if (!shown)
        out << QStringLiteral("the jump back did not show the first values\n");
    out.flush();
    int exitCode = verdict(QStringLiteral("reading into the history store / split"), readRatio,
                           "<=", allowedRatio);
    // Combined with |= so that both ratios are judged and a failure of the first is not lost when
    // the second passes.
    exitCode |= verdict(QStringLiteral("slider jump / values straight into the store"), jumpRatio,
                        "<=", allowedRatio);
    return shown ? exitCode : 1;
}
