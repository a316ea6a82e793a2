// Copyright (c) Vistrel developers
// The plot area worked with the pointer and the keys: rulers dragged, the graph panned with a
// kinetic coast, value ranges zoomed, the period zoomed to the rulers, hover boxes, comments on
// validation marks and the graph settings of a station graph.
#include "trend/trendarea.h"

#include "data/dbmemory.h"
#include "trend/curveranges.h"
#include "trend/logging.h"
#include "trend/plotruler.h"
#include "trend/trend.h"
#include "trend/trendconfigtext.h"
#include "trend/valuebox.h"
#include "ui/fieldtable.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace {

// Turns pointer and key events into changes of the period, the curves' value ranges, the rulers
// and the hover boxes. A press is offered first to the rulers, then to the validation marks, then
// to panning or the right-button action; moves and the release follow the state it left in the
// ruler flags and m_kinetic. Graph drags and coast steps meet in pan, which shifts m_periodBegin
// and m_periodEnd and passes dates and ranges on to m_owner. Loops over the curves run on a copy
// of m_trends, so the list itself may change meanwhile.
constexpr double rulerReach = 3.0; // pixels either side of a ruler that grab it
constexpr int trendPrivilege = 3;
constexpr int writeAccess = 2;
const QString hoverStampFormat = QStringLiteral("dd-MM-yyyy hh:mm:ss");

// Fixed notation, never an exponent, padded to the curve's decimals: 12.5 with two decimals
// becomes "12.50".
QString minMaxText(float value, int decimals)
{
    return QString::number(double(value), 'f', decimals);
}

} // namespace

// Without a data store there is no right at all, so callers need no null check of their own.
bool TrendArea::hasTrendWriteRight() const
{
    return m_dbMemory && m_dbMemory->hasStationPrivilege(trendPrivilege, writeAccess, 0);
}

bool TrendArea::isPanning() const
{
    return m_kinetic.isMoving();
}

// Pointer.

void TrendArea::mousePressEvent(QMouseEvent *event)
{
    const QPoint pointer = event->pos();
    if (m_rulersVisible) {
        // A ruler at x = 200 is grabbed from 197 to 203, at any height and with any button. Ruler
        // 1 is tested first, so it wins where the two stand on each other.
        if (qAbs(double(pointer.x()) - m_ruler1->position.x()) <= rulerReach) {
            m_draggingRuler1 = true;
            QWidget::mousePressEvent(event);
            return;
        }
        if (qAbs(double(pointer.x()) - m_ruler2->position.x()) <= rulerReach) {
            m_draggingRuler2 = true;
            QWidget::mousePressEvent(event);
            return;
        }
    }
    // Tested before focus and panning: a press on a mark is used up by the comment prompt and must
    // not also start a drag.
    if (commentOnMark(pointer)) {
        event->accept();
        return;
    }
    setFocus(Qt::OtherFocusReason);
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    if (event->button() == Qt::LeftButton) {
        m_lastMousePos = pointer;
        if (!control)
            m_kinetic.hold(true);
    } else if (event->button() == Qt::RightButton) {
        // Only a graph without a station key zooms to its rulers on the right button; a station
        // graph opens its settings instead, unless Ctrl is held.
        if (m_stationKey.isEmpty()) {
            zoomToRulers(pointer);
        } else {
            m_lastMousePos = pointer;
            if (!control) {
                m_kinetic.hold(false);
                openStationSettings();
            }
        }
    }
    event->accept();
}

// The early return matters: refreshPixmap repaints the whole graph, and pan comes through here on
// every step, mostly with nothing to hide.
void TrendArea::hideBox(ValueBox &box)
{
    if (!box.visible)
        return;
    box.visible = false;
    refreshPixmap();
}

void TrendArea::hideHoverBoxes()
{
    hideBox(*m_valueBox);
    hideBox(*m_eventBox);
}

void TrendArea::openStationSettings()
{
    if (!hasTrendWriteRight()) {
        // Said, not swallowed: the press would otherwise look broken.
        QMetaObject::invokeMethod(
            this,
            [this] {
                QMyMessageBox::warning(this, tr("Graph settings"),
                                       tr("You have no right to change the graph settings."));
            },
            Qt::QueuedConnection);
        return;
    }
    // A key that is not a decimal number gives station 0. The launch is queued so that the press
    // handler returns first, and with this as context the call is dropped if the area is gone by
    // then.
    const int station = m_stationKey.toInt(nullptr, 10);
    QMetaObject::invokeMethod(
        this, [this, station] { launchTrendSettings(station); }, Qt::QueuedConnection);
}

// True means a mark was hit, whether or not a comment was saved, and tells the press handler to
// stop. The first visible curve in list order with a mark under the pointer gets the prompt; the
// others are not asked.
bool TrendArea::commentOnMark(const QPoint &pointer)
{
    if (!m_showEvents || !m_eventStrip.contains(pointer) || !hasTrendWriteRight())
        return false;
    const QList<Trend *> snapshot = m_trends;
    for (Trend *curve : snapshot) {
        TrendSample sample;
        if (!curve || !curve->visible || !curve->validationMarkAt(m_eventStrip, pointer, sample))
            continue;
        // The prompt waits for the user while other events go on, so the area may be deleted
        // before it returns. Past this point members may be touched only after a check of alive.
        const QPointer<TrendArea> alive(this);
        QString comment = sample.comment;
        const bool confirmed =
            Prompter::instance().text(nullptr, tr("Enter comment"), tr("Comment"), &comment);
        // The area is gone: leave without reading a member. True still stops the press handler
        // before it uses the area.
        if (!alive)
            return true;
        // The corrections payload has no escape for ";" and "|" and travels as Latin-1; a
        // comment the server holds and nobody changed goes back as it is.
        const QString refusal =
            confirmed && comment != sample.comment
                ? fieldcheck::check(fieldcheck::Rule::text(tr("Comment"), fieldtable::longestText),
                                    comment)
                : QString();
        if (!refusal.isEmpty()) {
            // The curve may have left the list during the prompt, so the else branch tests
            // m_trends.contains before it uses the pointer. The sample takes the new comment only
            // once sendSampleComment has reported success; a refused or unsent text leaves the
            // curve as it was.
            QMyMessageBox::warning(this, tr("Enter comment"),
                                   refusal + QLatin1Char('\n') + tr("The comment was not saved."));
        } else if (confirmed && m_trends.contains(curve) &&
                   sendSampleComment(curve->lokRef(), curve->trendRef(), sample, comment)) {
            sample.comment = comment;
            curve->setSampleComment(sample);
        }
        // Checked again because the warning above waits for the user too.
        if (alive)
            hideBox(*m_eventBox);
        return true;
    }
    return false;
}

// Makes the stretch between the rulers the new period. With a plot 600 pixels wide over 3600
// seconds a pixel is 6 seconds: rulers 150 and 450 pixels from the left edge give a period from
// 900 to 2700 seconds after the old begin.
void TrendArea::zoomToRulers(const QPoint &pointer)
{
    if (!m_rulersVisible || !m_periodBegin.isValid() || !m_periodEnd.isValid())
        return;
    const QRectF plot = m_ruler1->plotRect;
    const double x1 = m_ruler1->position.x();
    const double x2 = m_ruler2->position.x();
    // The pointer must lie between the rulers. With ruler 1 to the right of ruler 2 no x passes
    // this test, so an inverted period cannot come out of it.
    if (pointer.x() < x1 || pointer.x() > x2 || !plot.contains(QPointF(pointer)))
        return;
    const qint64 span = m_periodBegin.secsTo(m_periodEnd);
    const auto width = qint64(plot.width());
    // Both times are reckoned from the old begin, so they are held in locals until both are known;
    // assigning m_periodBegin first would shift t2.
    const QDateTime t1 = timeAtOffset(span, width, x1 - plot.left(), m_periodBegin);
    const QDateTime t2 = timeAtOffset(span, width, x2 - plot.left(), m_periodBegin);
    m_periodBegin = t1;
    m_periodEnd = t2;
    // The rulers move to the plot's edges, where they mark the same two moments on the new scale.
    m_ruler1->setPosition(plot.topLeft());
    m_ruler2->setPosition(QPointF(plot.left() + plot.width(), plot.top()));
    setNewDates(m_periodBegin, m_periodEnd);
    refreshPixmap();
    m_owner.setNewDates(m_periodBegin, m_periodEnd);
}

void TrendArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pointer = event->pos();
    if (m_rulersVisible && (m_draggingRuler1 || m_draggingRuler2)) {
        (m_draggingRuler1 ? m_ruler1 : m_ruler2)->setPosition(pointer);
        updateRulers();
        refreshPixmap();
        return;
    }
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        if (m_kinetic.isDragging()) {
            // Last position minus present one: a move from x = 300 to 310 gives −10, which with a
            // positive ratio in pan shifts the period to earlier times, so the graph follows the
            // pointer.
            const QPointF delta(m_lastMousePos - pointer);
            m_kinetic.drag(delta);
            panBy(delta);
        } else {
            hover(pointer);
        }
    }
    // Kept up to date even while Ctrl suspends panning and hovering; otherwise the first move
    // after Ctrl is let go would pan by the whole distance covered meanwhile.
    m_lastMousePos = pointer;
    event->accept();
}

void TrendArea::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pointer = event->pos();
    // Both flags are cleared for any button, so a ruler drag cannot outlive the release.
    m_draggingRuler1 = false;
    m_draggingRuler2 = false;
    if (event->button() == Qt::LeftButton) {
        if (m_kinetic.isDragging()) {
            // The last stretch is panned with finishing set, which hands the period to
            // setNewDates, before release decides whether a coast follows.
            finishPan(QPointF(m_lastMousePos - pointer));
            if (!m_kinetic.release()) {
                event->accept(); // the pointer rested: no coast
                return;
            }
        } else {
            setNewDates(m_periodBegin, m_periodEnd);
        }
    }
    m_lastMousePos = pointer;
    event->accept();
}

void TrendArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends this event in place of the second press, so focus and last position are taken here
    // as well. The drag is cancelled so that the zoom is not followed by a pan.
    setFocus(Qt::OtherFocusReason);
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_lastMousePos = event->pos();
    m_kinetic.cancelDrag();
    zoomIn();
}

// Hover boxes.

void TrendArea::hover(const QPoint &pointer)
{
    // In the plot the value box follows the curve under the pointer, in the event strip the event
    // box follows the validation mark; entering one hides the other's box. The loops do not stop
    // at the first hit, so where curves cross, the last one in the list supplies the text.
    const QRect plot(QPoint(m_marginLeft, m_marginTop),
                     QPoint(width() - 1 - m_marginRight, height() - 1 - m_marginBottom));
    const QList<Trend *> snapshot = m_trends;
    if (plot.contains(pointer)) {
        hideBox(*m_eventBox);
        bool hit = false;
        for (const Trend *curve : snapshot) {
            TrendSample sample;
            if (!curve || !curve->visible || !curve->hitTest(pointer) ||
                !curve->nearestSample(pointer, sample))
                continue;
            const QString value =
                QString::asprintf("%.*f", curve->decimals(), double(sample.value));
            QString text;
            // Three forms: a sample without a valid stamp shows its value alone, an analogue one
            // with a unit shows stamp, value and unit, and the rest show stamp and value.
            if (!sample.stamp.isValid()) {
                text = QStringLiteral("%1: %2").arg(tr("Value"), value);
            } else if (!curve->digital && !curve->unit().isEmpty()) {
                text = QStringLiteral("%1\n%2: %3 %4")
                           .arg(sample.stamp.toString(hoverStampFormat), tr("Value"), value,
                                curve->unit());
            } else {
                text = QStringLiteral("%1\n%2: %3")
                           .arg(sample.stamp.toString(hoverStampFormat), tr("Value"), value);
            }
            m_valueBox->setText(text);
            m_valueBox->setPosition(pointer);
            hit = true;
        }
        m_valueBox->visible = hit;
        refreshPixmap();
        return;
    }
    if (!m_showEvents || !m_eventStrip.contains(pointer))
        return;
    hideBox(*m_valueBox);
    bool marked = false;
    for (const Trend *curve : snapshot) {
        TrendSample sample;
        if (!curve || !curve->visible || !curve->validationMarkAt(m_eventStrip, pointer, sample))
            continue;
        // Set before the text is known: a mark with an empty tooltip still counts as found and
        // does not hide the box.
        marked = true;
        QString text;
        curve->sampleToolTip(sample, text);
        if (text.isEmpty())
            continue;
        m_eventBox->setText(text);
        m_eventBox->setPosition(pointer);
        m_eventBox->visible = true;
    }
    if (!marked)
        m_eventBox->visible = false;
    refreshPixmap();
}

// Panning.

void TrendArea::kineticTimerEvent()
{
    // The first callback applies a step without finishing, so only the second one hands the period
    // to the area's own setNewDates.
    m_kinetic.tick([this](const QPointF &step) { panBy(step); },
                   [this] { setNewDates(m_periodBegin, m_periodEnd); });
}

void TrendArea::panBy(const QPointF &delta)
{
    pan(delta, false);
}

void TrendArea::finishPan(const QPointF &delta)
{
    pan(delta, true);
}

// Moves the period by the horizontal part of delta and the value ranges by the vertical part, each
// unless its axis is locked. While finishing is false the area only updates viewport and rulers;
// with it true setNewDates gets the period. The owner hears of the dates either way.
void TrendArea::pan(const QPointF &delta, bool finishing)
{
    hideHoverBoxes();
    const QPoint pixels = m_kinetic.wholePixels(delta);
    if (!m_lockPanX) {
        if (m_periodBegin.isValid() && m_periodEnd.isValid()) {
            // An empty or inverted period has no ratio: it becomes a day.
            if (!(m_periodBegin < m_periodEnd)) {
                m_periodEnd = m_periodBegin.addDays(1);
                updateViewport();
            }
            double ratio = 0.0;
            if (plotpanning::timeRatio(m_periodBegin.secsTo(m_periodEnd), width(), finishing,
                                       ratio)) {
                // Both ends move by the same whole seconds, so the span stays: at 6 seconds per
                // pixel, −10 pixels is −60 seconds. The cast drops the fraction, so 3 pixels at
                // 0.5 give 1 second.
                const auto seconds = qint64(pixels.x() * ratio);
                m_periodBegin = m_periodBegin.addSecs(seconds);
                m_periodEnd = m_periodEnd.addSecs(seconds);
                updateViewport();
            }
        }
        if (finishing)
            setNewDates(m_periodBegin, m_periodEnd);
        else
            updateRulers();
        m_owner.setNewDates(m_periodBegin, m_periodEnd);
    }
    if (!m_lockPanY && pixels.y() != 0) {
        const QList<Trend *> snapshot = m_trends;
        for (Trend *curve : snapshot) {
            float min = 0.0F;
            float max = 0.0F;
            if (curve && curveranges::shift(*curve, height(), pixels.y(), min, max))
                reportRange(*curve, min, max);
        }
        // With the time axis locked none of the viewport or ruler calls above ran, so the repaint
        // is asked for here. It is posted after the range reports and, within one thread,
        // delivered after them.
        if (m_lockPanX)
            QMetaObject::invokeMethod(this, &TrendArea::refreshPixmap, Qt::QueuedConnection);
    }
}

// Keys.

void TrendArea::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Taken without effect, so they reach neither the kinetic keys nor the owner.
    if (key == Qt::Key_Plus || key == Qt::Key_Minus) {
        event->accept();
        return;
    }
    if (m_kinetic.pressKey(key, event->isAutoRepeat(), event->modifiers())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
    event->accept(); // keys stop here, not at the owner
}

void TrendArea::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
    m_kinetic.releaseKey(event->key(), event->isAutoRepeat(), event->modifiers());
}

// Value zooms.

void TrendArea::zoomIn()
{
    zoomValues(true);
}

void TrendArea::zoomOut()
{
    zoomValues(false);
}

// Changes value ranges only, never the period. A curve for which curveranges::zoom returns false
// is not reported and keeps its range.
void TrendArea::zoomValues(bool in)
{
    hideHoverBoxes();
    const QList<Trend *> snapshot = m_trends;
    for (Trend *curve : snapshot) {
        float min = 0.0F;
        float max = 0.0F;
        if (curve && curveranges::zoom(*curve, in, min, max))
            reportRange(*curve, min, max);
    }
    refreshPixmap();
}

// The final false tells the owner that the range is now set by hand, not by auto scaling.
void TrendArea::reportRange(const Trend &curve, float min, float max)
{
    m_owner.changeTrendMinMax(curve.nr, minMaxText(min, curve.decimals()),
                              minMaxText(max, curve.decimals()), false);
}

// Puts each curve back to the range in its settings record if that record matches and is not
// auto-scaled; otherwise the curve gets an automatic range, a lane for digital curves and a nice
// scale for the rest.
void TrendArea::zoomReset()
{
    hideHoverBoxes();
    const QList<Trend *> snapshot = m_trends;
    for (Trend *curve : snapshot) {
        if (!curve)
            continue;
        float min = 0.0F;
        float max = 1.0F;
        bool autoScale = true;
        const auto record = m_settingsRecords.constFind(curve->nr);
        const bool matched = record != m_settingsRecords.cend() &&
                             trendconfigtext::storedRange(*curve, *record, min, max, autoScale);
        if (matched && !autoScale) {
            curve->setAutoNominal(false);
            curve->setMinMax(min, max);
        } else {
            // storedRange may have written to both before the record was turned down, so the
            // automatic branch starts again from 0 to 1.
            min = 0.0F;
            max = 1.0F;
            curve->setAutoNominal(true);
            if (curve->digital) {
                // Clamped before the conversion: a count of −1 would turn into a huge unsigned
                // number.
                curve->digitalLane(min, max, unsigned(qMax(0, m_laneCount)), m_laneGap);
            } else {
                int steps = 0;
                curve->niceScale(min, max, steps);
            }
            curve->setMinMax(min, max);
            // Read back so that the owner is told the range the curve now holds rather than the
            // one asked for.
            curve->getMinMax(min, max);
        }
        m_owner.changeTrendMinMax(curve->nr, minMaxText(min, curve->decimals()),
                                  minMaxText(max, curve->decimals()), curve->autoNominal);
    }
    refreshPixmap();
}
