// Copyright (c) Vistrel developers
// The station enrolment: what the check phase refuses, what the send phase sends, and both
// phases at the scripted server with their exact frames.
#include "editors/configstationeditor.h"
#include "editorhostdouble.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "data/unsentedits.h"
#include "editors/progresswidget.h"
#include "editors/stationcolumns.h"
#include "editors/stationenrolment.h"
#include "fakeserver.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"
#include "protocols/iprotocol.h"
#include "protocols/protocol.h"
#include "protocols/protocolcatalogue.h"
#include "records/stationconfiguration.h"
#include "records/stationxml.h"
#include "scriptedprompter.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "celltyping.h"
#include "editors/editortablerows.h"
#include "testtext.h"

using konfex::StationColumns;
using konfex::StationEnrolment;

namespace {

// The SCADA ID is 100 plus the id (station 2 has "102", a new station -1 has "99"), so stations
// with different ids do not clash there. ALPHA has to be in the catalogue that init installs, and
// the template name OLD is one the tests never deliver.
StationConfiguration enrolStation(int id, const QString &name)
{
    StationConfiguration station;
    station.setId(id);
    station.setName(name);
    station.setScadaId(std::to_string(100 + id));
    station.setProtocol("ALPHA");
    station.setTemplateName("OLD");
    return station;
}

ConfigTag templateTag(int id, const char *item, const char *subItem, const char *dataType)
{
    ConfigTag tag;
    tag.setRecordNr(id);
    tag.setItem(item);
    tag.setSubItem(subItem);
    tag.setDataType(dataType);
    return tag;
}

// A template as the server would deliver it: two tag lines, NIV.1 and P1.RUN, with line ends
// turned from "\n" into "\r\n", and a last line "x" that is no tag. Tests that apply it expect two
// tags, so that line has to be skipped.
QString templateText()
{
    return QString::fromStdString(ConfigTag::toCsvLine(templateTag(1, "NIV", "1", "ANALOG")) +
                                  ConfigTag::toCsvLine(templateTag(2, "P1", "RUN", "BOOL")))
               .replace(QLatin1Char('\n'), QLatin1String("\r\n")) +
           QStringLiteral("x\r\n");
}

// The number is the one the report shows. The flag is true for rows made here; a row with false is
// reported by the check as an error and passed over by the plan.
StationEnrolment::Row rowOf(int number, const StationConfiguration &station)
{
    return {number, true, station};
}

/// The stations of a payload as the server reads them, and those expected read the same way.
std::vector<StationConfiguration> readBack(const QByteArray &xml)
{
    std::vector<StationConfiguration> stations;
    QString error;
    // A document that cannot be read is logged and the list is returned as it stands; the tests
    // compare the number of stations, which is where it shows.
    if (!records::stationsFromXml(stations, QString::fromLatin1(xml), &error))
        qWarning() << error;
    return stations;
}

// The expected stations take the same way through the XML as the sent ones, so fields the document
// does not carry drop out on both sides. The map also puts them in order of id: a new station -1
// comes before the stored 2, 3 and 4.
std::vector<StationConfiguration> asSent(const std::vector<StationConfiguration> &stations)
{
    std::map<int, StationConfiguration> map;
    for (const StationConfiguration &station : stations)
        map[station.id()] = station;
    return readBack(records::stationsToXml(map, true).toLatin1());
}

} // namespace

class tst_StationEnrolment : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void checkRefuses_data();
    void checkRefuses();
    void checkLeavesWhatTheServerHolds_data();
    void checkLeavesWhatTheServerHolds();
    void reportIsCutAfterTwentyLines_data();
    void reportIsCutAfterTwentyLines();
    void planSortsRows();
    void templateKeepsTheIdsOfStoredTags();
    void namesOfOneTemplateKeepTheStationsTags_data();
    void namesOfOneTemplateKeepTheStationsTags();
    void bothPhasesAtTheServer();
    void unchangedTableSendsAnEmptyRequest();
    void lostEndMarkerEndsTheWait();
    void declinedConfirmationSendsNothing();
    void anotherWindowsChangeIsShownBeforeSending();
    void refusesBadTypedCellsBeforeSending();
    void typedValuesOfEachKindAreSent();
    void cellsTakeWhatTheDocumentCarries_data();
    void cellsTakeWhatTheDocumentCarries();
    void aReportDuringTheProgressWaitShowsWhatTheServerStored();
    void aScadaIdTypedWithBlanksIsHeldTrimmed();
};

// Runs before each test and each data row. The catalogue is shared by the whole process, so
// cleanup removes it again and no test depends on what an earlier one installed.
void tst_StationEnrolment::init()
{
    QVERIFY(protocols::ProtocolCatalogue::installFile(
        QFINDTESTDATA("../../fixtures/protocols/catalogue.json")));
}

void tst_StationEnrolment::cleanup()
{
    protocols::ProtocolCatalogue::install(nullptr);
}

void tst_StationEnrolment::checkRefuses_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("report");
    // The reported spelling is the one that sorts later by character code, not the one in the
    // later row: "u" comes after "U", so "Pump1" is named here and "ab", not "AB", in the next
    // case.
    QTest::newRow("case only") << QStringList{s("Pump1"), s("PUMP1")}
                               << s("Duplicate Name: Pump1\n");
    // A plain sort gives AB, B, ab, with B between the two that clash. Comparing neighbours after
    // such a sort would miss the pair.
    QTest::newRow("not neighbours when sorted") << QStringList{s("AB"), s("B"), s("ab")}
                                                << s("Duplicate Name: ab\n");
    QTest::newRow("last found first") << QStringList{s("A"), s("a"), s("B"), s("b"), s("C"), s("c")}
                                      << s("Duplicate Name: c\nDuplicate Name: b\n"
                                         "Duplicate Name: a\n");
    QTest::newRow("empty names are no duplicates") << QStringList{s(""), s(""), s("X")} << s("");
    // One row can give several lines, one per failed check, and the row number and name are
    // repeated in each.
    QTest::newRow("two checks, two lines")
        << QStringList{s("a/b\\c")}
        << s("Error in row: 1 a/b\\c Invalid character in Name: /\n"
           "Error in row: 1 a/b\\c Invalid character in Name: \\\n");
}

void tst_StationEnrolment::checkRefuses()
{
    QFETCH(QStringList, names);
    QFETCH(QString, report);
    std::vector<StationEnrolment::Row> rows;
    // The first name gets row 1 and id -1, the second row 2 and id -2. Their SCADA IDs (99, 98)
    // differ too, so the names are the only thing that can clash.
    for (const QString &name : names)
        rows.push_back(rowOf(int(rows.size()) + 1, enrolStation(-int(rows.size()) - 1, name)));
    const StationEnrolment::Check check = StationEnrolment::check(rows, {}, {});
    QCOMPARE(check.report, report);
}

void tst_StationEnrolment::checkLeavesWhatTheServerHolds_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("refused");
    // Both held values break the rules: 999 is no part of an IP address, and the group has 31
    // characters where 30 are allowed. They pass only because the server already holds them.
    const QString heldAddress = s("999.1.1.1");
    const QString heldGroup = QString(31, QLatin1Char('G'));
    QTest::newRow("as the server holds it")
        << 5 << s("Gemaal") << heldAddress << heldGroup << false;
    QTest::newRow("another field typed")
        << 5 << s("Gemaal Oost") << heldAddress << heldGroup << false;
    QTest::newRow("address typed anew") << 5 << s("Gemaal") << s("1.2.3") << heldGroup << true;
    // The length is the same as before, 31, but the letters differ, so it counts as typed anew and
    // is refused.
    QTest::newRow("group typed anew")
        << 5 << s("Gemaal") << heldAddress << QString(31, QLatin1Char('H')) << true;
    // Id -1 has no stored station to compare with, so the same address is now checked. The group
    // is short here, which leaves the address as the reason.
    QTest::newRow("a new station") << -1 << s("Gemaal") << heldAddress << s("G") << true;
}

void tst_StationEnrolment::checkLeavesWhatTheServerHolds()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, group);
    QFETCH(bool, refused);
    StationConfiguration held = enrolStation(5, s("Gemaal"));
    held.setConnectionAddress("999.1.1.1");
    held.setGroupName(QString(31, QLatin1Char('G')));
    StationConfiguration row = held;
    row.setId(id);
    row.setName(name);
    row.setConnectionAddress(address.toStdString());
    row.setGroupName(group);
    const StationEnrolment::Check check =
        StationEnrolment::check({rowOf(1, row)}, {{held.id(), held}}, {});
    QCOMPARE(!check.report.isEmpty(), refused);
}

void tst_StationEnrolment::reportIsCutAfterTwentyLines_data()
{
    QTest::addColumn<int>("faulty");
    QTest::addColumn<bool>("cut");
    QTest::newRow("19") << 19 << false;
    QTest::newRow("20") << 20 << true;
    QTest::newRow("25") << 25 << true;
}

void tst_StationEnrolment::reportIsCutAfterTwentyLines()
{
    QFETCH(int, faulty);
    QFETCH(bool, cut);
    std::vector<StationEnrolment::Row> rows;
    for (int i = 1; i <= faulty; ++i) {
        StationConfiguration station = enrolStation(-i, QStringLiteral("S%1").arg(i));
        station.setScadaId("");
        rows.push_back(rowOf(i, station));
    }
    // The extra row with the flag off gives an error line too: 19 faulty stations make 20 lines,
    // and 25 make 26, of which the report lists 20.
    rows.push_back({faulty + 1, false, StationConfiguration()});
    const QString report = StationEnrolment::check(rows, {}, {}).report;
    QCOMPARE(report.count(QLatin1String("Error in row: ")), std::min(faulty + 1, 20));
    QCOMPARE(report.endsWith(QLatin1String("...\n")), faulty + 1 >= 20);
    Q_UNUSED(cut)
}

void tst_StationEnrolment::planSortsRows()
{
    QMap<int, StationConfiguration> stored;
    for (int id : {1, 2, 3, 4})
        stored.insert(id, enrolStation(id, QStringLiteral("S%1").arg(id)));
    std::vector<StationEnrolment::Row> rows;
    rows.push_back(rowOf(1, stored[1]));             // unchanged
    StationConfiguration grouped = stored[2];
    grouped.setGroupName(QStringLiteral("Anders"));
    rows.push_back(rowOf(2, grouped));               // a group change alone
    StationConfiguration removed = stored[3];
    // An emptied name is how a stored station is removed; its report line therefore ends in a
    // blank with no name behind it.
    removed.setName(QString());
    rows.push_back(rowOf(3, removed));
    StationConfiguration transported = stored[4];
    transported.setCommunicationDevice("SER");
    transported.setStationParam("Code", "");         // an empty option is no change
    rows.push_back(rowOf(4, transported));
    rows.push_back(rowOf(5, enrolStation(-1, QString()))); // new without a name: nothing
    rows.push_back(rowOf(6, enrolStation(-2, QStringLiteral("Nieuw"))));
    rows.push_back({7, false, StationConfiguration()});

    const Protocol protocol;
    const StationEnrolment::Plan plan = StationEnrolment::plan(rows, stored, {}, protocol);
    // The report follows the order of the rows, whatever the kind of change, while the actions
    // below come as delete, create, update. Rows 1, 5 and 7 leave no line.
    QCOMPARE(plan.report, QStringLiteral("Change: 2 S2\nRemove: 3 \nChange: 4 S4\nAdd: 6 Nieuw\n"));
    QCOMPARE(plan.actions,
             (QStringList{s("DeleteStation"), s("CreateStation"), s("UpdateStation")}));
    QCOMPARE(plan.deletes.size(), size_t(1));
    QCOMPARE(plan.updates.size(), size_t(2));
    QCOMPARE(plan.creates.front().telegrams().size(), size_t(2)); // ALPHA's telegram rule
}

void tst_StationEnrolment::templateKeepsTheIdsOfStoredTags()
{
    StationConfiguration stored = enrolStation(4, QStringLiteral("S4"));
    // NIV.1 is in the stored station and in the template, OUD.1 only in the station. Applying the
    // template has to keep the first under id 40 and drop the second.
    stored.addTag(templateTag(40, "NIV", "1", "ANALOG"));
    stored.addTag(templateTag(41, "OUD", "1", "ANALOG"));
    stored.buildTagIndex();
    StationConfiguration row = stored;
    row.setTemplateName("NEW");
    const Protocol protocol;
    const StationEnrolment::Plan plan = StationEnrolment::plan(
        {rowOf(1, row)}, {{4, stored}}, {{QStringLiteral("NEW"), templateText()}}, protocol);
    QCOMPARE(plan.updates.size(), size_t(1));
    // New tags get negative ids: P1.RUN is the template's second tag, numbered 2, and gets -2
    // although no -1 exists. The station's name is written into the tags, and the second data type
    // follows from the first: ANALOG gives WORD, BOOL gives BIT.
    const auto &tags = plan.updates.front().tags();
    QCOMPARE(tags.size(), size_t(2));
    QCOMPARE(tags.count(40), size_t(1)); // the stored NIV.1 keeps its id
    QCOMPARE(tags.count(-2), size_t(1)); // P1.RUN is new
    QCOMPARE(tags.at(40).rtuName(), std::string("S4"));
    QCOMPARE(tags.at(40).dataType2(), std::string("WORD"));
    QCOMPARE(tags.at(-2).dataType2(), std::string("BIT"));

    // A template the server did not deliver leaves the station without tags.
    const StationEnrolment::Plan missing =
        StationEnrolment::plan({rowOf(1, row)}, {{4, stored}}, {}, protocol);
    QVERIFY(missing.updates.front().tags().empty());
}

void tst_StationEnrolment::namesOfOneTemplateKeepTheStationsTags_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("another");
    QTest::newRow("the list's name for the file") << s("GEMAAL.CSV") << s("GEMAAL") << false;
    QTest::newRow("another case") << s("GEMAAL.CSV") << s("gemaal.csv") << false;
    QTest::newRow("another extension") << s("gemaal.atf") << s("GEMAAL.CSV") << false;
    QTest::newRow("another template") << s("GEMAAL.CSV") << s("RIOOLGEMAAL") << true;
    // With the dot first, the text is the name itself and not an extension, so the two differ.
    QTest::newRow("a dot first is no extension") << s(".atf") << s(".csv") << true;
}

/// Two names the properties dialog selects one template by (case and extension aside) are one
/// template: the station keeps its own tags, and no template is fetched for it.
void tst_StationEnrolment::namesOfOneTemplateKeepTheStationsTags()
{
    QFETCH(QString, stored);
    QFETCH(QString, row);
    QFETCH(bool, another);
    StationConfiguration held = enrolStation(4, s("S4"));
    held.setTemplateName(stored.toStdString());
    // OWN.1 is not in the template, so its id 40 tells whether the station kept its own tags.
    held.addTag(templateTag(40, "OWN", "1", "ANALOG"));
    held.buildTagIndex();
    StationConfiguration edited = held;
    edited.setTemplateName(row.toStdString());
    // The changed city gives the plan an update to make even where the two template names count as
    // one.
    edited.setCity(s("Emmen"));
    const QMap<int, StationConfiguration> storedStations{{4, held}};
    const StationEnrolment::Check check = StationEnrolment::check({rowOf(1, edited)}, storedStations, {});
    QCOMPARE(check.templates, another ? QStringList{row} : QStringList());
    const Protocol protocol;
    // The template is handed over in all cases, so a station that keeps its tags does so because
    // the names match, not because the text was missing. It then has its one own tag, otherwise
    // the template's two.
    const StationEnrolment::Plan plan = StationEnrolment::plan(
        {rowOf(1, edited)}, storedStations, {{row, templateText()}}, protocol);
    QCOMPARE(plan.updates.size(), std::size_t(1));
    const auto &tags = plan.updates.front().tags();
    QCOMPARE(tags.count(40) == 1, !another);
    QCOMPARE(tags.size(), another ? std::size_t(2) : std::size_t(1));
    QCOMPARE(plan.updates.front().templateName(), row.toStdString());
}

/// The editor on a link to the scripted server, over stored stations 1 to 4.
struct EnrolBench
{
    EnrolBench()
    {
        QVERIFY(server.listen());
        for (int id : {1, 2, 3, 4})
            store.setConfigStation(id, enrolStation(id, QStringLiteral("S%1").arg(id)));
        client = std::make_unique<konfex::TcpClient>(&store, server.port(),
                                                     QStringLiteral("127.0.0.1"));
        // The right the relay checks again before it sends the enrolment.
        store.user().setUserLevel(2);
        store.user().setPrivilege(31, 3);
        relay.setLink(client.get(), {});
        host.requestRelay = &relay;
        editor = std::make_unique<konfex::ConfigStationEditor>(&host, &store);
        table = editor->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        // With sorting off, an edit does not move its row, so tests can address station n as row n
        // - 1.
        table->setSortingEnabled(false);
        QTRY_COMPARE(server.connectionCount(), 1);
    }
    // The slot is invoked by its name, so a renamed slot is not noticed by the compiler but by
    // this check.
    void enrol() { QVERIFY(QMetaObject::invokeMethod(editor.get(), "Doorvoeren")); }
    // Counts as enabled only when both the button and the table are: the editor locks them while
    // an enrolment runs.
    bool enabled() const
    {
        return editor->findChild<QPushButton *>(QStringLiteral("enrollButton"))->isEnabled() &&
               table->isEnabled();
    }
    /// The server stores the update; the confirmation is answered Yes and the progress dialog
    /// closes at its end.
    void updateIsStored()
    {
        server.expect(373, [](const fake::ReceivedRequest &request) {
            const qint16 ref = request.reader().readInt16();
            return QList<QByteArray>{
                wire::FrameWriter::frame(375, ref, qint16(0), QStringList{s("1|Update")}),
                wire::FrameWriter::frame(376, ref, qint16(0), QStringLiteral("Klaar"), qint16(0),
                                         QByteArray("1|1"))};
        });
        // Answers are used in the order they are queued, so the confirmation has to come before
        // the progress dialog. A test that expects another dialog ahead of these two must queue
        // its answer before this call.
        prompter.answerDialog(QMessageBox::Yes);
        prompter.answerDialog([](QDialog &dialog) {
            auto &progress = static_cast<konfex::ProgressWidget &>(dialog);
            return QTest::qWaitFor([&] { return progress.isFinished(); }) ? int(QDialog::Accepted)
                                                                          : int(QDialog::Rejected);
        });
    }

    // Members are destroyed from the last to the first, so the editor goes before the host and the
    // store it was given, and the client before the store. The table belongs to the editor.
    fake::FakeServer server;
    konfex::DBMemory store;
    konfex::RequestRelay relay{store};
    EditorHostDouble host;
    ScriptedPrompter prompter;
    std::unique_ptr<konfex::TcpClient> client;
    std::unique_ptr<konfex::ConfigStationEditor> editor;
    QTableWidget *table = nullptr;
};

void tst_StationEnrolment::bothPhasesAtTheServer()
{
    EnrolBench bench;
    // Taken before the enrolment, to tell later which requests went out under the editor's
    // reference.
    const qint16 editorRef = bench.client->lowestReference(bench.editor.get());
    StationConfiguration stored4 = bench.store.configStation(4);
    // NIV.1, here with id 40, is also in the template, so the retemplated station must be sent
    // with that id and not with a new one.
    stored4.addTag(templateTag(40, "NIV", "1", "ANALOG"));
    stored4.buildTagIndex();
    bench.store.setConfigStation(4, stored4);

    // One edit of each kind in one enrolment: station 2 changes its group, station 3 loses its
    // name and so is removed, station 4 gets another template, and a new station is added. Station
    // 1 stays as stored and must not be sent.
    bench.table->item(1, StationColumns::Group)->setText(QStringLiteral("Anders"));
    bench.table->item(2, StationColumns::RtuName)->setText(QString());
    bench.table->item(3, StationColumns::Template)->setText(QStringLiteral("NEW"));
    StationConfiguration fresh = enrolStation(-1, QStringLiteral("Nieuw"));
    fresh.setTemplateName("NEW");
    bench.editor->upsertStation(fresh);

    const QByteArray content = templateText().toLatin1();
    // The template request (377) is answered by 378 with the name and the text; the 5 goes with
    // compression at level 5. Station 4 and the new station both need NEW, yet the script holds
    // one request for it.
    bench.server.expect(377, [&](const fake::ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 ref = reader.readInt16();
        return QList<QByteArray>{wire::FrameWriter::frame(378, ref, qint16(5), QStringLiteral("NEW"),
                                                          qCompress(content, 5))};
    });
    // The server echoes 215 with the editor's reference as the end marker. It closes the check
    // phase, and only then does the confirmation appear.
    bench.server.expect(215, [](const fake::ReceivedRequest &request) {
        return QList<QByteArray>{wire::FrameWriter::frame(215, request.reader().readInt16())};
    });
    bench.server.expect(373, [](const fake::ReceivedRequest &request) {
        const qint16 ref = request.reader().readInt16();
        return QList<QByteArray>{
            wire::FrameWriter::frame(375, ref, qint16(0), QStringList{s("1|Delete"), s("2|Create")}),
            wire::FrameWriter::frame(376, ref, qint16(0), QStringLiteral("Klaar"), qint16(0),
                                     QByteArray("1|1;2|1"))};
    });
    bench.prompter.answerDialog(QMessageBox::Yes);
    bool finished = false;
    bench.prompter.answerDialog([&](QDialog &dialog) {
        auto &progress = static_cast<konfex::ProgressWidget &>(dialog);
        const bool ended = QTest::qWaitFor([&] { return progress.isFinished(); });
        finished = ended && progress.succeeded();
        return int(QDialog::Accepted);
    });
    bench.enrol();
    // enrol returns while the template is still on its way, so the editor must be locked already.
    QVERIFY(!bench.enabled());
    QTRY_VERIFY(finished);
    QVERIFY(bench.server.problems().isEmpty());
    QVERIFY(bench.enabled());

    wire::FrameReader templateRequest = bench.server.requests(377).first().reader();
    QCOMPARE(templateRequest.readInt16(), editorRef);
    QCOMPARE(templateRequest.readInt16(), qint16(0));
    QCOMPARE(templateRequest.readString(), QStringLiteral("NEW"));
    QCOMPARE(bench.server.requests(215).first().reader().readInt16(), editorRef);
    QCOMPARE(bench.editor->templateCache().value(QStringLiteral("NEW")), templateText());
    QCOMPARE(bench.prompter.questions().first().text,
             QStringLiteral("The following changes will be enrolled.\nAre you sure?"));

    wire::FrameReader request = bench.server.requests(373).first().reader();
    // The send request has a reference other than the editor's, so the answers to it are kept
    // apart from those of the check phase.
    QVERIFY(request.readInt16() != editorRef);
    QCOMPARE(request.readStringList(),
             (QStringList{s("DeleteStation"), s("CreateStation"), s("UpdateStation")}));
    QCOMPARE(request.readInt16(), qint16(0));
    const std::vector<StationConfiguration> sent = readBack(request.readByteArray());

    // The expected stations are built from the store with the same edits as in the table, then put
    // through asSent. Nothing here is taken from the sent document.
    StationConfiguration removed = bench.store.configStation(3);
    removed.setName(QString());
    StationConfiguration grouped = bench.store.configStation(2);
    grouped.setGroupName(QStringLiteral("Anders"));
    const Protocol protocol;
    StationConfiguration retemplated = stored4;
    retemplated.setTemplateName("NEW");
    // The stored station is passed along so that NIV.1 finds its id 40; the new station below has
    // none, so its tags all get negative ids.
    StationEnrolment::applyTemplate(retemplated, templateText(), &stored4, protocol);
    StationConfiguration created = fresh;
    StationEnrolment::applyTemplate(created, templateText(), nullptr, protocol);
    created.setTelegrams(protocol.protocol("ALPHA")->stationTelegrams(created));
    retemplated.setTelegrams(created.telegrams());
    const std::vector<StationConfiguration> expected =
        asSent({removed, grouped, retemplated, created});
    QCOMPARE(sent.size(), expected.size());
    for (std::size_t i = 0; i < sent.size(); ++i)
        QVERIFY2(sent[i] == expected[i], qPrintable(sent[i].name()));
    // Stations come in order of id, so the new one (-1) is first and station 4 is last.
    QCOMPARE(sent.front().id(), -1);
    QCOMPARE(sent.front().tags().count(-1), size_t(1)); // a new station's tags are all new
    QCOMPARE(sent.back().tags().count(40), size_t(1));
}

void tst_StationEnrolment::unchangedTableSendsAnEmptyRequest()
{
    EnrolBench bench;
    // The level shows up twice below: as the 6 in the request and in the payload, which is
    // compressed even when there is nothing in it. qCompress of no bytes still gives four zero
    // bytes, not an empty array.
    bench.relay.setCompression(6);
    // The server gives no answer, so the progress dialog would wait on; the scripted answer closes
    // it as soon as the request has arrived, or returns -1 if it never does.
    bench.server.expect(373, QList<QByteArray>());
    bench.prompter.answerDialog([&](QDialog &) {
        // Closed once the request is there, as an administrator closes it early.
        return QTest::qWaitFor([&] { return bench.server.isScriptDone(); }) ? int(QDialog::Rejected)
                                                                              : -1;
    });
    bench.enrol();
    QTRY_VERIFY(bench.server.isScriptDone());
    QTRY_VERIFY(bench.enabled());
    QCOMPARE(bench.prompter.questions().size(), 1); // only the progress dialog
    wire::FrameReader request = bench.server.requests(373).first().reader();
    request.readInt16();
    QCOMPARE(request.readStringList(), QStringList());
    QCOMPARE(request.readInt16(), qint16(6));
    QCOMPARE(request.readByteArray(), qCompress(QByteArray(), 6));
    QCOMPARE(bench.server.requests().size(), 1);
}

void tst_StationEnrolment::lostEndMarkerEndsTheWait()
{
    // The clock is fixed before the bench exists, so the wait starts at a known time and moves
    // only when the test moves it.
    FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
    EnrolBench bench;
    bench.table->item(0, StationColumns::Template)->setText(QStringLiteral("NEW"));
    // Both requests are expected and left unanswered, which leaves the editor waiting for the end
    // marker.
    bench.server.expect(377, QList<QByteArray>()).expect(215, QList<QByteArray>());
    bench.enrol();
    QTRY_VERIFY(bench.server.isScriptDone());
    QVERIFY(bench.editor->isWaitingForEndMarker());
    QVERIFY(!bench.enabled());
    // 31 seconds are past the limit of the wait; the check is then called directly, so no real
    // time has to pass.
    clock.advanceSeconds(31);
    bench.editor->checkEnrolmentWait();
    QVERIFY(!bench.editor->isWaitingForEndMarker());
    QVERIFY(bench.enabled());
    QCOMPARE(bench.host.messages.size(), 1);
    QVERIFY(bench.host.messages.first().startsWith(QLatin1String("3 ")));
    // A marker that comes after all starts nothing.
    QVERIFY(QMetaObject::invokeMethod(bench.editor.get(), "requestEndTrendMarker"));
    QVERIFY(bench.prompter.questions().isEmpty());
    QVERIFY(bench.server.requests(373).isEmpty());
}

void tst_StationEnrolment::declinedConfirmationSendsNothing()
{
    EnrolBench bench;
    // A changed city needs no template, so the confirmation comes without a request to the server
    // before it.
    bench.table->item(0, StationColumns::City)->setText(QStringLiteral("Emmen"));
    bench.prompter.answerDialog(QMessageBox::No);
    bench.enrol();
    QTRY_COMPARE(bench.prompter.questions().size(), 1);
    QTRY_VERIFY(bench.enabled());
    QVERIFY(bench.prompter.questions().first().text.startsWith(QLatin1String("The following")));
    QVERIFY(bench.server.requests().isEmpty());

    // With actions still open at the host, enrolling ends in the message below.
    bench.host.openActions = 2;
    bench.enrol();
    QCOMPARE(bench.prompter.messages().last(),
             QStringLiteral("There are still configuration actions being processed"));
}

void tst_StationEnrolment::anotherWindowsChangeIsShownBeforeSending()
{
    EnrolBench bench;
    int row = 0;
    while (bench.editor->rowId(row) != 1)
        ++row;
    bench.table->item(row, StationColumns::City)->setText(QStringLiteral("Zwolle"));
    // Another window changes the street and the city of the same station.
    StationConfiguration newer = bench.store.configStation(1);
    newer.setAddress(QStringLiteral("Dijkweg 1"));
    newer.setCity(QStringLiteral("Kampen"));
    bench.store.setConfigStation(1, newer);
    // The editor is told of the newer station while the typed city is still unsent. The street was
    // not edited and can be taken over; the city now differs on both sides and has to be asked
    // about.
    bench.editor->updateStation(QStringLiteral("1"));

    // Both values are shown before anything goes; No sends nothing.
    QString details;
    bench.prompter.answerDialog([&details](QDialog &dialog) {
        details = static_cast<QMessageBox &>(dialog).informativeText();
        return int(QMessageBox::No);
    });
    bench.enrol();
    QCOMPARE(bench.prompter.questions().size(), 1);
    QVERIFY(bench.prompter.questions().first().text.startsWith(
        QLatin1String("Other windows changed stations you edited.")));
    QVERIFY2(details.contains(QLatin1String("yours \"Zwolle\", the server's \"Kampen\"")),
             qPrintable(details));
    // Pending events are worked off first, so a request that was queued all the same would be
    // seen.
    QCoreApplication::processEvents();
    QVERIFY(bench.server.requests().isEmpty());
    QVERIFY(bench.enabled());

    // Yes sends his city over the newest station: the other window's street stays.
    bench.prompter.answerDialog(QMessageBox::Yes);
    bench.updateIsStored();
    bench.enrol();
    QTRY_COMPARE(bench.server.requests(373).size(), 1);
    wire::FrameReader request = bench.server.requests(373).first().reader();
    // The request is read strictly in order: reference, action names, compression level, stations.
    // Fields that are not compared must still be read to reach the next one.
    request.readInt16();
    QCOMPARE(request.readStringList(), QStringList{s("UpdateStation")});
    request.readInt16();
    const std::vector<StationConfiguration> sent = readBack(request.readByteArray());
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent.front().city(), QStringLiteral("Zwolle"));
    QCOMPARE(sent.front().address(), QStringLiteral("Dijkweg 1"));
}

void tst_StationEnrolment::refusesBadTypedCellsBeforeSending()
{
    EnrolBench bench;
    const QVector<fieldcheck::Rule> &rules = StationColumns::rules();
    QCOMPARE(rules.size(), int(StationColumns::ColumnCount));
    const QStringList headers = StationColumns::translatedHeaders();
    QVector<QStringList> shown;
    for (int row = 0; row < bench.table->rowCount(); ++row)
        shown << konfex::editortablerows::cellTexts(*bench.table, row, StationColumns::ColumnCount);
    // Rule and header share the column's index. Refusals name the field, so it must be the same
    // name that stands above the column.
    for (int column = 0; column < rules.size(); ++column)
        QCOMPARE(rules.at(column).field, headers.at(column));
    const QString unrefused = celltyping::firstUnrefusedInput(
        *bench.table, 0, rules, [](int) { return true; },
        [&] {
            // Messages of the previous input are dropped, so an input that is accepted silently
            // cannot pass on an older refusal.
            bench.prompter.clear();
            bench.enrol();
            // A refusal has to leave the editor usable, so a locked editor gives a text of its own
            // in place of the messages.
            return bench.enabled() ? bench.prompter.messages().join(s(" | "))
                                   : s("the editor stays locked");
        },
        s("Nothing was enrolled. Row 1, "));
    QVERIFY2(unrefused.isEmpty(), qPrintable(unrefused));
    QCoreApplication::processEvents();
    QVERIFY(bench.server.requests().isEmpty());
    for (int row = 0; row < bench.table->rowCount(); ++row)
        QCOMPARE(konfex::editortablerows::cellTexts(*bench.table, row, StationColumns::ColumnCount),
                 shown.at(row));
}

void tst_StationEnrolment::typedValuesOfEachKindAreSent()
{
    EnrolBench bench;
    const std::pair<int, QString> typed[] = {
        {StationColumns::RtuName, s("Gemaal Zuid")}, // text
        {StationColumns::ScadaId, s("4711")},        // whole
        {StationColumns::Latitude, s("52.25")},      // decimal
        {StationColumns::CollectTime1, s("06:30")},  // time of day
        {StationColumns::City, s("Zo\u00eblen")}};   // Latin-1 beyond ASCII
    // All the cells are in row 0, so exactly one station is expected in the request.
    for (const auto &[column, text] : typed)
        QVERIFY(celltyping::typeInto(*bench.table, bench.table->model()->index(0, column), text));
    bench.updateIsStored();
    bench.enrol();
    QTRY_COMPARE(bench.server.requests(373).size(), 1);
    wire::FrameReader request = bench.server.requests(373).first().reader();
    request.readInt16();
    request.readStringList();
    request.readInt16();
    const std::vector<StationConfiguration> sent = readBack(request.readByteArray());
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent.front().name(), s("Gemaal Zuid"));
    QCOMPARE(sent.front().scadaId(), std::string("4711"));
    QCOMPARE(sent.front().latitude(), std::string("52.25"));
    QCOMPARE(sent.front().dataCollectTimes(), std::vector<int>{6 * 60 + 30});
    // The payload is read as Latin-1, so a letter beyond ASCII shows whether the text survives the
    // way there and back.
    QCOMPARE(sent.front().city(), s("Zo\u00eblen"));
}

void tst_StationEnrolment::cellsTakeWhatTheDocumentCarries_data()
{
    // A cell typed into station 1's row and the field of the station sent ("times" in minutes,
    // an option by its key); or the refusal shown.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("sent");
    const auto sends = [](const char *row, int column, const QString &typed, const char *field,
                          const QString &sent) {
        QTest::newRow(row) << column << typed << QString::fromLatin1(field) << sent;
    };
    const auto refuses = [](const char *row, int column, const QString &typed,
                            const QString &refusal) {
        // The empty field marks a refusal; the last column then holds the message instead of a
        // value.
        QTest::newRow(row) << column << typed << QString() << refusal;
    };
    sends("an init string chained with ;", StationColumns::InitString, s("AT&F;E0|X"), "INITSTRING",
          s("AT&F;E0|X"));
    sends("a PPP password with separators", StationColumns::Password, s("p;w|1"), "PPP password",
          s("p;w|1"));
    // The cell is split at the slash: the address becomes the RTU ID and the rest, with its ";"
    // and ":", the password. The next case checks the other half of the same input.
    sends("a protocol password with separators", StationColumns::RtuId, s("10.1.2.3/p;w:1"),
          "PASSWORD", s("p;w:1"));
    sends("an address as RTU ID", StationColumns::RtuId, s("10.1.2.3/p;w:1"), "rtu id",
          s("10.1.2.3"));
    sends("SCADA id 0", StationColumns::ScadaId, s("0"), "scada id", s("0"));
    sends("a SCADA id with blanks", StationColumns::ScadaId, s(" 5 "), "scada id", s("5"));
    sends("a name of 60 characters", StationColumns::RtuName, QString(60, QLatin1Char('n')), "name",
          QString(60, QLatin1Char('n')));
    sends("7:5", StationColumns::CollectTime1, s("7:5"), "times", s("425"));
    sends("1:00", StationColumns::CollectTime1, s("1:00"), "times", s("60"));
    sends("a time with blanks", StationColumns::CollectTime1, s(" 7:30 "), "times", s("450"));
    sends("an interval with blanks", StationColumns::Interval, s(" 15 "), "interval", s("15"));
    sends("a latitude with a comma", StationColumns::Latitude, s("52,25"), "latitude", s("52.25"));
    const QString time = s("HISTDATACOLLECT TIME 1: \"24:00\" is not a time of day (hours 0 to "
                           "23, \":\", minutes 0 to 59)");
    refuses("hour 24", StationColumns::CollectTime1, s("24:00"), time);
    // The ";" is refused in the part before the slash; in the password behind it, the same
    // character is accepted, as a case above shows.
    refuses("a separator in the RTU ID", StationColumns::RtuId, s("1;2/pw"),
            s("RTU ID: it may not hold \";\""));
    refuses("a line break in the init string", StationColumns::InitString, s("AT\nZ"),
            s("INITSTRING: it may not hold a line break"));
    refuses("a SCADA id below 0", StationColumns::ScadaId, s("-1"),
            s("SCADA ID: -1 is outside 0 to 2147483647"));
}

void tst_StationEnrolment::cellsTakeWhatTheDocumentCarries()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QString, sent);
    EnrolBench bench;
    // A typed number or time is held as it travels, without the blanks around it.
    const QString held = fieldcheck::sentText(StationColumns::rules().at(column), typed);
    QVERIFY(
        celltyping::typeInto(*bench.table, bench.table->model()->index(0, column), typed, held));
    if (field.isEmpty()) {
        bench.enrol();
        QCOMPARE(bench.prompter.messages(), QStringList{s("Nothing was enrolled. Row 1, ") + sent});
        QCoreApplication::processEvents();
        QVERIFY(bench.server.requests().isEmpty());
        return;
    }
    bench.updateIsStored();
    bench.enrol();
    QTRY_COMPARE(bench.server.requests(373).size(), 1);
    wire::FrameReader request = bench.server.requests(373).first().reader();
    request.readInt16();
    request.readStringList();
    request.readInt16();
    const std::vector<StationConfiguration> stations = readBack(request.readByteArray());
    QCOMPARE(stations.size(), std::size_t(1));
    const StationConfiguration &station = stations.front();
    // The field is first read as an option key; for names such as "times" that are no options, the
    // branches below put the real value in its place.
    QString value = QString::fromLatin1(station.option(field.toLatin1().toStdString()).c_str());
    if (field == QLatin1String("rtu id"))
        value = QString::fromStdString(station.stationId());
    else if (field == QLatin1String("scada id"))
        value = QString::fromStdString(station.scadaId());
    else if (field == QLatin1String("name"))
        value = station.name();
    else if (field == QLatin1String("times"))
        value = station.dataCollectTimes().empty()
                    ? QString()
                    : QString::number(station.dataCollectTimes().front());
    else if (field == QLatin1String("interval"))
        value = QString::number(station.interval());
    else if (field == QLatin1String("latitude"))
        value = QString::fromStdString(station.latitude());
    QCOMPARE(value, sent);
}

void tst_StationEnrolment::aReportDuringTheProgressWaitShowsWhatTheServerStored()
{
    EnrolBench bench;
    int row = 0;
    while (bench.editor->rowId(row) != 1)
        ++row;
    QVERIFY(celltyping::typeInto(
        *bench.table, bench.table->model()->index(row, StationColumns::CollectTime1), s("7:30")));
    StationConfiguration added = enrolStation(-1, s("Nieuw"));
    // Without a template there is nothing to fetch, so the script below needs no template request.
    added.setTemplateName("");
    bench.editor->upsertStation(added);
    // The server's reports of what it stored come while the progress dialog shows the end.
    StationConfiguration stored = bench.store.configStation(1);
    stored.setDataCollectTimes({7 * 60 + 30});
    // 7:30 was typed, but the stored form is 07:30. The two must differ, or the test could not
    // show that the cell takes over the server's text.
    const QString serversForm = StationColumns::cells(stored).at(StationColumns::CollectTime1);
    QVERIFY(serversForm != s("7:30"));
    // The server gives the added station the id 5; the row that held -1 must take it over instead
    // of a second row appearing.
    added.setId(5);
    bench.server.expect(373, [](const fake::ReceivedRequest &request) {
        const qint16 ref = request.reader().readInt16();
        return QList<QByteArray>{
            wire::FrameWriter::frame(375, ref, qint16(0), QStringList{s("1|Update")}),
            wire::FrameWriter::frame(376, ref, qint16(0), s("Klaar"), qint16(0),
                                     QByteArray("1|1"))};
    });
    bench.prompter.answerDialog(QMessageBox::Yes);
    bool succeeded = false;
    bench.prompter.answerDialog([&](QDialog &dialog) {
        auto &progress = static_cast<konfex::ProgressWidget &>(dialog);
        succeeded = QTest::qWaitFor([&] { return progress.isFinished(); }) && progress.succeeded();
        // The reports are handed in before the dialog closes. In both cases the store is set
        // first, as updateStation gets only the id.
        bench.store.setConfigStation(1, stored);
        bench.editor->updateStation(s("1"));
        bench.store.setConfigStation(5, added);
        bench.editor->updateStation(s("5"));
        return int(QDialog::Accepted);
    });
    bench.enrol();
    QTRY_VERIFY(succeeded);
    // Four stored stations and the new one: 6 would mean that the report of station 5 was added as
    // a row of its own.
    QCOMPARE(bench.table->rowCount(), 5);
    QCOMPARE(bench.editor->rowId(4), 5); // the new row, once
    QTableWidgetItem *time = bench.table->item(row, StationColumns::CollectTime1);
    QCOMPARE(time->text(), serversForm);
    QVERIFY2(time->toolTip().isEmpty(), qPrintable(time->toolTip()));
    QVERIFY(!unsentedits::has(bench.editor.get()));

    // Nothing is left to send, nor a difference to confirm.
    bench.prompter.clear();
    // A second enrolment shows that nothing is left: a remaining change would bring a confirmation
    // before the progress dialog.
    bench.server.expect(373, QList<QByteArray>());
    bench.prompter.answerDialog([&](QDialog &) {
        return QTest::qWaitFor([&] { return bench.server.isScriptDone(); }) ? int(QDialog::Rejected)
                                                                            : -1;
    });
    bench.enrol();
    QTRY_VERIFY(bench.server.isScriptDone());
    QCOMPARE(bench.prompter.questions().size(), 1); // only the progress dialog
}

/// " 101 " typed over "101" is no edit: the cell then holds "101", so that no later enrolment,
/// once the server holds the rows as sent, takes the blanks for one.
void tst_StationEnrolment::aScadaIdTypedWithBlanksIsHeldTrimmed()
{
    EnrolBench bench;
    const auto rowOfStation = [&bench](int id) {
        int row = 0;
        while (bench.editor->rowId(row) != id)
            ++row;
        return row;
    };
    const auto sentNames = [&bench](int request) {
        wire::FrameReader reader = bench.server.requests(373).at(request).reader();
        reader.readInt16();
        reader.readStringList();
        reader.readInt16();
        QStringList names;
        // Gives "name=SCADA ID" per station, such as "S2=102", so the test sees both which
        // stations were sent and with which id.
        for (const StationConfiguration &station : readBack(reader.readByteArray()))
            names << station.name() + QLatin1Char('=') + QString::fromStdString(station.scadaId());
        return names;
    };
    // The index is kept for the whole test; it stays valid because sorting is off and no rows come
    // or go.
    const QModelIndex scadaId =
        bench.table->model()->index(rowOfStation(1), StationColumns::ScadaId);
    QVERIFY(celltyping::typeInto(*bench.table, scadaId, s(" 101 "), s("101")));
    // The cell held "101" before: the typing is committed once the editor has closed.
    QTRY_VERIFY(!bench.table->viewport()->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(scadaId.data().toString(), s("101"));
    // A real edit in another row gives the enrolment something to send; station 1 must stay out of
    // it.
    QVERIFY(celltyping::typeInto(*bench.table,
                                 bench.table->model()->index(rowOfStation(2), StationColumns::City),
                                 s("Emmen")));
    bench.updateIsStored();
    bench.enrol();
    QTRY_COMPARE(bench.server.requests(373).size(), 1);
    QTRY_VERIFY(bench.enabled());
    QCOMPARE(sentNames(0), QStringList{s("S2=102")});

    // Another row edited and enrolled before the server's reports came: station 1 still
    // holds what the server has.
    QVERIFY(celltyping::typeInto(*bench.table,
                                 bench.table->model()->index(rowOfStation(3), StationColumns::City),
                                 s("Zwolle")));
    bench.updateIsStored();
    bench.enrol();
    QTRY_COMPARE(bench.server.requests(373).size(), 2);
    // S2 is sent again because the store was not given the result of the first enrolment, so its
    // city still differs from the stored one. S1 would be listed too if its cell counted as
    // edited.
    QCOMPARE(sentNames(1), (QStringList{s("S2=102"), s("S3=103")}));
    QCOMPARE(scadaId.data().toString(), s("101"));
}

QTEST_MAIN(tst_StationEnrolment)
#include "tst_stationenrolment.moc"
