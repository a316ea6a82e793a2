// Copyright (c) Vistrel developers
#include "records/stationxml.h"

#include "records/recordtext.h"
#include "stationsample.h"

#include <QTest>

namespace {

// An error is just logged, and the caller gets an empty list. Callers therefore check the size
// before they index into the result.
std::vector<StationConfiguration> read(const QString &xml)
{
    std::vector<StationConfiguration> stations;
    QString error;
    if (!records::stationsFromXml(stations, xml, &error))
        qWarning("%s", qPrintable(error));
    return stations;
}

// The numbers come out in ascending order because they are the keys of a map, so negative ones
// stand first.
std::vector<int> tagNumbers(const StationConfiguration &station)
{
    std::vector<int> numbers;
    for (const auto &entry : station.tags())
        numbers.push_back(entry.first);
    return numbers;
}

} // namespace

// Reads XML fixtures and compares the result with stations built in code. The full document checks
// that nothing is lost in either direction, and the quirks document fixes what the reader accepts,
// replaces or drops. Broken texts must leave the caller's list alone.
class tst_StationXmlReader : public QObject
{
    Q_OBJECT
private slots:
    void readsTheFullDocumentBackIntoTheRecords();
    void stampsTheConfigurationWithTheTimeOfReading();
    void keepsLatin1Texts();
    void quirksDocumentReadsWithTheReadersTolerance();
    void quirksDocumentTagRules();
    void quirksDocumentLookupTables();
    void readsDoublesInFullPrecision();
    void brokenDocumentIsAnErrorAndAddsNothing_data();
    void brokenDocumentIsAnErrorAndAddsNothing();
    void appendsToTheList();
};

void tst_StationXmlReader::readsTheFullDocumentBackIntoTheRecords()
{
    const std::vector<StationConfiguration> stations =
        read(stationsample::fixture(QStringLiteral("station-full.xml")));
    QCOMPARE(stations.size(), std::size_t(2));
    std::vector<StationConfiguration> expected = {stationsample::fullStation(),
                                                  stationsample::plainStation()};
    for (std::size_t at = 0; at < expected.size(); ++at) {
        // The stamp is the time of reading and cannot be known beforehand, so it is taken over
        // from the station read. All other compared fields must match by themselves.
        expected[at].setConfigStamp(stations[at].configStamp());
        QVERIFY2(stations[at] == expected[at], qPrintable(stations[at].name()));
    }
    // Written again, the document is the one read, but for the stamps.
    std::map<int, StationConfiguration> again;
    // Each station is copied on purpose, as the stamp is cleared before writing and `stations` is
    // const.
    for (StationConfiguration station : stations) {
        station.setConfigStamp("");
        again[station.id()] = station;
    }
    QCOMPARE(records::stationsToXml(again, true),
             stationsample::fixture(QStringLiteral("station-full.xml")));
}

// The reading is enclosed between two stamps. The text comparison works only while the stamp
// format sorts in the order of time, and both limits are inclusive because all three stamps may be
// equal.
void tst_StationXmlReader::stampsTheConfigurationWithTheTimeOfReading()
{
    const std::string before = records::currentStampText();
    const std::vector<StationConfiguration> stations =
        read(stationsample::fixture(QStringLiteral("station-quirks.xml")));
    const std::string after = records::currentStampText();
    QVERIFY(!stations.empty());
    const std::string stamp = stations.front().configStamp();
    QCOMPARE(stamp.size(), std::size_t(19));
    QVERIFY(before <= stamp && stamp <= after);
}

void tst_StationXmlReader::keepsLatin1Texts()
{
    StationConfiguration station;
    station.setId(1);
    station.setName(QStringLiteral("Caf\u00e9 \u00df"));
    // The literal is split because a hex escape takes in all hex digits that follow: "\xdfe" would
    // be read as one escape. The "\xb0" before the C below is split for the same reason.
    station.setConnectionAddress("Stra\xdf"
                                 "e 5");
    ConfigTag tag;
    tag.setRecordNr(1);
    tag.setUnit("\xb0"
                "C");
    station.addTag(tag);
    // On the wire the document is Latin-1 bytes both ways.
    const QByteArray bytes = records::stationsToXml({{1, station}}, true).toLatin1();
    // Going through bytes and back repeats what happens to a transferred document. A character
    // written outside Latin-1 would be lost on the way and fail the comparisons.
    const std::vector<StationConfiguration> stations = read(QString::fromLatin1(bytes));
    QCOMPARE(stations.size(), std::size_t(1));
    QCOMPARE(stations[0].name(), station.name());
    QCOMPARE(stations[0].connectionAddress(), station.connectionAddress());
    QCOMPARE(stations[0].tags().at(1).unit(), std::string("\xb0"
                                                          "C"));
}

void tst_StationXmlReader::quirksDocumentReadsWithTheReadersTolerance()
{
    const std::vector<StationConfiguration> stations =
        read(stationsample::fixture(QStringLiteral("station-quirks.xml")));
    QCOMPARE(stations.size(), std::size_t(3));

    const StationConfiguration &sparse = stations[0];
    QCOMPARE(sparse.id(), 3);
    QCOMPARE(sparse.stationUsed(), QChar(QLatin1Char('Y')));
    QCOMPARE(sparse.showGraph(), false);
    QCOMPARE(sparse.latitude(), std::string("52,1"));
    QCOMPARE(sparse.city(), QString());
    QCOMPARE(sparse.scadaId(), std::string());
    QCOMPARE(sparse.interval(), 0);
    // The times are kept as numbers without a check of their range, so 0 and a negative value both
    // stay in the list.
    QCOMPARE(sparse.dataCollectTimes(), std::vector<int>({0, -15}));
    // An overview without a name is stored as the bare file name; the bar is added only when there
    // is a name to put after it.
    QCOMPARE(sparse.overviews(),
             QStringList({QStringLiteral("only.tof"), QStringLiteral("named.tof|Named")}));
    QCOMPARE(sparse.stationParams().size(), std::size_t(1));
    QCOMPARE(sparse.option("TYPE"), std::string("2"));
    QVERIFY(sparse.ciws().empty());
    QCOMPARE(sparse.telegrams().size(), std::size_t(1));
    QCOMPARE(sparse.telegrams().front().number(), 1);
    QCOMPARE(sparse.telegrams().front().start(), std::string("8"));
    // Children before the first station are dropped; those of a station element without
    // attributes hang on the station before it.
    QCOMPARE(sparse.stationTypes().size(), std::size_t(1));
    QCOMPARE(sparse.stationTypes().front().name, std::string("on the previous station"));

    // This station keeps its place and its number in the list but none of its children. They must
    // not land on the station before it either, which is why the counts for `sparse` are exact.
    const StationConfiguration &unnamed = stations[1];
    QCOMPARE(unnamed.id(), 4);
    QVERIFY(unnamed.stationTypes().empty());
    QVERIFY(unnamed.stationParams().empty());
    QVERIFY(unnamed.tags().empty());
    QVERIFY(unnamed.telegrams().empty());

    // A negative station number is kept as read. The station type is found even though an unknown
    // element stands around it, so the reader passes through elements it does not know instead of
    // skipping their content.
    const StationConfiguration &second = stations[2];
    QCOMPARE(second.id(), -6);
    QCOMPARE(second.stationUsed(), QChar(QLatin1Char('N')));
    QCOMPARE(second.showGraph(), true);
    QCOMPARE(second.stationTypes().size(), std::size_t(1));
    QCOMPARE(second.stationTypes().front().name, std::string("nested in an unknown element"));
}

void tst_StationXmlReader::quirksDocumentTagRules()
{
    const std::vector<StationConfiguration> stations =
        read(stationsample::fixture(QStringLiteral("station-quirks.xml")));
    QCOMPARE(stations.size(), std::size_t(3));
    const std::map<int, ConfigTag> &tags = stations[0].tags();
    // Tags without an id count on from the last id read; the tag element without attributes
    // counts for nothing. A negative id is kept as it is, apart from the tag numbered 5.
    QCOMPARE(tagNumbers(stations[0]), std::vector<int>({-5, 1, 2, 5, 10, 11, 12, 13, 14}));
    QCOMPARE(tags.at(-5).recordNr(), -5);
    QCOMPARE(tags.at(-5).subItem(), std::string("NEG"));
    QCOMPARE(tags.at(5).subItem(), std::string("FIVE"));
    // The running id also passes the dropped tag of the unnamed station.
    QCOMPARE(tagNumbers(stations[2]), std::vector<int>({16}));

    QVERIFY(!tags.at(1).isAlarmTag());
    QCOMPARE(tags.at(1).alarmKind(), std::string());
    QCOMPARE(tags.at(2).setpointKind(), std::string("setpoint"));
    QCOMPARE(tags.at(2).setpoint(), std::string("1"));
    // A datadrum address without a report number makes this a trend tag and not a report tag,
    // which the lookup tables test confirms with the trend list {10}.
    QCOMPARE(tags.at(10).datadrumAddress(), std::string("T10"));
    QCOMPARE(tags.at(10).reportNr(), std::string());

    // The picture number tag's meta tag goes to extra1, which the absent "extra1" then empties.
    QCOMPARE(tags.at(12).extra1(), QString());
    QCOMPARE(tags.at(12).dataDescription(), std::string());
    // The help text shares extra2, which the absent "extra2" empties too.
    QCOMPARE(tags.at(13).alarmKind(), std::string("alarm"));
    QCOMPARE(tags.at(13).centralAlarm(), std::string("1"));
    QCOMPARE(tags.at(13).extra2(), QString());
    QCOMPARE(tags.at(13).extra1(), QStringLiteral("kept"));

    // The value is above 9223372036854775807, the largest signed 64-bit number, so it survives
    // only because it is kept as text.
    QCOMPARE(tags.at(14).rawRtuValue(), std::string("12345678901234567890"));
    QCOMPARE(tags.at(14).updateMask1(), qint16(-1));
    // The lowest value a qint16 can hold; the masks must keep their sign on reading.
    QCOMPARE(tags.at(14).updateMask2(), qint16(-32768));
    QCOMPARE(tags.at(14).changeMask(), quint16(0));
}

// No test code calls `buildTagIndex` here: the stations must come out of the reader with their
// index already built.
void tst_StationXmlReader::quirksDocumentLookupTables()
{
    const std::vector<StationConfiguration> stations =
        read(stationsample::fixture(QStringLiteral("station-quirks.xml")));
    QCOMPARE(stations.size(), std::size_t(3));
    const StationConfiguration &sparse = stations[0];
    QCOMPARE(sparse.alarmTagIds(), std::vector<int>({13}));
    QCOMPARE(sparse.setpointTagIds(), std::vector<int>({2}));
    QCOMPARE(sparse.trendTagIds(), std::vector<int>({10}));
    // Tags with a negative number are indexed like the others.
    QCOMPARE(sparse.reportTagIds(), std::vector<int>({-5}));
    QCOMPARE(sparse.tagIdsByItemSubItem().at("A.NEG"), -5);
    QCOMPARE(sparse.tagIdsByItemSubItem().at("A.ELEVEN"), 11);
    // Station 3 has nine tags but just eight keys, so a tag does not necessarily add a key of its
    // own.
    QCOMPARE(sparse.tagIdsByItemSubItem().size(), std::size_t(8));
    QVERIFY(sparse.tagIdsByDataDescription().empty());
}

void tst_StationXmlReader::readsDoublesInFullPrecision()
{
    const std::vector<StationConfiguration> stations =
        read(stationsample::fixture(QStringLiteral("station-quirks.xml")));
    QCOMPARE(stations.size(), std::size_t(3));
    const ConfigTag &tag = stations[0].tags().at(2);
    QCOMPARE(tag.rtuMin(), 0.1);
    // 16777217 is 2^24 + 1, the first whole number that a float cannot hold; it would become
    // 16777216. `QCOMPARE` allows doubles a relative difference of about 1e-12, so a detour
    // through float would fail here and for 0.1.
    QCOMPARE(tag.rtuMax(), 16777217.0);
    QCOMPARE(tag.hmiMin(), 0.0);
}

void tst_StationXmlReader::brokenDocumentIsAnErrorAndAddsNothing_data()
{
    QTest::addColumn<QString>("xml");
    const QString full = stationsample::fixture(QStringLiteral("station-full.xml"));
    const QString quirks = stationsample::fixture(QStringLiteral("station-quirks.xml"));
    // The cut falls just before the attribute, inside an open tag. The fixture must contain this
    // text: if it were not found, `left(-1)` would return the whole document, which reads without
    // an error.
    QTest::newRow("truncated in a tag") << full.left(full.indexOf(QStringLiteral("id=\"5\"")));
    // Here the error comes only at the very end, after stations have already been read. The reader
    // must therefore hold its results back until the whole document has proved readable.
    QTest::newRow("truncated tail") << quirks.left(quirks.size() - 20);
    QTest::newRow("undeclared prefix")
        << QStringLiteral("<abc:putData><abc:station id=\"1\" name=\"x\"/></abc:putData>");
    // A station type may hold just text, so a child element in it fails the whole document,
    // although the XML itself is well formed.
    QTest::newRow("element inside a station type")
        << QStringLiteral("<putData><station id=\"1\" name=\"x\"><stationtype>a<b/></stationtype>"
                          "</station></putData>");
    QTest::newRow("not XML") << QStringLiteral("Data error");
    QTest::newRow("empty") << QString();
}

void tst_StationXmlReader::brokenDocumentIsAnErrorAndAddsNothing()
{
    QFETCH(QString, xml);
    // The list starts with one station, so the checks below notice both a list that was cleared
    // and one that was added to.
    std::vector<StationConfiguration> stations = {stationsample::plainStation()};
    QString error;
    // This must stand before the call. It keeps the expected warning out of the log and also
    // demands it: the test fails if no warning containing "unreadable" appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unreadable")));
    QVERIFY(!records::stationsFromXml(stations, xml, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(stations.size(), std::size_t(1));
    QVERIFY(stations.front() == stationsample::plainStation());
}

void tst_StationXmlReader::appendsToTheList()
{
    const QString xml = stationsample::fixture(QStringLiteral("station-full.xml"));
    std::vector<StationConfiguration> stations;
    QVERIFY(records::stationsFromXml(stations, xml));
    // Reading the same document twice gives four stations. The reader neither clears the list nor
    // merges stations with equal numbers, so a caller who wants a fresh list has to pass an empty
    // one.
    QVERIFY(records::stationsFromXml(stations, xml));
    QCOMPARE(stations.size(), std::size_t(4));
    QCOMPARE(stations[2].id(), stations[0].id());
    QCOMPARE(stations[3].name(), stations[1].name());
}

QTEST_GUILESS_MAIN(tst_StationXmlReader)
#include "tst_stationxmlreader.moc"
