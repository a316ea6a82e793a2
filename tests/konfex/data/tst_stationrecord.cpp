// Copyright (c) Vistrel developers
#include "data/stationrecord.h"
#include "testtext.h"

#include <QTest>

namespace {

/// A record whose every column holds something that survives the line.
StationRecord fullRecord()
{
    StationRecord record;
    record.setRecordNumber(12);
    // The comma would split an unquoted column. Name, coordinates, init string and street all come
    // out in quotes in the expected line of writesTheColumnsAsTheServerReadsThem().
    record.setName(s("Gemaal, Noord; oost"));
    record.setPlantNumber(s("17"));
    record.setProtocol(s("MODBUS"));
    // Has no column of its own: for MODBUS it is written behind the plant number, as "17/5".
    record.setNodeNumber(5);
    record.setRtuCode(s("R1"));
    record.setPhoneNumber(s("10.0.0.1:502"));
    record.setConnectionType(s("TCPIP"));
    record.setBaudrate(s("9600"));
    record.setDatabits(s("8"));
    record.setStopbits(s("1"));
    record.setParity(s("N"));
    record.setConnectionTime1(s("06:00"));
    record.setConnectionTime2(s("12:00"));
    record.setConnectionTime3(s("18:00"));
    record.setInterval(s("15"));
    record.setOffset(s("2"));
    record.setMaxConnectionTime(s("60"));
    record.setDefaultDc(s("DC1"));
    record.setIpAddress(s("10.0.0.1"));
    record.setUserName(s("ppp"));
    // Goes into the PASSWORD column. setStationPassword() sets a different field, which becomes
    // part of the RTU ID column.
    record.setPassword(s("secret"));
    // The name already has an extension. Without one, toCsvLine() would add it and the record read
    // back would no longer match the one written.
    record.setTemplateName(s("pump.CSV"));
    record.setGroup(s("Polders|Noord"));
    record.setAlarmCode(s("A7"));
    record.setCoordinates(s("52,1"), s("4,3"));
    record.setInitString(s("AT&F;E0"));
    record.setBagId(s("B9"));
    record.setStreet(s("Dijk 1, achter"));
    record.setZipCode(s("1234 AB"));
    record.setCity(s("Edam"));
    record.setPhotoName(s("p12.png"));
    // The leading zero must survive, which it would not if the id were passed through a number.
    record.setScadaId(s("012"));
    record.setOverviewTofName(s("ov.tof"));
    record.setIec104T3(s("30"));
    record.setXmlExport(s("1"));
    record.setCommunicationWarning(s("01:30"));
    record.setCommunicationAlarm(s("2"));
    return record;
}

/// A line of `count` fields: the record number, then "f1", "f2" ...
QString lineOf(int count)
{
    // Field 0 has to be a number, or fromCsvLine() refuses the whole line. The others name their
    // position, so a value shows which column it came from: lineOf(3) gives "5,f1,f2".
    QStringList fields{s("5")};
    for (int i = 1; i < count; ++i)
        fields.append(QStringLiteral("f%1").arg(i));
    return fields.join(QLatin1Char(','));
}

} // namespace

// A station travels in two forms here, a CSV line of 39 columns and a list of column texts. The
// RTU ID column is the intricate one: plant number, type, node number and station password share
// it, and the protocol decides which of them follows the slash. Expected columns are mostly
// spelled out as text, because a round trip alone would not notice the same mistake made in both
// writing and reading.
class tst_StationRecord : public QObject
{
    Q_OBJECT
private slots:
    void lineReadsBackAsTheSameRecord();
    void writesTheColumnsAsTheServerReadsThem();
    void rtuIdColumn_data();
    void rtuIdColumn();
    void readsTheRtuId_data();
    void readsTheRtuId();
    void editedRtuIdIsWrittenAnew();
    void templateGetsAnExtension_data();
    void templateGetsAnExtension();
    void shortAndForeignLinesLeaveTheRecord_data();
    void shortAndForeignLinesLeaveTheRecord();
    void readsTheOptionalColumnsThatAreThere();
    void emptyLineOfARemovedStation();
    void nodeNumberStaysInItsRange();
    void validates_data();
    void validates();
    void collectsEveryProblem();
    void photoDoesNotCount();
};

void tst_StationRecord::lineReadsBackAsTheSameRecord()
{
    const StationRecord written = fullRecord();
    StationRecord read;
    const QString line = written.toCsvLine();
    QVERIFY(line.endsWith(s(",0\r\n")));
    // The two characters cut off are the line ending, so the reader gets the bare line.
    QVERIFY(read.fromCsvLine(line.chopped(2)));
    QCOMPARE(read.toCsvLine(), line);
    QVERIFY(read == written);
}

void tst_StationRecord::writesTheColumnsAsTheServerReadsThem()
{
    const QString line = fullRecord().toCsvLine();
    // The order differs from that of the setters: RTU code and phone number come before the
    // protocol. Two columns swapped in both writing and reading would pass the round trip above,
    // but not this comparison.
    QCOMPARE(line,
             s("12,\"Gemaal, Noord; oost\",17/5,R1,10.0.0.1:502,MODBUS,TCPIP,9600,8,1,N,06:00,"
               "12:00,18:00,15,2,60,DC1,10.0.0.1,ppp,secret,pump.CSV,Polders|Noord,A7,"
               "\"52,1\",\"4,3\",\"AT&F;E0\",B9,\"Dijk 1, achter\",1234 AB,Edam,p12.png,012,"
               "ov.tof,30,1,01:30,2,0\r\n"));
}

void tst_StationRecord::rtuIdColumn_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("column");
    QTest::newRow("plain") << s("COMLI") << 0 << 0 << QString() << s("12");
    // This protocol puts the plant number in brackets; the node follows after the slash.
    QTest::newRow("TBOX_IP in brackets") << s("TBOX_IP") << 0 << 3 << QString() << s("[12]/3");
    // Type and node are both set, but only one suffix is written. For SMCOMLI that is the type,
    // and the node 5 does not appear.
    QTest::newRow("type before node") << s("SMCOMLI") << 2 << 5 << QString() << s("12/2");
    // For MODBUS the node takes the place after the slash, and the password is left out.
    QTest::newRow("node before password") << s("MODBUS") << 0 << 4 << s("pw") << s("12/4");
    QTest::newRow("password") << s("LUMA") << 0 << 0 << s("pw") << s("12/pw");
}

void tst_StationRecord::rtuIdColumn()
{
    QFETCH(QString, protocol);
    QFETCH(int, type);
    QFETCH(int, node);
    QFETCH(QString, password);
    QFETCH(QString, column);
    StationRecord record;
    record.setPlantNumber(s("12"));
    record.setProtocol(protocol);
    record.setType(type);
    record.setNodeNumber(node);
    record.setStationPassword(password);
    // section() counts from 0, so 2 is the third column. It knows nothing about quotes; cutting at
    // commas works here because the name before it is empty.
    QCOMPARE(record.toCsvLine().section(QLatin1Char(','), 2, 2), column);
}

void tst_StationRecord::readsTheRtuId_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("plant");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("password");
    // The suffix is not a number, so it is read as the password. In rtuIdColumn_data() the same
    // place holds the node.
    QTest::newRow("TBOX_IP password behind the bracket")
        << s("[12]/s3cret") << s("TBOX_IP") << s("12") << 0 << 0 << s("s3cret");
    QTest::newRow("TBOX_IP without suffix")
        << s("[12]") << s("TBOX_IP") << s("12") << 0 << 0 << QString();
    // The plant number ends at the colon, and what follows is not taken as a password. The spaces
    // and the unused rest must still be written back as they came.
    QTest::newRow("colon before the slash is a port")
        << s("  17:5/abc ") << s("LUMA") << s("17") << 0 << 0 << QString();
    // Here the slash comes first, so the colon belongs to the password.
    QTest::newRow("password holding a colon")
        << s("12/p:w") << s("LUMA") << s("12") << 0 << 0 << s("p:w");
    // Only the first slash separates: "17" before it, "abc:5/x" behind it.
    QTest::newRow("password holding a colon and a slash")
        << s("17/abc:5/x") << s("LUMA") << s("17") << 0 << 0 << s("abc:5/x");
    QTest::newRow("type of SMCOMLI") << s("8/2") << s("SMCOMLI") << s("8") << 2 << 0 << QString();
    // The type falls back to 0, but the column must still be written as "8/x2".
    QTest::newRow("type not a number")
        << s("8/x2") << s("SMCOMLI") << s("8") << 0 << 0 << QString();
    // A type may be negative, whereas a node number must lie within 0 to 255.
    QTest::newRow("negative type") << s("5/-3") << s("SMCOMLI") << s("5") << -3 << 0 << QString();
    QTest::newRow("node of MODBUS") << s("8/7") << s("MODBUS") << s("8") << 0 << 7 << QString();
    // 300 is above 255, so the node becomes 0 while the column keeps its text.
    // editedRtuIdIsWrittenAnew() shows when that text is given up.
    QTest::newRow("node out of range")
        << s("17/300") << s("MODBUS") << s("17") << 0 << 0 << QString();
    QTest::newRow("node not a number") << s("5/x") << s("COMLI") << s("5") << 0 << 0 << QString();
    // "modbus" is not taken for MODBUS, so the 7 is read as a password and not as a node number.
    QTest::newRow("protocol names compare exactly")
        << s("5/7") << s("modbus") << s("5") << 0 << 0 << s("7");
}

void tst_StationRecord::readsTheRtuId()
{
    QFETCH(QString, column);
    QFETCH(QString, protocol);
    QFETCH(QString, plant);
    QFETCH(int, type);
    QFETCH(int, node);
    QFETCH(QString, password);
    StationRecord record;
    // 23 fields make the shortest line that is accepted. None of them holds a comma or a quote, so
    // a plain split and join is enough to replace two columns.
    QStringList fields = lineOf(23).split(QLatin1Char(','));
    fields[2] = column;
    fields[5] = protocol;
    QVERIFY(record.fromCsvLine(fields.join(QLatin1Char(','))));
    QCOMPARE(record.plantNumber(), plant);
    QCOMPARE(record.type(), type);
    QCOMPARE(record.nodeNumber(), node);
    QCOMPARE(record.stationPassword(), password);
    // Read back from the line, from a table cell, and written unchanged both ways.
    QCOMPARE(record.toCsvLine().section(QLatin1Char(','), 2, 2), column);
    StationRecord fromCells;
    // The list of column texts must carry the original text as well. For "  17:5/abc " the parsed
    // parts alone (plant 17, no type, node or password) would give just "17".
    fromCells.setColumnTexts(record.columnTexts());
    QCOMPARE(fromCells.rtuIdColumn(), column);
    QVERIFY(fromCells == record);
}

void tst_StationRecord::editedRtuIdIsWrittenAnew()
{
    StationRecord record;
    QStringList fields = lineOf(23).split(QLatin1Char(','));
    fields[2] = s("17/300");
    fields[5] = s("MODBUS");
    QVERIFY(record.fromCsvLine(fields.join(QLatin1Char(','))));
    // Each edit below starts again from this state, so it is shown that one changed part is enough
    // to drop the text that was read.
    const StationRecord read = record;
    // The node was read as 0 because 300 is out of range. Setting it to 4 discards the kept
    // "17/300", and the column is built from the parts as "17/4".
    record.setNodeNumber(4);
    QCOMPARE(record.rtuIdColumn(), s("17/4"));
    QVERIFY(record != read);
    record = read;
    // A new protocol changes the form of the column, so the old text cannot stay. The node is 0
    // and adds no suffix, which leaves "[17]".
    record.setProtocol(s("TBOX_IP"));
    QCOMPARE(record.rtuIdColumn(), s("[17]"));
    record = read;
    record.setPlantNumber(s("18"));
    QCOMPARE(record.rtuIdColumn(), s("18"));

    QString errors;
    // The slash separates the plant number from its suffix, so "1/2" would be read back as plant 1
    // with node 2. validate() therefore has to refuse it.
    record.setPlantNumber(s("1/2"));
    QVERIFY(!record.validate(errors));
    QVERIFY(errors.contains(s("Error in RTU ID")));
}

void tst_StationRecord::templateGetsAnExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("column");
    // The protocol is compared without regard to case here, while the RTU ID column needs the
    // exact name.
    QTest::newRow("LUMA in any case") << s("pump") << s("luma") << s("pump.ATF");
    QTest::newRow("other protocols") << s("pump") << s("COMLI") << s("pump.CSV");
    // A point at the very start does not begin an extension, so ".pump" still gets one.
    QTest::newRow("leading point") << s(".pump") << s("COMLI") << s(".pump.CSV");
    // Saving a second time may not add another extension.
    QTest::newRow("leading point, saved again") << s(".pump.CSV") << s("COMLI") << s(".pump.CSV");
    QTest::newRow("has one") << s("pump.txt") << s("LUMA") << s("pump.txt");
    // An empty name stays empty and does not become a bare ".ATF".
    QTest::newRow("none") << QString() << s("LUMA") << QString();
}

void tst_StationRecord::templateGetsAnExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, protocol);
    QFETCH(QString, column);
    StationRecord record;
    record.setTemplateName(name);
    record.setProtocol(protocol);
    QCOMPARE(record.toCsvLine().section(QLatin1Char(','), 21, 21), column);
}

void tst_StationRecord::shortAndForeignLinesLeaveTheRecord_data()
{
    QTest::addColumn<QString>("line");
    // 33 fields, so the line is long enough: it is refused because its first column is not a
    // number.
    QTest::newRow("header") << s("RECORDNR,RTUNAME,RTU ID") + QString(30, QLatin1Char(','));
    QTest::newRow("empty") << QString();
    // One field short of the minimum of 23.
    QTest::newRow("22 fields") << lineOf(22);
    // The whole column must be a number. Reading only the leading digits would accept this line as
    // record 12.
    QTest::newRow("number with letters") << s("12a") + QString(30, QLatin1Char(','));
}

void tst_StationRecord::shortAndForeignLinesLeaveTheRecord()
{
    QFETCH(QString, line);
    // Starting from a filled record makes it visible if a refused line has already overwritten
    // some columns.
    StationRecord record = fullRecord();
    QVERIFY(!record.fromCsvLine(line));
    QVERIFY(record == fullRecord());
}

void tst_StationRecord::readsTheOptionalColumnsThatAreThere()
{
    StationRecord record = fullRecord();
    // The line ends at field 22, the group. The alarm code would be field 23 and keeps its old
    // value.
    QVERIFY(record.fromCsvLine(lineOf(23)));
    QCOMPARE(record.recordNumber(), 5);
    QCOMPARE(record.group(), s("f22"));
    QCOMPARE(record.alarmCode(), s("A7"));

    record = fullRecord();
    // Field 24, the latitude, is present, but the longitude is not.
    QVERIFY(record.fromCsvLine(lineOf(25)));
    QCOMPARE(record.alarmCode(), s("f23"));
    QCOMPARE(record.latitude(), s("52,1")); // the pair needs both columns
    QCOMPARE(record.longitude(), s("4,3"));

    record = fullRecord();
    // 27 fields, the last of them quoted. The comma inside the quotes must not split it, or the
    // init string would be cut short and the rest would end up in the bag id, which has to keep
    // "B9".
    QVERIFY(record.fromCsvLine(lineOf(26) + s(",\"a,b\"")));
    QCOMPARE(record.longitude(), s("f25"));
    QCOMPARE(record.initString(), s("a,b"));
    QCOMPARE(record.bagId(), s("B9"));
}

void tst_StationRecord::emptyLineOfARemovedStation()
{
    StationRecord record;
    record.setRecordNumber(12);
    const QString line = record.emptyCsvLine();
    // Record number, 38 commas and the closing 0: the same 39 columns as a full line, with
    // everything between the first and the last empty.
    QCOMPARE(line, s("12") + QString(38, QLatin1Char(',')) + s("0\r\n"));
    QCOMPARE(line.split(QLatin1Char(',')).size(), 39);
}

void tst_StationRecord::nodeNumberStaysInItsRange()
{
    StationRecord record;
    // A value outside 0 to 255 gives 0; it is neither limited to 255 nor wrapped. Wrapped to eight
    // bits, 300 would be 44 and -1 would be 255; 256 would give 0 either way.
    for (const int outside : {300, 256, -1}) {
        record.setNodeNumber(outside);
        QCOMPARE(record.nodeNumber(), 0);
    }
    record.setNodeNumber(255);
    QCOMPARE(record.nodeNumber(), 255);
}

void tst_StationRecord::validates_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("errors");
    // The connection type decides how the phone number is checked: as a number to dial for MODEM,
    // as an address or port for TCPIP, and not at all for NOT_USED.
    const QString phone = s("Error in Phone number\n");
    const QString none;
    QTest::newRow("modem digits") << s("MODEM") << none << s("+31 20-123,4") << none << none
                                  << none;
    QTest::newRow("modem letters") << s("MODEM") << none << s("0800CALL") << none << none << phone;
    // 15 digits are too many; the 12 characters of the first row pass.
    QTest::newRow("modem too long")
        << s("MODEM") << none << s("012345678901234") << none << none << phone;
    // LUMA insists on a port, while COMLI accepts the same address without one.
    QTest::newRow("LUMA needs a port")
        << s("TCPIP") << s("LUMA") << s("10.0.0.1") << none << none << phone;
    QTest::newRow("COMLI address")
        << s("TCPIP") << s("COMLI") << s("10.0.0.1") << none << none << none;
    QTest::newRow("address with port")
        << s("TCPIP") << s("COMLI") << s("10.0.0.1:60036") << none << none << none;
    QTest::newRow("highest port") << s("TCPIP") << s("LUMA") << s("10.0.0.1:65535") << none << none
                                  << none;
    QTest::newRow("port 61040") << s("TCPIP") << s("LUMA") << s("10.0.0.1:61040") << none << none
                                << none;
    // One above the highest port. 61040 and 65535 pass, so the limit applies to the number as a
    // whole and not to each digit.
    QTest::newRow("port too high")
        << s("TCPIP") << s("LUMA") << s("10.0.0.1:65536") << none << none << phone;
    // 502 is within the range, but a leading zero is refused.
    QTest::newRow("port with leading zero")
        << s("TCPIP") << s("LUMA") << s("10.0.0.1:0502") << none << none << phone;
    // The address may be missing as long as the colon marks the number as a port. The bare "502"
    // in the next row is refused.
    QTest::newRow("colon and port") << s("TCPIP") << none << s(":502") << none << none << none;
    QTest::newRow("bare port") << s("TCPIP") << none << s("502") << none << none << phone;
    QTest::newRow("octet too high")
        << s("TCPIP") << none << s("10.0.0.256") << none << none << phone;
    QTest::newRow("other connection")
        << s("NOT_USED") << none << s("anything") << none << none << none;
    QTest::newRow("slash in name")
        << none << none << none << s("name") << s("a/b") << s("Invalid character in Name: /\n");
    QTest::newRow("backslash in name")
        << none << none << none << s("name") << s("a\\b") << s("Invalid character in Name: \\\n");
    QTest::newRow("IP address") << none << none << none << s("ip") << s("10.0.0")
                                << s("Error in IP Address\n");
    QTest::newRow("group of 30") << none << none << none << s("group")
                                 << QString(30, QLatin1Char('g')) << none;
    // The message speaks of truncating, yet validate() returns false for it as for any other
    // error.
    QTest::newRow("group of 31") << none << none << none << s("group")
                                 << QString(31, QLatin1Char('g'))
                                 << s("Groupname too long; will be truncated to 30 characters\n");
    // The warning time needs two digits for the hour. The collection times are less strict and
    // accept "7:5", as a row further down shows.
    QTest::newRow("warning time") << none << none << none << s("warning") << s("1:30")
                                  << s("Error in Communication warning [hh:MM]\n");
    // Lower case passes, although the message shows the word in capitals.
    QTest::newRow("T3 logger") << none << none << none << s("t3") << s("logger") << none;
    QTest::newRow("T3 highest") << none << none << none << s("t3") << s("86400") << none;
    const QString t3 = s("Error in IEC104 T3 [LOGGER/0..86400]\n");
    QTest::newRow("T3 too high") << none << none << none << s("t3") << s("86401") << t3;
    QTest::newRow("T3 negative") << none << none << none << s("t3") << s("-1") << t3;
    QTest::newRow("T3 fraction") << none << none << none << s("t3") << s("1.5") << t3;
    // A quote is refused even in a column that is written in quotes, where a comma is allowed.
    QTest::newRow("quote in a quoted column")
        << none << none << none << s("name") << s("a\"b") << s("Invalid character \" in RTUNAME\n");
    QTest::newRow("comma in a quoted column")
        << none << none << none << s("name") << s("a,b") << none;
    // Group, password and plant number are written without quotes, so a comma in them would make
    // two columns of one and shift all that follow.
    QTest::newRow("comma in the group")
        << none << none << none << s("group") << s("a,b") << s("Invalid character , in GROUP\n");
    QTest::newRow("comma in the password") << none << none << none << s("password") << s("p,w")
                                           << s("Invalid character , in PASSWORD\n");
    QTest::newRow("comma in the plant number")
        << none << none << none << s("plant") << s("1,2") << s("Invalid character , in RTU ID\n");
    // The server hands the texts on in ";"- and "|"-separated trees and lists.
    QTest::newRow("separators in the name")
        << none << none << none << s("name") << s("Zuider|dijk;X")
        << s("Error in RTUNAME: it may not hold \"|\"\n");
    // The rule for the group is the reverse of that for the name: the bar passes and the semicolon
    // does not.
    QTest::newRow("group path") << none << none << none << s("group") << s("Polders|Noord") << none;
    QTest::newRow("semicolon in the group") << none << none << none << s("group") << s("a;b")
                                            << s("Error in GROUP: it may not hold \";\"\n");
    // A line break would end the CSV line in the middle of the record.
    QTest::newRow("line break in the password")
        << none << none << none << s("password") << s("p\nw")
        << s("Error in PASSWORD: it may not hold a line break\n");
    // The character is a subscript two, which has no place in Latin-1. The message repeats it so
    // that the user can find it.
    QTest::newRow("outside Latin-1 in the plant number")
        << none << none << none << s("plant") << s("12\u2082")
        << s("Error in RTU ID: the character \"\u2082\" cannot be sent (only Latin-1 characters "
             "can)\n");
    // The rules the station windows share: what the line carries passes.
    QTest::newRow("an address as plant number")
        << none << s("TBOX_IP") << none << s("plant") << s("10.1.2.3") << none;
    // The limit of 30 characters holds for the group, not for the name.
    QTest::newRow("a name of 60 characters")
        << none << none << none << s("name") << QString(60, QLatin1Char('n')) << none;
    QTest::newRow("an init string chained with ;")
        << none << none << none << s("init") << s("AT&F;E0|X") << none;
    QTest::newRow("a line break in the init string")
        << none << none << none << s("init") << s("AT\nZ")
        << s("Error in INITSTRING: it may not hold a line break\n");
    QTest::newRow("separators in the password")
        << none << none << none << s("password") << s("p;w|1") << none;
    QTest::newRow("separators in the protocol password")
        << none << s("LUMA") << none << s("station password") << s("p;w|1") << none;
    QTest::newRow("SCADA id 0") << none << none << none << s("scada") << s("0") << none;
    QTest::newRow("SCADA id of letters") << none << none << none << s("scada") << s("A1")
                                         << s("Error in SCADA ID: \"A1\" is not a whole number\n");
    QTest::newRow("a collection hour of one digit")
        << none << none << none << s("time") << s("7:5") << none;
    QTest::newRow("collection hour 24")
        << none << none << none << s("time") << s("24:00")
        << s("Error in HISTDATACOLLECT TIME 1: \"24:00\" is not a time of day (hours 0 to 23, "
             "\":\", minutes 0 to 59)\n");
    // A name is required once the record has a number. With number 0 the name may be missing,
    // which is why the many rows above that set neither still pass.
    QTest::newRow("a station that keeps its number without a name")
        << none << none << none << s("number") << s("4")
        << s("Error in RTUNAME: it may not be empty\n");
    QTest::newRow("a line without a number or name")
        << none << none << none << s("number") << s("0") << none;
}

void tst_StationRecord::validates()
{
    QFETCH(QString, connection);
    QFETCH(QString, protocol);
    QFETCH(QString, phone);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, errors);
    StationRecord record;
    record.setConnectionType(connection);
    record.setProtocol(protocol);
    record.setPhoneNumber(phone);
    // Rows about the phone number leave the field key empty and pass through this chain without
    // setting anything.
    if (field == QLatin1String("name"))
        record.setName(value);
    else if (field == QLatin1String("ip"))
        record.setIpAddress(value);
    else if (field == QLatin1String("group"))
        record.setGroup(value);
    else if (field == QLatin1String("warning"))
        record.setCommunicationWarning(value);
    else if (field == QLatin1String("t3"))
        record.setIec104T3(value);
    else if (field == QLatin1String("password"))
        record.setPassword(value);
    else if (field == QLatin1String("plant"))
        record.setPlantNumber(value);
    else if (field == QLatin1String("init"))
        record.setInitString(value);
    else if (field == QLatin1String("scada"))
        record.setScadaId(value);
    else if (field == QLatin1String("time"))
        record.setConnectionTime1(value);
    else if (field == QLatin1String("number"))
        record.setRecordNumber(value.toInt());
    // The station password is written behind the plant number in the RTU ID column, so it gets a
    // plant number to stand behind.
    if (field == QLatin1String("station password")) {
        record.setPlantNumber(s("12"));
        record.setStationPassword(value);
    }
    QString found;
    QCOMPARE(record.validate(found), errors.isEmpty());
    // The whole text is compared, so one wrong value may cause only its own message and no others.
    QCOMPARE(found, errors);
}

void tst_StationRecord::collectsEveryProblem()
{
    StationRecord record;
    record.setName(s("a/b\\c"));
    record.setIpAddress(s("x"));
    record.setIec104T3(s("x"));
    // validate() must add to the text it is given and not replace it, so that a caller can collect
    // the problems of several checks.
    QString errors = s("before\n");
    QVERIFY(!record.validate(errors));
    // One line was there before. The name adds two, for the slash and the backslash, and the IP
    // address and T3 add one each: 1 + 2 + 1 + 1 = 5.
    QCOMPARE(errors.count(QLatin1Char('\n')), 5);
    QVERIFY(errors.startsWith(s("before\n")));
    QVERIFY(errors.endsWith(s("Error in IEC104 T3 [LOGGER/0..86400]\n")));
}

void tst_StationRecord::photoDoesNotCount()
{
    StationRecord a = fullRecord();
    StationRecord b = fullRecord();
    // Only b gets a photo, and the two must still be equal. The entry added to list 2 afterwards
    // does count, which shows that the comparison still notices other differences.
    b.setPhoto("png");
    QVERIFY(a == b);
    b.appendList2(s("x"));
    QVERIFY(a != b);
}

QTEST_GUILESS_MAIN(tst_StationRecord)
#include "tst_stationrecord.moc"
