// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>

/// Where the analysis player stands in its period: the period rounded down to the step, the
/// position in minutes from its begin and the moment that position stands for. Moves stop at
/// the period's ends, which stand for its begin and end exactly.
class AnalysisCursor
{
public:
    /// Rounds `begin` and `end` down to `step` (minutes, at least 1) and stands at the begin.
    void setPeriod(const QDateTime &begin, const QDateTime &end, int step);
    /// Moves by `steps` steps (negative: back), clamped to the period. Answers false, changing
    /// nothing, when it already stands at the end it would move toward.
    bool moveBy(int steps);
    /// Stands at `minutes` from the begin, as the slider sets it.
    void moveTo(int minutes);
    bool atEnd() const { return m_position >= range(); }

    const QDateTime &begin() const { return m_begin; }
    const QDateTime &end() const { return m_end; }
    const QDateTime &current() const { return m_current; }
    /// Minutes from the begin, 0 to `range`.
    int position() const { return m_position; }
    /// Minutes from the begin to the end; 0 without a whole period.
    int range() const;
    int step() const { return m_step; }

private:
    QDateTime m_begin;
    QDateTime m_end;
    QDateTime m_current;
    int m_step = 1;
    int m_position = 0;
};
