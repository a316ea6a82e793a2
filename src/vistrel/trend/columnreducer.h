// Copyright (c) Vistrel developers
#pragma once
#include <QPointF>
#include <QVector>

/// Thins a polyline for drawing. Of each run of consecutive points that fall into one pixel
/// column it keeps the first, the lowest, the highest and the last, in the order they came. A line
/// through the kept points covers the pixels that one through all points covers, except where a
/// run meets the next, so the painter gets at most four points per column whatever the number of
/// samples. Feeding it an already thinned run gives the same result as feeding the whole run.
class ColumnReducer
{
public:
    /// Points go to `out`, which must outlive the reducer. `pixelsPerUnit` is the painter's
    /// horizontal scale, so that a column is a device pixel also when printing.
    explicit ColumnReducer(QVector<QPointF> *out, double pixelsPerUnit = 1.0);
    ~ColumnReducer();
    ColumnReducer(const ColumnReducer &) = delete;
    ColumnReducer &operator=(const ColumnReducer &) = delete;

    /// Takes the next point; one that is not finite is left out.
    void add(const QPointF &point);
    /// Writes the open run; the destructor does it too.
    void finish();
    /// The last point added; (0, 0) before any.
    QPointF last() const { return m_last; }
    bool isEmpty() const { return m_count == 0 && m_out->isEmpty(); }
    /// The pixel column of an x.
    qint64 column(double x) const;
    double pixelsPerUnit() const { return m_scale; }

private:
    QVector<QPointF> *m_out;
    double m_scale;
    qint64 m_column = 0;
    int m_count = 0; ///< points in the open run
    QPointF m_first;
    QPointF m_low; ///< largest y: lowest on the screen
    QPointF m_high;
    QPointF m_last;
    int m_lowAt = 0; ///< place in the run
    int m_highAt = 0;
};
