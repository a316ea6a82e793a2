// Copyright (c) Vistrel developers
// The smart trend view's appearance, value zoom, pan by drag, coast and arrow keys, the right
// click and the hover balloon.
#include "smarttrend/smarttrendview.h"

#include "smarttrend/callout.h"
#include "smarttrend/smarttrendmath.h"
#include "smarttrend/smartruler.h"
#include "smarttrend/smartrulerinfo.h"
#include "trend/curveranges.h"
#include "trend/trend.h"
#include "trend/trendconfigtext.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QKeyEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QTimer>
#include <QValueAxis>

#include <cmath>

using namespace QtCharts;

namespace {

// Turns mouse, key and touch input into changes of the shown period and of the curves' value
// ranges. Drags and the coasting that follows both end in scroll, which shifts the time axis and
// the value axes, while m_kinetic keeps the movement's state between events. During a movement
// only the axes follow; setNewDates is called when it ends. Range changes go to the axis and to
// the owner together, so its fields match the chart. Dragging a ruler or the info box takes
// precedence over panning, and the hover balloon is hidden before the axes move under it.
constexpr int rulerGrip = 3;          // pixels either side of a ruler that grab it
constexpr qreal plotMarginShift = 40; // the chart's geometry starts this far left of the plot
constexpr qreal fadedAlpha = 0.5;
constexpr int calloutZ = 11;
const QPointF calloutOffset(10, -50);
const QString stampFormat = QStringLiteral("dd-MM-yyyy hh:mm:ss");

// Gives two decimals with a point in every locale: 3.14159 becomes 3.14.
QString valueText(float value)
{
    return QString::asprintf("%.02f", double(value));
}

} // namespace

// Appearance.

void SmartTrendView::setPlotMargins(int left, int top, int right, int bottom)
{
    m_plotLeft = float(left);
    m_plotTop = float(top);
    m_plotRight = float(right);
    m_plotBottom = float(bottom);
    // Right and bottom are edges, not distances: margins 60, 10, 860, 510 put the chart at x 20
    // with a width of 800 and a height of 500.
    if (m_chart)
        m_chart->setGeometry(QRectF(int(left - plotMarginShift), top, right - left, bottom - top));
}

void SmartTrendView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    if (m_chart)
        m_chart->setBackgroundBrush(QBrush(color));
}

void SmartTrendView::setGridColor(const QColor &color)
{
    m_gridColor = color;
    if (!m_chart)
        return;
    // Set on its own because the loop reaches axes through the series, and an empty chart has
    // none.
    m_timeAxis->setGridLinePen(QPen(color));
    for (QAbstractSeries *series : m_chart->series()) {
        for (QAbstractAxis *axis : series->attachedAxes())
            axis->setGridLinePen(QPen(color));
    }
}

void SmartTrendView::setXTickCount(int count)
{
    m_xTickCount = count;
    if (m_timeAxis)
        m_timeAxis->setTickCount(count);
}

void SmartTrendView::setYTickCount(int count)
{
    m_yTickCount = count;
    if (!m_chart)
        return;
    for (QAbstractSeries *series : m_chart->series()) {
        for (QAbstractAxis *axis : series->attachedAxes()) {
            // The cast passes over the time axis, whose tick count belongs to setXTickCount.
            if (auto *values = qobject_cast<QValueAxis *>(axis))
                values->setTickCount(count);
        }
    }
}

void SmartTrendView::setDigitalLanes(int count, float factor)
{
    // zoomReset hands both values to digitalLane for a digital curve that has no stored range.
    m_digitalLaneCount = count;
    m_digitalLaneFactor = factor;
}

// Sets the alpha of label, fill and outline to a fixed value instead of scaling it, so repeated
// calls do not fade further and a visible curve gets full colour back.
void SmartTrendView::setMarkerFaded(QLegendMarker *marker, bool visible)
{
    if (!marker)
        return;
    const qreal alpha = visible ? 1.0 : fadedAlpha;
    QColor color = marker->labelBrush().color();
    color.setAlphaF(alpha);
    marker->setLabelBrush(QBrush(color));
    // Brush and pen are copies, so each has to be set on the marker again after the change.
    QBrush brush = marker->brush();
    color = brush.color();
    color.setAlphaF(alpha);
    brush.setColor(color);
    marker->setBrush(brush);
    QPen pen = marker->pen();
    color = pen.color();
    color.setAlphaF(alpha);
    pen.setColor(color);
    marker->setPen(pen);
}

void SmartTrendView::setTrendColor(int nr, const QColor &color)
{
    if (Trend *curve = m_trends.value(nr))
        curve->setColor(color);
    if (QLineSeries *line = m_seriesMap.value(nr)) {
        QPen pen = line->pen();
        pen.setColor(color);
        line->setPen(pen);
        if (QValueAxis *axis = valueAxis(nr)) {
            axis->setLabelsBrush(color);
            axis->setLinePenColor(color);
        }
        if (QLegendMarker *marker = markerOf(line)) {
            QPen markerPen = marker->pen();
            markerPen.setColor(color);
            marker->setPen(markerPen);
            marker->setBrush(color);
            // The new colour has just replaced the faded one, so the fading is applied again;
            // otherwise a hidden curve would look visible in the legend.
            setMarkerFaded(marker, line->isVisible());
        }
    }
    if (m_rulerInfo) {
        m_rulerInfo->setTrendColor(nr, color);
        // Queued, so it runs from the event loop after the info box has its new colour.
        QMetaObject::invokeMethod(this, &SmartTrendView::updateRulerPlotArea,
                                  Qt::QueuedConnection);
    }
}

void SmartTrendView::setTrendVisible(int nr, bool visible)
{
    Trend *curve = m_trends.value(nr);
    if (!curve)
        return;
    // Noted on the curve even when it has no series yet.
    curve->visible = visible;
    if (QLineSeries *line = m_seriesMap.value(nr)) {
        if (QLegendMarker *marker = markerOf(line)) {
            setMarkerFaded(marker, visible);
            if (marker->type() == QLegendMarker::LegendMarkerTypeXY) {
                // Qt Charts hides a legend marker together with its series, so the marker is shown
                // again after this call and not before it.
                line->setVisible(visible);
                marker->setVisible(true); // a hidden curve keeps a faded legend entry
            }
        } else {
            line->setVisible(visible);
        }
    }
    if (m_rulerInfo)
        m_rulerInfo->setTrendVisible(nr, visible);
}

// Value zoom.

void SmartTrendView::reportRange(int nr, float min, float max, bool autoScale)
{
    m_owner.changeTrendMinMax(nr, valueText(min), valueText(max), autoScale);
}

void SmartTrendView::showRange(int nr, float min, float max)
{
    // Reported with auto scale off, because a zoomed or panned range is the operator's own.
    reportRange(nr, min, max, false);
    if (QValueAxis *axis = valueAxis(nr))
        axis->setRange(qreal(min), qreal(max));
}

void SmartTrendView::zoomValues(bool in)
{
    hideCallout();
    for (auto it = m_trends.cbegin(); it != m_trends.cend(); ++it) {
        float min = 0;
        float max = 0;
        // A curve for which zoom returns false keeps its axis and is not reported.
        if (curveranges::zoom(*it.value(), in, min, max))
            showRange(it.key(), min, max);
    }
}

void SmartTrendView::zoomIn()
{
    zoomValues(true);
}

void SmartTrendView::zoomOut()
{
    zoomValues(false);
}

// Gives each curve its stored range back. Without a usable record a digital curve returns to its
// lane and any other curve to auto scale.
void SmartTrendView::zoomReset()
{
    hideCallout();
    for (auto it = m_trends.cbegin(); it != m_trends.cend(); ++it) {
        const int nr = it.key();
        Trend *curve = it.value();
        float min = 0;
        float max = 1;
        bool autoScale = true;
        const QString record = m_configRecords.value(nr);
        // The three defaults above stand unless storedRange fills them in.
        const bool restored =
            !record.isEmpty() && trendconfigtext::storedRange(*curve, record, min, max, autoScale);
        if (restored && autoScale) {
            setTrendAutoScale(nr, true);
            // Read back from the curve, because auto scaling decides the range here and not the
            // numbers in the record.
            curve->getMinMax(min, max);
        } else if (restored) {
            curve->setAutoNominal(false);
            curve->setMinMax(min, max);
        } else {
            if (curve->digital) {
                autoScale = false;
                curve->setNr(nr);
                // qMax keeps a negative lane count from turning into a huge unsigned number: -1
                // would become 4294967295.
                curve->digitalLane(min, max, unsigned(qMax(0, m_digitalLaneCount)),
                                   m_digitalLaneFactor);
            } else {
                setTrendAutoScale(nr, true);
            }
            curve->setAutoNominal(autoScale);
            curve->getMinMax(min, max);
        }
        if (QValueAxis *axis = valueAxis(nr)) {
            axis->setRange(qreal(min), qreal(max));
            // Nice numbers move the axis ends to round values, so a stored range or a digital lane
            // is left exact. The owner gets the range from before this rounding.
            if (autoScale)
                axis->applyNiceNumbers();
        }
        reportRange(nr, min, max, autoScale);
    }
}

void SmartTrendView::setLockPanX(bool lock)
{
    m_lockPanX = lock;
}

void SmartTrendView::setLockPanY(bool lock)
{
    m_lockPanY = lock;
}

// Panning.

void SmartTrendView::panValues(int pixels)
{
    // Leaving at 0 pixels also keeps auto scale on during a purely horizontal drag, since the loop
    // below switches it off.
    if (m_lockPanY || pixels == 0)
        return;
    for (auto it = m_trends.cbegin(); it != m_trends.cend(); ++it) {
        float min = 0;
        float max = 0;
        if (!curveranges::shift(*it.value(), height(), pixels, min, max))
            continue;
        // A range moved by hand is no longer the automatic one.
        it.value()->setAutoNominal(false);
        showRange(it.key(), min, max);
    }
}

// The common path of dragging and coasting. With the time axis locked only the values move, and no
// new dates are set, not even by the finishing step.
void SmartTrendView::scroll(const QPointF &delta, bool finishing)
{
    hideCallout();
    const QPoint step = m_kinetic.wholePixels(delta);
    if (!m_lockPanX) {
        smarttrendmath::shiftPeriod(m_viewBegin, m_viewEnd, width(), step.x(), finishing);
        setDataWindow(m_viewBegin, m_viewEnd);
        // The full date change is kept for the end of the movement; on the way there, moving the
        // axis and the rulers is enough.
        if (finishing) {
            setNewDates(m_viewBegin, m_viewEnd);
        } else {
            m_timeAxis->setRange(m_viewBegin, m_viewEnd);
            updateRulers();
        }
        m_owner.setNewDates(m_viewBegin, m_viewEnd);
    }
    panValues(step.y());
}

bool SmartTrendView::isCoasting() const
{
    return m_kinetic.isCoasting();
}

void SmartTrendView::kineticTimerEvent()
{
    // Each coasting step scrolls as unfinished, so the second callback has to make the date change
    // once the coasting stops.
    m_kinetic.tick([this](const QPointF &step) { scroll(step, false); },
                   [this] { setNewDates(m_viewBegin, m_viewEnd); });
}

void SmartTrendView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Plus) {
        hideCallout();
        // Zooms the chart as a whole; the view's own zoomIn changes only the value ranges.
        m_chart->zoomIn();
    } else if (key == Qt::Key_Minus) {
        hideCallout();
        m_chart->zoomOut();
    } else if (!m_kinetic.pressKey(key, event->isAutoRepeat(), event->modifiers())) {
        QChartView::keyPressEvent(event);
    }
    // Accepted even when no branch knew the key, so it does not travel on to the parent widget.
    event->accept();
}

void SmartTrendView::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
    m_kinetic.releaseKey(event->key(), event->isAutoRepeat(), event->modifiers());
}

// Mouse.

bool SmartTrendView::zoomToRulers(const QPoint &press)
{
    // Returns false and leaves the view as it was unless the press lies in the plot between the
    // rulers. Both rulers must exist, and mousePressEvent comes here only while they are visible.
    if (!m_timeAxis)
        return false;
    // Rounded to whole pixels, so the width below converts to an integer without loss.
    const QRectF plot = QRectF(plotArea().toRect());
    const QPointF at = m_chart->mapFromScene(mapToScene(press));
    const qreal x1 = m_firstRuler->pos().x();
    const qreal x2 = m_secondRuler->pos().x();
    // The first ruler must not stand to the right of the second, as no position could then lie
    // between them.
    if (!(x1 <= at.x() && at.x() <= x2) || !plot.contains(at))
        return false;
    const QDateTime min = m_timeAxis->min();
    const qint64 span = min.secsTo(m_timeAxis->max());
    const auto width = qint64(plot.width());
    // Ruler positions are in chart coordinates, but the time is worked out from the plot's left
    // edge: a ruler at 260 in a plot starting at 60 is passed as 200.
    const QDateTime t1 = timeAtX(min, span, width, x1 - plot.left());
    const QDateTime t2 = timeAtX(min, span, width, x2 - plot.left());
    if (!t1.isValid() || !t2.isValid())
        return false;
    hideCallout();
    m_viewBegin = t1;
    m_viewEnd = t2;
    m_timeAxis->setRange(t1, t2);
    // The rulers keep their place: the operator measures on in the zoomed period.
    updateRulers();
    m_owner.setNewDates(m_viewBegin, m_viewEnd);
    return true;
}

// Tests in order of precedence: touch, rulers, info box, presses above or below the plot, then the
// buttons. A press beside the plot at its height still starts a pan.
void SmartTrendView::mousePressEvent(QMouseEvent *event)
{
    if (m_touchActive)
        return;
    const QPointF at = m_chart->mapFromScene(mapToScene(event->pos()));
    if (m_rulersVisible) {
        // Only x counts, so a ruler can be grabbed at any height: one at 300 answers from 297 to
        // 303.
        const auto near = [&at](const SmartRuler *ruler) {
            return ruler && at.x() >= ruler->pos().x() - rulerGrip &&
                   at.x() <= ruler->pos().x() + rulerGrip;
        };
        if (near(m_firstRuler) || near(m_secondRuler))
            m_rulerDragging = true;
        else if (m_rulerInfo && m_rulerInfo->frameRect().contains(at))
            m_rulerInfoDragging = true;
        if (m_rulerDragging || m_rulerInfoDragging) {
            // The base class passes the press on to the item, and returning here keeps the pan
            // from starting as well.
            QChartView::mousePressEvent(event);
            return;
        }
    }
    const QRectF plot = plotArea();
    if (at.y() < plot.top() || at.y() > plot.top() + plot.height()) {
        QChartView::mousePressEvent(event);
        return;
    }
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    if (event->button() == Qt::LeftButton) {
        m_lastMousePos = event->pos();
        if (!control) {
            // With animation on, the axes would trail behind the drag.
            m_chart->setAnimationOptions(QChart::NoAnimation);
            m_kinetic.hold(true);
        }
    } else if (event->button() == Qt::RightButton && !m_stationNumber.isEmpty()) {
        m_lastMousePos = event->pos();
        if (!control) {
            m_kinetic.hold(false);
            const int station = m_stationNumber.toInt(nullptr, 10);
            // Queued because the dialog is modal and would otherwise run its own event loop inside
            // this press handler.
            QMetaObject::invokeMethod(
                this, [this, station] { launchTrendSettings(station); }, Qt::QueuedConnection);
        }
    } else if (event->button() == Qt::RightButton && m_rulersVisible) {
        zoomToRulers(event->pos());
    }
    QChartView::mousePressEvent(event);
}

void SmartTrendView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_touchActive)
        return;
    if (m_rulerDragging || m_rulerInfoDragging) {
        QChartView::mouseMoveEvent(event);
        return;
    }
    if (m_kinetic.isDragging() && !event->modifiers().testFlag(Qt::ControlModifier)) {
        // Last position minus the new one: moving left from 300 to 290 gives +10.
        const QPointF delta = QPointF(m_lastMousePos - event->pos());
        m_kinetic.drag(delta);
        scroll(delta, false);
    }
    // Updated on every move, so the next delta holds only the new distance.
    m_lastMousePos = event->pos();
    QChartView::mouseMoveEvent(event);
}

void SmartTrendView::mouseReleaseEvent(QMouseEvent *event)
{
    m_touchActive = false;
    m_rulerDragging = false;
    m_rulerInfoDragging = false;
    if (event->button() == Qt::LeftButton && m_kinetic.isDragging()) {
        // The finishing step sets the new dates for the whole drag.
        scroll(QPointF(m_lastMousePos - event->pos()), true);
        if (!m_kinetic.release())
            return;
    } else if (event->button() == Qt::LeftButton) {
        // Reached by a left release without a pan, as after a Ctrl click or a ruler drag.
        setNewDates(m_viewBegin, m_viewEnd);
    }
    m_lastMousePos = event->pos();
    QChartView::mouseReleaseEvent(event);
}

void SmartTrendView::mouseDoubleClickEvent(QMouseEvent *event)
{
    setFocus(Qt::OtherFocusReason);
    if (event->button() == Qt::LeftButton) {
        m_lastMousePos = event->pos();
        // The press before the double click may have started a pan; without this, moving the mouse
        // before the release would shift the chart.
        m_kinetic.cancelDrag();
        zoomIn();
    }
    event->accept();
}

bool SmartTrendView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::TouchBegin) {
        // From here until the next mouse release the press and move handlers ignore their events,
        // so a touch does not also pan as a mouse.
        m_touchActive = true;
        m_chart->setAnimationOptions(QChart::NoAnimation);
    }
    return QGraphicsView::viewportEvent(event);
}

void SmartTrendView::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    // Queued, so the plot area is read after the resize has been handled.
    QMetaObject::invokeMethod(this, &SmartTrendView::updateRulerPlotArea, Qt::QueuedConnection);
}

// The hover balloon.

void SmartTrendView::keepCallout() {}

void SmartTrendView::hideCallout()
{
    if (m_callout)
        m_callout->hide();
}

void SmartTrendView::tooltip(const QPointF &point, bool state)
{
    if (!m_callout)
        m_callout = new Callout(m_chart);
    if (!state) {
        m_callout->hide();
        return;
    }
    // Works only as a slot connected to a series: in a direct call sender() is null and no balloon
    // appears.
    auto *series = qobject_cast<QXYSeries *>(sender());
    if (!series)
        return;
    const QPointF pos = m_chart->mapToPosition(point, series);
    if (!plotArea().contains(pos))
        return;
    const Trend *curve = nullptr;
    // Finds the curve through the number its series is stored under. Without a match the balloon
    // still shows, with no unit.
    for (auto it = m_seriesMap.cbegin(); it != m_seriesMap.cend(); ++it) {
        if (it.value() == series)
            curve = m_trends.value(it.key());
    }
    const QString unit = curve ? curve->unit() : QString();
    const bool digital = curve && curve->digital;
    // A date-time axis counts x in milliseconds since the epoch.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(qint64(point.x()));
    if (!time.isValid())
        return;
    QString text;
    // Digital values are rounded to the nearest whole number, so 0.98 shows as 1, and carry no
    // unit. All texts go into a single arg() call, so a percent sign in a unit is not taken for a
    // placeholder.
    if (digital)
        text = QStringLiteral("%1\n%2: %3")
                   .arg(time.toString(stampFormat), tr("Value"),
                        QString::number(qint64(std::floor(point.y() + 0.5))));
    else if (!unit.isEmpty())
        text = QStringLiteral("%1\n%2: %3 %4")
                   .arg(time.toString(stampFormat), tr("Value"), QString::number(point.y()), unit);
    else
        text = QStringLiteral("%1\n%2: %3")
                   .arg(time.toString(stampFormat), tr("Value"), QString::number(point.y()));
    m_callout->setText(text);
    m_callout->setAnchor(pos);
    // Sits to the right of the point and above it: for a point at 200, 300 the balloon is placed
    // at 210, 250.
    m_callout->setPos(pos + calloutOffset);
    m_callout->setZValue(calloutZ);
    m_callout->show();
}
