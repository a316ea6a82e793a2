// Copyright (c) Vistrel developers
#pragma once
#include "trend/trendwindow.h"

#include <QPushButton>

/// A trend window on a graph of type `Graph` (the plot area or the smart trend chart), which
/// both offer the calls the shared parts make under the same names: the period, the ruler, the
/// title, loading a graph, the display switches, zoom and panning.
template <class Graph>
class TrendWindowOn : public TrendWindow
{
public:
    void toggleReducedValues(bool b) override { m_graph->setShowReducedValues(b); }
    void toggleDataPoints(bool b) override { m_graph->setShowDataPoints(b); }

protected:
    using TrendWindow::TrendWindow;

    QWidget *graph() const override { return m_graph; }
    bool graphPeriod(QDateTime &begin, QDateTime &end) const override
    {
        return m_graph->getPeriod(begin, end);
    }
    void setGraphDates(const QDateTime &begin, const QDateTime &end) override
    {
        m_graph->setNewDates(begin, end);
    }
    void setGraphRulerVisible(bool visible) override { m_graph->setRulerVisible(visible); }
    QString graphTitle() const override { return m_graph->title(); }
    void setGraphTitle(const QString &title) override { m_graph->setTitle(title); }
    void requestGraph(const QString &name) override { m_graph->requestTrendConfiguration(name); }
    void addGraphFile(const QString &fileName, qint16 compression,
                      const QByteArray &bytes) override
    {
        m_graph->addFile(fileName, compression, bytes);
    }

    /// The zoom buttons, and panning locked in Y to start with.
    void connectZoomAndPanning(const Controls &controls)
    {
        connect(controls.zoomIn, &QPushButton::clicked, m_graph, &Graph::zoomIn);
        connect(controls.zoomOut, &QPushButton::clicked, m_graph, &Graph::zoomOut);
        connect(controls.zoomReset, &QPushButton::clicked, m_graph, &Graph::zoomReset);
        m_graph->setLockPanY(true);
        controls.lockY->setChecked(true);
        connect(controls.lockX, &QPushButton::clicked, m_graph, &Graph::setLockPanX);
        connect(controls.lockY, &QPushButton::clicked, m_graph, &Graph::setLockPanY);
    }

    Graph *m_graph = nullptr;
};
