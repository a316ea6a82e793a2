// Copyright (c) Vistrel developers
#include "records/extrastationinfo.h"

#include "records/recordtext.h"

#include <QStringList>

std::string ExtraStationInfo::toText(const ExtraStationInfo &info)
{
    return records::intToText(info.m_station) + ';' + records::intToText(info.m_value);
}

int ExtraStationInfo::fromText(ExtraStationInfo &info, const QString &text)
{
    if (text.isEmpty())
        return -1;
    const QStringList fields = text.split(QLatin1Char(';'));
    if (fields.size() < 2)
        return 0;
    info.m_station = fields.at(0).toInt();
    info.m_value = fields.at(1).toInt();
    return 1;
}
