// Copyright (c) Vistrel developers
// The station list's columns: how a station shows in a row, how a row reads back, the row checks.
#include "editors/stationcolumns.h"

#include "records/stationconfiguration.h"

#include <QTest>

#include "testtext.h"

using konfex::StationColumns;

namespace {

StationConfiguration stationWith(const char *protocol, const char *rtuId,
                                 const std::map<std::string, std::string> &options)
{
    StationConfiguration station;
    station.setProtocol(protocol);
    station.setStationId(rtuId);
    for (const auto &[key, value] : options)
        station.setStationParam(key, value);
    return station;
}

QStringList rowWith(int column, const QString &text, const QString &protocol = {})
{
    QStringList cells;
    // The cells must exist before they are set by index, so the row is first filled to its full
    // width.
    for (int c = 0; c < StationColumns::ColumnCount; ++c)
        cells << QString();
    // The text is set after the protocol, so a row made for the protocol column itself holds the
    // text.
    cells[StationColumns::ProtocolCode] = protocol;
    cells[column] = text;
    return cells;
}

} // namespace

class tst_StationColumns : public QObject
{
    Q_OBJECT
private slots:
    void rtuIdShows_data();
    void rtuIdShows();
    void rtuIdReadsBack_data();
    void rtuIdReadsBack();
    void collectionTimesAndNumbers();
    void readingOntoAStoredStationKeepsWhatNoColumnShows();
    void headersAreFoundByName();
    void checks_data();
    void checks();
};

void tst_StationColumns::rtuIdShows_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("rtuId");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("shown");
    QTest::newRow("modbus node") << s("MODBUS") << s("12") << s("") << s("5") << s("") << s("12/5");
    QTest::newRow("tbox password") << s("TBOX_IP") << s("10.1.2.3") << s("") << s("") << s("pw") << s("[10.1.2.3]/pw");
    // Both a type and a node are set, but one suffix is shown: the type wins.
    QTest::newRow("type before node") << s("SMCOMLI") << s("4") << s("2") << s("9") << s("") << s("4/2");
    // Neither 0 nor -3 counts as a type or node, so the next candidate, the password, becomes the
    // suffix.
    QTest::newRow("zero type and node skipped") << s("FSK") << s("4") << s("0") << s("-3") << s("x") << s("4/x");
    // The value is shown as stored: "  7abc" counts as a node although it starts with blanks and
    // ends in letters.
    QTest::newRow("leading blanks") << s("MODBUS") << s("1") << s("") << s("  7abc") << s("") << s("1/  7abc");
    QTest::newRow("nothing") << s("LUMA") << s("3") << s("") << s("") << s("") << s("3");
}

void tst_StationColumns::rtuIdShows()
{
    QFETCH(QString, protocol);
    QFETCH(QString, rtuId);
    QFETCH(QString, type);
    QFETCH(QString, node);
    QFETCH(QString, password);
    QFETCH(QString, shown);
    std::map<std::string, std::string> options;
    // An empty data column leaves its key out of the map, so the station does not have the option
    // at all, rather than having it empty.
    if (!type.isEmpty())
        options["TYPE"] = type.toStdString();
    if (!node.isEmpty())
        options["NODENUMBER"] = node.toStdString();
    if (!password.isEmpty())
        options["PASSWORD"] = password.toStdString();
    const StationConfiguration station = stationWith(protocol.toLatin1().constData(),
                                                     rtuId.toLatin1().constData(), options);
    QCOMPARE(StationColumns::rtuIdText(station), shown);
    QCOMPARE(StationColumns::cells(station).at(StationColumns::RtuId), shown);
}

void tst_StationColumns::rtuIdReadsBack_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("rtuId");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // The same cell shape means different options: the number after the slash goes to NODENUMBER
    // for MODBUS and to TYPE for SMCOMLI, so the protocol cell has to be in the row that is read.
    QTest::newRow("modbus node") << s("MODBUS") << s("12/5") << s("12") << s("NODENUMBER") << s("5");
    QTest::newRow("smcomli type") << s("SMCOMLI") << s("12/7") << s("12") << s("TYPE") << s("7");
    QTest::newRow("tbox brackets") << s("TBOX_IP") << s("[10.1.2.3]/pw") << s("10.1.2.3") << s("PASSWORD")
                                   << s("pw");
    QTest::newRow("port dropped") << s("TBOX_IP") << s("1.2.3.4:502") << s("1.2.3.4") << s("") << s("");
    // The port is cut from the part before the slash only: the colon after it belongs to the
    // password and must survive.
    QTest::newRow("password holding a colon")
        << s("LUMA") << s("12/pa:ss") << s("12") << s("PASSWORD") << s("pa:ss");
    QTest::newRow("tbox password holding separators")
        << s("TBOX_IP") << s("[10.1.2.3]/p;w|1:2") << s("10.1.2.3") << s("PASSWORD")
        << s("p;w|1:2");
    // Just the opening bracket goes here: "[]5" is expected to come back as "]5", without an
    // option.
    QTest::newRow("empty brackets kept") << s("X") << s("[]5") << s("]5") << s("") << s("");
    QTest::newRow("slash first is no suffix") << s("MODBUS") << s("/5") << s("/5") << s("") << s("");
}

void tst_StationColumns::rtuIdReadsBack()
{
    QFETCH(QString, protocol);
    QFETCH(QString, cell);
    QFETCH(QString, rtuId);
    QFETCH(QString, key);
    QFETCH(QString, value);
    StationConfiguration station;
    StationColumns::read(rowWith(StationColumns::RtuId, cell, protocol), station);
    QCOMPARE(QString::fromStdString(station.stationId()), rtuId);
    // All three options are looked at, not just the expected one, so a suffix that lands in a
    // second option fails too. With an empty key, all three must be empty.
    for (const char *option : {"TYPE", "NODENUMBER", "PASSWORD"}) {
        const QString expected = key == QLatin1String(option) ? value : QString();
        QCOMPARE(QString::fromStdString(station.option(option)), expected);
    }
}

void tst_StationColumns::collectionTimesAndNumbers()
{
    StationConfiguration station;
    // Times are minutes since midnight: 450 is 7 * 60 + 30, shown as 07:30, and 1230 is 20 * 60 +
    // 30. They fill the columns in order and the unused third stays empty.
    station.addDataCollectTime(450);
    station.addDataCollectTime(1230);
    const QStringList cells = StationColumns::cells(station);
    QCOMPARE(cells.at(StationColumns::CollectTime1), QStringLiteral("07:30"));
    QCOMPARE(cells.at(StationColumns::CollectTime2), QStringLiteral("20:30"));
    QCOMPARE(cells.at(StationColumns::CollectTime3), QString());

    QStringList edited = rowWith(StationColumns::CollectTime1, QStringLiteral("7:5"));
    edited[StationColumns::CollectTime3] = QStringLiteral("abc");
    edited[StationColumns::Interval] = QStringLiteral("letters");
    edited[StationColumns::Offset] = QStringLiteral("15");
    StationColumns::read(edited, station);
    // "7:5" is 7 * 60 + 5 = 425. The empty second cell adds no time, while the unreadable "abc"
    // adds a 0, hence two entries and not three. The earlier 450 and 1230 are gone: reading
    // replaces the list.
    QCOMPARE(station.dataCollectTimes(), (std::vector<int>{425, 0}));
    QCOMPARE(station.interval(), 0);
    QCOMPARE(station.offset(), 15);
}

void tst_StationColumns::readingOntoAStoredStationKeepsWhatNoColumnShows()
{
    StationConfiguration stored;
    stored.setName(QStringLiteral("Gemaal"));
    stored.setFirmware("1.2");
    stored.setStationParam("Baudrate", "9600"); // no column shows this key
    // An option that is stored but empty must stay so: reading the cells back may neither drop the
    // key nor add keys for the other empty columns.
    stored.setStationParam("Code", "");
    stored.setStationParam("PPP user", "pump");
    StationConfiguration read = stored;
    StationColumns::read(StationColumns::cells(stored), read);
    QCOMPARE(read.firmware(), std::string("1.2"));
    QCOMPARE(read.stationParams(), stored.stationParams()); // no option appears or goes

    QStringList cleared = StationColumns::cells(stored);
    cleared[StationColumns::UserName].clear();
    StationColumns::read(cleared, read);
    QCOMPARE(read.option("PPP user"), std::string()); // a cleared option is emptied
    QCOMPARE(read.stationParams().count("PPP user"), size_t(1));
}

void tst_StationColumns::headersAreFoundByName()
{
    QCOMPARE(StationColumns::columnOfHeader(QStringLiteral("CITY")), int(StationColumns::City));
    // Blanks around a header are ignored in the search, while an unknown name gives -1.
    QCOMPARE(StationColumns::columnOfHeader(QStringLiteral(" RTUNAME ")), 0);
    QCOMPARE(StationColumns::columnOfHeader(QStringLiteral("CLOSING_0")), -1);
    QCOMPARE(StationColumns::translatedHeaders().size(), int(StationColumns::ColumnCount));
}

void tst_StationColumns::checks_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("errors");
    const QString address = QStringLiteral("Error in connection address\n");
    const QString phone = QStringLiteral("Error in Phone number\n");
    const int c = StationColumns::ConnectionAddress;
    QTest::newRow("ip") << c << s("192.168.1.10") << QStringList{};
    QTest::newRow("ip and port") << c << s("192.168.1.10:502") << QStringList{};
    QTest::newRow("port 60036") << c << s("10.0.0.1:60036") << QStringList{};
    QTest::newRow("port 65535") << c << s("10.0.0.1:65535") << QStringList{};
    // 65535 is the highest port, so one more makes the whole address invalid.
    QTest::newRow("port 65536") << c << s("10.0.0.1:65536") << QStringList{address};
    QTest::newRow("ip 256") << c << s("192.168.1.256") << QStringList{address};
    QTest::newRow("port alone") << c << s(":502") << QStringList{};
    // A text that starts with a colon fails as a phone number, where the same fault after an IP
    // address fails as an address.
    QTest::newRow("port alone too high") << c << s(":70000") << QStringList{phone};
    QTest::newRow("port letters") << c << s(":x") << QStringList{phone};
    QTest::newRow("phone") << c << s("+31 20-555 77") << QStringList{};
    // A number this long, 15 digits, is refused with the address error and not with the phone one.
    QTest::newRow("phone of 15") << c << s("123456789012345") << QStringList{address};
    const QString slash = QStringLiteral("Invalid character in Name: /\n");
    const QString backslash = QStringLiteral("Invalid character in Name: \\\n");
    // One message per kind of character, not per occurrence: the name holds two slashes and gives
    // one line for them.
    QTest::newRow("slash and backslash") << int(StationColumns::RtuName) << s("a/b\\c/")
                                         << QStringList{slash, backslash};
    const QString group = QStringLiteral("Groupname too long; will be truncated to 30 characters\n");
    QTest::newRow("group 30") << int(StationColumns::Group) << QString(30, QLatin1Char('g')) << QStringList{};
    QTest::newRow("group 31") << int(StationColumns::Group) << QString(31, QLatin1Char('g'))
                              << QStringList{group};
    const QString warning = QStringLiteral("Error in Communication warning [hh:MM]\n");
    QTest::newRow("warning") << int(StationColumns::CommunicationWarning) << s("01:30")
                             << QStringList{};
    // The hour needs two digits here, unlike the collection times, where "7:5" is read.
    QTest::newRow("warning short") << int(StationColumns::CommunicationWarning) << s("1:30")
                                   << QStringList{warning};
    const QString t3 = QStringLiteral("Error in IEC104 T3 [LOGGER/0..86400]\n");
    const int t = StationColumns::Iec104T3;
    QTest::newRow("t3 logger") << t << s("logger") << QStringList{};
    QTest::newRow("t3 0") << t << s("0") << QStringList{};
    QTest::newRow("t3 86400") << t << s("86400") << QStringList{};
    QTest::newRow("t3 86401") << t << s("86401") << QStringList{t3};
    QTest::newRow("t3 -1") << t << s("-1") << QStringList{t3};
    QTest::newRow("t3 letters") << t << s("abc") << QStringList{t3};
}

void tst_StationColumns::checks()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QStringList, errors);
    QStringList cells = rowWith(column, text);
    // The SCADA ID and the name are filled in so that they raise no errors of their own; the list
    // found must hold nothing but the fault under test.
    cells[StationColumns::ScadaId] = QStringLiteral("1");
    if (column != StationColumns::RtuName)
        cells[StationColumns::RtuName] = QStringLiteral("Gemaal");
    StationConfiguration station;
    StationColumns::read(cells, station);
    QStringList found;
    // validate returns true exactly when it reports nothing, so the result and the list are held
    // against the same expectation.
    QCOMPARE(StationColumns::validate(station, found), errors.isEmpty());
    QCOMPARE(found, errors);
}

// The tests touch no widgets, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(tst_StationColumns)
#include "tst_stationcolumns.moc"
