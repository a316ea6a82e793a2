// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>

/// The slide show of saved graphs both trend windows share: stepping through the graph list,
/// wrapping round, and counting the seconds a graph stays (its interval plus one tick).
class TrendWindowSlideShow
{
public:
    static constexpr int defaultSeconds = 5;
    static constexpr int shortestSeconds = 1;
    static constexpr int longestSeconds = 60;

    /// The graph after `current`; the first for a name the list lacks; "" for an empty list.
    static QString next(const QStringList &graphs, const QString &current);
    /// The graph before `current`; the first for a name the list lacks; "" for an empty list.
    static QString previous(const QStringList &graphs, const QString &current);

    int seconds() const { return m_seconds; }
    void setSeconds(int seconds) { m_seconds = seconds; }
    int tick() const { return m_tick; }
    void restart() { m_tick = 0; }
    /// One second passed: true when the next graph is due (the count starts again).
    bool advance();

private:
    int m_seconds = defaultSeconds;
    int m_tick = 0;
};
