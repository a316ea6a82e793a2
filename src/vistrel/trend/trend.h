// Copyright (c) Vistrel developers
#pragma once
#include "trend/trendsample.h"
#include "trend/trendsamplestore.h"

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QVector>

class QPainter;
class QPolygonF;
namespace trendrequests {
struct Curve;
}
struct ValidationSample;

/// One trend curve: which measured quantity of which station it shows, how it is drawn and
/// scaled, and the samples the server sent for it, kept per day. The plot area, the smart trend,
/// the picture trend panels and the alarm monitor keep their curves in it; it copies by value,
/// the samples shared until a copy changes them. The fields below without accessors are the
/// record's public data, which those windows read and set directly.
class Trend
{
    Q_DECLARE_TR_FUNCTIONS(Trend)
public:
    Trend();
    Trend(const QString &trendRef, const QString &lokRef, int nr, const QString &description,
          float min, float max, const QColor &color, bool autoNominal, bool digital,
          const QString &metaTag);
    Trend(const Trend &other) = default;
    Trend &operator=(const Trend &other) = default;

    // The virtual operations, in the order the curve kinds share.
    /// 0 for a curve, 1 for a fixed-value line.
    virtual int kind() const;
    virtual ~Trend();
    /// Same trend reference (case-sensitive).
    virtual bool sameAs(const Trend &other) const;
    virtual void setDescription(const QString &description);
    /// Draws the samples of the data period into the plot rectangle: from the last sample before
    /// the period to the first after it, as steps when digital, with markers and the invalid-data
    /// overlay when asked. The painter gets at most four points per pixel column.
    virtual void drawCurve(QPainter *painter);
    /// Ticks in the event strip: red in its upper half for a sample that breaks a limit, blue in
    /// its lower half for a corrected one; one tick per pixel column and kind.
    virtual void drawValidationMarks(QPainter *painter, const QRect &strip);
    /// A filled dot of 4 pixels in the curve colour, centred on the point.
    virtual void drawDataPoint(QPainter *painter, const QPointF &point);
    /// The curve's configuration record: 13 fields separated by ";".
    virtual QString toConfigString() const;
    virtual QString description() const;
    /// The newest sample ever stored; false while there is none.
    virtual bool lastSampleValue(float &value) const;
    virtual bool lastSampleStamp(QDateTime &stamp) const;
    virtual void setMinMax(float min, float max);
    /// A rounded scale around the received values: 10 steps of 1, 2 or 5 times a power of ten.
    virtual void niceScale(float &min, float &max, int &steps);
    /// The smallest scale of `steps` equal steps, a multiple of `step` (or a tenth of it, as far
    /// as needed) each, that covers the received values. An empty, inverted or not-a-number range
    /// leaves the scale as it is.
    virtual void autoScale(float &min, float &max, unsigned steps, double step);
    /// Reads a curve record of 9, 12 or 13 fields.
    virtual void fromConfigString(const QString &record);
    /// The scale that puts the values 0 and 1 of curve `nr` in lane `nr` of `lanes` stacked
    /// lanes, counted from the top, with `gap` units between lanes.
    virtual void digitalLane(float &min, float &max, unsigned lanes, float gap);
    /// Samples from `from` to `to`, keyed by milliseconds since the epoch; `out` is not cleared.
    virtual void samplesByMSecs(QMap<double, float> &out, const QDateTime &from,
                                const QDateTime &to) const;
    /// Samples from `from` to `to` within the data period, with the values at its begin and end
    /// that the samples around it give.
    virtual void samplesWithBoundaries(QMap<QDateTime, float> &out, const QDateTime &from,
                                       const QDateTime &to) const;
    /// Chart points (milliseconds since the epoch, value) in time order; steps for a digital
    /// curve.
    virtual void chartPoints(QList<QPointF> &out, const QDateTime &from, const QDateTime &to) const;
    // Lookups around a moment: 1 when found (the out-parameter written), else 0.
    virtual int valueBefore(const QDateTime &moment, float &value) const;
    virtual int valueAfter(const QDateTime &moment, float &value) const;
    virtual int sampleBefore(const QDateTime &moment, TrendSample &sample) const;
    virtual int sampleAfter(const QDateTime &moment, TrendSample &sample) const;
    virtual int interpolatedValue(const QDateTime &moment, float &value) const;
    /// The sample nearest to the pointer's moment.
    virtual int nearestSample(QPointF position, TrendSample &sample) const;
    virtual int interpolatedSample(const QDateTime &moment, TrendSample &sample) const;
    /// The pointer is within 3 pixels of the curve's nearest sample.
    virtual bool hitTest(QPointF position) const;

    // Accessors.
    const QString &trendRef() const { return m_trendRef; }
    void setTrendRef(const QString &trendRef) { m_trendRef = trendRef; }
    const QString &lokRef() const { return m_lokRef; }
    void setLokRef(const QString &lokRef) { m_lokRef = lokRef; }
    void setNr(int number) { nr = number; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    void getMinMax(float &minimum, float &maximum) const;
    const QString &metaTag() const { return m_metaTag; }
    const QString &unit() const { return m_unit; }
    void setUnit(const QString &unit) { m_unit = unit; }
    void setAutoNominal(bool on) { autoNominal = on; }
    void setDataPeriod(const QDateTime &begin, const QDateTime &end);
    void setSecsPerPixel(double seconds) { secsPerPixel = seconds; }
    /// 0 to 6.
    int decimals() const;
    void setDecimals(int decimals);

    // Plot mapping.
    /// Sets the plot rectangle and the value units per pixel of its height.
    void setPlotRect(const QRect &rect);
    /// The moment at a pixel column; invalid when it cannot be computed.
    QDateTime xToTime(double x) const;
    /// The pixel column of a moment; 0 when it cannot be computed.
    double timeToX(const QDateTime &moment) const;
    /// The invalid or corrected sample whose mark in the event strip lies under the pointer.
    bool validationMarkAt(const QRect &strip, const QPointF &position, TrendSample &sample) const;
    /// The tooltip text of a sample: stamp, value, the first broken limit, correction, comment.
    void sampleToolTip(const TrendSample &sample, QString &text) const;
    /// Takes an invalid sample into the invalid-data overlay of a drawing: a segment from the
    /// raw position of the curve's last point (`previousRawY`) to the sample's, continuing the
    /// last overlay line while it ends at the curve's last x. `x` is the sample's column.
    void addInvalidPoint(QList<QPolygonF> &overlay, const TrendSample &sample, bool useCorrected,
                         const QVector<QPointF> &curve, float x, double previousRawY) const;

    // The sample store.
    /// Reads the body of a trend data answer (after the trend reference and its ";").
    void processTrendData(const QByteArray &body);
    /// Stores validation samples, with their flags and corrections.
    void processValidationData(const QMap<QDateTime, ValidationSample> &samples);
    /// The stamps of the earliest and latest sample received; true only when both are known.
    bool heldRange(QDateTime &first, QDateTime &last) const;
    /// What the request planner needs to know of the curve, asked for under `reference`.
    trendrequests::Curve requestCurve(const QString &reference) const;
    /// Drops the samples; stamps, statistics and the last sample stay.
    void clearSamples();
    /// Takes a value into `receivedMin` and `receivedMax` (restarting them while the store is
    /// empty).
    void extendReceivedRange(float value);
    /// Replaces the comment of the stored sample of the same second; false when there is none.
    bool setSampleComment(const TrendSample &sample);

    int nr = 0;
    float min = 0.0F;
    float max = 0.0F;
    bool digital = false;
    bool showLeft = false;
    bool showRight = false;
    /// The server's marker text of a missing value; such samples stay out of the statistics.
    QString missingValue;
    QRect plotRect;
    double secsPerPixel = 0.0;
    double unitsPerPixel = 0.0;
    QDateTime dataBegin;
    QDateTime dataEnd;
    bool autoNominal = false;
    float receivedMin = 0.0F;
    float receivedMax = 0.0F;
    TrendSampleStore samplesByDay;
    QDateTime firstStamp;
    QDateTime lastStamp;
    /// The next import empties the store first.
    bool resetPending = false;
    TrendSample lastSample;
    /// 0: the value axis shows the curve's own range; 1 to 8: that of this trend line.
    int followLine = 0;
    bool visible = true;
    bool showDataPoints = false;
    bool showInvalidData = false;

protected:
    /// Sets the scale that the autoscale rule gives for a range of values, and hands it out;
    /// false, with nothing changed, when the range allows none.
    bool applyAutoScale(double low, double high, unsigned steps, double step, float &minimum,
                        float &maximum);
    /// The fields a curve and a fixed-value record share (1 to 9), written.
    QStringList commonConfigFields() const;
    /// Reads fields 1 to 9 of a record.
    void readCommonConfigFields(const QStringList &fields);
    /// Y of a value as it is drawn: a value beyond the scale, infinity included, lies beyond
    /// the plot rectangle and is clipped, but never further than a band far outside it, so that
    /// no coordinate overflows; not a number for a value that is none (such a point is left out).
    double plotY(float value) const;

private:
    struct ImportState;
    class CurveDrawing;
    /// The overlay step of `addInvalidPoint` for a sample at y (single precision, as the overlay
    /// is drawn), after a curve whose last point is `last` (none when `hasLast` is false).
    static void extendOverlay(QList<QPolygonF> &overlay, float x, float y, bool hasLast,
                              const QPointF &last, double previousRawY);
    void beginImport(ImportState &state);
    void storeImported(const TrendSampleStore::Sample &sample, float correctedValue,
                       bool hasCorrection, ImportState &state);
    void endImport(const ImportState &state);
    /// Takes a value into the received range, which starts anew with it when `restart`. A value
    /// that is not finite has no place on a scale and stays out (a restart waits for the next).
    void includeReceived(float value, bool restart);
    /// Y of a value in the plot rectangle.
    double valueToY(float value) const;

    QString m_trendRef;
    QString m_lokRef;
    QString m_description;
    QColor m_color;
    QString m_metaTag;
    QString m_unit;
    int m_decimals = 0;
    bool m_receivedRestartPending = false;
};

/// The number of ";" in a configuration record tells whether it is a curve record; `newer` is
/// set when it carries the axis fields.
bool isTrendRecord(unsigned separators, bool &newer);
/// Likewise for a fixed-value record.
bool isFixedValueTrendRecord(unsigned separators, bool &newer);
