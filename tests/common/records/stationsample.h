// Copyright (c) Vistrel developers
#pragma once
#include "records/stationconfiguration.h"

#include <QFile>
#include <QString>

#include <map>

/// The two stations of tests/fixtures/records/station-full.xml: one with every element and every
/// tag group, one with the least a station carries. Their fields hold what the document carries,
/// so that writing them gives the fixture and reading the fixture gives them back.
namespace stationsample {

// Each sample tag begins here, directly or as a copy, so all carry the same RTU name. A builder
// then sets just the fields its group needs; the rest stay at the ConfigTag defaults, which the
// fixture has to match too.
inline ConfigTag makeTag(int id, const std::string &item, const std::string &subItem)
{
    ConfigTag tag;
    tag.setRecordNr(id);
    tag.setItem(item);
    tag.setSubItem(subItem);
    tag.setRtuName("GM-PUMP-07");
    return tag;
}

// everyGroupTag() copies this tag, so a change to a field here changes two tags of fullStation()
// and both must follow in the fixture.
inline ConfigTag alarmTag()
{
    ConfigTag level = makeTag(1, "P1", "LEVEL");
    // The ampersand and the angle brackets need escaping in XML, so this text checks the writer's
    // escaping and the reader's undoing of it.
    level.setDescription(QStringLiteral("Level wet well & <sump>"));
    level.setRtuAddress("40001");
    level.setDataType2("INT16");
    level.setRtuMin(0);
    level.setRtuMax(4095);
    level.setRawRtuValue("2048", false);
    level.setHmiValue("1.25", false);
    level.setHmiMin(-0.5);
    // QString::number() in its default format gives 1e+06 for this value, so the text in the
    // document depends on the number format in use.
    level.setHmiMax(1e6);
    level.setUnit("m");
    level.setDataDescription("LEVEL_WET_WELL");
    level.setDecimals(2);
    level.setAlarmKind("alarm");
    level.setCentralAlarm("1");
    level.setAlarmPriority("2", false);
    level.setAlarmMemory(1);
    level.setAlarmAcknowledged(-1, false);
    // In Central Europe the clock jumped from 02:00 to 03:00 on this day, so these two flanks lie
    // four seconds apart there. They are set as text; a detour through a local date and time could
    // move them.
    level.setAlarmTimestampUpFlank("2024-03-31T01:59:58");
    level.setAlarmTimestampDownFlank("2024-03-31T03:00:02");
    level.setAlarmTimestampAcknowledge("2024-03-31T03:05:00");
    level.setAlarmSuspendedUntil("2024-04-01T00:00:00", false);
    level.setAlarmUser("jdevries");
    level.setAlarmCode("A12");
    level.setExtra2(QStringLiteral("Check the float switch"));
    return level;
}

// Its range has a fraction as RTU minimum and whole numbers for the maxima, and no HMI minimum is
// set, so that one stays at its default.
inline ConfigTag setpointTag()
{
    ConfigTag speed = makeTag(2, "P1", "SPEED_SP");
    speed.setDescription(QStringLiteral("Pump speed setpoint"));
    speed.setUpdateMask1(12);
    speed.setUpdateMask2(0);
    speed.setRtuMin(0.125);
    speed.setRtuMax(100);
    speed.setHmiMax(50);
    speed.setUnit("Hz");
    speed.setSetpointKind("setpoint");
    speed.setSetpoint("1");
    speed.setRtuLabel("analog");
    speed.setSetpointValue("42.5", false);
    speed.setSetpointStatus(3);
    // This half hour occurs twice in Central Europe on the day the clock goes back, so the text
    // alone does not say which of the two is meant. It has to come back as it stands.
    speed.setSetpointTimestampRequest("2024-10-27T02:30:00");
    speed.setSetpointTimestampSent("2024-10-27T02:30:01");
    speed.setExtra1(QStringLiteral("pumps"));
    speed.setExtra2(QStringLiteral("0 to 50 Hz"));
    return speed;
}

// Has report and datadrum fields but no alarm kind and no setpoint kind, so those groups can be
// seen to stay out of a tag that lacks them.
inline ConfigTag reportAndTrendTag()
{
    ConfigTag flow = makeTag(5, "FLOW", "TOTAL");
    flow.setDataDescription("FLOW_TOTAL");
    flow.setReportNr("3");
    flow.setVisibleInReport("1");
    flow.setDatadrumAddress("T17");
    flow.setExtra1(QStringLiteral("m3/h"));
    return flow;
}

/// Every group at once, and a negative number kept as it is.
inline ConfigTag everyGroupTag()
{
    ConfigTag all = alarmTag();
    // The copy would otherwise share its number and its subitem with alarmTag() in the same
    // station. The item stays P1, and so does everything else the alarm tag filled, such as
    // extra2.
    all.setRecordNr(-3);
    all.setSubItem("ALL");
    all.setSetpointKind("setpoint");
    all.setSetpoint("1");
    all.setSetpointStatus(-2);
    all.setExtra1(QStringLiteral("group A"));
    all.setReportNr("9");
    all.setDatadrumAddress("T18");
    return all;
}

// The file name travels in extra1, the same field that holds a unit or a group name in other
// sample tags.
inline ConfigTag pictureNumberTag()
{
    ConfigTag picture = makeTag(8, "PICTURE", "NR3");
    picture.setExtra1(QStringLiteral("overview.tof"));
    return picture;
}

// Fills the single fields first, then the lists, and builds the tag index at the end. The order of
// the add calls is the order in which the lists are filled, so swapping two of them changes what
// is compared with the fixture.
inline StationConfiguration fullStation()
{
    StationConfiguration station;
    station.setId(7);
    station.setScadaId("SC-0007");
    station.setName(QStringLiteral("Gemaal \"De Zwaan\" & <Noord>"));
    station.setLatitude("52.3702");
    station.setLongitude("4.8952");
    station.setFirmware("3.1");
    station.setSoftware("2.0.4");
    station.setTemplateName("GM-standard");
    station.setCommunicationDevice("GPRS");
    station.setDevicePool("pool-2");
    station.setConnectionAddress("10.1.2.7:2404");
    station.setMaxCommunicationTime("120");
    station.setProtocol("IEC104");
    station.setGroupName(QStringLiteral("Noord"));
    // This local time does not exist in Central Europe, as the clock went from 02:00 to 03:00.
    // Kept as text it survives; converted to a local moment it could come back an hour off.
    station.setLastCommunicationTime("2024-03-31T02:30:00");
    station.setAddress(QStringLiteral("Dijkweg 1"));
    station.setPostalCode(QStringLiteral("1234 AB"));
    station.setCity(QStringLiteral("Veenmarkland"));
    station.setBagId("0363010000123456");
    station.setPicture(QStringLiteral("zwaan.jpg"));
    station.setAlarmCallCode("AC7");
    // The station id is text and keeps its leading zeros, while setId() takes the plain number 7.
    station.setStationId("0007");
    station.setInterval(900);
    station.setOffset(-60);
    station.setStationUsed(QLatin1Char('Y'));
    station.setStationCode("ZW7");
    station.setCommunicationWarning("30");
    station.setCommunicationAlarm("60");
    station.setShowGraph(true);
    station.setOverviewTofName(QStringLiteral("zwaan.tof"));
    station.setLumaData(1);
    station.setXmlExport("1");
    station.addStationType({"pumping station"});
    station.addStationType({"overflow"});

    StationCiw ciw;
    ciw.setDbId(31);
    // Repeats the id given to setId() above; change both together.
    ciw.setStationRef(7);
    ciw.setOverflowNr("OV-12");
    ciw.setMunicipality("Veenmarkland");
    ciw.setCore("Noord");
    ciw.setLocation("Dijkweg");
    // Decimal commas here, against the points in the station's own coordinates: both are text and
    // neither may be normalised.
    ciw.setLatitude("52,3701");
    ciw.setLongitude("4,8950");
    ciw.setWeirHeight("1.20");
    ciw.setWeirWidth("2.50");
    ciw.setCoefficient("1.7");
    ciw.setParameter("Q");
    ciw.setPeriod("15");
    ciw.setInstrumentNr("IN-88");
    ciw.setGroundLevel("0.40");
    ciw.setFloorDepth("-2.10");
    ciw.setSensorBottom("-1.95");
    ciw.setManholeCoverBottom("0.35");
    station.addCiw(ciw);

    station.addDataCollectTime(300);
    station.addDataCollectTime(900);
    station.addOverview(QStringLiteral("zwaan.tof|Overview"));
    station.addOverview(QStringLiteral("pumps.tof"));
    station.setStationParam("Baudrate", "9600");
    station.setStationParam("IEC104T3", "");
    // The tags go in with record numbers 1, 2, 5, -3 and 8, neither sorted nor consecutive.
    // Sorting by number would put -3 first.
    station.addTag(alarmTag());
    station.addTag(setpointTag());
    station.addTag(reportAndTrendTag());
    station.addTag(everyGroupTag());
    station.addTag(pictureNumberTag());
    Telegram first;
    first.setNumber(1);
    first.setStart("0");
    first.setLength("16");
    first.setWhen("hourly");
    station.addTelegram(first);
    Telegram second;
    second.setNumber(2);
    // Starts where the first telegram ends, 0 + 16 = 16. Its moment is left unset, so both a
    // filled and a default one occur.
    second.setStart("16");
    second.setLength("8");
    station.addTelegram(second);
    // Comes after the last addTag(), so that the index can cover all five tags.
    station.buildTagIndex();
    return station;
}

// Sets three fields only; whatever else a reader fills for station 12 shows up as a difference
// from the defaults.
inline StationConfiguration plainStation()
{
    StationConfiguration station;
    station.setId(12);
    station.setName(QStringLiteral("Overstort Kerkpad"));
    station.setStationUsed(QLatin1Char('N'));
    return station;
}

// Each key repeats the id its station was given. The map sorts by key, so a walk meets station 7
// before 12 although 12 is listed first.
inline std::map<int, StationConfiguration> stations()
{
    return {{12, plainStation()}, {7, fullStation()}};
}

// RECORDS_FIXTURES has to be a string literal supplied by the build, since it is joined to the
// slash at compile time. A file that cannot be opened gives a null string, so the calling test
// must compare or check the result to notice it.
inline QString fixture(const QString &name)
{
    QFile file(QStringLiteral(RECORDS_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The document travels as Latin-1 bytes.
    return QString::fromLatin1(file.readAll());
}

} // namespace stationsample
