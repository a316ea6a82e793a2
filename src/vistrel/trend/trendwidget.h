// Copyright (c) Vistrel developers
#pragma once
#include "trend/trendwindowcsv.h"
#include "trend/trendwindowslideshow.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>
#include <memory>

class ClickableLabel;
class DBMemory;
class DoubleRangeSlider;
class QComboBox;
class QPainter;
class QPrinter;
class QTimer;
class SaveTrendDialog;
class TcpClient;
class Trend;
class TrendArea;
class TrendWindowPeriod;
class WidgetRegistration;
namespace Ui {
class TrendWidget;
}

/// The trend module window, opened when the smart trend is switched off: a plot area with a
/// table that picks a station and one of its trends (or a fixed value) per curve, legend markers
/// that hide curves and show the ruler values, the period controls, saved graphs with their
/// slide show, CSV and PDF export, and printing. The name it opens with chooses its mode: ""
/// a new graph, "GRAPHMODULE 012" a station's graph, "MINISTATION …" the mini trends of a
/// station, anything else a saved graph.
class TrendWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maxTrends = 16;
    static constexpr float trendFactor = 0.6F;
    static constexpr int maxTrendsPerAxis = 4;

    /// The table's columns.
    enum Column {
        StationColumn,
        TrendColumn,
        UnitColumn,
        MinColumn,
        MaxColumn,
        AutoScaleColumn,
        ColorColumn,
        RulerColumn,
        LeftColumn,
        RightColumn,
        DigitalColumn,
        DescriptionColumn,
        SpareColumn,
        ColumnCount
    };

    /// `dbMemory` must outlive the window; `tcpClient` may be null (nothing is asked then).
    TrendWidget(TcpClient *tcpClient, DBMemory *dbMemory, const QString &name, bool movingGraph,
                QWidget *parent = nullptr);
    ~TrendWidget() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static bool isAllDigits(const QString &text);
    QString configurationTitle(const QString &name) const;
    void buildSlideShowList(const QString &name);
    const QStringList &graphList() const { return m_graphList; }
    const QMap<int, ClickableLabel *> &markers() const { return m_markers; }
    TrendArea *trendArea() const { return m_trendArea; }
    DoubleRangeSlider *rangeSlider() const { return m_slider; }
    int stationNumber() const { return m_stationNr; }
    QString currentGraphName() const { return m_graphName; }
    const TrendWindowSlideShow &slideShow() const { return m_slideShow; }
    qint16 widgetRef() const;
    /// The curve records the CSV export sends: ";" between curves, "|" between fields.
    QString exportRecords() const;

    // The legend markers, by curve number.
    void addLegendMarker(int nr, const QString &text, const QColor &color);
    void removeLegendMarker(int nr);
    void clearLegendMarkers();
    void updateLegendMarker(int nr, const QString &text, const QColor &color);

public slots:
    void markerClicked(bool);
    void setNewDates(const QDateTime &begin, const QDateTime &end);
    void valuesChanged(double dMin, double dMax);
    void setTrendRange(const QDateTime &startDate, const QDateTime &endDate);
    void doPrint(QPrinter *printer);
    void setIconSize(const QSize &iconSize);
    void updateRowAfterStationSelection(int iRow);
    void updateRowAfterTrendSelection(int iRow);
    void doChangeTrendColor(int iRow);
    void doRefresh();
    void updateProgressBar(const QString &text, int percent);
    void clickedMonthButton();
    void clickedYearButton();
    void clickedWeekButton();
    void clickedDayButton();
    void save();
    void print();
    void exportTrend();
    void cellChanged(int iRow, int iCol);
    void toggleRulerButton(bool b);
    void toggleAutoRefresh(bool refresh);
    void toggleSettingsButton(bool b);
    void addFile(const QString &fileName, qint16 iCompressie, const QByteArray &ba);
    void doSaveTrend();
    void doNOTSaveTrend();
    void responseSaveTrendConfiguration(const QString &fileName, qint16 iStatus);
    void setupTrendsFromTrendArea(const QString &fileName, const QDateTime &start,
                                  const QDateTime &end);
    void changeTrendMinMax(int iTrendNr, const QString &szMin, const QString &szMax,
                           bool bAutoScale);
    void beginDateChanged(const QDateTime &qdt);
    void endDateChanged(const QDateTime &qdt);
    void beginTimeChanged(const QTime &qt);
    void endTimeChanged(const QTime &qt);
    void updateRulerValue(int iTrendNr, float fValue);
    void resetRulerValue(int iTrendNr);
    void responseTrendCSV(qint16 iStatus, const QString &fileName, qint16 iCompressie,
                          const QByteArray &baFile);
    void requestEndTrendMarker();
    void editTitle();
    void loadConfiguration(const QString &fileName);
    void nextGraph();
    void previousGraph();
    void graphSlideShow();
    void playButton(bool);
    void showSettings();
    void toggleReducedValues(bool b);
    void toggleDataPoints(bool b);
    void toggleInvalidData(bool b);
    void toggleEventBar(bool b);
    void getTrendRefsAndInfo();
    void responseTrendRefsAndInfo(qint16 iCompressie, const QByteArray &baDesc);
    void sliderReleased();
    void startRangeChanged(const QDate &qdStart);
    void updateRulerValues(int iTrendNr, const QString &qsValue1, const QString &qsValue2);

private:
    void setUpSlider();
    void setUpButtons();
    void setUpMode(const QString &name);
    void showInPlot(const QDateTime &begin, const QDateTime &end);
    void showButtonPeriod(int button);
    void printTitle(QPainter *painter, int width) const;

    // The trend table.
    void buildTable();
    void finishTable();
    void resetRows();
    QComboBox *stationSelector(int row) const;
    QComboBox *trendSelector(int row) const;
    void placeTrendSelector(int row, QComboBox *selector);
    QString cellText(int row, int column) const;
    bool isChecked(int row, int column) const;
    void setCheckCell(int row, int column, bool checked, bool autoScaleIcon = false);
    void setPlainCells(int row, std::initializer_list<int> columns);
    QColor rowColor(int row) const;
    void setRowColor(int row, const QColor &color);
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
    std::unique_ptr<WidgetRegistration> m_registration;
    DBMemory *m_store = nullptr;
    QPointer<QWidget> m_mainWindow;
    TrendArea *m_trendArea = nullptr;
    DoubleRangeSlider *m_slider = nullptr;
    TrendWindowPeriod *m_period = nullptr;
    TrendWindowCsv m_csv;
    TrendWindowSlideShow m_slideShow;
    SaveTrendDialog *m_saveDialog = nullptr; ///< only while the modal dialog runs
    QTimer *m_slideShowTimer = nullptr;      ///< saved-graph mode only
    QMap<int, ClickableLabel *> m_markers;
    QStringList m_graphList;
    QString m_graphName;
    QString m_saveName;
    QByteArray m_splitterState;
    bool m_movingGraph = true;
    qint16 m_compression = 0;
    int m_stationNr = 0;
    bool m_mayWrite = false; ///< the trend write right for the graph's station
};
