// Copyright (c) Vistrel developers
#include "data/configurationstatus.h"

#include "data/dbmemory.h"
#include "testtext.h"
#include "xmlstationstore.h"

#include <QTest>

#include <memory>

namespace {

// Words for the progress moves, so that they can stand in one list with the messages. What is not
// Step reads as "finish".
QString moveText(ConfigurationStatus::Progress move)
{
    return move == ConfigurationStatus::Progress::Step ? s("step") : s("finish");
}

} // namespace

// Feeds status texts to ConfigurationStatus and checks what it shows and remembers. Records are
// parted by ';' and their fields by '|': station number, code, own text or result file name, a
// field left empty here, and the station's status. Messages and progress moves land in one list,
// m_shown, so the tests also check their order.
class tst_ConfigurationStatus : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void showsEachRecord_data();
    void showsEachRecord();
    void failedStationsBlockUntilTheyRecover();
    void activeStationsSetTheOpenActions();
    void failedStationsInTextOrder();
    void readsPackedStatus();
    void tagImportsDoneAreTold_data();
    void tagImportsDoneAreTold();
    void templatesOfAProtocol_data();
    void templatesOfAProtocol();
    void logOffStartsClean();
    void xmlModeNamesItsStations();

private:
    /// Applies the status text and returns what it showed: messages and progress moves.
    QStringList apply(const QByteArray &statusList);

    konfex::DBMemory m_store;
    QStringList m_shown;
    // Declared last and so destroyed first, before the store it was built on and the list its
    // callbacks append to.
    std::unique_ptr<ConfigurationStatus> m_status;
};

// Qt Test calls this before each test function and before each data row, so no row sees the counts
// or stations of another.
void tst_ConfigurationStatus::init()
{
    // The store outlives the single tests. Clearing it also drops the stations and the XML mode
    // that xmlModeNamesItsStations leaves behind.
    m_store.clear();
    StationRecord pump;
    pump.setName(s("Pump"));
    // Only 5, 7 and 12 have a name. The rows about stations without a name use 8 and 9 and rely on
    // their absence.
    m_store.setStation(s("5"), pump);
    m_store.setStation(s("7"), pump);
    m_store.setStation(s("12"), pump);
    m_shown.clear();
    m_status = std::make_unique<ConfigurationStatus>(
        m_store, [this](const QString &message) { m_shown.append(message); },
        [this](ConfigurationStatus::Progress move) { m_shown.append(moveText(move)); });
}

QStringList tst_ConfigurationStatus::apply(const QByteArray &statusList)
{
    // Forgets what earlier calls showed, so the returned list belongs to this status text alone.
    m_shown.clear();
    // 0 goes with a plain text; readsPackedStatus passes -1 with a compressed one.
    m_status->commandSpocStatus(0, statusList);
    return m_shown;
}

void tst_ConfigurationStatus::showsEachRecord_data()
{
    QTest::addColumn<QByteArray>("statusList");
    QTest::addColumn<QStringList>("shown");
    // The move comes before the message. A request that is merely received steps but does not
    // finish, unlike the failures below.
    QTest::newRow("request received")
        << QByteArray("5|10|||")
        << QStringList{s("step"), s("Request to add station received-> Pump")};
    QTest::newRow("update failed")
        << QByteArray("5|-21|||")
        << QStringList{s("step"), s("No SPOC directory for updating station-> Pump"), s("finish")};
    QTest::newRow("error message")
        << QByteArray("5|-12|||")
        << QStringList{s("step"), s("Error message received-> Pump"), s("finish")};
    // The record's own text replaces that of the code and brings the station number in front.
    QTest::newRow("own text in place of the code's")
        << QByteArray("5|20|MyText||") << QStringList{s("step"), s("Station = 5 MyText-> Pump")};
    QTest::newRow("station without a name")
        << QByteArray("9|29|||")
        << QStringList{s("step"), s("Station updated by Tarnel"), s("finish")};
    // An unknown code still counts as a step; only the message is left out.
    QTest::newRow("code without a text") << QByteArray("5|55|||") << QStringList{s("step")};
    // Code 0 makes no progress move, so ERR alone shows just the timeout.
    QTest::newRow("timeout, once")
        << QByteArray("12|0|||ERR") << QStringList{s("Station = 12 ERR: Timeout-> Pump")};
    // The timeout comes first, then the code is handled as it would be without ERR.
    QTest::newRow("timeout with a code")
        << QByteArray("12|-22|||ERR")
        << QStringList{s("Station = 12 ERR: Timeout-> Pump"), s("step"),
                       s("Errormessage received when updating station-> Pump"), s("finish")};
    // The code is what follows the underscore, here 01. A result file finishes without a step.
    QTest::newRow("result file") << QByteArray("7|0|20260301120000_01||")
                                 << QStringList{s("Master error. No station type-> Pump"),
                                                s("finish")};
    QTest::newRow("result file, letter code")
        << QByteArray("7|0|20260301120000_A||")
        << QStringList{s("Flow data enrolled-> Pump"), s("finish")};
    // The text of an unknown code is empty, but the station's name is still added. In the next row
    // there is no name either, so no message is left and only the finish remains.
    QTest::newRow("result file, unknown code")
        << QByteArray("7|0|20260301120000_X||") << QStringList{s("-> Pump"), s("finish")};
    QTest::newRow("result file of a station without a name")
        << QByteArray("8|0|20260301120000_X||") << QStringList{s("finish")};
    QTest::newRow("result file without a code")
        << QByteArray("7|0|20260301120000||") << QStringList();
    QTest::newRow("station without news") << QByteArray("5|0|||OK") << QStringList();
    // Three records with too few fields: "5|10|", an empty one and "5". Code 10 would show a
    // message in a full record.
    QTest::newRow("short records") << QByteArray("5|10|;;5") << QStringList();
    QTest::newRow("each record its own")
        << QByteArray("5|10|||;12|0|||")
        << QStringList{s("step"), s("Request to add station received-> Pump")};
}

void tst_ConfigurationStatus::showsEachRecord()
{
    QFETCH(QByteArray, statusList);
    QFETCH(QStringList, shown);
    QCOMPARE(apply(statusList), shown);
}

void tst_ConfigurationStatus::failedStationsBlockUntilTheyRecover()
{
    apply("12|0|||ERR");
    QCOMPARE(m_status->stationStatus(12), s("ERR"));
    QCOMPARE(m_status->failedConfigurationCount(), 1);
    // A failed station is no open action, yet it alone keeps configuration actions pending.
    QCOMPARE(m_status->openActionCount(), 0);
    QVERIFY(m_status->configurationActionsPending());
    apply("12|0|||OK");
    QCOMPARE(m_status->failedConfigurationCount(), 0);
    QVERIFY(!m_status->configurationActionsPending());
    // A result file tells nothing about the station's status.
    apply("12|0|20260301120000_0||ERR");
    // The record above carries ERR together with a file name, so the OK from before stays.
    QCOMPARE(m_status->stationStatus(12), s("OK"));
}

void tst_ConfigurationStatus::activeStationsSetTheOpenActions()
{
    m_status->addOpenAction();
    QVERIFY(m_status->configurationActionsPending());
    // In a record of station 0 the code is the number of active stations. It replaces the count,
    // so the action added above gives 3 and not 4.
    QCOMPARE(apply("0|3|||"), QStringList{s("Gui SPOC number active stations: 3")});
    QCOMPARE(m_status->openActionCount(), 3);
    // A station number that is no number counts as 0.
    apply("x|0|||");
    QCOMPARE(m_status->openActionCount(), 0);
    QVERIFY(!m_status->configurationActionsPending());
}

void tst_ConfigurationStatus::failedStationsInTextOrder()
{
    apply("9|0|||ERR;10|0|||ERR;11|0|||OK");
    // Text order puts "10" before "9" because '1' sorts before '9'. Station 11 reported OK and is
    // not listed.
    QCOMPARE(m_status->failedConfigurationStations(), (QStringList{s("10"), s("9")}));
    QCOMPARE(m_status->spocStatusList().size(), 3);
    // The status list keeps stations that are OK as well. In text order station 9 with ERR would
    // be at index 2.
    QCOMPARE(m_status->spocStatusList().at(2).status, s("OK"));
}

void tst_ConfigurationStatus::readsPackedStatus()
{
    // The first -1 says that the list is packed; the second asks qCompress for zlib's default
    // level.
    m_status->commandSpocStatus(-1, qCompress(QByteArray("12|0|||ERR"), -1));
    QCOMPARE(m_status->failedConfigurationCount(), 1);
    // Damaged packing gives an empty list, as an empty answer would.
    m_status->commandSpocStatus(-1, QByteArray("not packed"));
    // The empty list replaces the one read before, so station 12 is no longer in it.
    QVERIFY(m_status->spocStatusList().isEmpty());
}

void tst_ConfigurationStatus::tagImportsDoneAreTold_data()
{
    QTest::addColumn<QByteArray>("statusList");
    // The stations expected to be told, in the order of their records. Only result code 6 of a
    // real station counts.
    QTest::addColumn<QList<int>>("stations");
    // As the server reports an import: one action queued, then the station's result file.
    QTest::newRow("tags enrolled")
        << QByteArray("0|1||;7|0|20240101120000_6||OK;0|0||") << QList<int>{7};
    // The result is compared as a number, so 06 is the same as 6.
    QTest::newRow("result written with a leading zero")
        << QByteArray("7|0|20240101120000_06||") << QList<int>{7};
    QTest::newRow("two stations") << QByteArray("7|0|20240101120000_6||;12|0|20240101120001_6||")
                                  << QList<int>{7, 12};
    QTest::newRow("tag parameters missing") << QByteArray("7|0|20240101120000_7||") << QList<int>{};
    QTest::newRow("station parameters") << QByteArray("7|0|20240101120000_0||") << QList<int>{};
    QTest::newRow("no station") << QByteArray("0|0|20240101120000_6||") << QList<int>{};
    // Here 6 is in the code field and there is no result file, so nothing is told.
    QTest::newRow("six as a code, not a result") << QByteArray("7|6|||") << QList<int>{};
}

void tst_ConfigurationStatus::tagImportsDoneAreTold()
{
    QFETCH(QByteArray, statusList);
    QFETCH(QList<int>, stations);
    QList<int> told;
    // Set before the text is applied, or the call would be missed. The sink refers to a local
    // list, so this m_status must get no status after the function ends; init() replaces it before
    // the next row.
    m_status->setTagsEnrolledSink([&told](int station) { told << station; });
    apply(statusList);
    QCOMPARE(told, stations);
}

void tst_ConfigurationStatus::templatesOfAProtocol_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("withLuma");
    QTest::addColumn<QStringList>("templates");
    const QStringList modbus{s("M1"), s("M2")};
    const QStringList csv{s("C1")};
    const QStringList luma{s("L1")};
    QTest::newRow("own list") << s("MODBUS") << false << modbus;
    QTest::newRow("any case") << s("modbus") << false << modbus;
    // A protocol without a list of its own falls back to the CSV list.
    QTest::newRow("unknown protocol") << s("COMLI") << false << csv;
    QTest::newRow("LUMA adds the CSV list") << s("LUMA") << true << luma + csv;
    // Both the fallback and the LUMA rule lead to the CSV list here, but it must appear only once.
    QTest::newRow("LUMA without a list of its own, once") << s("LUMA") << false << csv;
    // An empty protocol gets nothing, not even the CSV fallback.
    QTest::newRow("no protocol") << QString() << false << QStringList();
}

void tst_ConfigurationStatus::templatesOfAProtocol()
{
    QFETCH(QString, protocol);
    QFETCH(bool, withLuma);
    QFETCH(QStringList, templates);
    QMap<QString, QStringList> map{{s("MODBUS"), {s("M1"), s("M2")}}, {s("CSV"), {s("C1")}}};
    if (withLuma)
        map.insert(s("LUMA"), {s("L1")});
    m_store.setTemplates(map);
    QCOMPARE(m_status->templatesForProtocol(protocol), templates);
}

// The stations are configurations there; the record map is empty.
void tst_ConfigurationStatus::xmlModeNamesItsStations()
{
    xmlstationstore::fill(m_store);
    // Output follows the records: station 2 a step and its message, 3 only the timeout, 4 a bare
    // name and a finish for its unknown result code, and 9 a message without a name because it is
    // not among the configurations.
    QCOMPARE(apply("2|10|||;3|0|||ERR;4|0|20260301120000_X||;9|10|||"),
             (QStringList{s("step"), s("Request to add station received-> Gemaal Zuid"),
                          s("Station = 3 ERR: Timeout-> Rioolgemaal Oost"), s("-> Stuw West"),
                          s("finish"), s("step"), s("Request to add station received")}));
}

void tst_ConfigurationStatus::logOffStartsClean()
{
    // An open action and a failed station each keep actions pending, so both are set up to show
    // that clear() resets both.
    m_status->addOpenAction();
    apply("12|0|||ERR");
    m_status->clear();
    QVERIFY(!m_status->configurationActionsPending());
    QVERIFY(m_status->failedConfigurationStations().isEmpty());
    QVERIFY(m_status->spocStatusList().isEmpty());
}

QTEST_GUILESS_MAIN(tst_ConfigurationStatus)
#include "tst_configurationstatus.moc"
