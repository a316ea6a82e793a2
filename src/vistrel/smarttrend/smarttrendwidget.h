// Copyright (c) Vistrel developers
#pragma once
#include "trend/trendwindowcsv.h"
#include "trend/trendwindowslideshow.h"

#include <QByteArray>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class DBMemory;
class DoubleRangeSlider;
class QComboBox;
class QPainter;
class QPrinter;
class QTableWidgetItem;
class QTimer;
class SaveTrendDialog;
class SmartTrendView;
class TcpClient;
class TrendWindowPeriod;
class WidgetRegistration;
namespace Ui {
class SmartTrendWidget;
}

/// The trend window on the smart trend chart: the chart above a settings pane with the period
/// edits and the trend table in which the operator picks a station and a trend (or a fixed
/// value) per row, a period slider over the stored data, and a tool column for the period,
/// rulers, zoom, saving, export and printing. The graph name it is opened with sets its mode:
/// "" a new graph, "GRAPHMODULE nnn" a station's own graph, "MINISTATION n", or a saved graph,
/// which can step through its group's saved graphs as a slide show.
class SmartTrendWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maxTrends = 16;
    static constexpr float trendFactor = 0.6F;

    /// Columns of the trend table.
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

    /// `tcpClient` and `dbMemory` may be null; `parent` is the main window, which receives the
    /// progress by slot name.
    SmartTrendWidget(TcpClient *tcpClient, DBMemory *dbMemory, const QString &name,
                     bool movingGraph, QWidget *parent = nullptr);
    ~SmartTrendWidget() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// The text of row `iTrendNr` - 1's trend selector; the chart names export lines with it.
    Q_INVOKABLE QString trendText(int iTrendNr) const;
    static bool isNumber(const QString &text);
    /// The window title of a graph name.
    QString configurationTitle(const QString &name) const;
    void buildGraphList(const QString &name);
    const QStringList &graphList() const { return m_graphList; }
    /// Disables the table and asks the server for the stations' trend lists.
    void requestTrendInfo();
    int stationNumber() const { return m_stationNr; }
    QString trendName() const { return m_trendName; }
    SmartTrendView *view() const { return m_view; }
    DoubleRangeSlider *rangeSlider() const { return m_slider; }
    const TrendWindowPeriod &period() const { return *m_period; }
    const TrendWindowSlideShow &slideShow() const { return m_slideShow; }
    qint16 widgetRef() const;
    void printTitle(QPainter *painter, int width) const;
    void printFooter(QPainter *painter, const QRect &page) const;
    /// The default colour of a table row.
    static QColor defaultColor(int row);

public slots:
    void setNewDates(const QDateTime &begin, const QDateTime &end);
    void valuesChanged(double dMin, double dMax);
    void sliderReleased();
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
    void startRangeChanged(const QDate &qd);
    void updateRulerValue(int iTrendNr, float fValue);
    void resetRulerValue(int iTrendNr);
    void responseTrendCSV(qint16 iStatus, const QString &fileName, qint16 iCompressie,
                          const QByteArray &baFile);
    void requestEndTrendMarker();
    void responseTrendRefsAndInfo(qint16 iCompressie, const QByteArray &baDesc);
    void toggleSettingsButton(bool checked);
    void addFile(const QString &fileName, qint16 iCompressie, const QByteArray &ba);
    void editTitle();
    void loadConfiguration(const QString &fileName);
    void nextGraph();
    void previousGraph();
    void graphSlideShow();
    void playButton(bool play);
    void showSettings();
    void toggleReducedValues(bool b);
    void toggleDataPoints(bool b);

private:
    enum class PeriodButton { Day, Week, Month, Year };

    void setUpSlider();
    void setUpButtons();
    void setUpMode(const QString &name);
    void buildTable();
    void finishTable();
    void showButtonPeriod(int button);
    /// Sends a period to the chart after the current call.
    void showInView(const QDateTime &begin, const QDateTime &end);

    // The trend table.
    QComboBox *stationSelector(int row) const;
    QComboBox *trendSelector(int row) const;
    /// Takes a row's trend selector out of service before the table replaces or removes it.
    void retireTrendSelector(int row);
    QString cellText(int row, int column) const;
    bool isChecked(int row, int column) const;
    void setCheckItem(int row, int column, bool checked, bool withIcon = false);
    /// A read-only empty item in the first column and copies in the others.
    void clearCells(int row, std::initializer_list<int> columns);
    QColor rowColor(int row) const;
    void setRowColor(int row, const QColor &color);
    /// Makes a trend selector for the station: the empty item and one per trend of its list.
    QComboBox *makeTrendSelector(const QString &stationKey, bool editable);
    void placeTrendSelector(int row, QComboBox *selector);
    void resizeHeader();
    /// Left when the left side has room, else right, else neither.
    void chooseSides(bool &left, bool &right) const;
    void applyTrendTail(int nr, bool left, bool right, const QStringList &fields);
    void cellDescriptionChanged(int row);
    void resetRows();

    std::unique_ptr<Ui::SmartTrendWidget> m_ui;
    std::unique_ptr<WidgetRegistration> m_registration;
    DBMemory *m_store = nullptr;
    QPointer<QWidget> m_mainWindow;
    SmartTrendView *m_view = nullptr;
    DoubleRangeSlider *m_slider = nullptr;
    TrendWindowPeriod *m_period = nullptr;
    TrendWindowCsv m_csv;
    TrendWindowSlideShow m_slideShow;
    QPointer<SaveTrendDialog> m_saveDialog;
    QTimer *m_slideShowTimer = nullptr;
    QString m_trendName;
    QString m_configName;
    QStringList m_graphList;
    QByteArray m_splitterState;
    int m_stationNr = 0;
    bool m_movingGraph = false;
};
