// Copyright (c) Vistrel developers
#include "latin1text.h"
#include "records/stationconfiguration.h"

#include "records/csvline.h"

#include <QTest>

// QtTest stores the cells of a data table as meta types, so both types must be declared here,
// before the first `addColumn` or `QFETCH` that uses them.
Q_DECLARE_METATYPE(ConfigTag)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Sets just the fields that the item and sub-item keys are built from; a test adds descriptions,
// alarm kinds or report numbers itself when it needs them.
ConfigTag makeTag(int number, const std::string &item, const std::string &subItem)
{
    ConfigTag tag;
    tag.setRecordNr(number);
    tag.setItem(item);
    tag.setSubItem(subItem);
    return tag;
}

} // namespace

// Covers the station record in three groups: the setters and containers, the tag index that
// `buildTagIndex` derives from the tags, and the CSV line in both directions. A slot with a
// `_data` partner runs once for each row of that table, on a fresh station each time.
class tst_StationConfiguration : public QObject
{
    Q_OBJECT
private slots:
    void newStationHasTheStartValues();
    void stationUsedIsNOrY_data();
    void stationUsedIsNOrY();
    void optionOfAnAbsentKeyIsEmptyAndAddsNothing();
    void overviewsAreUniqueCaseSensitively();
    void aTagNumberHoldsOneTag();
    void copiesAreIndependent();
    void tagIndexFollowsTheTagRules_data();
    void tagIndexFollowsTheTagRules();
    void tagIndexKeysAndRebuild();
    void csvLineColumns_data();
    void csvLineColumns();
    void readsStationIds_data();
    void readsStationIds();
    void readsTheColumnsTheLineReaches();
    void refusesLines_data();
    void refusesLines();
    void savedLineLoadsAgain();
    void oddValuesReadBackAsWritten_data();
    void oddValuesReadBackAsWritten();
};

void tst_StationConfiguration::newStationHasTheStartValues()
{
    const StationConfiguration station;
    QCOMPARE(station.spareNumber1(), -1);
    QCOMPARE(station.id(), 0);
    // A null character is a third state beside N and Y: nothing has been set yet.
    QVERIFY(station.stationUsed().isNull());
    QCOMPARE(station.showGraph(), false);
    QVERIFY(station.name().isEmpty());
    QVERIFY(station.protocol().empty());
    QVERIFY(station.tags().empty());
    QVERIFY(station.stationParams().empty());
    QVERIFY(station.overviews().isEmpty());
    QVERIFY(station.alarmTagIds().empty());
    QVERIFY(station.tagIdsByItemSubItem().empty());
}

void tst_StationConfiguration::stationUsedIsNOrY_data()
{
    QTest::addColumn<QChar>("given");
    QTest::addColumn<QChar>("stored");
    QTest::newRow("N") << QChar(QLatin1Char('N')) << QChar(QLatin1Char('N'));
    // Just the capital N is stored as N. A small n counts as another character and turns into Y,
    // so the setter must not fold case.
    QTest::newRow("n") << QChar(QLatin1Char('n')) << QChar(QLatin1Char('Y'));
    QTest::newRow("Y") << QChar(QLatin1Char('Y')) << QChar(QLatin1Char('Y'));
    QTest::newRow("1") << QChar(QLatin1Char('1')) << QChar(QLatin1Char('Y'));
}

void tst_StationConfiguration::stationUsedIsNOrY()
{
    QFETCH(QChar, given);
    QFETCH(QChar, stored);
    StationConfiguration station;
    station.setStationUsed(given);
    QCOMPARE(station.stationUsed(), stored);
}

void tst_StationConfiguration::optionOfAnAbsentKeyIsEmptyAndAddsNothing()
{
    StationConfiguration station;
    station.setStationParam("Baudrate", "9600");
    QCOMPARE(station.option("TYPE"), std::string());
    // Looking the key up with `operator[]` would give the same empty answer but leave an empty
    // entry behind; the count shows that the lookup adds nothing.
    QCOMPARE(station.stationParams().count("TYPE"), std::size_t(0));
    QCOMPARE(station.option("Baudrate"), std::string("9600"));
    station.setStationParam("Baudrate", "19200");
    QCOMPARE(station.option("Baudrate"), std::string("19200"));
}

void tst_StationConfiguration::overviewsAreUniqueCaseSensitively()
{
    StationConfiguration station;
    station.addOverview(QStringLiteral("main.tof|Main"));
    station.addOverview(QStringLiteral("main.tof|Main"));
    QCOMPARE(station.overviews().size(), 1);
    // A difference in case makes another overview, so the uniqueness test has to compare the whole
    // text exactly, file name included.
    station.addOverview(QStringLiteral("MAIN.tof|Main"));
    QCOMPARE(station.overviews().size(), 2);
}

void tst_StationConfiguration::aTagNumberHoldsOneTag()
{
    StationConfiguration station;
    station.addTag(makeTag(4, "P1", "LEVEL"));
    station.addTag(makeTag(4, "P2", "FLOW"));
    QCOMPARE(station.tags().size(), std::size_t(1));
    QCOMPARE(station.tags().at(4).item(), std::string("P2"));
    // `setTag` files the tag under the number passed to it, not under the tag's own: this one
    // carries 4 but lands at 9, and the tag already at 4 stays. That makes two entries.
    station.setTag(makeTag(4, "P3", "SPEED"), 9);
    QCOMPARE(station.tags().at(9).item(), std::string("P3"));
    QCOMPARE(station.tags().size(), std::size_t(2));
}

void tst_StationConfiguration::copiesAreIndependent()
{
    StationConfiguration station;
    station.setName(QStringLiteral("Gemaal Noord"));
    station.addTag(makeTag(1, "P1", "LEVEL"));
    station.addDataCollectTime(300);
    station.addTelegram(Telegram());
    // The index is built before the copy is made, so the comparison below shows that a copy brings
    // its index along and needs no rebuild of its own.
    station.buildTagIndex();

    StationConfiguration copy = station;
    QVERIFY(copy == station);
    QCOMPARE(copy.tagIdsByItemSubItem(), station.tagIdsByItemSubItem());
    // `tags()` hands out the station's own map for changing. If copies shared their tags, this
    // edit would also show up as P9 in the original.
    copy.tags().at(1).setItem("P9");
    copy.addTag(makeTag(2, "P2", "FLOW"));
    QCOMPARE(station.tags().size(), std::size_t(1));
    QCOMPARE(station.tags().at(1).item(), std::string("P1"));
    QVERIFY(copy != station);
}

// The `lists` column names the index lists that should hold the tag, separated by blanks and in
// the fixed order in which the test looks them up: alarm, setpoint, report, trend.
void tst_StationConfiguration::tagIndexFollowsTheTagRules_data()
{
    QTest::addColumn<ConfigTag>("tag");
    QTest::addColumn<QString>("lists");

    ConfigTag plain;
    QTest::newRow("plain") << plain << "";
    ConfigTag alarm = plain;
    // A leading blank and trailing letters do not keep a value from counting: " 3x" is taken as a
    // central alarm.
    alarm.setCentralAlarm(" 3x");
    QTest::newRow("central alarm") << alarm << "alarm";
    ConfigTag setpointZero = plain;
    // "0" means no setpoint although the text is not empty, while " 2" below does count. The rule
    // therefore looks at the number in the text, not at whether there is text.
    setpointZero.setSetpoint("0");
    QTest::newRow("setpoint 0") << setpointZero << "";
    ConfigTag setpoint = plain;
    setpoint.setSetpoint(" 2");
    QTest::newRow("setpoint blank 2") << setpoint << "setpoint";
    ConfigTag trend = plain;
    // One tag may stand in several lists: the datadrum address puts it in the trend list and the
    // report number in the report list.
    trend.setDatadrumAddress("T1");
    trend.setReportNr("4");
    QTest::newRow("trend and report") << trend << "report trend";
}

void tst_StationConfiguration::tagIndexFollowsTheTagRules()
{
    QFETCH(ConfigTag, tag);
    QFETCH(QString, lists);
    tag.setRecordNr(6);
    StationConfiguration station;
    station.addTag(tag);
    station.buildTagIndex();
    QStringList found;
    // Each list is compared as a whole with {6}. A list holding the number twice, or another
    // number beside it, would count as not found and fail the row.
    const std::vector<int> six = {6};
    if (station.alarmTagIds() == six)
        found.append(QStringLiteral("alarm"));
    if (station.setpointTagIds() == six)
        found.append(QStringLiteral("setpoint"));
    if (station.reportTagIds() == six)
        found.append(QStringLiteral("report"));
    if (station.trendTagIds() == six)
        found.append(QStringLiteral("trend"));
    QCOMPARE(found.join(QLatin1Char(' ')), lists);
}

void tst_StationConfiguration::tagIndexKeysAndRebuild()
{
    StationConfiguration station;
    // A tag without a sub-item gets no item key at all, not even "P1.", but it still takes part in
    // the index by description. That is why the expected item map holds just the entry of tag 2.
    ConfigTag noSubItem = makeTag(1, "P1", "");
    noSubItem.setDataDescription("LEVEL");
    ConfigTag level = makeTag(2, "P1", "LEVEL");
    level.setDataDescription("LEVEL");
    level.setAlarmKind("alarm");
    station.addTag(noSubItem);
    station.addTag(level);
    station.buildTagIndex();
    QCOMPARE(station.tagIdsByItemSubItem(), (std::map<std::string, int>{{"P1.LEVEL", 2}}));
    // Of two tags with one description, the higher number wins.
    QCOMPARE(station.tagIdsByDataDescription(), (std::map<std::string, int>{{"LEVEL", 2}}));

    // A rebuild starts from nothing: no doubled numbers, no keys of tags that changed.
    station.tags().at(2).setSubItem("FLOW");
    station.tags().at(2).setAlarmKind("");
    station.buildTagIndex();
    station.buildTagIndex();
    QCOMPARE(station.tagIdsByItemSubItem(), (std::map<std::string, int>{{"P1.FLOW", 2}}));
    QVERIFY(station.alarmTagIds().empty());
    // The maps cannot show a doubled entry because their keys are unique. A list can, so after two
    // rebuilds the report list must be {1} and not {1, 1}.
    station.tags().at(1).setReportNr("1");
    station.buildTagIndex();
    station.buildTagIndex();
    QCOMPARE(station.reportTagIds(), std::vector<int>({1}));
}

namespace {

// Splits the written line after taking off its line end. A failed write gives an empty text, which
// has no line end, so it comes back as an empty list and not as one empty field.
QStringList csvFields(const StationConfiguration &station)
{
    const QString line = q(StationConfiguration::toCsvLine(station));
    return line.endsWith(QLatin1Char('\n')) ? records::splitCsvLine(line.chopped(1))
                                            : QStringList();
}

// A line of `fieldCount` fields: number 8, RTU ID "55", REGION "R7", the rest "x".
QString stationLine(int fieldCount)
{
    QStringList fields;
    for (int column = 1; column <= fieldCount; ++column)
        fields.append(QStringLiteral("x"));
    // The number and the RTU ID are written without looking at the length, so `fieldCount` must be
    // at least 3. The region is the 24th column, index 23, and is set just on lines that reach it.
    fields[0] = QStringLiteral("8");
    fields[2] = QStringLiteral("55");
    if (fieldCount >= 24)
        fields[23] = QStringLiteral("R7");
    return fields.join(QLatin1Char(','));
}

} // namespace

// The protocol decides two fields. If it contains TBOX_IP, even in the middle of a longer name,
// the RTU ID is put in brackets. A template name without an extension gets ".atf" for LUMA and
// ".csv" for the other protocols tried here; an empty name stays empty and a name with an
// extension is left as it is.
void tst_StationConfiguration::csvLineColumns_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("rtuIdField");
    QTest::addColumn<QString>("templateField");
    QTest::newRow("TBOX_IP") << "TBOX_IP"
                             << "pump"
                             << "[10.1.2.3]"
                             << "pump.csv";
    QTest::newRow("TBOX_IP inside") << "MS-TBOX_IP2"
                                    << ""
                                    << "[10.1.2.3]"
                                    << "";
    QTest::newRow("LUMA") << "LUMA"
                          << "pump"
                          << "10.1.2.3"
                          << "pump.atf";
    QTest::newRow("SMCOMLI") << "SMCOMLI"
                             << "pump"
                             << "10.1.2.3"
                             << "pump.csv";
    QTest::newRow("has an extension") << "LUMA"
                                      << "pump.csv"
                                      << "10.1.2.3"
                                      << "pump.csv";
}

void tst_StationConfiguration::csvLineColumns()
{
    QFETCH(QString, protocol);
    QFETCH(QString, templateName);
    QFETCH(QString, rtuIdField);
    QFETCH(QString, templateField);

    StationConfiguration station;
    station.setId(8);
    station.setName(QStringLiteral("Pump, 1"));
    station.setStationId("10.1.2.3");
    station.setProtocol(protocol.toStdString());
    station.setTemplateName(templateName.toStdString());
    // The decimal comma is written as a point, so this value needs no quotes and adds no comma to
    // the line.
    station.setLatitude("52,123");
    station.setStationParam("ComInterval", "15");
    station.setInterval(99); // the writer takes the option, the reader the number

    const QString line = q(StationConfiguration::toCsvLine(station));
    // A line has 39 fields and so 38 separators. The raw count is 39 because the name "Pump, 1"
    // brings its own comma, which the splitter must not take for a separator.
    QCOMPARE(line.count(QLatin1Char(',')), 38 + 1); // and one inside the quoted name
    const QStringList fields = csvFields(station);
    QCOMPARE(fields.at(0), QStringLiteral("8"));
    QCOMPARE(fields.size(), 39);
    QCOMPARE(fields.at(1), QStringLiteral("\"Pump, 1\""));
    QCOMPARE(fields.at(2), rtuIdField);
    QCOMPARE(fields.mid(11, 3), QStringList({QString(), QString(), QString()}));
    QCOMPARE(fields.at(14), QStringLiteral("15"));
    QCOMPARE(fields.at(21), templateField);
    QCOMPARE(fields.at(24), QStringLiteral("52.123"));
    QCOMPARE(fields.at(26), QStringLiteral("\"\"")); // INITSTRING is always quoted
    QCOMPARE(fields.last(), QStringLiteral("0"));
}

// What the reader makes of a bare RTU ID field: it drops brackets, a port, a unit suffix after a
// slash and the blanks around the value. A colon in first place is kept, since cutting there would
// leave no id.
void tst_StationConfiguration::readsStationIds_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stationId");
    QTest::newRow("bracketed with port") << "[10.1.2.3]:2404"
                                         << "10.1.2.3";
    QTest::newRow("bracketed") << "[10.1.2.3]"
                               << "10.1.2.3";
    QTest::newRow("unit suffix") << "1234/7"
                                 << "1234";
    QTest::newRow("blanks around") << "  55 "
                                   << "55";
    QTest::newRow("port without brackets") << "host:502"
                                           << "host";
    QTest::newRow("leading colon kept") << ":502"
                                        << ":502";
}

void tst_StationConfiguration::readsStationIds()
{
    QFETCH(QString, field);
    QFETCH(QString, stationId);
    // A plain split is enough here because `stationLine` writes no quotes and no commas inside a
    // field. 23 fields is the shortest line that the reader accepts.
    QStringList fields = stationLine(23).split(QLatin1Char(','));
    fields[2] = field;
    StationConfiguration station;
    QVERIFY(StationConfiguration::fromCsvLine(station, fields.join(QLatin1Char(','))));
    QCOMPARE(QString::fromStdString(station.stationId()), stationId);
}

// Reads a line of 25 fields and then one of 39, to show which columns depend on the length.
// Columns out of reach leave the station as it was instead of clearing it.
void tst_StationConfiguration::readsTheColumnsTheLineReaches()
{
    StationConfiguration station;
    station.setLatitude("keep");
    station.addDataCollectTime(300);
    QVERIFY(StationConfiguration::fromCsvLine(station, stationLine(25)));
    QCOMPARE(station.id(), 8);
    QCOMPARE(station.alarmCallCode(), std::string("R7"));
    // Latitude is the 25th column, index 24, but a line of exactly 25 fields does not set it yet,
    // so the old value stays. The full line further down does set it.
    QCOMPARE(station.latitude(), std::string("keep"));
    // Three unreadable times are appended as 0 to what the station had.
    QCOMPARE(station.dataCollectTimes(), std::vector<int>({300, 0, 0, 0}));
    QCOMPARE(station.option("Baudrate"), std::string("x"));
    // The interval field holds "x", and a text that is no number reads as 0 without the line being
    // refused.
    QCOMPARE(station.interval(), 0);
    // INITSTRING is the 27th column and out of reach here. `option` would answer empty for a
    // missing key as well as for an empty one, so the test counts the keys.
    QVERIFY(station.stationParams().count("INITSTRING") == 0);

    StationConfiguration full;
    QVERIFY(StationConfiguration::fromCsvLine(full, stationLine(39)));
    QCOMPARE(full.latitude(), std::string("x"));
    QCOMPARE(full.option("IEC104T3"), std::string("x"));
    QCOMPARE(full.communicationAlarm(), std::string("x"));
}

void tst_StationConfiguration::refusesLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("read");
    QString notANumber = stationLine(39);
    // Overwrites just the first character, which is enough because the number is the single digit
    // 8. The rest of the line stays valid, so the number alone causes the refusal.
    notANumber[0] = QLatin1Char('x');
    QTest::newRow("first field x") << notANumber << false;
    QTest::newRow("empty line") << QString() << false;
    // These two rows fix the lower limit: 22 fields are refused, 23 are read.
    QTest::newRow("22 fields") << stationLine(22) << false;
    QTest::newRow("23 fields") << stationLine(23) << true;
}

void tst_StationConfiguration::refusesLines()
{
    QFETCH(QString, line);
    QFETCH(bool, read);
    StationConfiguration station;
    // The start number differs from both the default 0 and the 8 in the line, so a reader that
    // reset or half filled the station before refusing the line would be noticed.
    station.setId(3);
    const StationConfiguration before = station;
    QCOMPARE(StationConfiguration::fromCsvLine(station, line), read);
    // One comparison covers both outcomes: a refused line must leave the station equal to
    // `before`, and an accepted one must change it.
    QCOMPARE(station == before, !read);
}

void tst_StationConfiguration::savedLineLoadsAgain()
{
    StationConfiguration station;
    station.setId(42);
    station.setName(QStringLiteral("Gemaal \"De Hoop\", noord"));
    station.setStationId("10.1.2.3");
    station.setProtocol("TBOX_IP");
    station.setStationCode("C42");
    station.setConnectionAddress("+31 10 123");
    station.setCommunicationDevice("TCP");
    // Each option gets its own name in its value, such as "Parity value", so two options swapped
    // between writer and reader would change the line.
    for (const char *key : {"Baudrate", "Databits", "Stopbits", "Parity", "PPP address", "PPP user",
                            "PPP password", "INITSTRING", "IEC104T3"})
        station.setStationParam(key, std::string(key) + " value");
    // Three times fill all the time columns of the line.
    station.addDataCollectTime(300);
    station.addDataCollectTime(600);
    station.addDataCollectTime(900);
    station.setMaxCommunicationTime("120");
    station.setDefaultDataCollector("DC1");
    station.setTemplateName("pump.csv");
    station.setGroupName(QStringLiteral("North, east"));
    station.setAlarmCallCode("7");
    station.setLatitude("52.1");
    station.setLongitude("4.6");
    station.setBagId("B1");
    station.setAddress(QStringLiteral("Dijk 1"));
    station.setPostalCode(QStringLiteral("1234 AB"));
    station.setCity(QStringLiteral("Z\u00fcrich"));
    station.setPicture(QStringLiteral("photo.jpg"));
    station.setScadaId("S1");
    station.setOverviewTofName(QStringLiteral("overview.tof"));
    station.setXmlExport("1");
    station.setCommunicationWarning("60");
    station.setCommunicationAlarm("120");

    const std::string line = StationConfiguration::toCsvLine(station);
    StationConfiguration loaded;
    QVERIFY(StationConfiguration::fromCsvLine(loaded, q(line).chopped(1)));
    // Writing the loaded station again must give the same text. This covers all the written
    // columns at once, so a value that the reader drops shows up without a check of its own. The
    // getters below look at values that need quoting, brackets or joining from several columns.
    QCOMPARE(StationConfiguration::toCsvLine(loaded), line);
    QCOMPARE(loaded.name(), station.name());
    QCOMPARE(loaded.groupName(), station.groupName());
    QCOMPARE(loaded.city(), station.city());
    QCOMPARE(loaded.stationId(), station.stationId());
    QCOMPARE(loaded.dataCollectTimes(), station.dataCollectTimes());

    // The break in the address makes the whole line fail: the text is empty and the error names
    // the column, STREET, not the setter.
    station.setAddress(QStringLiteral("Dijk 1\nachter"));
    QString error;
    QVERIFY(StationConfiguration::toCsvLine(station, &error).empty());
    QVERIFY2(error.contains(QLatin1String("STREET")), qPrintable(error));
}

// Values that a plain writer would lose, because the reader strips ports, suffixes, blanks and
// brackets from a bare field. For these the writer has to choose a form that the reader undoes
// exactly.
void tst_StationConfiguration::oddValuesReadBackAsWritten_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("stationId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<std::vector<int>>("times");

    // The defaults keep the rows short: a row names just the protocol and id, unless the name, the
    // interval or the times are what it tries out.
    const auto row = [](const char *label, const char *protocol, const char *id,
                        const char *name = "Gemaal", const char *interval = "",
                        const std::vector<int> &times = {}) {
        QTest::newRow(label) << QString::fromLatin1(protocol) << QString::fromLatin1(id)
                             << QString::fromUtf8(name) << QString::fromLatin1(interval) << times;
    };
    row("empty bracketed id", "TBOX_IP", "");
    row("empty id", "MODBUS", "");
    row("blank before a suffix", "MODBUS", "A /1");
    row("blank before a suffix, bracketed", "TBOX_IP", "A /1");
    // Bare, this field would be read as "host", as `readsStationIds` shows. The id must come back
    // with its port, so it cannot be written as it stands.
    row("port", "MODBUS", "host:502");
    row("port, bracketed", "TBOX_IP", "10.1.2.3:2404");
    row("leading colon", "MODBUS", ":502");
    row("blanks around", "MODBUS", " 55 ");
    row("opening bracket", "MODBUS", "[x");
    // These brackets belong to the id itself and must survive, although the reader takes brackets
    // around a bare value as packing.
    row("whole id in brackets", "MODBUS", "[x]");
    // With this protocol the id is written in brackets, so the reader must not take the bracket
    // inside the id for the closing one.
    row("closing bracket inside", "TBOX_IP", "a]b");
    row("lone closing bracket", "TBOX_IP", "]");
    row("comma", "MODBUS", "a,b");
    row("quotes", "MODBUS", "\"q\"");
    row("quotes and commas in the name", "MODBUS", "7", "\"De Hoop\", noord, \"\"");
    row("interval and offset", "MODBUS", "7", "Gemaal", "15");
    // Two times leave the third column empty. An empty column must add nothing on reading, unlike
    // an unreadable one, which adds a 0; otherwise the list would come back as {300, 600, 0}.
    row("collection times", "MODBUS", "7", "Gemaal", "", {300, 600});
}

void tst_StationConfiguration::oddValuesReadBackAsWritten()
{
    QFETCH(QString, protocol);
    QFETCH(QString, stationId);
    QFETCH(QString, name);
    QFETCH(QString, interval);
    QFETCH(std::vector<int>, times);
    StationConfiguration station;
    station.setId(5);
    for (const int time : times)
        station.addDataCollectTime(time);
    station.setProtocol(protocol.toStdString());
    station.setStationId(stationId.toStdString());
    station.setName(name);
    // Both options are set in each row, even to an empty text, so the writer also meets options
    // that are present but empty.
    station.setStationParam("ComInterval", interval.toStdString());
    station.setStationParam("ComOffset", interval.toStdString());

    const std::string written = StationConfiguration::toCsvLine(station);
    QVERIFY(!written.empty());
    StationConfiguration read;
    QVERIFY(StationConfiguration::fromCsvLine(read, q(written).chopped(1)));
    QCOMPARE(QString::fromStdString(read.stationId()), stationId);
    QCOMPARE(read.name(), name);
    QCOMPARE(read.dataCollectTimes(), times);
    // The writer takes the interval from the option, so the second line can match the first only
    // if reading also restores the option and not just the number.
    QCOMPARE(q(StationConfiguration::toCsvLine(read)), q(written));
}

// The guiless main runs without a window system. The moc file included after it is needed because
// the class with `Q_OBJECT` is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_StationConfiguration)
#include "tst_stationconfiguration.moc"
