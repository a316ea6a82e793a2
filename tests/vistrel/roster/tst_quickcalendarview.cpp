// Copyright (c) Vistrel developers
#include "roster/appointment.h"
#include "roster/appointmentitem.h"
#include "roster/calendar.h"
#include "roster/calendarstyle.h"
#include "roster/daycontentitem.h"
#include "roster/dayitem.h"
#include "roster/quickcalendarview.h"
#include "roster/scrollareaitem.h"
#include "roster/weekdayheaderitem.h"
#include "roster/weekitem.h"

#include "core/clock.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Runs the calendar view in a real window of fixed size, so that positions and sizes can be
// checked to the pixel. Tests fill a roster with groups and appointments, then choose a month or
// range and expand a week or day, which makes the view lay out its rows, days and blocks. They
// read the resulting items, send mouse and wheel events into the scene, or paint single items into
// images. The roster has to be filled before the month is set, and it must outlive the view, which
// holds a pointer to its calendar list.
Q_DECLARE_METATYPE(Appointment *)

// A calendar of duty groups whose appointments the test owns (a member of the test class, so
// outside the anonymous namespace).
struct ViewRoster
{
    // The view is given the address of this list, so groups added later are found without handing
    // it over again.
    QList<Calendar *> calendars;
    std::vector<std::unique_ptr<Calendar>> ownedCalendars;
    std::vector<std::unique_ptr<Appointment>> ownedAppointments;

    // Creates a visible group and returns a plain pointer to it. Ownership stays here, and since
    // each calendar is its own heap object, the pointer survives later additions.
    Calendar *group(int id, const QColor &colour, bool standBy = false)
    {
        ownedCalendars.push_back(std::make_unique<Calendar>(id));
        Calendar *calendar = ownedCalendars.back().get();
        calendar->setIdText(QString::number(id));
        calendar->setColor(colour);
        calendar->setShown(true);
        calendar->setStandBy(standBy);
        calendars.append(calendar);
        return calendar;
    }
    // The calendar gets a plain pointer, while ownedAppointments keeps the object alive. Times and
    // text are set before the calendar receives it.
    Appointment *plan(Calendar *calendar, const QDateTime &start, const QDateTime &end,
                      const QString &text = QStringLiteral("Duty"))
    {
        ownedAppointments.push_back(std::make_unique<Appointment>());
        Appointment *appointment = ownedAppointments.back().get();
        appointment->setTimes(start, end);
        appointment->setText(text);
        calendar->addAppointment(appointment);
        return appointment;
    }
};

namespace {

QDateTime viewMoment(const QDate &date, int hour, int minute = 0)
{
    return QDateTime(date, QTime(hour, minute));
}

// Sends one mouse event straight to the grid, without the scene looking for the item under the
// pointer. Only y varies, because height stands for time; x stays at 5, inside the day.
void sendGridMouse(DayContentItem *grid, QEvent::Type type, qreal y)
{
    QGraphicsSceneMouseEvent event(type);
    event.setPos(QPointF(5, y));
    event.setScenePos(grid->mapToScene(QPointF(5, y)));
    // As in real Qt events, a move has no button of its own but the left one is still held, while
    // a release names the left button and has none held any more.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    grid->scene()->sendEvent(grid, &event);
}

// Searches the rows now in the view and returns null for a date outside them. Look the day up
// again after setMonth or setRange, since the rows may have changed.
DayItem *dayOf(const QuickCalendarView &view, const QDate &date)
{
    for (WeekItem *week : view.weeks())
        for (DayItem *day : week->days())
            if (day->date() == date)
                return day;
    return nullptr;
}

// Paints one item alone, without the view. The background starts transparent, so a pixel's alpha
// is what the item itself painted.
QImage renderItem(QGraphicsItem *item)
{
    const QRectF bounds = item->boundingRect();
    QImage image(bounds.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Moves the item's top left corner to pixel (0, 0), so that image coordinates count from the
    // bounding rectangle even if it starts elsewhere.
    painter.translate(-bounds.topLeft());
    // Option and widget are null here, so the paint methods tested this way must not use them.
    item->paint(&painter, nullptr, nullptr);
    return image;
}

} // namespace

// Qt Test calls init before and cleanup after each test function, and again for each data row, so
// no test sees another's roster or expanded days.
class tst_QuickCalendarView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowsHeaderAndColumns();
    void expandsAndCollapses();
    void outOfRangeDaysAndHeaders();
    void overlapPacking_data();
    void overlapPacking();
    void nightDutyOnBothDays();
    void dragCreates_data();
    void dragCreates();
    void clickWithoutDragCreatesNothing();
    void wheelScrollsExpandedWeek();
    void monthBarsKeepOneHeight();
    void blocksPaintedInGroupColourAndHatch();
    void blockTextFallsBack();

private:
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<QuickCalendarView> m_view;
    ViewRoster m_roster;
};

// 2026-12-16 is a Wednesday.
static const QDate viewToday(2026, 12, 16);

void tst_QuickCalendarView::init()
{
    // Needed so that QSignalSpy can record the appointment pointer a signal carries and
    // dragCreates can read it back.
    qRegisterMetaType<Appointment *>();
    m_clock = std::make_unique<FixedClock>(viewMoment(viewToday, 12));
    // Dropping the old roster is allowed here because cleanup has already destroyed the view that
    // pointed into it.
    m_roster = ViewRoster();
    m_view = std::make_unique<QuickCalendarView>();
    // 703 is the width of the seven days together, 7 * 100 with 3 left over. The height 443 is a
    // header of 43 and five rows of 80.
    m_view->resize(50 + 703 + 16, 443);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    m_view->setCalendars(&m_roster.calendars);
}

void tst_QuickCalendarView::cleanup()
{
    // The view goes first, so the fixed clock is there for as long as the view exists.
    m_view.reset();
    m_clock.reset();
}

void tst_QuickCalendarView::rowsHeaderAndColumns()
{
    m_view->setMonth(2026, 12); // 30 November to 3 January: 5 rows
    QCOMPARE(m_view->weekCount(), 5);
    QCOMPARE(m_view->headerItem()->rect().height(), 43.0);
    for (WeekItem *week : m_view->weeks())
        QCOMPARE(week->rect().height(), 80.0);
    // The second row starts below the header and the first row: 43 + 80.
    QCOMPARE(m_view->weeks().at(1)->pos().y(), 123.0);
    const QList<DayItem *> days = m_view->weeks().first()->days();
    // The 3 pixels that do not divide by seven all go to the first column, giving 103 and then six
    // times 100.
    QCOMPARE(days.first()->rect().width(), 103.0);
    QCOMPARE(days.at(1)->rect().width(), 100.0);
    QCOMPARE(days.at(1)->pos().x(), 103.0);
    QCOMPARE(days.first()->label(),
             QStringLiteral("30 ") + QLocale::system().monthName(11, QLocale::ShortFormat));
}

void tst_QuickCalendarView::expandsAndCollapses()
{
    m_view->setMonth(2026, 12);
    QSignalSpy expanded(m_view.get(), &QuickCalendarView::dateExpanded);
    m_view->expandDate(viewToday);
    QCOMPARE(expanded.count(), 1);
    WeekItem *week = m_view->expandedWeek();
    QVERIFY(week);
    // 16 December 2026 falls in ISO week 51, and day 3 of the week is Wednesday.
    QCOMPARE(m_view->expandedWeekNumber(), 51);
    QCOMPARE(m_view->expandedDay(), 3);
    // The expanded week takes all the height below the header, 400 pixels, instead of its 80.
    QCOMPARE(week->rect().height(), 443.0 - 43);
    QCOMPARE(dayOf(*m_view, viewToday)->rect().width(), 703.0);
    // The other days stay in the row but shrink to nothing, so one day fills the 703 pixels.
    QCOMPARE(dayOf(*m_view, viewToday.addDays(1))->rect().width(), 0.0);
    QVERIFY(week->scrollArea()->isVisible());
    // An hour is 40 pixels high, so 7 * 40 is 280.
    QCOMPARE(week->scrollArea()->bar().value(), 280.0); // 07:00 at the top

    m_view->expandDate(QDate(2027, 3, 1)); // outside every row
    // A date without a row sends no signal and leaves the expanded day as it was.
    QCOMPARE(expanded.count(), 1);
    QCOMPARE(m_view->expandedDate(), viewToday);

    m_view->expandDate(viewToday); // the expanded date again collapses the day, not the week
    QCOMPARE(m_view->expandedDay(), 0);
    QCOMPARE(m_view->expandedWeek(), week);
    // Asking for the week that is already expanded folds it up again, so expandWeek works as a
    // switch.
    m_view->expandWeek(week);
    QVERIFY(!m_view->expandedWeek());
    QCOMPARE(week->rect().height(), 80.0);

    // A single row is expanded at once and stays so.
    m_view->setRange(viewToday, viewToday.addDays(-3));
    // The end, 13 December, lies before the start, yet one row must remain.
    QCOMPARE(m_view->weekCount(), 1);
    QVERIFY(m_view->expandedWeek());
    // With a single row there is no overview to go back to, so collapsing has no effect on it.
    m_view->collapseAll();
    QVERIFY(m_view->expandedWeek());

    // A work week with its third day expanded, then a month: all collapsed.
    m_view->setDisplayMode(QuickCalendarView::DisplayMode::RangeOnly);
    m_view->setRange(QDate(2026, 12, 14), QDate(2026, 12, 18));
    m_view->expandDate(viewToday);
    QCOMPARE(m_view->expandedDay(), 3);
    m_view->setDisplayMode(QuickCalendarView::DisplayMode::WholeWeeks);
    m_view->setMonth(2026, 12);
    // The row and day numbers from the work week must not carry over to the month's rows; 0 means
    // none.
    QCOMPARE(m_view->expandedWeekNumber(), 0);
    QCOMPARE(m_view->expandedDay(), 0);
}

void tst_QuickCalendarView::outOfRangeDaysAndHeaders()
{
    m_view->setRange(viewToday, QDate(2026, 12, 17)); // Wednesday to Thursday
    const QList<DayItem *> days = m_view->weeks().first()->days();
    // Whole weeks are laid out even for a two-day range.
    QCOMPARE(days.size(), 7);
    // Monday and Tuesday come before the range, Wednesday and Thursday are in it, and the other
    // three come after.
    const QVector<bool> expected{true, true, false, false, true, true, true};
    for (int i = 0; i < days.size(); ++i)
        QCOMPARE(days.at(i)->isOutOfRange(), expected.at(i));

    m_view->expandDate(viewToday); // the other header cells get width 0
    const auto headers = m_view->headerItem()->childItems();
    // The cast relies on the header's children being day cells in weekday order, Monday first.
    auto *monday = static_cast<WeekDayHeaderItem *>(headers.first());
    QCOMPARE(monday->rect().width(), 0.0);
    QCOMPARE(monday->text(), QLocale::system().dayName(1, QLocale::ShortFormat));
    QCOMPARE(monday->alignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    auto *wednesday = static_cast<WeekDayHeaderItem *>(headers.at(2));
    // The expanded day has the room for its full name; the others keep the short one.
    QCOMPARE(wednesday->text(), QLocale::system().dayName(3, QLocale::LongFormat));
}

void tst_QuickCalendarView::overlapPacking_data()
{
    // Counting in half hours lets a row hold 8:30 as 17.
    QTest::addColumn<QVector<int>>("hours"); // start and end hour pairs, in half hours
    QTest::addColumn<QVector<int>>("columns");
    QTest::addColumn<QVector<int>>("spans");
    QTest::addColumn<int>("columnCount");
    QTest::addColumn<QVector<int>>("xs");
    QTest::addColumn<QVector<int>>("widths");

    // Day width 703: two columns of 351 with 1 pixel left over for column 0.
    QTest::newRow("third returns to the first column")
        << QVector<int>{16, 20, 18, 22, 20, 24} << QVector<int>{0, 1, 0} << QVector<int>{1, 1, 1}
        << 2 << QVector<int>{0, 352, 0} << QVector<int>{352, 351, 352};
    // 8:00 to 9:00 and 8:30 to 9:30 need two columns. The block from 10:00 to 11:00 meets neither,
    // so it starts in column 0 and spans both, 352 + 351 = 703 pixels. In the row above, the third
    // block stays narrow because the second still runs in column 1.
    QTest::newRow("a later block spans both columns")
        << QVector<int>{16, 18, 17, 19, 20, 22} << QVector<int>{0, 1, 0} << QVector<int>{1, 1, 2}
        << 2 << QVector<int>{0, 352, 0} << QVector<int>{352, 351, 703};
}

void tst_QuickCalendarView::overlapPacking()
{
    QFETCH(QVector<int>, hours);
    QFETCH(QVector<int>, columns);
    QFETCH(QVector<int>, spans);
    QFETCH(int, columnCount);
    QFETCH(QVector<int>, xs);
    QFETCH(QVector<int>, widths);
    Calendar *group = m_roster.group(1, Qt::blue);
    // Half hour 17 becomes 17 / 2 = 8 hours and 17 % 2 * 30 = 30 minutes.
    for (int i = 0; i < hours.size(); i += 2)
        m_roster.plan(group, viewMoment(viewToday, hours.at(i) / 2, hours.at(i) % 2 * 30),
                      viewMoment(viewToday, hours.at(i + 1) / 2, hours.at(i + 1) % 2 * 30));
    m_view->setMonth(2026, 12);
    m_view->expandDate(viewToday);

    DayContentItem *grid = dayOf(*m_view, viewToday)->contentItem();
    QCOMPARE(grid->columnCount(), columnCount);
    const QList<AppointmentItem *> items = grid->appointmentItems();
    QCOMPARE(items.size(), columns.size());
    for (int i = 0; i < items.size(); ++i) {
        QCOMPARE(items.at(i)->column(), columns.at(i));
        QCOMPARE(items.at(i)->columnSpan(), spans.at(i));
        QCOMPARE(int(items.at(i)->pos().x()), xs.at(i));
        QCOMPARE(int(items.at(i)->rect().width()), widths.at(i));
        // The span counts quarter hours of 10 pixels, while the data counts half hours of 20. For
        // 8:00 these are 32 * 10 and 16 * 20, both 320.
        QCOMPARE(int(items.at(i)->pos().y()), 10 * items.at(i)->span().first);
        QCOMPARE(items.at(i)->pos().y(), hours.at(2 * i) * 20.0);
    }
}

void tst_QuickCalendarView::nightDutyOnBothDays()
{
    Calendar *group = m_roster.group(1, Qt::darkGreen);
    Appointment *night =
        m_roster.plan(group, viewMoment(viewToday, 22), viewMoment(viewToday.addDays(1), 6));
    // Repeating the duty daily is what gives Thursday a block of its own besides the end of
    // Wednesday's.
    QVERIFY(night->setDaily(1, false) == 1);
    m_view->setMonth(2026, 12);
    m_view->expandWeek(51);

    // Thursday holds the morning of Wednesday's night and its own night's evening.
    const QList<AppointmentItem *> thursday =
        dayOf(*m_view, viewToday.addDays(1))->contentItem()->appointmentItems();
    QCOMPARE(thursday.size(), 2);
    QCOMPARE(thursday.at(0)->pos().y(), 0.0);
    // Midnight to 6:00 is 6 * 40 pixels.
    QCOMPARE(thursday.at(0)->rect().height(), 240.0);
    // 22 * 40 is 880, and the 80 pixels of the last two hours reach the day's bottom at 960.
    QCOMPARE(thursday.at(1)->pos().y(), 880.0);
    QCOMPARE(thursday.at(1)->rect().height(), 80.0);
    // Both blocks share column 0: the morning ends long before the evening starts.
    QCOMPARE(thursday.at(1)->column(), 0);
    // The series' first day has its evening only.
    QCOMPARE(dayOf(*m_view, viewToday)->contentItem()->appointmentItems().size(), 1);
    // The day before the series begins must stay empty, without a morning part.
    QCOMPARE(dayOf(*m_view, viewToday.addDays(-1))->contentItem()->appointmentItems().size(), 0);
}

void tst_QuickCalendarView::dragCreates_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");
    // A half hour is 20 pixels. 286 lies in number 14, which starts at 7:00, and 353 in number 17,
    // which ends at 9:00, so the selection grows to whole half hours.
    QTest::newRow("07:10 to 08:50") << 286 << 353 << QTime(7, 0) << QTime(9, 0);
    // Pressed in half hour 15 and released in number 10. The start of the first, 7:30, and the end
    // of the second, 5:30, change places to put the earlier time first.
    QTest::newRow("upward") << 306 << 206 << QTime(5, 30) << QTime(7, 30);
    QTest::newRow("inside one half hour") << 280 << 293 << QTime(7, 0) << QTime(7, 30);
    // 955 lies in the last half hour, which ends at 24:00. QTime has no such time, so the end
    // becomes 23:59 and stays on the same date.
    QTest::newRow("to the day's end") << 900 << 955 << QTime(22, 30) << QTime(23, 59);
}

void tst_QuickCalendarView::dragCreates()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    m_view->setMonth(2026, 12);
    m_view->expandDate(viewToday);
    QSignalSpy opened(m_view.get(), &QuickCalendarView::appointmentProperties);
    DayContentItem *grid = dayOf(*m_view, viewToday)->contentItem();
    sendGridMouse(grid, QEvent::GraphicsSceneMousePress, from);
    sendGridMouse(grid, QEvent::GraphicsSceneMouseMove, to);
    // The selection must be under way after the move, as the release turns it into an appointment.
    QVERIFY(grid->isSelecting());
    sendGridMouse(grid, QEvent::GraphicsSceneMouseRelease, to);
    QCOMPARE(opened.count(), 1);
    // The appointment arrives as the signal's first argument, and the test takes ownership so that
    // it is deleted at the end.
    std::unique_ptr<Appointment> created(opened.at(0).at(0).value<Appointment *>());
    QCOMPARE(created->start(), QDateTime(viewToday, start));
    QCOMPARE(created->end(), QDateTime(viewToday, end));
    QVERIFY(!grid->isSelecting());
}

void tst_QuickCalendarView::clickWithoutDragCreatesNothing()
{
    m_view->setMonth(2026, 12);
    m_view->expandDate(viewToday);
    QSignalSpy opened(m_view.get(), &QuickCalendarView::appointmentProperties);
    DayContentItem *grid = dayOf(*m_view, viewToday)->contentItem();
    sendGridMouse(grid, QEvent::GraphicsSceneMousePress, 300);
    sendGridMouse(grid, QEvent::GraphicsSceneMouseRelease, 300);
    // A press and release at one height, with no move between them, must not open a new
    // appointment.
    QCOMPARE(opened.count(), 0);
}

void tst_QuickCalendarView::wheelScrollsExpandedWeek()
{
    m_view->setMonth(2026, 12);
    m_view->expandDate(viewToday);
    ScrollAreaItem *area = m_view->expandedWeek()->scrollArea();
    QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
    // A turn of -120 is one notch of an ordinary wheel towards the user, which scrolls to later
    // hours.
    wheel.setDelta(-120);
    m_view->scene()->sendEvent(area, &wheel);
    QCOMPARE(area->bar().value(), 310.0);
    // The content moves up by as much as the bar's value goes down the day: one notch is 30
    // pixels, from 280 to 310.
    QCOMPARE(area->content()->pos().y(), -310.0);
    wheel.setDelta(120);
    m_view->scene()->sendEvent(area, &wheel);
    QCOMPARE(area->bar().value(), 280.0);
}

void tst_QuickCalendarView::monthBarsKeepOneHeight()
{
    Calendar *early = m_roster.group(1, Qt::red);
    Calendar *late = m_roster.group(2, Qt::blue);
    // Monday 22:00 to Wednesday 06:00, and a short one on Tuesday that starts earlier in the
    // day: on Tuesday it sorts first, yet the long bar keeps Monday's height.
    const QDate monday(2026, 12, 14);
    Appointment *shortOne = m_roster.plan(early, viewMoment(monday, 8), viewMoment(monday, 9));
    Appointment *longOne =
        m_roster.plan(late, viewMoment(monday, 22), viewMoment(monday.addDays(2), 6));
    // On Tuesday this one starts at 7:00, but the long duty already began on Monday, so it has to
    // go below the long bar.
    m_roster.plan(early, viewMoment(monday.addDays(1), 7), viewMoment(monday.addDays(1), 8));
    m_view->setMonth(2026, 12);

    const DayItem *mon = dayOf(*m_view, monday);
    const DayItem *tue = dayOf(*m_view, monday.addDays(1));
    const DayItem *wed = dayOf(*m_view, monday.addDays(2));
    QCOMPARE(mon->lines().size(), 2);
    QCOMPARE(mon->lines().at(0).appointment, shortOne);
    // Monday's short duty takes the first line, so the long bar gets the second, and this height
    // is what the next two days must repeat.
    const int longTop = mon->lines().at(1).top;
    QCOMPARE(longOne->barTop(), longTop);
    // No gap on the right, where the bar runs on into Tuesday; on Tuesday there is none on the
    // left either, so the parts join into one bar.
    QCOMPARE(mon->lines().at(1).rightInset, 0);
    // On Tuesday the long bar sorts first (it started earlier) but keeps Monday's height.
    QCOMPARE(tue->lines().at(0).appointment, longOne);
    QCOMPARE(tue->lines().at(0).top, longTop);
    // The middle day of a long duty has neither a start nor an end to show.
    QVERIFY(tue->lines().at(0).text.isEmpty());
    QCOMPARE(tue->lines().at(0).leftInset, 0);
    QVERIFY(tue->lines().at(1).top > longTop);
    QCOMPARE(wed->lines().at(0).top, longTop);
    // The last day shows the end time, set at the right where the bar stops.
    QCOMPARE(wed->lines().at(0).text, QStringLiteral("6:00"));
    QCOMPARE(wed->lines().at(0).textFlags, int(Qt::AlignRight | Qt::AlignVCenter));

    // Painting in any order leaves the layout as it was.
    renderItem(const_cast<DayItem *>(wed));
    renderItem(const_cast<DayItem *>(mon));
    QCOMPARE(longOne->barTop(), longTop);
}

void tst_QuickCalendarView::blocksPaintedInGroupColourAndHatch()
{
    Calendar *plain = m_roster.group(1, QColor(0, 0, 255));
    // The same blue as the plain group, so that a difference between the pictures comes from the
    // stand-by hatch and not from the colour.
    Calendar *standBy = m_roster.group(2, QColor(0, 0, 255), true);
    m_roster.plan(plain, viewMoment(viewToday, 2), viewMoment(viewToday, 4), QString());
    m_roster.plan(standBy, viewMoment(viewToday.addDays(1), 2), viewMoment(viewToday.addDays(1), 4),
                  QString());
    m_view->setMonth(2026, 12);
    // Expanding the week without a day keeps Wednesday and Thursday both wide enough to have
    // blocks.
    m_view->expandWeek(51);

    AppointmentItem *plainBlock = dayOf(*m_view, viewToday)->contentItem()->appointmentItems()[0];
    AppointmentItem *hatched =
        dayOf(*m_view, viewToday.addDays(1))->contentItem()->appointmentItems()[0];
    // 2:00 lies at 2 * 40 pixels, and the two hours are another 80 high, which leaves room for the
    // sample square below the text.
    QCOMPARE(plainBlock->pos().y(), 80.0);
    QCOMPARE(plainBlock->rect().height(), 80.0);
    const QImage plainImage = renderItem(plainBlock);
    const QImage hatchedImage = renderItem(hatched);
    // Inside, away from the text: the group colour at alpha 159; the hatch darkens pixels.
    const QColor inside = plainImage.pixelColor(50, 60);
    QCOMPARE(inside.blue(), 255);
    QCOMPARE(inside.alpha(), 159);
    // Counts the pixels in a square of 20 by 20 that differ from the sample, so the result runs
    // from 0 to 400.
    const auto differing = [&inside](const QImage &image) {
        int count = 0;
        for (int y = 50; y < 70; ++y)
            for (int x = 40; x < 60; ++x)
                count += image.pixelColor(x, y) != inside ? 1 : 0;
        return count;
    };
    // An even fill in the plain block shows that the square is clear of text and border.
    QCOMPARE(differing(plainImage), 0);
    QVERIFY(differing(hatchedImage) > 0);
}

void tst_QuickCalendarView::blockTextFallsBack()
{
    Calendar *group = m_roster.group(1, Qt::red);
    Appointment *night = m_roster.plan(group, viewMoment(viewToday, 22),
                                       viewMoment(viewToday.addDays(1), 6), QStringLiteral("N"));
    m_view->setMonth(2026, 12);
    m_view->expandDate(viewToday);
    AppointmentItem *block = dayOf(*m_view, viewToday)->contentItem()->appointmentItems()[0];
    QCOMPARE(block->blockText(), QStringLiteral("22:00 N"));
    // The block names just the start to save room, while the tooltip has both times.
    QCOMPARE(block->toolTip(), QStringLiteral("22:00 6:00 N"));

    // 37 pixels wide: the times do not fit, nor does the long text, so no word wrap.
    night->setText(QStringLiteral("A rather long group name"));
    // The text was changed behind the block's back, so it is told to work out its layout again
    // before it is made narrow.
    block->layoutChanged();
    block->setSize(37, 20);
    QCOMPARE(block->blockText(), night->text());
    // Left alignment alone: the word wrap flag must be absent.
    QCOMPARE(block->textFlags(), int(Qt::AlignLeft));
}

QTEST_MAIN(tst_QuickCalendarView)
#include "tst_quickcalendarview.moc"
