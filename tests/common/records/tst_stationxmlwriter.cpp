// Copyright (c) Vistrel developers
#include "records/stationxml.h"

#include "stationsample.h"

#include <QXmlStreamReader>
#include <QTest>

// Exercises records::stationsToXml, which turns a map of station numbers to configurations into
// XML, and records::nonLatin1Field, which reports text that Latin-1 cannot hold. Most tests fill a
// ConfigTag or StationConfiguration, write it, and read the text back through elements(), which
// flattens the attributes to "name=value" strings so that presence, order and count can be
// compared. Two tests compare the whole text instead, where indentation counts too. No state is
// shared between tests. The metatype declaration is what lets ConfigTag be a column of a test data
// table.
Q_DECLARE_METATYPE(ConfigTag)

namespace {

/// One element of a written document: its qualified name and its attributes as "name=value",
/// in document order.
struct Element
{
    QString name;
    QStringList attributes;

    // Searches with the '=' included, so that "alarm" cannot match "alarmpriority=1". A missing
    // attribute gives "(absent)" and one written without a value gives an empty string, which lets
    // tests tell the two apart.
    QString attribute(const QString &attributeName) const
    {
        const QString prefix = attributeName + QLatin1Char('=');
        for (const QString &attribute : attributes) {
            if (attribute.startsWith(prefix))
                return attribute.mid(prefix.size());
        }
        return QStringLiteral("(absent)");
    }
    QStringList attributeNames() const
    {
        QStringList names;
        // Section 0 to 0 is the part before the first '=', so a value that holds '=' itself does
        // not disturb the name.
        for (const QString &attribute : attributes)
            names.append(attribute.section(QLatin1Char('='), 0, 0));
        return names;
    }
};

// Collects the start elements of one qualified name at any depth, in document order. On malformed
// XML atEnd() turns true at the error, so the result then holds what was found up to that point.
QVector<Element> elements(const QString &xml, const QString &name)
{
    QVector<Element> found;
    QXmlStreamReader reader(xml);
    // Prefixes are then not resolved, and "wvk:tag" is compared as plain text, the way the writer
    // put it down.
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.qualifiedName() != name)
            continue;
        Element element{name, {}};
        for (const QXmlStreamAttribute &attribute : reader.attributes())
            element.attributes.append(attribute.qualifiedName() + QLatin1Char('=') +
                                      attribute.value());
        found.append(element);
    }
    return found;
}

// The station number 1 is arbitrary, but the true is not: it asks for the tags, and without it no
// wvk:tag element is written.
QVector<Element> writtenTags(const ConfigTag &tag)
{
    StationConfiguration station;
    station.addTag(tag);
    return elements(records::stationsToXml({{1, station}}, true), QStringLiteral("wvk:tag"));
}

// A tag that the writer left out gives an empty Element. Its attributes then read as "(absent)",
// so the calling test fails on a comparison instead of calling first() on an empty vector.
Element writtenTag(const ConfigTag &tag)
{
    const QVector<Element> tags = writtenTags(tag);
    return tags.isEmpty() ? Element() : tags.first();
}

// value(0) gives an empty Element if no station was written, where an index would go out of range.
Element writtenStation(const StationConfiguration &station)
{
    return elements(records::stationsToXml({{1, station}}, true), QStringLiteral("wvk:station"))
        .value(0);
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data is not a test itself: it fills
// the table over which the slot of the same name, without the ending, runs once per row.
class tst_StationXmlWriter : public QObject
{
    Q_OBJECT
private slots:
    void emptyMapWritesOnlyTheDocumentFrame();
    void writesEveryElementAndTagGroupAsTheFixture();
    void defaultTagWritesOnlyTheAlwaysAttributes();
    void tagAttributesFollowTheirGroupsInOrder();
    void tagGroupsOpenByTheirRules_data();
    void tagGroupsOpenByTheirRules();
    void numbersHaveFixedFormats_data();
    void numbersHaveFixedFormats();
    void metaTagOfPictureNumberTags_data();
    void metaTagOfPictureNumberTags();
    void leavesOutOnlyTheCommunicationTags();
    void stationAttributeRules();
    void overviewEntries_data();
    void overviewEntries();
    void tagsAndTelegramsOnlyWithTags();
    void namesTheFirstTextLatin1Lacks();
};

// Without stations the flag for tags makes no difference, and the version and masterstation
// elements are still written, empty and with separate end tags.
void tst_StationXmlWriter::emptyMapWritesOnlyTheDocumentFrame()
{
    const QString expected = QStringLiteral(
        "<?xml version=\"1.0\"?>\n"
        "<wvk:putData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://www.vistrel.nl/schemas/stationexchange "
        "naarVeenmarkland.xsd\" xmlns:wvk=\"http://www.vistrel.nl/schemas/stationexchange\">\n"
        "    <wvk:version></wvk:version>\n"
        "    <wvk:masterstation></wvk:masterstation>\n"
        "</wvk:putData>\n");
    QCOMPARE(records::stationsToXml({}, true), expected);
    QCOMPARE(records::stationsToXml({}, false), expected);
}

void tst_StationXmlWriter::writesEveryElementAndTagGroupAsTheFixture()
{
    const QString expected = stationsample::fixture(QStringLiteral("station-full.xml"));
    // Comparing against an empty text would say nothing about the writer, so the test stops here
    // first.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(records::stationsToXml(stationsample::stations(), true), expected);
}

// A tag as constructed opens none of the four groups, so alarm, setpoint, report and trend appear
// just as "no". The 23 attributes listed here are the base count that
// tagGroupsOpenByTheirRules_data adds to. A new attribute that is written unconditionally must be
// entered in both places.
void tst_StationXmlWriter::defaultTagWritesOnlyTheAlwaysAttributes()
{
    const QStringList expected = {
        QStringLiteral("id=0"),
        QStringLiteral("item="),
        QStringLiteral("subitem="),
        QStringLiteral("stationname="),
        QStringLiteral("description="),
        QStringLiteral("rawaddress="),
        QStringLiteral("rawdatatype="),
        QStringLiteral("rawmin=0.000000"),
        QStringLiteral("rawmax=0.000000"),
        QStringLiteral("rawvaluerecv="),
        QStringLiteral("engdatatype="),
        QStringLiteral("engvaluerecv="),
        QStringLiteral("engmin=0"),
        QStringLiteral("engmax=0"),
        QStringLiteral("engunit="),
        QStringLiteral("updatemask1=-1"),
        QStringLiteral("updatemask2=-1"),
        QStringLiteral("metatag="),
        QStringLiteral("decpts=0"),
        QStringLiteral("alarm=no"),
        QStringLiteral("setpoint=no"),
        QStringLiteral("report=no"),
        QStringLiteral("trend=no"),
    };
    QCOMPARE(writtenTag(ConfigTag()).attributes, expected);
}

// With all groups open, the attributes of a group stand directly behind its yes/no flag, before
// the next flag. extra1 and extra2 close the list and are not among those of a default tag, which
// makes 23 + 11 + 8 + 8 + 9 + 2 = 61 names.
void tst_StationXmlWriter::tagAttributesFollowTheirGroupsInOrder()
{
    const QString names =
        QStringLiteral("id item subitem stationname description rawaddress rawdatatype rawmin "
                       "rawmax rawvaluerecv engdatatype engvaluerecv engmin engmax engunit "
                       "updatemask1 updatemask2 metatag decpts "
                       "alarm alarmpriority alarmmemory alarmacknowledged alarmtimestampupflank "
                       "alarmtimestampdownflank alarmtimestampacknowledge alarmsuspendeduntil "
                       "alarmuser alarmcallcode alarminverted alarmhelptext "
                       "setpoint setpointtype setpointrawvalue setpointengvalue setpointstatus "
                       "setpointtimestamprequest setpointtimestampsent setpointgroup "
                       "setpointhelptext "
                       "report reportposition reportvisible reportvalidmin reportvalidmax "
                       "reportvalidposdeltavalue reportvalidposdeltatimesec "
                       "reportvalidnegdeltavalue reportvalidnegdeltatimesec "
                       "trend trendintervalseconds trendaddress trendtype trendvalidmin "
                       "trendvalidmax trendvalidposdeltavalue trendvalidposdeltatimesec "
                       "trendvalidnegdeltavalue trendvalidnegdeltatimesec extra1 extra2");
    const Element tag = writtenTag(stationsample::everyGroupTag());
    // Comparing lists rather than sets makes the order part of the check.
    QCOMPARE(tag.attributeNames(), names.split(QLatin1Char(' ')));
    // Fields that serve several attributes.
    QCOMPARE(tag.attribute(QStringLiteral("alarmhelptext")),
             QStringLiteral("Check the float switch"));
    // Compared with each other, not with a literal: whatever the sample tag holds, both attributes
    // have to show the same text.
    QCOMPARE(tag.attribute(QStringLiteral("setpointhelptext")),
             tag.attribute(QStringLiteral("extra2")));
    QCOMPARE(tag.attribute(QStringLiteral("setpointgroup")), QStringLiteral("group A"));
    QCOMPARE(tag.attribute(QStringLiteral("extra1")), QStringLiteral("group A"));
    QCOMPARE(tag.attribute(QStringLiteral("alarminverted")), QStringLiteral("0"));
    QCOMPARE(tag.attribute(QStringLiteral("trendtype")), QStringLiteral("fixed"));
    // Negative numbers keep their sign, both in the id and in the setpoint status.
    QCOMPARE(tag.attribute(QStringLiteral("id")), QStringLiteral("-3"));
    QCOMPARE(tag.attribute(QStringLiteral("setpointstatus")), QStringLiteral("-2"));
}

// Each row sets as little as possible, to show what alone opens a group. The expected count is the
// 23 attributes of a default tag plus the size of the opened group, so a central alarm of "1"
// gives 23 + 11 = 34.
void tst_StationXmlWriter::tagGroupsOpenByTheirRules_data()
{
    QTest::addColumn<ConfigTag>("tag");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("attributeCount");
    constexpr int always = 23;
    constexpr int alarmGroup = 11;
    constexpr int setpointGroup = 8;
    constexpr int reportGroup = 8;
    constexpr int trendGroup = 9;

    ConfigTag central;
    central.setCentralAlarm("1");
    QTest::newRow("central alarm 1") << central << "yes no no no" << always + alarmGroup;
    // Neither a zero nor text that is no number opens the alarm group, even with both alarm fields
    // filled.
    ConfigTag notANumber;
    notANumber.setCentralAlarm("0");
    notANumber.setLocalAlarm("abc");
    QTest::newRow("central 0, local no number") << notANumber << "no no no no" << always;
    // A leading plus sign does not keep the text from counting as a number.
    ConfigTag setpoint;
    setpoint.setSetpoint("+2");
    QTest::newRow("setpoint +2") << setpoint << "no yes no no" << always + setpointGroup;
    // Unlike a central alarm of "0", a report number of "0" does open its group: zero is a valid
    // position here.
    ConfigTag report;
    report.setReportNr("0");
    QTest::newRow("report position") << report << "no no yes no" << always + reportGroup;
    // The address is enough by itself, with no other trend field set.
    ConfigTag trend;
    trend.setDatadrumAddress("T1");
    QTest::newRow("trend address") << trend << "no no no yes" << always + trendGroup;
}

// The flags are joined in the fixed order alarm, setpoint, report, trend. The count is checked as
// well because a flag could be right while its group is missing or another group's attributes are
// written.
void tst_StationXmlWriter::tagGroupsOpenByTheirRules()
{
    QFETCH(ConfigTag, tag);
    QFETCH(QString, flags);
    QFETCH(int, attributeCount);
    const Element element = writtenTag(tag);
    const QStringList written = {
        element.attribute(QStringLiteral("alarm")), element.attribute(QStringLiteral("setpoint")),
        element.attribute(QStringLiteral("report")), element.attribute(QStringLiteral("trend"))};
    QCOMPARE(written.join(QLatin1Char(' ')), flags);
    QCOMPARE(element.attributes.size(), attributeCount);
}

// The fixed column is the form of the raw limits, with at least six decimals, and the general
// column that of the engineering limits, without padding: 0.125 becomes "0.125000" and "0.125".
// Both forms grow longer where their usual length would lose digits.
void tst_StationXmlWriter::numbersHaveFixedFormats_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("general");
    QTest::newRow("eighth") << 0.125 << "0.125000"
                            << "0.125";
    // Six decimals would round this to 12.345679 and six significant digits to 12.3457, so both
    // forms have to take more.
    QTest::newRow("more digits than the forms hold") << 12.3456789 << "12.3456789"
                                                     << "12.3456789";
    // In six significant digits this would be 1.23457e+06, which reads back as 1234570. The
    // general form therefore needs the seventh digit.
    QTest::newRow("seven digits") << 1234567.0 << "1234567.000000"
                                  << "1234567";
    QTest::newRow("hundred") << 100.0 << "100.000000"
                             << "100";
    QTest::newRow("half") << 0.5 << "0.500000"
                          << "0.5";
    // One million fits in six significant digits, so the general form is not widened and takes the
    // exponent, as printf's %g does from 1e6 on.
    QTest::newRow("million") << 1e6 << "1000000.000000"
                             << "1e+06";
    QTest::newRow("negative") << -2.25 << "-2.250000"
                              << "-2.25";
}

// The same value goes into all four limits: the Rtu pair comes out as rawmin and rawmax in fixed
// form, the Hmi pair as engmin and engmax in general form.
void tst_StationXmlWriter::numbersHaveFixedFormats()
{
    QFETCH(double, value);
    QFETCH(QString, fixed);
    QFETCH(QString, general);
    ConfigTag tag;
    tag.setRtuMin(value);
    tag.setRtuMax(value);
    tag.setHmiMin(value);
    tag.setHmiMax(value);
    const Element element = writtenTag(tag);
    QCOMPARE(element.attribute(QStringLiteral("rawmin")), fixed);
    QCOMPARE(element.attribute(QStringLiteral("rawmax")), fixed);
    QCOMPARE(element.attribute(QStringLiteral("engmin")), general);
    QCOMPARE(element.attribute(QStringLiteral("engmax")), general);
    // Guards against lost digits. QCOMPARE allows doubles a relative difference of about 1e-12,
    // far less than what rounding to six digits costs: 12.3457 would fail for 12.3456789.
    QCOMPARE(general.toDouble(), value);
}

// The metatag comes from extra1 when the item is exactly "PICTURE", in capitals, and the subitem
// contains "NR" at any position. In the other rows it comes from the description.
void tst_StationXmlWriter::metaTagOfPictureNumberTags_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("subItem");
    QTest::addColumn<QString>("metaTag");
    QTest::newRow("picture number") << "PICTURE"
                                    << "NR3"
                                    << "from extra1";
    QTest::newRow("NR inside") << "PICTURE"
                               << "XNRY"
                               << "from extra1";
    QTest::newRow("picture without NR") << "PICTURE"
                                        << "LEVEL"
                                        << "from description";
    QTest::newRow("lower-case item") << "picture"
                                     << "NR3"
                                     << "from description";
    QTest::newRow("longer item") << "PICTURES"
                                 << "NR3"
                                 << "from description";
}

// The two possible sources get different texts, so the result shows which one was taken.
void tst_StationXmlWriter::metaTagOfPictureNumberTags()
{
    QFETCH(QString, item);
    QFETCH(QString, subItem);
    QFETCH(QString, metaTag);
    ConfigTag tag;
    tag.setItem(item.toStdString());
    tag.setSubItem(subItem.toStdString());
    tag.setExtra1(QStringLiteral("from extra1"));
    tag.setDataDescription("from description");
    QCOMPARE(writtenTag(tag).attribute(QStringLiteral("metatag")), metaTag);
}

// Just the item "COM" is dropped. The match is on the whole text and on case, so "com" and "COM1"
// stay, in the order in which they were added.
void tst_StationXmlWriter::leavesOutOnlyTheCommunicationTags()
{
    StationConfiguration station;
    const std::string items[] = {"COM", "com", "COM1", "P1"};
    int id = 0;
    for (const std::string &item : items) {
        ConfigTag tag;
        // Gives the tags the ids 1 to 4, so that no two of them share a number.
        tag.setRecordNr(++id);
        tag.setItem(item);
        station.addTag(tag);
    }
    const QVector<Element> tags =
        elements(records::stationsToXml({{1, station}}, true), QStringLiteral("wvk:tag"));
    QStringList written;
    for (const Element &tag : tags)
        written.append(tag.attribute(QStringLiteral("item")));
    QCOMPARE(written,
             QStringList({QStringLiteral("com"), QStringLiteral("COM1"), QStringLiteral("P1")}));
}

// Starts from the full sample station and changes the fields whose rules are checked. Tags are
// switched off, since station attributes and the child elements read here do not depend on them.
void tst_StationXmlWriter::stationAttributeRules()
{
    StationConfiguration station = stationsample::fullStation();
    // A decimal comma in the configuration becomes a point in wvk:station: "52,5" is written as
    // "52.5".
    station.setLatitude("52,5");
    station.setLongitude("4,9");
    // These follow the 300 and 900 that the sample station already holds. Zero is a valid time and
    // is written, the negative one is not.
    station.addDataCollectTime(0);
    station.addDataCollectTime(-4);
    station.addDataCollectTime(1200);
    // A parameter without a key leaves no element behind.
    station.setStationParam("", "dropped");
    const QString xml = records::stationsToXml({{7, station}}, false);

    const Element written = elements(xml, QStringLiteral("wvk:station")).value(0);
    // Catches an attribute added or lost that the comparisons below do not name.
    QCOMPARE(written.attributeNames().size(), 34);
    QCOMPARE(written.attribute(QStringLiteral("latitude")), QStringLiteral("52.5"));
    QCOMPARE(written.attribute(QStringLiteral("longitude")), QStringLiteral("4.9"));
    QCOMPARE(written.attribute(QStringLiteral("municipality")), QStringLiteral("Veenmarkland"));
    QCOMPARE(written.attribute(QStringLiteral("city")), QStringLiteral("Veenmarkland"));
    QCOMPARE(written.attribute(QStringLiteral("name")), station.name());
    // wvk:stationciw has a latitude of its own: the setLatitude() above leaves it alone, and its
    // decimal comma is kept.
    QCOMPARE(elements(xml, QStringLiteral("wvk:stationciw"))
                 .value(0)
                 .attribute(QStringLiteral("latitude")),
             QStringLiteral("52,3701"));

    QStringList times;
    for (const Element &time : elements(xml, QStringLiteral("wvk:datacollecttime")))
        times.append(time.attribute(QStringLiteral("timestamp")));
    QCOMPARE(times, QStringList({QStringLiteral("300"), QStringLiteral("900"), QStringLiteral("0"),
                                 QStringLiteral("1200")}));

    // Joining the attributes shows that a parameter with an empty value is still written, as
    // "value=".
    QStringList parameters;
    for (const Element &parameter : elements(xml, QStringLiteral("wvk:stationparam")))
        parameters.append(parameter.attributes.join(QLatin1Char(',')));
    QCOMPARE(parameters, QStringList({QStringLiteral("key=Baudrate,value=9600"),
                                      QStringLiteral("key=IEC104T3,value=")}));

    // On a station with nothing set, stationused is written but empty, while showgraph gets a
    // definite "0". A missing attribute would read "(absent)" and fail both checks.
    StationConfiguration neverSet;
    QCOMPARE(writtenStation(neverSet).attribute(QStringLiteral("stationused")), QString());
    QCOMPARE(writtenStation(neverSet).attribute(QStringLiteral("showgraph")), QStringLiteral("0"));
}

// An entry is split at '|' into file name and name, and further parts are dropped. The separator
// decides whether there is a name attribute: "a.tof|" gives an empty one, "a.tof" gives none.
void tst_StationXmlWriter::overviewEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("attributes");
    QTest::newRow("file and name") << "a.tof|Pumps"
                                   << "filename=a.tof,name=Pumps";
    QTest::newRow("file only") << "a.tof"
                               << "filename=a.tof";
    QTest::newRow("empty") << ""
                           << "filename=";
    QTest::newRow("empty name") << "a.tof|"
                                << "filename=a.tof,name=";
    QTest::newRow("further parts") << "a|b|c"
                                   << "filename=a,name=b";
}

void tst_StationXmlWriter::overviewEntries()
{
    QFETCH(QString, entry);
    QFETCH(QString, attributes);
    StationConfiguration station;
    station.addOverview(entry);
    const QVector<Element> overviews =
        elements(records::stationsToXml({{1, station}}, false), QStringLiteral("wvk:overview"));
    // A failing QCOMPARE leaves the test, so first() below is not reached with an empty vector.
    QCOMPARE(overviews.size(), 1);
    QCOMPARE(overviews.first().attributes.join(QLatin1Char(',')), attributes);
}

// The flag governs telegrams as well as tags, while wvk:stationciw is written either way.
void tst_StationXmlWriter::tagsAndTelegramsOnlyWithTags()
{
    const auto stations = stationsample::stations();
    const QString without = records::stationsToXml(stations, false);
    QVERIFY(elements(without, QStringLiteral("wvk:tag")).isEmpty());
    QVERIFY(elements(without, QStringLiteral("wvk:telegram")).isEmpty());
    QCOMPARE(elements(without, QStringLiteral("wvk:stationciw")).size(), 1);

    // Telegrams do not need tags beside them: a station that has just a telegram still gets it
    // written.
    StationConfiguration telegramsOnly;
    telegramsOnly.addTelegram(stationsample::fullStation().telegrams().front());
    const QString xml = records::stationsToXml({{1, telegramsOnly}}, true);
    QVERIFY(elements(xml, QStringLiteral("wvk:tag")).isEmpty());
    QCOMPARE(elements(xml, QStringLiteral("wvk:telegram")).value(0).attributes,
             QStringList({QStringLiteral("start=0"), QStringLiteral("length=16"),
                          QStringLiteral("when=hourly")}));
}

// The result names the place of the offending text, as "station 7 city" or "tag 40001
// description", and is empty when everything fits.
void tst_StationXmlWriter::namesTheFirstTextLatin1Lacks()
{
    StationConfiguration station = stationsample::fullStation();
    // ë is part of Latin-1, so this name passes; Đ and ж further down are not.
    station.setName(QStringLiteral("Gemaal Zoë"));
    QCOMPARE(records::nonLatin1Field({{7, station}}, true), QString());
    station.setCity(QStringLiteral("Đakovo"));
    QCOMPARE(records::nonLatin1Field({{7, station}}, true), QStringLiteral("station 7 city"));
    // Puts the city back to text that fits, so that the tag added next is the one remaining cause.
    station.setCity(QStringLiteral("Edam"));
    ConfigTag tag;
    tag.setRecordNr(40001);
    tag.setDescription(QStringLiteral("Niveau ж"));
    station.addTag(tag);
    // With tags switched off their texts are not examined, in line with stationsToXml leaving them
    // out.
    QCOMPARE(records::nonLatin1Field({{7, station}}, false), QString());
    QCOMPARE(records::nonLatin1Field({{7, station}}, true),
             QStringLiteral("tag 40001 description"));
}

// Runs on a QCoreApplication, so no display is needed. The .moc include below is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_StationXmlWriter)
#include "tst_stationxmlwriter.moc"
