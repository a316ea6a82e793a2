// Copyright (c) Vistrel developers
#include "stations/stationpropertytexts.h"

#include "data/dbmemory.h"
#include "data/knownstation.h"
#include "data/stationrecord.h"
#include "records/latin1.h"
#include "records/stationconfiguration.h"

namespace stationpropertytexts {

namespace {

constexpr int minutesPerHour = 60;
// Limits both the name table and the loop in fromConfiguration; a further box needs a name in the
// table and an entry in fromRecord as well.
constexpr int collectionTimeBoxes = 3;
// The position in this table decides which collection time a box gets. The names must equal the
// keys fromRecord uses, or the two sources would fill different boxes.
const char *const collectionTimeNames[collectionTimeBoxes] = {"leConnectTime1", "leConnectTime2",
                                                              "leConnectTime3"};

// For settings that the configuration keeps as named options instead of giving them a getter of
// their own; the value is converted from Latin-1.
QString propertyOption(const StationConfiguration &configuration, const char *key)
{
    return records::fromLatin1(configuration.option(key));
}

// Turns a count of minutes into hours and minutes of two digits each: 75 gives "01:15" and 450
// gives "07:30". It does not wrap at midnight, so 1440 gives "24:00".
QString clockText(int minutes)
{
    return QString::asprintf("%02d:%02d", minutes / minutesPerHour, minutes % minutesPerHour);
}

} // namespace

// Gives the texts under the same keys as fromConfiguration, so a caller can use either result in
// the same way. A key added or renamed here has to change there too. All three collection times
// are present here, even when the record holds no text for them.
QHash<QString, QString> fromRecord(const StationRecord &record)
{
    return {
        {QStringLiteral("leStationName"), record.name()},
        {QStringLiteral("leStationId"), konfex::KnownStation(record).rtuId()},
        {QStringLiteral("leScadaId"), record.scadaId()},
        {QStringLiteral("leGroupName"), record.group()},
        {QStringLiteral("leAlarmCode"), record.alarmCode()},
        {QStringLiteral("leConnectTime1"), record.connectionTime1()},
        {QStringLiteral("leConnectTime2"), record.connectionTime2()},
        {QStringLiteral("leConnectTime3"), record.connectionTime3()},
        {QStringLiteral("leInterval"), record.interval()},
        {QStringLiteral("leOffset"), record.offset()},
        {QStringLiteral("leIEC104T3"), record.iec104T3()},
        {QStringLiteral("leCommunicationWarning"), record.communicationWarning()},
        {QStringLiteral("leCommunicationAlarm"), record.communicationAlarm()},
        {QStringLiteral("leTemplateName"), record.templateName()},
        {QStringLiteral("leDefaultDC"), record.defaultDc()},
        {QStringLiteral("leProtocol"), record.protocol()},
        {QStringLiteral("leTelephoneNumber"), record.phoneNumber()},
        {QStringLiteral("leCommunicationDevice"), record.connectionType()},
        {QStringLiteral("leDataBits"), record.databits()},
        {QStringLiteral("leParity"), record.parity()},
        {QStringLiteral("leStopBits"), record.stopbits()},
        {QStringLiteral("leBaudrate"), record.baudrate()},
        {QStringLiteral("leMaxConnectTime"), record.maxConnectionTime()},
        {QStringLiteral("leInitString"), record.initString()},
        {QStringLiteral("leStationBagId"), record.bagId()},
        {QStringLiteral("leAddress"), record.street()},
        {QStringLiteral("lePostalCode"), record.zipCode()},
        {QStringLiteral("leCity"), record.city()},
        {QStringLiteral("leLatitude"), record.latitude()},
        {QStringLiteral("leLongitude"), record.longitude()},
        {QStringLiteral("leOverviewTofName"), record.overviewTofName()},
        {QStringLiteral("leFoto"), record.photoName()},
        {QStringLiteral("leStationRef"), QString::number(record.recordNumber())},
    };
}

// Brings the configuration's mixed values to plain text: Latin-1 values are converted, numbers are
// formatted, and names and address texts are taken as they are. The line settings, such as data
// bits and parity, come from options looked up by name.
QHash<QString, QString> fromConfiguration(const StationConfiguration &configuration)
{
    using records::fromLatin1;
    // Not const, because the collection times are added afterwards; their number varies, so they
    // cannot stand in this fixed list.
    QHash<QString, QString> texts{
        {QStringLiteral("leStationName"), configuration.name()},
        {QStringLiteral("leStationId"),
         konfex::KnownStation(configuration.id(), configuration).rtuId()},
        {QStringLiteral("leScadaId"), fromLatin1(configuration.scadaId())},
        {QStringLiteral("leGroupName"), configuration.groupName()},
        {QStringLiteral("leAlarmCode"), fromLatin1(configuration.alarmCallCode())},
        {QStringLiteral("leInterval"), QString::number(configuration.interval())},
        {QStringLiteral("leOffset"), QString::number(configuration.offset())},
        {QStringLiteral("leIEC104T3"), propertyOption(configuration, "IEC104T3")},
        {QStringLiteral("leCommunicationWarning"),
         fromLatin1(configuration.communicationWarning())},
        {QStringLiteral("leCommunicationAlarm"), fromLatin1(configuration.communicationAlarm())},
        {QStringLiteral("leTemplateName"), fromLatin1(configuration.templateName())},
        {QStringLiteral("leDefaultDC"), fromLatin1(configuration.defaultDataCollector())},
        {QStringLiteral("leProtocol"), fromLatin1(configuration.protocol())},
        {QStringLiteral("leTelephoneNumber"), fromLatin1(configuration.connectionAddress())},
        {QStringLiteral("leCommunicationDevice"), fromLatin1(configuration.communicationDevice())},
        {QStringLiteral("leDataBits"), propertyOption(configuration, "DATABITS")},
        {QStringLiteral("leParity"), propertyOption(configuration, "PARITY")},
        {QStringLiteral("leStopBits"), propertyOption(configuration, "STOPBITS")},
        {QStringLiteral("leBaudrate"), propertyOption(configuration, "BAUDRATE")},
        {QStringLiteral("leMaxConnectTime"), propertyOption(configuration, "MAXCONNECTTIME")},
        {QStringLiteral("leInitString"), propertyOption(configuration, "INITSTRING")},
        {QStringLiteral("leStationBagId"), fromLatin1(configuration.bagId())},
        {QStringLiteral("leAddress"), configuration.address()},
        {QStringLiteral("lePostalCode"), configuration.postalCode()},
        {QStringLiteral("leCity"), configuration.city()},
        {QStringLiteral("leLatitude"), fromLatin1(configuration.latitude())},
        {QStringLiteral("leLongitude"), fromLatin1(configuration.longitude())},
        {QStringLiteral("leOverviewTofName"), configuration.overviewTofName()},
        {QStringLiteral("leFoto"), configuration.picture()},
        {QStringLiteral("leStationRef"), QString::number(configuration.id())},
    };
    const std::vector<int> &times = configuration.dataCollectTimes();
    // Stops at whichever ends first, the times or the boxes. Times of 60 and 450 give "01:00" in
    // leConnectTime1 and "07:30" in leConnectTime2, while leConnectTime3 gets no key at all; a
    // fourth time would be left out.
    for (std::size_t index = 0; index < times.size() && index < collectionTimeBoxes; ++index)
        texts.insert(QLatin1String(collectionTimeNames[index]), clockText(times[index]));
    return texts;
}

// Chooses the source by the store's mode: the station record outside XML mode, the station's
// configuration within it. Callers must expect an empty result in XML mode, when the store has no
// configuration with this number.
QHash<QString, QString> of(const konfex::DBMemory &store, const QString &stationRef)
{
    if (!store.xmlMode())
        return fromRecord(store.station(stationRef));
    // Configurations are looked up by number, so the reference is converted first; a text that is
    // not a number becomes 0.
    const int number = stationRef.toInt();
    const StationConfiguration &configuration = store.configStation(number);
    // The lookup returns a reference and so cannot report a miss by a null. An id other than the
    // one asked for is taken as not found, and without this test another configuration's values
    // would be shown under this station.
    if (configuration.id() != number)
        return {};
    return fromConfiguration(configuration);
}

} // namespace stationpropertytexts
