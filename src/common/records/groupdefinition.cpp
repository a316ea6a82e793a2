// Copyright (c) Vistrel developers
#include "records/groupdefinition.h"

#include <QStringList>

namespace {

// Converts a group to and from "|"-separated text, in which three fixed fields are followed by any
// number of station numbers, and looks up members by number.
constexpr int minimumFieldCount = 3;
enum Field { Reference, Name, Type, FirstStation };

const QChar fieldSeparator = QLatin1Char('|');

} // namespace

bool GroupDefinition::containsStation(const QString &stationNumber) const
{
    return m_stations.contains(stationNumber.toInt());
}

bool GroupDefinition::fromString(const QString &text)
{
    const QStringList fields = text.split(fieldSeparator);
    if (fields.size() < minimumFieldCount)
        return false;
    m_reference = fields.at(Reference);
    m_name = fields.at(Name);
    m_type = fields.at(Type).toInt();
    // "7|Ops|2|11|12" appends stations 11 and 12; a text of exactly 3 fields appends none. Call
    // clearStations() first when the text should replace the members.
    for (int i = FirstStation; i < fields.size(); ++i)
        m_stations.append(fields.at(i).toInt());
    return true;
}

QString GroupDefinition::toString() const
{
    QString text = m_reference + fieldSeparator + m_name + fieldSeparator + QString::number(m_type);
    for (const int station : m_stations)
        text += fieldSeparator + QString::number(station);
    return text;
}
