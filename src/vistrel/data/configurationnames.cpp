// Copyright (c) Vistrel developers
#include "data/configurationnames.h"

namespace {
constexpr int stationDigits = 3;
const QChar sharedMark = QLatin1Char('*');

// Pads to at least three digits: 7 becomes "007", while 1234 stays "1234".
QString paddedStation(int station)
{
    return QStringLiteral("%1").arg(station, stationDigits, 10, QLatin1Char('0'));
}

QString withoutTrailingBar(QString name)
{
    if (name.endsWith(QLatin1Char('|')))
        name.chop(1);
    return name;
}
} // namespace

// Trend names must match whole, apart from case. For other kinds a part of an entry is enough, so
// "North|" is found in "North|Pumps", and an empty name matches as soon as the list has an entry.
bool ConfigurationNames::contains(const QString &name) const
{
    if (m_kind == Kind::Trend)
        return m_names.contains(name, Qt::CaseInsensitive);
    return anyContains(m_names, withoutTrailingBar(name));
}

bool ConfigurationNames::anyContains(const QStringList &names, const QString &text)
{
    for (const QString &entry : names) {
        if (entry.contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Matches parts for every kind, trends included, so it can return entries where `contains` says
// false. An empty name returns the whole list.
QStringList ConfigurationNames::find(const QString &name) const
{
    const QString part = withoutTrailingBar(name);
    QStringList found;
    for (const QString &entry : m_names) {
        if (entry.contains(part, Qt::CaseInsensitive))
            found.append(entry);
    }
    return found;
}

void ConfigurationNames::add(const QString &name)
{
    // Other kinds are compared whole and with case, not through `contains`: its part match would
    // refuse "Flow" once "Flow 2" is held.
    const bool held = m_kind == Kind::Trend ? m_names.contains(name, Qt::CaseInsensitive)
                                            : m_names.contains(name);
    if (!held)
        m_names.append(name);
}

void ConfigurationNames::add(const QStringList &names)
{
    for (const QString &name : names)
        add(name);
}

// "012_Flow" gives "012"; a name without "_" or starting with it gives an empty string.
QString ConfigurationNames::stationPart(const QString &name)
{
    const int separator = name.indexOf(QLatin1Char('_'));
    return separator >= 1 ? name.left(separator) : QString();
}

// The mark counts only in a station part: "*012_Flow" is shared, "*Flow" is not.
bool ConfigurationNames::isShared(const QString &name)
{
    return stationPart(name).startsWith(sharedMark);
}

// Station 7 gets "*007_" before the translated text, which `isShared` recognises; the report name
// below carries no mark.
QString ConfigurationNames::defaultTrendName(int station)
{
    return sharedMark + paddedStation(station) + QLatin1Char('_') + tr("Default trend");
}

QString ConfigurationNames::ownDefaultReportName(int station)
{
    return paddedStation(station) + QLatin1Char('_') + tr("Standaard Rapport");
}
