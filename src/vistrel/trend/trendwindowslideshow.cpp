// Copyright (c) Vistrel developers
#include "trendwindowslideshow.h"

QString TrendWindowSlideShow::next(const QStringList &graphs, const QString &current)
{
    if (graphs.isEmpty())
        return {};
    const int index = graphs.indexOf(current);
    // An unknown name gives index -1 and takes the same branch as the last graph: among three
    // graphs, index 2 gives 3 >= 3 and wraps to the first.
    if (index < 0 || index + 1 >= graphs.size())
        return graphs.first();
    return graphs.at(index + 1);
}

QString TrendWindowSlideShow::previous(const QStringList &graphs, const QString &current)
{
    if (graphs.isEmpty())
        return {};
    const int index = graphs.indexOf(current);
    if (index < 0)
        return graphs.first();
    return index == 0 ? graphs.last() : graphs.at(index - 1);
}

bool TrendWindowSlideShow::advance()
{
    // With the default of 5 seconds, five calls raise the count to 5 and return false; the sixth
    // returns true.
    if (m_tick < m_seconds) {
        ++m_tick;
        return false;
    }
    m_tick = 0;
    return true;
}
