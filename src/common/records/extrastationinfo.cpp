// Copyright (c) Vistrel developers
#include "records/extrastationinfo.h"

#include "records/keyvaluetext.h"
#include "records/recordtext.h"

#include <QStringList>

namespace {

// Converts a station's extra number to and from its two-field text, whose field order the enum
// fixes for the reader.
enum Field { Station, Value, FieldCount };

} // namespace

std::string ExtraStationInfo::toText(const ExtraStationInfo &info)
{
    return records::intToText(info.m_station) + ';' + records::intToText(info.m_value);
}

int ExtraStationInfo::fromText(ExtraStationInfo &info, const QString &text)
{
    QStringList fields;
    const int split = records::splitRecordText(text, QStringLiteral(";"), FieldCount, fields);
    if (split < 1)
        return split;
    // toInt() gives 0 for a field that is not a number, so "x;5" reads as station 0 with value 5.
    info.m_station = fields.at(Station).toInt();
    info.m_value = fields.at(Value).toInt();
    return 1;
}
