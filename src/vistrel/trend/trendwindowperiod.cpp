// Copyright (c) Vistrel developers
#include "trendwindowperiod.h"

#include "core/clock.h"
#include "rangeslider/doublerangeslider.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimeEdit>

namespace {
// Keeps three views of one period in step: the date and time edits, the range slider, and the plot
// behind the two hooks. A change made in a control is passed on to m_showInPlot and, where needed,
// to the other controls; setNewDates() only updates the controls. Slider values are days counted
// from the date in rangeStart, so that date must be right before a value is worked out. Signals
// are blocked where a written control would otherwise report the change as new input.
const QTime dayStart(0, 0, 0);
const QTime dayEnd(23, 59, 59);
const QLatin1String monthFormat("MMMM-yyyy");
constexpr int daysPerWeek = 7;

QDate firstOfMonth(const QDate &date)
{
    return {date.year(), date.month(), 1};
}

QDate lastOfMonth(const QDate &date)
{
    return {date.year(), date.month(), date.daysInMonth()};
}

QDateTime at(const QDate &date, const QTime &time)
{
    return {date, time};
}
} // namespace

TrendWindowPeriod::TrendWindowPeriod(const Controls &controls, PlotPeriod plotPeriod,
                                     ShowInPlot showInPlot, QObject *parent)
    : QObject(parent)
    , m_controls(controls)
    , m_plotPeriod(std::move(plotPeriod))
    , m_showInPlot(std::move(showInPlot))
{
    // Comes first, because the time edits below take their start values from this range: 00:00:00
    // and 23:59:59.
    resetRangeToCurrentMonth();
    const QSignalBlocker beginBlocker(m_controls.beginTime);
    const QSignalBlocker endBlocker(m_controls.endTime);
    m_controls.beginTime->setTime(m_rangeBegin.time());
    m_controls.endTime->setTime(m_rangeEnd.time());
}

QPair<QDateTime, QDateTime> TrendWindowPeriod::buttonPeriod(Button button, bool moving,
                                                            const QDateTime &now)
{
    const QDate today = now.date();
    switch (button) {
    case Button::Day:
        if (moving)
            return {at(today, dayStart), at(today, dayEnd)};
        // The only case that keeps the time of day: one day back from now. The other periods are
        // widened to whole days.
        return {now.addDays(-1), now};
    case Button::Week:
        if (moving) {
            // dayOfWeek() runs from 1 for Monday to 7 for Sunday. On Wednesday the 15th this goes
            // back 2 days to the 13th, and the week ends on Sunday the 19th.
            const QDate monday = today.addDays(1 - today.dayOfWeek());
            return {at(monday, dayStart), at(monday.addDays(daysPerWeek - 1), dayEnd)};
        }
        return {at(today.addDays(-daysPerWeek), dayStart), at(today, dayEnd)};
    case Button::Month:
        if (moving)
            return {at(firstOfMonth(today), dayStart), at(lastOfMonth(today), dayEnd)};
        // addMonths() falls back to the last day of a shorter month, so 31 May gives 30 April.
        return {at(today.addMonths(-1), dayStart), at(today, dayEnd)};
    case Button::Year:
        if (moving)
            return {at(QDate(today.year(), 1, 1), dayStart), at(QDate(today.year(), 12, 31), dayEnd)};
        return {at(today.addYears(-1), dayStart), at(today, dayEnd)};
    }
    return {};
}

QDate TrendWindowPeriod::sliderStart(const QDateTime &rangeBegin, const QDateTime &rangeEnd)
{
    // A range ending on 20 March gives 1 March of the year before. If the range begins later than
    // that, its own begin date is used, which need not be the first of a month.
    const QDate start = firstOfMonth(rangeEnd.date().addYears(-1));
    return start < rangeBegin.date() ? rangeBegin.date() : start;
}

void TrendWindowPeriod::resetRangeToCurrentMonth()
{
    const QDate today = Clock::instance().now().date();
    m_rangeBegin = at(firstOfMonth(today), dayStart);
    m_rangeEnd = at(lastOfMonth(today), dayEnd);
}

QDate TrendWindowPeriod::startDate() const
{
    return m_controls.rangeStart->date();
}

QDateTime TrendWindowPeriod::editedBegin() const
{
    return at(m_controls.beginDate->date(), m_controls.beginTime->time());
}

QDateTime TrendWindowPeriod::editedEnd() const
{
    return at(m_controls.endDate->date(), m_controls.endTime->time());
}

void TrendWindowPeriod::setEditedDates(const QDateTime &begin, const QDateTime &end)
{
    // Blocked, so that neither edit reports a change while the other still holds its old date.
    const QSignalBlocker beginBlocker(m_controls.beginDate);
    const QSignalBlocker endBlocker(m_controls.endDate);
    m_controls.beginDate->setDateTime(begin);
    m_controls.endDate->setDateTime(end);
}

// Shows a period in the edits and the slider without calling m_showInPlot, so it also suits a
// period that the plot already has.
void TrendWindowPeriod::setNewDates(const QDateTime &begin, const QDateTime &end)
{
    {
        const QSignalBlocker beginTimeBlocker(m_controls.beginTime);
        const QSignalBlocker endTimeBlocker(m_controls.endTime);
        setEditedDates(begin, end);
        m_controls.beginTime->setTime(begin.time());
        m_controls.endTime->setTime(end.time());
    }
    const QDate start = startDate();
    // Dates before the start sit at position 0. With a start on 1 March, the period 3 to 10 March
    // gives positions 2 and 9.
    const qint64 lower = start <= begin.date() ? start.daysTo(begin.date()) : 0;
    const qint64 upper = end.date() >= start ? start.daysTo(end.date()) : 0;
    const QSignalBlocker sliderBlocker(m_controls.slider);
    m_controls.slider->setPositions(double(lower), double(upper));
}

void TrendWindowPeriod::valuesChanged(double lower, double upper)
{
    // Slider values are days; a fraction of a day is dropped toward zero.
    const QDate start = startDate();
    // The slider knows only days, so the times of day come from the time edits. With a start on
    // the 1st, a lower value of 2.7 gives the 3rd.
    const QDateTime begin = at(start.addDays(qint64(lower)), m_controls.beginTime->time());
    const QDateTime end = at(start.addDays(qint64(upper)), m_controls.endTime->time());
    setEditedDates(begin, end);
    m_showInPlot(begin, end);
}

void TrendWindowPeriod::sliderReleased()
{
    valuesChanged(m_controls.slider->minimumPosition(), m_controls.slider->maximumPosition());
}

void TrendWindowPeriod::setTrendRange(const QDateTime &startDate, const QDateTime &endDate)
{
    // An invalid, empty or reversed range is replaced by the current month, so m_rangeBegin lies
    // before m_rangeEnd from here on.
    if (startDate.isValid() && endDate.isValid() && startDate < endDate) {
        m_rangeBegin = startDate;
        m_rangeEnd = endDate;
    } else {
        resetRangeToCurrentMonth();
    }
    const QDate start = sliderStart(m_rangeBegin, m_rangeEnd);
    // Open signals: a changed start month runs startRangeChanged first, and the range set
    // below then overrides the slider end it chose.
    m_controls.rangeStart->setDate(start);
    {
        const QSignalBlocker sliderBlocker(m_controls.slider);
        m_controls.slider->setRange(0, double(start.daysTo(m_rangeEnd.date())));
    }
    m_controls.rangeEnd->setText(m_rangeEnd.toString(monthFormat));
    QDateTime begin;
    QDateTime end;
    if (m_plotPeriod(begin, end))
        setNewDates(begin, end);
}

void TrendWindowPeriod::startRangeChanged(QDate start)
{
    const QDate lastMonth = firstOfMonth(m_rangeEnd.date());
    // The edits supply a period for the case that the hook has no plot to ask, which is why its
    // return value is not tested.
    QDateTime begin = editedBegin();
    QDateTime end = editedEnd();
    m_plotPeriod(begin, end);

    // A start outside the stored range is pulled back to the range's first or last month. The
    // write-back is blocked, as its signal would run this method again.
    if (start < m_rangeBegin.date() || start > lastMonth) {
        start = start < m_rangeBegin.date() ? firstOfMonth(m_rangeBegin.date()) : lastMonth;
        const QSignalBlocker blocker(m_controls.rangeStart);
        m_controls.rangeStart->setDate(start);
    }
    // One year on, cut to the stored end, then widened to the end of that month. From 1 March,
    // with data up to 20 March a year later, the slider ends on 31 March.
    QDate sliderEnd = start.addYears(1);
    if (sliderEnd > m_rangeEnd.date())
        sliderEnd = m_rangeEnd.date();
    sliderEnd = lastOfMonth(sliderEnd);
    m_controls.rangeEnd->setText(QDateTime(sliderEnd, dayStart).toString(monthFormat));
    {
        const QSignalBlocker sliderBlocker(m_controls.slider);
        m_controls.slider->setRange(0, double(start.daysTo(sliderEnd)));
    }

    bool moved = false;
    if (begin.date() < start) {
        // The period keeps its length and starts on the new start month.
        const qint64 shift = begin.date().daysTo(start);
        // With a new start of 1 May, the period 25 to 28 April shifts by 6 days to 1 to 4 May. The
        // times of day stay.
        begin.setDate(start);
        end = end.addDays(shift);
        const QSignalBlocker blocker(m_controls.beginDate);
        m_controls.beginDate->setDate(start);
        moved = true;
    }
    // Tested after the shift, which can push the end past the slider's last day. The end is then
    // cut and the period gets shorter.
    if (end.date() > sliderEnd) {
        end.setDate(sliderEnd);
        const QSignalBlocker blocker(m_controls.endDate);
        m_controls.endDate->setDate(sliderEnd);
        moved = true;
    }
    // An unchanged period is not sent to the plot again. setNewDates() counts from rangeStart,
    // which already holds the corrected start.
    if (moved) {
        m_showInPlot(begin, end);
        setNewDates(begin, end);
    }
    m_controls.slider->setValues(double(start.daysTo(begin.date())),
                                 double(start.daysTo(end.date())));
}

void TrendWindowPeriod::beginDateChanged(const QDateTime &date)
{
    // The slider's lower value follows only when setBeginDateMovesSlider() turned this on; the
    // plot gets the new date either way.
    if (m_beginDateMovesSlider) {
        const QSignalBlocker sliderBlocker(m_controls.slider);
        const QDate start = startDate();
        m_controls.slider->setMinimumValue(start < date.date() ? double(start.daysTo(date.date()))
                                                               : 0.0);
    }
    m_showInPlot(at(date.date(), m_controls.beginTime->time()), editedEnd());
}

void TrendWindowPeriod::endDateChanged(const QDateTime &date)
{
    {
        // Counted from the start month, as every other slider value is.
        const QSignalBlocker sliderBlocker(m_controls.slider);
        const QDate start = startDate();
        m_controls.slider->setMaximumValue(start < date.date() ? double(start.daysTo(date.date()))
                                                               : 0.0);
    }
    // Only the day of `date` counts; the time of day is taken from the time edit.
    m_showInPlot(editedBegin(), at(date.date(), m_controls.endTime->time()));
}

void TrendWindowPeriod::beginTimeChanged(const QTime &time)
{
    // The new time comes from the argument, the rest from the edits. The slider counts whole days,
    // so a change of time does not move it.
    m_showInPlot(at(m_controls.beginDate->date(), time), editedEnd());
}

void TrendWindowPeriod::endTimeChanged(const QTime &time)
{
    m_showInPlot(editedBegin(), at(m_controls.endDate->date(), time));
}
