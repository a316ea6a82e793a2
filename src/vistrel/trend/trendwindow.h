// Copyright (c) Vistrel developers
#pragma once
#include "trend/savetrenddialog.h"
#include "trend/trendwindowactions.h"
#include "trend/trendwindowcsv.h"
#include "trend/trendwindowperiod.h"
#include "trend/trendwindowslideshow.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>
#include <memory>

class DBMemory;
class DoubleRangeSlider;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QHBoxLayout;
class QLabel;
class QPainter;
class QPrinter;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTimeEdit;
class QTimer;
class TcpClient;
class TrendWindowPeriod;
class WidgetRegistration;

/// What the trend module window and the smart trend window share around their graph: the
/// period controls and slider, the trend table's frame and cells, the modes a graph name sets
/// ("" a new graph, "GRAPHMODULE nnn" a station's own graph, "MINISTATION n", or a saved graph
/// with its slide show), rights on the tool buttons, saving, loading, the CSV answer and
/// printing. A window supplies its graph through the protected hooks and keeps its own table
/// rules; the slots keep the names the server link and the main window call.
class TrendWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maxTrends = 16;
    static constexpr float trendFactor = 0.6F;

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

    ~TrendWindow() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static bool isNumber(const QString &text);
    /// The window title of a graph name.
    QString configurationTitle(const QString &name) const;
    /// The saved graphs the slide show steps through, for a saved graph's name.
    void buildGraphList(const QString &name);
    const QStringList &graphList() const { return m_graphList; }
    int stationNumber() const { return m_stationNr; }
    /// The graph shown, or the one being loaded.
    QString currentGraphName() const { return m_graphName; }
    DoubleRangeSlider *rangeSlider() const { return m_slider; }
    const TrendWindowPeriod &period() const { return *m_period; }
    const TrendWindowSlideShow &slideShow() const { return m_slideShow; }
    qint16 widgetRef() const;
    /// Disables the table and asks the server for the stations' trend lists.
    void requestTrendInfo();
    void printTitle(QPainter *painter, int width) const;

public slots:
    void setNewDates(const QDateTime &begin, const QDateTime &end);
    void valuesChanged(double dMin, double dMax);
    void sliderReleased();
    void setTrendRange(const QDateTime &startDate, const QDateTime &endDate);
    void startRangeChanged(const QDate &qdStart);
    void beginDateChanged(const QDateTime &qdt);
    void endDateChanged(const QDateTime &qdt);
    void beginTimeChanged(const QTime &qt);
    void endTimeChanged(const QTime &qt);
    void clickedMonthButton();
    void clickedYearButton();
    void clickedWeekButton();
    void clickedDayButton();
    void toggleRulerButton(bool b);
    void toggleSettingsButton(bool b);
    void setIconSize(const QSize &iconSize);
    void updateProgressBar(const QString &text, int percent);
    void requestEndTrendMarker();
    void doRefresh();
    void toggleAutoRefresh(bool refresh);
    void doChangeTrendColor(int iRow);
    void changeTrendMinMax(int iTrendNr, const QString &szMin, const QString &szMax,
                           bool bAutoScale);
    void responseTrendRefsAndInfo(qint16 iCompressie, const QByteArray &baDesc);

    void save();
    void doSaveTrend();
    void doNOTSaveTrend();
    void responseSaveTrendConfiguration(const QString &fileName, qint16 iStatus);
    void loadConfiguration(const QString &fileName);
    void addFile(const QString &fileName, qint16 iCompressie, const QByteArray &ba);
    void responseTrendCSV(qint16 iStatus, const QString &fileName, qint16 iCompressie,
                          const QByteArray &baFile);

    void editTitle();
    void nextGraph();
    void previousGraph();
    void graphSlideShow();
    void playButton(bool play);
    void showSettings();
    void print();

    // What each window does its own way.
    virtual void doPrint(QPrinter *printer) = 0;
    virtual void exportTrend() = 0;
    virtual void cellChanged(int iRow, int iCol) = 0;
    virtual void updateRowAfterStationSelection(int iRow) = 0;
    virtual void updateRowAfterTrendSelection(int iRow) = 0;
    virtual void toggleReducedValues(bool b) = 0;
    virtual void toggleDataPoints(bool b) = 0;
    virtual void setupTrendsFromTrendArea(const QString &fileName, const QDateTime &start,
                                          const QDateTime &end) = 0;
    virtual void updateRulerValue(int iTrendNr, float fValue) = 0;
    virtual void resetRulerValue(int iTrendNr) = 0;

protected:
    /// The controls of a window's form; both forms name them alike.
    struct Controls
    {
        QTableWidget *table = nullptr;
        QSplitter *splitter = nullptr;
        QHBoxLayout *sliderRow = nullptr;
        /// The period pickers; the base adds the slider it makes.
        TrendWindowPeriod::Controls period;
        QProgressBar *progressBar = nullptr;
        QPushButton *settings = nullptr;
        QPushButton *title = nullptr;
        QPushButton *previous = nullptr;
        QPushButton *next = nullptr;
        QPushButton *play = nullptr;
        QPushButton *config = nullptr;
        QPushButton *refresh = nullptr;
        QPushButton *day = nullptr;
        QPushButton *week = nullptr;
        QPushButton *month = nullptr;
        QPushButton *year = nullptr;
        QPushButton *ruler = nullptr;
        QPushButton *lockX = nullptr;
        QPushButton *lockY = nullptr;
        QPushButton *zoomIn = nullptr;
        QPushButton *zoomOut = nullptr;
        QPushButton *zoomReset = nullptr;
        QPushButton *saveButton = nullptr;
        QPushButton *exportButton = nullptr;
        QPushButton *printButton = nullptr;
        QCheckBox *reduced = nullptr;
        QCheckBox *dataPoints = nullptr;
    };
    template <class Form>
    static Controls controlsOf(Form &form)
    {
        return {form.tableWidget,
                form.splitter,
                form.horizontalLayout_5,
                {form.beginDate, form.beginTime, form.endDate, form.endTime, form.deRangeStart,
                 form.rangeEnd},
                form.progressBar,
                form.pbSettings,
                form.pbTitle,
                form.pbPrev,
                form.pbNext,
                form.pbPlay,
                form.pbConfig,
                form.refreshButton,
                form.dayButton,
                form.weekButton,
                form.monthButton,
                form.yearButton,
                form.rulerButton,
                form.pbGraphLockX,
                form.pbGraphLockY,
                form.pbZoomIn,
                form.pbZoomOut,
                form.pbZoomReset,
                form.saveButton,
                form.exportButton,
                form.printButton,
                form.cbReduced,
                form.cbDatapoints};
    }

    /// How a window differs in the parts the base runs.
    struct Kind
    {
        /// Editing the begin date moves the period slider along.
        bool beginDateMovesSlider = false;
        /// The play and slide settings buttons show only where a slide show can run.
        bool slideButtonsOnlyForSlides = false;
    };

    /// `dbMemory` must outlive the window; `tcpClient` may be null (nothing is asked then).
    /// `parent` is the main window, which receives the progress by slot name.
    TrendWindow(DBMemory *dbMemory, bool movingGraph, QWidget *parent);
    /// Runs after the window has set up its form and made its graph.
    void setUp(const Controls &controls, TcpClient *tcpClient, const QString &name,
               const Kind &kind);

    // The graph, as the shared parts drive it.
    virtual QWidget *graph() const = 0;
    virtual bool graphPeriod(QDateTime &begin, QDateTime &end) const = 0;
    virtual void setGraphDates(const QDateTime &begin, const QDateTime &end) = 0;
    virtual void setGraphRulerVisible(bool visible) = 0;
    virtual QString graphTitle() const = 0;
    virtual void setGraphTitle(const QString &title) = 0;
    virtual void clearGraph() = 0;
    virtual void requestGraph(const QString &name) = 0;
    virtual void addGraphFile(const QString &fileName, qint16 compression,
                              const QByteArray &bytes) = 0;
    virtual void saveGraph(const TrendWindowActions::SaveTarget &target) = 0;
    virtual void setCurveColor(int nr, const QColor &color) = 0;
    /// The compression the stations' trend lists are asked in.
    virtual qint16 trendInfoCompression() const = 0;
    /// Connects the window's own graph buttons and check boxes, and its rights with `allowIf`.
    virtual void setUpGraphButtons() = 0;
    /// The rows go back to empty before a graph loads.
    virtual void resetRows() = 0;
    /// Paints the graph on the page of a PDF export.
    virtual void paintExportPage(QPainter &painter, const QPrinter &printer) = 0;
    /// After the ruler button: the graph has been told already.
    virtual void rulerToggled(bool shown) { static_cast<void>(shown); }

    /// Connects `button` to `slot` when `allowed`; otherwise it is disabled and stays so after
    /// a slide show.
    void allowIf(bool allowed, QAbstractButton *button, void (TrendWindow::*slot)());

    /// Exports the curve `records` over the period to the file the user chooses: a CSV file the
    /// server writes, or a PDF page.
    void exportGraph(const QString &records, const QDateTime &begin, const QDateTime &end,
                     qint16 compression);
    /// Shows a graph that has loaded: its name in the frame's title, its title and its period.
    void showLoadedGraph(const QString &fileName, const QDateTime &start, const QDateTime &end);

    /// Sends a period to the graph after the current call.
    void showInGraph(const QDateTime &begin, const QDateTime &end);

    // The trend table.
    QComboBox *stationSelector(int row) const;
    QComboBox *trendSelector(int row) const;
    void placeTrendSelector(int row, QComboBox *selector);
    QString cellText(int row, int column) const;
    bool isChecked(int row, int column) const;
    void setPlainCells(int row, std::initializer_list<int> columns);
    QColor rowColor(int row) const;
    void setRowColor(int row, const QColor &color);
    /// A typed range limit or fixed value that reads as no number would be taken as 0 and draw
    /// the axis or the line from there: the cell shows `kept` again and the user is told,
    /// naming the column. True when the cell's text was refused; an empty cell is left to the
    /// window.
    bool refuseUnreadNumber(int row, int column, double kept);
    /// Returns every row's selectors to empty and their cells to plain items.
    void clearRows(std::initializer_list<int> plainColumns);

    std::unique_ptr<WidgetRegistration> m_registration;
    DBMemory *m_store = nullptr;
    QPointer<QWidget> m_mainWindow;
    DoubleRangeSlider *m_slider = nullptr;
    TrendWindowPeriod *m_period = nullptr;
    TrendWindowCsv m_csv;
    TrendWindowSlideShow m_slideShow;
    QPointer<SaveTrendDialog> m_saveDialog; ///< only while the modal dialog runs
    QTimer *m_slideShowTimer = nullptr;     ///< saved-graph mode only
    QStringList m_graphList;
    QString m_graphName;
    QString m_saveName;
    QByteArray m_splitterState;
    int m_stationNr = 0;
    bool m_movingGraph = false;

private:
    void setUpSlider(const Kind &kind);
    void setUpButtons();
    void setUpMode(const QString &name, const Kind &kind);
    void buildTable();
    void finishTable();
    void showButtonPeriod(int button);

    Controls m_controls;
    QList<QPointer<QAbstractButton>> m_shutByRights;
};
