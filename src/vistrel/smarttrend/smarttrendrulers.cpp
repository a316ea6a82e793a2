// Copyright (c) Vistrel developers
// The smart trend view's rulers and their info box: placement, times and values.
#include "smarttrend/smarttrendview.h"

#include "smarttrend/smarttrendmath.h"
#include "smarttrend/smartruler.h"
#include "smarttrend/smartrulerinfo.h"
#include "trend/fixedvaluetrend.h"
#include "trend/trend.h"

#include <QChart>
#include <QDateTimeAxis>

#include <cmath>

namespace {

// Places the two rulers and their info box over the plot and fills them with times and curve
// values. The plot rectangle is rounded to whole pixels and handed to the rulers, and the box gets
// its start position once. A reading turns the x of a ruler into a time through the range of the
// time axis, then looks that time up in the points kept by the last drawing, so it has to run
// again after a pan, a ruler move or new data.
const QString rulerStampFormat = QStringLiteral("dd-MM-yyyy hh:mm:ss");
const QString noValue = QStringLiteral("-");
constexpr int infoBoxGap = 5;     // between the box and the view's right edge, pixels
constexpr int infoBoxHeightPart = 3; // the box starts this part of the view's height down

} // namespace

QDateTime SmartTrendView::timeAtX(const QDateTime &begin, qint64 span, qint64 width, double x)
{
    return smarttrendmath::timeAtX(begin, span, width, x);
}

void SmartTrendView::updateRulerPlotArea()
{
    if (!m_chart)
        return;
    const QRectF plot = QRectF(m_chart->plotArea().toRect());
    for (SmartRuler *ruler : {m_firstRuler, m_secondRuler}) {
        if (ruler)
            ruler->setPlotArea(plot);
    }
    if (!m_rulerInfo)
        return;
    const QRect view = geometry();
    m_rulerInfo->setViewRect(QRectF(view));
    // The start position is computed once; later calls leave the box where it stands.
    if (m_rulerInfoUnplaced) {
        m_rulerInfoUnplaced = false;
        // The last pixel column inside the view: 799 for a view at 0 that is 800 wide. A box 150
        // wide then starts at 799 - 155 = 644.
        const qreal right = view.x() + view.width() - 1;
        m_rulerInfo->setPosition(QPointF(
            right - (m_rulerInfo->boundingRect().width() + infoBoxGap), view.height() / infoBoxHeightPart));
    }
}

void SmartTrendView::setRulerVisible(bool b)
{
    m_rulersVisible = b;
    if (b) {
        // Labels and values are brought up to date before the items appear.
        updateRulers();
        m_firstRuler->show();
        m_secondRuler->show();
        m_rulerInfo->show();
        return;
    }
    // A drag under way ends with the rulers, or it would still be marked as running when they are
    // shown again.
    m_rulerDragging = false;
    m_rulerInfoDragging = false;
    m_firstRuler->hide();
    m_secondRuler->hide();
    m_rulerInfo->hide();
    viewport()->update();
}

void SmartTrendView::updateRulers()
{
    if (!m_timeAxis)
        return;
    const QDateTime min = m_timeAxis->min();
    const qint64 span = min.secsTo(m_timeAxis->max());
    // The rulers stand on the whole-pixel plot area: a ruler on the plot's edge reads its time.
    const QRectF plot = QRectF(plotArea().toRect());
    const auto width = qint64(plot.width());
    QDateTime t1 = min;
    QDateTime t2 = m_timeAxis->max();
    if (m_firstRuler) {
        t1 = timeAtX(min, span, width, m_firstRuler->pos().x() - plot.left());
        m_firstRuler->setLabel(t1.toString(rulerStampFormat));
    }
    if (m_secondRuler) {
        t2 = timeAtX(min, span, width, m_secondRuler->pos().x() - plot.left());
        m_secondRuler->setLabel(t2.toString(rulerStampFormat));
    }
    for (auto it = m_trends.cbegin(); it != m_trends.cend(); ++it) {
        if (!m_seriesMap.contains(it.key()) || !m_rulerInfo)
            continue;
        const Trend &curve = *it.value();
        double first = 0;
        double second = 0;
        bool hasFirst = true;
        bool hasSecond = true;
        if (curve.kind() == 1) {
            first = second = double(static_cast<const FixedValueTrend &>(curve).value());
        } else {
            // These are the points before thinning to pixel columns, so a sample left out of the
            // drawn line can still be read.
            const QVector<QPointF> samples = m_curvePoints.value(it.key());
            hasFirst =
                smarttrendmath::rulerValue(samples, t1.toMSecsSinceEpoch(), curve.digital, first);
            hasSecond =
                smarttrendmath::rulerValue(samples, t2.toMSecsSinceEpoch(), curve.digital, second);
        }
        const int decimals = curve.decimals();
        const auto text = [decimals](double value) {
            return QString::number(value, 'f', decimals);
        };
        // A difference needs both readings; with one missing it shows the dash.
        m_rulerInfo->setTrendValues(it.key(), hasFirst ? text(first) : noValue,
                                    hasSecond ? text(second) : noValue,
                                    hasFirst && hasSecond ? text(std::abs(first - second))
                                                          : noValue);
    }
    viewport()->update(); // a repaint after this event, as every update is
}
