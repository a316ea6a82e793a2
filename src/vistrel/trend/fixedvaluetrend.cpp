// Copyright (c) Vistrel developers
#include "trend/fixedvaluetrend.h"

#include "core/clock.h"
#include "trend/logging.h"
#include "trend/textnumber.h"

#include <QPainter>

#include <cmath>

namespace {

// Keeps one constant value and gives it as the answer wherever a sampled curve would look up its
// data, so the times asked for only place the points. The scale lives in the inherited min and
// max, which niceScale rewrites, while receivedMin and receivedMax keep the range that was handed
// in or read. toConfigString and fromFixedValueConfigString form a pair: nine shared fields come
// first, then both rely on the same order for the fields of this class.
constexpr int lineDecimals = 2;
constexpr int sharedFields = 9;
constexpr int olderLayoutFields = 10; // fields 1 to 9 and the value
constexpr int axisLayoutFields = 11;  // at least the two axis flags

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

FixedValueTrend::FixedValueTrend()
{
    setDecimals(lineDecimals);
}

FixedValueTrend::FixedValueTrend(float value, int nr, float min, float max, const QColor &color,
                                 bool autoNominal, const QString &metaTag)
    : Trend(QString(), QString(), nr, QString(), min, max, color, autoNominal, false, metaTag)
    , m_value(value)
{
    // The received range holds the arguments as given, also when niceScale below replaces min and
    // max.
    receivedMin = min;
    receivedMax = max;
    setDecimals(lineDecimals);
    // The three locals only satisfy the signature; the result that counts is what niceScale writes
    // into min and max. Inside a constructor the call reaches this class's version, even for a
    // derived object.
    if (autoNominal) {
        float lower = 0.0F;
        float upper = 0.0F;
        int steps = 0;
        niceScale(lower, upper, steps);
    }
}

int FixedValueTrend::kind() const
{
    return 1;
}

void FixedValueTrend::drawCurve(QPainter *painter)
{
    if (!visible)
        return;
    const double y = plotY(m_value);
    if (std::isnan(y))
        return;
    // ReplaceClip drops any clip set before. The end of the method turns clipping off and does not
    // restore an earlier one, so a caller that needs a clip must set it again.
    painter->setClipRect(plotRect, Qt::ReplaceClip);
    painter->setPen(color());
    painter->drawLine(QPointF(plotRect.left(), y), QPointF(plotRect.right(), y));
    if (showDataPoints) {
        drawDataPoint(painter, QPointF(plotRect.left(), y));
        drawDataPoint(painter, QPointF(plotRect.right(), y));
    }
    painter->setClipping(false);
}

void FixedValueTrend::drawValidationMarks(QPainter *painter, const QRect &strip)
{
    Q_UNUSED(painter)
    Q_UNUSED(strip)
}

QString FixedValueTrend::toConfigString() const
{
    // An unescaped separator would shift the fields behind it. With "high;low" the reader would
    // take "low" for the visible flag, get 0 from toInt and hide the line.
    QString text = description();
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('|'))) {
        qCWarning(lcTrend) << "fixed-value line" << nr << "description holds a separator; left out";
        text.clear();
    }
    QStringList fields = commonConfigFields();
    // Positions 9 to 14, in the order the reader expects them. "%f" writes six decimals, so
    // 0.1234567 is stored as 0.123457.
    fields << flag(showLeft) << flag(showRight) << QString::number(followLine)
           << QString::asprintf("%f", double(m_value)) << text << flag(visible);
    return fields.join(QLatin1Char(';'));
}

bool FixedValueTrend::lastSampleValue(float &value) const
{
    value = m_value;
    return true;
}

bool FixedValueTrend::lastSampleStamp(QDateTime &stamp) const
{
    stamp = Clock::instance().now();
    return true;
}

void FixedValueTrend::setMinMax(float minimum, float maximum)
{
    Trend::setMinMax(minimum, maximum);
    receivedMin = minimum;
    receivedMax = maximum;
}

void FixedValueTrend::niceScale(float &minimum, float &maximum, int &steps)
{
    Q_UNUSED(steps)
    if (!std::isfinite(m_value)) { // no whole numbers around it: the scale stays
        minimum = min;
        maximum = max;
        return;
    }
    const float low = std::floor(m_value);
    const float high = std::ceil(m_value);
    // A value of 2.4 gives 2 to 3. For 5 both roundings are 5, which would leave a range without
    // height, so it becomes 4 to 6.
    if (high != low) {
        min = low;
        max = high;
    } else {
        min = low - 1.0F;
        max = high + 1.0F;
    }
    minimum = min;
    maximum = max;
}

void FixedValueTrend::autoScale(float &minimum, float &maximum, unsigned steps, double step)
{
    // With value 50, steps 5 and step 2 the margin is 7, and the rule is applied to 43 to 57.
    const double margin = double(steps) + step;
    applyAutoScale(double(m_value) - margin, double(m_value) + margin, steps, step, minimum,
                   maximum);
}

void FixedValueTrend::samplesByMSecs(QMap<double, float> &out, const QDateTime &from,
                                     const QDateTime &to) const
{
    // Two ends suffice for a constant. When from equals to, the map holds a single entry, while
    // chartPoints still appends two points.
    out.insert(double(from.toMSecsSinceEpoch()), m_value);
    out.insert(double(to.toMSecsSinceEpoch()), m_value);
}

void FixedValueTrend::samplesWithBoundaries(QMap<QDateTime, float> &out, const QDateTime &from,
                                            const QDateTime &to) const
{
    out.insert(from, m_value);
    out.insert(to, m_value);
}

void FixedValueTrend::chartPoints(QList<QPointF> &out, const QDateTime &from,
                                  const QDateTime &to) const
{
    out.append(QPointF(double(from.toMSecsSinceEpoch()), double(m_value)));
    out.append(QPointF(double(to.toMSecsSinceEpoch()), double(m_value)));
}

int FixedValueTrend::valueBefore(const QDateTime &moment, float &value) const
{
    Q_UNUSED(moment)
    value = m_value;
    return 1;
}

int FixedValueTrend::valueAfter(const QDateTime &moment, float &value) const
{
    Q_UNUSED(moment)
    value = m_value;
    return 1;
}

int FixedValueTrend::interpolatedValue(const QDateTime &moment, float &value) const
{
    Q_UNUSED(moment)
    value = m_value;
    return 1;
}

bool FixedValueTrend::sameValue(const FixedValueTrend &other) const
{
    // An exact comparison without tolerance; a NaN value is not even the same as itself.
    return other.m_value == m_value;
}

void FixedValueTrend::fromFixedValueConfigString(const QString &record)
{
    const QStringList fields = record.split(QLatin1Char(';'));
    readCommonConfigFields(fields);
    // A position past the end reads as empty text, so a record without the visible field needs no
    // case of its own.
    const auto field = [&fields](int index) {
        return index < fields.size() ? fields.at(index) : QString();
    };
    QString left;
    QString right;
    QString follow;
    QString valueText;
    QString descriptionText;
    if (fields.size() >= axisLayoutFields) {
        left = field(sharedFields);
        right = field(sharedFields + 1);
        follow = field(sharedFields + 2);
        valueText = field(sharedFields + 3);
        descriptionText = field(sharedFields + 4);
        const QString visibleText = field(sharedFields + 5);
        // Without this field visible stays as it was. Only the part before the first comma counts:
        // "1,0" shows the line.
        if (!visibleText.isEmpty())
            visible = visibleText.split(QLatin1Char(',')).first().toInt(nullptr, 10) > 0;
    } else if (fields.size() == olderLayoutFields) {
        // This layout has no axis flags, followed line or description; their texts stay empty, and
        // the code below resets them to false, 0 and an empty description.
        valueText = field(sharedFields);
    }
    m_value = textToFloat(valueText);
    showLeft = left.toInt(nullptr, 10) != 0;
    showRight = right.toInt(nullptr, 10) != 0;
    followLine = follow.toInt(nullptr, 10);
    setDescription(descriptionText);
    // Has to come after the shared fields are read, since it copies the min and max in force by
    // then.
    receivedMin = min;
    receivedMax = max;
}
