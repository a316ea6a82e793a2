// Copyright (c) Vistrel developers
// Rows of the round-trip table for the duty roster windows (the roster table window and the
// calendar form): each loads its record from a scripted server and confirms it untouched.
#include "untouchedcases.h"

#include "accesslevels.h"
#include "alarmbench.h"
#include "alarms/alarmpriowidget.h"
#include "alarms/alarmsuspendwidget.h"
#include "core/clock.h"
#include "crypto/cipherkeys.h"
#include "data/numberfilterproxymodel.h"
#include "events/eventlistmodel.h"
#include "events/eventwidget.h"
#include "events/logboekwidget.h"
#include "events/smarteventwidget.h"
#include "net/tcpclient.h"
#include "roster/appointment.h"
#include "roster/calendar.h"
#include "roster/dutyrostercalendar.h"
#include "roster/dutyrosterwidget.h"
#include "roster/rostertext.h"
#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {
namespace alarmsrostercases {

using wire::FrameWriter;

// The privilege number under which both the roster table and the calendar get their read and write
// rights at logon.
constexpr int rosterPrivilege = 16;
// A group line has this many member fields whether they are filled or not; the fields after them
// are found by position, so the count must match what the window writes.
constexpr int memberPlaces = 24;
// Lies inside the period 2011 to 2012 that RosterBench has the server announce in frame 127.
const QDateTime rosterNow(QDate(2011, 2, 2), QTime(10, 0));
// The appointments are made on this day, and the scripted server hands them out only for a request
// that begins in its year. Another year here needs the same change in CalendarBench.
const QDate calendarDay(2026, 12, 16);

QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

/// A duty group of the roster table as the window writes it: empty places as "0".
QString groupLine(int slot, int mode, const QList<int> &members, const QString &name)
{
    // The line is slot, mode, 24 members, a "0" and the name, 28 fields in all. Members {2, 1, 59,
    // 99} give "2|1|59|99" followed by twenty zeros, because QList::value() answers 0 past the end
    // of the list.
    QStringList fields{QString::number(slot), QString::number(mode)};
    for (int place = 0; place < memberPlaces; ++place)
        fields << QString::number(members.value(place));
    fields << latin("0") << name;
    return fields.join(QLatin1Char('|'));
}

/// An alarm code record of 40 fields, the given ones set.
QString alarmCode(const QMap<int, QString> &fields)
{
    // A field that is not in the map comes out empty, so the record has its full number of fields
    // and the later ones keep their positions.
    QStringList record;
    for (int field = 0; field < roster::alarmCodeFields; ++field)
        record << fields.value(field);
    return record.join(QLatin1Char('|'));
}

/// The text of a request whose payload follows the widget reference and the compression.
QString payloadOf(const fake::ReceivedRequest &request)
{
    // The fields have to be read in the order they were written: the reference is read to get past
    // it, then the level, which unpackPayload() needs for the bytes after it.
    wire::FrameReader reader = request.reader();
    reader.readInt16();
    const qint16 level = reader.readInt16();
    return QString::fromLatin1(wire::unpackPayload(level, reader.readByteArray()));
}

/// The roster table window with its tables from the server, for a user who may change them.
struct RosterBench
{
    // Builds the window and gives it all its tables in one delivery. The three arguments are the
    // parts a row varies: the duty groups, the alarm program and the alarm code conditions.
    RosterBench(const QString &groups, const QString &program, const QString &codes)
    {
        // The server takes these requests but sends nothing back. The tables come from the
        // delivery below, and a row finds its saves among the recorded requests.
        for (const quint16 number : {213, 126, 205, 343, 162, 203, 284, 188})
            bench.server.respondTo(
                number, [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
        // Without a link the window stays null and loaded stays false, so a row must test loaded
        // before it uses the window.
        if (!bench.connectLink())
            return;
        // The rights are given before the window is built, so it starts out for a user who may
        // change the roster.
        bench.logOn({{rosterPrivilege, accesslevel::read | accesslevel::write}});
        window = new DutyRosterWidget(bench.client, &bench.store, &bench.host);
        // The frames carry this reference so that the client can hand them to this window.
        const qint16 reference = bench.client->lowestReference(window);
        // The second field of the member entries is the number the group lines use: 1, 2, 3 and 59
        // exist here and 99 does not. The period text and the two empty arrays have fixed places
        // in frame 127, so they must be there even when a row has no use for them.
        loaded = bench.deliver(
            {FrameWriter::frame(214, reference, qint16(0),
                                QByteArray("11|jan|#ff0000;12|piet|#0000ff;13|kees|")),
             FrameWriter::frame(127, reference, latin("20110101000000"), latin("20121231235959"),
                                qint16(0), groups.toLatin1(),
                                QByteArray("11|1|Jan;12|2|Piet;13|3|Kees;14|59|Semi"), QByteArray(),
                                QByteArray(), program.toLatin1(), codes.toLatin1())});
    }
    // The body of a destructor runs before the members go, so the window is deleted while the
    // client, the store and the host it was given still exist. If the window is gone already the
    // QPointer is null and the delete does nothing.
    ~RosterBench() { delete window; }

    /// The texts of the requests of that number sent so far.
    QStringList sent(quint16 number)
    {
        // sync() comes first, so that a request the window has just sent is counted too.
        bench.sync();
        QStringList texts;
        for (const fake::ReceivedRequest &request : bench.requests(number))
            texts << payloadOf(request);
        return texts;
    }
    qint16 reference() const { return bench.client->lowestReference(window); }
    template<typename T>
    T *part(const char *name) const
    {
        // Finds a widget by its object name. findChild() answers null for an unknown name or
        // another type, so a renamed widget in the form stops the row here.
        return window->findChild<T *>(QLatin1String(name));
    }

    // The clock and the prompter are declared before the bench and the window, so they are there
    // when the window is built and are destroyed after it.
    FixedClock clock{rosterNow};
    ScriptedPrompter prompter;
    AlarmBench bench;
    QPointer<DutyRosterWidget> window;
    bool loaded = false;
};

// Four entries: slots 1, 2 and 5 have a full line, slot 12 is just its number, and slots 3 and 4
// are not mentioned. The blanks around Kantoor belong to the name and must come back unchanged.
const QString rosterGroups = groupLine(1, 1, {2, 1, 59, 99}, latin("Noord")) + latin(";") +
                             groupLine(2, 2, {1}, latin("Zuid")) + latin(";12;") +
                             groupLine(5, 0, {3}, latin(" Kantoor "));

// A code and a jump label written with a leading zero, which the editor's lists do not offer,
// a condition on code "03" and a FALSE action "00"; each row opened in the row editor and
// confirmed there too.
static const untouchedcases::Add alarmProgram{
    latin("Alarm program"), latin("codes \"03\" and \"0150\", action \"00\", via the row editor"),
    [] {
        const QString rows = latin("03|A03|1001|00;0150|URG1|0150|1005;5|B5|1002|1002");
        // The server's form has a status before each row. Splitting at ";" and joining with ";OK|"
        // puts it there: "03|A03|1001|00;0150|..." becomes "OK|03|A03|1001|00;OK|0150|...".
        RosterBench roster(rosterGroups,
                           latin("OK|") + rows.split(QLatin1Char(';')).join(latin(";OK|")),
                           alarmCode({{0, latin("3")}, {1, latin("3")}, {2, latin("Gemaal")}}));
        if (!roster.loaded)
            return untouchedcases::failed(latin("the roster did not load"));
        ScriptedPrompter &prompter = roster.prompter;
        // The function runs when the program dialog opens. It opens the row editor for three rows
        // in turn and then accepts the program dialog itself.
        prompter.answerDialog([&prompter](QDialog &dialog) {
            auto *table = dialog.findChild<QTableWidget *>(latin("al_code"));
            for (int row = 0; row < 3; ++row) {
                table->setCurrentCell(row, row == 1 ? 1 : 0);
                // The answer for the row editor is queued before the click, because the click
                // opens a modal dialog and returns after it has closed.
                prompter.answerDialog(QDialog::Accepted);
                dialog.findChild<QPushButton *>(latin("changerow"))->click();
            }
            return int(QDialog::Accepted);
        });
        roster.part<QPushButton>("alarmgroepbutton")->click();
        const QStringList saves = roster.sent(284);
        // Exactly one save is expected; a second one would mean that a confirmed row was sent by
        // itself as well.
        if (saves.size() != 1)
            return untouchedcases::failed(latin("the program was not sent"));
        // The window sends the whole table, not just the rows in use. The unused rows are written
        // as four single blanks, so the expected text is filled up with "; | | | " to
        // programRowCount rows.
        return untouchedcases::written(
            rows + latin("; | | | ").repeated(roster::programRowCount - 3), saves.first());
    }};

// Members in places out of list order, one the server's allowed users leave out (59) and one
// no roster member has (99).
static const untouchedcases::Add dutyGroupMembers{
    latin("Duty group members"), latin("places out of order, a member not allowed, an unknown one"),
    [] {
        RosterBench roster(rosterGroups, QString(), QString());
        if (!roster.loaded)
            return untouchedcases::failed(latin("the roster did not load"));
        // Selects the first duty group, as a click on its row header does; the button below works
        // on the selected group.
        emit roster.part<QTableWidget>("tableWidget")->verticalHeader()->sectionClicked(0);
        roster.part<QPushButton>("ledenwijzigen")->click();
        // The members dialog opens when answer 344 with the allowed users arrives, not at the
        // click, so its answer is queued just before the delivery. The list has 1, 2 and 3, which
        // leaves 59 out although the group holds it.
        roster.prompter.answerDialog(QDialog::Accepted);
        roster.bench.deliver({FrameWriter::frame(344, roster.reference(), qint16(0),
                                                 QByteArray("1|jan|;2|piet|;3|kees|"))});
        const QStringList sends = roster.sent(162);
        if (sends.isEmpty())
            return untouchedcases::nothingSent();
        // The expected text is the first group's line alone, with 2 still before 1 and with 59 and
        // 99 in their places. A dialog that rebuilt the members from its list would sort them or
        // lose the last two.
        return untouchedcases::written(rosterGroups.split(QLatin1Char(';')).first(), sends.last());
    }};

// A slot without access, a free slot between groups and a name with blanks around it.
static const untouchedcases::Add dutyGroupList{
    latin("Duty groups list"),
    latin("\"No access\" slot, a free slot, a name with blanks renamed untouched"), [] {
        RosterBench roster(rosterGroups, QString(), QString());
        if (!roster.loaded)
            return untouchedcases::failed(latin("the roster did not load"));
        // Taken from the window's tables before the dialog opens, in the form that covers all the
        // slots, so it shows what the window held and not what the dialog made of it.
        const QString loaded = rostertext::allGroupsText(roster.window->tables().dutyGroups);
        // The name with blanks is opened in the rename dialog and confirmed there too.
        ScriptedPrompter &prompter = roster.prompter;
        prompter.answerDialog([&prompter](QDialog &dialog) {
            auto *names = dialog.findChild<QListWidget *>(latin("Allegroepen"));
            // An exact match finds the name only if the list shows it with its blanks.
            const QList<QListWidgetItem *> found =
                names->findItems(latin(" Kantoor "), Qt::MatchExactly);
            if (!found.isEmpty())
                names->setCurrentItem(found.first());
            // Queued inside the first dialog's function, since the rename dialog opens from it.
            // The function answers the dialog's own result, so the OK button itself has to accept;
            // a refused name would not count as confirmed.
            prompter.answerDialog([](QDialog &rename) {
                rename.findChild<QPushButton *>(latin("okbutton"))->click();
                return rename.result();
            });
            dialog.findChild<QPushButton *>(latin("wijzig"))->click();
            return int(QDialog::Accepted);
        });
        roster.part<QPushButton>("allgroups")->click();
        // The two questions are the list and the rename dialog. With fewer the name was not
        // opened, and an equal text would prove nothing about renaming.
        if (prompter.questions().size() != 2)
            return untouchedcases::failed(latin("the rename dialog did not open"));
        const QStringList sends = roster.sent(162);
        if (sends.isEmpty())
            return untouchedcases::nothingSent();
        return untouchedcases::written(loaded, sends.last());
    }};

// Empty times and dates, a time without its leading zero, a date that is no date, a name with
// a blank after it and forced flags left empty.
static const untouchedcases::Add alarmCodeConditions{
    latin("Alarm group (alarm code conditions)"),
    latin("empty and unreadable times and dates, name with a blank"), [] {
        // Month 13 in field 19 cannot be read as a date, and 8:00 lacks its leading zero. A window
        // that read such values and wrote them again would change them; the fields not named here
        // are empty.
        QMap<int, QString> fields{{0, latin("5")},         {1, latin("5")},
                                  {2, latin("Pumps ")},    {3, latin("07:45")},
                                  {4, latin("8:00")},      {19, latin("20261301")},
                                  {20, latin("20261231")}, {31, latin("06:15")}};
        // The program has one row, for code 5, the same code as the record, so opening the first
        // cell leads to these conditions.
        RosterBench roster(rosterGroups, latin("OK|5|B5|1002|0"), alarmCode(fields));
        if (!roster.loaded)
            return untouchedcases::failed(latin("the roster did not load"));
        // The record is written out as text before the dialog opens, by the function for alarm
        // code texts, so the comparison is between two texts of the same layout.
        const QString loaded =
            rostertext::alarmCodeText(5, roster.window->tables().alarmCodes.at(5));
        roster.prompter.answerDialog(QDialog::Accepted);
        // Called directly for the first row and column in place of a mouse click; the accepting
        // answer must be queued already, since the dialog opens within this call.
        roster.window->ViewDienstGroep(0, 0);
        const QStringList sends = roster.sent(188);
        if (sends.isEmpty())
            return untouchedcases::nothingSent();
        return untouchedcases::written(loaded, sends.last());
    }};

// --- The calendar form -------------------------------------------------------------------

const char *const calendarUserGroups = "1|Polders|1|0|1|10:4||;2|Noord|1|1|1|11:2||";
// User 10 is the member that calendarGroup() makes. User 99 in the properties row is not in this
// list, which makes that member unknown.
const char *const calendarUsers = "10|jansen;11|pietersen";

// The requests answered here begin with the reference of the window that asked, and the answer
// must carry it back to reach that window.
qint16 referenceOf(const fake::ReceivedRequest &request)
{
    return request.reader().readInt16();
}

/// The calendar form of the roster with one duty group and the appointments given.
struct CalendarBench
{
    // Unlike RosterBench, this server answers the window's requests itself as they come, so the
    // answers are registered before the link is made. The number of appointments is kept to know
    // when loading is done.
    CalendarBench(const DutyGroupRecord &group, const QStringList &appointments)
        : appointmentsWanted(int(appointments.size()))
    {
        fake::FakeServer &server = bench.server;
        // The user groups and the user list are encrypted under different cipher roles, so an
        // answer has to be made with the role that belongs to its own request.
        server.respondTo(413, [](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{
                FrameWriter::frame(414, referenceOf(request),
                                   CipherKeys::cipher(CipherRole::UserAdministration)
                                       .encryptToBytes(latin(calendarUserGroups)))};
        });
        server.respondTo(170, [](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{FrameWriter::frame(
                171, referenceOf(request),
                CipherKeys::cipher(CipherRole::Settings).encryptToBytes(latin(calendarUsers)))};
        });
        server.respondTo(312, [](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{
                FrameWriter::frame(313, referenceOf(request), qint16(0), QByteArray("A|Hoog"))};
        });
        // The text is made here and copied into the function, because the server calls it long
        // after the constructor's arguments are gone.
        const QString groupText = group.toText();
        server.respondTo(381, [groupText](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{FrameWriter::frame(382, referenceOf(request), qint16(1),
                                                        qCompress(groupText.toLatin1()))};
        });
        const QString list = appointments.join(QLatin1Char(';'));
        server.respondTo(383, [list](const fake::ReceivedRequest &request) {
            wire::FrameReader reader = request.reader();
            const qint16 reference = reader.readInt16();
            reader.readInt16();
            // The appointments go out just for the period that begins in 2026; other periods get
            // an empty list, so that the same appointment does not turn up for another year too.
            const bool thisYear =
                reader.readStringList().value(0).startsWith(latin("BeginDate|2026"));
            return QList<QByteArray>{FrameWriter::frame(384, reference, qint16(0),
                                                        thisYear ? list.toLatin1() : QByteArray())};
        });
        // The two saves, 385 for appointments and 389 for groups, get no reply; the rows read them
        // from the recorded requests.
        for (const quint16 number : {385, 389})
            server.respondTo(number,
                             [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
        if (!bench.connectLink())
            return;
        bench.logOn({{rosterPrivilege, accesslevel::read | accesslevel::write}});
        window = new DutyRosterCalendar(bench.client, &bench.store, 32, &bench.host);
        // Without a parent the calendar is a window of its own, which the properties row can show
        // and wait for. It then has no owner to delete it, so the destructor does.
        window->setParent(nullptr);
        window->resize(1000, 600);
        // The answers arrive through the event loop, so this waits until the one group has its
        // calendar and the appointments are in it. With none wanted the calendar is enough; if the
        // wait runs out, loaded stays false.
        loaded = QTest::qWaitFor([this] {
            return window->calendars().size() == 1 &&
                   (appointmentsWanted == 0 ||
                    window->calendars().first()->appointments().size() == appointmentsWanted);
        });
    }
    ~CalendarBench() { delete window; }

    QStringList sent(quint16 number)
    {
        bench.sync();
        QStringList texts;
        for (const fake::ReceivedRequest &request : bench.requests(number))
            texts << payloadOf(request);
        return texts;
    }
    // Answers null when there is no calendar yet, so the caller has to check the pointer.
    Appointment *appointment(int id) const
    {
        return window->calendars().isEmpty() ? nullptr
                                             : window->calendars().first()->findAppointment(id);
    }

    int appointmentsWanted = 0;
    FixedClock clock{QDateTime(calendarDay, QTime(12, 20))};
    ScriptedPrompter prompter;
    AlarmBench bench;
    QPointer<DutyRosterCalendar> window;
    bool loaded = false;
};

// A plain group with one member, which the rows use as it is or change field by field. The key in
// the members map is the member's entry id.
DutyGroupRecord calendarGroup()
{
    DutyGroupRecord group;
    group.id = 1;
    group.name = latin("Pumps");
    group.colorText = latin("0,128,255");
    DutyGroupMember member;
    member.entryId = 1;
    member.userId = 10;
    member.groupId = 1;
    group.members.insert(1, member);
    return group;
}

// A name with blanks, a colour text with blanks, an urgency bit without a box, alarm codes in
// two cases, a member of a user nobody knows, attempts 0, a channel bit without a column, a
// region no longer in the hierarchy and a notify end of 24:00; the notify times dialog is opened
// and confirmed too.
static const untouchedcases::Add dutyGroupProperties{
    latin("Duty group properties with notify times"),
    latin("blanks, unknown member and region, urgency bit 16, attempts 0, end 24:00"), [] {
        DutyGroupRecord group = calendarGroup();
        group.name = latin(" Pumps ");
        group.colorText = latin("0, 128,255");
        // The second bit has no box in the dialog. Rebuilding the value from the boxes alone would
        // drop it, so the dialog has to keep what it cannot show.
        group.urgencies = qint16(DutyGroupRecord::UrgencyA | 16);
        group.alarmCodes = {"a17", "P2"};
        // The hierarchy sent by the server has the groups 1 and 2, so 77 is the region that cannot
        // be found.
        group.regions = {2, 77};
        group.members[1].attempts = 0;
        group.members[1].channels = qint16(DutyGroupMember::Sms | 0x20);
        // Copied after the attempts and channels were changed, so the unknown member has the same
        // edge values. It needs its own entry id and key, or it would replace the first.
        DutyGroupMember unknown = group.members.value(1);
        unknown.entryId = 2;
        unknown.userId = 99;
        unknown.position = 1;
        group.members.insert(2, unknown);
        group.notifyTimes.setGroupId(1);
        // The times are minutes of the day: 450 is 07:30 and 1440 is 24:00. The end is one past
        // the last minute, 1439, which a time edit could not show.
        group.notifyTimes.setStart(1, 450);
        group.notifyTimes.setEnd(1, 1440);
        CalendarBench calendar(group, {});
        if (!calendar.loaded)
            return untouchedcases::failed(latin("the calendar did not load"));
        // Read back from the window after loading, so that differences made by loading itself stay
        // out of the comparison with the save.
        const QString loaded = calendar.window->groups().value(latin("1")).toText();
        auto *table = calendar.window->findChild<QTableView *>(latin("tableView"));
        // The cell's rectangle is needed for the menu position, and it is reliable once the window
        // is on screen and laid out.
        calendar.window->show();
        if (!QTest::qWaitForWindowExposed(calendar.window))
            return untouchedcases::failed(latin("the calendar was not shown"));
        // propertiesDutyGroup() takes no argument; the group it works on is chosen by opening the
        // context menu over the first row.
        calendar.window->showDutyGroupContextMenu(
            table->visualRect(table->model()->index(0, 1)).center());
        // The menu is a popup and is closed before the dialog opens.
        calendar.window->groupMenu()->hide();
        ScriptedPrompter &prompter = calendar.prompter;
        prompter.answerDialog([&prompter](QDialog &dialog) {
            // The answer for the notify times dialog is queued before the button that opens it.
            // When that click returns, the times are confirmed and OK can close the properties.
            prompter.answerDialog(QDialog::Accepted);
            dialog.findChild<QPushButton *>(latin("pbNotifyTimes"))->click();
            dialog.findChild<QPushButton *>(latin("pbOk"))->click();
            return dialog.result();
        });
        calendar.window->propertiesDutyGroup();
        const QStringList sends = calendar.sent(389);
        if (sends.isEmpty())
            return untouchedcases::nothingSent();
        return untouchedcases::written(loaded, sends.last());
    }};

// Both times are put on calendarDay, so the night duty from 19:15 to 07:00 gets an end before its
// start. The group id is the one calendarGroup() makes.
AppointmentData calendarEntry(int id, const QTime &start, const QTime &end)
{
    AppointmentData data;
    data.setId(id);
    data.setGroupId(1);
    data.setTimes(QDateTime(calendarDay, start), QDateTime(calendarDay, end));
    return data;
}

/// Opens the appointment's properties, confirms them untouched (the recurrence dialog first,
/// when asked) and answers what was sent for it.
untouchedcases::Outcome confirmAppointment(const AppointmentData &entry, bool viaRecurrence)
{
    CalendarBench calendar(calendarGroup(), {entry.toText()});
    if (!calendar.loaded)
        return untouchedcases::failed(latin("the calendar did not load"));
    Appointment *appointment = calendar.appointment(entry.id());
    if (!appointment)
        return untouchedcases::failed(latin("the appointment is not in the calendar"));
    // Taken before the dialog opens, because confirming it may change the appointment in place.
    const QString loaded = appointment->toText();
    ScriptedPrompter &prompter = calendar.prompter;
    // The flag is copied into the function; the prompter is taken by reference, since the
    // recurrence dialog's answer must be queued on the same one.
    prompter.answerDialog([&prompter, viaRecurrence](QDialog &dialog) {
        if (viaRecurrence) {
            prompter.answerDialog([](QDialog &recurrence) {
                recurrence.findChild<QPushButton *>(latin("pbOk"))->click();
                return recurrence.result();
            });
            // The recurrence dialog opens and closes within this click, so its result is in the
            // properties before OK is pressed.
            dialog.findChild<QPushButton *>(latin("pbRecurrence"))->click();
        }
        dialog.findChild<QPushButton *>(latin("pbOk"))->click();
        return dialog.result();
    });
    calendar.window->appointmentProperties(appointment);
    const QStringList sends = calendar.sent(385);
    if (sends.isEmpty())
        return untouchedcases::nothingSent();
    return untouchedcases::written(loaded, sends.last());
}

// A start that is not on the minute and an end up to the last minute of the day, planned for
// one member with a channel bit that has no column.
static const untouchedcases::Add planDutyGroup{
    latin("Plan duty group (calendar appointment)"),
    latin("times not on the minute, a member with channel bit 0x20"), [] {
        // An edit that shows hours and minutes would lose the 30 seconds at both ends: 08:00:30
        // would come back as 08:00:00.
        AppointmentData entry = calendarEntry(11, QTime(8, 0, 30), QTime(23, 59, 30));
        entry.setPersonId(1);
        // 0x21 is 0x01 with the extra bit 0x20; the dialog must give both back.
        entry.setNotifyFlags(0x21);
        return confirmAppointment(entry, false);
    }};

// A weekly night duty on two days, ending by a date, its start not on a half hour.
static const untouchedcases::Add appointmentRecurrence{
    latin("Calendar recurrence"), latin("weekly night duty ending by a date, start 19:15"), [] {
        AppointmentData entry = calendarEntry(12, QTime(19, 15), QTime(7, 0));
        // The second argument has one bit per weekday; two bits are set, so the duty falls on two
        // days in the week.
        entry.setWeekly(2, 0x01 | 0x10);
        entry.setRange(AppointmentData::EndByDate, 0, QDate(2027, 3, 1));
        return confirmAppointment(entry, true);
    }};

// --- The alarm windows ------------------------------------------------------------------

/// A bench for an alarm window of station 7 (Havenweg) or 12 (Noorderpolder), for a user with
/// the rights given; the server leaves the requests `quiet` unanswered.
struct AlarmWindowBench
{
    // The rights and the silent requests differ per window and are passed in; both stations are in
    // the store before the window is made.
    AlarmWindowBench(const QMap<int, int> &rights, std::initializer_list<quint16> quiet)
    {
        for (const quint16 number : quiet)
            bench.server.respondTo(
                number, [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
        bench.addStation(12, latin("Noorderpolder"), 1, latin("Polders|Noord"));
        bench.addStation(7, latin("Havenweg"), 4, latin("Riolering"));
        // The result is kept and not acted on here, so a row must test connected before it makes a
        // window.
        connected = bench.connectLink();
        bench.logOn(rights);
    }
    ~AlarmWindowBench() { delete window; }

    // Half an hour before 02:00 on the night when clocks go forward under the European rules.
    // There 02:15 does not exist, and one of the stamps in the suspension row is 02:15 of this
    // night.
    FixedClock clock{QDateTime(QDate(2026, 3, 29), QTime(1, 30))};
    ScriptedPrompter prompter;
    AlarmBench bench;
    QPointer<QWidget> window;
    bool connected = false;
};

// Codes that are none of the five (Q, and h in another case than H), and an empty one.
static const untouchedcases::Add alarmPriorities{
    latin("Alarm priorities"), latin("unknown code Q, code h in lower case, empty code"), [] {
        AlarmWindowBench alarms({{23, accesslevel::write}, {13, accesslevel::write}},
                                {312, 194, 196, 333, 335, 337});
        if (!alarms.connected)
            return untouchedcases::failed(latin("no link"));
        auto *window = new AlarmPrioWidget(alarms.bench.client, &alarms.bench.store, latin("7"), 0,
                                           &alarms.bench.host);
        alarms.window = window;
        const qint16 reference = alarms.bench.client->lowestReference(window);
        // One list serves both the server's answer and the expected text, so the two cannot drift
        // apart. 704 ends in the separator, which gives an empty code.
        const QStringList codes{latin("701|Q"), latin("702|h"), latin("703|A"), latin("704|")};
        QByteArray answer = "1;0;0;0";
        for (const QString &code : codes) {
            const QStringList parts = code.split(QLatin1Char('|'));
            // "701|Q" becomes ";701|1|Alarm 701|Q||Description|NIV|1": the number is used twice
            // and the code goes in the fourth field.
            answer += (QStringLiteral(";%1|1|Alarm %1|%2||Description|NIV|1")
                           .arg(parts.at(0), parts.at(1)))
                          .toLatin1();
        }
        // The list of priorities goes ahead of the alarms, so the names are known when the rows
        // are filled. It has A and B, so Q, h and the empty code match nothing in it.
        alarms.bench.deliver(
            {FrameWriter::frame(313, reference, qint16(0), QByteArray("A|Hoog;B|Geen")),
             FrameWriter::frame(195, reference, qint16(0), answer)});
        window->findChild<QPushButton *>(latin("sendButton"))->click();
        alarms.bench.sync();
        const QList<fake::ReceivedRequest> sends = alarms.bench.requests(196);
        if (sends.isEmpty())
            return untouchedcases::nothingSent();
        // The request holds the reference, a number and then a list of texts, the station first.
        // Joined with ";" it should read "7;701|Q;702|h;703|A;704|".
        wire::FrameReader reader = sends.last().reader();
        reader.readInt16();
        reader.readUInt16();
        return untouchedcases::written((QStringList{latin("7")} + codes).join(QLatin1Char(';')),
                                       reader.readStringList().join(QLatin1Char(';')));
    }};

// Suspension stamps shorter than an hour, longer than an hour, with a blank before them, and
// none; each opened in the dialog and confirmed with OK.
static const untouchedcases::Add alarmSuspension{
    latin("Alarm suspension"), latin("stamps short, with minutes, with a blank, empty"), [] {
        AlarmWindowBench alarms({{27, accesslevel::write}}, {245, 247});
        if (!alarms.connected)
            return untouchedcases::failed(latin("no link"));
        auto *window = new AlarmSuspendWidget(alarms.bench.client, &alarms.bench.store, 12,
                                              &alarms.bench.host);
        alarms.window = window;
        const qint16 reference = alarms.bench.client->lowestReference(window);
        // The text begins with the station number again, then one entry per alarm. The first stamp
        // has seven digits, too few for a whole date, and the last is empty.
        alarms.bench.deliver({FrameWriter::frame(
            246, reference, qint16(12), qint16(0),
            QByteArray("12;101|Niveau hoog|2026040;102|Deur|202603290215;103|Stroom| 2026032902;"
                       "104|Pomp|"))});
        for (int row = 0; row < window->tableView()->model()->rowCount(); ++row) {
            // One answer is queued for each row, just before the double click that opens its
            // dialog.
            alarms.prompter.answerDialog([](QDialog &dialog) {
                dialog.findChild<QPushButton *>(latin("okButton"))->click();
                return dialog.result();
            });
            window->itemDoubleClicked(window->tableView()->model()->index(row, 0));
        }
        alarms.bench.sync();
        // Here nothing sent is the wanted outcome. If a suspension does go out, the row reports an
        // empty text against a message; these differ, so it counts as changed.
        if (alarms.bench.requests(247).isEmpty())
            return untouchedcases::nothingSent();
        return untouchedcases::written(QString(), latin("a suspension was sent"));
    }};

// --- The event windows ------------------------------------------------------------------

/// The operator "operator" logged on with the rights, stations 12, 7 and 3 in the store.
struct EventBench
{
    // The moment is passed in because the events of the rows lie in different years; the rights
    // and the silent requests are passed in for the same reason as in AlarmWindowBench.
    EventBench(const QDateTime &now, const QMap<int, int> &rights,
               std::initializer_list<quint16> quiet)
        : clock(now)
    {
        for (const quint16 number : quiet)
            bench.server.respondTo(
                number, [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
        bench.addStation(12, latin("Noorderpolder"), 1, latin("Polders|Noord"));
        bench.addStation(7, latin("Pumping station"), 7, QString());
        bench.addStation(3, latin("Los gemaal"), 0, QString());
        connected = bench.connectLink();
        bench.logOn(rights);
        bench.store.user().setName(latin("operator"));
    }
    ~EventBench() { delete window; }

    /// The event's properties dialog, opened next, is confirmed with its OK button.
    void answerOk()
    {
        // Must be called before the action that opens the dialog. It answers the dialog's own
        // result, so a dialog that OK does not close is not taken for accepted.
        prompter.answerDialog([](QDialog &dialog) {
            dialog.findChild<QPushButton *>(latin("pbOk"))->click();
            return dialog.result();
        });
    }

    /// The comment that the last request 211 carried beside the one the event held.
    untouchedcases::Outcome sentComment(const QByteArray &comment)
    {
        bench.sync();
        const QList<fake::ReceivedRequest> sends = bench.requests(211);
        if (sends.isEmpty())
            return untouchedcases::nothingSent();
        // In front of the comment are the reference, two texts and the compression level. All have
        // to be read in this order, even those not used, to get to the packed bytes.
        wire::FrameReader reader = sends.last().reader();
        reader.readInt16();
        reader.readString();
        reader.readString();
        const qint16 level = reader.readInt16();
        return untouchedcases::written(
            QString::fromLatin1(comment),
            QString::fromLatin1(wire::unpackPayload(level, reader.readByteArray())));
    }

    FixedClock clock;
    ScriptedPrompter prompter;
    AlarmBench bench;
    QPointer<QWidget> window;
    bool connected = false;
};

// A stamp on the second, a category in another case than the list's and with a blank after
// it, a station nobody knows and a note with blanks around it.
static const untouchedcases::Add logbookEntry{
    latin("Logbook entry"), latin("stamp on the second, category \"storing \", unknown station"),
    [] {
        // The clock stands two days after the entry's stamp, so the entry is a past one.
        EventBench events(QDateTime(QDate(2023, 3, 15), QTime(10, 0)), {{28, accesslevel::write}},
                          {249, 251, 253, 274});
        if (!events.connected)
            return untouchedcases::failed(latin("no link"));
        auto *window = new LogboekWidget(events.bench.client, &events.bench.store, QString(),
                                         &events.bench.host, 0);
        events.window = window;
        window->setParent(nullptr);
        window->resize(1000, 700);
        window->show();
        // The list is given straight to the slot. It has "Storing", while the entry has "storing "
        // in lower case with a blank, so no choice in the list equals the entry's category.
        window->responseLogboekCategories(0, "Storing|Onderhoud");
        const qint16 reference = events.bench.client->lowestReference(window);
        // The fields are stamp, category, station, user and note. The stamp ends in 47 seconds,
        // which an edit without seconds would lose.
        events.bench.deliver({FrameWriter::frame(
            250, reference, qint16(1), qint16(0),
            QByteArray("20230313101547|storing |Gemaal Oost|jan|  Pump 2 tripped  "))});
        events.prompter.answerDialog([](QDialog &dialog) {
            dialog.findChild<QPushButton *>(latin("okButton"))->click();
            return dialog.result();
        });
        window->editLogEntry(window->pageModel()->index(0, 1));
        // Runs events still in the queue, so that a request sent by one of them is there when
        // sync() follows.
        QCoreApplication::sendPostedEvents();
        events.bench.sync();
        const QList<fake::ReceivedRequest> sends = events.bench.requests(251);
        if (sends.isEmpty())
            return untouchedcases::nothingSent();
        // Six fields come before the packed text. Skipping one with the wrong type would shift all
        // that follow, so the types here have to match the request.
        wire::FrameReader reader = sends.last().reader();
        reader.readInt16();
        reader.readUInt16();
        reader.readString();
        reader.readString();
        reader.readUInt16();
        const qint16 level = reader.readInt16();
        // The save has another order than the answer: the user comes second, before category and
        // station. The expected text is therefore written out and not taken from the frame.
        return untouchedcases::written(
            latin("20230313101547|jan|storing |Gemaal Oost|  Pump 2 tripped  "),
            QString::fromLatin1(wire::unpackPayload(level, reader.readByteArray())));
    }};

// A comment with blanks around it and a line break in it, confirmed in the event's properties.
static const untouchedcases::Add smartEventProperties{
    latin("Smart event properties"), latin("comment with blanks around it and a line break"), [] {
        EventBench events(QDateTime(QDate(2024, 3, 12), QTime(10, 0)), {{2, accesslevel::write}},
                          {282, 349, 211, 272, 351});
        if (!events.connected)
            return untouchedcases::failed(latin("no link"));
        auto *window = new SmartEventWidget(events.bench.client, &events.bench.store, QString(),
                                            &events.bench.host, 0, QString());
        events.window = window;
        // The comment has blanks at both ends and a carriage return with line feed inside. A text
        // edit keeps plain line feeds, so the window must not send back just what the edit holds.
        const QByteArray comment = "  checked\r\nby jan ";
        const qint16 reference = events.bench.client->lowestReference(window);
        // The comment stands in the middle of the record, with the region path after it, so its
        // last blank is followed by a separator and not by the end of the text.
        events.bench.deliver({FrameWriter::frame(
            283, reference, qint16(0), qint16(0),
            "0;1;77|12|NIVEAU|P1|Level high|20240305141000|Alarm|1.85|operator|" + comment +
                "|Polders|Noord")});
        events.answerOk();
        // Emitted on the table itself, as a double click on the first event would do; the answer
        // for the dialog was queued just before.
        emit window->tableView()->doubleClicked(window->model()->index(0, 3));
        return events.sentComment(comment);
    }};

// The older event list's properties: a comment with blanks around it and a line break.
static const untouchedcases::Add eventProperties{
    latin("Event properties (older event list)"),
    latin("comment with blanks around it and a line break"), [] {
        EventBench events(QDateTime(QDate(2012, 3, 20), QTime(10, 0)), {{2, accesslevel::write}},
                          {108, 211, 272, 274});
        if (!events.connected)
            return untouchedcases::failed(latin("no link"));
        auto *window = new EventWidget(events.bench.client, &events.bench.store, QString(),
                                       &events.bench.host, 0);
        events.window = window;
        window->setParent(nullptr);
        window->resize(1000, 700);
        window->show();
        const QByteArray comment = "  cleaned\r\n twice ";
        const qint16 reference = events.bench.client->lowestReference(window);
        // In this list the request and its answer share number 108. The comment is the last field,
        // so its blank is the last byte of the text and trimming the whole text would lose it.
        events.bench.deliver({FrameWriter::frame(
            108, reference, qint16(0),
            "101|12|NIV|P1|Level high|20120305142210|Alarm|1.8|jan|" + comment)});
        events.answerOk();
        window->itemDoubleClicked(window->pageModel()->index(0, 0));
        // Lets queued events run before sentComment() looks for the request.
        QCoreApplication::sendPostedEvents();
        return events.sentComment(comment);
    }};

// Categories in two cases, with blanks around one and an empty one between, confirmed with Apply
// from the dialog of a new event.
static const untouchedcases::Add smartEventCategories{
    latin("Smart event categories"), latin("names in two cases, blanks around one, an empty one"),
    [] {
        EventBench events(QDateTime(QDate(2024, 3, 12), QTime(10, 0)), {{2, accesslevel::write}},
                          {282, 349, 211, 272, 351});
        if (!events.connected)
            return untouchedcases::failed(latin("no link"));
        auto *window = new SmartEventWidget(events.bench.client, &events.bench.store, QString(),
                                            &events.bench.host, 0, QString());
        events.window = window;
        // Split at "|" this gives five names: two that differ in case, one with blanks, an empty
        // one and Inspectie. Sorting, trimming or removing doubles would change the text.
        const QByteArray categories = "Storing|storing| Onderhoud ||Inspectie";
        const qint16 reference = events.bench.client->lowestReference(window);
        // Delivered before the event dialog opens, so the category dialog has the list when it is
        // asked for.
        events.bench.deliver({FrameWriter::frame(350, reference, qint16(0), categories)});
        ScriptedPrompter &prompter = events.prompter;
        // Two dialogs deep: the outer function queues Apply for the category list and then opens
        // it.
        prompter.answerDialog([&prompter](QDialog &dialog) {
            prompter.answerDialog([](QDialog &list) {
                list.findChild<QPushButton *>(latin("pbApply"))->click();
                return list.result();
            });
            dialog.findChild<QPushButton *>(latin("pbCategory"))->click();
            // The new event itself is given up, so what is sent comes from the category list
            // alone.
            return int(QDialog::Rejected);
        });
        window->addEvent();
        events.bench.sync();
        const QList<fake::ReceivedRequest> sends = events.bench.requests(351);
        if (sends.isEmpty())
            return untouchedcases::nothingSent();
        // Request 351 has the layout payloadOf() expects, with the packed text right after the
        // reference and the level.
        return untouchedcases::written(QString::fromLatin1(categories), payloadOf(sends.last()));
    }};

} // namespace alarmsrostercases
} // namespace
