// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

/// What a plot area asks the server for when its visible period changes: after a pan only the
/// sides that its curves do not hold yet, after a zoom, a resize or another choice of reduced
/// values everything again, half a span before the period up to its end; one request per curve
/// and range, however long. Pure functions of the period, the width, the held ranges and the
/// flags, so that the rules are tested alone.
namespace trendrequests {

/// What the planner needs to know of one curve.
struct Curve
{
    QString trendRef;
    bool digital = false;
    /// The stamps of the earliest and latest sample held; only when both are known.
    bool holdsRange = false;
    QDateTime first;
    QDateTime last;
};

/// One data request: a range of one curve and the filter list that asks for it.
struct Request
{
    int curve = 0; ///< index into Input::curves
    QDateTime begin;
    QDateTime end;
    QStringList filter;
};

struct Input
{
    QDateTime periodBegin;
    QDateTime periodEnd;
    int width = 0;       ///< the plot area's width, pixels
    qint64 lastSpan = 0; ///< seconds of the period asked for last time
    int lastWidth = 0;   ///< the width then
    bool reducedValues = false;
    QVector<Curve> curves;
};

struct Plan
{
    QVector<Request> requests;
    /// The span or the width changed: every curve replaces its samples with the answers.
    bool reload = false;
    qint64 span = 0; ///< seconds of the period, to remember as the last span
};

Plan plan(const Input &input);

/// The filter list of one request: the reference, the range, the reduction and the reference
/// once more.
QStringList filter(const QString &trendRef, const QDateTime &begin, const QDateTime &end,
                   const QString &groupBy);
/// The reduction asked: two values per pixel column, or "0" for all samples of a digital curve
/// or while reduced values are off.
QString groupBy(int width, bool digital, bool reducedValues);

/// The period widened on both sides by half its span, the span counting at most 31 days.
void viewport(const QDateTime &begin, const QDateTime &end, QDateTime &start, QDateTime &stop);

} // namespace trendrequests
