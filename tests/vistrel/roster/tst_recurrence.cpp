// Copyright (c) Vistrel developers
#include "roster/appointmentdata.h"
#include "roster/recurrence.h"

#include "fieldinventory.h"
#include "fieldtyping.h"
#include "formchildren.h"
#include "scriptedprompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <functional>

namespace {

// Enumerators stand for the indexes of swPattern's pages and are compared with currentIndex(), so
// their order has to follow the page order: WeeklyPage is 1, YearlyPage is 3.
enum Page { DailyPage, WeeklyPage, MonthlyPage, YearlyPage };

// Seconds stay at zero, which keeps the exact comparisons of start and end moments below simple.
QDateTime atTime(const QDate &date, int hour, int minute = 0)
{
    return QDateTime(date, QTime(hour, minute));
}

/// A plain appointment planned for the period, as the plan dialog hands it over.
AppointmentData planned(const QDateTime &start, const QDateTime &end)
{
    AppointmentData appointment;
    appointment.setTimes(start, end);
    return appointment;
}

// The name has to be that of a QLineEdit in the dialog, as the result is dereferenced straight
// away.
QString text(const QDialog &dialog, const char *name)
{
    return child<QLineEdit>(dialog, name)->text();
}

// Reads the data stored with the current item, not its index or caption. With nothing selected
// toInt() gives 0, so 0 can also mean "no item".
int value(const QDialog &dialog, const char *name)
{
    return child<QComboBox>(dialog, name)->currentData().toInt();
}

// Searching by the common base QAbstractButton lets one helper serve radio buttons and check boxes
// alike.
bool checked(const QDialog &dialog, const char *name)
{
    return child<QAbstractButton>(dialog, name)->isChecked();
}

// QLineEdit::setText does not consult a validator, so texts such as "x" or "-2" reach the check
// behind OK even where typing might be held back.
void setText(QDialog &dialog, const char *name, const char *value)
{
    child<QLineEdit>(dialog, name)->setText(QLatin1String(value));
}

// Picks the item by its stored data, the counterpart of value(). Where no item carries the data,
// findData gives -1 and the combo ends up without a selection.
void select(QDialog &dialog, const char *name, int data)
{
    QComboBox *combo = child<QComboBox>(dialog, name);
    combo->setCurrentIndex(combo->findData(data));
}

using Input = std::function<void(QDialog &)>;

} // namespace

// Makes the std::function usable as a test data column, for addColumn and QFETCH. The macro has to
// stand at global scope, hence after the unnamed namespace.
Q_DECLARE_METATYPE(Input)

class tst_Recurrence : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls a slot once per row of the slot with the same name plus _data. Dialogs and
    // appointments are built inside the tests, so no row depends on what an earlier one left
    // behind.
    void proposesFromThePlannedPeriod_data();
    void proposesFromThePlannedPeriod();
    void keepsATimeWithoutItem();
    void showsTheAppointmentsSeries();
    void keepsProposedDayOfAWeeklySeriesWithoutDays();
    void refusesInputInOrder_data();
    void refusesInputInOrder();
    void checksTheDayInTheStartYear();
    void refusesEveryTypedNumberNamingIt();
    void appliesEndAfterACount();
    void keepsAStoredSeriesBeyondTheTypedLimits();
    void appliesEveryPattern_data();
    void appliesEveryPattern();
    void removesTheRecurrence();
    void wholeDaySetsTheAppointment();
};

// Weekday bits double from day to day: Tuesday, Qt's day 2, is 2 and Saturday, day 6, is 32.
// Ordinals 1 to 4 count within the month and 5 means the last one.
void tst_Recurrence::proposesFromThePlannedPeriod_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("weekdayBox");
    QTest::addColumn<int>("weekdayBit");
    QTest::addColumn<int>("ordinal");

    QTest::newRow("Tuesday 10 March 2026") << QDate(2026, 3, 10) << "cbTuesday" << 2 << 2;
    // Tuesdays in March 2026 fall on 3, 10, 17, 24 and 31, so the 24th is the fourth but not the
    // last and stays 4.
    QTest::newRow("Tuesday 24 March 2026: a later Tuesday exists")
        << QDate(2026, 3, 24) << "cbTuesday" << 2 << 4;
    // Saturdays fall on 7, 14, 21 and 28. The 28th is both fourth and last, and "last" has to win:
    // 5, not 4.
    QTest::newRow("Saturday 28 March 2026: the last of four")
        << QDate(2026, 3, 28) << "cbSaturday" << 32 << 5;
    QTest::newRow("Tuesday 31 March 2026") << QDate(2026, 3, 31) << "cbTuesday" << 2 << 5;
}

// The appointment has no series yet, so what the dialog shows has to be derived from the start
// date. The pages that are not in front are checked too, because they must hold usable proposals
// once the user switches to them.
void tst_Recurrence::proposesFromThePlannedPeriod()
{
    QFETCH(QDate, start);
    QFETCH(QString, weekdayBox);
    QFETCH(int, weekdayBit);
    QFETCH(int, ordinal);
    AppointmentData appointment = planned(atTime(start, 8), atTime(start, 8, 30));
    Recurrence dialog(atTime(start, 8), atTime(start, 8, 30), false, &appointment);

    QCOMPARE(child<QStackedWidget>(dialog, "swPattern")->currentIndex(), int(WeeklyPage));
    QVERIFY(checked(dialog, "rbWeekly"));
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>()) {
        // The whole-day box is a QCheckBox as well and has nothing to do with the days. Every
        // other check box is taken for a weekday, so a new one on the form has to be excluded here
        // too.
        if (box->objectName() != QLatin1String("cbWholeDay"))
            QCOMPARE(box->isChecked(), box->objectName() == weekdayBox);
    }
    QCOMPARE(text(dialog, "leWeekly"), QStringLiteral("1"));
    // The window icon comes with the roster area itself.
    QVERIFY(!dialog.windowIcon().pixmap(16, 16).isNull());
    QCOMPARE(child<QComboBox>(dialog, "cbStartTime")->currentText(), QStringLiteral("08:00"));
    QCOMPARE(child<QComboBox>(dialog, "cbEndTime")->currentText(), QStringLiteral("08:30"));
    // The dialog is not shown in this test, so isVisible() would be false for all its children.
    // isVisibleTo() tells whether the combo would appear along with the dialog.
    QVERIFY(!child<QComboBox>(dialog, "cbDuration")->isVisibleTo(&dialog));

    const QString dayNumber = QString::number(start.day());
    QVERIFY(checked(dialog, "rbMonthDay"));
    QCOMPARE(text(dialog, "leMonthDay"), dayNumber);
    QCOMPARE(text(dialog, "leEveryMonth"), QStringLiteral("1"));
    // Compared by item data: for 10 March the combo has to hold 2 and the weekday combo next to it
    // the Tuesday bit 2.
    QCOMPARE(value(dialog, "cbMonthWhichDay"), ordinal);
    QCOMPARE(value(dialog, "cbMonthWeekDay"), weekdayBit);
    QCOMPARE(text(dialog, "leEveryLastMonth"), QStringLiteral("1"));

    QCOMPARE(text(dialog, "leEveryYear"), QStringLiteral("1"));
    QVERIFY(checked(dialog, "rbYearDay"));
    QCOMPARE(text(dialog, "leYearDay"), dayNumber);
    QCOMPARE(value(dialog, "cbYearMonth"), 3);
    QCOMPARE(value(dialog, "cbYearWhichDay"), ordinal);
    QCOMPARE(value(dialog, "cbYearWeekDay"), weekdayBit);
    QCOMPARE(value(dialog, "cbYearWhichMonth"), 3);

    QVERIFY(checked(dialog, "rbNoEndDate"));
    QCOMPARE(text(dialog, "leEndAfter"), QStringLiteral("10"));
    QCOMPARE(child<QDateEdit>(dialog, "deRangeStart")->date(), start);
    // The end date is proposed two months on, 10 May for 10 March, although "no end date" is the
    // choice that is checked.
    QCOMPARE(child<QDateEdit>(dialog, "deRangeEndBy")->date(), start.addMonths(2));
    // For 1 to 4 this ties the item order to the ordinal: ordinal 2 has to show the text of item
    // 1. The fifth value is checked against its caption instead.
    QCOMPARE(child<QComboBox>(dialog, "cbMonthWhichDay")->currentText(),
             ordinal == 5 ? QStringLiteral("Last")
                          : child<QComboBox>(dialog, "cbMonthWhichDay")->itemText(ordinal - 1));

    // What is proposed is also what occurs: the proposed ordinal weekday falls on the start.
    click(dialog, "rbMonthly");
    // Switches to the ordinal form without touching its combos, so that OK takes the proposals as
    // they are.
    click(dialog, "rbMonthSpecialDay");
    click(dialog, "pbOk");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.applyTo(appointment);
    // The dialog works out the ordinal and AppointmentData evaluates it; this holds only while
    // both count weekdays the same way, the 28th as the last Saturday included.
    QVERIFY(appointment.occursOn(start));
}

// 08:15 has no entry in the time combo, which then shows 00:00. The moment the dialog reports must
// still be the planned one until the user picks a time, or a mere OK would move the appointment to
// midnight.
void tst_Recurrence::keepsATimeWithoutItem()
{
    const QDate date(2026, 3, 10);
    AppointmentData appointment = planned(atTime(date, 8, 15), atTime(date, 9, 0));
    Recurrence dialog(atTime(date, 8, 15), atTime(date, 9, 0), false, &appointment);
    QCOMPARE(child<QComboBox>(dialog, "cbStartTime")->currentText(), QStringLiteral("00:00"));
    QCOMPARE(dialog.startMoment(), atTime(date, 8, 15));
    // Once an entry is picked it replaces the held 08:15, while the date stays that of the planned
    // period.
    child<QComboBox>(dialog, "cbStartTime")->setCurrentText(QStringLiteral("07:30"));
    QCOMPARE(dialog.startMoment(), atTime(date, 7, 30));
}

// Covers a night series, 22:00 to 06:00, whose end moment carries two things: its time is the end
// of a single occurrence and its date, 1 September, is what the range's end date shows.
void tst_Recurrence::showsTheAppointmentsSeries()
{
    const QDate date(2026, 3, 10);
    AppointmentData appointment = planned(atTime(date, 22), atTime(date, 6));
    appointment.setEnd(atTime(QDate(2026, 9, 1), 6));
    // Every 2 years on the last (5) Friday of October (10). The leading false selects the ordinal
    // form, so the two zeros belong to the day-and-month form that is not in use.
    appointment.setYearly(false, 2, 0, 0, 5, AppointmentData::FridayBit, 10);
    appointment.setRange(AppointmentData::EndAfterCount, 7, {});
    Recurrence dialog(atTime(date, 8), atTime(date, 9), false, &appointment);

    // The appointment's own times win over the planned period's.
    QCOMPARE(child<QComboBox>(dialog, "cbStartTime")->currentText(), QStringLiteral("22:00"));
    QCOMPARE(child<QComboBox>(dialog, "cbEndTime")->currentText(), QStringLiteral("06:00"));
    // The start moment has to follow the appointment as well, not just the combo: 22:00 rather
    // than the 08:00 handed to the constructor.
    QCOMPARE(dialog.startMoment(), atTime(date, 22));
    QCOMPARE(child<QStackedWidget>(dialog, "swPattern")->currentIndex(), int(YearlyPage));
    QVERIFY(checked(dialog, "rbYearly"));
    QVERIFY(checked(dialog, "rbYearSpecialDay"));
    QCOMPARE(text(dialog, "leEveryYear"), QStringLiteral("2"));
    QCOMPARE(value(dialog, "cbYearWhichDay"), 5);
    QCOMPARE(value(dialog, "cbYearWeekDay"), int(AppointmentData::FridayBit));
    QCOMPARE(value(dialog, "cbYearWhichMonth"), 10);
    QVERIFY(checked(dialog, "rbEndAfter"));
    QCOMPARE(text(dialog, "leEndAfter"), QStringLiteral("7"));
    QCOMPARE(child<QDateEdit>(dialog, "deRangeEndBy")->date(), QDate(2026, 9, 1));
}

// A stored weekly series may have no weekday set. The dialog then takes over its interval but
// leaves the day proposed from the start date checked; with none checked, OK on an untouched
// dialog would be refused.
void tst_Recurrence::keepsProposedDayOfAWeeklySeriesWithoutDays()
{
    const QDate date(2026, 3, 10);
    AppointmentData appointment = planned(atTime(date, 8), atTime(date, 9));
    // Fields are separated by '|', with start and end at positions 3 and 4, counted from zero. The
    // lone 3 further on comes back as the interval of three weeks.
    appointment.fromText(QStringLiteral("1|1|0|20260310080000|20260310090000|1|0|0|3|0|0|0|0|0|0|"
                                        "0|0|0|0|0|0|0|0|1|2|0|0|0|0"));
    Recurrence dialog(atTime(date, 8), atTime(date, 9), false, &appointment);
    QCOMPARE(text(dialog, "leWeekly"), QStringLiteral("3"));
    // 10 March 2026 is a Tuesday, so this check mark can only come from the proposal.
    QVERIFY(checked(dialog, "cbTuesday"));
    QVERIFY(!checked(dialog, "cbMonday"));
}

// Each input acts on a fresh dialog for Tuesday 10 March 2026, which opens on the weekly pattern
// with Tuesday checked and an interval of 1. Rows change just what they are about; where two
// things are wrong at once, the expected message fixes which check comes first.
void tst_Recurrence::refusesInputInOrder_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("message"); // empty: accepted

    // Builds the expected range message: outside("Day", "32", 31) gives "Day: 32 is outside 1 to
    // 31". Without a third argument the limit is 9999.
    const auto outside = [](const char *field, const char *typed, int highest = 9999) {
        return QStringLiteral("%1: %2 is outside 1 to %3")
            .arg(QLatin1String(field), QLatin1String(typed))
            .arg(highest);
    };
    const QString weeks = outside("Recur every week(s)", "0");
    QTest::newRow("daily every 0 days") << Input([](QDialog &d) {
        click(d, "rbDaily");
        setText(d, "leEveryDays", "0");
    }) << outside("Every day(s)", "0");
    // With "every weekday" chosen the day count is not part of the pattern, so its 0 must not
    // block OK.
    QTest::newRow("every weekday needs no number") << Input([](QDialog &d) {
        click(d, "rbDaily");
        click(d, "rbEveryWeekday");
        setText(d, "leEveryDays", "0");
    }) << QString();
    QTest::newRow("weekly 0") << Input([](QDialog &d) { setText(d, "leWeekly", "0"); }) << weeks;
    QTest::newRow("weekly -2") << Input([](QDialog &d) { setText(d, "leWeekly", "-2"); })
                               << outside("Recur every week(s)", "-2");
    // Text that is no number has its own message, which quotes what was typed.
    QTest::newRow("weekly not a number")
        << Input([](QDialog &d) { setText(d, "leWeekly", "x"); })
        << QStringLiteral("Recur every week(s): \"x\" is not a whole number");
    // The click takes away the one proposed day, since the start is a Tuesday.
    QTest::newRow("weekly without a day") << Input([](QDialog &d) { click(d, "cbTuesday"); })
                                          << QStringLiteral("Check at least one day");
    QTest::newRow("the number is checked before the days") << Input([](QDialog &d) {
        click(d, "cbTuesday");
        setText(d, "leWeekly", "0");
    }) << weeks;
    // Interval and day are both out of range here; the interval has to be reported and the day not
    // mentioned.
    QTest::newRow("monthly every 0 months") << Input([](QDialog &d) {
        click(d, "rbMonthly");
        setText(d, "leEveryMonth", "0");
        setText(d, "leMonthDay", "32");
    }) << outside("Every month(s)", "0");
    QTest::newRow("monthly day 32") << Input([](QDialog &d) {
        click(d, "rbMonthly");
        setText(d, "leMonthDay", "32");
    }) << outside("Day", "32", 31);
    // The day of the month is limited to 31 without regard to shorter months, as the series runs
    // through all of them.
    QTest::newRow("monthly day 31") << Input([](QDialog &d) {
        click(d, "rbMonthly");
        setText(d, "leMonthDay", "31");
    }) << QString();
    QTest::newRow("monthly ordinal every 0 months") << Input([](QDialog &d) {
        click(d, "rbMonthly");
        click(d, "rbMonthSpecialDay");
        setText(d, "leEveryLastMonth", "0");
    }) << outside("Every month(s)", "0");
    QTest::newRow("yearly every 0 years") << Input([](QDialog &d) {
        click(d, "rbYearly");
        setText(d, "leEveryYear", "0");
    }) << outside("Recur every year(s)", "0");
    // The limit follows the selected month in the start year: February 2026 has 28 days, so 29 is
    // refused with 28 as the highest.
    QTest::newRow("yearly 29 February in 2026") << Input([](QDialog &d) {
        click(d, "rbYearly");
        setText(d, "leYearDay", "29");
        select(d, "cbYearMonth", 2);
    }) << outside("On day", "29", 28);
    // In the ordinal form the day field is not read, so a 0 left in it does no harm.
    QTest::newRow("yearly ordinal needs no day") << Input([](QDialog &d) {
        click(d, "rbYearly");
        click(d, "rbYearSpecialDay");
        setText(d, "leYearDay", "0");
    }) << QString();
    QTest::newRow("end by a date before the start") << Input([](QDialog &d) {
        click(d, "rbEndBy");
        child<QDateEdit>(d, "deRangeEndBy")->setDate(QDate(2026, 3, 9));
    }) << QStringLiteral("Enddate should be greater than startdate");
    // The start date itself is still accepted as the end; only an earlier date, such as the 9th in
    // the row above, is refused.
    QTest::newRow("end by the start date") << Input([](QDialog &d) {
        click(d, "rbEndBy");
        child<QDateEdit>(d, "deRangeEndBy")->setDate(QDate(2026, 3, 10));
    }) << QString();
    // Both the missing weekday and the count of 0 are wrong, and the pattern's message has to come
    // alone.
    QTest::newRow("the pattern is checked before the range") << Input([](QDialog &d) {
        click(d, "rbEndAfter");
        setText(d, "leEndAfter", "0");
        click(d, "cbTuesday");
    }) << QStringLiteral("Check at least one day");
    QTest::newRow("end after 0") << Input([](QDialog &d) {
        click(d, "rbEndAfter");
        setText(d, "leEndAfter", "0");
    }) << outside("End after occurrences", "0");
    QTest::newRow("unchanged proposals") << Input([](QDialog &) {}) << QString();
}

void tst_Recurrence::refusesInputInOrder()
{
    QFETCH(Input, input);
    QFETCH(QString, message);
    // Has to exist before OK is clicked, since it collects the messages raised by that click.
    ScriptedPrompter prompter;
    const QDate date(2026, 3, 10);
    AppointmentData appointment = planned(atTime(date, 8), atTime(date, 8, 30));
    Recurrence dialog(atTime(date, 8), atTime(date, 8, 30), false, &appointment);
    input(dialog);
    click(dialog, "pbOk");
    if (message.isEmpty()) {
        QVERIFY(prompter.messages().isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        return;
    }
    // Comparing the whole list also proves that checking stops at the first fault: a second
    // message would fail the row.
    QCOMPARE(prompter.messages(), QStringList{message});
    QCOMPARE(prompter.questions().constFirst().title, QStringLiteral("Vistrel"));
    // Rejected is also the initial result of a QDialog, so this says that OK did not accept the
    // dialog, not that it was cancelled.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// Counterpart of the 29 February row for 2026: 2028 is a leap year, so the same input passes. The
// limit therefore has to come from the appointment's start year and not from a fixed or current
// one.
void tst_Recurrence::checksTheDayInTheStartYear()
{
    ScriptedPrompter prompter;
    const QDate leapYear(2028, 3, 10);
    AppointmentData appointment = planned(atTime(leapYear, 8), atTime(leapYear, 9));
    Recurrence dialog(atTime(leapYear, 8), atTime(leapYear, 9), false, &appointment);
    click(dialog, "rbYearly");
    setText(dialog, "leYearDay", "29");
    select(dialog, "cbYearMonth", 2);
    click(dialog, "pbOk");
    QVERIFY(prompter.messages().isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// Takes the fields and their rules from the dialog itself and types every bad input for a rule
// into its field, so a field added to patternFields() or rangeFields() is covered without a new
// row.
void tst_Recurrence::refusesEveryTypedNumberNamingIt()
{
    const QDate date(2026, 3, 10);
    // Each pattern and range choice with the fields it sends.
    const std::pair<const char *, const char *> choices[] = {
        {"rbDaily", "rbDailyDays"}, {"rbWeekly", "rbNoEndDate"}, {"rbMonthly", "rbMonthDay"},
        {"rbMonthly", "rbMonthSpecialDay"}, {"rbYearly", "rbYearDay"}, {"rbWeekly", "rbEndAfter"}};
    // Counts the inputs that were really tried. Inputs a widget cuts short are skipped, and
    // without this count the test would pass even if that happened to all of them.
    int walked = 0;
    for (const auto &[pattern, option] : choices) {
        AppointmentData appointment = planned(atTime(date, 8), atTime(date, 9));
        Recurrence dialog(atTime(date, 8), atTime(date, 9), false, &appointment);
        click(dialog, pattern);
        click(dialog, option);
        // Asked for after both clicks, because the fields depend on the pattern and option chosen.
        const QVector<fieldtable::Field> fields = dialog.patternFields() + dialog.rangeFields();
        QVERIFY(!fields.isEmpty());
        for (const fieldtable::Field &typed : fields) {
            // Kept so that the field can be restored after its bad inputs. Otherwise the next
            // field would be tested with two faults present and the message might name the wrong
            // one.
            const QString held = fieldtyping::shownText(typed.widget);
            for (const fieldinventory::Input &input : fieldinventory::badInputs(typed.rule)) {
                fieldtyping::typeInto(typed.widget, input.text);
                // The four-digit fields take no more as they are typed.
                if (fieldtyping::shownText(typed.widget) != input.text)
                    continue;
                // A new prompter for each input keeps the count below to the messages of this one
                // click.
                ScriptedPrompter prompter;
                click(dialog, "pbOk");
                const QString what = typed.widget->objectName() + QLatin1String(", ") +
                                     QLatin1String(input.what);
                QVERIFY2(dialog.result() != QDialog::Accepted, qPrintable(what));
                QCOMPARE(prompter.messages().size(), 1);
                // The message has to begin with the field's name from its rule, so that the user
                // can tell which number is meant.
                QVERIFY2(prompter.messages().first().startsWith(typed.rule.field +
                                                                QLatin1String(": ")),
                         qPrintable(what + QLatin1String(": ") + prompter.messages().first()));
                ++walked;
            }
            fieldtyping::typeInto(typed.widget, held);
        }
        // With all held values back in place the same dialog has to accept without a message,
        // which shows that the refusals came from the typed inputs alone.
        ScriptedPrompter prompter;
        click(dialog, "pbOk");
        QCOMPARE(prompter.messages(), QStringList());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QVERIFY(walked > 0);
}

// An end given as a count has to be turned into an end date: five Tuesdays from 10 March are 10,
// 17, 24 and 31 March and 7 April.
void tst_Recurrence::appliesEndAfterACount()
{
    const QDate tuesday(2026, 3, 10);
    AppointmentData appointment = planned(atTime(tuesday, 8), atTime(tuesday, 8, 30));
    Recurrence dialog(atTime(tuesday, 8), atTime(tuesday, 8, 30), false, &appointment);
    click(dialog, "rbEndAfter");
    setText(dialog, "leEndAfter", "5");
    click(dialog, "pbOk");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.applyTo(appointment);

    QVERIFY(appointment.isRecurring());
    QCOMPARE(appointment.rangeType(), int(AppointmentData::EndAfterCount));
    QCOMPARE(appointment.occurrences(), 5);
    QCOMPARE(appointment.start(), atTime(tuesday, 8));
    // The end the server receives is the fifth Tuesday, with the planned end time.
    QCOMPARE(appointment.end(), atTime(QDate(2026, 4, 7), 8, 30));
    // Position 4 of the text form, counted from zero, is the end moment, so the computed date has
    // to show up there too.
    QCOMPARE(appointment.toText().section(QLatin1Char('|'), 4, 4),
             QStringLiteral("20260407083000"));
    // Walks on to the end of the year, well past 7 April, so that a series running beyond its
    // count would give more than 5.
    int occurrences = 0;
    for (QDate date = tuesday; date.year() == 2026; date = date.addDays(1))
        occurrences += appointment.occursOn(date) ? 1 : 0;
    QCOMPARE(occurrences, 5);
}

/// A series the server holds may have more weeks between its days, or more occurrences, than
/// the fields take in typing: shown whole and kept on OK; typed, the same numbers are refused.
void tst_Recurrence::keepsAStoredSeriesBeyondTheTypedLimits()
{
    // Both numbers lie above the 9999 allowed in typing: 12345 weeks and 10000 occurrences.
    const QDate tuesday(2026, 3, 10);
    AppointmentData appointment = planned(atTime(tuesday, 8), atTime(tuesday, 8, 30));
    QCOMPARE(appointment.setWeekly(12345, AppointmentData::TuesdayBit), 1);
    appointment.setRange(AppointmentData::EndAfterCount, 10000, {});
    ScriptedPrompter prompter;
    {
        Recurrence dialog(atTime(tuesday, 8), atTime(tuesday, 8, 30), false, &appointment);
        QCOMPARE(text(dialog, "leWeekly"), QStringLiteral("12345"));
        QCOMPARE(text(dialog, "leEndAfter"), QStringLiteral("10000"));
        click(dialog, "pbOk");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The result goes into a copy, so the appointment keeps its stored values for the second
        // dialog below.
        AppointmentData kept = appointment;
        dialog.applyTo(kept);
        QCOMPARE(kept.weeklyInterval(), 12345);
        QCOMPARE(kept.occurrences(), 10000);
    }
    // Checked before the second dialog uses the same prompter; the list compared at the end
    // therefore holds that dialog's message alone.
    QVERIFY(prompter.messages().isEmpty());
    Recurrence dialog(atTime(tuesday, 8), atTime(tuesday, 8, 30), false, &appointment);
    // One less than the stored 12345 and still refused: the exception is for the unchanged value,
    // not for whatever lies below it.
    setText(dialog, "leWeekly", "12344");
    click(dialog, "pbOk");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(prompter.messages(),
             QStringList{QStringLiteral("Recur every week(s): 12344 is outside 1 to 9999")});
}

// Rows name the sentence and the end expected after applyTo. They start from the proposals for
// Tuesday 10 March 2026, so day 10, Tuesday, "second" and March in the sentences come from there
// unless a row changes them.
void tst_Recurrence::appliesEveryPattern_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QDateTime>("end");

    // Without an end to the range the appointment keeps the end of its first occurrence.
    const QDateTime plannedEnd = atTime(QDate(2026, 3, 10), 8, 30);
    QTest::newRow("every 3 days") << Input([](QDialog &d) {
        click(d, "rbDaily");
        setText(d, "leEveryDays", "3");
    }) << QStringLiteral("Every 3 day(s)")
                                  << plannedEnd;
    QTest::newRow("every weekday") << Input([](QDialog &d) {
        click(d, "rbDaily");
        click(d, "rbEveryWeekday");
    }) << QStringLiteral("Every weekday")
                                   << plannedEnd;
    // Thursday is added to the Tuesday already checked, hence both days in the sentence.
    QTest::newRow("every 2 weeks") << Input([](QDialog &d) {
        setText(d, "leWeekly", "2");
        click(d, "cbThursday");
    }) << QStringLiteral("Every 2 weeks on tuesday, thursday")
                                   << plannedEnd;
    // The end takes its date from the range and its time from the planned period: 31 December at
    // 08:30.
    QTest::newRow("monthly on a day to a date") << Input([](QDialog &d) {
        click(d, "rbMonthly");
        setText(d, "leEveryMonth", "2");
        click(d, "rbEndBy");
        child<QDateEdit>(d, "deRangeEndBy")->setDate(QDate(2026, 12, 31));
    }) << QStringLiteral("Every day 10 of every 2 months")
                                                << atTime(QDate(2026, 12, 31), 8, 30);
    // Replaces the proposed ordinal 2 by 5, which makes this the row whose series does not fall on
    // the start date.
    QTest::newRow("monthly on the last Tuesday") << Input([](QDialog &d) {
        click(d, "rbMonthly");
        click(d, "rbMonthSpecialDay");
        select(d, "cbMonthWhichDay", 5);
    }) << QStringLiteral("Every last tuesday of every month")
                                                 << plannedEnd;
    QTest::newRow("yearly on a date") << Input([](QDialog &d) { click(d, "rbYearly"); })
                                      << QStringLiteral("Every year on 10 march") << plannedEnd;
    QTest::newRow("yearly on an ordinal weekday") << Input([](QDialog &d) {
        click(d, "rbYearly");
        setText(d, "leEveryYear", "3");
        click(d, "rbYearSpecialDay");
    }) << QStringLiteral("Every 3 years on the second tuesday of march")
                                                  << plannedEnd;
}

void tst_Recurrence::appliesEveryPattern()
{
    QFETCH(Input, input);
    QFETCH(QString, sentence);
    QFETCH(QDateTime, end);
    const QDate tuesday(2026, 3, 10);
    AppointmentData appointment = planned(atTime(tuesday, 8), atTime(tuesday, 8, 30));
    Recurrence dialog(atTime(tuesday, 8), atTime(tuesday, 8, 30), false, &appointment);
    input(dialog);
    click(dialog, "pbOk");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.applyTo(appointment);
    QCOMPARE(appointment.recurrenceText(), sentence);
    QCOMPARE(appointment.end(), end);
    // The last Tuesday of March 2026 is the 31st, while the start, the 10th, is the second. Any
    // further monthly ordinal row would also be checked against the 31st, so it needs its own date
    // here if it is not about the last Tuesday.
    QVERIFY(appointment.occursOn(appointment.recurrenceType() == AppointmentData::Monthly &&
                                         !appointment.monthlyOnDay()
                                     ? QDate(2026, 3, 31)
                                     : tuesday));
}

// Removing a series must also shorten the appointment, because the end of a series with an end
// date lies at its last occurrence.
void tst_Recurrence::removesTheRecurrence()
{
    const QDate tuesday(2026, 3, 10);
    AppointmentData appointment;
    appointment.setStart(atTime(tuesday, 22));
    // Start and end are nine weeks apart, yet a single duty lasts from 22:00 to 06:00; the two
    // times are all that tells its length.
    appointment.setEnd(atTime(QDate(2026, 5, 12), 6));
    appointment.setWeekly(1, AppointmentData::TuesdayBit);
    appointment.setRange(AppointmentData::EndByDate, 0, QDate(2026, 5, 12));
    // The plan dialog shows a series from its start to its last date.
    Recurrence dialog(appointment.start(), appointment.end(), false, &appointment);
    click(dialog, "pushButton_3");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The button already clears the series in the appointment passed to the constructor, before
    // applyTo is called.
    QVERIFY(!appointment.isRecurring());
    // Applying the accepted dialog afterwards must not write the pattern still set in its widgets
    // back into the appointment.
    dialog.applyTo(appointment);

    // What remains is the first night, not a duty of two months.
    QVERIFY(!appointment.isRecurring());
    QCOMPARE(appointment.recurrenceType(), 0);
    QCOMPARE(appointment.rangeType(), 0);
    QCOMPARE(appointment.weeklyDays(), 0);
    QCOMPARE(appointment.start(), atTime(tuesday, 22));
    // 06:00 is earlier than 22:00, so the end belongs to the day after the start, 11 March.
    QCOMPARE(appointment.end(), atTime(QDate(2026, 3, 11), 6));
    // The next Tuesday, which was part of the series before.
    QVERIFY(!appointment.occursOn(QDate(2026, 3, 17)));
}

// The whole-day box acts on the appointment at once: neither OK nor applyTo is involved. It also
// locks the time combos while it is checked.
void tst_Recurrence::wholeDaySetsTheAppointment()
{
    const QDate date(2026, 3, 10);
    AppointmentData appointment = planned(atTime(date, 0), atTime(date, 23, 59));
    Recurrence dialog(atTime(date, 0), atTime(date, 23, 59), true, &appointment);
    QVERIFY(checked(dialog, "cbWholeDay"));
    QVERIFY(!child<QComboBox>(dialog, "cbStartTime")->isEnabled());
    QVERIFY(appointment.isAllDay());
    click(dialog, "cbWholeDay");
    QVERIFY(child<QComboBox>(dialog, "cbEndTime")->isEnabled());
    // A single click has to clear the flag in the caller's appointment and release the times
    // together.
    QVERIFY(!appointment.isAllDay());
}

// Supplies main() with the application object that widgets need. The moc output is included below
// it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_Recurrence)
#include "tst_recurrence.moc"
