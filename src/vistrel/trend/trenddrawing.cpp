// Copyright (c) Vistrel developers
// Drawing a trend curve and its validation marks.
#include "trend/trend.h"

#include "core/timeunits.h"
#include "trend/columnreducer.h"

#include <QPainter>
#include <QPolygonF>
#include <QSet>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using DayView = TrendSampleStore::DayView;

// Paints one trend curve from the day-keyed sample store, and the strip of ticks for its invalid
// and corrected samples. A drawing object lives for a single call: its build step collects a
// lead-in point, the samples of the period and a tail point, in that order, and its paint step
// then draws line, markers and overlay. Points pass through a column reducer tied to the painter's
// scale, so building and painting need the same painter transform. Digital steps and the overlay
// work from the point added last. Both entry points replace the painter's clip and leave clipping
// off.
constexpr double dotRadius = 2.0;
constexpr double overlayWidth = 6.0;
constexpr int overlayDarkness = 200; // half the brightness
constexpr int monthDays = 100;       // day keys are yyyyMMdd

const QColor invalidTickColor(255, 0, 0);
const QColor correctedTickColor(0, 133, 173);

QPen plainPen(const QColor &color)
{
    QPen pen(QBrush(color, Qt::SolidPattern), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // Cosmetic keeps the line one device pixel wide whatever the painter's scale.
    pen.setCosmetic(true);
    return pen;
}

int secondOfDay(const QTime &time)
{
    // The division drops the milliseconds: 00:01:05.900 gives 65.
    return time.msecsSinceStartOfDay() / timeunits::msPerSecond;
}

// Device pixels per unit across: a column of the reduction is one device pixel, also on paper.
double horizontalScale(const QPainter *painter)
{
    const QTransform transform = painter->combinedTransform();
    // The length of the mapped unit vector along x, so a rotated page counts too: m11 = 0 and m12
    // = 2 give 2. A transform that collapses x falls back to 1.
    const double scale = std::hypot(transform.m11(), transform.m12());
    return scale > 0.0 ? scale : 1.0;
}

// The device pixel of a coordinate, saturated at the int range: a point far off the plot only
// needs a pixel of its own (it is clipped away).
qint32 devicePixel(double coordinate)
{
    // Converting a double outside the int range is undefined, so the bounds apply before the cast.
    // NaN has to be kept out by the caller.
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    return qint32(qBound(lowest, std::floor(coordinate), highest));
}

} // namespace

/// One call of `Trend::drawCurve`: builds the curve, its markers and overlay from the store,
/// through a column reducer, and paints them.
class Trend::CurveDrawing
{
public:
    // Members are initialised in the order of their declaration: m_points has to exist before the
    // reducer takes its address, and m_beginMs before m_lastDrawnMs copies it. Only a reference to
    // the curve is kept, so the curve must outlive the drawing.
    CurveDrawing(Trend &curve, const QPainter *painter)
        : m_curve(curve)
        , m_transform(painter->combinedTransform())
        , m_reducer(&m_points, horizontalScale(painter))
        , m_beginMs(curve.dataBegin.toMSecsSinceEpoch())
        , m_endMs(curve.dataEnd.toMSecsSinceEpoch())
        , m_lastDrawnMs(m_beginMs)
    {}

    // The lead-in must come first for the line to start at the left edge, and tail() searches on
    // from the sample that ordinaryPoints() drew last. finish() closes the reduction before
    // paint() reads m_points.
    void build()
    {
        leadIn();
        ordinaryPoints();
        tail();
        m_reducer.finish();
    }

    // Expects build() to have run. Markers cover the line, and the overlay covers both. Clip, pen
    // and brush are not restored, so a caller that needs its own must set them again.
    void paint(QPainter *painter)
    {
        painter->setClipRect(m_curve.plotRect, Qt::ReplaceClip);
        painter->setPen(plainPen(m_curve.color()));
        painter->drawPolyline(m_points.constData(), m_points.size());
        if (m_curve.showDataPoints) {
            for (const QPointF &marker : qAsConst(m_markers))
                m_curve.drawDataPoint(painter, marker);
        }
        if (m_curve.showInvalidData && !m_overlay.isEmpty()) {
            // This pen is not cosmetic, so the hatched overlay grows with the painter's scale,
            // unlike the line of the curve.
            painter->setPen(
                QPen(QBrush(m_curve.color().darker(overlayDarkness), Qt::DiagCrossPattern),
                     overlayWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            QVector<QPointF> reduced;
            for (const QPolygonF &line : qAsConst(m_overlay)) {
                reduced.clear();
                {
                    // The reducer's scope ends before `reduced` is drawn, so whatever it still
                    // writes on destruction is in place by then.
                    ColumnReducer overlay(&reduced, horizontalScale(painter));
                    for (const QPointF &point : line)
                        overlay.add(point);
                }
                painter->drawPolyline(reduced.constData(), reduced.size());
            }
        }
        painter->setClipping(false);
    }

private:
    // At 60 seconds per pixel, a sample 90500 ms after the begin lands 90 / 60 = 1.5 units right
    // of the plot's left edge. Samples within the same second of the period share one x.
    double x(qint64 msecs) const
    {
        // Whole seconds from the period's begin, as the date-time difference counts them.
        return m_curve.plotRect.left() +
               double((msecs - m_beginMs) / timeunits::msPerSecond) / m_curve.secsPerPixel;
    }
    double y(float value) const { return m_curve.plotY(value); }

    // The last sample before the period: on the period's first day, else on an earlier day of
    // the same month.
    void leadIn()
    {
        // Day keys are built from local dates, so the begin has to be local before its key and
        // second of day are taken.
        const QDateTime begin = m_curve.dataBegin.toLocalTime();
        const int key = TrendSampleStore::dayKey(begin.date());
        const DayView first = m_curve.samplesByDay.day(key);
        int index = first.latestBefore(secondOfDay(begin.time()));
        DayView day = first;
        if (index == DayView::SameSecond)
            return;
        // The search goes back no further than the first of the month: 20240315 / 100 * 100 + 1 =
        // 20240301. On the first itself, key - 1 ends in 00 and names no day, but still works as
        // an upper bound; what it finds belongs to an earlier month and is refused.
        if (index == DayView::NoneBefore) {
            const int earlier = m_curve.samplesByDay.floorDayKey(key - 1);
            const int monthStart = key / monthDays * monthDays + 1;
            if (earlier == 0 || earlier < monthStart)
                return;
            day = m_curve.samplesByDay.day(earlier);
            index = 0;
        }
        // The index counts back from the last stored entry, which is why an earlier day simply
        // takes index 0.
        const TrendSampleStore::Entry &entry = day.stored()[day.count() - 1 - index];
        // Drawn at the left edge with the sample's own height, so the line enters the plot there
        // and not at the first sample of the period.
        addPoint(QPointF(m_curve.plotRect.left(), y(day.plottedValue(entry))));
        m_previousRawY = y(entry.value);
        addMarker(m_lastPoint);
    }

    void ordinaryPoints()
    {
        const int firstKey = TrendSampleStore::dayKey(m_curve.dataBegin.toLocalTime().date());
        const int lastKey = TrendSampleStore::dayKey(m_curve.dataEnd.toLocalTime().date());
        const TrendSampleStore &store = m_curve.samplesByDay;
        // Keys are plain integers, and 0 means that no further day holds samples. key + 1 need not
        // be a date, as after 20240131, because it is only the lower bound of the next search.
        for (int key = store.ceilingDayKey(firstKey); key != 0 && key <= lastKey;
             key = store.ceilingDayKey(key + 1)) {
            const DayView day = store.day(key);
            if (canThin(day))
                addOrderedDay(day);
            else
                addDay(day);
        }
    }

    // A day in time order is read a pixel column at a time: the first and last sample of the
    // column and its extremes, which the reducer would keep of all of them anyway.
    bool canThin(const DayView &day) const
    {
        // Steps, markers and the overlay need each sample, so any of them rules thinning out. The
        // scale must be positive and finite for columnEndMs() to find an end, and its searches
        // need time order. The answer is given per day, so one unordered day leaves the others
        // thinned.
        return !m_curve.digital && !m_curve.showDataPoints && !m_curve.showInvalidData &&
               m_curve.secsPerPixel > 0.0 && std::isfinite(m_curve.secsPerPixel) &&
               day.isTimeOrdered();
    }

    // Only for days that canThin() accepted. Markers, digital steps and m_previousRawY are left
    // out here, because the options that use them are off in that case.
    void addOrderedDay(const DayView &day)
    {
        const TrendSampleStore::Entry *stored = day.stored();
        int from = day.lowerBound(0, day.count(), m_beginMs);
        // Searching for m_endMs + 1 keeps a sample that lies exactly at the end of the period.
        const int to = day.lowerBound(from, day.count(), m_endMs + 1);
        int runLength = 1; // the next column likely holds as many samples as the last
        while (from < to) {
            const qint64 column = m_reducer.column(x(day.msecs(stored[from])));
            // Starting at from + 1 makes each pass take at least one entry, so the loop ends even
            // if a column holds a single sample.
            const int past = day.lowerBound(from + 1, to, columnEndMs(column), from + runLength);
            runLength = past - from;
            // The entries around the next column's end, which its search and extremes read:
            // asked for now, they arrive while this column is drawn.
            day.prefetchAround(past + runLength);
            DayView::Extreme smallest;
            DayView::Extreme largest;
            day.extremes(from, past, smallest, largest);
            const auto atEnd = [&](int position) {
                const TrendSampleStore::Entry &entry = stored[position];
                return DayView::Extreme{position, day.msecs(entry), day.plottedValue(entry)};
            };
            const bool smallestFirst = smallest.position <= largest.position;
            // In stored order, each once: the reducer keeps of these what it would keep of all.
            const DayView::Extreme points[] = {atEnd(from), smallestFirst ? smallest : largest,
                                               smallestFirst ? largest : smallest, atEnd(past - 1)};
            // Equal positions are always neighbours in the array, so comparing with the previous
            // one is enough. A column of entries 10 to 14 with its smallest at 10 and its largest
            // at 12 gives 10, 10, 12, 14 and draws 10, 12 and 14.
            int previous = -1;
            for (const DayView::Extreme &point : points) {
                if (point.position == previous)
                    continue;
                previous = point.position;
                addPoint(QPointF(x(point.msecs), y(point.value)));
            }
            // The last entry of the column is the latest one drawn, and tail() resumes from it.
            m_lastDrawnMs = points[3].msecs;
            from = past;
        }
    }

    // The first instant after the column: whole seconds from the period's begin whose x lies in
    // a later column.
    qint64 columnEndMs(qint64 column) const
    {
        const double left = m_curve.plotRect.left();
        const double spp = m_curve.secsPerPixel;
        // With left = 50, one pixel per unit and 60 seconds per pixel, column 52 ends at (53 - 50)
        // * 60 = 180 seconds after the begin.
        const double estimate = (double(column + 1) / m_reducer.pixelsPerUnit() - left) * spp;
        qint64 seconds = qMax<qint64>(0, qint64(std::ceil(estimate)));
        // Floating-point rounding can put the estimate a second off, so the reducer itself
        // decides: first step back while the second before is already past the column, then
        // forward while this one is still inside. With an infinite scale x would not grow and the
        // second loop would not end.
        while (seconds > 0 && m_reducer.column(left + double(seconds - 1) / spp) > column)
            --seconds;
        while (m_reducer.column(left + double(seconds) / spp) <= column)
            ++seconds;
        return m_beginMs + seconds * timeunits::msPerSecond;
    }

    // Reads the entries in stored order, which may differ from time order. The period is therefore
    // checked for each entry, and one past the end does not stop the loop.
    void addDay(const DayView &day)
    {
        const TrendSampleStore::Entry *stored = day.stored();
        for (int i = 0; i < day.count(); ++i) {
            const TrendSampleStore::Entry &entry = stored[i];
            const qint64 msecs = day.msecs(entry);
            if (msecs < m_beginMs || msecs > m_endMs)
                continue;
            addSample(x(msecs), day, entry, false);
            m_lastDrawnMs = msecs;
        }
    }

    // An ordinary point, or the tail (after its point the overlay step runs).
    void addSample(double x, const DayView &day, const TrendSampleStore::Entry &entry, bool tail)
    {
        const double y = this->y(day.plottedValue(entry));
        const double rawY = this->y(entry.value);
        // A digital value holds until the next sample: from (10, 80) to a sample at (14, 60) the
        // line first runs level to (14, 80), then straight to (14, 60). The first point of a curve
        // has nothing to hold and gets no step.
        if (m_curve.digital && m_hasPoint) {
            m_lastStep = QPointF(x, m_lastPoint.y());
            m_hasStep = true;
            addPoint(m_lastStep);
        }
        const bool invalid = m_curve.showInvalidData && (day.marks(entry) & DayView::InvalidMark);
        // Runs before the sample's point is added, so m_lastPoint is still the point before it,
        // from which the overlay has to start.
        if (m_curve.showInvalidData && !tail) {
            if (invalid) {
                extendOverlay(m_overlay, float(x), float(rawY), m_hasPoint, m_lastPoint,
                              m_previousRawY);
                m_invalidRun = true;
            } else if (m_invalidRun) {
                // The first valid sample after an invalid run ends it, and the overlay is drawn on
                // to that sample.
                m_invalidRun = false;
                if (!m_overlay.isEmpty())
                    m_overlay.last().append(QPointF(x, rawY));
            }
        }
        const QPointF point(x, y);
        addPoint(point);
        // A digital sample with an unchanged value falls on the corner of its own step and gets no
        // marker.
        if (!(m_hasStep && point == m_lastStep))
            addMarker(point);
        if (m_curve.showInvalidData && tail) {
            if (invalid) {
                extendOverlay(m_overlay, float(x), float(rawY), m_hasPoint, m_lastPoint,
                              m_previousRawY);
            } else if (m_invalidRun && !m_overlay.isEmpty()) {
                m_overlay.last().append(QPointF(x, rawY));
            }
        }
        // Set last, because the overlay code above still needs the height of the sample before.
        m_previousRawY = rawY;
    }

    // The first sample after the period: later on the day of the last drawn sample, else the
    // earliest stored of the next day that holds samples, up to the month's length ahead.
    void tail()
    {
        // A sample at the very end already carries the line to the edge. For an empty period
        // m_lastDrawnMs is still the begin, so the search starts on the begin's day.
        if (m_lastDrawnMs >= m_endMs)
            return;
        const QDateTime previous = QDateTime::fromMSecsSinceEpoch(m_lastDrawnMs, Qt::LocalTime);
        const QDateTime end = m_curve.dataEnd.toLocalTime();
        // With the end and the last drawn sample both on 10 March, the limit is 31 - 10 = 21 days
        // after the end, on 31 March.
        const QDateTime limit = end.addDays(end.date().daysInMonth() - previous.date().day());
        const TrendSampleStore &store = m_curve.samplesByDay;
        DayView day = store.day(TrendSampleStore::dayKey(previous.date()));
        // A negative position means that the day holds nothing after the end, also when it has no
        // samples at all.
        int position = day.firstStoredAfter(m_endMs);
        for (QDateTime cursor = previous; position < 0 && cursor <= limit;) {
            cursor = cursor.addDays(1);
            day = store.day(TrendSampleStore::dayKey(cursor.date()));
            position = day.firstStoredAfter(m_endMs);
        }
        if (position < 0)
            return;
        // The sample lies after the period but is placed at the period's end with its own height;
        // nothing is interpolated.
        addSample(x(m_endMs), day, day.stored()[position], true);
    }

    // Step corners come through here too, so m_lastPoint may be a corner and not a sample.
    void addPoint(const QPointF &point)
    {
        m_reducer.add(point);
        m_lastPoint = point;
        m_hasPoint = true;
    }

    void addMarker(const QPointF &point)
    {
        if (!m_curve.showDataPoints)
            return;
        // Markers are compared in device pixels, since samples closer than that would only paint
        // over each other. Positions that are not finite must stop here, because devicePixel()
        // cannot take NaN.
        const QPointF device = m_transform.map(point);
        if (!std::isfinite(device.x()) || !std::isfinite(device.y()))
            return;
        // Both halves go through quint32 first, so a negative y does not spill its sign into the x
        // half: x = 3 and y = -1 give 0x00000003FFFFFFFF.
        const quint64 pixel = (quint64(quint32(devicePixel(device.x()))) << 32) |
                              quint32(devicePixel(device.y()));
        if (m_markedPixels.contains(pixel))
            return;
        m_markedPixels.insert(pixel);
        m_markers.append(point);
    }

    Trend &m_curve;
    const QTransform m_transform;
    QVector<QPointF> m_points;
    ColumnReducer m_reducer;
    const qint64 m_beginMs;
    const qint64 m_endMs;
    qint64 m_lastDrawnMs;
    // Height of the stored value of the latest sample, without any correction; the overlay follows
    // it where the line follows the plotted value.
    double m_previousRawY = 0.0;
    bool m_hasPoint = false;
    QPointF m_lastPoint;
    bool m_hasStep = false;
    QPointF m_lastStep;
    // True from an invalid sample until the next valid one within the period.
    bool m_invalidRun = false;
    QList<QPolygonF> m_overlay;
    QVector<QPointF> m_markers;
    QSet<quint64> m_markedPixels;
};

void Trend::drawCurve(QPainter *painter)
{
    // Returns before the painter is touched, so its clip and pen stay as they were.
    if (samplesByDay.isEmpty() || !visible || dataEnd < dataBegin)
        return;
    CurveDrawing drawing(*this, painter);
    drawing.build();
    drawing.paint(painter);
}

void Trend::addInvalidPoint(QList<QPolygonF> &overlay, const TrendSample &sample, bool useCorrected,
                            const QVector<QPointF> &curve, float x, double previousRawY) const
{
    // The corrected value counts only if it was asked for and the sample has one; otherwise the
    // stored value is used.
    const float value = useCorrected && !sample.correctedValue.isEmpty()
                            ? sample.effectiveValue(true)
                            : sample.value;
    extendOverlay(overlay, x, float(plotY(value)), !curve.isEmpty(),
                  curve.isEmpty() ? QPointF() : curve.last(), previousRawY);
}

// Adds one invalid sample to the overlay. With last = (10, 5), a previous raw height of 7 and a
// new point (12, 9), an empty overlay gets the line (10, 7) to (12, 9). The start takes its height
// from the raw value, since last.y() may show a corrected one.
void Trend::extendOverlay(QList<QPolygonF> &overlay, float x, float y, bool hasLast,
                          const QPointF &last, double previousRawY)
{
    const QPointF point{double(x), double(y)};
    if (overlay.isEmpty()) {
        QPolygonF line;
        line << (hasLast ? QPointF(last.x(), previousRawY) : point) << point;
        overlay.append(line);
        return;
    }
    // The current line goes on only if it ends at exactly the x of the last curve point. Otherwise
    // a new line starts at that x and the previous raw height.
    if (hasLast && !overlay.last().isEmpty() && overlay.last().last().x() == last.x()) {
        overlay.last().append(point);
        return;
    }
    QPolygonF line;
    line << QPointF(hasLast ? last.x() : point.x(), previousRawY) << point;
    overlay.append(line);
}

void Trend::drawValidationMarks(QPainter *painter, const QRect &strip)
{
    if (samplesByDay.isEmpty() || !visible || dataEnd < dataBegin)
        return;
    painter->setClipRect(strip, Qt::ReplaceClip);
    // A strip with rows 100 to 119 gives half = 10: invalid ticks cover rows 101 to 110, corrected
    // ones 118 up to 109.
    const int half = (strip.bottom() - strip.top() + 1) / 2;
    const qint64 beginMs = dataBegin.toMSecsSinceEpoch();
    const qint64 endMs = dataEnd.toMSecsSinceEpoch();
    const int firstKey = TrendSampleStore::dayKey(dataBegin.toLocalTime().date());
    const int lastKey = TrendSampleStore::dayKey(dataEnd.toLocalTime().date());
    // One tick of each kind per pixel column: a tick is a whole column of the strip's half.
    const int columns = qMax(0, strip.right() - strip.left() + 1);
    std::vector<bool> invalidDone(size_t(columns), false);
    std::vector<bool> correctedDone(size_t(columns), false);
    QVector<QLine> invalidTicks;
    QVector<QLine> correctedTicks;
    for (int key = samplesByDay.ceilingDayKey(firstKey); key != 0 && key <= lastKey;
         key = samplesByDay.ceilingDayKey(key + 1)) {
        const DayView day = samplesByDay.day(key);
        const TrendSampleStore::Entry *stored = day.stored();
        for (int i = 0; i < day.count(); ++i) {
            const int marks = day.marks(stored[i]);
            if (marks == DayView::NoMark)
                continue;
            const qint64 msecs = day.msecs(stored[i]);
            if (msecs < beginMs || msecs > endMs)
                continue;
            const double at =
                plotRect.left() + double((msecs - beginMs) / timeunits::msPerSecond) / secsPerPixel;
            // Written as a negated range so that NaN, from 0 / 0 at a zero scale, is skipped as
            // well. Infinity fails it too, and neither reaches the conversion to int below.
            if (!(at >= strip.left() && at < strip.left() + columns))
                continue; // outside the strip, clipped away (or no scale yet)
            const int x = int(at);
            const int column = x - strip.left();
            // The two kinds are tracked apart, so a column can show both ticks, from one sample or
            // from several.
            if ((marks & DayView::InvalidMark) && !invalidDone[size_t(column)]) {
                invalidDone[size_t(column)] = true;
                invalidTicks.append(QLine(x, strip.top() + 1, x, strip.top() + half));
            }
            if ((marks & DayView::CorrectedMark) && !correctedDone[size_t(column)]) {
                correctedDone[size_t(column)] = true;
                correctedTicks.append(QLine(x, strip.bottom() - 1, x, strip.bottom() - half));
            }
        }
    }
    if (!invalidTicks.isEmpty()) {
        painter->setPen(plainPen(invalidTickColor));
        painter->drawLines(invalidTicks);
    }
    // Drawn second, so the corrected colour wins in rows that both ticks cover.
    if (!correctedTicks.isEmpty()) {
        painter->setPen(plainPen(correctedTickColor));
        painter->drawLines(correctedTicks);
    }
    painter->setClipping(false);
}

void Trend::drawDataPoint(QPainter *painter, const QPointF &point)
{
    // Leaves its pen and brush on the painter, so a caller has to set its own before drawing
    // anything else.
    painter->setPen(m_color);
    painter->setBrush(QBrush(m_color, Qt::SolidPattern));
    painter->drawEllipse(
        QRectF(point.x() - dotRadius, point.y() - dotRadius, 2 * dotRadius, 2 * dotRadius));
}
