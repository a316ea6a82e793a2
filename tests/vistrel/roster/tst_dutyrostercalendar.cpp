// Copyright (c) Vistrel developers
#include "roster/dutyrostercalendar.h"

#include "accesslevels.h"
#include "alarmbench.h"
#include "core/clock.h"
#include "crypto/cipherkeys.h"
#include "net/tcpclient.h"
#include "roster/appointment.h"
#include "roster/calendar.h"
#include "roster/dutygroupproperties.h"
#include "roster/plandutygroup.h"
#include "roster/quickcalendarview.h"
#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

using wire::FrameWriter;

namespace {

// Users 10 and 11 hold roles in groups 1 and 2; user 12 holds none.
const char *const calendarUserGroups = "1|Polders|1|0|1|10:4||;2|Noord|1|1|1|11:2||";
const char *const calendarUsers = "10|jansen;11|pietersen;12|guest";
// A Wednesday in ISO week 51, in the last month of the year; the week, the yearly range and the
// paging tests all count from this date.
const QDate calendarToday(2026, 12, 16);

QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

// Entries 1, 2 and 3 stand for users 10, 11 and 12. The entry number, not the user number, is what
// an appointment's person refers to.
DutyGroupRecord dutyGroup(int id, const char *name, const char *colour, bool standBy = false)
{
    DutyGroupRecord group;
    group.id = id;
    group.name = latin(name);
    group.colorText = latin(colour);
    group.standBy = standBy;
    const int users[] = {10, 11, 12};
    for (int entry = 1; entry <= 3; ++entry) {
        DutyGroupMember member;
        member.entryId = entry;
        member.userId = users[entry - 1];
        member.groupId = id;
        group.members.insert(entry, member);
    }
    return group;
}

// Person 0 stands for the whole group, giving "Pumps [jansen,pietersen]"; person 2 is member entry
// 2, user 11, giving "Pumps [pietersen]".
AppointmentData rosterEntry(int id, int group, int person, int startHour, int endHour)
{
    AppointmentData data;
    data.setId(id);
    data.setGroupId(group);
    data.setPersonId(person);
    data.setTimes(QDateTime(calendarToday, QTime(startHour, 0)),
                  QDateTime(calendarToday, QTime(endHour, 0)));
    return data;
}

/// The text of a 385, 388, 389 or 392 request.
QString calendarSentText(const fake::ReceivedRequest &request)
{
    // The payload follows two numbers, the reference and the compression. They must be read in
    // this order, and the second decides how the bytes are unpacked.
    wire::FrameReader reader = request.reader();
    reader.readInt16();
    const qint16 compression = reader.readInt16();
    return QString::fromLatin1(wire::unpackPayload(compression, reader.readByteArray()));
}

// Replies must carry the reference of their request for the client to hand them to the right
// receiver. Each call takes its own reader, so this does not disturb another one on the same
// request.
qint16 calendarReferenceOf(const fake::ReceivedRequest &request)
{
    return request.reader().readInt16();
}

} // namespace

class tst_DutyRosterCalendar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadsInOneChain();
    void buildsCalendarsAndTexts();
    void plannedAppointmentTakesTheServersNumber();
    void failedSaveReverts();
    void refusedWhileItsDialogIsOpen();
    void removalSendsTheRecordTexts();
    void groupConfirmationAddsAndUpdates();
    void pagingIntoTheNextYearAsksOnce();
    void viewButtonsAndLabels();
    void withoutWriteNothingChanges();

private:
    void open(bool write = true);
    void replyToSaves(qint16 status, int newId);
    Appointment *appointmentWithId(int id) const;
    // Syncs before looking, so a request still under way is counted; this matters as much for the
    // tests that expect no request as for those that expect one.
    QList<fake::ReceivedRequest> sent(quint16 number)
    {
        m_bench->sync();
        return m_bench->requests(number);
    }

    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<AlarmBench> m_bench;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    // Owned by the test: open() takes the window away from its parent, and cleanup() deletes it.
    DutyRosterCalendar *m_window = nullptr;
};

// Sets up the clock, link and canned replies before any window exists, because the window starts
// loading once it is made. The replies are keyed by request number, and a test may add its own, as
// replyToSaves() does for 385.
void tst_DutyRosterCalendar::init()
{
    m_clock = std::make_unique<FixedClock>(QDateTime(calendarToday, QTime(12, 20)));
    m_bench = std::make_unique<AlarmBench>();
    m_prompter = std::make_unique<ScriptedPrompter>();
    QVERIFY(m_bench->connectLink());
    fake::FakeServer &server = m_bench->server;
    // Groups and users travel encrypted, each under its own cipher role: UserAdministration here,
    // Settings for the users below.
    server.respondTo(413, [](const fake::ReceivedRequest &request) {
        return QList<QByteArray>{
            FrameWriter::frame(414, calendarReferenceOf(request),
                               CipherKeys::cipher(CipherRole::UserAdministration)
                                   .encryptToBytes(latin(calendarUserGroups)))};
    });
    server.respondTo(170, [](const fake::ReceivedRequest &request) {
        return QList<QByteArray>{FrameWriter::frame(
            171, calendarReferenceOf(request),
            CipherKeys::cipher(CipherRole::Settings).encryptToBytes(latin(calendarUsers)))};
    });
    // Three cases in one list: A has a text, Z is a letter the window leaves out, and B has an
    // empty text and falls back to "No urgency (B)".
    server.respondTo(312, [](const fake::ReceivedRequest &request) {
        return QList<QByteArray>{FrameWriter::frame(313, calendarReferenceOf(request), qint16(0),
                                                    QByteArray("A|Hoog;Z|Onbekend;B|"))};
    });
    server.respondTo(381, [](const fake::ReceivedRequest &request) {
        // The second group has no name and a colour that cannot be read, to bring out the fallback
        // name and red. The trailing "junk" has too few fields for a record and must not become a
        // calendar.
        const QString groups = dutyGroup(1, "Pumps", "0,128,255").toText() + QLatin1Char(';') +
                               dutyGroup(2, "", "bad", true).toText() + QStringLiteral(";junk");
        // The 1 announces a compressed payload, matching qCompress; the appointments in 384 go out
        // with 0 as plain Latin-1.
        return QList<QByteArray>{FrameWriter::frame(382, calendarReferenceOf(request), qint16(1),
                                                    qCompress(groups.toLatin1()))};
    });
    server.respondTo(383, [](const fake::ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readInt16();
        const QStringList range = reader.readStringList();
        // Stays empty for a range that does not begin in 2026, so a later year loads without
        // appointments. Entry 13 belongs to group 7, which is not in the group list.
        QString list;
        if (range.value(0).startsWith(QStringLiteral("BeginDate|2026")))
            list = rosterEntry(11, 1, 0, 8, 10).toText() + QLatin1Char(';') +
                   rosterEntry(12, 1, 2, 13, 15).toText() + QLatin1Char(';') +
                   rosterEntry(13, 7, 0, 8, 9).toText();
        return QList<QByteArray>{FrameWriter::frame(384, reference, qint16(0), list.toLatin1())};
    });
}

void tst_DutyRosterCalendar::cleanup()
{
    // The window goes first, since it was built on the bench's client, store and host. The pointer
    // is cleared because the next init() may fail before open() sets it, and cleanup() would then
    // delete it twice.
    delete m_window;
    m_window = nullptr;
    m_prompter.reset();
    m_bench.reset();
    m_clock.reset();
}

void tst_DutyRosterCalendar::open(bool write)
{
    // The rights must be in place before the window is built. Level 16 decides whether it may
    // write; with read alone the changing actions are refused.
    m_bench->logOn({{16, write ? accesslevel::read | accesslevel::write : accesslevel::read}});
    m_window = new DutyRosterCalendar(m_bench->client, &m_bench->store, 32, &m_bench->host);
    // It has read the host's compression; as a window of its own it can be shown.
    m_window->setParent(nullptr);
    m_window->resize(1000, 600);
    // Waits in the order of loading: the year's request, the calendars, then an appointment from
    // the last reply. Once 12 is found the tests can work on a filled window.
    QTRY_VERIFY(m_window->requestedYears().contains(2026));
    QTRY_COMPARE(m_window->calendars().size(), 2);
    QTRY_VERIFY(appointmentWithId(12));
}

// Looks by number through the calendars and gives null when none has it. The number of a planned
// appointment changes from -1 to the server's, so a lookup must use the current one.
Appointment *tst_DutyRosterCalendar::appointmentWithId(int id) const
{
    for (const Calendar *calendar : m_window->calendars())
        if (Appointment *found = calendar->findAppointment(id))
            return found;
    return nullptr;
}

// The server saves every appointment: 386 with the status, then on success 387 with the number.
void tst_DutyRosterCalendar::replyToSaves(qint16 status, int newId)
{
    // The lambda runs long after this function has returned, so it holds status and newId by
    // value.
    m_bench->server.respondTo(385, [status, newId](const fake::ReceivedRequest &request) {
        AppointmentData saved;
        saved.fromText(calendarSentText(request));
        // Kept before the number is replaced: 387 names the old number so that the window can find
        // the appointment it concerns, for example -1 becoming 501.
        const int previous = saved.id();
        QList<QByteArray> frames{
            FrameWriter::frame(386, calendarReferenceOf(request), quint16(5), qint16(status))};
        // Any other status sends 386 alone, and the window has to undo the change on that frame.
        if (status == 1) {
            saved.setId(newId);
            frames.append(FrameWriter::frame(387, calendarReferenceOf(request), qint16(previous),
                                             qint16(0), saved.toText().toLatin1()));
        }
        return frames;
    });
}

void tst_DutyRosterCalendar::loadsInOneChain()
{
    open();
    const qint16 reference = m_bench->client->lowestReference(m_window);
    m_bench->sync();
    QList<QByteArray> chain;
    // Keeps only the five loading requests, so log-on traffic does not matter. Comparing whole
    // frames in order then proves that they were sent once each, one after another, under one
    // reference.
    for (const fake::ReceivedRequest &request : m_bench->server.requests())
        if (QList<quint16>{413, 170, 312, 381, 383}.contains(request.number))
            chain.append(request.frame);
    const QList<QByteArray> expected{
        FrameWriter::frame(413, reference), FrameWriter::frame(170, reference),
        FrameWriter::frame(312, reference, qint16(-1)),
        FrameWriter::frame(381, reference, qint16(-1), QStringList()),
        FrameWriter::frame(
            383, reference, qint16(-1),
            QStringList{latin("BeginDate|20260101000000"), latin("EndDate|20261231235959")})};
    QCOMPARE(chain, expected);
    QVERIFY(m_bench->server.problems().isEmpty());
}

void tst_DutyRosterCalendar::buildsCalendarsAndTexts()
{
    open();
    const QList<Calendar *> calendars = m_window->calendars();
    QCOMPARE(calendars.at(0)->name(), latin("Pumps"));
    QCOMPARE(calendars.at(0)->color(), QColor(0, 128, 255));
    QVERIFY(calendars.at(0)->isShown()); // it has appointments
    // An empty name and an unreadable colour get defaults; without appointments the group also
    // starts hidden.
    QCOMPARE(calendars.at(1)->name(), latin("No groupname"));
    QCOMPARE(calendars.at(1)->color(), QColor(255, 0, 0));
    QVERIFY(calendars.at(1)->isStandBy());
    QVERIFY(!calendars.at(1)->isShown());

    // The guest holds no role: not among the users, in no text.
    QCOMPARE(m_window->users().keys(), (QList<quint16>{10, 11}));
    QCOMPARE(appointmentWithId(11)->text(), latin("Pumps [jansen,pietersen]"));
    QCOMPARE(appointmentWithId(12)->text(), latin("Pumps [pietersen]"));
    QVERIFY(!appointmentWithId(13)); // group 7 has no calendar
    QCOMPARE(m_window->priorityTexts().value(latin("A")), latin("Hoog"));
    // The empty text from the server is replaced by one that carries the letter.
    QCOMPARE(m_window->priorityTexts().value(latin("B")), latin("No urgency (B)"));
    QVERIFY(!m_window->priorityTexts().contains(latin("Z")));
}

void tst_DutyRosterCalendar::plannedAppointmentTakesTheServersNumber()
{
    open();
    replyToSaves(1, 501);
    // The answer has to be queued first: newAppointmentClicked() opens the dialog and does not
    // return until it is closed.
    m_prompter->answerDialog([](QDialog &dialog) {
        dialog.accept();
        return int(QDialog::Accepted);
    });
    m_window->newAppointmentClicked();
    const QList<fake::ReceivedRequest> saves = sent(385);
    QCOMPARE(saves.size(), 1);
    AppointmentData sentData;
    QVERIFY(sentData.fromText(calendarSentText(saves.first())));
    // A new appointment has no number yet and goes out as -1, in the group of the first calendar.
    QCOMPARE(sentData.id(), -1);
    QCOMPARE(sentData.groupId(), 1);
    // The clock stands at 12:20, and the proposal is the half hour around it, 12:00 to 12:30.
    QCOMPARE(sentData.start(), QDateTime(calendarToday, QTime(12, 0)));
    QCOMPARE(sentData.end(), QDateTime(calendarToday, QTime(12, 30)));
    QTRY_VERIFY(appointmentWithId(501));
    // The same appointment was renumbered; a leftover -1 would mean a second one had been added.
    QVERIFY(!appointmentWithId(-1));
    QCOMPARE(appointmentWithId(501)->text(), latin("Pumps [jansen,pietersen]"));
    QVERIFY(m_prompter->messages().isEmpty());
}

void tst_DutyRosterCalendar::failedSaveReverts()
{
    open();
    replyToSaves(-3, 0);
    Appointment *existing = appointmentWithId(11);
    m_prompter->answerDialog([](QDialog &dialog) {
        dialog.findChild<QTimeEdit *>(latin("teEndTime"))->setTime(QTime(11, 0));
        dialog.accept();
        return int(QDialog::Accepted);
    });
    m_window->appointmentProperties(existing);
    // The change shows at once, before the server has answered.
    QCOMPARE(existing->end().time(), QTime(11, 0));
    QTRY_COMPARE(m_prompter->messages(), QStringList{latin("Error saving appointment: -3")});
    // The 386 with -3 puts the old end back, 10:00 instead of 11:00, on the same object; the
    // appointment is not replaced.
    QCOMPARE(existing->end().time(), QTime(10, 0));
    QCOMPARE(appointmentWithId(11), existing);

    // A new appointment that the server refuses leaves the calendar.
    const int before = m_window->calendars().first()->appointments().size();
    m_prompter->answerDialog([](QDialog &dialog) {
        dialog.accept();
        return int(QDialog::Accepted);
    });
    m_window->newAppointmentClicked();
    QCOMPARE(m_window->calendars().first()->appointments().size(), before + 1);
    QTRY_COMPARE(m_prompter->messages().size(), 2);
    QCOMPARE(m_window->calendars().first()->appointments().size(), before);
}

// The refusal of a new appointment arrives while its properties are open again: the dialog's
// OK then leaves the dropped appointment alone.
void tst_DutyRosterCalendar::refusedWhileItsDialogIsOpen()
{
    open();
    replyToSaves(-3, 0);
    const int before = m_window->calendars().first()->appointments().size();
    m_prompter->answerDialog([](QDialog &dialog) {
        dialog.accept();
        return int(QDialog::Accepted);
    });
    m_window->newAppointmentClicked();
    // Still present, as the 386 has not been handled yet. The pointer is good only until the
    // refusal drops the appointment, so it is not used after the dialog.
    Appointment *planned = appointmentWithId(-1);
    QVERIFY(planned);
    ScriptedPrompter *prompter = m_prompter.get();
    m_prompter->answerDialog([prompter](QDialog &dialog) {
        // QTRY_COMPARE leaves with a bare return on failure, which does not fit a lambda returning
        // int, so it sits in an inner one. While it waits, events run and the refusal is handled
        // with the dialog still open.
        [&] { QTRY_COMPARE(prompter->messages().size(), 1); }();
        dialog.accept();
        return int(QDialog::Accepted);
    });
    m_window->appointmentProperties(planned);
    QCOMPARE(m_window->calendars().first()->appointments().size(), before);
    // The one request is the first save; OK in the second dialog sent nothing.
    QCOMPARE(sent(385).size(), 1);
}

void tst_DutyRosterCalendar::removalSendsTheRecordTexts()
{
    open();
    Appointment *doomed = appointmentWithId(12);
    // Taken before the removal, after which the appointment may no longer be touched.
    const QString appointmentText = doomed->toText();
    QMenu *menu = m_window->appointmentMenu();
    m_prompter->answerDialog(QMessageBox::Yes);
    // The context menu holds up the call below until it closes, so the timer acts from within it:
    // it triggers the last action, the removal, and then hides the menu to let the call return.
    QTimer::singleShot(0, menu, [menu] {
        menu->actions().last()->trigger();
        menu->hide();
    });
    m_window->appointmentContextMenu(QPointF(10, 10), doomed);
    QVERIFY(!appointmentWithId(12));
    QCOMPARE(sent(388).size(), 1);
    QCOMPARE(calendarSentText(sent(388).first()), appointmentText);

    // The group of the list row is removed, found by its number.
    auto *table = m_window->findChild<QTableView *>(latin("tableView"));
    // The table needs a real layout for visualRect to give a usable cell position.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    const QRect nameCell = table->visualRect(table->model()->index(0, 1));
    // The row under this point becomes the one that removeDutyGroup() works on, so the menu must
    // be asked for first. This menu does not block and can be hidden straight away.
    m_window->showDutyGroupContextMenu(nameCell.center());
    m_window->groupMenu()->hide();
    m_prompter->answerDialog(QMessageBox::Yes);
    m_window->removeDutyGroup();
    QCOMPARE(sent(392).size(), 1);
    // The request carries the whole record text, not just a number. The group's calendar goes, and
    // appointment 11 with it.
    DutyGroupRecord removed;
    QCOMPARE(removed.fromText(calendarSentText(sent(392).first())), 1);
    QCOMPARE(removed.id, 1);
    QCOMPARE(m_window->calendars().size(), 1);
    QVERIFY(!appointmentWithId(11));
    QVERIFY(!m_window->groups().contains(latin("1")));
}

void tst_DutyRosterCalendar::groupConfirmationAddsAndUpdates()
{
    open();
    const qint16 reference = m_bench->client->lowestReference(m_window);
    // Sent by the server without a request. The first number after the reference is the old group
    // number: -1 means a new group, so a calendar is added, and it is shown although it has no
    // appointments, unlike an empty group at loading.
    m_bench->deliver({FrameWriter::frame(391, reference, qint16(-1), qint16(0),
                                         dutyGroup(9, "Riool", "1,2,3").toText().toLatin1())});
    QTRY_COMPARE(m_window->calendars().size(), 3);
    QCOMPARE(m_window->calendars().last()->name(), latin("Riool"));
    QVERIFY(m_window->calendars().last()->isShown());

    // Old number 1 is known, so the calendar is changed in place: the count stays 3, and the
    // appointment texts are rebuilt with the new name.
    m_bench->deliver({FrameWriter::frame(391, reference, qint16(1), qint16(0),
                                         dutyGroup(1, "Gemalen", "1,2,3").toText().toLatin1())});
    QTRY_COMPARE(m_window->calendars().first()->name(), latin("Gemalen"));
    QCOMPARE(m_window->calendars().size(), 3);
    QCOMPARE(appointmentWithId(12)->text(), latin("Gemalen [pietersen]"));
}

void tst_DutyRosterCalendar::pagingIntoTheNextYearAsksOnce()
{
    open();
    m_window->selectedDatePageChanged(2027, 1);
    m_window->selectedDatePageChanged(2027, 2);
    m_window->selectedDatePageChanged(2026, 11);
    const QList<fake::ReceivedRequest> asked = sent(383);
    // One request for 2026 from opening and one for 2027. The second page of 2027 and the return
    // to 2026 find their year already requested.
    QCOMPARE(asked.size(), 2);
    wire::FrameReader reader = asked.last().reader();
    // Skips the reference and the number after it to reach the range.
    reader.readInt16();
    reader.readInt16();
    QCOMPARE(reader.readStringList(),
             (QStringList{latin("BeginDate|20270101000000"), latin("EndDate|20271231235959")}));
    // The loaded year's appointments stay.
    QVERIFY(appointmentWithId(11));
}

void tst_DutyRosterCalendar::viewButtonsAndLabels()
{
    open();
    auto *day = m_window->findChild<QPushButton *>(latin("pbDay"));
    auto *label = m_window->findChild<QLabel *>(latin("lbSelected"));
    auto *calendar = m_window->findChild<QCalendarWidget *>(latin("calendarWidget"));
    QVERIFY(day->isChecked());
    day->click(); // unchecking the checked day button leaves it checked
    QVERIFY(day->isChecked());
    QCOMPARE(m_window->view()->expandedDate(), calendarToday);

    m_window->findChild<QPushButton *>(latin("pbWeek"))->click();
    QVERIFY(!day->isChecked());
    // 16 December 2026 lies in the ISO week from Monday 14 to Sunday 20 December, number 51.
    QCOMPARE(label->text(), latin("Week: 51"));
    QCOMPARE(m_window->view()->expandedWeekNumber(), 51);

    calendar->setSelectedDate(QDate(2027, 1, 31));
    // February 2027 has no 31st, so paging moves the selection to its last day, the 28th.
    calendar->setCurrentPage(2027, 2);
    QCOMPARE(calendar->selectedDate(), QDate(2027, 2, 28));

    m_window->findChild<QPushButton *>(latin("pbMonth"))->click();
    QCOMPARE(label->text(), QDate(2027, 2, 28).toString(latin("MMMM yyyy")));
    // The month view expands no single week, which is reported as 0.
    QCOMPARE(m_window->view()->expandedWeekNumber(), 0);

    m_window->findChild<QPushButton *>(latin("pbWorkweek"))->click();
    // The selected 28 February 2027 is a Sunday; its working week is the Monday to Friday before
    // it, so the selected day itself falls outside the view.
    QCOMPARE(m_window->view()->firstDate(), QDate(2027, 2, 22));
    QCOMPARE(m_window->view()->lastDate(), QDate(2027, 2, 26));
}

void tst_DutyRosterCalendar::withoutWriteNothingChanges()
{
    open(false);
    QVERIFY(!m_window->findChild<QPushButton *>(latin("pbNewAppointment"))->isEnabled());
    auto *table = m_window->findChild<QTableView *>(latin("tableView"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->showDutyGroupContextMenu(table->visualRect(table->model()->index(0, 1)).center());
    // The read-only state is judged per action: creating and removing are off, but the properties
    // can still be viewed.
    const QList<QAction *> groupActions = m_window->groupMenu()->actions();
    m_window->groupMenu()->hide();
    QVERIFY(!groupActions.at(0)->isEnabled()); // new
    QVERIFY(groupActions.at(1)->isEnabled());  // properties, read-only
    QVERIFY(!groupActions.at(3)->isEnabled()); // remove
    QMenu *menu = m_window->appointmentMenu();
    QTimer::singleShot(0, menu, [menu] { menu->hide(); });
    m_window->appointmentContextMenu(QPointF(), appointmentWithId(11));
    // The appointment menu does not grey out its actions without write access, so the protection
    // has to lie in what the actions do.
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            QVERIFY(action->isEnabled());

    // Called directly, past the disabled button and menu entries, to show that the methods check
    // the right themselves. No answers are queued for them, as no dialog should open.
    m_window->newAppointmentClicked();
    m_window->newDutyGroup();
    m_window->removeDutyGroup();
    // A drag over free time hands the window a new appointment.
    m_window->appointmentProperties(new Appointment);
    // Properties open with OK disabled; an accept by other means still sends nothing.
    bool okEnabled = true;
    m_prompter->answerDialog([&okEnabled](QDialog &dialog) {
        okEnabled = dialog.findChild<QPushButton *>(latin("pbOk"))->isEnabled();
        dialog.accept();
        return int(QDialog::Accepted);
    });
    m_window->appointmentProperties(appointmentWithId(11));
    QVERIFY(!okEnabled);
    m_prompter->answerDialog([](QDialog &dialog) {
        dialog.accept();
        return int(QDialog::Accepted);
    });
    m_window->propertiesDutyGroup();
    // Proves that the group's dialog did open and was accepted, so the silence checked next is not
    // just a dialog that was never shown.
    QCOMPARE(m_prompter->questions().last().kind, latin("DutyGroupProperties"));
    // The four requests that change something on the server: saving and removing an appointment,
    // and saving and removing a group.
    for (quint16 number : {385, 388, 389, 392})
        QVERIFY2(sent(number).isEmpty(), qPrintable(QString::number(number)));
    // Still just 11 and 12: the appointment from the drag was not kept.
    QCOMPARE(m_window->calendars().first()->appointments().size(), 2);
}

// Widgets, menus and dialogs need a full application, unlike the record test.
QTEST_MAIN(tst_DutyRosterCalendar)
#include "tst_dutyrostercalendar.moc"
