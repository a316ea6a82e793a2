// Copyright (c) Vistrel developers
#pragma once
#include "trend/trend.h"

/// A horizontal line at a constant value beside the curves of a graph: a limit, a setpoint or a
/// value the operator entered. Its value reads answer with the constant instead of samples.
class FixedValueTrend : public Trend
{
public:
    FixedValueTrend();
    /// With `autoNominal` the scale becomes the whole numbers around the value.
    FixedValueTrend(float value, int nr, float min, float max, const QColor &color,
                    bool autoNominal, const QString &metaTag);

    int kind() const override;
    void drawCurve(QPainter *painter) override;
    void drawValidationMarks(QPainter *painter, const QRect &strip) override;
    /// The fixed-value record: 15 fields separated by ";".
    QString toConfigString() const override;
    bool lastSampleValue(float &value) const override;
    /// The current time: the line holds its value now.
    bool lastSampleStamp(QDateTime &stamp) const override;
    /// Also sets the received range.
    void setMinMax(float min, float max) override;
    /// The whole numbers around the value, or one either side of a whole value; `steps` is not
    /// written.
    void niceScale(float &min, float &max, int &steps) override;
    /// The autoscale rule over the value plus and minus (steps + step).
    void autoScale(float &min, float &max, unsigned steps, double step) override;
    void samplesByMSecs(QMap<double, float> &out, const QDateTime &from,
                        const QDateTime &to) const override;
    void samplesWithBoundaries(QMap<QDateTime, float> &out, const QDateTime &from,
                               const QDateTime &to) const override;
    void chartPoints(QList<QPointF> &out, const QDateTime &from,
                     const QDateTime &to) const override;
    int valueBefore(const QDateTime &moment, float &value) const override;
    int valueAfter(const QDateTime &moment, float &value) const override;
    int interpolatedValue(const QDateTime &moment, float &value) const override;
    virtual bool sameValue(const FixedValueTrend &other) const;
    /// Reads a fixed-value record of 10, 14 or 15 fields.
    virtual void fromFixedValueConfigString(const QString &record);

    float value() const { return m_value; }
    void setValue(float value) { m_value = value; }

private:
    float m_value = 0.0F;
};
