// Copyright (c) Vistrel developers
#include "trend/trend.h"

#include "trend/logging.h"
#include "trend/textnumber.h"

#include <cmath>
#include <utility>

namespace {

// Keeps what a curve knows about itself apart from drawing: its scale, the range of the values
// received, and the configuration record it is saved in. The record is written by position, with
// ";" between fields, and read back by the same positions, with defaults for fields that shorter
// records lack. The received range is fed value by value through includeReceived, which depends on
// whether the sample store was empty beforehand. The two functions at the end recognise a record
// by its separator count before anyone parses it.
constexpr int mostDecimals = 6;
constexpr int curveFields = 13;
constexpr int sharedFields = 9;
constexpr int visibleField = 13; // 1-based, in a curve record

// It has a time but no date, so isValid() is false; this marks a curve whose first and last stamps
// are not known yet.
QDateTime invalidStamp()
{
    return QDateTime(QDate(), QTime(0, 0));
}

// The stamp is valid, so it cannot signal "no sample"; the empty timeText does that in
// lastSampleValue and lastSampleStamp.
TrendSample firstLastSample()
{
    TrendSample sample;
    sample.stamp =
        QDateTime::fromString(QStringLiteral("19700101000000"), QStringLiteral("yyyyMMddhhmmss"));
    return sample;
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString fixedNumber(float value)
{
    return QString::asprintf("%f", double(value));
}

// The records have no escape: a field holding a separator would break the record, so such a
// text (from the server) is left out and logged.
QString recordText(const QString &text, const char *field)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('|')))
        return text;
    qCWarning(lcTrend) << "trend record field" << field << "holds a separator; left out";
    return QString();
}

// Text that is no whole number gives 0, so a flag that cannot be read counts as off.
int recordInt(const QString &text)
{
    return text.toInt(nullptr, 10);
}

} // namespace

Trend::Trend()
    : firstStamp(invalidStamp())
    , lastStamp(invalidStamp())
    , lastSample(firstLastSample())
{}

Trend::Trend(const QString &trendRef, const QString &lokRef, int nr, const QString &description,
             float min, float max, const QColor &color, bool autoNominal, bool digital,
             const QString &metaTag)
    : Trend()
{
    m_trendRef = trendRef;
    m_lokRef = lokRef;
    this->nr = nr;
    m_description = description;
    this->min = min;
    this->max = max;
    m_color = color;
    this->autoNominal = autoNominal;
    this->digital = digital;
    m_metaTag = metaTag;
}

Trend::~Trend() = default;

int Trend::kind() const
{
    return 0;
}

bool Trend::sameAs(const Trend &other) const
{
    return other.m_trendRef == m_trendRef;
}

void Trend::setDescription(const QString &description)
{
    m_description = description;
}

QString Trend::description() const
{
    return m_description;
}

// The out-parameter is written even when the result is false; it then holds the value of the
// placeholder sample.
bool Trend::lastSampleValue(float &value) const
{
    value = lastSample.value;
    return !lastSample.timeText.isEmpty();
}

bool Trend::lastSampleStamp(QDateTime &stamp) const
{
    stamp = lastSample.stamp;
    return !lastSample.timeText.isEmpty();
}

void Trend::setMinMax(float minimum, float maximum)
{
    min = minimum;
    max = maximum;
}

void Trend::getMinMax(float &minimum, float &maximum) const
{
    minimum = min;
    maximum = max;
}

void Trend::setDataPeriod(const QDateTime &begin, const QDateTime &end)
{
    dataBegin = begin;
    dataEnd = end;
}

int Trend::decimals() const
{
    return qBound(0, m_decimals, mostDecimals);
}

void Trend::setDecimals(int decimals)
{
    m_decimals = qBound(0, decimals, mostDecimals);
}

// Call this before the value's sample is stored. Afterwards the store is no longer empty, and the
// range would grow from its old bounds instead of restarting.
void Trend::extendReceivedRange(float value)
{
    includeReceived(value, samplesByDay.isEmpty());
}

void Trend::includeReceived(float value, bool restart)
{
    if (!std::isfinite(value)) {
        // The restart is remembered, not lost: if the first value after emptying is not a number
        // and the next is 5, the range becomes 5 to 5 rather than an extension of the old one.
        m_receivedRestartPending = m_receivedRestartPending || restart;
        return;
    }
    const bool pending = std::exchange(m_receivedRestartPending, false);
    if (restart || pending) {
        receivedMin = value;
        receivedMax = value;
    }
    if (value < receivedMin)
        receivedMin = value;
    if (value > receivedMax)
        receivedMax = value;
}

bool Trend::setSampleComment(const TrendSample &sample)
{
    if (!sample.stamp.isValid())
        return false;
    const QDateTime local = sample.stamp.toLocalTime();
    const int key = TrendSampleStore::dayKey(local.date());
    // Times are compared as whole numbers in local time, so 08:05:09 becomes 80509 and
    // milliseconds play no part. The first match in the day is the only one changed.
    const int wanted = local.toString(QStringLiteral("HHmmss")).toInt();
    const TrendSampleStore::DayView day = samplesByDay.day(key);
    for (int i = 0; i < day.count(); ++i) {
        if (day.timeOfDay(i) == wanted) {
            samplesByDay.setComment(key, i, sample.comment);
            return true;
        }
    }
    return false;
}

// Configuration records

QStringList Trend::commonConfigFields() const
{
    // The order is the file format: readCommonConfigFields picks these fields by index, and their
    // number must equal sharedFields.
    return {recordText(m_trendRef, "trend reference"),
            QString::number(nr),
            m_color.name(),
            fixedNumber(min),
            fixedNumber(max),
            flag(autoNominal),
            recordText(m_lokRef, "station reference"),
            flag(digital),
            recordText(m_metaTag, "meta tag")};
}

QString Trend::toConfigString() const
{
    QStringList fields = commonConfigFields();
    fields << flag(showLeft) << flag(showRight) << QString::number(followLine) << flag(visible);
    return fields.join(QLatin1Char(';'));
}

void Trend::readCommonConfigFields(const QStringList &fields)
{
    QStringList texts = fields.mid(0, sharedFields);
    // Short records are padded so that the at() calls below stay in range; a missing number then
    // reads as 0 and a missing flag as off.
    while (texts.size() < sharedFields)
        texts.append(QString());
    m_trendRef = texts.at(0);
    nr = recordInt(texts.at(1));
    m_color = QColor();
    m_color.setNamedColor(texts.at(2));
    min = textToFloat(texts.at(3));
    max = textToFloat(texts.at(4));
    autoNominal = recordInt(texts.at(5)) != 0;
    m_lokRef = texts.at(6);
    digital = recordInt(texts.at(7)) != 0;
    m_metaTag = texts.at(8);
}

void Trend::fromConfigString(const QString &record)
{
    const QStringList fields = record.split(QLatin1Char(';'));
    readCommonConfigFields(fields);
    const auto axisField = [&fields](int index) {
        return index < fields.size() ? fields.at(index) : QStringLiteral("0");
    };
    // The record carries no description, and the received range belonged to the former curve, so
    // both are cleared rather than left over.
    m_description.clear();
    showLeft = recordInt(axisField(sharedFields)) != 0;
    showRight = recordInt(axisField(sharedFields + 1)) != 0;
    followLine = recordInt(axisField(sharedFields + 2));
    receivedMin = 0.0F;
    receivedMax = 0.0F;
    // Only the part before the first comma counts, so "1,0" shows the curve and "0,1" hides it.
    // Without this field, visible keeps the value it had.
    if (fields.size() >= curveFields && !fields.at(visibleField - 1).isEmpty())
        visible = recordInt(fields.at(visibleField - 1).split(QLatin1Char(',')).first()) > 0;
}

bool isTrendRecord(unsigned separators, bool &newer)
{
    // Separators are one fewer than fields: 8, 11 and 12 stand for 9, 12 and 13 fields. The flag
    // is also set for a rejected count, so it means something only when the result is true.
    newer = separators != 8;
    return separators == 8 || separators == 11 || separators == 12;
}

bool isFixedValueTrendRecord(unsigned separators, bool &newer)
{
    newer = separators != 9;
    return separators == 9 || separators == 13 || separators == 14;
}
