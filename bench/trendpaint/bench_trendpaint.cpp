// Copyright (c) Vistrel developers
// Measures a repaint of the plot area (refreshPixmap): 1000 by 400 pixels with two curves, after
// a pan of a tenth of the period and after a change of a value range, with 10,000 and with
// 1,000,000 samples per curve in the period. A repaint of the dense curves may take at most
// twice as long as one of the sparse ones; the aim is one frame at 60 Hz. The same for the smart
// trend view after a pan: the new period, the batch that asks nothing and the repaint.
#include "smarttrend/smarttrendview.h"
#include "trend/trend.h"
#include "trend/trendarea.h"

#include "offscreen.h"
#include "verdict.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int width = 1000;
constexpr int height = 400;
constexpr qint64 period = 1000000; // seconds shown
constexpr int rounds = 15;
constexpr double allowedRatio = 2.0;
constexpr double frameMs = 1000.0 / 60.0;

// A body of samples `secondsApart` apart from `from` on, over `seconds` seconds. Whole stamps
// keep the text simple: reading is not what this measures.
QByteArray body(const QDateTime &from, qint64 seconds, int secondsApart, double phase)
{
    QByteArray text;
    text.reserve(int(seconds / secondsApart * 22));
    for (qint64 t = 0; t <= seconds; t += secondsApart) {
        if (t > 0)
            text += ';';
        text += from.addSecs(t).toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
        text += '|';
        const double value =
            50.0 + 30.0 * std::sin(double(t) / 20000.0 + phase) + double((t * 7919) % 41) * 0.25;
        text += QByteArray::number(value, 'f', 2);
    }
    return text;
}

// Where the period shown starts before the first pan.
QDateTime periodStart()
{
    return QDateTime(QDate(2024, 1, 8), QTime(0, 0));
}

// Each round pans a tenth of the period later, the next one back.
qint64 panOf(int round)
{
    return round % 2 == 0 ? period / 10 : 0;
}

// Samples of curve `nr` from a tenth before the period to a tenth after it: a pan keeps it full.
QByteArray curveSamples(int secondsApart, int nr)
{
    return body(periodStart().addSecs(-period / 10), period + period / 5, secondsApart, nr);
}

// Curve `nr` of two, as plot areas and smart trend views alike take it.
template<typename Window>
void addCurve(Window &window, const QString &reference, int nr)
{
    const QColor colors[] = {QColor(0, 0, 255), QColor(0, 150, 0)};
    window.addTrend(reference, QStringLiteral("1"), nr, QStringLiteral("Curve %1").arg(nr),
                    QStringLiteral("0"), QStringLiteral("100"), colors[nr - 1], false, false,
                    QString());
}

struct Figures
{
    double panMs = 0.0;
    double rangeMs = 0.0;
};

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

/// A plot area with two curves of samples `secondsApart` apart, repainted once.
class PaintedArea
{
public:
    explicit PaintedArea(int secondsApart)
        : m_area(nullptr, nullptr, QString(), nullptr)
    {
        m_area.resize(width, height);
        m_area.setNewDates(periodStart(), periodStart().addSecs(period));
        for (int nr = 1; nr <= 2; ++nr) {
            addCurve(m_area, QStringLiteral("T%1").arg(nr), nr);
            m_area.trendByNr(nr)->showLeft = nr == 1;
            m_area.trendByNr(nr)->showRight = nr == 2;
            m_area.trendByNr(nr)->processTrendData(curveSamples(secondsApart, nr));
        }
        m_area.refreshPixmap(); // the first repaint builds what the curves keep for drawing
    }

    /// Times a repaint after a pan and one after a change of the value ranges.
    void measureRound(int round)
    {
        const qint64 shift = panOf(round);
        m_area.setNewDates(periodStart().addSecs(shift), periodStart().addSecs(period + shift));
        QElapsedTimer timer;
        timer.start();
        m_area.refreshPixmap();
        m_pans.push_back(double(timer.nsecsElapsed()) / 1e6);

        const float low = round % 2 == 0 ? -20.0F : 0.0F;
        for (int nr = 1; nr <= 2; ++nr)
            m_area.trendByNr(nr)->setMinMax(low, 100.0F - low);
        timer.restart();
        m_area.refreshPixmap();
        m_ranges.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    /// The median of each over the rounds so far.
    Figures figures() const { return {median(m_pans), median(m_ranges)}; }

private:
    TrendArea m_area;
    std::vector<double> m_pans;
    std::vector<double> m_ranges;
};

/// A smart trend view with two curves of samples `secondsApart` apart, drawn once.
class PaintedSmartTrend
{
public:
    explicit PaintedSmartTrend(int secondsApart)
        : m_view(nullptr, nullptr, QString(), nullptr)
    {
        m_view.resize(width, height);
        m_view.show();
        QCoreApplication::processEvents();
        m_view.setNewDates(periodStart(), periodStart().addSecs(period));
        for (int nr = 1; nr <= 2; ++nr) {
            const QString reference = QStringLiteral("S%1").arg(nr);
            addCurve(m_view, reference, nr);
            m_view.receiveSmartTrendData(
                0, 0, reference.toLatin1() + ';' + curveSamples(secondsApart, nr));
        }
        QCoreApplication::processEvents(); // the batch ends and the curves are thinned and drawn
        m_image = QImage(m_view.size(), QImage::Format_ARGB32_Premultiplied);
        m_view.QWidget::render(&m_image);
    }

    /// Times a pan and the repaint after it.
    void measureRound(int round)
    {
        const qint64 shift = panOf(round);
        QElapsedTimer timer;
        timer.start();
        m_view.setNewDates(periodStart().addSecs(shift), periodStart().addSecs(period + shift));
        QCoreApplication::processEvents();
        m_view.QWidget::render(&m_image);
        m_pans.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    /// The median over the rounds so far.
    double panMs() const { return median(m_pans); }

private:
    SmartTrendView m_view;
    QImage m_image;
    std::vector<double> m_pans;
};

// Round by round in turn, so that a change of the machine's pace meets both densities alike.
template<typename Painted>
void measureInTurn(Painted &sparse, Painted &dense)
{
    for (int round = 0; round < rounds; ++round) {
        sparse.measureRound(round);
        dense.measureRound(round);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    drawOffscreenUnlessChosen();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    Figures sparse;
    Figures dense;
    { // the areas go before the smart trend views come
        PaintedArea sparseArea(int(period / 10000));
        PaintedArea denseArea(1);
        measureInTurn(sparseArea, denseArea);
        sparse = sparseArea.figures();
        dense = denseArea.figures();
    }
    bool ok = true;
    for (const auto &[label, few, many] :
         {std::tuple<const char *, double, double>{"after a pan", sparse.panMs, dense.panMs},
          {"after a value range change", sparse.rangeMs, dense.rangeMs}}) {
        const double ratio = many / few;
        out << QStringLiteral("repaint %1 (%2 x %3, two curves): 10,000 samples a curve %4 ms, "
                              "1,000,000 %5 ms, ratio %6 (allowed %7) %8; one frame is %9 ms\n")
                   .arg(QLatin1String(label))
                   .arg(width)
                   .arg(height)
                   .arg(few, 0, 'f', 2)
                   .arg(many, 0, 'f', 2)
                   .arg(ratio, 0, 'f', 2)
                   .arg(allowedRatio, 0, 'f', 1)
                   .arg(ratio <= allowedRatio ? QStringLiteral("ok") : QStringLiteral("OVER"))
                   .arg(frameMs, 0, 'f', 1);
        out.flush();
        ok = verdict(QStringLiteral("repaint %1 at 1,000,000 / at 10,000 samples")
                         .arg(QLatin1String(label)),
                     ratio, "<=", allowedRatio) == 0 &&
             ok;
    }
    PaintedSmartTrend sparseSmart(int(period / 10000));
    PaintedSmartTrend denseSmart(1);
    measureInTurn(sparseSmart, denseSmart);
    const double fewSmart = sparseSmart.panMs();
    const double manySmart = denseSmart.panMs();
    const double smartRatio = manySmart / fewSmart;
    out << QStringLiteral("smart trend view pan and repaint (%1 x %2, two curves): 10,000 samples "
                          "a curve %3 ms, 1,000,000 %4 ms, ratio %5 (allowed %6) %7\n")
               .arg(width)
               .arg(height)
               .arg(fewSmart, 0, 'f', 2)
               .arg(manySmart, 0, 'f', 2)
               .arg(smartRatio, 0, 'f', 2)
               .arg(allowedRatio, 0, 'f', 1)
               .arg(smartRatio <= allowedRatio ? QStringLiteral("ok") : QStringLiteral("OVER"));
    out.flush();
    ok = verdict(QStringLiteral("smart trend pan and repaint at 1,000,000 / at 10,000 samples"),
                 smartRatio, "<=", allowedRatio) == 0 &&
         ok;
    return ok ? 0 : 1;
}
