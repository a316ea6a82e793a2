// Copyright (c) Vistrel developers
#include "data/stationrecord.h"

#include <QTest>

namespace {

QString text(const char *value)
{
    return QString::fromLatin1(value);
}

/// A record whose every column holds something that survives the line.
StationRecord fullRecord()
{
    StationRecord record;
    record.setRecordNumber(12);
    record.setName(text("Gemaal, Noord; oost"));
    record.setPlantNumber(text("17"));
    record.setProtocol(text("MODBUS"));
    record.setNodeNumber(5);
    record.setRtuCode(text("R1"));
    record.setPhoneNumber(text("10.0.0.1:502"));
    record.setConnectionType(text("TCPIP"));
    record.setBaudrate(text("9600"));
    record.setDatabits(text("8"));
    record.setStopbits(text("1"));
    record.setParity(text("N"));
    record.setConnectionTime1(text("06:00"));
    record.setConnectionTime2(text("12:00"));
    record.setConnectionTime3(text("18:00"));
    record.setInterval(text("15"));
    record.setOffset(text("2"));
    record.setMaxConnectionTime(text("60"));
    record.setDefaultDc(text("DC1"));
    record.setIpAddress(text("10.0.0.1"));
    record.setUserName(text("ppp"));
    record.setPassword(text("secret"));
    record.setTemplateName(text("pump.CSV"));
    record.setGroup(text("Polders|Noord"));
    record.setAlarmCode(text("A7"));
    record.setCoordinates(text("52,1"), text("4,3"));
    record.setInitString(text("AT&F;E0"));
    record.setBagId(text("B9"));
    record.setStreet(text("Dijk 1, achter"));
    record.setZipCode(text("1234 AB"));
    record.setCity(text("Edam"));
    record.setPhotoName(text("p12.png"));
    record.setScadaId(text("012"));
    record.setOverviewTofName(text("ov.tof"));
    record.setIec104T3(text("30"));
    record.setXmlExport(text("1"));
    record.setCommunicationWarning(text("01:30"));
    record.setCommunicationAlarm(text("2"));
    return record;
}

/// A line of `count` fields: the record number, then "f1", "f2" ...
QString lineOf(int count)
{
    QStringList fields{text("5")};
    for (int i = 1; i < count; ++i)
        fields.append(QStringLiteral("f%1").arg(i));
    return fields.join(QLatin1Char(','));
}

} // namespace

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
    QVERIFY(line.endsWith(text(",0\r\n")));
    QVERIFY(read.fromCsvLine(line.chopped(2)));
    QCOMPARE(read.toCsvLine(), line);
    QVERIFY(read == written);
}

void tst_StationRecord::writesTheColumnsAsTheServerReadsThem()
{
    const QString line = fullRecord().toCsvLine();
    QCOMPARE(line,
             text("12,\"Gemaal, Noord; oost\",17/5,R1,10.0.0.1:502,MODBUS,TCPIP,9600,8,1,N,06:00,"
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
    QTest::newRow("plain") << text("COMLI") << 0 << 0 << QString() << text("12");
    QTest::newRow("TBOX_IP in brackets")
        << text("TBOX_IP") << 0 << 3 << QString() << text("[12]/3");
    QTest::newRow("type before node") << text("SMCOMLI") << 2 << 5 << QString() << text("12/2");
    QTest::newRow("node before password") << text("MODBUS") << 0 << 4 << text("pw") << text("12/4");
    QTest::newRow("password") << text("LUMA") << 0 << 0 << text("pw") << text("12/pw");
}

void tst_StationRecord::rtuIdColumn()
{
    QFETCH(QString, protocol);
    QFETCH(int, type);
    QFETCH(int, node);
    QFETCH(QString, password);
    QFETCH(QString, column);
    StationRecord record;
    record.setPlantNumber(text("12"));
    record.setProtocol(protocol);
    record.setType(type);
    record.setNodeNumber(node);
    record.setStationPassword(password);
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
    QTest::newRow("TBOX_IP drops what follows the bracket")
        << text("[12]/3") << text("TBOX_IP") << text("12") << 0 << 0 << QString();
    QTest::newRow("colon cuts before the slash is looked for")
        << text("  17:5/abc ") << text("LUMA") << text("17") << 0 << 0 << QString();
    QTest::newRow("slash before colon")
        << text("17/abc:5") << text("LUMA") << text("17") << 0 << 0 << text("abc");
    QTest::newRow("type of SMCOMLI")
        << text("8/2") << text("SMCOMLI") << text("8") << 2 << 0 << QString();
    QTest::newRow("node of MODBUS")
        << text("8/7") << text("MODBUS") << text("8") << 0 << 7 << QString();
    QTest::newRow("node out of range")
        << text("5/256") << text("MODBUS") << text("5") << 0 << 0 << QString();
    QTest::newRow("node not a number")
        << text("5/x") << text("COMLI") << text("5") << 0 << 0 << QString();
    QTest::newRow("protocol names compare exactly")
        << text("5/7") << text("modbus") << text("5") << 0 << 0 << text("7");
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
    QStringList fields = lineOf(23).split(QLatin1Char(','));
    fields[2] = column;
    fields[5] = protocol;
    QVERIFY(record.fromCsvLine(fields.join(QLatin1Char(','))));
    QCOMPARE(record.plantNumber(), plant);
    QCOMPARE(record.type(), type);
    QCOMPARE(record.nodeNumber(), node);
    QCOMPARE(record.stationPassword(), password);
}

void tst_StationRecord::templateGetsAnExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("column");
    QTest::newRow("LUMA in any case") << text("pump") << text("luma") << text("pump.ATF");
    QTest::newRow("other protocols") << text("pump") << text("COMLI") << text("pump.CSV");
    QTest::newRow("leading point") << text(".pump") << text("COMLI") << text(".pump.CSV");
    QTest::newRow("has one") << text("pump.txt") << text("LUMA") << text("pump.txt");
    QTest::newRow("none") << QString() << text("LUMA") << QString();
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
    QTest::newRow("header") << text("RECORDNR,RTUNAME,RTU ID") + QString(30, QLatin1Char(','));
    QTest::newRow("empty") << QString();
    QTest::newRow("22 fields") << lineOf(22);
    QTest::newRow("number with letters") << text("12a") + QString(30, QLatin1Char(','));
}

void tst_StationRecord::shortAndForeignLinesLeaveTheRecord()
{
    QFETCH(QString, line);
    StationRecord record = fullRecord();
    QVERIFY(!record.fromCsvLine(line));
    QVERIFY(record == fullRecord());
}

void tst_StationRecord::readsTheOptionalColumnsThatAreThere()
{
    StationRecord record = fullRecord();
    QVERIFY(record.fromCsvLine(lineOf(23)));
    QCOMPARE(record.recordNumber(), 5);
    QCOMPARE(record.group(), text("f22"));
    QCOMPARE(record.alarmCode(), text("A7"));

    record = fullRecord();
    QVERIFY(record.fromCsvLine(lineOf(25)));
    QCOMPARE(record.alarmCode(), text("f23"));
    QCOMPARE(record.latitude(), text("52,1")); // the pair needs both columns
    QCOMPARE(record.longitude(), text("4,3"));

    record = fullRecord();
    QVERIFY(record.fromCsvLine(lineOf(26) + text(",\"a,b\"")));
    QCOMPARE(record.longitude(), text("f25"));
    QCOMPARE(record.initString(), text("a,b"));
    QCOMPARE(record.bagId(), text("B9"));
}

void tst_StationRecord::emptyLineOfARemovedStation()
{
    StationRecord record;
    record.setRecordNumber(12);
    const QString line = record.emptyCsvLine();
    QCOMPARE(line, text("12") + QString(38, QLatin1Char(',')) + text("0\r\n"));
    QCOMPARE(line.split(QLatin1Char(',')).size(), 39);
}

void tst_StationRecord::nodeNumberStaysInItsRange()
{
    StationRecord record;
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
    const QString phone = text("Error in Phone number\n");
    const QString none;
    QTest::newRow("modem digits") << text("MODEM") << none << text("+31 20-123,4") << none << none
                                  << none;
    QTest::newRow("modem letters")
        << text("MODEM") << none << text("0800CALL") << none << none << phone;
    QTest::newRow("modem too long")
        << text("MODEM") << none << text("012345678901234") << none << none << phone;
    QTest::newRow("LUMA needs a port")
        << text("TCPIP") << text("LUMA") << text("10.0.0.1") << none << none << phone;
    QTest::newRow("COMLI address")
        << text("TCPIP") << text("COMLI") << text("10.0.0.1") << none << none << none;
    QTest::newRow("address with port")
        << text("TCPIP") << text("COMLI") << text("10.0.0.1:60036") << none << none << none;
    QTest::newRow("highest port") << text("TCPIP") << text("LUMA") << text("10.0.0.1:65535") << none
                                  << none << none;
    QTest::newRow("port 61040") << text("TCPIP") << text("LUMA") << text("10.0.0.1:61040") << none
                                << none << none;
    QTest::newRow("port too high")
        << text("TCPIP") << text("LUMA") << text("10.0.0.1:65536") << none << none << phone;
    QTest::newRow("port with leading zero")
        << text("TCPIP") << text("LUMA") << text("10.0.0.1:0502") << none << none << phone;
    QTest::newRow("colon and port")
        << text("TCPIP") << none << text(":502") << none << none << none;
    QTest::newRow("bare port") << text("TCPIP") << none << text("502") << none << none << phone;
    QTest::newRow("octet too high")
        << text("TCPIP") << none << text("10.0.0.256") << none << none << phone;
    QTest::newRow("other connection")
        << text("NOT_USED") << none << text("anything") << none << none << none;
    QTest::newRow("slash in name") << none << none << none << text("name") << text("a/b")
                                   << text("Invalid character in Name: /\n");
    QTest::newRow("backslash in name") << none << none << none << text("name") << text("a\\b")
                                       << text("Invalid character in Name: \\\n");
    QTest::newRow("IP address") << none << none << none << text("ip") << text("10.0.0")
                                << text("Error in IP Address\n");
    QTest::newRow("group of 30") << none << none << none << text("group")
                                 << QString(30, QLatin1Char('g')) << none;
    QTest::newRow("group of 31") << none << none << none << text("group")
                                 << QString(31, QLatin1Char('g'))
                                 << text(
                                        "Groupname too long; will be truncated to 30 characters\n");
    QTest::newRow("warning time") << none << none << none << text("warning") << text("1:30")
                                  << text("Error in Communication warning [hh:MM]\n");
    QTest::newRow("T3 logger") << none << none << none << text("t3") << text("logger") << none;
    QTest::newRow("T3 highest") << none << none << none << text("t3") << text("86400") << none;
    const QString t3 = text("Error in IEC104 T3 [LOGGER/0..86400]\n");
    QTest::newRow("T3 too high") << none << none << none << text("t3") << text("86401") << t3;
    QTest::newRow("T3 negative") << none << none << none << text("t3") << text("-1") << t3;
    QTest::newRow("T3 fraction") << none << none << none << text("t3") << text("1.5") << t3;
    QTest::newRow("quote in a quoted column")
        << none << none << none << text("name") << text("a\"b")
        << text("Invalid character \" in RTUNAME\n");
    QTest::newRow("comma in a quoted column")
        << none << none << none << text("name") << text("a,b") << none;
    QTest::newRow("comma in the group") << none << none << none << text("group") << text("a,b")
                                        << text("Invalid character , in GROUP\n");
    QTest::newRow("comma in the password")
        << none << none << none << text("password") << text("p,w")
        << text("Invalid character , in PASSWORD\n");
    QTest::newRow("comma in the plant number")
        << none << none << none << text("plant") << text("1,2")
        << text("Invalid character , in RTU ID\n");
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
    QString found;
    QCOMPARE(record.validate(found), errors.isEmpty());
    QCOMPARE(found, errors);
}

void tst_StationRecord::collectsEveryProblem()
{
    StationRecord record;
    record.setName(text("a/b\\c"));
    record.setIpAddress(text("x"));
    record.setIec104T3(text("x"));
    QString errors = text("before\n");
    QVERIFY(!record.validate(errors));
    QCOMPARE(errors.count(QLatin1Char('\n')), 5);
    QVERIFY(errors.startsWith(text("before\n")));
    QVERIFY(errors.endsWith(text("Error in IEC104 T3 [LOGGER/0..86400]\n")));
}

void tst_StationRecord::photoDoesNotCount()
{
    StationRecord a = fullRecord();
    StationRecord b = fullRecord();
    b.setPhoto("png");
    QVERIFY(a == b);
    b.appendList2(text("x"));
    QVERIFY(a != b);
}

QTEST_GUILESS_MAIN(tst_StationRecord)
#include "tst_stationrecord.moc"
