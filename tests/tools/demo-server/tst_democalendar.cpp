// Copyright (c) Vistrel developers
#include "demodisplaylogon.h"
#include "democalendar.h"
#include "demoserver.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "roster/appointment.h"
#include "roster/appointmentitem.h"
#include "roster/calendar.h"
#include "roster/daycontentitem.h"
#include "roster/dayitem.h"
#include "roster/dutyrostercalendar.h"
#include "roster/quickcalendarview.h"
#include "roster/rosterarea.h"
#include "roster/weekitem.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Checks the demo's duty roster, first as plain text records and then as the display draws them.
// The first test gives DemoCalendar a fixed date, so that the numbers of appointments and the new
// ids are known in advance. The second logs on a display, opens the roster window and measures the
// blocks of a night duty in the week view, where an hour is 40 pixels high. That test runs on the
// current date, so it has to allow for the end of the week.
class tst_DemoCalendar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keepsWhatTheCalendarSaves();
    void theDisplayShowsTheCalendar();
};

void tst_DemoCalendar::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DemoCalendar::keepsWhatTheCalendarSaves()
{
    DemoCalendar calendar(QDate(2026, 12, 16));
    // Records are joined by ';', so two separators mean three groups.
    QCOMPARE(calendar.groups().count(QLatin1Char(';')), 2);
    const QStringList year = calendar.appointments(2026).split(QLatin1Char(';'));
    QCOMPARE(year.size(), 6);
    // The series run on into the next year; the single appointments do not.
    QCOMPARE(calendar.appointments(2027).split(QLatin1Char(';')).size(), 2);

    AppointmentData planned;
    // An id of -1 marks an appointment that is new; the server gives it its real id.
    planned.setId(-1);
    planned.setGroupId(2);
    planned.setTimes(QDateTime(QDate(2026, 12, 20), QTime(9, 0)),
                     QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
    // The saved record comes back as text with its new id, 1000 for the first one added. That text
    // is also what the removal takes.
    const QString stored = calendar.saveAppointment(planned.toText());
    AppointmentData read;
    QVERIFY(read.fromText(stored));
    QCOMPARE(read.id(), 1000);
    // Six appointments had five separators; the seventh makes it six, and the removal below brings
    // it back to five.
    QCOMPARE(calendar.appointments(2026).count(QLatin1Char(';')), 6);
    calendar.removeAppointment(stored);
    QCOMPARE(calendar.appointments(2026).count(QLatin1Char(';')), 5);

    // Groups are numbered apart from appointments: a new one, sent with -1, gets 100.
    const QString group = calendar.saveGroup(QStringLiteral("-1||1,2,3|Riool||15|0$#0$"));
    QVERIFY(group.startsWith(QLatin1String("100|")));
    calendar.removeGroup(group);
    QCOMPARE(calendar.groups().count(QLatin1Char(';')), 2);
    // Text that cannot be read as an appointment is answered with an empty text.
    QVERIFY(calendar.saveAppointment(QStringLiteral("garbage")).isEmpty());
}

void tst_DemoCalendar::theDisplayShowsTheCalendar()
{
    DemoDisplay demo;
    // Set before the start, so that the server already has this kind when the display connects;
    // the wait below sees the store pick it up.
    demo.server.setDllKind(true);
    QVERIFY(demo.start(QStringLiteral("admin")));
    MainWindow &window = *demo.window;
    registerRosterArea(window);
    const bool screenshots = !demoShot(QString()).isEmpty();
    window.resize(1280, 800);
    window.show();
    window.startLogOn();
    // The privilege arrives with the logon, so the roster is not opened until the store has it.
    QTRY_VERIFY(window.dataStore().hasPrivilege(16, 2));
    QTRY_VERIFY(window.dataStore().tarnelDllServer());

    QMetaObject::invokeMethod(&window, "OpenDienstRooster");
    QTRY_VERIFY(window.mdiArea()->activeSubWindow());
    window.mdiArea()->activeSubWindow()->showMaximized();
    auto *calendar =
        qobject_cast<DutyRosterCalendar *>(window.mdiArea()->activeSubWindow()->widget());
    QVERIFY(calendar);
    QTRY_COMPARE(calendar->calendars().size(), 3);
    // The appointments may come after the calendars themselves, so they are waited for separately.
    QTRY_VERIFY(!calendar->calendars().at(1)->appointments().isEmpty());

    // The week view: tonight's night duty of the sewers, 22:00 on today and 06:00 tomorrow.
    calendar->findChild<QPushButton *>(QStringLiteral("pbWeek"))->click();
    QuickCalendarView *view = calendar->view();
    QVERIFY(view->expandedWeek());
    const QDate today = Clock::instance().now().date();
    // Finds the blocks drawn for a date by walking the weeks and their days. A date outside the
    // view gives an empty list.
    const auto blocksOf = [view](const QDate &date) {
        for (WeekItem *week : view->weeks())
            for (DayItem *day : week->days())
                if (day->date() == date)
                    return day->contentItem()->appointmentItems();
        return QList<AppointmentItem *>();
    };
    // Picks the sewers' duty by the start of the appointment, not of the block. The part after
    // midnight therefore matches on the next day too. Null when there is none.
    const auto nightBlock = [](const QList<AppointmentItem *> &blocks) {
        for (AppointmentItem *block : blocks)
            if (block->appointment()->calendar()->name() == QLatin1String("Sewers") &&
                block->appointment()->start().time() == QTime(22, 0))
                return block;
        return static_cast<AppointmentItem *>(nullptr);
    };
    QVERIFY(nightBlock(blocksOf(today)));
    // 22 hours of 40 pixels put the top of the block at 880.
    QCOMPARE(nightBlock(blocksOf(today))->pos().y(), 880.0);
    // On a Sunday the next day belongs to another week than the one expanded, so the check is left
    // out. Otherwise the part from midnight to 06:00 is 6 times 40, or 240 pixels high.
    if (today.dayOfWeek() < Qt::Sunday)
        QCOMPARE(nightBlock(blocksOf(today.addDays(1)))->rect().height(), 240.0);
    if (screenshots) {
        // Late in the evening, so that the night duty is in sight.
        view->expandedWeek()->scrollTo(18 * 40);
        QVERIFY(window.grab().save(demoShot(QStringLiteral("week"))));
        // The month is shown just for its picture; nothing in it is measured.
        calendar->findChild<QPushButton *>(QStringLiteral("pbMonth"))->click();
        QVERIFY(window.grab().save(demoShot(QStringLiteral("month"))));
    }
}

QTEST_MAIN(tst_DemoCalendar)
#include "tst_democalendar.moc"
