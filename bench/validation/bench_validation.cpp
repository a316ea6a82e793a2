// Copyright (c) Vistrel developers
// Measures the validation window's sample table: an answer 364 of 1,000,000 samples (one a
// second, stamps shortened, 1 % flagged) read into the window's collections and shown (the
// model filled and the view painted once), against splitting the same text at ";" and "|" in
// the same run. The zone is pinned as the display pins it at its start.
#include "core/localzone.h"
#include "quality/shortstampwriter.h"
#include "quality/validationsamplemodel.h"
#include "quality/validationwidget.h"

#include "besttime.h"
#include "verdict.h"

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QTableView>
#include <QTextStream>

namespace {

constexpr int samples = 1000000;
// Samples 0, 100, 200 and so on are flagged, 10,000 in all; the count is checked after the run.
constexpr int flaggedEvery = 100;
constexpr int rounds = 3;
constexpr double allowedRatio = 3.0;

QByteArray validationAnswer()
{
    // The answer opens with this heading record, so each sample can put its ";" in front and the
    // text ends without one.
    QByteArray text("LEVEL|Niveau");
    // Without its stamp a sample takes 20 bytes, separators included, which leaves four for a
    // shortened stamp.
    text.reserve(samples * 24);
    ShortStampWriter stamps;
    const QDateTime start(QDate(2024, 3, 4), QTime(0, 0));
    for (int i = 0; i < samples; ++i) {
        text += ';';
        text += stamps.write(start.addSecs(i));
        text += '|';
        // Runs from 1.000 to 1.999 and repeats every 1000 samples, always five characters.
        text += QByteArray::number(1.0 + (i % 1000) / 1000.0, 'f', 3);
        // Flagged and plain samples differ in a single digit, so both have the same length and
        // eleven fields.
        text += i % flaggedEvery == 0 ? "|0|1|0|0|||||" : "|0|0|0|0|||||";
    }
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    // Comes before the first local date and time is made: the answer's start time below is in
    // local time.
    localzone::pinSystemZone();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QByteArray text = validationAnswer();

    int fields = 0;
    // Model and view are made once, outside the timing. The model is declared first and so
    // outlives the view that points to it.
    ValidationSampleModel model;
    model.setDecimals(3);
    QTableView view;
    view.setModel(&model);
    view.verticalHeader()->setDefaultSectionSize(22);
    // Fixed rows of 22 pixels keep the view from sizing rows by their contents.
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.resize(884, 600);
    int rows = 0;
    int flagged = 0;
    const std::vector<double> times = bestTimesInTurnMs(
        rounds, {[&] { fields = splitRecordsAndFields(text); },
                 [&] {
                     // New collections each round, so `flagged` counts one reading and not the sum
                     // of several.
                     validationanswer::Samples all;
                     validationanswer::Samples violating;
                     ValidationWidget::parseValidationData(0, text, all, violating);
                     flagged = violating.size();
                     model.setSamples(all);
                     // Renders the view into a pixmap that is thrown away, which makes it lay out
                     // and paint without being shown on screen.
                     view.grab();
                     rows = model.rowCount();
                 }});
    const double split = times[0];
    const double shown = times[1];

    const double ratio = shown / split;
    const bool ok = rows == samples && flagged == samples / flaggedEvery && ratio <= allowedRatio;
    out << QStringLiteral("%1 samples (%2 MB of text, %3 fields): split %4 ms\n")
               .arg(samples)
               .arg(text.size() / 1e6, 0, 'f', 1)
               .arg(fields)
               .arg(split, 0, 'f', 1);
    out << QStringLiteral("read, model filled and painted: %1 ms, ratio %2 (allowed %3); %4 rows, "
                          "%5 flagged\n")
               .arg(shown, 0, 'f', 1)
               .arg(ratio, 0, 'f', 2)
               .arg(allowedRatio, 0, 'f', 1)
               .arg(rows)
               .arg(flagged);
    out << (ok ? "ok\n" : "TOO SLOW or wrong\n");
    // Empties the stream's own buffer before verdict() prints through stdio, so the lines stay in
    // order.
    out.flush();
    const int exitCode = verdict(QStringLiteral("read, model filled and painted / split"), ratio,
                                 "<=", allowedRatio);
    // verdict() judges the ratio alone. The counts are tested here as well, so a reading that lost
    // samples fails however fast it was.
    return rows == samples && flagged == samples / flaggedEvery ? exitCode : 1;
}
