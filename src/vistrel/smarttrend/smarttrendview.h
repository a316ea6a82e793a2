// Copyright (c) Vistrel developers
#pragma once
#include "pictures/common/picturechart.h"
#include "pictures/common/stationgraph.h"
#include "trend/kineticpan.h"
#include "trend/trendareaowner.h"
#include "trend/trendrequestbatch.h"

#include <QChartView>
#include <QColor>
#include <QDateTime>
#include <QMap>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVector>

#include <memory>

class Callout;
class DBMemory;
class SmartRuler;
class SmartRulerInfo;
class TcpClient;
class Trend;
class QTimer;
class WidgetRegistration;
namespace trendconfigtext {
class AxisSlots;
}

namespace QtCharts {
class QDateTimeAxis;
class QLegendMarker;
class QLineSeries;
class QValueAxis;
class QXYSeries;
} // namespace QtCharts

/// The smart trend chart: trend curves as line series over one time axis, each with a value axis
/// of its own. It asks the server for its curves' samples itself, in batches closed by an end
/// marker, and draws when a batch ends; it loads and saves graph configurations, pans, zooms and
/// measures with two rulers. It reports to its owner (the parent) only by slot name; an owner
/// without a slot misses that call. A configuration name "GRAPHMODULE nnn" makes it a station's
/// own graph.
class SmartTrendView : public QtCharts::QChartView, public StationGraph, public PictureChart
{
    Q_OBJECT
public:
    /// Kinetic pan step (milliseconds) and the auto refresh of a station graph (milliseconds).
    static constexpr int kineticIntervalMs = KineticPan::intervalMs;
    static constexpr int refreshIntervalMs = TrendRequestPacing::refreshIntervalMs;
    static constexpr int batchTimeoutSeconds = TrendRequestPacing::batchTimeoutSeconds;

    SmartTrendView(QObject *tcpClient, DBMemory *dbMemory, QString configuration,
                   QWidget *parent = nullptr);
    ~SmartTrendView() override;
    QWidget *graphWidget() override { return this; }
    QWidget *chartWidget() override { return this; }
    /// A station graph keeps the height its axis labels and legend need beside a low plot.
    QSize minimumSizeHint() const override;

    // Curves, addressed by trend number; a number that is not present does nothing.
    void removeTrend(int nr);
    void setTrendAxisSides(int nr, bool showLeft, bool showRight);
    void setTrendAutoScale(int nr, bool on);
    void setTrendDigital(int nr, bool digital);
    void setTrendDescription(int nr, const QString &description);
    /// Also moves the curve's entry for answers to the new reference, so that they reach it.
    void setTrendRef(int nr, const QString &trendRef);
    void setTrendLokRef(int nr, const QString &lokRef);
    void setTrendUnit(int nr, const QString &unit);
    void setTrendDecimals(int nr, int decimals);
    void setTrendRecordValue(int nr, int value);
    void setFixedValue(int nr, float value, bool rescale);
    void setTrendColor(int nr, const QColor &color);
    void setTrendVisible(int nr, bool visible);
    int leftAxisCount() const;
    int rightAxisCount() const;
    bool hasTrend(int nr) const { return m_trends.contains(nr); }
    Trend *trend(int nr) const { return m_trends.value(nr); }
    bool trendAxisSides(int nr, bool &left, bool &right) const;
    bool trendMinMax(int nr, double &min, double &max) const;
    /// The decimals of a trend in its station's trend list; 0 when the list does not tell.
    int trendDecimals(int lokNr, const QString &trendRef) const;
    /// The value axis of a curve; null when absent.
    QtCharts::QValueAxis *valueAxis(int nr) const;
    QtCharts::QLineSeries *series(int nr) const { return m_seriesMap.value(nr); }

    // Period.
    /// Shows the last `period` seconds up to now; asks for nothing.
    void setPeriodDays(double period) override;
    bool getPeriod(QDateTime &begin, QDateTime &end) const;
    QDateTime dataBegin() const { return m_dataBegin; }
    QDateTime dataEnd() const { return m_dataEnd; }
    void setMovingGraph(bool moving) { m_movingGraph = moving; }
    int refreshDays() const { return m_refreshDays; }
    QString stationNumber() const { return m_stationNumber; }
    qint16 widgetRef() const;
    int requestCount() const { return m_pacing.batch().requestsSent(); }
    int answerCount() const { return m_pacing.batch().answersReceived(); }
    bool autoRefresh() const { return m_pacing.autoRefresh(); }
    /// A flick or a held arrow key moves the period.
    bool isCoasting() const;

    // Appearance.
    void setPlotMargins(int left, int top, int right, int bottom) override;
    void setBackgroundColor(const QColor &color) override;
    void setGridColor(const QColor &color) override;
    void setXTickCount(int count) override;
    void setYTickCount(int count) override;
    void addPictureLine(const QString &trendRef, int number, const QString &min,
                        const QString &max, const QColor &color) override
    {
        addTrend(trendRef, QString(), number, QString(), min, max, color, true, false, QString());
    }
    void setDigitalLanes(int count, float factor);
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    static void setMarkerFaded(QtCharts::QLegendMarker *marker, bool visible);
    QtCharts::QDateTimeAxis *timeAxis() const { return m_timeAxis; }

    // Configurations.
    /// The curves as the CSV export request names them, ";"-separated.
    QString trendExportList() const;
    const QMap<int, QString> &configRecords() const { return m_configRecords; }
    bool showDataPoints() const { return m_showDataPoints; }
    bool showReducedValues() const { return m_showReducedValues; }

    // Rulers.
    /// The time at `x` pixels into a plot `width` pixels wide showing `span` seconds from
    /// `begin`.
    static QDateTime timeAtX(const QDateTime &begin, qint64 span, qint64 width, double x);
    SmartRuler *firstRuler() const { return m_firstRuler; }
    SmartRuler *secondRuler() const { return m_secondRuler; }
    SmartRulerInfo *rulerInfo() const { return m_rulerInfo; }
    Callout *callout() const { return m_callout; }
    bool rulersVisible() const { return m_rulersVisible; }

    /// Closes a batch whose end marker is overdue (the batch watch calls it every second).
    void checkBatchTimeout();

public slots:
    void setTrendMinMax(int iNr, qreal min, qreal max);
    void receiveSmartTrendData(qint16 iFunction, qint16 compression, const QByteArray &trenddata);
    /// Closes the batch: counters, progress, drawing, then the period asked for meanwhile.
    void requestEndTrendMarker();
    void resetRequestCounters();
    void RequestEndTrendMarker();
    void setNewDates(const QDateTime &newBegin, const QDateTime &newEnd);
    void handleMarkerClicked();
    void kineticTimerEvent();
    void keepCallout();
    void tooltip(const QPointF &point, bool state);
    void addTrend(const QString &trendRef, const QString &lokRef, int iNr,
                  const QString &description, const QString &min, const QString &max,
                  const QColor &color, bool bAutoNominal, bool bDigital, const QString &metaTag);
    void addTrend(qreal value, int iNr, const QString &min, const QString &max, const QColor &color,
                  bool bAutoNominal, const QString &metaTag);
    void updateTrend(int iTrendNr);
    void drawTrends();
    void zoomIn();
    void zoomOut();
    void zoomReset();
    void setLockPanX(bool lock) override;
    void setLockPanY(bool lock) override;
    void toggleAutoRefresh(bool refresh) override;
    void updateTimer();
    void saveTrends(const QString &fileName, double period);
    void responseSaveTrendConfiguration(const QString &fileName, qint16 iStatus);
    void requestTrendConfiguration(const QString &fileName);
    void addFile(const QString &fileName, qint16 iCompressie, const QByteArray &ba);
    void updateRulerPlotArea();
    void setRulerVisible(bool b);
    void updateRulers();
    void clear();
    void getTrendRefsAndInfo();
    void responseTrendRefsAndInfo(qint16 iCompressie, const QByteArray &baDesc);
    void launchTrendSettings(int iLokNr);
    void setShowReducedValues(bool b);
    void setShowDataPoints(bool b);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    TcpClient *client() const;
    void setDataWindow(const QDateTime &begin, const QDateTime &end);
    /// Asks for a curve's data of a range in one request, counted into the open batch.
    void requestData(const QString &trendRef, const QDateTime &begin, const QDateTime &end,
                     bool digital);
    /// Sends one data request of a filter list and counts it into the open batch.
    void sendDataRequest(const QStringList &filter);
    /// Closes a batch that sent nothing, after the current call.
    void closeIdleBatchLater();
    /// Closes the batch: counters, progress, drawing, and then the period asked for meanwhile.
    void closeBatch();
    /// A new series with the curve's pen, in the chart, and its row in the info box.
    QtCharts::QLineSeries *addSeries(int nr, const QColor &color, const QString &name,
                                     const QString &objectName);
    /// A value axis of the curve's colour on a side, attached to the series.
    QtCharts::QValueAxis *attachValueAxis(QtCharts::QLineSeries *series, const QColor &color,
                                          float min, float max, Qt::Alignment side,
                                          int tickCount);
    /// Spreads the axis's ticks: on nice numbers, or as many as suit its range.
    static void applyTicks(QtCharts::QValueAxis *axis, bool autoNominal, float min, float max);
    void finishAddedCurve();
    /// Thins the ticks of each value axis to the label lines the plot's height holds; QtCharts
    /// would elide every label to "..." instead. An axis keeps the count it was given, and gets
    /// it back when the plot grows.
    void fitValueTicks();
    void fitValueTicksLater();
    void reconnectMarkers();
    QtCharts::QLegendMarker *markerOf(QtCharts::QLineSeries *series) const;
    /// Fits an autoscaled axis to its range and tells the owner.
    void fitAxis(int nr, QtCharts::QValueAxis *axis, float min, float max);
    QString legendText(const QString &lokRef, const QString &description) const;
    QRectF plotArea() const;

    // Configurations.
    void addCurveRecord(const QString &record, bool newer, trendconfigtext::AxisSlots &sides);
    void addFixedValueRecord(const QString &record, bool newer, trendconfigtext::AxisSlots &sides);
    void sendConfiguration(const QString &fileName, const QString &text);
    void applySetting(const Trend &setting);

    // Pointer and keys.
    void zoomValues(bool in);
    /// Reports a range the pointer or the keys gave curve `nr` and sets its axis to it.
    void showRange(int nr, float min, float max);
    /// Pans by a step; `finishing` at the end of a drag, which asks for the period reached.
    void scroll(const QPointF &delta, bool finishing);
    /// Hides the hover balloon: once the curves move under it (a pan, a zoom, another period),
    /// it would point at a value no longer there.
    void hideCallout();
    /// The vertical part of a pan step.
    void panValues(int pixels);
    bool zoomToRulers(const QPoint &press);
    void reportRange(int nr, float min, float max, bool autoScale);
    static QDateTime now();

    TrendAreaOwner m_owner;
    std::unique_ptr<WidgetRegistration> m_registration;
    DBMemory *m_dbMemory = nullptr;
    QtCharts::QChart *m_chart = nullptr;
    QtCharts::QDateTimeAxis *m_timeAxis = nullptr;
    Callout *m_callout = nullptr;

    QDateTime m_dataBegin;
    QDateTime m_dataEnd;
    QDateTime m_viewBegin;
    QDateTime m_viewEnd;
    TrendRequestPacing m_pacing{
        this, [this] { checkBatchTimeout(); }, [this] { updateTimer(); },
        [this](const QDateTime &begin, const QDateTime &end) { setNewDates(begin, end); }};
    qint64 m_requestSpan = 0;
    int m_requestWidth = 0;
    QMap<QString, int> m_trendNumbers;
    QMap<int, Trend *> m_trends; ///< owned
    QMap<int, QtCharts::QLineSeries *> m_seriesMap;
    /// Every sample of a curve's data window, in time order, as drawn before thinning: what the
    /// rulers read.
    QMap<int, QVector<QPointF>> m_curvePoints;
    QString m_stationNumber;
    QString m_configurationName;
    int m_refreshDays = 0;
    QString m_title;
    bool m_movingGraph = false;
    bool m_showDataPoints = false;
    bool m_showReducedValues = false;
    bool m_tickFitPending = false;
    bool m_fittingTicks = false;
    QMap<int, QString> m_configRecords;
    /// What each curve of those records wrote just after it was loaded or set up: while it still
    /// writes that, a save keeps its record as stored.
    QMap<int, QString> m_configShown;

    // Interaction.
    bool m_touchActive = false;
    KineticPan m_kinetic{this};
    QPoint m_lastMousePos;
    int m_digitalLaneCount = 16;
    float m_digitalLaneFactor = 0.6F;
    bool m_lockPanX = false;
    bool m_lockPanY = false;
    QColor m_backgroundColor{255, 255, 255, 255};
    QColor m_gridColor{192, 192, 192, 255};
    int m_xTickCount = 0;
    int m_yTickCount = 0;
    float m_plotLeft = 0;
    float m_plotTop = 0;
    float m_plotRight = 0;
    float m_plotBottom = 0;

    // Rulers.
    SmartRuler *m_firstRuler = nullptr;
    SmartRuler *m_secondRuler = nullptr;
    SmartRulerInfo *m_rulerInfo = nullptr;
    bool m_rulerDragging = false;
    bool m_rulersVisible = false;
    bool m_rulerInfoDragging = false;
    bool m_rulerInfoUnplaced = true;
};
