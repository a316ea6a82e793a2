// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

/// What a plot area asks the server for when its visible period changes: after a pan only the
/// sides that its curves do not hold yet, after a zoom, a resize or another choice of reduced
/// values everything again, half a span before the period up to its end; a long range in
/// pieces. Pure functions of the
/// period, the width, the held ranges and the flags, so that the rules are tested alone.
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

/// The longest range one request asks for (days): a longer one goes in pieces, so that the
/// answers come piece by piece and the progress moves while a long period loads.
constexpr qint64 widestRequestDays = 31;

/// One request's part of a range: its begin, its end and its share of the reduction.
struct Piece
{
    QDateTime begin;
    QDateTime end;
    QString groupBy;
};

/// The range from `begin` to `end` in consecutive pieces of at most `widestRequestDays`, oldest
/// first, each asking for its share of the `groupBy` groups (at least 2), so that the pieces
/// together bring as many samples as the whole range would; "0" (no reduction) stays "0". A
/// range of at most that many days, or an empty or inverted one, is one piece.
QVector<Piece> pieces(const QDateTime &begin, const QDateTime &end, const QString &groupBy);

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
