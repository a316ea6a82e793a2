// Copyright (c) Vistrel developers
// Measures what evaluating one typical picture expression costs the data store: 10,000
// different expressions (comparisons and arithmetic over two or three of 1,000 tags) are
// evaluated as a picture's objects are after tag changes. The first evaluation of each text
// compiles it; later ones call the kept function with the tags' current values. The average
// of a later evaluation must stay under 50 us. Each figure is the best over a few fresh
// processes (see freshprocesses.h).
#include "data/dbmemory.h"

#include "besttime.h"
#include "freshprocesses.h"
#include "verdict.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr int expressionCount = 10000;
constexpr int tagCount = 1000;
constexpr int rounds = 5;
constexpr int processes = 5;
constexpr double targetMicroseconds = 50.0;

// The shapes of the expressions pictures use: %1 to %3 are tags, %4 and %5 thresholds.
const char *const shapes[] = {
    "@T%1>%4",
    "@T%1*%4+@T%2",
    "(@T%1+@T%2)/2>%4",
    "@T%1>%4 && @T%2<%5",
    "@T%1==1 || @T%2==%4",
    "(@T%1-@T%2)*@T%3",
    "@T%1>@T%2 ? 1 : 0",
    "(@T%1+@T%2+@T%3)/3<%5",
};

QString tag(int i)
{
    return QStringLiteral("T%1").arg(i % tagCount);
}

QStringList expressions()
{
    QStringList texts;
    texts.reserve(expressionCount);
    const int shapeCount = int(sizeof shapes / sizeof *shapes);
    for (int i = 0; i < expressionCount; ++i) {
        const int number = i / shapeCount; // each text differs by its tags and thresholds
        const int numbers[] = {number % tagCount, (number * 7 + 3) % tagCount,
                               (number * 13 + 5) % tagCount, number, number + 10};
        QString text = QString::fromLatin1(shapes[i % shapeCount]);
        for (int n = 0; n < int(sizeof numbers / sizeof *numbers); ++n)
            text.replace(QLatin1Char('%') + QString::number(n + 1), QString::number(numbers[n]));
        texts.append(text);
    }
    return texts;
}

void setValues(DBMemory &store, int round)
{
    for (int i = 0; i < tagCount; ++i)
        store.processSubscription(tag(i), QString(), QString::number((i * 31 + round * 17) % 997));
}

// The first evaluation of all texts and the best round of later ones (ms), and the errors.
std::vector<double> measure()
{
    DBMemory store;
    setValues(store, 0);
    const QStringList texts = expressions();
    int errors = 0;
    const auto evaluateAll = [&] {
        for (const QString &text : texts) {
            bool error = false;
            store.evaluateExpression(text, 0, &error);
            errors += error ? 1 : 0;
        }
    };

    const double compiling = bestTimeMs(1, evaluateAll);
    // New values before each round, outside the timing: only the evaluations are timed.
    double kept = std::numeric_limits<double>::max();
    for (int round = 1; round <= rounds; ++round) {
        setValues(store, round);
        kept = std::min(kept, bestTimeMs(1, evaluateAll));
    }
    return {compiling, kept, double(errors)};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTextStream out(stdout);

    int process = 0;
    int errors = 0;
    const std::vector<double> best =
        bestInFreshProcesses(processes, measure, [&](const std::vector<double> &figures) {
            out << QStringLiteral("process %1: first evaluation %2 us, later %3 us each\n")
                       .arg(++process)
                       .arg(figures[0] * 1000.0 / expressionCount, 0, 'f', 2)
                       .arg(figures[1] * 1000.0 / expressionCount, 0, 'f', 2);
            out.flush();
            errors += int(figures[2]);
        });
    if (best.empty()) {
        out << "a measuring process failed\n";
        return 2;
    }
    const double compiling = best[0];
    const double kept = best[1];
    const double first = compiling * 1000.0 / expressionCount;
    const double later = kept * 1000.0 / expressionCount;
    out << QStringLiteral("%1 expressions, first evaluation (compiles): %2 us each\n")
               .arg(expressionCount)
               .arg(first, 0, 'f', 2);
    out << QStringLiteral("later evaluations (kept function, new values): %1 us each "
                          "(target under %2) %3\n")
               .arg(later, 0, 'f', 2)
               .arg(targetMicroseconds, 0, 'f', 0)
               .arg(later < targetMicroseconds ? QStringLiteral("ok") : QStringLiteral("OVER"));
    if (errors > 0)
        out << QStringLiteral("%1 evaluations reported an error\n").arg(errors);
    out.flush();
    const int exitCode = verdict(QStringLiteral("later evaluation, each"), later, "<",
                                 targetMicroseconds, "us");
    return errors == 0 ? exitCode : 1;
}
