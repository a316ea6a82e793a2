// Copyright (c) Vistrel developers
// The tag enrolment: which rows add, change and remove tags, what is refused, and the single
// request with only the affected tags at the scripted server.
#include "editors/configtageditor.h"
#include "configtagfixture.h"
#include "editorhostdouble.h"

#include "data/dbmemory.h"
#include "editors/progresswidget.h"
#include "editors/tagcolumns.h"
#include "editors/tagenrolment.h"
#include "fakeserver.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"
#include "protocols/protocol.h"
#include "protocols/protocolcatalogue.h"
#include "records/stationxml.h"
#include "scriptedprompter.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "celltyping.h"
#include "testtext.h"

using konfex::TagColumns;
using konfex::TagEnrolment;

namespace {

TagEnrolment::Row tagRow(int number, const ConfigTag &tag)
{
    return {number, true, tag};
}

/// The rows of the fixture's station as the editor shows them, unchanged.
std::vector<TagEnrolment::Row> storedTagRows(const StationConfiguration &station)
{
    std::vector<TagEnrolment::Row> rows;
    for (const auto &entry : station.tags())
        rows.push_back(tagRow(int(rows.size()) + 1, entry.second));
    return rows;
}

std::vector<StationConfiguration> tagPayloadStations(const QByteArray &xml)
{
    std::vector<StationConfiguration> stations;
    QString error;
    if (!records::stationsFromXml(stations, QString::fromLatin1(xml), &error))
        qWarning() << error;
    return stations;
}

/// The tag editor over station 4 on a link to the scripted server.
struct TagEnrolBench
{
    TagEnrolBench()
    {
        QVERIFY(server.listen());
        client =
            std::make_unique<konfex::TcpClient>(&store, server.port(), QStringLiteral("127.0.0.1"));
        // The right the relay checks again before it sends the enrolment.
        store.user().setUserLevel(2);
        store.user().setPrivilege(34, 3);
        relay.setLink(client.get(), {});
        host.requestRelay = &relay;
        editor = std::make_unique<konfex::ConfigTagEditor>(tagfixture::station(), &host);
        table = editor->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        QTRY_COMPARE(server.connectionCount(), 1);
    }
    void enrol() { QVERIFY(QMetaObject::invokeMethod(editor.get(), "Doorvoeren")); }
    bool enabled() const
    {
        return editor->findChild<QPushButton *>(QStringLiteral("enrollButton"))->isEnabled() &&
               editor->findChild<QPushButton *>(QStringLiteral("pbAddTag"))->isEnabled() &&
               table->isEnabled();
    }
    /// The progress dialog waits for the server's end and reports how it went.
    void followProgress(bool *succeeded)
    {
        prompter.answerDialog([succeeded](QDialog &dialog) {
            auto &progress = static_cast<konfex::ProgressWidget &>(dialog);
            *succeeded =
                QTest::qWaitFor([&] { return progress.isFinished(); }) && progress.succeeded();
            return int(QDialog::Accepted);
        });
    }
    /// Enrols and waits for the server's end; true when the enrolment succeeded.
    bool enrolToTheEnd()
    {
        bool succeeded = false;
        followProgress(&succeeded);
        enrol();
        return QTest::qWaitFor([&succeeded] { return succeeded; });
    }
    /// The first enrolment request (373), read up to its compression level.
    wire::FrameReader enrolmentRequest()
    {
        wire::FrameReader request = server.requests(373).first().reader();
        request.readInt16();
        request.readStringList();
        return request;
    }
    /// The next message box answers `button`; its informative text goes to `details`.
    void answerBox(int button, QString *details)
    {
        prompter.answerDialog([button, details](QDialog &dialog) {
            if (auto *box = qobject_cast<QMessageBox *>(&dialog))
                *details = box->informativeText();
            return button;
        });
    }
    void answer373(qint16 finalStatus)
    {
        server.expect(373, [finalStatus](const fake::ReceivedRequest &request) {
            const qint16 ref = request.reader().readInt16();
            return QList<QByteArray>{
                wire::FrameWriter::frame(375, ref, qint16(0), QStringList{s("1|UpdateStation")}),
                wire::FrameWriter::frame(376, ref, finalStatus, s("Done"), qint16(0),
                                         QByteArray("1|1"))};
        });
    }

    fake::FakeServer server;
    konfex::DBMemory store;
    konfex::RequestRelay relay{store};
    EditorHostDouble host;
    ScriptedPrompter prompter;
    std::unique_ptr<konfex::TcpClient> client;
    std::unique_ptr<konfex::ConfigTagEditor> editor;
    QTableWidget *table = nullptr;
};

} // namespace

class tst_ConfigTagEnrolment : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowsAreSorted();
    void duplicateKeys_data();
    void duplicateKeys();
    void reportIsCutAfterTwentyLines();
    void rawDataTypes();
    void rowsWithoutIdFindTheirTagByKey();
    void oneRequestWithOnlyTheAffectedTags();
    void packedPayload();
    void refusalKeepsRowsAndReference();
    void closedLinkEndsTheWait();
    void nothingToEnrolOrRefused();
    void anotherWindowsChangeIsShownBeforeSending();
    void refusesBadTypedCellsBeforeSending();
    void theAlarmFlagIsShownAndSentAsTheDocumentCarriesIt();
    void numbersTypedWithBlanksAreSentWithout();
    void aReportDuringTheProgressWaitShowsANewTagOnce();
    void aNewRowWhoseKeyTheServerHoldsGoesOntoItsRow();
    void theServersFormOfWhatWasSentIsNoEdit();
};

void tst_ConfigTagEnrolment::init()
{
    QVERIFY(protocols::ProtocolCatalogue::installFile(
        QFINDTESTDATA("../../fixtures/protocols/catalogue.json")));
}

void tst_ConfigTagEnrolment::cleanup()
{
    protocols::ProtocolCatalogue::install(nullptr);
}

void tst_ConfigTagEnrolment::rowsAreSorted()
{
    const StationConfiguration station = tagfixture::station();
    const Protocol protocol;
    QVERIFY(TagEnrolment::plan(storedTagRows(station), station, protocol).changes.empty());

    std::vector<TagEnrolment::Row> rows = storedTagRows(station);
    rows[0].tag.setRtuName(""); // changed: only its RTUNAME
    rows[1].tag.setItem("");    // removed: ITEM and SUBITEM emptied
    rows[1].tag.setSubItem("");
    rows[1].tag.setDescription(QString());
    rows.push_back(tagRow(4, tagfixture::tag(-1, "P2", "RUN", s("Pump 2"))));
    rows.push_back(tagRow(5, tagfixture::tag(-2, "", "", s("empty new row"))));
    rows.push_back(tagRow(6, tagfixture::tag(777, "X", "1", s("gone from the server"))));
    rows.push_back({7, false, ConfigTag()});
    const TagEnrolment::Plan plan = TagEnrolment::plan(rows, station, protocol);
    QCOMPARE(plan.report, s("Change: 1 Level\nRemove: 2 \nAdd: 4 Pump 2\nError in row: 7 \n"));
    QVERIFY(!plan.duplicates);
    QCOMPARE(plan.changes.size(), size_t(3));
    QCOMPARE(plan.changes.count(40001), size_t(1));
    QVERIFY(plan.changes.at(40002).item().empty());
    QCOMPARE(plan.changes.at(-1).item(), std::string("P2"));
    QCOMPARE(plan.tags.size(), size_t(3)); // 40002 gone, -1 added
    QCOMPARE(plan.tags.count(40002), size_t(0));
    QCOMPARE(plan.tags.count(-1), size_t(1));
}

void tst_ConfigTagEnrolment::duplicateKeys_data()
{
    QTest::addColumn<QStringList>("items"); // each row's ITEM; SUBITEM is "1"
    QTest::addColumn<QString>("duplicates");
    QTest::newRow("spaces around") << QStringList{s(" P1"), s("P1 ")} << s("P1.1\n");
    QTest::newRow("case only") << QStringList{s("p1"), s("P1")} << s("P1.1\n");
    QTest::newRow("last found first")
        << QStringList{s("A"), s("B"), s("C"), s("A"), s("B"), s("C"), s("C")}
        << s("C.1\nB.1\nA.1\n");
    QTest::newRow("empty items never") << QStringList{s(""), s(""), s("Q")} << QString();
}

void tst_ConfigTagEnrolment::duplicateKeys()
{
    QFETCH(QStringList, items);
    QFETCH(QString, duplicates);
    StationConfiguration station;
    station.setId(4);
    std::vector<TagEnrolment::Row> rows;
    for (const QString &item : items) {
        const int id = -int(rows.size()) - 1;
        rows.push_back(tagRow(-id, tagfixture::tag(id, item.toLatin1().constData(), "1", s("d"))));
    }
    const TagEnrolment::Plan plan = TagEnrolment::plan(rows, station, Protocol());
    QCOMPARE(plan.duplicates, !duplicates.isEmpty());
    QString expected;
    for (const QString &key : duplicates.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        expected += s("Duplicate Item.SubItem: ") + key + QLatin1Char('\n');
    QVERIFY2(plan.report.startsWith(expected), qPrintable(plan.report));
    QCOMPARE(plan.report.count(s("Duplicate")), duplicates.count(QLatin1Char('\n')));
}

void tst_ConfigTagEnrolment::reportIsCutAfterTwentyLines()
{
    StationConfiguration station;
    station.setId(4);
    std::vector<TagEnrolment::Row> rows;
    for (int i = 1; i <= 25; ++i) {
        ConfigTag stored = tagfixture::tag(i, "T", std::to_string(i).c_str(), s("t"));
        station.addTag(stored);
        stored.setUnit("m");
        rows.push_back(tagRow(i, stored));
    }
    const TagEnrolment::Plan plan = TagEnrolment::plan(rows, station, Protocol());
    QCOMPARE(plan.report.count(s("Change: ")), 20);
    QVERIFY(plan.report.endsWith(s("Change: 20 t\n...\n")));
    QCOMPARE(plan.changes.size(), size_t(25));
}

void tst_ConfigTagEnrolment::rawDataTypes()
{
    // ALPHA reads an ANALOG tag as WORD and every other tag as BIT.
    const StationConfiguration station = tagfixture::station("ALPHA");
    std::vector<TagEnrolment::Row> rows = storedTagRows(station);
    rows[0].tag.setDataType2("USER"); // changed: the protocol's type
    ConfigTag typed = tagfixture::tag(-1, "N", "1", s("typed"));
    typed.setDataType2("FLOAT"); // new: the user's type
    ConfigTag untyped = tagfixture::tag(-2, "N", "2", s("untyped"));
    untyped.setDataType("DIGITAL"); // new: the protocol's type
    rows.push_back(tagRow(4, typed));
    rows.push_back(tagRow(5, untyped));
    const Protocol protocol;
    TagEnrolment::Plan plan = TagEnrolment::plan(rows, station, protocol);
    QCOMPARE(plan.changes.at(40001).dataType2(), std::string("WORD"));
    QCOMPARE(plan.changes.at(-1).dataType2(), std::string("FLOAT"));
    QCOMPARE(plan.changes.at(-2).dataType2(), std::string("BIT"));
    QVERIFY(!TagEnrolment::stationToSend(station, plan, protocol).telegrams().empty());

    // Without a protocol object, or one without a rule, the table's types go out as they are.
    for (const char *code : {"NULLOBJ", "PLAIN", "UNKNOWN", ""}) {
        const StationConfiguration other = tagfixture::station(code);
        plan = TagEnrolment::plan(rows, other, protocol);
        QCOMPARE(plan.changes.at(40001).dataType2(), std::string("USER"));
        QCOMPARE(plan.changes.at(-2).dataType2(), std::string());
        QVERIFY(TagEnrolment::stationToSend(other, plan, protocol).telegrams().empty());
    }
}

void tst_ConfigTagEnrolment::rowsWithoutIdFindTheirTagByKey()
{
    EditorHostDouble host;
    konfex::ConfigTagEditor editor(tagfixture::station(), &host);
    auto *table = editor.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    // As a loaded file leaves them: no ids, a blank row among them.
    for (int row = 0; row < 3; ++row)
        table->item(row, 0)->setData(Qt::UserRole, QVariant());
    table->item(1, TagColumns::Item)->setText(s("deb")); // the key, in another case
    table->item(1, TagColumns::Unit)->setText(s("l/s"));
    table->item(2, TagColumns::Item)->setText(s("NEW"));
    table->setRowCount(4);
    table->setItem(3, 0, new QTableWidgetItem(s("0")));
    const std::vector<TagEnrolment::Row> rows = editor.enrolmentRows();
    QCOMPARE(rows.size(), size_t(3)); // the blank row is no tag
    QCOMPARE(rows[0].tag.recordNr(), 40001);
    QCOMPARE(rows[1].tag.recordNr(), 40002);
    QCOMPARE(rows[1].tag.alarmUser(), std::string("operator")); // read onto the stored tag
    QCOMPARE(rows[2].tag.recordNr(), -1);
    const TagEnrolment::Plan plan =
        TagEnrolment::plan(rows, editor.stationConfiguration(), Protocol());
    QCOMPARE(plan.report, s("Change: 2 Flow\nAdd: 3 Pump 1\n"));
}

void tst_ConfigTagEnrolment::oneRequestWithOnlyTheAffectedTags()
{
    TagEnrolBench bench;
    const qint16 editorRef = bench.client->lowestReference(bench.editor.get());
    bench.table->item(0, TagColumns::Unit)->setText(s("cm"));
    bench.table->setRangeSelected(QTableWidgetSelectionRange(1, 0, 1, 58), true);
    QVERIFY(QMetaObject::invokeMethod(bench.editor.get(), "del"));
    ConfigTag added = tagfixture::tag(-1, "P2", "RUN", s("Pump 2"));
    added.setDataType2("");
    bench.editor->upsertTag(added);
    QVERIFY(bench.editor->hasUnsentEdits());

    bench.answer373(0);
    QString report;
    bench.answerBox(QMessageBox::Yes, &report);
    bool succeeded = false;
    bench.followProgress(&succeeded);
    bench.enrol();
    QTRY_VERIFY(succeeded);
    QVERIFY(bench.enabled());
    QVERIFY(bench.server.problems().isEmpty());
    QCOMPARE(bench.prompter.questions().first().text,
             s("The following changes will be enrolled.\nAre you sure?"));
    QCOMPARE(report, s("Change: 1 Level\nRemove: 2 \nAdd: 4 Pump 2\n"));
    QCOMPARE(bench.server.requests().size(), 1);
    QCOMPARE(bench.server.requests(373).size(), 1);

    wire::FrameReader request = bench.server.requests(373).first().reader();
    QVERIFY(request.readInt16() != editorRef); // the progress dialog's reference
    QCOMPARE(request.readStringList(), QStringList{s("UpdateStation")});
    QCOMPARE(request.readInt16(), qint16(0));
    const QByteArray payload = request.readByteArray();
    const std::vector<StationConfiguration> sent = tagPayloadStations(payload);
    QCOMPARE(sent.size(), size_t(1));
    const StationConfiguration &station = sent.front();
    QCOMPARE(station.id(), 4);
    QCOMPARE(station.name(), s("Gemaal 4"));
    QCOMPARE(station.tags().size(), size_t(3)); // not the unchanged 40003
    QCOMPARE(station.tags().at(40001).unit(), std::string("cm"));
    QCOMPARE(station.tags().at(40001).dataType2(), std::string("WORD"));
    QVERIFY(station.tags().at(40002).item().empty());
    QCOMPARE(station.tags().at(-1).item(), std::string("P2"));
    QCOMPARE(station.tags().at(-1).dataType2(), std::string("WORD"));

    // Exactly what the plan gives, read back as the server reads it.
    StationConfiguration reference = tagfixture::station();
    std::vector<TagEnrolment::Row> rows = storedTagRows(reference);
    rows[0].tag.setUnit("cm");
    for (ConfigTag *cleared : {&rows[1].tag}) {
        ConfigTag empty;
        empty.setRecordNr(cleared->recordNr());
        empty.setAlarmUser("operator");
        *cleared = empty;
    }
    rows.push_back(tagRow(4, added));
    const Protocol protocol;
    const TagEnrolment::Plan plan = TagEnrolment::plan(rows, reference, protocol);
    const StationConfiguration expected =
        tagPayloadStations(
            TagEnrolment::document(TagEnrolment::stationToSend(reference, plan, protocol))
                .toLatin1())
            .front();
    QVERIFY(station == expected);
    QVERIFY(!bench.editor->hasUnsentEdits());
    QCOMPARE(bench.table->rowCount(), 4); // rows stay until the server's report
}

void tst_ConfigTagEnrolment::packedPayload()
{
    TagEnrolBench bench;
    bench.relay.setCompression(-1);
    bench.table->item(2, TagColumns::Unit)->setText(s("x"));
    bench.answer373(0);
    bench.prompter.answerDialog(QMessageBox::Yes);
    QVERIFY(bench.enrolToTheEnd());
    wire::FrameReader request = bench.enrolmentRequest();
    QCOMPARE(request.readInt16(), qint16(-1));
    const QByteArray xml = qUncompress(request.readByteArray());
    QCOMPARE(tagPayloadStations(xml).front().tags().size(), size_t(1));
}

void tst_ConfigTagEnrolment::refusalKeepsRowsAndReference()
{
    TagEnrolBench bench;
    bench.table->item(0, TagColumns::Unit)->setText(s("cm"));
    bench.answer373(-9999);
    bench.prompter.answerDialog(QMessageBox::Yes);
    bool finished = false;
    bench.prompter.answerDialog([&](QDialog &dialog) {
        auto &progress = static_cast<konfex::ProgressWidget &>(dialog);
        finished = QTest::qWaitFor([&] { return progress.isFinished(); }) && !progress.succeeded();
        return int(QDialog::Accepted);
    });
    bench.enrol();
    QTRY_VERIFY(finished);
    QVERIFY(bench.enabled());
    QCOMPARE(bench.table->item(0, TagColumns::Unit)->text(), s("cm"));
    QVERIFY(bench.editor->hasUnsentEdits());
    // The reference is still the server's, so the same change is offered again.
    const TagEnrolment::Plan again = TagEnrolment::plan(
        bench.editor->enrolmentRows(), bench.editor->stationConfiguration(), Protocol());
    QCOMPARE(again.report, s("Change: 1 Level\n"));
}

void tst_ConfigTagEnrolment::closedLinkEndsTheWait()
{
    TagEnrolBench bench;
    bench.table->item(2, TagColumns::Unit)->setText(s("kW"));
    bench.server.expect(373, QList<QByteArray>());
    bench.prompter.answerDialog(QMessageBox::Yes);
    bool offeredOk = false;
    bench.prompter.answerDialog([&](QDialog &dialog) {
        auto &progress = static_cast<konfex::ProgressWidget &>(dialog);
        // The server takes the request and then drops the link.
        if (!QTest::qWaitFor([&] { return bench.server.isScriptDone(); }))
            return int(QDialog::Rejected);
        bench.server.close();
        offeredOk = QTest::qWaitFor([&] { return progress.isFinished(); }) &&
                    !progress.succeeded();
        return int(QDialog::Accepted);
    });
    bench.enrol();
    QTRY_VERIFY(offeredOk);
    QVERIFY(bench.enabled());
    QCOMPARE(bench.table->item(2, TagColumns::Unit)->text(), s("kW"));
    QVERIFY(bench.editor->hasUnsentEdits());
}

void tst_ConfigTagEnrolment::nothingToEnrolOrRefused()
{
    TagEnrolBench bench;
    bench.enrol();
    QCOMPARE(bench.prompter.questions().size(), 1); // nothing asked first
    QCOMPARE(bench.prompter.messages().last(), s("No changes to enroll !"));
    QVERIFY(bench.enabled());

    bench.table->item(1, TagColumns::Item)->setText(s("niv"));
    QString report;
    bench.answerBox(QMessageBox::Ok, &report);
    bench.enrol();
    QCOMPARE(bench.prompter.messages().last(),
             s("Duplicate(s) encountered.\nThese changes cannot be enrolled."));
    QVERIFY2(report.startsWith(s("Duplicate Item.SubItem: niv.1\n")), qPrintable(report));
    QVERIFY(bench.enabled());

    bench.prompter.answerDialog(QMessageBox::No);
    bench.table->item(1, TagColumns::Item)->setText(s("DEB2"));
    bench.enrol();
    QVERIFY(bench.enabled());

    bench.host.openActions = 1;
    bench.enrol();
    QCOMPARE(bench.prompter.messages().last(),
             s("There are still configuration actions being processed"));
    QVERIFY(bench.server.requests().isEmpty());

    EditorHostDouble offline;
    konfex::ConfigTagEditor unlinked(tagfixture::station(), &offline);
    QVERIFY(QMetaObject::invokeMethod(&unlinked, "Doorvoeren"));
    QCOMPARE(bench.prompter.messages().last(),
             s("There is no connection to the server; nothing was enrolled."));
}

void tst_ConfigTagEnrolment::anotherWindowsChangeIsShownBeforeSending()
{
    TagEnrolBench bench;
    const int id = bench.editor->rowId(0);
    bench.table->item(0, TagColumns::Unit)->setText(s("cm"));
    // Another window changes the unit and the description of the same tag.
    StationConfiguration newer = tagfixture::station();
    ConfigTag tag = newer.tags().at(id);
    tag.setUnit("mm");
    tag.setDescription(s("Peil binnen"));
    newer.addTag(tag);
    bench.editor->setStationConfiguration(newer);
    QVERIFY(bench.editor->hasUnsentEdits());

    // Both values are shown before anything goes; No sends nothing.
    QString report;
    bench.answerBox(QMessageBox::No, &report);
    bench.enrol();
    QVERIFY2(report.startsWith(s("Changed on the server since your edit: tag %1: UNIT: yours "
                                 "\"cm\", the server's \"mm\"\n")
                                   .arg(id)),
             qPrintable(report));
    QCoreApplication::processEvents();
    QVERIFY(bench.server.requests().isEmpty());
    QVERIFY(bench.editor->hasUnsentEdits());

    // Yes sends his unit over the newest tag: the other window's description stays.
    bench.answer373(0);
    bench.answerBox(QMessageBox::Yes, &report);
    QVERIFY(bench.enrolToTheEnd());
    wire::FrameReader request = bench.enrolmentRequest();
    request.readInt16();
    const std::vector<StationConfiguration> sent = tagPayloadStations(request.readByteArray());
    QCOMPARE(sent.size(), size_t(1));
    QCOMPARE(sent.front().tags().at(id).unit(), std::string("cm"));
    QCOMPARE(sent.front().tags().at(id).description(), s("Peil binnen"));
}

void tst_ConfigTagEnrolment::refusesBadTypedCellsBeforeSending()
{
    TagEnrolBench bench;
    const QVector<fieldcheck::Rule> &rules = TagColumns::rules();
    QCOMPARE(rules.size(), int(TagColumns::ColumnCount));
    const QStringList headers = TagColumns::translatedHeaders();
    int typedColumns = 0;
    for (int column = 0; column < rules.size(); ++column) {
        QCOMPARE(rules.at(column).field, headers.at(column));
        // What the document cannot carry cannot be typed.
        const bool editable = bench.table->item(0, column)->flags() & Qt::ItemIsEditable;
        QCOMPARE(editable, TagColumns::isCarried(column));
        typedColumns += editable ? 1 : 0;
    }
    const QString unrefused = celltyping::firstUnrefusedInput(
        *bench.table, 0, rules, &TagColumns::isCarried,
        [&] {
            bench.prompter.clear();
            bench.enrol();
            return bench.prompter.messages().join(s(" | "));
        },
        s("Nothing was enrolled. Row 1, "));
    QVERIFY2(unrefused.isEmpty(), qPrintable(unrefused));
    QCOMPARE(typedColumns, 25);
    QCoreApplication::processEvents();
    QVERIFY(bench.server.requests().isEmpty());
}

void tst_ConfigTagEnrolment::theAlarmFlagIsShownAndSentAsTheDocumentCarriesIt()
{
    TagEnrolBench bench;
    StationConfiguration station = tagfixture::station();
    ConfigTag alarm = station.tags().at(40001);
    alarm.setAlarmKind("alarm");
    alarm.setCentralAlarm("1");
    alarm.setAlarmPriority("2", false);
    station.addTag(alarm);
    bench.editor->setStationConfiguration(station);
    int row = 0;
    while (bench.editor->rowId(row) != 40001)
        ++row;
    QCOMPARE(bench.table->item(row, TagColumns::CentralAlarm)->text(), s("1"));
    QVERIFY(!(bench.table->item(row, TagColumns::LocalAlarm)->flags() & Qt::ItemIsEditable));
    // A tag whose alarm only its local field set shows it too.
    ConfigTag local;
    local.setLocalAlarm("1");
    QCOMPARE(TagColumns::cells(local).at(TagColumns::CentralAlarm), s("1"));

    QVERIFY(celltyping::typeInto(
        *bench.table, bench.table->model()->index(row, TagColumns::CentralAlarm), s("0")));
    bench.answer373(0);
    bench.prompter.answerDialog(QMessageBox::Yes);
    bool succeeded = false;
    bench.followProgress(&succeeded);
    bench.enrol();
    QTRY_VERIFY(succeeded);
    wire::FrameReader request = bench.enrolmentRequest();
    request.readInt16();
    const std::vector<StationConfiguration> sent = tagPayloadStations(request.readByteArray());
    QCOMPARE(sent.size(), std::size_t(1));
    const ConfigTag &switchedOff = sent.front().tags().at(40001);
    QVERIFY(!switchedOff.isAlarmTag());
    // The server's report of what it stored shows the alarm off, and nothing unsent.
    bench.editor->setStationConfiguration(sent.front());
    QCOMPARE(bench.table->item(row, TagColumns::CentralAlarm)->text(), s("0"));
    QVERIFY(!bench.editor->hasUnsentEdits());
}

void tst_ConfigTagEnrolment::numbersTypedWithBlanksAreSentWithout()
{
    TagEnrolBench bench;
    int row = 0;
    while (bench.editor->rowId(row) != 40001)
        ++row;
    QAbstractItemModel *model = bench.table->model();
    // The document carries the priority of an alarm.
    QVERIFY(
        celltyping::typeInto(*bench.table, model->index(row, TagColumns::CentralAlarm), s("1")));
    // Numbers are held as they travel, without the blanks typed around them.
    QVERIFY(celltyping::typeInto(*bench.table, model->index(row, TagColumns::AlarmPriority),
                                 s(" 3 "), s("3")));
    QVERIFY(celltyping::typeInto(*bench.table, model->index(row, TagColumns::Decimals), s("2 "),
                                 s("2")));
    bench.answer373(0);
    bench.prompter.answerDialog(QMessageBox::Yes);
    bool succeeded = false;
    bench.followProgress(&succeeded);
    bench.enrol();
    QTRY_VERIFY(succeeded);
    wire::FrameReader request = bench.enrolmentRequest();
    request.readInt16();
    const std::vector<StationConfiguration> sent = tagPayloadStations(request.readByteArray());
    QCOMPARE(sent.size(), std::size_t(1));
    const ConfigTag &tag = sent.front().tags().at(40001);
    QCOMPARE(tag.alarmPriority(), std::string("3"));
    QCOMPARE(tag.decimals(), 2);
}

void tst_ConfigTagEnrolment::aReportDuringTheProgressWaitShowsANewTagOnce()
{
    TagEnrolBench bench;
    const ConfigTag added = tagfixture::tag(-1, "NIV3", "1", s("Level 3"));
    bench.editor->upsertTag(added);
    // The server stores the tag under an id of its own and reports the station (379) while the
    // progress dialog still shows "stored", before the administrator closes it.
    StationConfiguration stored = tagfixture::station();
    ConfigTag kept = added;
    kept.setRecordNr(40005);
    stored.addTag(kept);
    stored.buildTagIndex();
    bench.answer373(0);
    bench.prompter.answerDialog(QMessageBox::Yes);
    bool succeeded = false;
    bench.prompter.answerDialog([&](QDialog &dialog) {
        auto &progress = static_cast<konfex::ProgressWidget &>(dialog);
        succeeded = QTest::qWaitFor([&] { return progress.isFinished(); }) && progress.succeeded();
        bench.editor->setStationConfiguration(stored);
        return int(QDialog::Accepted);
    });
    bench.enrol();
    QTRY_VERIFY(succeeded);
    QCOMPARE(bench.table->rowCount(), 4);
    QCOMPARE(bench.editor->rowId(3), 40005);
    QCOMPARE(bench.table->item(3, TagColumns::Item)->text(), s("NIV3"));
    QVERIFY(!bench.editor->hasUnsentEdits());

    // The next change is no duplicate.
    bench.table->item(0, TagColumns::Unit)->setText(s("cm"));
    const TagEnrolment::Plan next = TagEnrolment::plan(
        bench.editor->enrolmentRows(), bench.editor->stationConfiguration(), Protocol());
    QVERIFY(!next.duplicates);
    QCOMPARE(next.report, s("Change: 1 Level\n"));
}

void tst_ConfigTagEnrolment::aNewRowWhoseKeyTheServerHoldsGoesOntoItsRow()
{
    TagEnrolBench bench;
    bench.editor->upsertTag(tagfixture::tag(-1, "NIV3", "1", s("Level 3 here")));
    // Another window stored a tag of that ITEM.SUBITEM, in another case.
    StationConfiguration newer = tagfixture::station();
    newer.addTag(tagfixture::tag(40005, "niv3", "1", s("Level 3 there")));
    newer.buildTagIndex();
    bench.editor->setStationConfiguration(newer);
    QCOMPARE(bench.table->rowCount(), 4);
    QCOMPARE(bench.editor->rowId(3), 40005);
    // What was typed stays over the server's values, which the row names.
    QCOMPARE(bench.table->item(3, TagColumns::Description)->text(), s("Level 3 here"));
    QVERIFY2(bench.table->item(3, TagColumns::Description)
                 ->toolTip()
                 .contains(s("yours \"Level 3 here\", the server's \"Level 3 there\"")),
             qPrintable(bench.table->item(3, TagColumns::Description)->toolTip()));
    QVERIFY(bench.editor->hasUnsentEdits());
    const TagEnrolment::Plan plan = TagEnrolment::plan(
        bench.editor->enrolmentRows(), bench.editor->stationConfiguration(), Protocol());
    QVERIFY(!plan.duplicates);
    QCOMPARE(plan.report, s("Change: 4 Level 3 here\n"));
}

void tst_ConfigTagEnrolment::theServersFormOfWhatWasSentIsNoEdit()
{
    TagEnrolBench bench;
    bench.table->item(0, TagColumns::RtuMin)->setText(s("1.5"));
    bench.answer373(0);
    bench.prompter.answerDialog(QMessageBox::Yes);
    QVERIFY(bench.enrolToTheEnd());
    // Typed after the enrolment, before the server's report of it.
    bench.table->item(1, TagColumns::Unit)->setText(s("l/s"));
    StationConfiguration stored = tagfixture::station();
    ConfigTag level = stored.tags().at(40001);
    level.setRtuMin(1.5);
    stored.addTag(level);
    stored.buildTagIndex();
    bench.editor->setStationConfiguration(stored);
    QCOMPARE(bench.table->item(0, TagColumns::RtuMin)->text(), s("1.50"));
    QVERIFY(bench.table->item(0, TagColumns::RtuMin)->toolTip().isEmpty());
    QCOMPARE(bench.table->item(1, TagColumns::Unit)->text(), s("l/s"));
    QVERIFY(bench.editor->hasUnsentEdits());
    const TagEnrolment::Plan next = TagEnrolment::plan(
        bench.editor->enrolmentRows(), bench.editor->stationConfiguration(), Protocol());
    QCOMPARE(next.report, s("Change: 2 Flow\n"));
}

QTEST_MAIN(tst_ConfigTagEnrolment)
#include "tst_configtagenrolment.moc"
