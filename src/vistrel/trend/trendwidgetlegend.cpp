// Copyright (c) Vistrel developers
// The legend markers of the trend module window: one per curve, four to a grid row, in curve
// number order.
#include "trend/trendwidget.h"
#include "ui_trendwidget.h"

#include "trend/clickablelabel.h"
#include "trend/trend.h"
#include "trend/trendarea.h"

namespace {
constexpr int markersPerGridRow = 4;
} // namespace

void TrendWidget::addLegendMarker(int nr, const QString &text, const QColor &color)
{
    takeMarkersFromGrid();
    delete m_markers.take(nr);
    auto *marker = new ClickableLabel(text, QString(), color);
    connect(marker, &ClickableLabel::clicked, this,
            [this, nr](bool visible) { showCurve(nr, visible); });
    marker->setTrendNr(nr);
    marker->setShowRulerText(m_graph->rulerVisible());
    m_markers.insert(nr, marker);
    layOutMarkers();
}

void TrendWidget::removeLegendMarker(int nr)
{
    const int countBefore = m_markers.size();
    if (ClickableLabel *marker = m_markers.take(nr)) {
        m_ui->gridLayout->removeWidget(marker);
        delete marker;
    }
    // Markers after the removed one close the gap; before it nothing moves.
    if (nr < countBefore) {
        takeMarkersFromGrid();
        layOutMarkers();
    }
}

void TrendWidget::clearLegendMarkers()
{
    for (ClickableLabel *marker : qAsConst(m_markers)) {
        m_ui->gridLayout->removeWidget(marker);
        delete marker;
    }
    m_markers.clear();
}

void TrendWidget::updateLegendMarker(int nr, const QString &text, const QColor &color)
{
    ClickableLabel *marker = m_markers.value(nr);
    if (!marker)
        return;
    marker->setTextAndColor(text, color);
    marker->setVisible(true);
}

// Markers report with their curve's number (`showCurve`); a click without its marker names no
// curve.
void TrendWidget::markerClicked(bool) {}

void TrendWidget::showCurve(int nr, bool visible)
{
    if (Trend *curve = m_graph->trendByNr(nr)) {
        curve->visible = visible;
        m_graph->refreshPixmap();
    }
}

void TrendWidget::updateRulerValues(int iTrendNr, const QString &qsValue1,
                                    const QString &qsValue2)
{
    if (ClickableLabel *marker = m_markers.value(iTrendNr))
        marker->setRulerValues(qsValue1, qsValue2);
}

void TrendWidget::takeMarkersFromGrid()
{
    for (ClickableLabel *marker : qAsConst(m_markers))
        m_ui->gridLayout->removeWidget(marker);
}

void TrendWidget::layOutMarkers()
{
    int place = 0;
    for (ClickableLabel *marker : qAsConst(m_markers)) {
        if (!marker)
            continue;
        m_ui->gridLayout->addWidget(marker, place / markersPerGridRow, place % markersPerGridRow);
        ++place;
    }
}
