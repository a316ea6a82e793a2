// Copyright (c) Vistrel developers
#include "alarms/alarmpriowidget.h"

#include "accesslevels.h"
#include "alarmbench.h"
#include "alarmwindowtest.h"
#include "alarms/alarmpriomodel.h"
#include "answerslots.h"
#include "core/clock.h"
#include "net/tcpclient.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;
using PrioColumn = AlarmPrioModel::Column;

namespace {

using accesslevel::write;
// The privilege numbers the window asks for; missingRightsSendNothing takes them away one at a
// time.
constexpr int priorities = 23;
constexpr int connection = 13;
const QMap<int, int> prioRights = {{priorities, write}, {connection, write}};
// Unpadded, as the requests carry it. The line variables in setLine name the same station with
// three digits, 007.
const QString station = QStringLiteral("7");

/// An answer 195: the header fields, then the records.
QByteArray priorityAnswer(int status, int follow, const QList<QByteArray> &records)
{
    // The status is the second header field and the follow flag the fourth: status 2 without
    // records gives "1;2;0;0".
    QByteArray text = "1;" + QByteArray::number(status) + ";0;" + QByteArray::number(follow);
    for (const QByteArray &record : records)
        text += ';' + record;
    return text;
}

QByteArray point(const QByteArray &reference, const QByteArray &code, const QByteArray &item)
{
    // For 701, A and NIV this gives "701|1|Alarm 701|A||Description 701|NIV|1". The fifth field
    // stays empty.
    return reference + "|" + reference.right(1) + "|Alarm " + reference + '|' + code +
           "||Description " + reference + '|' + item + "|1";
}

// Q is none of the five codes A, B, C, D and H, so the middle alarm shows in each test what
// becomes of an unknown code.
const QList<QByteArray> threePoints = {point("701", "A", "NIV"), point("702", "Q", "DEUR"),
                                       point("703", "C", "COMM")};

} // namespace

// The bench, the prompter and the window pointer are not declared here; they come from the base
// template. A test usually calls filledWindow(), delivers more answers through deliver(), and then
// checks the model, the boxes in the view and the requests the server received. Dialogs are
// answered by the prompter, so answers must be queued before the step that opens one.
class tst_AlarmPrioWidget : public QObject, AlarmWindowTest<AlarmPrioWidget>
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void offersTheAnswerSlotsOfTheCatalogue();
    void asksForNamesThenPrioritiesAndBuildsTheTable();
    void renamesOnlyTheFiveCodes_data();
    void renamesOnlyTheFiveCodes();
    void keepsUnsentChangesAndFollowsASend();
    void showsSendErrors_data();
    void showsSendErrors();
    void answersASendWithItsBox_data();
    void answersASendWithItsBox();
    void buttonsFollowTheConnection_data();
    void buttonsFollowTheConnection();
    void showsTheLineStateBeforeTheFirstTick();
    void descriptionReachesTheTableEdge_data();
    void descriptionReachesTheTableEdge();
    void asksForThePrioritiesEveryTenthTick();
    void sendsOneClosingRequest_data();
    void sendsOneClosingRequest();
    void contextMenuSetsTheSelectedRows();
    void comparesWithAStoredList();
    void listsStoredListNames_data();
    void listsStoredListNames();
    void storesTheTableAsAList_data();
    void storesTheTableAsAList();
    void missingRightsSendNothing();
    void printsThePriorityNames();
    void iconSizeLeavesTheSaveButton();

private:
    AlarmPrioWidget *makeWindow(const QMap<int, int> &rights = prioRights);
    void deliver(quint16 number, const QByteArray &payload);
    /// The window after the names and a first answer of three alarms.
    AlarmPrioWidget *filledWindow(const QMap<int, int> &rights = prioRights, int follow = 0);
    /// The arguments of the requests 194 so far.
    QStringList priorityRequests();
    void setLine(const char *state, const char *request);
    QStringList codes() const;
    QComboBox *box(int row) const;

};

void tst_AlarmPrioWidget::init()
{
    // The clock stands at 14:05:09 on 3 March 2026. The numbers are the requests this window
    // sends.
    startBench(QDateTime(QDate(2026, 3, 3), QTime(14, 5, 9)), {312, 194, 196, 333, 335, 337});
    // The station must be in the store before a window for it is made.
    m_bench->addStation(7, QStringLiteral("Havenweg"), 4, QStringLiteral("Riolering"));
    QVERIFY(m_bench->connectLink());
}

void tst_AlarmPrioWidget::cleanup()
{
    closeWindow();
}

AlarmPrioWidget *tst_AlarmPrioWidget::makeWindow(const QMap<int, int> &rights)
{
    // The rights come before the window, so that it is built under them.
    m_bench->logOn(rights);
    m_window = new AlarmPrioWidget(m_bench->client, &m_bench->store, station, 0, &m_bench->host);
    // Checks the model's signals and indexes on each change for as long as the window lives, and
    // reports a breach as a failure of the running test. The window owns it.
    new QAbstractItemModelTester(m_window->model(),
                                 QAbstractItemModelTester::FailureReportingMode::QtTest, m_window);
    return m_window;
}

// Sends an answer through the link, as the server would, so reading the frame is part of what is
// tested.
void tst_AlarmPrioWidget::deliver(quint16 number, const QByteArray &payload)
{
    // The frame must carry a reference of this window, otherwise the client could not match it to
    // the window.
    const qint16 reference = m_bench->client->lowestReference(m_window);
    // Answer 197 is a single string. The others used here have a 16-bit zero in front and the
    // payload as bytes.
    const QByteArray frame = number == 197 ? FrameWriter::frame(number, reference,
                                                                QString::fromLatin1(payload))
                                           : FrameWriter::frame(number, reference, qint16(0),
                                                                payload);
    QVERIFY(m_bench->deliver({frame}));
}

AlarmPrioWidget *tst_AlarmPrioWidget::filledWindow(const QMap<int, int> &rights, int follow)
{
    makeWindow(rights);
    // The names come first: they make the window ask for the priorities, and the boxes then show
    // them.
    deliver(313, "A|Hoog;B|Geen;C|Laagst;D|Laag;H|Inactief");
    deliver(195, priorityAnswer(0, follow, threePoints));
    return m_window;
}

QStringList tst_AlarmPrioWidget::priorityRequests()
{
    // Requests still on their way would be missing from the list, so the link is emptied first.
    m_bench->sync();
    QStringList arguments;
    for (const ReceivedRequest &request : m_bench->requests(194)) {
        wire::FrameReader reader = request.reader();
        // Two leading 16-bit numbers are read to get at the station and the argument behind them.
        // Requests for another station are left out.
        reader.readInt16();
        reader.readInt16();
        if (reader.readString() == station)
            arguments.append(reader.readString());
    }
    return arguments;
}

void tst_AlarmPrioWidget::setLine(const char *state, const char *request)
{
    // Both line variables are set before the window looks at them once, so it does not see a
    // half-changed line. updateStatusInfo() also counts as one tick towards the periodic request.
    m_bench->store.processSubscription(QStringLiteral("COM.007.STAT"), QStringLiteral("L70015"),
                                       QLatin1String(state));
    m_bench->store.processSubscription(QStringLiteral("COM.007.AVB"), QStringLiteral("L70012"),
                                       QLatin1String(request));
    m_window->updateStatusInfo();
}

QStringList tst_AlarmPrioWidget::codes() const
{
    QStringList list;
    // Rows here are those of the model, in the order of the answer, whatever the sorting of the
    // view.
    for (int row = 0; row < m_window->model()->rowCount(); ++row)
        list.append(m_window->model()->point(row).code);
    return list;
}

QComboBox *tst_AlarmPrioWidget::box(int row) const
{
    QTableView *view = m_window->tableView();
    // Rows here are those of the view, so after sorting box(0) need not belong to the first entry
    // of codes(). The result is null when the cell holds no combo box.
    return qobject_cast<QComboBox *>(
        view->indexWidget(view->model()->index(row, PrioColumn::PriorityColumn)));
}

void tst_AlarmPrioWidget::offersTheAnswerSlotsOfTheCatalogue()
{
    // Looks at the class's meta object, so no window is needed. The result lists the slots not
    // found and must be empty.
    QCOMPARE(missingAnswerSlots(AlarmPrioWidget::staticMetaObject, {195, 197, 313, 334, 336}),
             QStringList());
}

void tst_AlarmPrioWidget::asksForNamesThenPrioritiesAndBuildsTheTable()
{
    makeWindow();
    QVERIFY(m_bench->sync());
    const qint16 reference = m_bench->client->lowestReference(m_window);
    // On opening, the window asks for the names and for the stored lists of station 7. The request
    // for priorities waits until the names have come, so the next check expects none.
    QCOMPARE(m_bench->requests(312).first().frame, FrameWriter::frame(312, reference, qint16(-1)));
    QCOMPARE(m_bench->requests(333).first().frame, FrameWriter::frame(333, reference, quint16(7)));
    QCOMPARE(priorityRequests(), QStringList());

    deliver(313, "A|Hoog");
    QCOMPARE(priorityRequests(), QStringList{QStringLiteral("*")});
    // An answer without alarms leaves the table empty; the next one builds it.
    deliver(195, priorityAnswer(0, 0, {}));
    QCOMPARE(m_window->model()->rowCount(), 0);
    deliver(195, priorityAnswer(0, 0, threePoints));

    QCOMPARE(m_window->model()->rowCount(), 3);
    // An unknown code stays as it came, shown as it is; every box shows its row's name and
    // holds the codes in order.
    QCOMPARE(codes(), (strings({"A", "Q", "C"})));
    QCOMPARE(box(0)->currentText(), QStringLiteral("Hoog"));
    QCOMPARE(box(1)->currentText(), QStringLiteral("Q"));
    // Q is added to the five codes in its own row's box, giving six entries; a row with a known
    // code keeps five.
    QCOMPARE(box(1)->count(), 6);
    QCOMPARE(box(2)->count(), 5);
    QVERIFY(box(2)->isEnabled());
    QTableView *view = m_window->tableView();
    for (const int column : {3, 4, 6, 7})
        QVERIFY2(view->isColumnHidden(column), qPrintable(QString::number(column)));
    QCOMPARE(view->verticalHeader()->sectionSize(0), 22);
    QCOMPARE(view->model()->index(0, PrioColumn::NumberColumn).data(Qt::UserRole).toString(),
             QStringLiteral("701"));
    // The host is not shown here, so isVisible() would be false for all children; isVisibleTo()
    // tells whether the label would show along with the window.
    QVERIFY(child<QLabel>(m_window, "Verbinding")->isVisibleTo(m_window));
}

void tst_AlarmPrioWidget::renamesOnlyTheFiveCodes_data()
{
    QTest::addColumn<QByteArray>("names");
    QTest::addColumn<QStringList>("expected");
    // A takes its new name, X is not one of the five and is ignored, and an empty name leaves B
    // with its built-in one.
    QTest::newRow("new A, unknown X, empty B")
        << QByteArray("A|Nieuw;X|Iets;B|") << strings({"Nieuw", "No urgency (B)"});
    // Without a bar the code serves as its own name, and A, which the answer does not mention,
    // keeps its built-in one.
    QTest::newRow("C without a name") << QByteArray("C") << strings({"High urgency (A)", "C"});
}

void tst_AlarmPrioWidget::renamesOnlyTheFiveCodes()
{
    QFETCH(QByteArray, names);
    QFETCH(QStringList, expected);
    makeWindow();
    deliver(313, names);
    const AlarmPrioModel *model = m_window->model();
    // One row looks at C, the other at B; the expected text tells which code to ask for.
    const QString second = expected.at(1) == QLatin1String("C") ? model->nameOf(QStringLiteral("C"))
                                                                 : model->nameOf(QStringLiteral("B"));
    QCOMPARE((QStringList{model->nameOf(QStringLiteral("A")), second}), expected);
    // Neither X in the first row nor the short answer in the second may change the number of
    // codes, and the menu has one action for each.
    QCOMPARE(model->priorityNames().size(), 5);
    QCOMPARE(m_window->contextMenu()->actions().size(), 5);
}

void tst_AlarmPrioWidget::keepsUnsentChangesAndFollowsASend()
{
    filledWindow();
    // The boxes hold the names as text and the codes as data, so the search is by code. The change
    // reaches the model at once, not at the next send.
    box(0)->setCurrentIndex(box(0)->findData(QStringLiteral("D")));
    // Q is none of the five codes: it is shown and sent as the server has it.
    QCOMPARE(codes(), (strings({"D", "Q", "C"})));
    QCOMPARE(box(1)->currentText(), QStringLiteral("Q"));
    // The periodic answers leave the rows alone, also one with status 0 and other codes.
    for (int tick = 0; tick < 2 * AlarmPrioWidget::ticksPerRequest; ++tick)
        m_window->updateStatusInfo();
    // Nothing has been sent yet, so even a finished answer with A for 701 must not undo the user's
    // D.
    deliver(195, priorityAnswer(0, 0, {point("701", "A", "NIV")}));
    QCOMPARE(codes(), (strings({"D", "Q", "C"})));

    child<QPushButton>(m_window, "sendButton")->click();
    QVERIFY(m_bench->sync());
    const qint16 reference = m_bench->client->lowestReference(m_window);
    QCOMPARE(m_bench->requests(196).size(), 1);
    // The list starts with the station, followed by reference and code for each row, changed or
    // not.
    QCOMPARE(
        m_bench->requests(196).first().frame,
        FrameWriter::frame(196, reference, quint16(5), strings({"7", "701|D", "702|Q", "703|C"})));

    auto *pending = child<QLabel>(m_window, "SltTRI");
    auto *sent = child<QLabel>(m_window, "SltVerzonden");
    // The server holds H for 702, where the table has Q. That difference shows below when the
    // table starts to follow the server.
    const QList<QByteArray> serverCodes = {point("701", "D", "NIV"), point("702", "H", "DEUR"),
                                           point("703", "C", "COMM")};
    // Status 2 means the send is still being handled: the pending label shows and the codes stay,
    // also when the answer is repeated.
    for (int answer = 0; answer < 2; ++answer) {
        deliver(195, priorityAnswer(2, 0, serverCodes));
        QVERIFY(pending->isVisibleTo(m_window));
        QVERIFY(!sent->isVisibleTo(m_window));
        QCOMPARE(codes(), (strings({"D", "Q", "C"})));
    }
    // The first status 0 after a send ends the wait, and the table now takes over the server's
    // codes: Q becomes H, in the model and in the box.
    deliver(195, priorityAnswer(0, 0, serverCodes));
    QVERIFY(!pending->isVisibleTo(m_window));
    QVERIFY(sent->isVisibleTo(m_window));
    QCOMPARE(codes(), (strings({"D", "H", "C"})));
    QCOMPARE(box(1)->currentData().toString(), QStringLiteral("H"));
}

void tst_AlarmPrioWidget::showsSendErrors_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("numberShown");
    // Below -1000 the rest is the number of the alarm that failed: -1005 gives 5. Small negative
    // values such as -3 have no number to show.
    QTest::newRow("alarm 5") << -1005 << true;
    QTest::newRow("general") << -3 << false;
}

void tst_AlarmPrioWidget::showsSendErrors()
{
    QFETCH(int, status);
    QFETCH(bool, numberShown);
    filledWindow();
    deliver(195, priorityAnswer(status, 0, {}));
    auto *error = child<QLabel>(m_window, "SltError");
    auto *number = child<QLabel>(m_window, "SltErrorText");
    QVERIFY(error->isVisibleTo(m_window));
    QCOMPARE(number->isVisibleTo(m_window), numberShown);
    if (numberShown)
        QCOMPARE(number->text(), QStringLiteral("Alarmnumber: 5"));
    // The next answer with status 0 takes both error labels away again.
    deliver(195, priorityAnswer(0, 0, {}));
    QVERIFY(!error->isVisibleTo(m_window));
    QVERIFY(!number->isVisibleTo(m_window));
}

void tst_AlarmPrioWidget::answersASendWithItsBox_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("no changes") << QByteArray("1") << "information"
                                << "No changes in alarmpriorities";
    QTest::newRow("changed") << QByteArray("2") << "information" << "Alarmpriorities changed";
    QTest::newRow("error") << QByteArray("0") << "critical"
                           << "General error while saving alarmpriorities";
    // A status without a message of its own opens no box.
    QTest::newRow("later status") << QByteArray("3") << QString() << QString();
}

void tst_AlarmPrioWidget::answersASendWithItsBox()
{
    QFETCH(QByteArray, status);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    makeWindow();
    deliver(197, status);
    if (text.isEmpty()) {
        QCOMPARE(m_prompter->questions().size(), 0);
        return;
    }
    // The box may open after the answer has been delivered, so the check is repeated until it
    // appears or the time runs out.
    QTRY_COMPARE(m_prompter->messages(), QStringList{text});
    const QList<ScriptedPrompter::Question> &questions = m_prompter->questions();
    QCOMPARE(questions.first().title, QStringLiteral("Vistrel"));
    Q_UNUSED(kind)
}

// Three rules meet in these rows. Calling is possible unless the request variable is 1.
// Disconnecting is possible unless the state is 0, 99 or missing. Sending follows the same states
// as disconnecting, but only where the answer says to follow the line and the station has an extra
// info number above 0; otherwise it stays possible.
void tst_AlarmPrioWidget::buttonsFollowTheConnection_data()
{
    QTest::addColumn<int>("follow");
    QTest::addColumn<int>("extraInfo");
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("disconnect");
    QTest::addColumn<bool>("send");
    QTest::addColumn<bool>("call");
    QTest::newRow("following, disconnected") << 1 << 1 << QByteArray("0") << QByteArray("0")
                                             << "Disconnected" << false << false << true;
    QTest::newRow("following, connected") << 1 << 1 << QByteArray("3") << QByteArray("1")
                                          << "Connected" << true << true << false;
    // State 7 has no text of its own and reads "Disconnected", yet it counts as a line in use for
    // the buttons.
    QTest::newRow("following, state 7") << 1 << 1 << QByteArray("7") << QByteArray("0")
                                        << "Disconnected" << true << true << true;
    QTest::newRow("following, passive") << 1 << 1 << QByteArray("99") << QByteArray("0")
                                        << "Connected (passive)" << false << false << true;
    // An empty state here means that the variables are never set, not that they are set to an
    // empty text.
    QTest::newRow("following, no data") << 1 << 1 << QByteArray() << QByteArray()
                                        << "Disconnected" << false << false << true;
    QTest::newRow("not following") << 0 << 1 << QByteArray("0") << QByteArray("0")
                                   << "Disconnected" << false << true << true;
    // With extra info number 0 the call button is hidden, though it is still enabled.
    QTest::newRow("station not called") << 1 << 0 << QByteArray("0") << QByteArray("0")
                                        << "Disconnected" << false << true << true;
    QTest::newRow("updating") << 1 << 1 << QByteArray("2") << QByteArray("0") << "Updating"
                              << true << true << true;
    QTest::newRow("disconnecting") << 1 << 1 << QByteArray("5") << QByteArray("0")
                                   << "Disconnecting" << true << true << true;
}

void tst_AlarmPrioWidget::buttonsFollowTheConnection()
{
    QFETCH(int, follow);
    QFETCH(int, extraInfo);
    QFETCH(QByteArray, state);
    QFETCH(QByteArray, request);
    QFETCH(QString, text);
    QFETCH(bool, disconnect);
    QFETCH(bool, send);
    QFETCH(bool, call);
    // Set before the window is made, because the station's number decides whether the call button
    // shows.
    m_bench->store.station(station).setExtraInfoNumber(extraInfo);
    filledWindow(prioRights, follow);
    QCOMPARE(child<QPushButton>(m_window, "belKnop")->isVisibleTo(m_window), extraInfo > 0);
    if (!state.isEmpty())
        setLine(state.constData(), request.constData());
    else
        m_window->updateStatusInfo();
    QCOMPARE(child<QLabel>(m_window, "Verbinding")->text(), text);
    QCOMPARE(child<QPushButton>(m_window, "verbreekKnop")->isEnabled(), disconnect);
    QCOMPARE(child<QPushButton>(m_window, "sendButton")->isEnabled(), send);
    QCOMPARE(child<QPushButton>(m_window, "belKnop")->isEnabled(), call);
}

void tst_AlarmPrioWidget::showsTheLineStateBeforeTheFirstTick()
{
    // The state is already in the store when the window opens. There is no call of
    // updateStatusInfo() here, so the text and the buttons must come from the filling of the
    // window itself.
    m_bench->store.processSubscription(QStringLiteral("COM.007.STAT"), QStringLiteral("L70015"),
                                       QStringLiteral("3"));
    filledWindow();
    QCOMPARE(child<QLabel>(m_window, "Verbinding")->text(), QStringLiteral("Connected"));
    QVERIFY(child<QPushButton>(m_window, "verbreekKnop")->isEnabled());
}

void tst_AlarmPrioWidget::descriptionReachesTheTableEdge_data()
{
    QTest::addColumn<bool>("compared");
    QTest::newRow("own priorities") << false;
    QTest::newRow("compared with a stored list") << true;
}

void tst_AlarmPrioWidget::descriptionReachesTheTableEdge()
{
    QFETCH(bool, compared);
    makeWindow();
    // Column widths are worked out for real here, so the host needs a size and must be on screen.
    m_bench->host.resize(1200, 400);
    m_window->resize(m_bench->host.size());
    m_bench->host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_bench->host));
    deliver(313, "A|Hoog;B|Geen;C|Laagst;D|Laag;H|Inactief");
    deliver(195, priorityAnswer(0, 0, threePoints));
    if (compared) {
        deliver(334, "Winter");
        // Entry 0 is the empty one, so 1 is Winter. Choosing it brings in the stored column, which
        // takes space from the description.
        child<QComboBox>(m_window, "alarmprioLijsten")->setCurrentIndex(1);
        deliver(336, "NIV|1|4;DEUR|1|2");
    }
    QTableView *view = m_window->tableView();
    const QHeaderView *header = view->horizontalHeader();
    const int description = PrioColumn::DescriptionColumn;
    // Start plus width of the description is its right edge. The widths may settle after the last
    // event, hence the repeated check.
    QTRY_COMPARE(header->sectionViewportPosition(description) + header->sectionSize(description),
                 view->viewport()->width());
}

void tst_AlarmPrioWidget::asksForThePrioritiesEveryTenthTick()
{
    // The names are not delivered, so any request for priorities can come from the ticks alone.
    // The loop starts at 1 and makes one call fewer than ticksPerRequest; the call after it is the
    // one that sends.
    makeWindow();
    for (int tick = 1; tick < AlarmPrioWidget::ticksPerRequest; ++tick)
        m_window->updateStatusInfo();
    QCOMPARE(priorityRequests(), QStringList());
    m_window->updateStatusInfo();
    QCOMPARE(priorityRequests(), QStringList{QStringLiteral("*")});
}

// The argument tells whether the line may be dropped: after a call the user is asked, and Yes
// gives "1;", No "0;". A window deleted without being closed cannot ask and sends "1;" after a
// call. Without a call it is "0;" both ways.
void tst_AlarmPrioWidget::sendsOneClosingRequest_data()
{
    QTest::addColumn<bool>("called");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("argument");
    QTest::newRow("called, Yes") << true << int(QMessageBox::Yes) << true << "1;";
    QTest::newRow("called, No") << true << int(QMessageBox::No) << true << "0;";
    QTest::newRow("not called") << false << 0 << true << "0;";
    QTest::newRow("called, deleted unclosed") << true << 0 << false << "1;";
    QTest::newRow("deleted unclosed") << false << 0 << false << "0;";
}

void tst_AlarmPrioWidget::sendsOneClosingRequest()
{
    QFETCH(bool, called);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QString, argument);
    makeWindow();
    if (called) {
        // The call button works on a line that is not requested, so the variables are set to 0
        // before the call.
        setLine("0", "0");
        m_window->BelKnop(true);
    }
    // Queued before close(), which opens the question itself.
    if (answer)
        m_prompter->answerDialog(answer);
    if (closed) {
        QVERIFY(m_window->close());
        // The closed window is deleted later, by the event loop; the pointer turns null when that
        // has happened.
        QTRY_VERIFY(!m_window);
    } else {
        delete m_window;
    }
    // Comparing the whole list shows that closing and then deleting the window does not send the
    // request twice.
    QCOMPARE(priorityRequests(), QStringList{argument});
    QCOMPARE(m_prompter->questions().size(), called && closed ? 1 : 0);
}

void tst_AlarmPrioWidget::contextMenuSetsTheSelectedRows()
{
    filledWindow();
    QTableView *view = m_window->tableView();
    QCOMPARE(view->contextMenuPolicy(), Qt::CustomContextMenu);
    QStringList texts;
    // The runner takes the place of showing the menu, which would otherwise wait for a click. It
    // reads the actions and triggers one while the menu exists.
    m_window->setMenuRunner([&](QMenu &menu, const QPoint &) {
        for (QAction *action : menu.actions())
            texts.append(action->text());
        view->selectRow(0);
        // Adds row 2 to the selected row 0. Selecting it with selectRow() would drop the first.
        view->selectionModel()->select(view->model()->index(2, 1),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The actions stand in the order A, B, C, D, H, so 3 sets D. Row 1 is not selected and
        // keeps its Q.
        menu.actions().at(3)->trigger();
    });
    emit view->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(texts.first(), QStringLiteral("Set to Hoog"));
    QCOMPARE(texts.size(), 5);
    QCOMPARE(codes(), (strings({"D", "Q", "D"})));
}

void tst_AlarmPrioWidget::comparesWithAStoredList()
{
    filledWindow();
    deliver(334, "Winter;Zomer");
    QComboBox *lists = child<QComboBox>(m_window, "alarmprioLijsten");
    lists->setCurrentIndex(1);
    QVERIFY(m_bench->sync());
    const qint16 reference = m_bench->client->lowestReference(m_window);
    QCOMPARE(m_bench->requests(335).last().frame,
             FrameWriter::frame(335, reference, quint16(7), QStringLiteral("Winter")));
    QTableView *view = m_window->tableView();
    // The column appears on choosing a list, before its contents have come.
    QVERIFY(!view->isColumnHidden(PrioColumn::StoredColumn));
    // NIV holds A (same), DEUR holds C against B, COMM a level that is no digit (H); GONE names
    // no alarm of the table.
    deliver(336, "NIV|1|4;DEUR|1|2;COMM|1|x;GONE|1|3");
    // Gives the stored name and whether the cell is red. The row is one of the view, so after
    // sorting the numbers mean other alarms. As the answer shows, level 4 stands for A and 2 for
    // C.
    const auto stored = [&](int row) {
        const QModelIndex index = view->model()->index(row, PrioColumn::StoredColumn);
        return qMakePair(index.data().toString(),
                         index.data(Qt::BackgroundRole).value<QColor>() == QColor(255, 0, 0));
    };
    QCOMPARE(stored(0), qMakePair(QStringLiteral("Hoog"), false));
    QCOMPARE(stored(1), qMakePair(QStringLiteral("Laagst"), true));
    QCOMPARE(stored(2), qMakePair(QStringLiteral("Inactief"), true));

    // Sorted, each red cell stays with its alarm; a box set to the stored code clears it.
    view->sortByColumn(PrioColumn::AlarmColumn, Qt::DescendingOrder);
    // In descending order 703 comes first and 701 last, while 702 stays in the middle, so box(1)
    // below is still the one for DEUR.
    QCOMPARE(view->model()->index(0, PrioColumn::NumberColumn).data(Qt::UserRole).toString(),
             QStringLiteral("703"));
    QCOMPARE(stored(2), qMakePair(QStringLiteral("Hoog"), false));
    QComboBox *deur = box(1);
    deur->setCurrentIndex(deur->findData(QStringLiteral("C")));
    QCOMPARE(stored(1), qMakePair(QStringLiteral("Laagst"), false));
    QCOMPARE(stored(0), qMakePair(QStringLiteral("Inactief"), true));

    // A list that does not name an alarm leaves what the last one showed.
    lists->setCurrentIndex(2);
    // Level 1 is D, which differs from the A of alarm 701, so its cell turns red.
    deliver(336, "NIV|1|1");
    QCOMPARE(stored(2), qMakePair(QStringLiteral("Laag"), true));
    QCOMPARE(stored(0), qMakePair(QStringLiteral("Inactief"), true));

    // The empty entry ends the comparison: the column is hidden and its texts and colours are
    // cleared, so nothing old shows when a list is chosen later.
    lists->setCurrentIndex(0);
    QVERIFY(view->isColumnHidden(PrioColumn::StoredColumn));
    for (int row = 0; row < 3; ++row)
        QCOMPARE(stored(row), qMakePair(QString(), false));
    QVERIFY(m_bench->sync());
    // Winter and Zomer each caused one request; going back to the empty entry caused none.
    QCOMPARE(m_bench->requests(335).size(), 2);
}

void tst_AlarmPrioWidget::listsStoredListNames_data()
{
    QTest::addColumn<QByteArray>("names");
    QTest::addColumn<QStringList>("entries");
    // Empty names are dropped, but the empty entry at the top is the window's own and stays, also
    // without any lists.
    QTest::newRow("a;;b") << QByteArray("a;;b") << strings({"", "a", "b"});
    QTest::newRow("none") << QByteArray() << strings({""});
}

void tst_AlarmPrioWidget::listsStoredListNames()
{
    QFETCH(QByteArray, names);
    QFETCH(QStringList, entries);
    filledWindow();
    deliver(334, names);
    QComboBox *lists = child<QComboBox>(m_window, "alarmprioLijsten");
    QStringList shown;
    for (int i = 0; i < lists->count(); ++i)
        shown.append(lists->itemText(i));
    QCOMPARE(shown, entries);
    // With just the empty entry there is nothing to choose, so the box is disabled.
    QCOMPARE(lists->isEnabled(), entries.size() > 1);
    // Filling the box must not count as choosing a list.
    QVERIFY(m_window->tableView()->isColumnHidden(PrioColumn::StoredColumn));
}

// Before saving, the box has two entries, the empty one and Winter. A new name makes it three;
// replacing Winter, refusing or cancelling leaves it at two. A 0 for replace means that no answer
// to a second question is queued.
void tst_AlarmPrioWidget::storesTheTableAsAList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("replace");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("refused");
    QTest::newRow("proposed") << "AlarmPriolist_2026-03-03 140509" << 0 << true << 3 << false;
    QTest::newRow("new name") << "Zomer" << 0 << true << 3 << false;
    // The two bytes are one letter in UTF-8, and one that Latin-1 has, so the name is accepted.
    QTest::newRow("Latin-1 and brackets")
        << QString::fromUtf8("Zomer (caf\xc3\xa9)") << 0 << true << 3 << false;
    QTest::newRow("existing, Yes") << "Winter" << int(QMessageBox::Yes) << true << 2 << false;
    QTest::newRow("existing, No") << "Winter" << int(QMessageBox::No) << false << 2 << false;
    // A null text stands for a cancelled question, an empty one for a question confirmed without a
    // name. Neither sends anything, and neither is reported as a refused name.
    QTest::newRow("cancelled") << QString() << 0 << false << 2 << false;
    QTest::newRow("empty") << QStringLiteral("") << 0 << false << 2 << false;
    // Refused by name: as a separator of the list of lists, a path, or what Latin-1 lacks.
    for (const char *bad : {"a/b", "a\\b", "..", "a;b", "a|b", "a\tb", "Zomer \xc5\x81"})
        QTest::newRow(bad) << QString::fromUtf8(bad) << 0 << false << 2 << true;
}

void tst_AlarmPrioWidget::storesTheTableAsAList()
{
    QFETCH(QString, name);
    QFETCH(int, replace);
    QFETCH(bool, sent);
    QFETCH(int, entries);
    QFETCH(bool, refused);
    filledWindow();
    deliver(334, "Winter");
    // Tests for null and not for empty, because the empty name has to be typed in as an answer.
    if (!name.isNull())
        m_prompter->answerText(name);
    if (replace)
        m_prompter->answerDialog(replace);
    child<QPushButton>(m_window, "opslaanKnop")->click();

    QCOMPARE(m_prompter->questions().first().kind, QStringLiteral("text"));
    QCOMPARE(m_prompter->questions().first().title, QStringLiteral("Save alarm prio"));
    QVERIFY(m_bench->sync());
    const qint16 reference = m_bench->client->lowestReference(m_window);
    if (sent) {
        QCOMPARE(m_bench->requests(337).size(), 1);
        // The frame has the station as a number and the name, then the table with the station once
        // more in front. The unknown Q is stored as it stands.
        QCOMPARE(m_bench->requests(337).first().frame,
                 FrameWriter::frame(337, reference, quint16(7), name,
                                    strings({"7", "701|A", "702|Q", "703|C"})));
    } else {
        QCOMPARE(m_bench->requests(337).size(), 0);
    }
    // The window adds the new name itself; no new answer 334 is delivered here.
    QCOMPARE(child<QComboBox>(m_window, "alarmprioLijsten")->count(), entries);
    QCOMPARE(!m_prompter->messages().isEmpty() &&
                 m_prompter->messages().last().startsWith(QStringLiteral("Filename: ")),
             refused);
}

void tst_AlarmPrioWidget::missingRightsSendNothing()
{
    // Without privilege 23: nothing to change, no stored lists, no menu, no send.
    filledWindow({{connection, write}});
    QVERIFY(!child<QPushButton>(m_window, "sendButton")->isEnabled());
    QVERIFY(!child<QPushButton>(m_window, "opslaanKnop")->isEnabled());
    QVERIFY(!box(0)->isEnabled());
    QCOMPARE(m_window->tableView()->contextMenuPolicy(), Qt::CustomContextMenu);
    // A connected line must not bring the send button back when the right is missing.
    setLine("3", "0");
    QVERIFY(!child<QPushButton>(m_window, "sendButton")->isEnabled());
    // The slots are called directly, past the disabled buttons, so each has to check the right
    // itself.
    m_window->sendAlarmPriorities(true);
    m_window->setPriorityClicked(QStringLiteral("H"));
    m_window->opslaanSetpoints(true);
    QVERIFY(m_bench->sync());
    // Checked before the second window is made: that one has privilege 23 and asks for the stored
    // lists, which the bench would record too.
    QCOMPARE(m_bench->requests(333).size(), 0);
    QCOMPARE(m_bench->requests(196).size(), 0);
    QCOMPARE(m_bench->requests(337).size(), 0);
    QCOMPARE(codes(), (strings({"A", "Q", "C"})));
    // filledWindow() overwrites the pointer, so the first window has to go before the next is
    // made.
    delete m_window;

    // Without privilege 13: no line buttons, no store.
    filledWindow({{priorities, write}});
    for (const char *name : {"belKnop", "verbreekKnop", "opslaanKnop"})
        QVERIFY2(!child<QPushButton>(m_window, name)->isEnabled(), name);
    // With these values the call button would be enabled if the right were there, so it is the
    // right that holds it back. State 3 below does the same for the disconnect button.
    setLine("0", "0");
    QVERIFY(!child<QPushButton>(m_window, "belKnop")->isEnabled());
    m_window->BelKnop(true);
    setLine("3", "0");
    QVERIFY(!child<QPushButton>(m_window, "verbreekKnop")->isEnabled());
    m_window->VerbreekKnop(true);
    m_window->opslaanSetpoints(true);
    QVERIFY(m_bench->sync());
    // Calling and disconnecting would show up in the bench's log as a setpoint; neither may.
    QCOMPARE(m_bench->log.filter(QStringLiteral("sendSetpoint")), QStringList());
    QCOMPARE(m_bench->requests(337).size(), 0);
}

void tst_AlarmPrioWidget::printsThePriorityNames()
{
    filledWindow();
    QStringList names;
    QString kind;
    int columns = 0;
    // The function runs while the preview is open, the one moment at which the printed table
    // exists.
    m_prompter->answerDialog([&](QDialog &dialog) {
        kind = QString::fromLatin1(dialog.metaObject()->className());
        const auto widgets = QApplication::allWidgets();
        for (QWidget *widget : widgets) {
            auto *view = qobject_cast<QTableView *>(widget);
            // The printed table is a view without a parent but with a model, which sets it apart
            // from the window's own table.
            if (!view || view->parent() || !view->model())
                continue;
            const QAbstractItemModel *model = view->model();
            columns = model->columnCount();
            for (int row = 0; row < model->rowCount(); ++row)
                names.append(model->index(row, 2).data().toString());
        }
        // Returns the value of QDialog::Rejected, so the preview ends without being accepted.
        return 0;
    });
    child<QPushButton>(m_window, "printButton")->click();
    QCOMPARE(kind, QStringLiteral("TDPreviewDialog"));
    QCOMPARE(columns, 4); // the hidden columns stay off the paper
    // The code that is none of the five is printed as it stands.
    QCOMPARE(names, (strings({"Hoog", "Q", "Laagst"})));
}

void tst_AlarmPrioWidget::iconSizeLeavesTheSaveButton()
{
    makeWindow();
    // An empty size is not taken over: the send button keeps its 32 by 32.
    m_window->setIconSize(QSize(0, 0));
    QCOMPARE(child<QPushButton>(m_window, "sendButton")->iconSize(), QSize(32, 32));
    m_window->setIconSize(QSize(24, 24));
    QCOMPARE(child<QPushButton>(m_window, "belKnop")->iconSize(), QSize(24, 24));
    QCOMPARE(child<QPushButton>(m_window, "printButton")->iconSize(), QSize(24, 24));
    // The store button keeps its own size while the other buttons follow the setting.
    QCOMPARE(child<QPushButton>(m_window, "opslaanKnop")->iconSize(), QSize(32, 32));
}

QTEST_MAIN(tst_AlarmPrioWidget)
#include "tst_alarmpriowidget.moc"
