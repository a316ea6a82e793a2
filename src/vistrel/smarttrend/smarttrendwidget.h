// Copyright (c) Vistrel developers
#pragma once
#include "smarttrend/smarttrendview.h"
#include "trend/trendwindowon.h"

#include <memory>

namespace Ui {
class SmartTrendWidget;
}

/// The trend window on the smart trend chart: the chart above the settings pane, its rulers'
/// values in the table's ruler column, and the chart's own printing (with a footer) and export.
class SmartTrendWidget : public TrendWindowOn<SmartTrendView>
{
    Q_OBJECT
public:
    /// `tcpClient` and `dbMemory` may be null; `parent` is the main window, which receives the
    /// progress by slot name.
    SmartTrendWidget(TcpClient *tcpClient, DBMemory *dbMemory, const QString &name,
                     bool movingGraph, QWidget *parent = nullptr);
    ~SmartTrendWidget() override;

    /// The text of row `iTrendNr` - 1's trend selector; the chart names export lines with it.
    QString trendText(int iTrendNr) const;
    QString trendName() const { return m_graphName; }
    SmartTrendView *view() const { return m_graph; }
    void printFooter(QPainter *painter, const QRect &page) const;
    /// The default colour of a table row.
    static QColor defaultColor(int row);

    void doPrint(QPrinter *printer) override;
    void exportTrend() override;
    void cellChanged(int iRow, int iCol) override;
    void updateRowAfterStationSelection(int iRow) override;
    void updateRowAfterTrendSelection(int iRow) override;
    void setupTrendsFromTrendArea(const QString &fileName, const QDateTime &start,
                                  const QDateTime &end) override;
    void updateRulerValue(int iTrendNr, float fValue) override;
    void resetRulerValue(int iTrendNr) override;

protected:
    void clearGraph() override;
    void saveGraph(const TrendWindowActions::SaveTarget &target) override;
    void setCurveColor(int nr, const QColor &color) override;
    qint16 trendInfoCompression() const override;
    void setUpGraphButtons() override;
    void resetRows() override;
    void paintExportPage(QPainter &painter, const QPrinter &printer) override;

private:
    // The trend table.
    /// Takes a row's trend selector out of service before the table replaces or removes it.
    void retireTrendSelector(int row);
    void setCheckItem(int row, int column, bool checked, bool withIcon = false);
    /// Makes a trend selector for the station: the empty item and one per trend of its list.
    QComboBox *makeTrendSelector(const QString &stationKey, bool editable);
    void resizeHeader();
    /// Left when the left side has room, else right, else neither.
    void chooseSides(bool &left, bool &right) const;
    void applyTrendTail(int nr, bool left, bool right, const QStringList &fields);
    void cellDescriptionChanged(int row);

    std::unique_ptr<Ui::SmartTrendWidget> m_ui;
};
