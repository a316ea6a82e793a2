// Copyright (c) Vistrel developers
#include "trend/trendrequestplanner.h"

namespace trendrequests {

namespace {
// Works out which ranges of which curves to ask the server for, and writes each as a filter list.
// plan widens the period by half its span on each side, compares that with what each curve holds,
// and passes each missing range through groupBy and filter. It keeps no state: the caller must
// hand back the returned span and its width as the last ones next time.
constexpr qint64 secondsPerDay = 86400;
constexpr qint64 widestViewportDays = 31;
const QString stampFormat = QStringLiteral("yyyyMMddHHmmss");
} // namespace

QStringList filter(const QString &trendRef, const QDateTime &begin, const QDateTime &end,
                   const QString &groupBy)
{
    return {QLatin1String("TrendRef|") + trendRef,
            QLatin1String("BeginDate|") + begin.toString(stampFormat),
            QLatin1String("EndDate|") + end.toString(stampFormat),
            QLatin1String("GroupBy|") + groupBy, QLatin1String("TrendNr|") + trendRef};
}

QString groupBy(int width, bool digital, bool reducedValues)
{
    if (digital || !reducedValues)
        return QStringLiteral("0");
    return QString::number(2 * qint64(width));
}

void viewport(const QDateTime &begin, const QDateTime &end, QDateTime &start, QDateTime &stop)
{
    qint64 span = begin.secsTo(end);
    // An empty or reversed period is handed back unwidened.
    if (span <= 0) {
        start = begin;
        stop = end;
        return;
    }
    // Whole days are compared, so 31 days and 23 hours is not yet capped, while 32 days counts as
    // 31.
    if (span / secondsPerDay > widestViewportDays)
        span = widestViewportDays * secondsPerDay;
    const qint64 half = span / 2;
    start = begin.addSecs(-half);
    stop = end.addSecs(half);
}

Plan plan(const Input &input)
{
    Plan result;
    const qint64 span = input.periodBegin.secsTo(input.periodEnd);
    result.span = span;
    result.reload = span != input.lastSpan || input.width != input.lastWidth;
    const qint64 half = span / 2; // toward zero, as the server's ranges always were
    const QDateTime leftStart = input.periodBegin.addSecs(-half);
    const QDateTime rightEnd = input.periodEnd.addSecs(half);
    for (int i = 0; i < input.curves.size(); ++i) {
        const Curve &curve = input.curves.at(i);
        const QString reduction = groupBy(input.width, curve.digital, input.reducedValues);
        const auto ask = [&](const QDateTime &begin, const QDateTime &end) {
            result.requests.append({i, begin, end, filter(curve.trendRef, begin, end, reduction)});
        };
        // A full request stops at the period's end; the half span to the right is asked for only
        // once the curve holds a range.
        if (result.reload || !curve.holdsRange) {
            ask(leftStart, input.periodEnd);
            continue;
        }
        // For 10:00 to 12:00 the window is 09:00 to 13:00; a curve holding 09:30 to 12:00 asks for
        // 09:00 to 09:30 and 12:00 to 13:00. One that covers the window asks for nothing.
        if (leftStart < curve.first)
            ask(leftStart, curve.first);
        if (curve.last < rightEnd)
            ask(curve.last, rightEnd);
    }
    return result;
}

} // namespace trendrequests
