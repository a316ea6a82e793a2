// Copyright (c) Vistrel developers
#include "demotrends.h"
#include "demoshared.h"

#include "quality/shortstampreader.h"
#include "quality/shortstampwriter.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Answers trend requests from two sources that meet at m_recordingStart: a computed history before
// it and the steps kept by record() from then on. samples() joins the two and lays comments and
// corrections over them; asked() applies the request's filter and thins the result, and answer()
// writes it out with the fields its caller chooses. The store methods fill the maps that samples()
// reads, keyed by reference text and second. Steps must be recorded in time order, as the searches
// through them are binary.
constexpr qint64 minute = 60;
constexpr qint64 day = 86400;
constexpr qint64 keptRecording = 7 * day; ///< older recorded steps give way to the fixed history
constexpr double trendStopLevel = 0.95;
constexpr double trendStartLevel = 1.65;
constexpr double trendAlarmLevel = 1.80; ///< the alarm level tag's value
constexpr double risingShare = 0.75; ///< of a pump cycle, the rest is pumping
constexpr double trendFlowPerPump = 450.0;
constexpr double trendFlowNoise = 20.0;
constexpr double levelNoise = 0.01;
// One level sample in 577 minutes carries a made-up correction, so two or three a day per station.
constexpr int correctionEvery = 577;
constexpr double correctionStep = 0.05;
constexpr qint64 correctedAfter = 3600;

// A fixed pseudo-random number in [-1, 1] for a station, a quantity and a minute.
double noise(int station, int quantity, qint64 second)
{
    // Only the arguments feed the hash, so a repeated request sees the same noise. Quantities
    // below 131 keep every station and quantity pair apart; history() uses 0 for the level and 1
    // for the flow. The unsigned products wrap around, which is well defined.
    quint64 x = quint64(second) * 0x9E3779B97F4A7C15ULL ^ quint64(station * 131 + quantity);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    // The remainder runs from 0 to 20000, which gives -1 to 1 in steps of 0.0001.
    return double(x % 20001) / 10000.0 - 1.0;
}

// The bar belongs to the prefix, so a key does not match a longer one that starts alike. The first
// match counts. A missing key gives an empty string, which asked() then reads as an invalid date
// or as no grouping.
QString filterValue(const QStringList &filter, const QString &key)
{
    const QString prefix = key + QLatin1Char('|');
    for (const QString &item : filter) {
        if (item.startsWith(prefix))
            return item.mid(prefix.size());
    }
    return QString();
}

QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

DemoTrends::DemoTrends(const DemoNetwork &network, const QDateTime &start)
    : m_network(network)
    , m_recordingStart(start.toSecsSinceEpoch())
{
    // A first step at the very start second leaves no gap, since the computed history ends one
    // second before it. The network is kept by reference and has to outlive this object.
    record(start);
}

QString DemoTrends::trendRef(int station, const char *quantity)
{
    return QStringLiteral("%1.%2")
        .arg(station, 3, 10, QLatin1Char('0'))
        .arg(QLatin1String(quantity));
}

bool DemoTrends::find(const QString &trendRef, Trend &trend) const
{
    // A picture's trend line names the tag by its reference ("T5").
    const QString resolved = m_network.nameOf(trendRef);
    // When the network knows no name for the text, the text itself is taken as the name, so "T5"
    // and "002.NIVEAU" both work. `trend` is written only when a match is found.
    const QString name = resolved.isEmpty() ? trendRef : resolved;
    const QString station = name.section(QLatin1Char('.'), 0, 0);
    const QString quantity = name.section(QLatin1Char('.'), 1);
    // ALARMNIVEAU is missing here on purpose of the format: trendLists() gives its value in the
    // entry itself, and asking for its samples finds none.
    const struct
    {
        const char *name;
        Quantity quantity;
    } quantities[] = {{"NIVEAU", Quantity::Level},
                      {"DEBIET", Quantity::Flow},
                      {"P1", Quantity::Pump1},
                      {"P2", Quantity::Pump2}};
    for (const DemoNetwork::Station &candidate : m_network.stations()) {
        // The number is compared in its padded form: "002.NIVEAU" matches station 2, "2.NIVEAU"
        // does not.
        if (station != QStringLiteral("%1").arg(candidate.number, 3, 10, QLatin1Char('0')))
            continue;
        for (const auto &known : quantities) {
            if (quantity == QLatin1String(known.name)) {
                trend = {candidate.number, known.quantity};
                return true;
            }
        }
    }
    return false;
}

void DemoTrends::record(const QDateTime &now)
{
    const qint64 second = now.toSecsSinceEpoch();
    for (const DemoNetwork::Station &station : m_network.stations()) {
        QVector<Recorded> &steps = m_recorded[station.number];
        const float flow = m_network.value(trendRef(station.number, "DEBIET")).toFloat();
        const Recorded step{second, float(station.level), flow, station.pump1, station.pump2};
        // A second call within the same second replaces the step, so one second never yields two
        // samples.
        if (!steps.isEmpty() && steps.last().second >= second)
            steps.last() = step;
        else
            steps.append(step);
        // A long-running demo keeps a week; the fixed history stands in before that.
        const auto kept =
            std::lower_bound(steps.begin(), steps.end(), second - keptRecording,
                             [](const Recorded &r, qint64 s) { return r.second < s; });
        // The step just stored is always young enough to stay, so first() is valid. Moving the
        // start up to the oldest step kept lets the computed history cover the dropped time;
        // std::max keeps the start from going back when another station has already moved it
        // further.
        if (kept != steps.begin()) {
            steps.erase(steps.begin(), kept);
            m_recordingStart = std::max(m_recordingStart, steps.first().second);
        }
    }
}

QByteArray DemoTrends::trendLists() const
{
    QStringList parts;
    // The raised 3 exists in Latin-1, so toLatin1() below keeps it as one byte.
    const QString cubicMetresPerHour = QStringLiteral("m\u00b3/h");
    for (const DemoNetwork::Station &station : m_network.stations()) {
        const int n = station.number;
        const QStringList entries{
            trendRef(n, "NIVEAU") + QLatin1String("|Niveau|m|0|3|2"),
            trendRef(n, "DEBIET") + QLatin1String("|Debiet|") + cubicMetresPerHour +
                QLatin1String("|0|1000|0"),
            trendRef(n, "P1") + QLatin1String("|Pomp 1||0|1|0"),
            trendRef(n, "P2") + QLatin1String("|Pomp 2||0|1|0"),
            trendRef(n, "ALARMNIVEAU") + QLatin1String("|Alarmniveau|m|0|3|2|") +
                number(trendAlarmLevel, 2),
        };
        // The count goes before the entries so that a reader can tell where the next station
        // begins: "1;5;001.NIVEAU|Niveau|m|0|3|2;...".
        parts << QString::number(n) << QString::number(entries.size()) << entries;
    }
    return parts.join(QLatin1Char(';')).toLatin1();
}

DemoTrends::Sample DemoTrends::history(const Trend &trend, qint64 second) const
{
    // A pump cycle of 40 minutes and 7 more per station: the level rises for three quarters of
    // it, a pump drains it for the rest; the second pump joins on every third cycle.
    const qint64 period = (40 + 7 * trend.station) * minute;
    // The shift keeps the stations out of step. Station 1 has a period of 2820 s and a shift of
    // 660 s: second 0 falls at phase 0.234, still rising, and second 2040 at phase 0.957, while
    // pumping.
    const qint64 shifted = second + trend.station * 11 * minute;
    const double phase = double(shifted % period) / double(period);
    const bool pumping = phase >= risingShare;
    const bool second2 = pumping && (shifted / period) % 3 == 0;
    Sample sample;
    sample.second = second;
    switch (trend.quantity) {
    case Quantity::Level: {
        // Two straight lines between 0.95 and 1.65. Halfway up, at phase 0.375, and halfway down,
        // at phase 0.875, the level is 1.30 before noise.
        const double level = pumping ? trendStartLevel - (trendStartLevel - trendStopLevel) *
                                                        (phase - risingShare) / (1.0 - risingShare)
                                     : trendStopLevel + (trendStartLevel - trendStopLevel) * phase / risingShare;
        // second2 holds only while pumping, so the extra counts for the drain alone: it runs from
        // 1.85, above the alarm level, down to 1.15.
        const double high = second2 ? 0.2 : 0.0; // the cycles that need both pumps run higher
        sample.value = level + high + levelNoise * noise(trend.station, 0, second);
        break;
    }
    case Quantity::Flow:
        sample.value =
            pumping ? trendFlowPerPump * (second2 ? 2 : 1) + trendFlowNoise * noise(trend.station, 1, second)
                    : 0.0;
        break;
    case Quantity::Pump1:
        sample.value = pumping ? 1 : 0;
        break;
    case Quantity::Pump2:
        sample.value = second2 ? 1 : 0;
        break;
    }
    sample.value = std::round(sample.value * 100.0) / 100.0;
    return sample;
}

DemoTrends::Sample DemoTrends::recorded(const Trend &trend, const Recorded &record) const
{
    Sample sample;
    sample.second = record.second;
    switch (trend.quantity) {
    case Quantity::Level:
        // A float such as 1.3 widens to 1.29999995; rounding to hundredths brings it back to the
        // two decimals history() gives.
        sample.value = std::round(double(record.level) * 100.0) / 100.0;
        break;
    case Quantity::Flow:
        sample.value = std::round(double(record.flow) * 100.0) / 100.0;
        break;
    case Quantity::Pump1:
        sample.value = record.pump1 ? 1 : 0;
        break;
    case Quantity::Pump2:
        sample.value = record.pump2 ? 1 : 0;
        break;
    }
    return sample;
}

QVector<DemoTrends::Sample> DemoTrends::samples(const QString &trendRef, qint64 from,
                                                qint64 to) const
{
    Trend trend;
    QVector<Sample> result;
    if (!find(trendRef, trend) || to < from)
        return result;
    const bool digital = trend.quantity == Quantity::Pump1 || trend.quantity == Quantity::Pump2;
    // The fixed history a minute apart; a pump only where it changes (and at the range's
    // first sample).
    const qint64 historyEnd = std::min(to, m_recordingStart - 1);
    // Rounded up to a whole minute, so the samples do not depend on where the range starts: 61
    // gives 120, and 120 stays 120.
    for (qint64 second = (from + minute - 1) / minute * minute; second <= historyEnd;
         second += minute) {
        const Sample sample = history(trend, second);
        if (digital && !result.isEmpty() && result.last().value == sample.value)
            continue;
        result.append(sample);
    }
    // An empty list to refer to when the station has no steps; `steps` can then be a reference and
    // nothing is copied.
    static const QVector<Recorded> none;
    const auto stored = m_recorded.constFind(trend.station);
    const QVector<Recorded> &steps = stored == m_recorded.cend() ? none : *stored;
    // Steps from before the recording start are passed over, because the computed history has
    // already covered that time.
    const auto first =
        std::lower_bound(steps.cbegin(), steps.cend(), std::max(from, m_recordingStart),
                         [](const Recorded &r, qint64 s) { return r.second < s; });
    for (auto step = first; step != steps.cend() && step->second <= to; ++step) {
        const Sample sample = recorded(trend, *step);
        // The comparison reaches back to the last history sample too, so a pump that keeps its
        // state across the join is not repeated.
        if (digital && !result.isEmpty() && result.last().value == sample.value)
            continue;
        result.append(sample);
    }
    // Order matters: the made-up correction comes first, then the kept comment, and a stored
    // correction replaces all of these fields, even a comment with an empty one.
    for (Sample &sample : result) {
        addCorrection(trend, sample);
        sample.comment = m_comments.value(qMakePair(trendRef, sample.second));
        const auto corrected = m_corrections.constFind(qMakePair(trendRef, sample.second));
        if (corrected != m_corrections.cend()) {
            sample.correctedValue = corrected->value;
            sample.correctedBy = corrected->by;
            sample.operation = corrected->operation;
            sample.correctionSecond = corrected->second;
            sample.comment = corrected->comment;
        }
    }
    return result;
}

void DemoTrends::addCorrection(const Trend &trend, Sample &sample) const
{
    const qint64 minuteIndex = sample.second / minute;
    // Recorded steps can fall on any second, so without the whole-minute test every step in a
    // chosen minute would be corrected. For station 1, minute 576 is one: 1.30 gets "1.25", dated
    // an hour later.
    if (trend.quantity == Quantity::Level && sample.second % minute == 0 &&
        (minuteIndex + trend.station) % correctionEvery == 0) {
        sample.correctedValue = number(sample.value - correctionStep, 2);
        sample.correctedBy = QStringLiteral("operator");
        sample.correctionSecond = sample.second + correctedAfter;
        sample.operation = QStringLiteral("Manual");
    }
}

QVector<DemoTrends::Sample> DemoTrends::asked(const QStringList &filter, QString &trendRef) const
{
    trendRef = filterValue(filter, QStringLiteral("TrendRef"));
    const QDateTime begin =
        QDateTime::fromString(filterValue(filter, QStringLiteral("BeginDate")), demoshared::stampFormat);
    const QDateTime end =
        QDateTime::fromString(filterValue(filter, QStringLiteral("EndDate")), demoshared::stampFormat);
    // trendRef is already set here, so the answer to an unreadable range is still the reference
    // and a semicolon, without samples.
    if (!begin.isValid() || !end.isValid())
        return {};
    QVector<Sample> all = samples(trendRef, begin.toSecsSinceEpoch(), end.toSecsSinceEpoch());
    const int groupBy = filterValue(filter, QStringLiteral("GroupBy")).toInt();
    if (groupBy <= 0 || all.size() <= groupBy)
        return all;
    // Reduced: the lowest and the highest sample of each of GroupBy / 2 groups, in time order,
    // so that the curve keeps its peaks.
    const int groups = std::max(1, groupBy / 2);
    QVector<Sample> reduced;
    for (int g = 0; g < groups; ++g) {
        // Groups meet without gap or overlap: 10 samples in 4 groups split at 2, 5 and 7. The
        // 64-bit product cannot overflow before the division.
        const int from = int(qint64(all.size()) * g / groups);
        const int to = int(qint64(all.size()) * (g + 1) / groups);
        if (from >= to)
            continue;
        int low = from;
        int high = from;
        for (int i = from; i < to; ++i) {
            if (all.at(i).value < all.at(low).value)
                low = i;
            if (all.at(i).value > all.at(high).value)
                high = i;
        }
        // The earlier of the two goes first, whichever it is, since the stamps and the rise and
        // fall checks need time order. A flat group has low equal to high and gives one sample.
        reduced.append(all.at(std::min(low, high)));
        if (low != high)
            reduced.append(all.at(std::max(low, high)));
    }
    return reduced;
}

QByteArray DemoTrends::answer(const QStringList &filter,
                              const std::function<QByteArrayList(const Sample &)> &fields) const
{
    QString reference;
    const QVector<Sample> found = asked(filter, reference);
    QByteArrayList records;
    // One writer serves the whole answer, as each stamp is shortened against the one before;
    // records must be written in order.
    ShortStampWriter stamps;
    for (const Sample &sample : found)
        records.append(stamps.write(QDateTime::fromSecsSinceEpoch(sample.second, Qt::LocalTime)) +
                       '|' + fields(sample).join('|'));
    return reference.toLatin1() + ';' + records.join(';');
}

QByteArray DemoTrends::trendData(const QStringList &filter) const
{
    return answer(filter, [](const Sample &sample) {
        return QByteArrayList{QByteArray::number(sample.value)};
    });
}

QByteArray DemoTrends::validationData(const QStringList &filter, const LimitsOf &limitsOf) const
{
    const ValidationLimits limits = limitsOf(filterValue(filter, QStringLiteral("TrendRef")));
    const auto flag = [](bool broken) { return broken ? QByteArray("1") : QByteArray("0"); };
    // NaN compares false: a limit that is not set flags nothing.
    const auto beyond = [](double change, double limit, qint64 seconds, double within) {
        return change > limit && double(seconds) <= within;
    };
    // Points into the list that answer() walks by reference, so it stays valid between calls. The
    // first sample has nothing before it and gets no rise or fall flag.
    const Sample *previous = nullptr;
    return answer(filter, [&](const Sample &sample) {
        bool rose = false;
        bool fell = false;
        if (previous) {
            const qint64 seconds = sample.second - previous->second;
            // With a rise limit of 0.1 within 60 s, going from 1.20 to 1.35 in 60 s is flagged, in
            // 120 s it is not. After thinning, the sample before is the previous one kept.
            rose = beyond(sample.value - previous->value, limits.rise, seconds, limits.riseSeconds);
            fell = beyond(previous->value - sample.value, limits.fall, seconds, limits.fallSeconds);
        }
        previous = &sample;
        const QByteArray corrected =
            sample.correctionSecond > 0
                ? QDateTime::fromSecsSinceEpoch(sample.correctionSecond, Qt::LocalTime)
                      .toString(demoshared::stampFormat)
                      .toLatin1()
                : QByteArray();
        // Position gives each field its meaning, so the empty one has to stay to keep the comment
        // in its place.
        return QByteArrayList{QByteArray::number(sample.value),
                              flag(sample.value < limits.minimum),
                              flag(sample.value > limits.maximum),
                              flag(rose),
                              flag(fell),
                              sample.correctedValue.toLatin1(),
                              sample.correctedBy.toLatin1(),
                              corrected,
                              sample.operation.toLatin1(),
                              QByteArray(),
                              sample.comment.toLatin1()};
    });
}

bool DemoTrends::forEachStampedRecord(
    const QByteArray &text,
    const std::function<void(const QPair<QString, qint64> &, const QList<QByteArray> &)> &use) const
{
    const QList<QByteArray> records = text.split(';');
    // value() gives an empty array for a missing part, so a short head does not stop the program.
    const QString reference = QString::fromLatin1(records.value(0).split('|').value(1));
    Trend trend;
    if (!find(reference, trend))
        return false;
    ShortStampReader stamps;
    for (int i = 1; i < records.size(); ++i) {
        const QList<QByteArray> fields = records.at(i).split('|');
        // Every record goes through the same reader, in order, because a short stamp builds on
        // those before it. A record whose stamp does not read is skipped and the result is still
        // true.
        stamps.read(fields.value(0));
        const QDateTime stamp = stamps.dateTime();
        if (stamp.isValid())
            use(qMakePair(reference, stamp.toSecsSinceEpoch()), fields);
    }
    return true;
}

bool DemoTrends::storeComments(const QByteArray &text)
{
    return forEachStampedRecord(text, [this](const auto &key, const QList<QByteArray> &fields) {
        // Field 0 is the stamp and field 3 the comment. A record without one stores an empty text,
        // which replaces an earlier comment.
        m_comments.insert(key, QString::fromLatin1(fields.value(3)));
    });
}

bool DemoTrends::storeCorrections(const QByteArray &text, const QString &user, qint64 now)
{
    return forEachStampedRecord(
        text, [this, &user, now](const auto &key, const QList<QByteArray> &fields) {
            Correction correction{QString::fromLatin1(fields.value(1)), user,
                                  QString::fromLatin1(fields.value(2)),
                                  QString::fromLatin1(fields.value(3)), now};
            // The entry stays in the map with an empty operation instead of being removed, so
            // samples() still lays it over a made-up correction.
            if (correction.operation == QLatin1String("None") && correction.comment.isEmpty())
                correction.operation.clear();
            m_corrections.insert(key, correction);
        });
}
