// Copyright (c) Vistrel developers
#include "trend/trendconfigtext.h"

#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "trend/fixedvaluetrend.h"
#include "trend/trend.h"
#include "wire/compression.h"

#include <QDateTime>

namespace trendconfigtext {

namespace {

constexpr int axisSlots = 4; // curves per value axis in the old record layout
constexpr int listDecimalsField = 5;
const QString timeOfDay = QStringLiteral("hhmmss");

} // namespace

// The left side is filled up to four curves before the right is used; once both are full, further
// calls give None and change nothing.
AxisSlots::Side AxisSlots::take()
{
    if (m_left < axisSlots) {
        ++m_left;
        return Side::Left;
    }
    if (m_right < axisSlots) {
        ++m_right;
        return Side::Right;
    }
    return Side::None;
}

// Semicolons separate header fields and the first bar ends the header, so a title "A;B|C" is
// stored as "A_B_C" and cannot be turned back.
QString headerTitle(QString title)
{
    return title.replace(QLatin1Char(';'), QLatin1Char('_'))
        .replace(QLatin1Char('|'), QLatin1Char('_'));
}

QString periodHeader(const QString &days, const QDateTime &begin, const QDateTime &end)
{
    return days + QLatin1Char(';') + begin.toString(timeOfDay) + QLatin1Char(';') +
           end.toString(timeOfDay);
}

// split is written only on success. Text without a bar and text with an empty header are both
// refused; "a;b|r1|r2" gives the header a, b and the records r1, r2.
bool read(qint16 compression, const QByteArray &packed, SplitConfig &split)
{
    bool unpacked = true;
    const QString text = QString::fromLatin1(
        wire::unpackPayload(compression, packed, wire::defaultUncompressLimit, &unpacked));
    const int bar = text.indexOf(QLatin1Char('|'));
    if (!unpacked || bar <= 0)
        return false;
    split.header = text.left(bar).split(QLatin1Char(';'));
    split.records = text.mid(bar + 1).split(QLatin1Char('|'));
    return true;
}

int days(const QStringList &header)
{
    // A missing field reads as an empty string, and toInt turns that or unreadable text into 0, so
    // the result is at least one day.
    return qMax(1, header.value(DaysField).toInt(nullptr, 10));
}

QTime beginTime(const QStringList &header)
{
    return QTime::fromString(header.value(BeginField), timeOfDay);
}

bool flag(const QStringList &header, int field)
{
    return header.value(field).toInt(nullptr, 10) > 0;
}

// Only the number of semicolons decides, with the curve layout tested first; one semicolon more
// inside a field can change the kind.
RecordKind recordKind(const QString &record, bool &newer)
{
    const auto separators = unsigned(record.count(QLatin1Char(';')));
    if (isTrendRecord(separators, newer))
        return RecordKind::Curve;
    if (isFixedValueTrendRecord(separators, newer))
        return RecordKind::FixedValue;
    return RecordKind::Unknown;
}

void readRecords(const QStringList &records, const RecordReader &curve,
                 const RecordReader &fixedValue, const QLoggingCategory &(*log)())
{
    // One object serves the whole list, so curves and fixed values draw on the same places in the
    // order of the records.
    AxisSlots sides;
    for (const QString &record : records) {
        bool newer = false;
        switch (recordKind(record, newer)) {
        case RecordKind::Curve:
            curve(record, newer, sides);
            break;
        case RecordKind::FixedValue:
            fixedValue(record, newer, sides);
            break;
        case RecordKind::Unknown:
            qCDebug(log) << "graph record of" << record.count(QLatin1Char(';'))
                         << "separators skipped";
            break;
        }
    }
}

QString rangeText(float value, char format, int precision)
{
    return QString::number(double(value), format, precision);
}

QStringList listedFields(DBMemory *store, const QString &lokRef, const QString &trendRef,
                         Match match)
{
    if (!store || !store->hasStation(lokRef))
        return {};
    // The closing bar keeps reference "12" from matching an entry that begins with "123|".
    const QString prefix = trendRef + QLatin1Char('|');
    QStringList found;
    for (const QString &entry : store->station(lokRef).secondList()) {
        const QStringList fields = entry.split(QLatin1Char('|'));
        if (!entry.startsWith(prefix) || fields.size() <= listDecimalsField)
            continue;
        found = fields;
        if (match == Match::First)
            break;
    }
    return found;
}

// min, max and autoScale are written only when the result is true. Curves are matched by both
// references, fixed values by an exactly equal value.
bool storedRange(const Trend &curve, const QString &record, float &min, float &max, bool &autoScale)
{
    bool newer = false;
    if (isFixedValueTrendRecord(unsigned(record.count(QLatin1Char(';'))), newer)) {
        // A curve has no value to compare with a line's.
        if (curve.kind() != 1)
            return false;
        FixedValueTrend read;
        read.fromFixedValueConfigString(record);
        if (static_cast<const FixedValueTrend &>(curve).value() != read.value())
            return false;
        read.getMinMax(min, max);
        autoScale = read.autoNominal;
        return true;
    }
    Trend read;
    read.fromConfigString(record);
    if (read.lokRef() != curve.lokRef() || read.trendRef() != curve.trendRef())
        return false;
    read.getMinMax(min, max);
    autoScale = read.autoNominal;
    return true;
}

QSet<int> settingNumbers(const std::vector<std::unique_ptr<Trend>> &settings)
{
    QSet<int> numbers;
    for (const auto &setting : settings) {
        if (setting)
            numbers.insert(setting->nr);
    }
    return numbers;
}

// Each record in the returned text has a leading bar, so the text can follow a header in the form
// that read splits. If two settings share a number, the text holds both but records keeps the
// later one.
QString applySettings(const std::vector<std::unique_ptr<Trend>> &settings,
                      QMap<int, QString> &records,
                      const std::function<QString(const Trend &)> &kept,
                      const std::function<void(Trend &)> &apply)
{
    records.clear();
    QString text;
    for (const auto &setting : settings) {
        if (!setting)
            continue;
        QString record = kept ? kept(*setting) : QString();
        if (record.isEmpty()) {
            // apply has to run before toConfigString so that the record contains its changes; a
            // kept record skips both.
            apply(*setting);
            record = setting->toConfigString();
        }
        text += QLatin1Char('|') + record;
        records.insert(setting->nr, record);
    }
    return text;
}

// The stored text is given back as long as the curve still serialises as it did for shown: with
// stored "X" and shown "Y", a curve now giving "Y" saves "X", one giving "Z" saves "Z".
QString savedRecord(const Trend &curve, const QMap<int, QString> &stored,
                    const QMap<int, QString> &shown)
{
    const QString own = curve.toConfigString();
    const auto found = stored.constFind(curve.nr);
    if (found != stored.cend() && shown.value(curve.nr) == own)
        return *found;
    return own;
}

// To be taken before the curves are edited, since savedRecord treats a difference from it as a
// change. Numbers without a curve get no entry.
QMap<int, QString> shownRecords(const QMap<int, QString> &stored,
                                const std::function<const Trend *(int)> &curveByNr)
{
    QMap<int, QString> shown;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (const Trend *curve = curveByNr(it.key()))
            shown.insert(it.key(), curve->toConfigString());
    }
    return shown;
}

// Packing happens at once but the client is called later in its own thread, hence the captures by
// value. True means queued, not saved. Characters outside Latin-1 are lost.
bool send(TcpClient *client, qint16 reference, const QString &fileName, const QString &text)
{
    if (!client)
        return false;
    const QByteArray packed = qCompress(text.toLatin1(), -1);
    QMetaObject::invokeMethod(
        client,
        [client, reference, fileName, packed] {
            client->saveTrendConfiguration(reference, fileName, compression, packed);
        },
        Qt::QueuedConnection);
    return true;
}

// Queued to the client's thread as in send; without a client nothing is asked and the caller is
// not told.
void request(TcpClient *client, qint16 reference, const QString &fileName)
{
    if (!client)
        return;
    QMetaObject::invokeMethod(
        client,
        [client, reference, fileName] {
            client->requestTrendConfiguration(reference, fileName, compression);
        },
        Qt::QueuedConnection);
}

} // namespace trendconfigtext
