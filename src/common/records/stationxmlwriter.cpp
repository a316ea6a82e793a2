// Copyright (c) Vistrel developers
#include "records/latin1.h"
#include "records/stationconfiguration.h"
#include "records/stationxml.h"

#include <QLocale>
#include <QXmlStreamWriter>

#include <algorithm>

namespace records {

namespace {

// Digits after the decimal point, for the limits written with 'f': 27648 becomes "27648.000000".
constexpr int fixedDecimals = 6;
// Significant digits in all, for the limits written with 'g': 12.5 becomes "12.5" and 100 becomes
// "100".
constexpr int generalDigits = 6;

// The format's number forms, as long as they give the value back; a value they would round
// ("1234567" as "1.23457e+06") is written in full instead, so that the server stores it as set.
QString exactNumber(double value, char format, int precision)
{
    const QString text = QString::number(value, format, precision);
    // Reads the text back to see whether digits were lost. With 'f' and 6 decimals 0.5 passes as
    // "0.500000", but 0.0000001 becomes "0.000000", reads back as 0 and takes the form below. NaN
    // equals nothing, itself included, so it ends there too.
    if (text.toDouble() == value)
        return text;
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

/// Writes the station document with the attribute forms the server reads.
class StationXmlWriter
{
public:
    // Writes straight into the caller's text, which must outlive this object.
    explicit StationXmlWriter(QString *xml)
        : m_writer(xml)
    {
        m_writer.setAutoFormatting(true);
    }

    void writeDocument(const std::map<int, StationConfiguration> &stations, bool withTags);

private:
    void writeStation(const StationConfiguration &station, bool withTags);
    void writeStationAttributes(const StationConfiguration &station);
    void writeCiw(const StationCiw &ciw);
    void writeOverview(const QString &overview);
    void writeTag(const ConfigTag &tag);
    void writeTagGroups(const ConfigTag &tag);
    void writeTelegram(const Telegram &telegram);

    // QXmlStreamWriter takes attributes only while a start tag is open, so the calls must follow
    // directly on the start of their element, before any child or text. It also escapes characters
    // such as < and &.
    void attribute(const QString &name, const QString &value)
    {
        m_writer.writeAttribute(name, value);
    }
    // Stored std::string texts are taken as Latin-1 and decoded here, so that bytes above 127 come
    // out as the right characters.
    void attribute(const QString &name, const std::string &value)
    {
        m_writer.writeAttribute(name, fromLatin1(value));
    }
    void attribute(const QString &name, int value)
    {
        m_writer.writeAttribute(name, QString::number(value));
    }
    // Takes a string literal without a conversion, so that such a call is not left to choose
    // between the QString and std::string forms.
    void attribute(const QString &name, const char *value)
    {
        m_writer.writeAttribute(name, QLatin1String(value));
    }
    /// "yes" or "no", as the tag groups open.
    void flag(const QString &name, bool value) { attribute(name, value ? "yes" : "no"); }

    QXmlStreamWriter m_writer;
};

// Writes the root with its namespace declarations, two header elements and then the stations in
// map order. The "wvk:" prefix is simply part of each name given to the writer, so the
// declarations have to be added by hand as ordinary attributes.
void StationXmlWriter::writeDocument(const std::map<int, StationConfiguration> &stations,
                                     bool withTags)
{
    const QString ourNamespace = QLatin1String(stationXmlNamespace);
    m_writer.writeStartDocument();
    m_writer.writeStartElement(QStringLiteral("wvk:putData"));
    attribute(QStringLiteral("xmlns:xsi"), "http://www.w3.org/2001/XMLSchema-instance");
    attribute(QStringLiteral("xsi:schemaLocation"),
              ourNamespace + QLatin1Char(' ') + QLatin1String(stationXmlSchemaFile));
    attribute(QStringLiteral("xmlns:wvk"), ourNamespace);
    // This element and the next go out without text, and the reader stores nothing from either.
    m_writer.writeTextElement(QStringLiteral("wvk:version"), QString());
    m_writer.writeTextElement(QStringLiteral("wvk:masterstation"), QString());
    for (const auto &entry : stations)
        writeStation(entry.second, withTags);
    m_writer.writeEndElement();
    m_writer.writeEndDocument();
}

// The attributes must come before the first child, which closes the start tag. Children with text
// or attributes follow, and all of them have to be out before the next station begins, because the
// reader hangs them on the station read last.
void StationXmlWriter::writeStation(const StationConfiguration &station, bool withTags)
{
    m_writer.writeStartElement(QStringLiteral("wvk:datapoint"));
    m_writer.writeStartElement(QStringLiteral("wvk:station"));
    writeStationAttributes(station);
    for (const StationTypeEntry &type : station.stationTypes())
        m_writer.writeTextElement(QStringLiteral("wvk:stationtype"), fromLatin1(type.name));
    for (const StationCiw &ciw : station.ciws())
        writeCiw(ciw);
    // 0 is a collection at midnight; only a negative time is none.
    for (const int time : station.dataCollectTimes()) {
        if (time < 0)
            continue;
        m_writer.writeEmptyElement(QStringLiteral("wvk:datacollecttime"));
        attribute(QStringLiteral("timestamp"), time);
    }
    for (const QString &overview : station.overviews())
        writeOverview(overview);
    for (const auto &[key, value] : station.stationParams()) {
        // The reader drops a parameter without a key as well, so leaving it out here changes
        // nothing for it.
        if (key.empty())
            continue;
        m_writer.writeEmptyElement(QStringLiteral("wvk:stationparam"));
        attribute(QStringLiteral("key"), key);
        attribute(QStringLiteral("value"), value);
    }
    if (withTags) {
        for (const auto &entry : station.tags())
            writeTag(entry.second);
        // The stored order matters: the reader numbers the telegrams by their place.
        for (const Telegram &telegram : station.telegrams())
            writeTelegram(telegram);
    }
    m_writer.writeEndElement();
    m_writer.writeEndElement();
}

// The names and their order match readStation() in the reader, which searches on from its last
// hit. An attribute that has to survive the way there and back needs an entry in both.
void StationXmlWriter::writeStationAttributes(const StationConfiguration &station)
{
    // The server reads coordinates with a decimal point only.
    const auto withPoints = [](const std::string &text) {
        // Turns "52,37" into "52.37"; a text that has a point already passes unchanged. The
        // station keeps its own text.
        return fromLatin1(text).replace(QLatin1Char(','), QLatin1Char('.'));
    };
    // The id comes from the configuration itself; the key of the map only sets the order of the
    // stations.
    attribute(QStringLiteral("id"), station.id());
    attribute(QStringLiteral("scadaid"), station.scadaId());
    attribute(QStringLiteral("name"), station.name());
    attribute(QStringLiteral("latitude"), withPoints(station.latitude()));
    attribute(QStringLiteral("longitude"), withPoints(station.longitude()));
    attribute(QStringLiteral("firmware"), station.firmware());
    attribute(QStringLiteral("software"), station.software());
    attribute(QStringLiteral("template"), station.templateName());
    attribute(QStringLiteral("communicationdevice"), station.communicationDevice());
    attribute(QStringLiteral("devicepool"), station.devicePool());
    attribute(QStringLiteral("connectionaddress"), station.connectionAddress());
    attribute(QStringLiteral("maxcommunicationtime"), station.maxCommunicationTime());
    attribute(QStringLiteral("protocol"), station.protocol());
    attribute(QStringLiteral("groupname"), station.groupName());
    attribute(QStringLiteral("lastcommunicationtime"), station.lastCommunicationTime());
    attribute(QStringLiteral("address"), station.address());
    attribute(QStringLiteral("postalcode"), station.postalCode());
    attribute(QStringLiteral("city"), station.city());
    // The city goes out a second time under this name; the reader takes it from "city".
    attribute(QStringLiteral("municipality"), station.city());
    attribute(QStringLiteral("bag_id"), station.bagId());
    attribute(QStringLiteral("picture"), station.picture());
    attribute(QStringLiteral("alarmcallcode"), station.alarmCallCode());
    // The reader passes over this attribute and sets a stamp of its own.
    attribute(QStringLiteral("configstamp"), station.configStamp());
    attribute(QStringLiteral("stationid"), station.stationId());
    attribute(QStringLiteral("interval"), station.interval());
    attribute(QStringLiteral("offset"), station.offset());
    // The stored letter; a station whose flag was never set gets an empty value, which the
    // reader leaves unset too.
    const QChar used = station.stationUsed();
    attribute(QStringLiteral("stationused"), used.isNull() ? QString() : QString(used));
    attribute(QStringLiteral("stationcode"), station.stationCode());
    attribute(QStringLiteral("communicationwarning"), station.communicationWarning());
    attribute(QStringLiteral("communicationalarm"), station.communicationAlarm());
    attribute(QStringLiteral("showgraph"), station.showGraph() ? "1" : "0");
    attribute(QStringLiteral("overviewtofname"), station.overviewTofName());
    attribute(QStringLiteral("lumadata"), station.lumaData());
    attribute(QStringLiteral("xmlexport"), station.xmlExport());
}

void StationXmlWriter::writeCiw(const StationCiw &ciw)
{
    m_writer.writeEmptyElement(QStringLiteral("wvk:stationciw"));
    attribute(QStringLiteral("overflownr"), ciw.overflowNr());
    attribute(QStringLiteral("location"), ciw.location());
    attribute(QStringLiteral("latitude"), ciw.latitude());
    attribute(QStringLiteral("longitude"), ciw.longitude());
    attribute(QStringLiteral("weirheight"), ciw.weirHeight());
    attribute(QStringLiteral("weirwidth"), ciw.weirWidth());
    attribute(QStringLiteral("coefficient"), ciw.coefficient());
    attribute(QStringLiteral("parameter"), ciw.parameter());
    attribute(QStringLiteral("period"), ciw.period());
    attribute(QStringLiteral("dbid"), ciw.dbId());
    attribute(QStringLiteral("stationref"), ciw.stationRef());
    attribute(QStringLiteral("instrumentnr"), ciw.instrumentNr());
    attribute(QStringLiteral("municipality"), ciw.municipality());
    attribute(QStringLiteral("core"), ciw.core());
    attribute(QStringLiteral("groundlevel"), ciw.groundLevel());
    attribute(QStringLiteral("floordepth"), ciw.floorDepth());
    attribute(QStringLiteral("sensorbottom"), ciw.sensorBottom());
    attribute(QStringLiteral("manholecoverbottom"), ciw.manholeCoverBottom());
}

void StationXmlWriter::writeOverview(const QString &overview)
{
    // split() returns at least one part, also for an empty text, so at(0) is valid.
    // "plan.png|North" gives both attributes; a text without a bar gives only the file name.
    const QStringList parts = overview.split(QLatin1Char('|'));
    m_writer.writeEmptyElement(QStringLiteral("wvk:overview"));
    attribute(QStringLiteral("filename"), parts.at(0));
    if (parts.size() > 1)
        attribute(QStringLiteral("name"), parts.at(1));
}

// All attributes of the tag, those from writeTagGroups() included, go into one empty element, so
// no other element may be started in between.
void StationXmlWriter::writeTag(const ConfigTag &tag)
{
    // The station's own communication tags belong to the server, not to the configuration.
    if (tag.item() == "COM")
        return;
    m_writer.writeEmptyElement(QStringLiteral("wvk:tag"));
    attribute(QStringLiteral("id"), tag.recordNr());
    attribute(QStringLiteral("item"), tag.item());
    attribute(QStringLiteral("subitem"), tag.subItem());
    attribute(QStringLiteral("stationname"), tag.rtuName());
    attribute(QStringLiteral("description"), tag.description());
    attribute(QStringLiteral("rawaddress"), tag.rtuAddress());
    // Both data type attributes carry the same stored field; the reader takes it from
    // "engdatatype".
    attribute(QStringLiteral("rawdatatype"), tag.dataType2());
    // The raw limits have a fixed number of decimals, the "eng" limits below the shorter general
    // form. exactNumber() gives up either form when it would change the value.
    attribute(QStringLiteral("rawmin"), exactNumber(tag.rtuMin(), 'f', fixedDecimals));
    attribute(QStringLiteral("rawmax"), exactNumber(tag.rtuMax(), 'f', fixedDecimals));
    attribute(QStringLiteral("rawvaluerecv"), tag.rawRtuValue());
    attribute(QStringLiteral("engdatatype"), tag.dataType2());
    attribute(QStringLiteral("engvaluerecv"), tag.hmiValue());
    attribute(QStringLiteral("engmin"), exactNumber(tag.hmiMin(), 'g', generalDigits));
    attribute(QStringLiteral("engmax"), exactNumber(tag.hmiMax(), 'g', generalDigits));
    attribute(QStringLiteral("engunit"), tag.unit());
    attribute(QStringLiteral("updatemask1"), tag.updateMask1());
    attribute(QStringLiteral("updatemask2"), tag.updateMask2());
    attribute(QStringLiteral("metatag"), tag.metaTag());
    attribute(QStringLiteral("decpts"), tag.decimals());
    writeTagGroups(tag);
    // Left out when empty, which the reader takes for an empty text. The groups above may already
    // have sent the same texts under other names.
    if (!tag.extra1().isEmpty())
        attribute(QStringLiteral("extra1"), tag.extra1());
    if (!tag.extra2().isEmpty())
        attribute(QStringLiteral("extra2"), tag.extra2());
}

// Adds to the element that writeTag() has begun. The "yes" or "no" of each group is written for
// every tag, its details only after "yes". The groups are tested one by one, so a tag may open
// several.
void StationXmlWriter::writeTagGroups(const ConfigTag &tag)
{
    flag(QStringLiteral("alarm"), tag.isAlarmTag());
    if (tag.isAlarmTag()) {
        attribute(QStringLiteral("alarmpriority"), tag.alarmPriority());
        attribute(QStringLiteral("alarmmemory"), tag.alarmMemory());
        attribute(QStringLiteral("alarmacknowledged"), tag.alarmAcknowledged());
        attribute(QStringLiteral("alarmtimestampupflank"), tag.alarmTimestampUpFlank());
        attribute(QStringLiteral("alarmtimestampdownflank"), tag.alarmTimestampDownFlank());
        attribute(QStringLiteral("alarmtimestampacknowledge"), tag.alarmTimestampAcknowledge());
        attribute(QStringLiteral("alarmsuspendeduntil"), tag.alarmSuspendedUntil());
        attribute(QStringLiteral("alarmuser"), tag.alarmUser());
        attribute(QStringLiteral("alarmcallcode"), tag.alarmCode());
        attribute(QStringLiteral("alarminverted"), "0");
        // The same text goes out as "setpointhelptext" when the setpoint group is open too, and
        // once more as "extra2" when it is not empty.
        attribute(QStringLiteral("alarmhelptext"), tag.extra2());
    }
    flag(QStringLiteral("setpoint"), tag.isSetpointTag());
    if (tag.isSetpointTag()) {
        attribute(QStringLiteral("setpointtype"), tag.rtuLabel());
        // One stored value fills this attribute and the next; the reader uses only the second.
        attribute(QStringLiteral("setpointrawvalue"), tag.setpointValue());
        attribute(QStringLiteral("setpointengvalue"), tag.setpointValue());
        attribute(QStringLiteral("setpointstatus"), tag.setpointStatus());
        attribute(QStringLiteral("setpointtimestamprequest"), tag.setpointTimestampRequest());
        attribute(QStringLiteral("setpointtimestampsent"), tag.setpointTimestampSent());
        attribute(QStringLiteral("setpointgroup"), tag.extra1());
        attribute(QStringLiteral("setpointhelptext"), tag.extra2());
    }
    flag(QStringLiteral("report"), tag.isInReport());
    if (tag.isInReport()) {
        attribute(QStringLiteral("reportposition"), tag.reportNr());
        attribute(QStringLiteral("reportvisible"), tag.visibleInReport());
        // From here to the end of the group no stored value stands behind the attributes: they are
        // present but empty.
        attribute(QStringLiteral("reportvalidmin"), "");
        attribute(QStringLiteral("reportvalidmax"), "");
        attribute(QStringLiteral("reportvalidposdeltavalue"), "");
        attribute(QStringLiteral("reportvalidposdeltatimesec"), "");
        attribute(QStringLiteral("reportvalidnegdeltavalue"), "");
        attribute(QStringLiteral("reportvalidnegdeltatimesec"), "");
    }
    flag(QStringLiteral("trend"), tag.hasTrend());
    if (tag.hasTrend()) {
        attribute(QStringLiteral("trendintervalseconds"), "");
        attribute(QStringLiteral("trendaddress"), tag.datadrumAddress());
        // The same for each tag with a trend. Of the details in this group only "trendaddress"
        // comes from the tag, and only that one is read back.
        attribute(QStringLiteral("trendtype"), "fixed");
        attribute(QStringLiteral("trendvalidmin"), "");
        attribute(QStringLiteral("trendvalidmax"), "");
        attribute(QStringLiteral("trendvalidposdeltavalue"), "");
        attribute(QStringLiteral("trendvalidposdeltatimesec"), "");
        attribute(QStringLiteral("trendvalidnegdeltavalue"), "");
        attribute(QStringLiteral("trendvalidnegdeltatimesec"), "");
    }
}

// The telegram's number is not written, because the reader counts them anew for each station, from
// 1.
void StationXmlWriter::writeTelegram(const Telegram &telegram)
{
    m_writer.writeEmptyElement(QStringLiteral("wvk:telegram"));
    attribute(QStringLiteral("start"), telegram.start());
    attribute(QStringLiteral("length"), telegram.length());
    attribute(QStringLiteral("when"), telegram.when());
}

} // namespace

// Stops at the first text that does not fit: stations in key order, and for each its own texts
// before those of its tags. Fields kept as std::string need no look, since the writer treats them
// as Latin-1 already.
QString nonLatin1Field(const std::map<int, StationConfiguration> &stations, bool withTags)
{
    const auto fits = [](const QString &text) {
        // U+00E9 passes, the euro sign U+20AC does not. A character beyond 16 bits consists of two
        // surrogates, both above 0xff, and is refused as well. An empty text passes.
        return std::all_of(text.cbegin(), text.cend(),
                           [](QChar character) { return character.unicode() <= 0xff; });
    };
    for (const auto &[id, station] : stations) {
        // Each text stands beside the name used in the answer, as in "station 12 city". The
        // overviews are joined without a separator because only their characters count, so the
        // answer does not tell which of them it was. A new QString field of the station that is
        // written to the document belongs in this list.
        const std::pair<const char *, QString> texts[] = {
            {"name", station.name()},       {"groupname", station.groupName()},
            {"address", station.address()}, {"postalcode", station.postalCode()},
            {"city", station.city()},       {"overviewtofname", station.overviewTofName()},
            {"picture", station.picture()}, {"overview", station.overviews().join(QString())},
        };
        for (const auto &[field, text] : texts) {
            if (!fits(text))
                return QStringLiteral("station %1 %2").arg(id).arg(QLatin1String(field));
        }
        if (!withTags)
            continue;
        for (const auto &[number, tag] : station.tags()) {
            const std::pair<const char *, QString> tagTexts[] = {
                {"description", tag.description()},
                {"extra1", tag.extra1()},
                {"extra2", tag.extra2()},
            };
            for (const auto &[field, text] : tagTexts) {
                // The number is the tag's key within its station; the station itself is not named
                // in this answer.
                if (!fits(text))
                    return QStringLiteral("tag %1 %2").arg(number).arg(QLatin1String(field));
            }
        }
    }
    return {};
}

// Does not check the characters: a QString holds any of them, so nonLatin1Field() is to be asked
// separately before the text is sent as Latin-1.
QString stationsToXml(const std::map<int, StationConfiguration> &stations, bool withTags)
{
    QString xml;
    // The writer is a temporary that ends with this statement, so the text is complete before it
    // is returned.
    StationXmlWriter(&xml).writeDocument(stations, withTags);
    return xml;
}

} // namespace records
