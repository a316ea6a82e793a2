// Copyright (c) Vistrel developers
#include "roster/appointment.h"
#include "roster/calendar.h"

#include <QTest>

#include <algorithm>

namespace {

// Checks how a Calendar hands out keys, finds its appointments and picks those of a date, and how
// an Appointment copies and sorts. The tests build one-hour appointments here and give the
// calendar their addresses, so results are compared by pointer. Adding sets the key and calendar
// inside the appointment itself, which is why several tests look at the appointment after the
// calendar has changed. The end is built as hour + 1, so the hour must be at most 22: 23 would
// give QTime(24, 0), which is invalid.
Appointment appointmentOn(int id, const QDate &date, int hour)
{
    AppointmentData data;
    data.setId(id);
    data.setTimes(QDateTime(date, QTime(hour, 0)), QDateTime(date, QTime(hour + 1, 0)));
    return Appointment(data);
}

} // namespace

class tst_Calendar : public QObject
{
    Q_OBJECT

private slots:
    void startsEmpty();
    void addingGivesKeysOnce();
    void removingKeepsKeyAndCalendar();
    void findsAndCountsDown();
    void appointmentsOfADate();
    void appointmentCopiesAndOrders();
};

void tst_Calendar::startsEmpty()
{
    const Calendar calendar(12);
    QCOMPARE(calendar.id(), 12);
    QVERIFY(calendar.idText().isEmpty());
    QVERIFY(!calendar.isShown());
    QVERIFY(!calendar.isStandBy());
    QCOMPARE(calendar.color(), QColor(255, 0, 0, 255));
    QCOMPARE(calendar.nextKey(), 0);
    // 0 although the calendar's own id is 12: only appointments count here.
    QCOMPARE(calendar.smallestId(), 0);

    const Appointment appointment;
    QCOMPARE(appointment.key(), 0);
    QCOMPARE(appointment.calendar(), nullptr);
    QCOMPARE(appointment.barTop(), -1);
    QVERIFY(appointment.text().isEmpty());
}

void tst_Calendar::addingGivesKeysOnce()
{
    Calendar calendar(1);
    Appointment first = appointmentOn(5, QDate(2026, 3, 2), 8);
    Appointment second = appointmentOn(6, QDate(2026, 3, 2), 9);
    QVERIFY(calendar.addAppointment(&first));
    QVERIFY(calendar.addAppointment(&second));
    // Keys run from 0 in the order of adding, and nextKey() is the one the next new appointment
    // would get.
    QCOMPARE(first.key(), 0);
    QCOMPARE(second.key(), 1);
    QCOMPARE(first.calendar(), &calendar);
    QCOMPARE(calendar.nextKey(), 2);

    // The same appointment a second time is refused and uses up no key: nextKey() stays 2.
    QVERIFY(!calendar.addAppointment(&second));
    QCOMPARE(calendar.appointments().size(), 2);
    QCOMPARE(calendar.nextKey(), 2);

    // An appointment that has a key keeps it, and its calendar, in another calendar.
    Calendar other(2);
    QVERIFY(other.addAppointment(&second));
    // A new appointment would get key 0 in the empty second calendar, so 1 shows that the old key
    // was carried along.
    QCOMPARE(second.key(), 1);
    QCOMPARE(second.calendar(), &calendar);
}

void tst_Calendar::removingKeepsKeyAndCalendar()
{
    Calendar calendar(1);
    Appointment first = appointmentOn(5, QDate(2026, 3, 2), 8);
    Appointment second = appointmentOn(6, QDate(2026, 3, 2), 9);
    calendar.addAppointment(&first);
    calendar.addAppointment(&second);
    QVERIFY(calendar.removeAppointment(&second));
    // The second removal finds nothing to remove and says so by returning false.
    QVERIFY(!calendar.removeAppointment(&second));
    QCOMPARE(calendar.appointments(), QVector<Appointment *>{&first});
    QCOMPARE(second.key(), 1);
    QCOMPARE(second.calendar(), &calendar);
}

void tst_Calendar::findsAndCountsDown()
{
    Calendar calendar(1);
    Appointment saved = appointmentOn(40, QDate(2026, 3, 2), 8);
    Appointment unsaved = appointmentOn(-3, QDate(2026, 3, 2), 9);
    Appointment twin = appointmentOn(40, QDate(2026, 3, 3), 9);
    calendar.addAppointment(&saved);
    // 40 alone does not raise the result: it starts from 0 and goes only below it, so -3 is the
    // first id to change it.
    QCOMPARE(calendar.smallestId(), 0);
    calendar.addAppointment(&unsaved);
    calendar.addAppointment(&twin);
    // twin has the same id 40; the one added first is found.
    QCOMPARE(calendar.findAppointment(40), &saved);
    QCOMPARE(calendar.findAppointment(-3), &unsaved);
    QCOMPARE(calendar.findAppointment(41), nullptr);
    QCOMPARE(calendar.smallestId(), -3);
}

void tst_Calendar::appointmentsOfADate()
{
    Calendar calendar(1);
    Appointment monday = appointmentOn(1, QDate(2026, 3, 2), 8);
    Appointment tuesday = appointmentOn(2, QDate(2026, 3, 3), 8);
    AppointmentData nightData;
    // Ends at 6:00 on the date it starts at 22:00, so each occurrence runs past midnight into the
    // next day.
    nightData.setStart(QDateTime(QDate(2026, 3, 2), QTime(22, 0)));
    nightData.setEnd(QDateTime(QDate(2026, 3, 2), QTime(6, 0)));
    nightData.setWeekly(1, AppointmentData::MondayBit);
    Appointment mondayNights(nightData);
    calendar.addAppointment(&monday);
    calendar.addAppointment(&tuesday);
    calendar.addAppointment(&mondayNights);

    // 2 March 2026 is a Monday. appointmentsOn() goes by the start date, so the night shift
    // belongs to Monday only; appointmentsCovering() also gives it for Tuesday, where it runs
    // until 6:00.
    QCOMPARE(calendar.appointmentsOn(QDate(2026, 3, 2)),
             (QVector<Appointment *>{&monday, &mondayNights}));
    QCOMPARE(calendar.appointmentsOn(QDate(2026, 3, 3)), QVector<Appointment *>{&tuesday});
    QCOMPARE(calendar.appointmentsCovering(QDate(2026, 3, 3)),
             (QVector<Appointment *>{&tuesday, &mondayNights}));
}

void tst_Calendar::appointmentCopiesAndOrders()
{
    Calendar calendar(1);
    Appointment late = appointmentOn(1, QDate(2026, 3, 2), 14);
    late.setText(QStringLiteral("Noord [jansen]"));
    late.setBarTop(17);
    calendar.addAppointment(&late);
    Appointment copy;
    copy = late;
    // The copy was never added to the calendar, yet it names it: assignment takes over the link
    // and the bar's top with the data.
    QCOMPARE(copy.calendar(), &calendar);
    QCOMPARE(copy.text(), QStringLiteral("Noord [jansen]"));
    QCOMPARE(copy.barTop(), 17);
    QCOMPARE(copy.data().toText(), late.toText());

    Appointment early = appointmentOn(2, QDate(2026, 3, 2), 8);
    Appointment earlier = appointmentOn(3, QDate(2026, 3, 1), 20);
    QVector<Appointment *> day{&late, &early, &earlier};
    // The earliest one has the latest hour, 20:00, but on the day before, so the date must count
    // ahead of the time.
    std::sort(day.begin(), day.end(), Appointment::startsEarlier);
    QCOMPARE(day, (QVector<Appointment *>{&earlier, &early, &late}));
}

QTEST_GUILESS_MAIN(tst_Calendar)
#include "tst_calendar.moc"
