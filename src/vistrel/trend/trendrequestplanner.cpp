// Copyright (c) Vistrel developers
#include "trend/trendrequestplanner.h"

#include <algorithm>

namespace trendrequests {

namespace {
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

QVector<Piece> pieces(const QDateTime &begin, const QDateTime &end, const QString &groupBy)
{
    constexpr qint64 widest = widestRequestDays * secondsPerDay;
    const qint64 span = begin.secsTo(end);
    if (span <= widest)
        return {{begin, end, groupBy}};
    const qint64 groups = groupBy.toLongLong();
    const qint64 count = (span + widest - 1) / widest;
    QVector<Piece> result;
    result.reserve(int(count));
    for (QDateTime from = begin; from < end;) {
        const QDateTime to = from.secsTo(end) > widest ? from.addSecs(widest) : end;
        QString share = groupBy;
        if (groups > 0) {
            constexpr qint64 fewestGroups = 2;
            const qint64 seconds = from.secsTo(to);
            share = QString::number(std::max(fewestGroups, (groups * seconds + span - 1) / span));
        }
        result.append({from, to, share});
        from = to;
    }
    return result;
}

void viewport(const QDateTime &begin, const QDateTime &end, QDateTime &start, QDateTime &stop)
{
    qint64 span = begin.secsTo(end);
    if (span <= 0) {
        start = begin;
        stop = end;
        return;
    }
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
            for (const Piece &piece : pieces(begin, end, reduction))
                result.requests.append(
                    {i, piece.begin, piece.end,
                     filter(curve.trendRef, piece.begin, piece.end, piece.groupBy)});
        };
        if (result.reload || !curve.holdsRange) {
            ask(leftStart, input.periodEnd);
            continue;
        }
        if (leftStart < curve.first)
            ask(leftStart, curve.first);
        if (curve.last < rightEnd)
            ask(curve.last, rightEnd);
    }
    return result;
}

} // namespace trendrequests
