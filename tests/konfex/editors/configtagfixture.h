// Copyright (c) Vistrel developers
// Tags and a station for the tag editor's tests.
#pragma once
#include "records/configtag.h"
#include "records/stationconfiguration.h"

#include <QString>

namespace tagfixture {

inline ConfigTag tag(int id, const char *item, const char *subItem, const QString &description)
{
    ConfigTag tag;
    tag.setRecordNr(id);
    tag.setRtuName("Gemaal 4");
    tag.setItem(item);
    tag.setSubItem(subItem);
    tag.setDescription(description);
    tag.setDecimals(2);
    tag.setRtuMax(4095);
    tag.setHmiMax(10);
    tag.setDataType("ANALOG");
    tag.setAlarmUser("operator"); // shown in no column
    return tag;
}

/// Station 4 with tags 40003, 40001 and 40002 (added in that order).
inline StationConfiguration station(const char *protocol = "ALPHA")
{
    StationConfiguration station;
    station.setId(4);
    station.setName(QStringLiteral("Gemaal 4"));
    station.setScadaId("104");
    station.setProtocol(protocol);
    station.addTag(tag(40003, "P1", "RUN", QStringLiteral("Pump 1")));
    station.addTag(tag(40001, "NIV", "1", QStringLiteral("Level")));
    station.addTag(tag(40002, "DEB", "1", QStringLiteral("Flow")));
    station.buildTagIndex();
    return station;
}

} // namespace tagfixture
