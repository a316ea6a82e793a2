// Copyright (c) Vistrel developers
#include "demoquality.h"

#include "demonetwork.h"
#include "demotrends.h"
#include "records/blueprintresult.h"

namespace {

// Holds validation settings per trend reference and blueprint rules by id, and answers the display
// from them as delimited Latin-1 text. The constructor derives three rules from each station of
// the network; settings start empty, and a trend without kept settings falls back on defaults
// chosen by its quantity. Results are not kept: they are worked out from the rules at each call,
// so a rule stored or removed shows in the next answer.
constexpr int settingsFields = 7;
// The twelfth field is the stamp. Where texts follow one another it shares its part with the next
// text's id, so a run advances by eleven parts per rule.
constexpr int ruleFields = 12;
constexpr int ruleStampDigits = 14;
const QString qualityStampFormat = QStringLiteral("yyyyMMddHHmmss");

// The first item with the key wins. A missing key gives a null string, which the callers read as
// station 0 or as an invalid time: no restriction.
QString filterItem(const QStringList &filter, const char *key)
{
    const QString prefix = QLatin1String(key) + QLatin1Char('|');
    for (const QString &item : filter) {
        if (item.startsWith(prefix))
            return item.mid(prefix.size());
    }
    return QString();
}

/// Settings of a trend by its quantity: sample frequency, minimum, maximum, rise and its time,
/// fall and its time.
QString defaultSettings(const QString &reference)
{
    // Only the end of the reference counts, so 002.NIVEAU and 014.NIVEAU share the same defaults.
    if (reference.endsWith(QLatin1String("NIVEAU")))
        return QStringLiteral("60|0.20|1.80|0.30|60|0.30|60");
    if (reference.endsWith(QLatin1String("DEBIET")))
        return QStringLiteral("60|0|900|250|60|250|60");
    // Anything else, such as a pump's state in 002.P1, is held to the range 0 to 1.
    return QStringLiteral("60|0|1|1|60|1|60");
}

BluePrintRule makeRule(int id, int station, const char *description, const char *source,
                       double value, const char *unit, int period, int operation, int duration,
                       const char *advice, const QDateTime &registered)
{
    BluePrintRule rule;
    rule.setId(id);
    rule.setStation(station);
    rule.setDescription(description);
    rule.setSource(source);
    rule.setValue(value);
    rule.setUnit(unit);
    rule.setPeriod(period);
    rule.setOperation(operation);
    rule.setDuration(duration);
    rule.setAdvice(advice);
    rule.setRegistrationDate(registered);
    return rule;
}

} // namespace

DemoQuality::DemoQuality(const DemoNetwork &network, const QDateTime &start)
    : m_start(start)
{
    // Midnight two months before the start, shared by all the initial rules.
    const QDateTime registered(start.date().addMonths(-2), QTime(0, 0));
    for (const DemoNetwork::Station &station : network.stations()) {
        const int n = station.number;
        // References carry the station number in three digits: station 2 gives 002.DEBIET.
        const QByteArray prefix = QByteArray::number(n).rightJustified(3, '0');
        const QByteArray flow = prefix + ".DEBIET";
        const QByteArray level = prefix + ".NIVEAU";
        const QByteArray pump = prefix + ".P1";
        // A braced list is evaluated from left to right, so the ids rise in the order written: 1
        // to 3 for the first station, 4 to 6 for the second. The choice of anomalies in results()
        // rests on this numbering.
        const BluePrintRule rules[] = {
            makeRule(m_nextId++, n, "Daily volume pumped", flow.constData(), 1450, "m3",
                     BluePrintRule::PerDay, BluePrintRule::atLeastOperation, 2,
                     "The station pumped more than [BPVALUE] [BPUNIT] a day since [REGDATE]. "
                     "<b>Check</b> the inlet for leaks or a <i>blocked</i> non-return valve.",
                     registered),
            makeRule(m_nextId++, n, "Weekly running hours pump 1", pump.constData(), 20, "h",
                     BluePrintRule::PerWeek, 1, 7,
                     "Pump 1 ran less than [BPVALUE] [BPUNIT] this week: test the pump and its "
                     "level switches.",
                     registered),
            makeRule(m_nextId++, n, "Mean level", level.constData(), 1.2, "m",
                     BluePrintRule::PerMonth, BluePrintRule::atLeastOperation, 3,
                     "The mean level stayed above [BPVALUE] [BPUNIT]: clean the pump sump.",
                     registered),
        };
        for (const BluePrintRule &rule : rules)
            m_rules.insert(rule.id(), rule);
    }
}

QByteArray DemoQuality::validationSettings(const QByteArray &references) const
{
    QStringList records;
    // Empty parts, as after a closing "|", give no record. 002.NIVEAU without kept settings
    // answers "002.NIVEAU|x|60|0.20|1.80|0.30|60|0.30|60".
    for (const QByteArray &reference : references.split('|')) {
        const QString name = QString::fromLatin1(reference);
        if (!name.isEmpty())
            records << name + QStringLiteral("|x|") + m_settings.value(name, defaultSettings(name));
    }
    return records.join(QLatin1Char(';')).toLatin1();
}

bool DemoQuality::storeValidationSettings(const QByteArray &text)
{
    const QStringList fields = QString::fromLatin1(text).split(QLatin1Char('|'));
    // The reference plus seven settings make eight parts exactly. The values themselves are not
    // checked here; limits() copes with one that is no number.
    if (fields.size() != settingsFields + 1 || fields.first().isEmpty())
        return false;
    // The reference is split off, so the kept text has the same form as defaultSettings() and
    // either can stand in for the other.
    m_settings.insert(fields.first(), fields.mid(1).join(QLatin1Char('|')));
    return true;
}

DemoTrends::ValidationLimits DemoQuality::limits(const QString &reference) const
{
    // sample frequency|minimum|maximum|rise|its time|fall|its time
    const QStringList fields =
        m_settings.value(reference, defaultSettings(reference)).split(QLatin1Char('|'));
    // A setting that is empty, absent or not a number becomes NaN instead of 0, which would read
    // as a real limit.
    const auto value = [&fields](int index) {
        bool ok = false;
        const double number = fields.value(index).trimmed().toDouble(&ok);
        return ok ? number : qQNaN();
    };
    DemoTrends::ValidationLimits limits;
    // Counting starts at 1 because part 0 is the sample frequency, which is no limit.
    limits.minimum = value(1);
    limits.maximum = value(2);
    limits.rise = value(3);
    limits.riseSeconds = value(4);
    limits.fall = value(5);
    limits.fallSeconds = value(6);
    return limits;
}

QByteArray DemoQuality::results(const QStringList &filter) const
{
    // Without a station in the filter this is 0, and the rules of all stations pass.
    const int station = filterItem(filter, "StationRef").toInt();
    const bool anomalies = filterItem(filter, "Selection") == QLatin1String("ANOMALY");
    const QDateTime from = QDateTime::fromString(filterItem(filter, "Start"), qualityStampFormat);
    QStringList texts;
    for (const BluePrintRule &rule : m_rules) {
        if (station > 0 && rule.station() != station)
            continue;
        BluePrintResult result;
        result.setId(rule.id());
        result.setStation(rule.station());
        result.setSource(rule.source());
        result.setUnit(rule.unit());
        result.setAdvice(rule.advice());
        result.setRegistrationDate(rule.registrationDate());
        // The first rule of every other station is broken since two days before the start.
        const bool anomaly = rule.id() % 6 == 1;
        // The found value is derived from the rule's own: a flow rule of 1450 gives 1711 when
        // broken and 1305 when not.
        const double found = anomaly ? rule.value() * 1.18 : rule.value() * 0.9;
        // Small values keep two decimals, as 1.2 m would lose its meaning when rounded: 1.08 stays
        // "1.08", while 1305 has none.
        result.setValue(QByteArray::number(found, 'f', rule.value() < 10 ? 2 : 0).toStdString());
        if (anomaly) {
            result.setStartDate(QDateTime(m_start.date().addDays(-2), QTime(0, 0)));
            result.setEndDate(QDateTime(m_start.date(), QTime(0, 0)));
        }
        // Start narrows only a request for anomalies, and it is held against the end of the
        // anomaly, so one that began earlier but ended at or after Start is still reported.
        if (anomalies && (!anomaly || (from.isValid() && result.endDate() < from)))
            continue;
        const std::string text = BluePrintResult::toText(result);
        texts << QString::fromLatin1(text.data(), int(text.size()));
    }
    return texts.join(QStringLiteral("{}")).toLatin1();
}

QByteArray DemoQuality::rules(const QStringList &filter) const
{
    // As in results(), 0 stands for all stations.
    const int station = filterItem(filter, "StationRef").toInt();
    QStringList texts;
    for (const BluePrintRule &rule : m_rules) {
        if (station > 0 && rule.station() != station)
            continue;
        const std::string text = BluePrintRule::toText(rule);
        texts << QString::fromLatin1(text.data(), int(text.size()));
    }
    return texts.join(QStringLiteral("{}")).toLatin1();
}

qint16 DemoQuality::storeRules(qint16 what, const QString &texts)
{
    // Each text ends with its 14-digit stamp and the next one's id follows directly.
    QStringList parts = texts.split(QLatin1Char(';'));
    // Two texts of twelve fields split into 23 parts, not 24, because the stamp of the first and
    // the id of the second share part 11. The passes start at parts 0 and 11.
    for (int i = 0; i + ruleFields - 1 < parts.size(); i += ruleFields - 1) {
        QStringList fields = parts.mid(i, ruleFields);
        const QString last = fields.last();
        fields.last() = last.left(ruleStampDigits);
        // What follows the stamp is put back as the first part of the next text, so the next pass
        // finds its id there. After the last text it is empty.
        parts[i + ruleFields - 1] = last.mid(ruleStampDigits);
        BluePrintRule rule;
        // A text that does not read ends the run with -1; the rules before it in the message have
        // already been handled.
        if (BluePrintRule::fromText(rule, fields.join(QLatin1Char(';'))) <= 0)
            return -1;
        // Removal needs only the id; an id that is not held changes nothing.
        if (what == 3) {
            m_rules.remove(rule.id());
            continue;
        }
        // An id of 0 or less marks a new rule. A positive id replaces the rule held under it.
        if (rule.id() <= 0)
            rule.setId(m_nextId++);
        m_rules.insert(rule.id(), rule);
    }
    return 1;
}
