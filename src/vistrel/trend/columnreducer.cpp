// Copyright (c) Vistrel developers
#include "trend/columnreducer.h"

#include <cmath>

ColumnReducer::ColumnReducer(QVector<QPointF> *out, double pixelsPerUnit)
    : m_out(out)
    , m_scale(pixelsPerUnit > 0.0 && std::isfinite(pixelsPerUnit) ? pixelsPerUnit : 1.0)
{}

ColumnReducer::~ColumnReducer()
{
    finish();
}

qint64 ColumnReducer::column(double x) const
{
    // Saturated: a column far beyond the int64 range is as good as its edge.
    constexpr double edge = 9.0e18;
    return qint64(qBound(-edge, std::floor(x * m_scale), edge));
}

void ColumnReducer::add(const QPointF &point)
{
    if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
        return;
    const qint64 column = this->column(point.x());
    if (m_count > 0 && column != m_column)
        finish();
    m_last = point;
    if (m_count == 0) {
        m_column = column;
        m_first = m_low = m_high = point;
        m_lowAt = m_highAt = 0;
        m_count = 1;
        return;
    }
    if (point.y() > m_low.y()) {
        m_low = point;
        m_lowAt = m_count;
    }
    if (point.y() < m_high.y()) {
        m_high = point;
        m_highAt = m_count;
    }
    ++m_count;
}

void ColumnReducer::finish()
{
    if (m_count == 0)
        return;
    m_out->append(m_first);
    // The two extremes in the order they came, each once, and neither when it is the first or
    // the last point itself.
    const int lastAt = m_count - 1;
    const bool lowFirst = m_lowAt <= m_highAt;
    const int at[] = {lowFirst ? m_lowAt : m_highAt, lowFirst ? m_highAt : m_lowAt};
    const QPointF points[] = {lowFirst ? m_low : m_high, lowFirst ? m_high : m_low};
    int written = 0;
    for (int i = 0; i < 2; ++i) {
        if (at[i] > written && at[i] < lastAt) {
            m_out->append(points[i]);
            written = at[i];
        }
    }
    if (lastAt > 0)
        m_out->append(m_last);
    m_count = 0;
}
