// Copyright (c) Vistrel developers
#pragma once
#include "pictures/common/stationgraph.h"
#include "trend/kineticpan.h"
#include "trend/trendareaowner.h"
#include "trend/trendrequestbatch.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QRect>
#include <QVector>
#include <QWidget>

#include <memory>

class DBMemory;
class FixedValueTrend;
class PlotRuler;
class StationEntry;
class QTimer;
class TcpClient;
class Trend;
struct TrendSample;
class ValueBox;
class WidgetRegistration;
namespace trendconfigtext {
class AxisSlots;
}

/// The plot area: one trend graph of curves and fixed-value lines against a common time axis.
/// It asks the server for exactly the samples its curves lack for the period it shows, in
/// batches closed by an end marker, keeps them in the curves, autoscales them and paints the
/// graph with axes, legend, event strip, rulers and value boxes into an off-screen image. It
/// reports to its owner (the parent) by slot name; an owner that lacks a slot misses that call.
/// A graph whose name begins with "GRAPHMODULE" is a station's graph; every other graph works in
/// validation mode.
class TrendArea : public QWidget, public StationGraph
{
    Q_OBJECT
public:
    /// Periodic refresh of a station graph (milliseconds).
    static constexpr int refreshIntervalMs = TrendRequestPacing::refreshIntervalMs;
    static constexpr int batchTimeoutSeconds = TrendRequestPacing::batchTimeoutSeconds;
    static constexpr int kineticIntervalMs = KineticPan::intervalMs;

    TrendArea(TcpClient *tcpClient, DBMemory *dbMemory, const QString &name,
              QWidget *parent = nullptr);
    QWidget *graphWidget() override { return this; }
    ~TrendArea() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // What owners read and set.
    /// A copy of the curve list, in the order the curves were added.
    QList<Trend *> trends() const { return m_trends; }
    bool getPeriod(QDateTime &begin, QDateTime &end) const;
    QDateTime beginTime() const { return m_periodBegin; }
    QDateTime endTime() const { return m_periodEnd; }
    void setScaleParameters(int laneCount, float laneGap);
    QString title() const { return m_graphTitle; }
    void setTitle(const QString &title) { m_graphTitle = title; }
    Trend *trendByNr(int nr) const;
    int leftAxisTrendCount() const;
    int rightAxisTrendCount() const;
    /// Removes every curve of that number, then repaints.
    void removeTrend(int nr);
    /// The station number text of a station graph; empty for every other graph.
    QString stationText() const { return m_stationKey; }
    /// The station a picture's graph belongs to.
    int stationNumber() const { return m_stationNumber; }
    void setStationNumber(int number) { m_stationNumber = number; }
    bool lockPanX() const { return m_lockPanX; }
    bool lockPanY() const { return m_lockPanY; }
    bool rulerVisible() const { return m_rulersVisible; }
    bool validationMode() const { return m_validationMode; }
    bool autoRefresh() const { return m_pacing.autoRefresh(); }
    /// Days shown by the periodic refresh, which follows the present; 0: it does not move.
    int periodDays() const { return m_periodDays; }
    void setPeriodDays(int days) { m_periodDays = days; }
    /// 0 without a server link.
    qint16 widgetRef() const;
    int requestsSent() const { return m_pacing.batch().requestsSent(); }
    int answersReceived() const { return m_pacing.batch().answersReceived(); }
    const QPixmap &pixmap() const { return m_pixmap; }
    const PlotRuler &ruler1() const { return *m_ruler1; }
    const PlotRuler &ruler2() const { return *m_ruler2; }
    const ValueBox &valueBox() const { return *m_valueBox; }
    const ValueBox &eventBox() const { return *m_eventBox; }
    /// The configuration records the graph settings gave, by curve number.
    const QMap<int, QString> &settingsRecords() const { return m_settingsRecords; }
    /// A drag, an arrow key or a coast moves the graph.
    bool isPanning() const;
    /// Pan speed in pixels per millisecond.
    QPointF velocity() const { return m_kinetic.velocity(); }
    /// The event strip of the last paint, where the validation marks stand.
    QRect eventStrip() const { return m_eventStrip; }

    /// Draws the whole graph into the painter, with the widget's geometry.
    void paintGraph(QPainter *painter);
    /// Draws the graph onto a printed page.
    void printGraph(QPainter *painter);
    /// The time at a horizontal offset into a plot `width` pixels wide showing `span` seconds
    /// from `base`; `base` when it cannot be told.
    static QDateTime timeAtOffset(qint64 span, qint64 width, double offset, const QDateTime &base);
    /// The x of a moment on a page whose plot starts at `x0` with `secsPerPixel`; `x0` when it
    /// cannot be told.
    float xForTime(const QDateTime &t, float secsPerPixel, double x0) const;
    /// The decimals the station's trend list gives the first entry beginning with the
    /// reference; 0 when none does.
    int decimalsFor(int station, const QString &trendRef) const;

public slots:
    void kineticTimerEvent();
    void receiveSmartTrendData(qint16, qint16 compression, const QByteArray &trenddata);
    void addTrend(const QString &trendRef, const QString &lokRef, int iNr,
                  const QString &description, const QString &min, const QString &max,
                  const QColor &color, bool bAutoNominal, bool bDigital, const QString &metaTag);
    void addTrend(qreal value, int iNr, const QString &min, const QString &max, const QColor &color,
                  bool bAutoNominal, const QString &metaTag);
    void setNewDates(const QDateTime &newBegin, const QDateTime &newEnd);
    void setNewCacheDates(const QDateTime &newBegin, const QDateTime &newEnd);
    void saveTrends(const QString &fileName, double period, int iGroupRef);
    void responseSaveTrendConfiguration(const QString &fileName, qint16 iStatus);
    void requestTrendConfiguration(const QString &fileName);
    void addFile(const QString &fileName, qint16 iCompressie, const QByteArray &ba);
    void refreshPixmap();
    void setRulerVisible(bool bVisible);
    /// The answer to an end marker: the last one of the batch closes it (counters, progress,
    /// repaint, and then the period asked for meanwhile).
    void requestEndTrendMarker();
    void resetRequestCounters();
    void RequestEndTrendMarker();
    void zoomIn();
    void zoomOut();
    void zoomReset();
    void launchTrendSettings(int iLokNr);
    void setLockPanX(bool lock) override;
    void setLockPanY(bool lock) override;
    void updateTimer();
    void responseTrendRefsAndInfo(qint16 iCompressie, const QByteArray &baDesc);
    void toggleAutoRefresh(bool refresh) override;
    /// Drawn at the band's width through a pixmap, its own geometry kept.
    bool paintOnPage(QPainter &painter, const QRectF &band, const QFont &stampFont,
                     int points) override;
    void clear();
    void setShowInvalidData(bool b);
    void setShowReducedValues(bool b);
    void setShowDataPoints(bool b);
    void setShowEvents(bool b);
    void updateRulers();
    bool getShowInvalidData();
    bool getShowReducedValues();
    bool getShowDataPoints();
    bool getShowEvents();
    void doRequestSmartTrendData(QStringList parameters);
    void receiveValidationData(qint16 iCompressie, const QByteArray &trenddata);
    void responseUpdateCorrectionData(const QString &statusText, qint16 iStatus);

public:
    /// Sends a comment on a sample of a curve (message 365); nothing for a comment that holds a
    /// separator of the payload (";" or "|").
    bool sendSampleComment(const QString &lokRef, const QString &trendRef,
                           const TrendSample &sample, const QString &comment);
    /// Closes a batch whose end marker is overdue (the batch watch calls it every second).
    void checkBatchTimeout();
    /// Closes the batch: counters, progress, repaint, and then the period asked for meanwhile.
    void closeBatch();
    /// Asks the server for one curve's data of a range in one request, counted.
    void requestRange(const QString &trendRef, const QDateTime &begin, const QDateTime &end,
                      const QString &groupBy);
    /// Asks the server for the stations' trend lists (message 323).
    void requestTrendInfo();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    // Saved graphs.
    /// Reads the records of a configuration text into curves and fixed-value lines.
    void addRecords(const QStringList &records);
    void addCurveRecord(const QString &record, bool newer, trendconfigtext::AxisSlots &sides);
    void addFixedValueRecord(const QString &record, bool newer, trendconfigtext::AxisSlots &sides);
    /// Packs a configuration text and stores it on the server under the name.
    void sendConfiguration(const QString &fileName, const QString &text);
    /// Applies one curve of the graph settings to the graph; returns its record.
    void applySetting(Trend &setting);

    // Pointer and keys.
    bool hasTrendWriteRight() const;
    /// A right press in a station graph: its settings, or why not.
    void openStationSettings();
    /// The comment question for a validation mark under the pointer; false when there is none.
    bool commentOnMark(const QPoint &pointer);
    /// A right press between the rulers shows the time between them.
    void zoomToRulers(const QPoint &pointer);
    /// Hides a hover box that shows, with a repaint.
    void hideBox(ValueBox &box);
    /// Hides both hover boxes: once the curves move under them (a pan, a zoom, another
    /// period), they would describe a point no longer there.
    void hideHoverBoxes();
    void hover(const QPoint &pointer);
    void zoomValues(bool in);
    /// Tells the owner of a range the pointer or the keys gave a curve.
    void reportRange(const Trend &curve, float min, float max);
    void panBy(const QPointF &delta);
    void finishPan(const QPointF &delta);
    /// The time and value axes' share of a pan step; `exact` at the end of a drag.
    void pan(const QPointF &delta, bool exact);

    /// Counts a sent request into the open batch (only with a server link: requests that go
    /// nowhere never block the period).
    void countRequest();
    /// Autoscales a curve that received data and tells the owner its scale.
    void autoScaleReceived(Trend &curve);
    void updateViewport();
    /// The current time of the clock seam.
    static QDateTime now();

    // Painting, one step each.
    /// The plot's fill, its grid when shown, and the axes.
    void drawPlotBackground(QPainter *painter, const QRect &plot);
    static void setLegendPen(QPainter *painter, const QColor &color);
    void drawTimeGrid(QPainter *painter, const QRect &rect);
    void drawValueGrid(QPainter *painter, const QRect &rect);
    void drawAxes(QPainter *painter, const QRect &rect);
    void drawTimeAxis(QPainter *painter, const QRect &rect);
    void drawTimeLabels(QPainter *painter, const QRect &rect);
    void drawLeftAxis(QPainter *painter, const QRect &rect);
    void drawLeftAxisLabels(QPainter *painter, const QRect &rect);
    void drawRightAxis(QPainter *painter, const QRect &rect);
    void drawRightAxisLabels(QPainter *painter, const QRect &rect);
    void drawStationAxes(QPainter *painter, const QRect &rect);
    void drawDigitalLabels(QPainter *painter, const QRect &rect);
    /// Gives every curve the period, the scale and the rectangle it is drawn in.
    void scaleCurves(const QRect &rect);
    void drawCurves(QPainter *painter, const QRect &rect);
    void drawEventBar(QPainter *painter, const QRect &rect);
    void drawLegend(QPainter *painter);
    void drawValueLabels(QPainter *painter, const QRect &rect, bool left);
    /// The legend text of a curve.
    QString legendText(const Trend &curve) const;
    /// A printed legend entry: station, name and the values at the rulers.
    QString printedLegendText(const Trend &curve) const;
    /// The descriptions of the station's trend entries that start with the reference, joined.
    static QString listedDescriptions(const StationEntry &station, const QString &trendRef);
    void printLegend(QPainter *painter, const QRect &window, int right);
    void printFooter(QPainter *painter, const QRect &window, int lineHeight);
    void printRulers(QPainter *painter, const QRect &plot);

    float m_laneGap = 0.1F;
    int m_laneCount = 16;
    QList<Trend *> m_trends;
    TrendAreaOwner m_owner;
    std::unique_ptr<WidgetRegistration> m_registration;
    DBMemory *m_dbMemory = nullptr;
    QPixmap m_pixmap;

    // Pointer interaction.
    KineticPan m_kinetic{this};
    QPoint m_lastMousePos;
    QRect m_eventStrip;
    bool m_draggingRuler1 = false;
    bool m_draggingRuler2 = false;

    QString m_stationKey;
    /// The name a station graph was opened with; its settings are saved under it.
    QString m_stationGraphName;
    int m_stationNumber = 0;
    int m_periodDays = 0;
    TrendRequestPacing m_pacing{
        this, [this] { checkBatchTimeout(); }, [this] { updateTimer(); },
        [this](const QDateTime &begin, const QDateTime &end) { setNewDates(begin, end); }};
    int m_marginLeft = 64;
    int m_marginTop = 16;
    int m_marginRight = 64;
    int m_marginBottom = 40;
    QColor m_backgroundColor;
    bool m_showGrid = true;
    int m_plotInset = 8;
    int m_timeMajorTicks = 8;
    int m_timeMinorTicks = 5;
    int m_valueMajorTicks = 8;
    int m_valueMinorTicks = 5;
    QColor m_plotColor{255, 255, 255};
    QColor m_axisColor{0, 0, 0};
    bool m_lockPanY = false;
    bool m_lockPanX = false;
    QDateTime m_viewportStart;
    QDateTime m_viewportEnd;
    QDateTime m_cacheBegin;
    QDateTime m_cacheEnd;
    QDateTime m_periodBegin;
    QDateTime m_periodEnd;
    qint64 m_lastSpan = 0;
    int m_lastWidth = 0;
    bool m_showDataPoints = false;
    bool m_showReducedValues = false;
    bool m_showInvalidData = false;
    bool m_showEvents = false;
    QString m_graphTitle;
    QMap<int, QString> m_settingsRecords;
    /// Each curve's record as the graph was loaded or last saved: what an untouched page of the
    /// graph settings saves again.
    QMap<int, QString> m_storedRecords;
    /// What each of those curves wrote just after it was loaded or saved.
    QMap<int, QString> m_storedShown;
    std::unique_ptr<ValueBox> m_valueBox;
    std::unique_ptr<ValueBox> m_eventBox;
    std::unique_ptr<PlotRuler> m_ruler1;
    std::unique_ptr<PlotRuler> m_ruler2;
    bool m_rulersVisible = false;
    bool m_validationMode = false;
};
