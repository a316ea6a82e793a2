// Copyright (c) Vistrel developers
#include "demokonfexblocking.h"
#include "demonetwork.h"

#include <QStringList>

namespace {
// Keeps the alarm-blocking rules as text, keyed by rule number, and hands them out or changes them
// as a whole. The constructor fills in two example rules built from the first three stations of
// the network. save works on a copy of the map and puts it in place only after the last rule has
// been accepted, so rules returns either the old set or the complete new one. The fields are not
// interpreted, apart from the rule number and the station that save needs.
constexpr int demoBlockingFields = 32;

/// A rule's text form from its fields in order; the station numbers are those of the network.
QString demoBlockingRule(const QStringList &fields)
{
    // Guards the literal lists in the constructor: one field too few or too many would shift the
    // meaning of those behind it. The check runs in debug builds only.
    Q_ASSERT(fields.size() == demoBlockingFields);
    return fields.join(QLatin1Char('|'));
}

QString demoBlockingTag(int station)
{
    // Pads to at least three digits, so station 7 becomes "007". The rules use this form where a
    // tag name follows, and the plain number where the station itself is meant.
    return QStringLiteral("%1").arg(station, 3, 10, QLatin1Char('0'));
}
} // namespace

// The values in the two rules are chosen to fit their state. In rule 1 the level 1.85 is not above
// 3.5, so its condition does not hold; in rule 2 the level 3.92 is above 3.8, so it does. Keep
// value and condition in step when changing either.
DemoKonfexBlocking::DemoKonfexBlocking(const DemoNetwork &network)
{
    const auto &stations = network.stations();
    // Rule 2 needs a second and a third station. A smaller network starts with no rules at all,
    // not even rule 1, and rules then returns an empty text.
    if (stations.size() < 3)
        return;
    // These are the first three stations in the network's order, whatever their numbers are.
    const int first = stations.at(0).number;
    const int second = stations.at(1).number;
    const int third = stations.at(2).number;
    // Rule 1 waits: station 1 blocks its own alarms while its cellar floods.
    m_rules.insert(1, demoBlockingRule({QStringLiteral("1"),
                                        QString::number(first),
                                        QStringLiteral("0"),
                                        QStringLiteral("0"),
                                        QStringLiteral("300"),
                                        QStringLiteral("2"),
                                        QStringLiteral("300"),
                                        QStringLiteral("2"),
                                        QStringLiteral("-1"),
                                        QStringLiteral("BLOK"),
                                        QString(),
                                        QString(),
                                        QStringLiteral("PAS"),
                                        QString(),
                                        QStringLiteral("Blok OK"),
                                        QStringLiteral("Deblok OK"),
                                        demoBlockingTag(first),
                                        QStringLiteral("LEVEL "),
                                        QStringLiteral("1.85"),
                                        QStringLiteral("> 3.5"),
                                        QString(),
                                        QStringLiteral("60"),
                                        QStringLiteral("< 2.5"),
                                        QString(),
                                        QStringLiteral("120"),
                                        QString(),
                                        demoBlockingTag(first),
                                        QStringLiteral("P1RUN "),
                                        QStringLiteral("0"),
                                        demoBlockingTag(first),
                                        QStringLiteral("P1RUN "),
                                        QStringLiteral("1")}));
    // Rule 2 is at work: station 2's level alarm blocks station 3, one repeat to go.
    m_rules.insert(2, demoBlockingRule({QStringLiteral("2"),
                                        QString::number(second),
                                        QString::number(third),
                                        QStringLiteral("0"),
                                        QStringLiteral("600"),
                                        QStringLiteral("3"),
                                        QStringLiteral("600"),
                                        QStringLiteral("1"),
                                        QStringLiteral("1"),
                                        QStringLiteral("R10 "),
                                        QString(),
                                        QString(),
                                        QStringLiteral("ACT"),
                                        QStringLiteral("0186571234"),
                                        QStringLiteral("Blok OK"),
                                        QStringLiteral("Deblok OK"),
                                        demoBlockingTag(second),
                                        QStringLiteral("LEVEL "),
                                        QStringLiteral("3.92"),
                                        QStringLiteral("> 3.8"),
                                        QString(),
                                        QStringLiteral("30"),
                                        QStringLiteral("< 3"),
                                        QString(),
                                        QStringLiteral("300"),
                                        QStringLiteral("Blocked"),
                                        demoBlockingTag(third),
                                        QStringLiteral("MRC1 "),
                                        QStringLiteral("1"),
                                        demoBlockingTag(third),
                                        QStringLiteral("MRC1 "),
                                        QStringLiteral("0")}));
}

QByteArray DemoKonfexBlocking::rules() const
{
    // The map yields its values by ascending rule number, so the order does not depend on the
    // order of saving.
    return QStringList(m_rules.values()).join(QLatin1Char(';')).toLatin1();
}

bool DemoKonfexBlocking::save(const QByteArray &text)
{
    // Changes go into a copy, so a bad rule late in the text cannot leave the earlier ones
    // applied. Rules that the text does not mention stay.
    QMap<int, QString> saved = m_rules;
    // Splitting an empty text still gives one empty rule, which fails the check below. An empty
    // save is therefore refused, and so is a text with a ";" at its end.
    for (const QString &rule : QString::fromLatin1(text).split(QLatin1Char(';'))) {
        const QStringList fields = rule.split(QLatin1Char('|'));
        bool numbered = false;
        const int number = fields.value(0).toInt(&numbered);
        // The field count is checked first, which also makes fields.at(1) valid below. A removal
        // must send all the fields too; extra fields are accepted here and cut off before storing.
        if (fields.size() < demoBlockingFields || !numbered || number < 1)
            return false;
        // A rule without station is the configuration program's way to remove it.
        if (fields.at(1).toInt() <= 0)
            saved.remove(number);
        else
            saved.insert(number,
                         QStringList(fields.mid(0, demoBlockingFields)).join(QLatin1Char('|')));
    }
    m_rules = saved;
    return true;
}
