// Copyright (c) Vistrel developers
#pragma once
#include "trend/trendarea.h"
#include "trend/trendwindowon.h"

#include <QMap>

#include <memory>

class ClickableLabel;
class Trend;
namespace Ui {
class TrendWidget;
}

/// The trend module window, opened when the smart trend is switched off: the trend window on a
/// plot area, with legend markers that hide curves and show the ruler values, the invalid-data
/// and event switches, and the plot area's own printing and PDF export.
class TrendWidget : public TrendWindowOn<TrendArea>
{
    Q_OBJECT
public:
    static constexpr int maxTrendsPerAxis = 4;

    /// `dbMemory` must outlive the window; `tcpClient` may be null (nothing is asked then).
    TrendWidget(TcpClient *tcpClient, DBMemory *dbMemory, const QString &name, bool movingGraph,
                QWidget *parent = nullptr);
    ~TrendWidget() override;

    const QMap<int, ClickableLabel *> &markers() const { return m_markers; }
    TrendArea *trendArea() const { return m_graph; }
    /// The curve records the CSV export sends: ";" between curves, "|" between fields.
    QString exportRecords() const;

    // The legend markers, by curve number.
    void addLegendMarker(int nr, const QString &text, const QColor &color);
    void removeLegendMarker(int nr);
    void clearLegendMarkers();
    void updateLegendMarker(int nr, const QString &text, const QColor &color);

    void doPrint(QPrinter *printer) override;
    void exportTrend() override;
    void cellChanged(int iRow, int iCol) override;
    void updateRowAfterStationSelection(int iRow) override;
    void updateRowAfterTrendSelection(int iRow) override;
    void setupTrendsFromTrendArea(const QString &fileName, const QDateTime &start,
                                  const QDateTime &end) override;
    void updateRulerValue(int iTrendNr, float fValue) override;
    void resetRulerValue(int iTrendNr) override;

public slots:
    void markerClicked(bool);
    void toggleInvalidData(bool b);
    void toggleEventBar(bool b);
    void getTrendRefsAndInfo();
    void updateRulerValues(int iTrendNr, const QString &qsValue1, const QString &qsValue2);

protected:
    void clearGraph() override;
    void saveGraph(const TrendWindowActions::SaveTarget &target) override;
    void setCurveColor(int nr, const QColor &color) override;
    qint16 trendInfoCompression() const override;
    void setUpGraphButtons() override;
    void resetRows() override;
    void paintExportPage(QPainter &painter, const QPrinter &printer) override;
    void rulerToggled(bool shown) override;

private:
    // The trend table.
    void setCheckCell(int row, int column, bool checked, bool autoScaleIcon = false);
    QString stationText(const QString &stationKey) const;
    void chooseSides(bool &left, bool &right) const;
    void makeFixedValueRow(int row);
    void applyEntry(int row, const QString &stationKey, const QString &entry);
    void addDataCurve(int row, const QString &stationKey, const QStringList &fields,
                      const QString &description, bool left, bool right, bool digital);
    void addFixedLine(int row, const QString &stationKey, const QStringList &fields, bool left,
                      bool right, bool digital);
    void cellRangeChanged(int row, Trend &curve);
    void cellAutoScaleChanged(int row, Trend &curve);
    void cellSideChanged(int row, int column, Trend &curve);
    void cellDigitalChanged(int row, Trend &curve);
    void cellDescriptionChanged(int row, Trend &curve);
    void setUpFixedValueRow(int row, Trend &curve);
    void setUpStationRow(int row, Trend &curve);
    void refreshPlot();

    // Legend markers.
    void layOutMarkers();
    /// A legend marker was clicked: its curve `nr` is shown or hidden.
    void showCurve(int nr, bool visible);
    void takeMarkersFromGrid();

    std::unique_ptr<Ui::TrendWidget> m_ui;
    QMap<int, ClickableLabel *> m_markers;
    qint16 m_compression = 0;
};
