// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QString>

/// An entry of a group record's named-entry maps, keyed by its name. The group text carries
/// only the name; the display and the station configuration only create, copy and destroy
/// these entries, so one layout serves both maps.
struct GroupRecordPart
{
    QString name;
    QString text;
    int number = 0;
    QMap<QString, QString> values;

    bool operator==(const GroupRecordPart &other) const
    {
        return name == other.name && text == other.text && number == other.number &&
               values == other.values;
    }
    bool operator!=(const GroupRecordPart &other) const { return !(*this == other); }
};

using GroupRecordPart1 = GroupRecordPart;
using GroupRecordPart2 = GroupRecordPart;
