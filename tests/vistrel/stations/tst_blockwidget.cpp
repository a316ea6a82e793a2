// Copyright (c) Vistrel developers
#include "stations/blockwidget.h"

#include "answerslots.h"
#include "net/tcpclient.h"
#include "panelbench.h"
#include "scriptedprompter.h"
#include "wire/framewriter.h"
#include "accesslevels.h"

#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTest>

#include <utility>

using wire::FrameWriter;

namespace {
// The right that logOn() grants in init(); it comes back as the last number but one in the logged
// setpoints, as in "R1,1,,,,11,12".
constexpr int blockRight = 11;
using accesslevel::write;
// The order matters twice: this text opens both the expected request and the test answers, and a
// name's position gives its reference. MRCBLOK is first and so R1, RSTBLOK is eleventh and so R11,
// which is what the enroll test expects to see sent.
const QByteArray names = "MRCBLOK|MRCBLOK.WAARDE|MRCBLOK.STAMPREQ|MRCBLOK.STAMPSND|BLOKSTAT|"
                         "TREG_BLK_S_ACT|SETBLOK|SETBLOK.WAARDE|SETBLOK.STAMPREQ|SETBLOK.STAMPSND|"
                         "RSTBLOK|RSTBLOK.WAARDE|RSTBLOK.STAMPREQ|RSTBLOK.STAMPSND";

/// A station record of answer 319 in the order of `names`: each value with its reference "R"
/// and the name's number.
QByteArray record(const char *station, const QList<QByteArray> &values)
{
    // The key stands alone, without a reference. The key "12" with the values "0" and "ERR" gives
    // "12|0|R1|ERR|R2".
    QByteArray text = station;
    for (int i = 0; i < values.size(); ++i)
        text += '|' + values.at(i) + "|R" + QByteArray::number(i + 1);
    return text;
}

// Fills the place of a tag that the station lacks; a record made of nothing else is the
// unavailable station.
const QByteArray err = "ERR";
const QByteArray none = "0";
/// A station blocked by one command tag, ready, its last command sent on 5 March.
const QByteArray singleReady = record(
    "12", {"0", "0", none, "20240305140709", err, err, err, err, err, err, err, err, err, err});
/// A station with block and unblock commands, blocked, an unblock requested and not yet sent.
const QByteArray pairChanging =
    record("40", {err, err, err, err, "1", err, "0", "0", none, "20240301080000", "0", "0",
                  "20240306090000", "20240305100000"});
/// A station without any block command.
const QByteArray unavailable =
    record("7", {err, err, err, err, err, err, err, err, err, err, err, err, err, err});
} // namespace

// Drives a BlockWidget against a bench with a fake server, a store and a logging host. The
// requests the widget sends are read back from the server, while the answers are handed straight
// to its answer slot by answer(). Setpoints and progress calls are checked through the bench's
// log, which many tests clear after the set-up so that the comparison covers their own step alone.
// Qt Test runs init() and cleanup() around each test and around each data row, so marks and rights
// do not carry over.
class tst_BlockWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offersTheAnswerSlotsOfTheCatalogue();
    void listsTheStationsUnderTheirGroupsAndAsks();
    void anEmptyListAsksNothing();
    void readsTheBlockStateOfEachStation_data();
    void readsTheBlockStateOfEachStation();
    void marksOnlyAvailableStations();
    void enrollSendsTheCommandAndCollectsHistory();
    void withoutTheRightNothingIsMarkedOrSentAndTheUserIsTold();
    void stationsWithoutTheRightKeepTheirMarks();

private:
    // The default list also holds an empty entry and the station 99, which init() does not add to
    // the store.
    BlockWidget *makeWidget(const QString &stations = QStringLiteral("12;40;7;;99"));
    // Looks the tree up below m_widget, so makeWidget() has to come first.
    QTreeWidget *tree() const { return m_widget->findChild<QTreeWidget *>(); }
    QTreeWidgetItem *station(const QString &key) const;
    void answer(const QList<QByteArray> &records, int compression = 0);
    /// Makes the widget over West (ready), East (changing) and an unavailable station, and
    /// marks West to block and East to unblock; both items.
    std::pair<QTreeWidgetItem *, QTreeWidgetItem *> westToBlockEastToUnblock();

    std::unique_ptr<PanelBench> m_bench;
    // Deleted by cleanup(); null between tests, where the delete does nothing.
    BlockWidget *m_widget = nullptr;
};

void tst_BlockWidget::initTestCase()
{
    // Sends the standard paths to test locations, so a run does not touch the user's own settings
    // and data.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_BlockWidget::init()
{
    m_bench = std::make_unique<PanelBench>();
    // The fake server returns an empty list for request 318, so no reply of its own mixes with the
    // records that answer() passes in. The requests are still kept and can be counted.
    m_bench->server.respondTo(318,
                              [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
    QVERIFY(m_bench->connectLink());
    m_bench->addStation(12, QStringLiteral("West"), 3);
    m_bench->addStation(40, QStringLiteral("East"), 4);
    m_bench->addStation(7, QStringLiteral("North"), 1);
    // West and North share a group, East does not. As East stands between them in the default
    // list, that list shows the shared group twice.
    m_bench->store.station(QStringLiteral("12")).setGroups(QStringLiteral("Polders|Noord"));
    m_bench->store.station(QStringLiteral("7")).setGroups(QStringLiteral("Polders|Noord"));
    // Full right by default; the tests on missing rights take it away afterwards.
    m_bench->logOn({{blockRight, write}});
}

void tst_BlockWidget::cleanup()
{
    // The widget was handed pointers to the client, store and host of the bench, so it has to go
    // before the bench does.
    delete m_widget;
    m_widget = nullptr;
    m_bench.reset();
}

BlockWidget *tst_BlockWidget::makeWidget(const QString &stations)
{
    // Meant for one call per test: a second one would overwrite the pointer that cleanup()
    // deletes.
    m_widget = new BlockWidget(m_bench->client, &m_bench->store, 24, stations, &m_bench->host);
    return m_widget;
}

std::pair<QTreeWidgetItem *, QTreeWidgetItem *> tst_BlockWidget::westToBlockEastToUnblock()
{
    makeWidget();
    // The answer has to precede an enroll, since it brings the references R1 and R11 that the
    // commands are sent to.
    answer({singleReady, pairChanging, unavailable});
    QTreeWidgetItem *west = station(QStringLiteral("12"));
    QTreeWidgetItem *east = station(QStringLiteral("40"));
    west->setCheckState(BlockWidget::BlockColumn, Qt::Checked);
    east->setCheckState(BlockWidget::UnblockColumn, Qt::Checked);
    return {west, east};
}

QTreeWidgetItem *tst_BlockWidget::station(const QString &key) const
{
    // Walks group rows and station rows alike and stops at the first match. An unknown key gives
    // null, which the callers do not check, so they must ask for a station that has a row.
    for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
        if ((*it)->data(BlockWidget::StationColumn, Qt::UserRole).toString() == key)
            return *it;
    }
    return nullptr;
}

void tst_BlockWidget::answer(const QList<QByteArray> &records, int compression)
{
    // The names come first, then one record per station, parted by ";". The compression is passed
    // on and also used for packing, so the widget unpacks the text the way it was packed.
    const QByteArray text = names + ';' + records.join(';');
    m_widget->responseBlockData(qint16(compression), fake::packed(text, compression));
}

void tst_BlockWidget::offersTheAnswerSlotsOfTheCatalogue()
{
    // Needs no widget, as the slots are read from the static meta object; an empty list means that
    // none is missing for answer 319.
    QCOMPARE(missingAnswerSlots(BlockWidget::staticMetaObject, {319}), QStringList());
}

void tst_BlockWidget::listsTheStationsUnderTheirGroupsAndAsks()
{
    // Set before the widget exists, because the first request goes out while it is being made.
    m_bench->host.setCompression(-1);
    makeWidget();

    QStringList lines;
    for (QTreeWidgetItemIterator it(tree()); *it; ++it)
        lines << QString((*it)->parent() ? 2 : 0, QLatin1Char(' ')) + (*it)->text(0);
    // Stations of one group that do not follow each other get a group row each; unknown
    // stations get none.
    QCOMPARE(lines,
             (QStringList{QStringLiteral("Polders - Noord"), QStringLiteral("  003 West"),
                          QStringLiteral("Main"), QStringLiteral("  004 East"),
                          QStringLiteral("Polders - Noord"), QStringLiteral("  001 North")}));
    QVERIFY(m_bench->sync());
    // The empty entry of "12;40;7;;99" is dropped and the separators become "|". Station 99 is
    // asked for although it has no row. The level has to equal the host's -1, as the compressed
    // bytes are compared.
    const QByteArray payload = qCompress(names + ";12|40|7|99", -1);
    // The reference is read back from the client instead of being written down here, so the test
    // does not depend on how references are numbered.
    const qint16 reference = m_bench->client->lowestReference(m_widget);
    QCOMPARE(m_bench->server.requests(318).size(), 1);
    QCOMPARE(m_bench->server.requests(318).first().frame,
             FrameWriter::frame(318, reference, qint16(-1), payload));
    QCOMPARE(m_bench->log.first(), QStringLiteral("init:Requesting Block data:25"));

    // Every ten seconds, and on the refresh button.
    auto *timer = m_widget->findChild<QTimer *>();
    QCOMPARE(timer->interval(), 10000);
    // Fires the signal by hand, which spares the test a wait of ten seconds.
    QMetaObject::invokeMethod(timer, "timeout");
    m_widget->findChild<QPushButton *>(QStringLiteral("refreshButton"))->click();
    QVERIFY(m_bench->sync());
    // One request from making the widget, one from the timer and one from the button.
    QCOMPARE(m_bench->server.requests(318).size(), 3);
}

void tst_BlockWidget::anEmptyListAsksNothing()
{
    // Nothing but separators, so no station is left after the empty entries are dropped.
    makeWidget(QStringLiteral(";;"));
    QVERIFY(m_bench->sync());
    QCOMPARE(m_bench->server.requests(318).size(), 0);
    QVERIFY(!m_widget->findChild<QTimer *>());
    QCOMPARE(tree()->topLevelItemCount(), 0);

    // An empty answer must still end the progress display. The log holds these two entries alone,
    // so making the widget announced no request either.
    m_widget->responseBlockData(0, QByteArray());
    QCOMPARE(m_bench->log, (QStringList{QStringLiteral("update:90"), QStringLiteral("update:-1")}));
}

void tst_BlockWidget::readsTheBlockStateOfEachStation_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QBrush>("colour");
    QTest::addColumn<QString>("lastSent");
    QTest::addColumn<QString>("method");
    // The stamp is year to second without separators: 20240305140709 shows as 05-03-2024 14:07:09.
    // A default QBrush stands for a cell without colour.
    QTest::newRow("ready by one command") << singleReady << "12"
                                          << "Ready" << QBrush() << "05-03-2024 14:07:09"
                                          << "MRCBLOK";
    // Both commands carry a sent stamp, 1 March 08:00 and 5 March 10:00; the later one is expected
    // in the row.
    QTest::newRow("blocked, unblock requested")
        << pairChanging << "40"
        << "Status changing from ready to blocked" << QBrush(QColor(Qt::yellow))
        << "05-03-2024 10:00:00"
        << "BLOKSTAT";
    // "2024" is no complete stamp, so the column for the last sent command is expected to stay
    // empty.
    QTest::newRow("blocked") << record("40", {err, err, err, err, "2", err, "0", "0", none, "2024",
                                              "0", "0", none, none})
                             << "40"
                             << "Blocked" << QBrush(QColor(Qt::red)) << ""
                             << "BLOKSTAT";
    // The unblock command's request and sent stamps are the same here, and the row expects "Time
    // out" where a date would stand.
    QTest::newRow("unblock requested while ready")
        << record("40", {err, err, err, err, "0", "0", "0", "0", none, none, "0", "0",
                         "20240306090000", "20240306090000"})
        << "40"
        << "Status changing from blocked to ready" << QBrush(QColor(Qt::yellow)) << "Time out"
        << "TREG_BLK_S_ACT";
    QTest::newRow("no block command") << unavailable << "7"
                                      << "Function is not available" << QBrush() << ""
                                      << "";
}

void tst_BlockWidget::readsTheBlockStateOfEachStation()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, key);
    QFETCH(QString, status);
    QFETCH(QBrush, colour);
    QFETCH(QString, lastSent);
    QFETCH(QString, method);
    makeWidget();
    // Making the widget has already logged its request; the final comparison is about the answer
    // alone.
    m_bench->log.clear();

    // The second record has too few fields and must be passed over. For the row with key 12 it
    // even names the same station, whose state has to remain that of the full record before it.
    // Compression -1 takes the packed path here.
    answer({record, "12|short"}, -1);

    QTreeWidgetItem *row = station(key);
    QCOMPARE(row->text(BlockWidget::StatusColumn), status);
    QCOMPARE(row->background(BlockWidget::StatusColumn), colour);
    QCOMPARE(row->text(BlockWidget::LastSentColumn), lastSent);
    QCOMPARE(row->text(BlockWidget::MethodColumn), method);
    const bool boxes = status != QLatin1String("Function is not available");
    // An item without a box has no check state at all, which is an invalid variant and not
    // Qt::Unchecked; checkState() could not tell the two apart.
    QCOMPARE(row->data(BlockWidget::BlockColumn, Qt::CheckStateRole).isValid(), boxes);
    QCOMPARE(m_bench->log, (QStringList{QStringLiteral("update:90"), QStringLiteral("update:-1")}));
}

void tst_BlockWidget::marksOnlyAvailableStations()
{
    makeWidget();
    answer({singleReady, pairChanging, unavailable});
    QTreeWidgetItem *west = station(QStringLiteral("12"));
    QTreeWidgetItem *north = station(QStringLiteral("7"));

    // The button works on the rows as a whole, so it has to skip North, which offers no box.
    m_widget->findChild<QPushButton *>(QStringLiteral("pbBlock"))->click();
    QCOMPARE(west->checkState(BlockWidget::BlockColumn), Qt::Checked);
    QVERIFY(!north->data(BlockWidget::BlockColumn, Qt::CheckStateRole).isValid());

    // Checking one box of a row clears the other.
    west->setCheckState(BlockWidget::UnblockColumn, Qt::Checked);
    QCOMPARE(west->checkState(BlockWidget::BlockColumn), Qt::Unchecked);
    m_widget->findChild<QPushButton *>(QStringLiteral("pbUnblock"))->click();
    QCOMPARE(station(QStringLiteral("40"))->checkState(BlockWidget::UnblockColumn), Qt::Checked);
    m_widget->findChild<QPushButton *>(QStringLiteral("pbNoaction"))->click();
    QCOMPARE(west->checkState(BlockWidget::UnblockColumn), Qt::Unchecked);
}

void tst_BlockWidget::enrollSendsTheCommandAndCollectsHistory()
{
    const auto [west, east] = westToBlockEastToUnblock();
    m_bench->log.clear();

    // Both marked rows are expected to send two setpoints, in tree order: first to the reference
    // from the answer, then to a key that begins with the station number.
    m_widget->findChild<QPushButton *>(QStringLiteral("enrollButton"))->click();

    // One command tag: "1" blocks on its reference; a pair: "1" on the unblock command.
    QCOMPARE(m_bench->log, (QStringList{QStringLiteral("sendSetpoint:R1,1,,,,11,12"),
                                        QStringLiteral("sendSetpoint:L120022,1,,,,11,12"),
                                        QStringLiteral("sendSetpoint:R11,1,,,,11,40"),
                                        QStringLiteral("sendSetpoint:L400022,1,,,,11,40"),
                                        QStringLiteral("update:-1")}));
    QCOMPARE(west->text(BlockWidget::StatusColumn),
             QStringLiteral("Status changing from ready to blocked"));
    QCOMPARE(east->text(BlockWidget::StatusColumn),
             QStringLiteral("Status changing from blocked to ready"));
    QCOMPARE(west->text(BlockWidget::ProgressColumn), QStringLiteral("In progress"));

    // In progress: the same stamps change nothing; a newly sent command does, and clears marks.
    answer({singleReady});
    QCOMPARE(west->text(BlockWidget::StatusColumn),
             QStringLiteral("Status changing from ready to blocked"));
    QCOMPARE(west->checkState(BlockWidget::BlockColumn), Qt::Checked);
    // The sent stamp moves from 5 March 14:07:09 to 6 March 11:00:00, which ends the progress. The
    // value tag is now "1" where it was "0", so the row reads "Blocked" and not "Ready".
    answer({record("12", {"0", "1", none, "20240306110000", err, err, err, err, err, err, err, err,
                          err, err})});
    QCOMPARE(west->text(BlockWidget::StatusColumn), QStringLiteral("Blocked"));
    QCOMPARE(west->text(BlockWidget::LastSentColumn), QStringLiteral("06-03-2024 11:00:00"));
    QCOMPARE(west->checkState(BlockWidget::BlockColumn), Qt::Unchecked);
}

void tst_BlockWidget::withoutTheRightNothingIsMarkedOrSentAndTheUserIsTold()
{
    const QString refusal = QStringLiteral("You may view the block state of the stations, but "
                                           "you have no right to block or unblock them.");
    ScriptedPrompter prompter;
    // Replaces the write level from init() by 1, which lets the user look but not mark.
    m_bench->store.user().setPrivilege(blockRight, 1);
    makeWidget();
    answer({singleReady});
    QTreeWidgetItem *west = station(QStringLiteral("12"));
    m_bench->log.clear();

    m_widget->findChild<QPushButton *>(QStringLiteral("pbBlock"))->click();
    QCOMPARE(west->checkState(BlockWidget::BlockColumn), Qt::Unchecked);
    // A tick by hand does not stay.
    west->setCheckState(BlockWidget::BlockColumn, Qt::Checked);
    QCOMPARE(west->checkState(BlockWidget::BlockColumn), Qt::Unchecked);
    m_widget->findChild<QPushButton *>(QStringLiteral("enrollButton"))->click();

    // Not even the closing "update:-1" of a normal enroll is logged.
    QCOMPARE(m_bench->log, QStringList());
    // One message for each attempt: the block button, the tick by hand and the enroll button.
    QCOMPARE(prompter.messages(), (QStringList{refusal, refusal, refusal}));
    QCOMPARE(west->text(BlockWidget::StatusColumn), QStringLiteral("Ready"));
}

void tst_BlockWidget::stationsWithoutTheRightKeepTheirMarks()
{
    ScriptedPrompter prompter;
    // The marks are set while the user still holds the right, since a later tick would be taken
    // back at once.
    const auto [west, east] = westToBlockEastToUnblock();
    // With rights through groups, East lies in no group that grants them.
    constexpr int blocker = 4;
    // The right now comes from a chain: account type 4 grants write on 11, group 1 gives this user
    // type 4, and the group holds station 12 alone. Station 40 is thereby left without the right
    // once rights through groups are switched on.
    UserAccountType type;
    type.setNumber(blocker);
    type.setPrivilege(blockRight, write);
    m_bench->store.setAccountTypes({{blocker, type}});
    GroupRecord group;
    group.id = 1;
    group.stations = {12};
    group.userAccountTypes.insert(m_bench->store.user().id(), blocker);
    m_bench->store.setGroupMap({{group.id, group}});
    m_bench->store.setStationGroupRights(true);
    m_bench->log.clear();

    m_widget->findChild<QPushButton *>(QStringLiteral("enrollButton"))->click();

    QCOMPARE(m_bench->log, (QStringList{QStringLiteral("sendSetpoint:R1,1,,,,11,12"),
                                        QStringLiteral("sendSetpoint:L120022,1,,,,11,12"),
                                        QStringLiteral("update:-1")}));
    QCOMPARE(prompter.messages(),
             QStringList{QStringLiteral("You have no right to block or unblock these stations; "
                                        "nothing was sent to them:\n004 East")});
    // The refused row keeps its mark and shows no progress, while West was sent in the same click.
    QCOMPARE(east->checkState(BlockWidget::UnblockColumn), Qt::Checked);
    QCOMPARE(east->text(BlockWidget::ProgressColumn), QString());
}

QTEST_MAIN(tst_BlockWidget)
#include "tst_blockwidget.moc"
