// Copyright (c) Vistrel developers
#include "roster/plandutygroup.h"

#include "data/userrecord.h"
#include "roster/appointment.h"
#include "roster/calendar.h"
#include "scriptedprompter.h"
#include "widgetfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

#include <memory>

namespace {

// Two duty groups: 4 with members 1 (user 10), 2 (user 11) and 3 (a user nobody knows), and 6.
struct PlanFixture
{
    PlanFixture()
    {
        // The list keeps this order, so index 0 is group 4 and index 1 is group 6;
        // groupModeClearsThePerson picks the second by its index.
        for (int id : {4, 6}) {
            // calendarStore owns the calendars on the heap, so the plain pointers kept in
            // calendars stay valid when the vector grows.
            calendarStore.push_back(std::make_unique<Calendar>(id));
            Calendar *calendar = calendarStore.back().get();
            calendar->setIdText(QString::number(id));
            calendar->setName(id == 4 ? QStringLiteral("Pumps") : QStringLiteral("Sewers"));
            calendars.append(calendar);
        }
        DutyGroupRecord pumps;
        pumps.id = 4;
        pumps.name = QStringLiteral("Pumps");
        // The entry ids 1 to 3 differ from the user ids on purpose: a test that mixes up the two
        // would see 11 where it expects 2.
        const int users[] = {10, 11, 77};
        for (int entry = 1; entry <= 3; ++entry) {
            DutyGroupMember member;
            member.entryId = entry;
            member.userId = users[entry - 1];
            member.groupId = 4;
            pumps.members.insert(entry, member);
        }
        // The key is the group id as text, the same text the calendar got as its id text. Group 6
        // has a calendar but no record here, hence no members.
        groups.insert(QStringLiteral("4"), pumps);
        // User 77 is left out, which makes the third member the unknown one.
        for (int id : {10, 11}) {
            UserRecord user;
            user.setId(id);
            user.setName(id == 10 ? QStringLiteral("jansen") : QStringLiteral("pietersen"));
            userMap.insert(quint16(id), user);
        }
        appointment.setTimes(QDateTime(QDate(2026, 12, 16), QTime(9, 0)),
                             QDateTime(QDate(2026, 12, 16), QTime(10, 30)));
    }

    // The dialog works on the fixture's own appointment through a pointer, so tests read the
    // outcome there. Declare the fixture before the dialog, so that it is destroyed after it.
    std::unique_ptr<PlanDutyGroup> open(bool allDay = false)
    {
        return std::make_unique<PlanDutyGroup>(groups, userMap, calendars, &appointment, allDay);
    }
    /// Opens the appointment of one member of the first group, with the notify flags.
    std::unique_ptr<PlanDutyGroup> openForMember(int entryId, quint16 notifyFlags)
    {
        // The appointment has to be filled in before the dialog is built, because the dialog takes
        // its starting mode, ticked row and ticked channels from it.
        appointment.setPersonId(entryId);
        appointment.setNotifyFlags(notifyFlags);
        appointment.setCalendar(calendars.first());
        return open();
    }

    std::vector<std::unique_ptr<Calendar>> calendarStore;
    QList<Calendar *> calendars;
    QMap<QString, DutyGroupRecord> groups;
    QMap<quint16, UserRecord> userMap;
    Appointment appointment;
};

// Finds a child by object name and type. The type may be a base class, as with QWidget for the
// group boxes, but when nothing matches the result is null, so a renamed widget in the form needs
// the same change here.
template<typename Widget>
Widget *planChild(const QWidget &dialog, const char *name)
{
    return dialog.findChild<Widget *>(QLatin1String(name));
}

} // namespace

// Each test builds its own fixture, works the dialog's widgets by object name, and then looks at
// the appointment. Choosing a group reaches the appointment at once, as its calendar; person,
// channels and times are checked after the dialog is accepted.
class tst_PlanDutyGroup : public QObject
{
    Q_OBJECT

private slots:
    void newAppointmentPlansTheFirstGroup();
    void personModeStoresMemberAndChannels();
    void onePersonAtATime();
    void groupModeClearsThePerson();
    void allDayStoresWholeDays();
    void cancelledRecurrenceChangesNothing();
    void datesShowEveryDayNameWhole();
    void refusesAPeriodEndingBeforeItStarts_data();
    void refusesAPeriodEndingBeforeItStarts();
};

void tst_PlanDutyGroup::newAppointmentPlansTheFirstGroup()
{
    PlanFixture fixture;
    auto dialog = fixture.open();
    // The first calendar is assigned on opening, before anything is accepted, and is made visible
    // too; the fixture itself never calls setShown.
    QCOMPARE(fixture.appointment.calendar(), fixture.calendars.first());
    QVERIFY(fixture.calendars.first()->isShown());
    QVERIFY(planChild<QRadioButton>(*dialog, "rbDutygroup")->isChecked());
    QVERIFY(!planChild<QWidget>(*dialog, "gbPersonDutygroup")->isEnabled());
    QVERIFY(planChild<QLabel>(*dialog, "lbRecurrence")->isHidden());
    QVERIFY(planChild<QCheckBox>(*dialog, "cbStandbyDuty")->isHidden());
    // The person table lists the group's members; an unknown user shows by number.
    const auto *table = planChild<QTableWidget>(*dialog, "twPersonDutygroup");
    QCOMPARE(table->rowCount(), 3);
    // Rows follow the entry ids, so row 1 is entry 2, which is user 11.
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("pietersen"));
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("user #77"));

    dialog->accept();
    QCOMPARE(fixture.appointment.groupId(), 4);
    QCOMPARE(fixture.appointment.personId(), 0);
    QCOMPARE(fixture.appointment.start(), QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    QCOMPARE(fixture.appointment.end(), QDateTime(QDate(2026, 12, 16), QTime(10, 30)));
}

void tst_PlanDutyGroup::personModeStoresMemberAndChannels()
{
    PlanFixture fixture;
    auto dialog = fixture.open();
    planChild<QRadioButton>(*dialog, "rbPersonDutygroup")->click();
    QVERIFY(!planChild<QWidget>(*dialog, "gbDutygroup")->isEnabled());
    auto *table = planChild<QTableWidget>(*dialog, "twPersonDutygroup");
    table->item(1, 0)->setCheckState(Qt::Checked);
    // Channel cells can be ticked only in the row of the chosen person, so the person has to be
    // ticked first.
    QVERIFY(table->item(1, PlanDutyGroup::SmsColumn)->flags() & Qt::ItemIsEnabled);
    table->item(1, PlanDutyGroup::SmsColumn)->setCheckState(Qt::Checked);
    table->item(1, PlanDutyGroup::VoiceColumn)->setCheckState(Qt::Checked);
    dialog->accept();
    // The appointment stores the entry id of the member, 2, not the user id 11.
    QCOMPARE(fixture.appointment.personId(), 2);
    // Two ticked channels give two bits, 0x01 and 0x10. The email bit 0x04, seen in
    // onePersonAtATime, stays clear.
    QCOMPARE(fixture.appointment.notifyFlags(), quint16(0x11));
    QCOMPARE(fixture.appointment.groupId(), 4);
}

void tst_PlanDutyGroup::onePersonAtATime()
{
    PlanFixture fixture;
    // Member 1 sits in row 0, and 0x04 is the flag that ticks its email cell.
    auto dialog = fixture.openForMember(1, 0x04);
    QVERIFY(planChild<QRadioButton>(*dialog, "rbPersonDutygroup")->isChecked());
    auto *table = planChild<QTableWidget>(*dialog, "twPersonDutygroup");
    QCOMPARE(table->item(0, 0)->checkState(), Qt::Checked);
    QCOMPARE(table->item(0, PlanDutyGroup::EmailColumn)->checkState(), Qt::Checked);

    // Ticking another member must untick the first, since an appointment holds a single person id.
    table->item(2, 0)->setCheckState(Qt::Checked);
    QCOMPARE(table->item(0, 0)->checkState(), Qt::Unchecked);
    // The old row keeps its marks but can no longer be changed; the new row can.
    QCOMPARE(table->item(0, PlanDutyGroup::EmailColumn)->checkState(), Qt::Checked);
    QVERIFY(!(table->item(0, PlanDutyGroup::EmailColumn)->flags() & Qt::ItemIsEnabled));
    QVERIFY(table->item(2, PlanDutyGroup::EmailColumn)->flags() & Qt::ItemIsEnabled);
}

void tst_PlanDutyGroup::groupModeClearsThePerson()
{
    PlanFixture fixture;
    auto dialog = fixture.openForMember(2, 0x10);
    planChild<QRadioButton>(*dialog, "rbDutygroup")->click();
    planChild<QComboBox>(*dialog, "cbDutygroups")->setCurrentIndex(1);
    // The new calendar is on the appointment as soon as the combo box changes, before accept.
    QCOMPARE(fixture.appointment.calendar(), fixture.calendars.at(1));
    dialog->accept();
    QCOMPARE(fixture.appointment.personId(), 0);
    // Only the person is reset to 0; the notify flags 0x10 it was opened with are kept.
    QCOMPARE(fixture.appointment.notifyFlags(), quint16(0x10));
    QCOMPARE(fixture.appointment.groupId(), 6);
}

void tst_PlanDutyGroup::allDayStoresWholeDays()
{
    PlanFixture fixture;
    auto dialog = fixture.open();
    auto *allDay = planChild<QCheckBox>(*dialog, "cbAllDay");
    allDay->click();
    // The time fields are locked, as whole days ignore them.
    QVERIFY(!planChild<QTimeEdit>(*dialog, "teStartTime")->isEnabled());
    dialog->accept();
    QVERIFY(fixture.appointment.isAllDay());
    QCOMPARE(fixture.appointment.start(), QDateTime(QDate(2026, 12, 16), QTime(0, 0)));
    // The end is the last second of the same date, not midnight of the next, so a one-day plan
    // does not touch 17 December.
    QCOMPARE(fixture.appointment.end(), QDateTime(QDate(2026, 12, 16), QTime(23, 59, 59)));
}

void tst_PlanDutyGroup::cancelledRecurrenceChangesNothing()
{
    PlanFixture fixture;
    ScriptedPrompter prompter;
    auto dialog = fixture.open();
    // The answer is queued before the recurrence dialog is asked for, so it is waiting when the
    // question comes.
    prompter.answerDialog(QDialog::Rejected);
    dialog->recurrenceClicked();
    QCOMPARE(prompter.questions().size(), 1);
    QCOMPARE(prompter.questions().first().kind, QStringLiteral("Recurrence"));
    QVERIFY(!fixture.appointment.isRecurring());
    QVERIFY(planChild<QLabel>(*dialog, "lbRecurrenceText")->isHidden());
    // Cancelling must also leave the fields on the form alone: the end is still the fixture's
    // 10:30.
    QCOMPARE(planChild<QTimeEdit>(*dialog, "teEndTime")->time(), QTime(10, 30));
}

void tst_PlanDutyGroup::datesShowEveryDayNameWhole()
{
    PlanFixture fixture;
    auto dialog = fixture.open();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // A week of wide dates: the day names differ in width, the widest is no exception.
    for (int day = 0; day < 7; ++day) {
        // 24 December 2026 is a Thursday, so seven steps end on Wednesday the 30th and meet each
        // weekday once, with two digits in both day and month.
        const QDate date = QDate(2026, 12, 24).addDays(day);
        for (const char *field : {"deStartDate", "deEndDate"})
            planChild<QDateEdit>(*dialog, field)->setDate(date);
        // Lets pending layout and paint events run, so that the picture and the measurement are of
        // the new date.
        QCoreApplication::processEvents();
        widgetfit::keepPicture(*dialog, QStringLiteral("roster-plan-%1").arg(day));
        QVERIFY2(widgetfit::cutTexts(*dialog).isEmpty(),
                 qPrintable(widgetfit::cutTexts(*dialog).join(QLatin1Char(' ')) + QLatin1Char(' ') +
                            date.toString(Qt::ISODate)));
    }
}

void tst_PlanDutyGroup::refusesAPeriodEndingBeforeItStarts_data()
{
    QTest::addColumn<bool>("series");
    QTest::addColumn<bool>("allDay");
    QTest::addColumn<int>("days"); ///< the end date after the start date
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");
    QTest::addColumn<bool>("refused");
    QTest::newRow("19:00 to 11:30 the same day")
        << false << false << 0 << QTime(19, 0) << QTime(11, 30) << true;
    QTest::newRow("19:00 to 11:30 the next day")
        << false << false << 1 << QTime(19, 0) << QTime(11, 30) << false;
    QTest::newRow("19:00 to midnight")
        << false << false << 1 << QTime(19, 0) << QTime(0, 0) << false;
    // An end equal to the start is accepted; only an earlier one is refused.
    QTest::newRow("one moment") << false << false << 0 << QTime(9, 0) << QTime(9, 0) << false;
    // For a series the dates bound the repetition, so 07:00 before 19:00 on equal dates means each
    // duty ends the next morning.
    QTest::newRow("series of night duties 19:00 to 07:00")
        << true << false << 0 << QTime(19, 0) << QTime(7, 0) << false;
    // Here the times are in order, 08:00 to 17:00, but the end date 15 December precedes the 16th,
    // and that alone is refused.
    QTest::newRow("series ending the day before it starts")
        << true << false << -1 << QTime(8, 0) << QTime(17, 0) << true;
    // With whole days the times do not count: 11:30 before 19:00 passes because the dates are
    // equal.
    QTest::newRow("whole days, the same day")
        << false << true << 0 << QTime(19, 0) << QTime(11, 30) << false;
    QTest::newRow("whole days, ending the day before")
        << false << true << -1 << QTime(0, 0) << QTime(0, 0) << true;
}

/// A plan that ends before it starts is refused by name and the dialog stays open; a night
/// duty, a plan up to midnight and a series whose days run past midnight pass.
void tst_PlanDutyGroup::refusesAPeriodEndingBeforeItStarts()
{
    QFETCH(bool, series);
    QFETCH(bool, allDay);
    QFETCH(int, days);
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    QFETCH(bool, refused);
    PlanFixture fixture;
    ScriptedPrompter prompter;
    // The repetition must be on the appointment before the dialog opens, as the dialog is to treat
    // it as a series from the start.
    if (series)
        fixture.appointment.setDaily(1, false);
    // A copy of the data taken before the dialog can touch it, to compare with after a refusal.
    const AppointmentData before = fixture.appointment;
    auto dialog = fixture.open(allDay);
    const QDate day(2026, 12, 16);
    planChild<QDateEdit>(*dialog, "deStartDate")->setDate(day);
    planChild<QTimeEdit>(*dialog, "teStartTime")->setTime(start);
    // The end is filled in after the start, so the row's end values stand even if a change of
    // start moves the end fields.
    planChild<QDateEdit>(*dialog, "deEndDate")->setDate(day.addDays(days));
    planChild<QTimeEdit>(*dialog, "teEndTime")->setTime(end);
    planChild<QPushButton>(*dialog, "pbOk")->click();
    if (!refused) {
        QCOMPARE(prompter.messages(), QStringList());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        return;
    }
    // No cancel is involved: result 0 equals Rejected and is what a QDialog holds until it is
    // accepted.
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(prompter.messages().size(), 1);
    // The message opens with the name of the field to correct.
    QVERIFY2(prompter.messages().first().startsWith(QLatin1String("End time: ")),
             qPrintable(prompter.messages().first()));
    // The refusal comes before anything is stored, so the appointment still runs from 9:00 to
    // 10:30.
    QCOMPARE(fixture.appointment.start(), before.start());
    QCOMPARE(fixture.appointment.end(), before.end());
}

QTEST_MAIN(tst_PlanDutyGroup)
#include "tst_plandutygroup.moc"
