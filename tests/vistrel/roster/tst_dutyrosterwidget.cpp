// Copyright (c) Vistrel developers
#include "roster/dutyrosterwidget.h"

#include "accesslevels.h"
#include "alarmbench.h"
#include "alarmwindowtest.h"
#include "answerslots.h"
#include "core/clock.h"
#include "keytyping.h"
#include "net/tcpclient.h"
#include "roster/rostertext.h"
#include "testtext.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {

// A Wednesday at 10:00. Half hour 20 of this day is byte 48 + 20 = 68 of a month text, and its
// week starts on Monday 31 January, in another month. Many expected values below depend on both,
// so moving this date means working them out again.
const QDateTime rosterNow(QDate(2011, 2, 2), QTime(10, 0));
constexpr int rosterPrivilege = 16;

// Builds one group record: slot, mode, 24 member places, a "0" and the name, 28 fields joined by
// "|". Places beyond the given members stay empty but keep their separators, so {3} gives "3"
// followed by 23 empty fields. Members past the 24th would be dropped silently.
QString groupLine(int slot, int mode, const QList<int> &members, const QString &name)
{
    QStringList fields{QString::number(slot), QString::number(mode)};
    for (int place = 0; place < 24; ++place)
        fields << (place < members.size() ? QString::number(members.at(place)) : QString());
    fields << s("0") << name;
    return fields.join(QLatin1Char('|'));
}

} // namespace

/// The roster of the tests: Noord (slot 1, by person: Jan 1, Piet 2, ";" member 59, "G"
/// member 71), Zuid (slot 2, by group: Jan, Piet), Kantoor (slot 3, always active, Kees 3).
struct RosterFixture
{
    // The records are separated by ";" and the last one is just "12", a slot number with no
    // further fields. The window must still make an entry of it: the tests expect slot 12 to be
    // named "No access" and to have code 1012.
    QByteArray groups = (groupLine(1, 1, {1, 2, 59, 71}, s("Noord")) + s(";") +
                         groupLine(2, 2, {1, 2}, s("Zuid")) + s(";") +
                         groupLine(3, 0, {3}, s("Kantoor")) + s(";12"))
                            .toLatin1();
    // Each record is user, member number, name. The user number links a member to his colour in
    // answer 214, while duties and group places use the member number: Jan is user 11 but member
    // 1.
    QByteArray members = "11|1|Jan;12|2|Piet;13|3|Kees;14|59|Semi;15|71|Gerrit";
    // Fields are marker, alarm code, urgency, TRUE action and FALSE action. An action of 1000 plus
    // a slot names a group, so 1001 is Noord and 1003 is Kantoor, and 0 names none. The "NA"
    // record is a row this user may not see into.
    QByteArray program = "OK|5|URG1|1001|0;OK|101|A5|1003|0;NA|7|B7|0|0";
    QByteArray codes;
    // One byte for each half hour of the month, holding the number of the member on duty, or 0 for
    // nobody. The byte of a moment is (day - 1) * 48 + hour * 2, plus 1 for the second half hour.
    QByteArray january = QByteArray(31 * 48, char(0));
    QByteArray february = QByteArray(28 * 48, char(0));

    RosterFixture()
    {
        // An alarm code record has 40 fields, so 39 separators. Only the fields 0 to 2 are filled
        // here, which lets savesAnAlarmCode check that the empty ones come back empty.
        QStringList code;
        for (int field = 0; field < 40; ++field)
            code << QString();
        code[0] = s("5");
        code[1] = s("5");
        code[2] = s("Pumps");
        codes = code.join(QLatin1Char('|')).toLatin1();
        // The value 59 is the character ";", the same one that separates the month texts in the
        // answer. A reader that simply split the answer at ";" would cut January short at byte 30
        // * 48 + 16 = 1456.
        january[30 * 48 + 16] = char(59); // 31 January 08:00, the ";" member
        february[0] = char(71);           // 1 February 00:00, the "G" member
        february[48 + 20] = char(1);      // 2 February 10:00, Jan
        february[48 + 21] = char(2);      // 2 February 10:30, Piet
    }
    // Noord gets January and February, Zuid gets the same February. The stated length is 1488 in
    // all three headers, although February holds 28 * 48 = 1344 bytes, so the window can't rely on
    // that number to find the end of a text.
    QByteArray monthTexts() const
    {
        return rostertext::monthUpload(s("201101"), 1, 1488, january) + ';' +
               rostertext::monthUpload(s("201102"), 1, 1488, february) + ';' +
               rostertext::monthUpload(s("201102"), 2, 1488, february);
    }
};

namespace {

// Returns the plain content of an upload made of reference, compression level and packed bytes.
// The values must be read in this order, as the reader moves on with each call. The bytes go
// through qUncompress whatever the level says, so they need the form that qCompress writes. The
// level is handed back only to a caller that passes a pointer.
QByteArray unpackedPayload(const ReceivedRequest &request, qint16 *compression = nullptr)
{
    wire::FrameReader reader = request.reader();
    reader.readInt16(); // widget reference
    const qint16 level = reader.readInt16();
    if (compression)
        *compression = level;
    return qUncompress(reader.readByteArray());
}

} // namespace

// Each test makes its window, usually fills it with loadTables, works it through its child widgets
// or public methods, and then checks both the tables kept in the window and the requests that
// reached the bench's server. The bench, clock, prompter and window pointer are not declared here
// but come from the base class.
class tst_DutyRosterWidget : public QObject, AlarmWindowTest<DutyRosterWidget>
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void offersEveryAnswerSlot();
    void asksForItsTables_data();
    void asksForItsTables();
    void fillsTablesFromTheAnswer_data();
    void fillsTablesFromTheAnswer();
    void drawsTheGroupOverview();
    void drawsOneGroupsRoster();
    void editsTheDayView();
    void theGridTakesNoTyping();
    void uploadsMonthTexts();
    void laysAPattern();
    void aPlanOverAnothersDutyAsksFirst();
    void sendsGroupsFromTheGroupList();
    void theGroupListsReturnAsksForANewGroupOrPressesTheFocusedButton();
    void sendsTheMemberDialogsGroup();
    void memberDialogOfAnActionAsksForItsSlot();
    void savesTheAlarmProgram();
    void savesAnAlarmCode();
    void sendsATestAlarm();
    void showsSaveAnswers();
    void withoutTheWriteBitNothingChanges();

private:
    DutyRosterWidget *makeWindow();
    void loadTables(qint16 compression = 0);
    // Looked up anew at each call, and only meaningful once makeWindow has set m_window. The
    // expected frames need it because the window's requests and answers carry this number first.
    qint16 reference() const { return m_bench->client->lowestReference(m_window); }
    // Finds a child by object name. findChild returns null for an unknown name or a wrong type,
    // and callers use the result unchecked, so renaming a widget in the window means renaming it
    // here as well.
    template<typename T>
    T *part(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }
    QTableWidget *grid() const { return part<QTableWidget>("tableWidget"); }
    // Syncs with the server before reading, so that requests just sent are counted. Reading does
    // not use the requests up: a later call returns the earlier ones too, which is why some tests
    // compare sizes before and after a step.
    QList<ReceivedRequest> sent(quint16 number)
    {
        m_bench->sync();
        return m_bench->requests(number);
    }

    // Qt Test runs all test functions on one object, so this fixture is shared between them. They
    // only read it; a test that changed it would change the expected values of those after it.
    RosterFixture m_fixture;
};

// Runs before each test function. The list holds the numbers of the nine requests the tests look
// at. The host's compression of 3 turns up again as qint16(3) in the expected frames, and the
// log-on gives read and write rights, which withoutTheWriteBitNothingChanges later replaces by a
// log-on with read alone.
void tst_DutyRosterWidget::init()
{
    startBench(rosterNow, {213, 126, 205, 343, 162, 203, 284, 188, 281});
    m_bench->host.compression = 3;
    QVERIFY(m_bench->connectLink());
    m_bench->logOn({{rosterPrivilege, accesslevel::read | accesslevel::write}});
}

// Qt Test also calls this after a failed test, so a window left open by an early return is still
// closed before the next one starts.
void tst_DutyRosterWidget::cleanup()
{
    closeWindow();
}

// Constructing the window is enough to send its first requests, so clock and rights have to be set
// before this call.
DutyRosterWidget *tst_DutyRosterWidget::makeWindow()
{
    m_window = new DutyRosterWidget(m_bench->client, &m_bench->store, &m_bench->host);
    return m_window;
}

// Plays the server's part: answer 214 with the colours, then 127 with all tables of m_fixture. The
// window must exist, since both answers carry its reference. A failing QVERIFY here leaves only
// this helper; the calling test runs on.
void tst_DutyRosterWidget::loadTables(qint16 compression)
{
    // Packs at the same level that the frames state beside the data. The two have to agree, or the
    // window would unpack with the wrong assumption.
    const auto pack = [compression](const QByteArray &plain) {
        return fake::packed(plain, compression);
    };
    QVERIFY(m_bench->deliver(
        {FrameWriter::frame(214, reference(), compression,
                            pack("11|jan|#ff0000;12|piet|#0000ff;13|kees|;14|semi|#00ff00")),
         FrameWriter::frame(127, reference(), s("20110101000000"), s("20121231235959"),
                            compression, pack(m_fixture.groups), pack(m_fixture.members),
                            pack(m_fixture.monthTexts()), QByteArray(), pack(m_fixture.program),
                            pack(m_fixture.codes))}));
    // Handles the events that the delivery left in the queue before the caller looks at the
    // window.
    QCoreApplication::sendPostedEvents();
}

// The helper compares the window's meta object with these answer numbers and returns what it
// lacks, so an empty list passes. Each number is one above a request number listed in init, as 127
// is to 126; the test alarm, 281, has no answer here.
void tst_DutyRosterWidget::offersEveryAnswerSlot()
{
    QCOMPARE(missingAnswerSlots(DutyRosterWidget::staticMetaObject,
                                {127, 163, 189, 204, 206, 214, 285, 344}),
             QStringList());
}

// The range asked for runs from 1 January of the current year to the last second of the next year.
// The second row takes the clock to the last half hour of a year, where the range must still begin
// in that same year, 2026.
void tst_DutyRosterWidget::asksForItsTables_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("February") << rosterNow << s("20110101000000") << s("20121231235959");
    QTest::newRow("31 December") << QDateTime(QDate(2026, 12, 31), QTime(23, 30))
                                 << s("20260101000000") << s("20271231235959");
}

void tst_DutyRosterWidget::asksForItsTables()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, start);
    QFETCH(QString, end);
    // Set before the window is made, because the range is worked out while it is being
    // constructed.
    m_clock->setNow(now);
    makeWindow();
    const qint16 ref = reference();
    QCOMPARE(sent(213).size(), 1);
    QCOMPARE(sent(213).first().frame, FrameWriter::frame(213, ref, qint16(3)));
    QCOMPARE(sent(126).first().frame, FrameWriter::frame(126, ref, qint16(-1), start, end));
    QCOMPARE(sent(205).first().frame, FrameWriter::frame(205, ref, qint16(3)));
    // Lists filtered by number can't show which number came first, so the order is taken from the
    // server's whole list, leaving out requests other than these three.
    const QList<ReceivedRequest> all = m_bench->server.requests();
    QStringList order;
    for (const ReceivedRequest &request : all) {
        if (request.number == 213 || request.number == 126 || request.number == 205)
            order << QString::number(request.number);
    }
    QCOMPARE(order, (QStringList{s("213"), s("126"), s("205")}));
}

// Level 0 and level 6 must fill the tables alike, so the same checks run for both.
void tst_DutyRosterWidget::fillsTablesFromTheAnswer_data()
{
    QTest::addColumn<qint16>("compression");
    QTest::newRow("plain") << qint16(0);
    QTest::newRow("compressed") << qint16(6);
}

// Follows the two answers into the window's tables. dutyGroups is indexed by slot and
// rosterMembers is keyed by member number, with the colour found through the user number: member 1
// is user 11, hence "#ff0000". Kees has an empty colour and falls back to black.
void tst_DutyRosterWidget::fillsTablesFromTheAnswer()
{
    QFETCH(qint16, compression);
    makeWindow();
    loadTables(compression);
    const RosterTables &tables = m_window->tables();
    QCOMPARE(tables.dutyGroups.at(1).name, s("Noord"));
    QCOMPARE(tables.dutyGroups.at(12).name, s("No access"));
    QCOMPARE(tables.rosterMembers.value(1).colour, s("#ff0000"));
    QCOMPARE(tables.rosterMembers.value(3).colour, s("#000000"));
    QCOMPARE(tables.rosterMembers.value(71).colour, s("#000000")); // user 15 unknown
    // Members 59 and 71 keep their duties.
    QCOMPARE(tables.monthTexts.value(s("20110101")), m_fixture.january);
    // The key looks like a date but is the month followed by a two-digit group slot: "201102" and
    // "01" is February of Noord, and "20110202" below is February of Zuid.
    QCOMPARE(tables.monthTexts.value(s("20110201")), m_fixture.february);
    QCOMPARE(tables.monthTexts.value(s("20110202")), m_fixture.february);
    QCOMPARE(tables.alarmProgram.at(2).marker, s("NA"));
    QCOMPARE(tables.alarmCodes.at(5).at(2), s("Pumps"));
    // The window opens in the Month scale with one row for each of the three groups. Slot 12, "No
    // access", gets no row.
    QVERIFY(part<QRadioButton>("schaalmaand")->isChecked());
    QCOMPARE(grid()->rowCount(), 3);
}

// The view that opens first has a row per group and, in the Month scale, a column per day. Column
// 0 is the 1st, so the 2nd is column 1.
void tst_DutyRosterWidget::drawsTheGroupOverview()
{
    makeWindow();
    loadTables();
    QTableWidget *table = grid();
    // 28 days of February and one more column, which stays blank. The other scales have it too: 49
    // columns for a day and 8 for a week.
    QCOMPARE(table->columnCount(), 29);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), s("Tu  1"));
    // The header keeps the group's code, 1000 plus its slot, so that a click on it can be traced
    // back to the group.
    QCOMPARE(table->verticalHeaderItem(0)->data(Qt::UserRole).toInt(), 1001);
    // Noord is on duty on the 1st (member 71) and the 2nd, in its slot colour with a mark.
    QCOMPARE(table->item(0, 0)->background().color(), QColor(255, 0, 0));
    QCOMPARE(table->item(0, 1)->data(DutyRosterWidget::markRole).toString(),
             s("20110201:true:02"));
    // Nobody of Noord is on duty on the 3rd, so in this view the cell has no item at all. Code
    // that reads such cells must expect null.
    QVERIFY(!table->item(0, 2));
    QCOMPARE(table->item(1, 1)->background().color(), QColor(0, 0, 255));
    // Kantoor is always active.
    QCOMPARE(table->item(2, 5)->background().color(), QColor(85, 255, 127));
    // Even a group that is always active leaves the extra column without an item.
    QVERIFY(!table->item(2, 28));

    // A row header opens that group; the Week scale moves to its Monday.
    emit table->verticalHeader()->sectionClicked(1);
    QCOMPARE(part<QComboBox>("cboDienstGroep")->currentText(), s("Zuid"));
    part<QRadioButton>("schaalweek")->click();
    // The date was Wednesday 2 February; the Monday of its week lies in the month before.
    QCOMPARE(part<QDateEdit>("dateEdit")->date(), QDate(2011, 1, 31));
    QCOMPARE(table->columnCount(), 8);
}

// With one group chosen the rows are its members instead. In mode 1 a member's row shows his own
// duty; in mode 2 the members share theirs.
void tst_DutyRosterWidget::drawsOneGroupsRoster()
{
    makeWindow();
    loadTables();
    emit grid()->verticalHeader()->sectionClicked(0); // Noord, by person
    QTableWidget *table = grid();
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->verticalHeaderItem(2)->text(), s("Semi"));
    QCOMPARE(table->item(0, 1)->background().color(), QColor(255, 0, 0));
    QCOMPARE(table->item(0, 1)->data(DutyRosterWidget::markRole).toString(),
             s("20110201:true:02"));
    QCOMPARE(table->item(1, 1)->background().color(), QColor(0, 0, 255));
    // Gerrit, member 71, has just the half hour at 00:00 on the 1st, and that is enough to mark
    // the whole day. The first and last part of the mark are equal in columns 0, 1 and 2, so they
    // don't tell the column's day; the middle part tells whether there is duty.
    QCOMPARE(table->item(3, 0)->data(DutyRosterWidget::markRole).toString(),
             s("20110201:true:02"));
    // A free day of a member does have an item, with "false" in its mark, unlike the free day of a
    // group in the overview.
    QCOMPARE(table->item(0, 2)->data(DutyRosterWidget::markRole).toString(),
             s("20110201:false:02"));

    // Zuid, by group: both members marked where either is on duty.
    part<QComboBox>("cboDienstGroep")->setCurrentIndex(1);
    part<QRadioButton>("schaaldag")->click();
    QCOMPARE(table->columnCount(), 49);
    // Column 20 is 10:00, Jan's, and column 21 is 10:30, Piet's. Both rows must be filled in both
    // columns, and 11:00, which belongs to nobody, must have no brush in either row.
    for (int row = 0; row < 2; ++row) {
        QVERIFY(table->item(row, 20)->background().color().isValid());
        QVERIFY(table->item(row, 21)->background().style() != Qt::NoBrush);
        QCOMPARE(table->item(row, 22)->background().style(), Qt::NoBrush);
    }
    // A header click in the Day scale only rebuilds.
    emit table->horizontalHeader()->sectionClicked(3);
    QCOMPARE(part<QDateEdit>("dateEdit")->date(), QDate(2011, 2, 2));
}

// Changes duties in the Day scale in three ways and reads the result from the month text. Column c
// on 2 February is byte 48 + c, so 11:00, column 22, is byte 70.
void tst_DutyRosterWidget::editsTheDayView()
{
    makeWindow();
    loadTables();
    emit grid()->verticalHeader()->sectionClicked(0);
    part<QRadioButton>("schaaldag")->click();
    QTableWidget *table = grid();
    // Double click on Jan's 10:00 clears it, on 11:00 puts him on duty.
    table->setCurrentCell(0, 20);
    emit table->cellDoubleClicked(0, 20);
    table->setCurrentCell(0, 22);
    emit table->cellDoubleClicked(0, 22);
    const QByteArray text = m_window->tables().monthTexts.value(s("20110201"));
    QCOMPARE(int(text.at(48 + 20)), 0);
    QCOMPARE(int(text.at(48 + 22)), 1);
    QCOMPARE(grid()->item(0, 22)->background().color(), QColor(255, 0, 0));
    // One upload for each double click: a change goes to the server at once.
    QCOMPARE(sent(203).size(), 2);

    // The menu puts Piet into the selected half hours, never into the blank column.
    grid()->setRangeSelected(QTableWidgetSelectionRange(1, 30, 1, 48), true);
    part<QWidget>("tableWidget")->findChildren<QAction *>(); // the menu exists
    m_window->Add_ToDienst();
    const QByteArray added = m_window->tables().monthTexts.value(s("20110201"));
    QCOMPARE(added.mid(48 + 30, 18), QByteArray(18, char(2)));
    QCOMPARE(int(added.at(2 * 48)), 0);
    grid()->setRangeSelected(QTableWidgetSelectionRange(1, 30, 1, 31), true);
    m_window->Remove_FromDienst();
    QCOMPARE(m_window->tables().monthTexts.value(s("20110201")).mid(48 + 30, 2),
             QByteArray(2, char(0)));

    // A month without a text gets one of its own length.
    part<QDateEdit>("dateEdit")->setDate(QDate(2011, 4, 5));
    grid()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 0), true);
    m_window->Add_ToDienst();
    const QByteArray april = m_window->tables().monthTexts.value(s("20110401"));
    QCOMPARE(april.size(), 30 * 48);
    QCOMPARE(int(april.at(4 * 48)), 1);
    QCOMPARE(april.count(char(0)), 30 * 48 - 1);

    // The all-groups view takes no edits.
    m_window->buildDutyRosterMG();
    part<QRadioButton>("schaaldag")->click();
    grid()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 3), true);
    const int uploads = sent(203).size();
    m_window->Add_ToDienst();
    QCOMPARE(sent(203).size(), uploads);
}

/// No cell of the grid is edited in place, in either view at any scale: typing goes nowhere,
/// and a double click in the Day scale toggles the row member's half hour instead.
void tst_DutyRosterWidget::theGridTakesNoTyping()
{
    makeWindow();
    m_window->resize(1000, 500);
    QWidget *shown = m_window->window();
    // Real mouse and key events need a window that is on screen and active; the other tests do
    // without by emitting signals.
    shown->show();
    QApplication::setActiveWindow(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    loadTables();
    QTableWidget *table = grid();
    // Works a cell as a user would. The scroll comes first, since the rectangle of a cell outside
    // the viewport would send the clicks elsewhere, and Return would commit whatever an open
    // editor had taken.
    const auto doubleClickAndType = [table](int row, int column) {
        const QModelIndex index = table->model()->index(row, column);
        table->scrollTo(index);
        const QPoint centre = table->visualRect(index).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
        // An editor, where one opened, has the focus.
        QWidget *typedInto = QApplication::focusWidget() ? QApplication::focusWidget() : table;
        QTest::keyClicks(typedInto, s("operator"));
        QTest::keyClick(typedInto, Qt::Key_Return);
    };
    // Counts the cells whose text took in the typed word. Cells without an item count as 0.
    const auto typedCells = [table] {
        int typed = 0;
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem *item = table->item(row, column);
                typed += item && item->text().contains(QLatin1String("operator")) ? 1 : 0;
            }
        }
        return typed;
    };
    // Every scale of the all-groups view, on a half hour nobody of Noord has.
    for (const char *scaleButton : {"schaaldag", "schaalweek", "schaalmaand", "schaaljaar"}) {
        part<QRadioButton>(scaleButton)->click();
        doubleClickAndType(0, 5);
        QVERIFY2(table->viewport()->findChildren<QLineEdit *>().isEmpty(), scaleButton);
        QCOMPARE(typedCells(), 0);
    }

    // Noord's Day scale: the double click puts Jan on duty at 11:00 and sends the month.
    part<QDateEdit>("dateEdit")->setDate(rosterNow.date());
    emit table->verticalHeader()->sectionClicked(0);
    part<QRadioButton>("schaaldag")->click();
    doubleClickAndType(0, 22);
    QVERIFY(table->viewport()->findChildren<QLineEdit *>().isEmpty());
    QCOMPARE(typedCells(), 0);
    QCOMPARE(int(m_window->tables().monthTexts.value(s("20110201")).at(48 + 22)), 1);
    QCOMPARE(grid()->item(0, 22)->background().color(), QColor(255, 0, 0));
    // The single click before the double click must not toggle anything, and neither may the
    // double clicks in the all-groups view have sent a month.
    QCOMPARE(sent(203).size(), 1);
}

// Compares the two ways of sending a month. SaveDGTXT takes the month of the date shown and states
// its true length, 28 * 48 = 1344. SaveMeerdereDGTXT takes the month it is given and states 1488
// for February too. A month without a text, July, goes out as a header alone.
void tst_DutyRosterWidget::uploadsMonthTexts()
{
    makeWindow();
    loadTables();
    emit grid()->verticalHeader()->sectionClicked(0);
    part<QDateEdit>("dateEdit")->setDate(QDate(2011, 2, 9));
    m_window->SaveDGTXT();
    m_window->SaveMeerdereDGTXT(s("201102"));
    m_window->SaveMeerdereDGTXT(s("201107"));
    const QList<ReceivedRequest> uploads = sent(203);
    QCOMPARE(uploads.size(), 3);
    qint16 compression = 0;
    QCOMPARE(unpackedPayload(uploads.at(0), &compression),
             QByteArray("201102|DG01.txt|1344|") + m_fixture.february);
    // The upload states level -1, zlib's default, and not the host's 3 that the table requests
    // carry.
    QCOMPARE(compression, qint16(-1));
    QCOMPARE(unpackedPayload(uploads.at(1)),
             QByteArray("201102|DG01.txt|1488|") + m_fixture.february);
    QCOMPARE(unpackedPayload(uploads.at(2)), QByteArray("201107|DG01.txt|1488|"));
}

// In a group by person, a click on a member's row header opens the pattern dialog for him. The
// prompter's answers are queued before the click, in the order in which the dialogs will ask for
// them.
void tst_DutyRosterWidget::laysAPattern()
{
    makeWindow();
    loadTables();
    emit grid()->verticalHeader()->sectionClicked(0);
    m_prompter->answerDialog([](QDialog &dialog) {
        // One unbroken duty from 30 January 09:00 to 1 February. It crosses a month boundary and
        // covers the half hours of Semi (31 January 08:00) and Gerrit (1 February 00:00).
        dialog.findChild<QRadioButton *>(s("periode"))->click();
        dialog.findChild<QDateEdit *>(s("startrecurrence"))->setDate(QDate(2011, 1, 30));
        dialog.findChild<QDateEdit *>(s("endby"))->setDate(QDate(2011, 2, 1));
        dialog.findChild<QTimeEdit *>(s("starttime"))->setTime(QTime(9, 0));
        dialog.findChild<QTimeEdit *>(s("endtime"))->setTime(QTime(17, 0));
        dialog.findChild<QComboBox *>(s("minutes_2"))->setCurrentIndex(1);
        // QVERIFY and QCOMPARE return without a value on failure, which a lambda returning int
        // does not allow. The small inner lambda takes that return; after a failure the outer one
        // still goes on and closes the dialog.
        [&] { QVERIFY(!dialog.findChild<QWidget *>(s("monday"))->isVisibleTo(&dialog)); }();
        [&] { QCOMPARE(dialog.windowTitle(), s("Duty pattern")); }();
        return int(QDialog::Accepted);
    });
    m_prompter->answerDialog(QMessageBox::Yes);       // Semi's and Gerrit's half hours go to Piet
    emit grid()->verticalHeader()->sectionClicked(1); // Piet
    const QByteArray february = m_window->tables().monthTexts.value(s("20110201"));
    // Bytes 0 to 34 run from midnight through the half hour that starts at 17:00, so the duty ends
    // at 17:30 and byte 35 stays free.
    QCOMPARE(february.left(35).count(char(2)), 35); // over the "G" member's half hour too
    QCOMPARE(int(february.at(35)), 0);
    // 30 January 09:00 is byte 29 * 48 + 18 = 1410, and from there to the end of January are 1488
    // - 1410 = 78 half hours.
    QCOMPARE(m_window->tables().monthTexts.value(s("20110101")).mid(29 * 48 + 18, 78),
             QByteArray(78, char(2)));
    const QList<ReceivedRequest> uploads = sent(203);
    // One upload for each month the plan touches, in calendar order.
    QCOMPARE(uploads.size(), 2);
    QVERIFY(unpackedPayload(uploads.at(0)).startsWith("201101|DG01.txt|1488|"));
    QVERIFY(unpackedPayload(uploads.at(1)).startsWith("201102|DG01.txt|1488|"));

    // A recurrence with a bad interval says so and lays the range once.
    m_prompter->answerDialog([](QDialog &dialog) {
        dialog.findChild<QRadioButton *>(s("recurrence"))->click();
        dialog.findChild<QLineEdit *>(s("interval"))->setText(s("30"));
        dialog.findChild<QLineEdit *>(s("times"))->setText(s("2"));
        return int(QDialog::Accepted);
    });
    m_prompter->answerDialog(QMessageBox::Ok);
    m_prompter->answerDialog(QMessageBox::Yes);
    emit grid()->verticalHeader()->sectionClicked(1);
    // The list holds dialogs as well as messages since the start of the test: the first dialog,
    // its question, the second dialog, the "offset" message and its question. So index 1 is the
    // first plan's question and the last but one is the message.
    const QList<ScriptedPrompter::Question> asked = m_prompter->questions();
    QCOMPARE(asked.at(asked.size() - 2).title, s("offset"));
    QCOMPARE(asked.at(1).text,
             s("This plan replaces the duty of Semi, Gerrit in Noord. Plan it all the same?"));
}

/// The pattern dialog opens on the whole of today (an end of 00:00 reads 24); confirmed
/// untouched over another member's duty, it names him and asks first, and No changes nothing.
void tst_DutyRosterWidget::aPlanOverAnothersDutyAsksFirst()
{
    makeWindow();
    loadTables();
    emit grid()->verticalHeader()->sectionClicked(0); // Noord, by person
    part<QRadioButton>("schaaldag")->click();
    const QByteArray before = m_window->tables().monthTexts.value(s("20110201"));
    // Used for both rounds: it checks how the dialog opens and accepts it without changing a
    // thing.
    const auto untouched = [](QDialog &dialog) {
        [&] {
            QCOMPARE(dialog.findChild<QTimeEdit *>(s("starttime"))->text(), s("00"));
            QCOMPARE(dialog.findChild<QTimeEdit *>(s("endtime"))->text(), s("24"));
            QVERIFY(dialog.findChild<QRadioButton *>(s("Daily"))->isChecked());
        }();
        return int(QDialog::Accepted);
    };
    m_prompter->answerDialog(untouched);
    m_prompter->answerDialog(QMessageBox::No);
    emit grid()->verticalHeader()->sectionClicked(1); // Piet, over Jan's 10:00
    QCOMPARE(m_prompter->questions().last().text,
             s("This plan replaces the duty of Jan in Noord. Plan it all the same?"));
    // No leaves the text byte for byte as it was and sends nothing; the same plan answered with
    // Yes then fills bytes 48 to 95, all of 2 February.
    QCOMPARE(m_window->tables().monthTexts.value(s("20110201")), before);
    QVERIFY(sent(203).isEmpty());

    m_prompter->answerDialog(untouched);
    m_prompter->answerDialog(QMessageBox::Yes);
    emit grid()->verticalHeader()->sectionClicked(1);
    QCOMPARE(m_window->tables().monthTexts.value(s("20110201")).mid(48, 48),
             QByteArray(48, char(2)));
    QCOMPARE(sent(203).size(), 1);

    // Piet's evening again, his own now: nothing to ask.
    m_prompter->clear();
    m_prompter->answerDialog([](QDialog &dialog) {
        dialog.findChild<QTimeEdit *>(s("starttime"))->setTime(QTime(20, 0));
        return int(QDialog::Accepted);
    });
    emit grid()->verticalHeader()->sectionClicked(1);
    QCOMPARE(m_prompter->questions().size(), 1);
}

// Deletes and adds within one visit to the list dialog, which must lead to a single request with
// all groups. The answers are nested: the inner dialog is queued while the outer one is being
// handled.
void tst_DutyRosterWidget::sendsGroupsFromTheGroupList()
{
    makeWindow();
    loadTables();
    // Zuid deleted, "Oost" added: Oost takes slot 2.
    m_prompter->answerDialog([this](QDialog &dialog) {
        auto *names = dialog.findChild<QListWidget *>(s("Allegroepen"));
        names->setCurrentRow(1);
        dialog.findChild<QPushButton *>(s("verwijder"))->click();
        m_prompter->answerDialog([](QDialog &add) {
            // Three tries in the same dialog. ";" separates group records and would break the text
            // sent, "Noord" is taken, and "Oost" is accepted. The first two each bring up a
            // message and leave the dialog open for the next try.
            add.findChild<QLineEdit *>(s("legroup"))->setText(s("Oost;"));
            add.findChild<QPushButton *>(s("okDG"))->click();
            add.findChild<QLineEdit *>(s("legroup"))->setText(s("Noord"));
            add.findChild<QPushButton *>(s("okDG"))->click();
            add.findChild<QLineEdit *>(s("legroup"))->setText(s("Oost"));
            add.findChild<QPushButton *>(s("okDG"))->click();
            // The accepted name already closed the dialog through its own button, so its result is
            // passed on instead of a new one.
            return add.result();
        });
        // Answers for the two refusals. They are queued after the dialog's own answer and before
        // the click that opens it.
        m_prompter->answerDialog(QMessageBox::Ok);
        m_prompter->answerDialog(QMessageBox::Ok);
        dialog.findChild<QPushButton *>(s("nieuw"))->click();
        return int(QDialog::Accepted);
    });
    part<QPushButton>("allgroups")->click();
    QCOMPARE(m_prompter->messages(),
             (QStringList{s("Invalid character in groupname"), s("Another group has this name")}));
    const RosterTables &tables = m_window->tables();
    QCOMPARE(tables.dutyGroups.at(2).name, s("Oost"));
    QCOMPARE(tables.dutyGroups.at(2).mode, 0);
    QCOMPARE(tables.dutyGroups.at(12).code, 1012); // "No access" kept
    const QList<ReceivedRequest> sends = sent(162);
    QCOMPARE(sends.size(), 1);
    QCOMPARE(QString::fromLatin1(unpackedPayload(sends.first())),
             rostertext::allGroupsText(tables.dutyGroups));
}

// Checks with real key presses that Return follows the focus. The dialog is opened inside the
// handler, because keys need a visible window with focus.
void tst_DutyRosterWidget::theGroupListsReturnAsksForANewGroupOrPressesTheFocusedButton()
{
    makeWindow();
    loadTables();
    int asked = 0;
    int groupsLeft = 0;
    m_prompter->answerDialog([&](QDialog &dialog) {
        auto *names = dialog.findChild<QListWidget *>(s("Allegroepen"));
        const int groups = names->count();
        [&] { QVERIFY(keytyping::open(dialog)); }();
        names->setFocus();
        // From the list, Return asks for a new group's name ("new", the default).
        m_prompter->answerDialog([&asked](QDialog &) {
            ++asked;
            return int(QDialog::Rejected);
        });
        [&] { QVERIFY(keytyping::press(Qt::Key_Return)); }();
        // On "delete", Return deletes the group: it neither sends the list nor closes it.
        [&] { QVERIFY(keytyping::tabTo(s("verwijder"))); }();
        [&] { QVERIFY(keytyping::press(Qt::Key_Return)); }();
        // Despite its name this is how many groups went: the count before minus the count after,
        // here 1.
        groupsLeft = groups - names->count();
        // If Return did not close the dialog it is rejected here, so the deletion is dropped and
        // no request 162 goes out. Had it closed, its own result would be passed on.
        return dialog.isVisible() ? int(QDialog::Rejected) : dialog.result();
    });
    part<QPushButton>("allgroups")->click();
    QCOMPARE(asked, 1);
    QCOMPARE(groupsLeft, 1);
    QVERIFY(sent(162).isEmpty());
}

// Editing members takes two steps: the button asks the server which users are allowed (343 with
// slot 1), and the dialog opens when answer 344 arrives. That is why the dialog's answer is queued
// between the two.
void tst_DutyRosterWidget::sendsTheMemberDialogsGroup()
{
    makeWindow();
    loadTables();
    emit grid()->verticalHeader()->sectionClicked(0);
    part<QPushButton>("ledenwijzigen")->click();
    QCOMPARE(sent(343).size(), 1);
    QCOMPARE(sent(343).first().frame, FrameWriter::frame(343, reference(), qint16(3), qint16(1)));
    // Kees moves in, Semi is not among the allowed users and loses his place.
    m_prompter->answerDialog([](QDialog &dialog) {
        auto *available = dialog.findChild<QListWidget *>(s("Alleleden"));
        // Four users are allowed, and Jan, Piet and Gerrit are in the group already, so Kees is
        // the only one left to choose.
        [&] { QCOMPARE(available->count(), 1); }();
        available->setCurrentRow(0);
        emit available->itemDoubleClicked(available->item(0));
        dialog.findChild<QRadioButton *>(s("Doorgeschakeld"))->setChecked(true);
        return int(QDialog::Accepted);
    });
    QVERIFY(m_bench->deliver({FrameWriter::frame(344, reference(), qint16(0),
                                                 QByteArray("1|jan|;2|piet|;3|kees|;71|g|"))}));
    QCoreApplication::sendPostedEvents();
    const DutyGroupSlot &noord = m_window->tables().dutyGroups.at(1);
    QCOMPARE(noord.members[0], 1);
    QCOMPARE(noord.members[1], 2);
    // With Semi gone the others close up: 71 moves from place 3 to place 2, and Kees takes the
    // place after it. No gap is left in the list.
    QCOMPARE(noord.members[2], 71);
    QCOMPARE(noord.members[3], 3);
    QCOMPARE(noord.mode, 2);
    // Slot 1, mode 2, four members and 20 zeros make up the 24 places, then "0" and the name. Free
    // places are written as "0" here, where the server's own text left them empty.
    QCOMPARE(QString::fromLatin1(unpackedPayload(sent(162).first())),
             s("1|2|1|2|71|3|") + s("0|").repeated(20) + s("0|Noord"));
    QCOMPARE(part<QComboBox>("cboDienstGroep")->currentText(), s("Noord"));
}

// The arguments are row and column of the alarm table; columns 3 and 4 are the TRUE and FALSE
// actions. An action code is turned into a slot by taking off 1000, so 1003 asks for slot 3. Four
// calls lead to two requests.
void tst_DutyRosterWidget::memberDialogOfAnActionAsksForItsSlot()
{
    makeWindow();
    loadTables();
    m_window->ViewDienstGroep(2, 0); // "No access": nothing
    m_window->ViewDienstGroep(0, 3); // TRUE action 1001
    m_window->ViewDienstGroep(0, 4); // FALSE action 0: nothing
    m_window->ViewDienstGroep(1, 3); // 1003
    const QList<ReceivedRequest> asks = sent(343);
    QCOMPARE(asks.size(), 2);
    QCOMPARE(asks.at(1).frame, FrameWriter::frame(343, reference(), qint16(3), qint16(3)));
    m_prompter->answerDialog([](QDialog &dialog) {
        [&] {
            // The dialog belongs to the slot asked for last, Kantoor, whose one member is Kees.
            QCOMPARE(dialog.findChild<QLineEdit *>(s("groupcode"))->text(), s("1003"));
            QCOMPARE(dialog.findChild<QListWidget *>(s("Groepsleden"))->count(), 1);
        }();
        return int(QDialog::Rejected);
    });
    QVERIFY(m_bench->deliver(
        {FrameWriter::frame(344, reference(), qint16(0), QByteArray("1|jan|;3|kees|"))}));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_prompter->questions().size(), 1);
    // An empty answer opens nothing.
    QVERIFY(m_bench->deliver({FrameWriter::frame(344, reference(), qint16(0), QByteArray())}));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_prompter->questions().size(), 1);
}

// The edits are made in the table dialog, with a second dialog for the row. Accepting the first
// sends the whole program in one request.
void tst_DutyRosterWidget::savesTheAlarmProgram()
{
    makeWindow();
    loadTables();
    // Row 1 changed to code 150, URG3, a jump to 250 and group Zuid; row 0 deleted.
    m_prompter->answerDialog([this](QDialog &dialog) {
        auto *table = dialog.findChild<QTableWidget *>(s("al_code"));
        [&] {
            QCOMPARE(table->item(0, 0)->text(), s("5 / Pumps"));
            QCOMPARE(table->item(0, 3)->text(), s("Noord"));
            QCOMPARE(table->item(2, 0)->text(), s("No access"));
        }();
        // The buttons act on the current row, so the cell is set before each click.
        table->setCurrentCell(1, 1);
        m_prompter->answerDialog([](QDialog &input) {
            // findText returns -1 for a text the list lacks, and that would clear the choice, so
            // the texts must match the list's entries exactly.
            auto pick = [&input](const char *name, const QString &text) {
                auto *list = input.findChild<QComboBox *>(QLatin1String(name));
                list->setCurrentIndex(list->findText(text));
            };
            pick("inputlist", s("150"));
            pick("inputlist_2", s("B-Alarmen (URG3) = URG3"));
            pick("inputlist_3", s("JUMP 250"));
            pick("inputlist_4", s("Zuid"));
            return int(QDialog::Accepted);
        });
        dialog.findChild<QPushButton *>(s("changerow"))->click();
        table->setCurrentCell(0, 0);
        dialog.findChild<QPushButton *>(s("deleterow"))->click();
        return int(QDialog::Accepted);
    });
    part<QPushButton>("alarmgroepbutton")->click();
    const QList<ReceivedRequest> saves = sent(284);
    QCOMPARE(saves.size(), 1);
    const QString text = QString::fromLatin1(unpackedPayload(saves.first()));
    // Row 0 is gone, so the changed row comes first with Zuid as 1002. The "NA" row is sent on
    // with its own values although the dialog showed "No access", and the unused rows follow as
    // blanks. The markers are not part of the text.
    QVERIFY(text.startsWith(s("150|URG3|250|1002;7|B7|0|0; | | | ")));
    // 999 separators stand between 1000 records: the program is filled up to a fixed number of
    // rows, the last one at index 999.
    QCOMPARE(text.count(QLatin1Char(';')), 999);
    QCOMPARE(m_window->tables().alarmProgram.at(999).marker, s("OK"));
}

// A name with "|" in it would shift the fields after it, so the dialog must refuse it, say so and
// stay open for a better one.
void tst_DutyRosterWidget::savesAnAlarmCode()
{
    makeWindow();
    loadTables();
    m_prompter->answerDialog([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(s("lineEdit"))->setText(s("Pumps|bad"));
        // Called directly so that the refusal can be seen while the handler still runs: the result
        // has to stay Rejected.
        dialog.accept();
        [&] { QCOMPARE(dialog.result(), int(QDialog::Rejected)); }();
        dialog.findChild<QLineEdit *>(s("lineEdit"))->setText(s("Pompen"));
        dialog.findChild<QRadioButton *>(s("Geforceerd_aan"))->setChecked(true);
        return int(QDialog::Accepted);
    });
    m_prompter->answerDialog(QMessageBox::Ok);
    m_window->ViewDienstGroep(0, 0); // code 5
    QCOMPARE(m_prompter->messages(), QStringList{s("Invalid character in the alarm code name")});
    const QString text = QString::fromLatin1(unpackedPayload(sent(188).first()));
    // The times and dates the code had none of, and the empty "forced off", stay empty.
    QCOMPARE(text, s("5|5|Pompen|") + s("|").repeated(30) + s("1||||||"));
    QCOMPARE(text.count(QLatin1Char('|')), 39);
}

// Opens the test dialog twice from the alarm table. The first sends one request, the second, with
// no text entered, sends none.
void tst_DutyRosterWidget::sendsATestAlarm()
{
    makeWindow();
    loadTables();
    m_prompter->answerDialog([this](QDialog &dialog) {
        m_prompter->answerDialog([](QDialog &test) {
            test.findChild<QLineEdit *>(s("freetext"))->setText(s(" Pump 3 test "));
            test.findChild<QSpinBox *>(s("alarmcode"))->setValue(120);
            test.findChild<QComboBox *>(s("prioriteit"))->setCurrentIndex(2);
            [&] { QCOMPARE(test.windowTitle(), s("Test alarm")); }();
            return int(QDialog::Accepted);
        });
        dialog.findChild<QPushButton *>(s("testbutton"))->click();
        m_prompter->answerDialog(QDialog::Accepted); // blank text: nothing goes out
        dialog.findChild<QPushButton *>(s("testbutton"))->click();
        return int(QDialog::Rejected);
    });
    part<QPushButton>("alarmgroepbutton")->click();
    QCoreApplication::sendPostedEvents();
    const QList<ReceivedRequest> alarms = sent(281);
    QCOMPARE(alarms.size(), 1);
    // The blanks around the text are kept, the third priority goes out as "C", and the 120 entered
    // for the code is held to 99. This frame carries no window reference.
    QCOMPARE(alarms.first().frame, FrameWriter::frame(281, s(" Pump 3 test "), s("C"), s("99")));
    QVERIFY(sent(284).isEmpty());
}

// Five answers bring four messages: 204 with 1 passes in silence, while 189 with 1 reports its
// success. The tables are not needed for this.
void tst_DutyRosterWidget::showsSaveAnswers()
{
    makeWindow();
    for (int i = 0; i < 5; ++i)
        m_prompter->answerDialog(QMessageBox::Ok);
    QVERIFY(m_bench->deliver({FrameWriter::frame(163, reference(), qint16(2)),
                              FrameWriter::frame(204, reference(), qint16(5)),
                              FrameWriter::frame(204, reference(), qint16(1)),
                              FrameWriter::frame(189, reference(), qint16(1)),
                              FrameWriter::frame(285, reference(), qint16(0))}));
    // Waits for the messages, as they need not have been shown by the time the delivery returns.
    QTRY_COMPARE(m_prompter->questions().size(), 4);
    QStringList seen;
    for (const ScriptedPrompter::Question &question : m_prompter->questions())
        seen << question.title + s(": ") + question.text;
    QCOMPARE(seen, (QStringList{s("Dutyroster: General error while saving "), s("DGTXT: 5"),
                                s("Alarmcode: Saving OK"), s("Error Alarmprogramming: Not saved")}));
}

// Goes through every way of changing something with the read right alone. Where no answer is
// queued, no dialog is expected to open; the number of questions at the end confirms it.
void tst_DutyRosterWidget::withoutTheWriteBitNothingChanges()
{
    m_bench->logOn({{rosterPrivilege, accesslevel::read}});
    makeWindow();
    loadTables();
    // A copy, since tables() returns the window's own data, which would otherwise change along
    // with what it is compared to.
    const RosterTables before = m_window->tables();
    part<QPushButton>("allgroups")->click();
    emit grid()->verticalHeader()->sectionClicked(0);
    part<QRadioButton>("schaaldag")->click();
    grid()->setCurrentCell(0, 20);
    emit grid()->cellDoubleClicked(0, 20);
    grid()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 5), true);
    m_window->Add_ToDienst();
    m_window->Remove_FromDienst();
    emit grid()->verticalHeader()->sectionClicked(1);
    m_window->ChangeGroeps();
    m_window->Insertrow(0);
    m_window->Deleterow(0);
    m_window->CommandSendTestAlarm(s("x"), s("A"), s("1"));
    m_window->SaveDGTXT();
    // The alarm table opens without OK, test and edit buttons; the code calendar and the
    // member dialog open read-only.
    m_prompter->answerDialog([](QDialog &dialog) {
        for (const char *name : {"okbutton", "testbutton", "insertrow", "changerow", "deleterow"})
            [&] { QVERIFY(!dialog.findChild<QWidget *>(QLatin1String(name))->isVisibleTo(&dialog)); }();
        return int(QDialog::Accepted);
    });
    part<QPushButton>("Groepbutton")->click();
    part<QPushButton>("alarmgroepbutton")->click();
    m_prompter->answerDialog(QDialog::Accepted);
    m_window->Alarmgroepen(0);
    m_window->ViewDienstGroep(0, 3);
    m_prompter->answerDialog(QDialog::Accepted);
    QVERIFY(m_bench->deliver(
        {FrameWriter::frame(344, reference(), qint16(0), QByteArray("1|jan|;2|piet|"))}));
    QCoreApplication::sendPostedEvents();
    // Three dialogs in all: the alarm table, the one of Alarmgroepen and the member dialog. The
    // click on Piet's header opened no pattern dialog, and "allgroups" no list.
    QCOMPARE(m_prompter->questions().size(), 3);
    const RosterTables &after = m_window->tables();
    QCOMPARE(after.monthTexts, before.monthTexts);
    QCOMPARE(after.alarmProgram, before.alarmProgram);
    QCOMPARE(after.alarmCodes, before.alarmCodes);
    QCOMPARE(after.dutyGroups.at(1).members, before.dutyGroups.at(1).members);
    // These five requests would change something at the server. Request 343 is left out, as asking
    // for the members is reading and still allowed.
    for (const quint16 number : {162, 188, 203, 281, 284})
        QVERIFY2(sent(number).isEmpty(), qPrintable(QString::number(number)));
}

// Supplies main with the QApplication that widgets need. The moc output is included after it
// because the test class, with its Q_OBJECT, is defined in a source file and not in a header.
QTEST_MAIN(tst_DutyRosterWidget)
#include "tst_dutyrosterwidget.moc"
