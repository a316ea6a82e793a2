// Copyright (c) Vistrel developers
#include "roster/recurrence.h"

#include "core/timeunits.h"
#include "roster/appointmentdata.h"
#include "ui/fieldtable.h"
#include "ui/qmymessagebox.h"
#include "ui/storedfield.h"
#include "ui/dialogkeys.h"
#include "ui_recurrence.h"

namespace {

using timeunits::daysPerWeek;
using timeunits::hoursPerDay;
// Edits the recurrence of an appointment. The constructor first proposes a pattern that fits the
// start date and then replaces it with the stored series, if there is one. The current page of
// `swPattern` tells which pattern is chosen; checking and writing both go by it. OK closes the
// dialog once `inputProblem` finds nothing, and the caller then has `applyTo` read the controls
// into an appointment. `m_start` and `m_end` follow the time combos, while the whole-day box and
// removal change the appointment at once.
constexpr int largestDayOfMonth = 31;
/// The most days, weeks, months, years or occurrences a series counts: four digits.
constexpr int mostRepeats = 9999;
constexpr int proposedEndByMonths = 2;
// Has to match the item texts built in `fillCombos`, because times are looked up in the combos and
// read back from them in this format. A translation of those items must keep it as well.
const QString timeFormat = QStringLiteral("HH:mm");

// Pairs an item's untranslated text with the number stored as its data, so that the code goes by
// the number whatever the language or the order of the items.
struct NamedValue
{
    const char *name;
    int value;
};

// The combo items; "Thurday" is the item text the program has always shown.
constexpr NamedValue weekdayItems[] = {
    {QT_TRANSLATE_NOOP("Recurrence", "Monday"), AppointmentData::MondayBit},
    {QT_TRANSLATE_NOOP("Recurrence", "Tuesday"), AppointmentData::TuesdayBit},
    {QT_TRANSLATE_NOOP("Recurrence", "Wednesday"), AppointmentData::WednesdayBit},
    {QT_TRANSLATE_NOOP("Recurrence", "Thurday"), AppointmentData::ThursdayBit},
    {QT_TRANSLATE_NOOP("Recurrence", "Friday"), AppointmentData::FridayBit},
    {QT_TRANSLATE_NOOP("Recurrence", "Saturday"), AppointmentData::SaturdayBit},
    {QT_TRANSLATE_NOOP("Recurrence", "Sunday"), AppointmentData::SundayBit},
};

// There is no item for a fifth weekday of a month; such a day can be expressed as Last.
constexpr NamedValue ordinalItems[] = {
    {QT_TRANSLATE_NOOP("Recurrence", "First"), AppointmentData::First},
    {QT_TRANSLATE_NOOP("Recurrence", "Second"), AppointmentData::Second},
    {QT_TRANSLATE_NOOP("Recurrence", "Third"), AppointmentData::Third},
    {QT_TRANSLATE_NOOP("Recurrence", "Fourth"), AppointmentData::Fourth},
    {QT_TRANSLATE_NOOP("Recurrence", "Last"), AppointmentData::Last},
};

// The values are month numbers as `QDate` counts them, from 1, and not item indexes.
constexpr NamedValue monthItems[] = {
    {QT_TRANSLATE_NOOP("Recurrence", "January"), 1},
    {QT_TRANSLATE_NOOP("Recurrence", "February"), 2},
    {QT_TRANSLATE_NOOP("Recurrence", "March"), 3},
    {QT_TRANSLATE_NOOP("Recurrence", "April"), 4},
    {QT_TRANSLATE_NOOP("Recurrence", "May"), 5},
    {QT_TRANSLATE_NOOP("Recurrence", "June"), 6},
    {QT_TRANSLATE_NOOP("Recurrence", "July"), 7},
    {QT_TRANSLATE_NOOP("Recurrence", "August"), 8},
    {QT_TRANSLATE_NOOP("Recurrence", "September"), 9},
    {QT_TRANSLATE_NOOP("Recurrence", "October"), 10},
    {QT_TRANSLATE_NOOP("Recurrence", "November"), 11},
    {QT_TRANSLATE_NOOP("Recurrence", "December"), 12},
};

// The array size is deduced from the argument, so a table can grow without a count to keep in
// step. The texts are translated here, when the dialog is built, and not when the constants are
// set up.
template<std::size_t size>
void fillCombo(QComboBox *combo, const NamedValue (&items)[size])
{
    for (const NamedValue &item : items)
        combo->addItem(Recurrence::tr(item.name), item.value);
}

/// A time of day on the date of `moment`, kept as it stands even in the spring-forward hour.
QDateTime withTime(const QDateTime &moment, const QTime &time)
{
    return QDateTime(moment.date(), time);
}

QDateTime withDate(const QDateTime &moment, const QDate &date)
{
    return QDateTime(date, moment.time());
}

} // namespace

// `m_wasSeries` is taken at opening, because removing the recurrence clears it in the appointment
// before `applyTo` needs to know. The appointment may be null; the dialog then shows just its own
// proposal.
Recurrence::Recurrence(const QDateTime &start, const QDateTime &end, bool allDay,
                       AppointmentData *appointment, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::Recurrence>())
    , m_start(start)
    , m_end(end)
    , m_allDay(allDay)
    , m_appointment(appointment)
    , m_wasSeries(appointment && appointment->isRecurring())
{
    Q_INIT_RESOURCE(roster);
    m_ui->setupUi(this);
    // The duration was never worked out; its controls stay out of sight.
    m_ui->lblDuration->hide();
    m_ui->cbDuration->hide();
    fillCombos();
    // Connected after the combos are filled: the first item added becomes current, and its change
    // signal would set the times in `m_start` and `m_end` to 00:00.
    connectControls();

    choosePattern(WeeklyPage);
    m_ui->rbDailyDays->setChecked(true);
    m_ui->rbMonthDay->setChecked(true);
    m_ui->rbYearDay->setChecked(true);
    m_ui->rbNoEndDate->setChecked(true);
    for (QLineEdit *edit : {m_ui->leEveryDays, m_ui->leWeekly, m_ui->leEveryMonth,
                            m_ui->leEveryLastMonth, m_ui->leEveryYear})
        edit->setText(QStringLiteral("1"));
    m_ui->leEndAfter->setText(QStringLiteral("10"));

    // The proposal comes first, so that whatever the stored series does not fill in still holds a
    // sensible value, for example the day of the month when the series is weekly.
    propose();
    showAppointment();
    dialogkeys::setUp(this, m_ui->pbOk);
}

Recurrence::~Recurrence() = default;

void Recurrence::fillCombos()
{
    // Gives 48 items from 00:00 to 23:30. The hour is padded to two digits, as in 07:30, to match
    // `timeFormat`.
    for (int hour = 0; hour < hoursPerDay; ++hour) {
        const QString hourText = QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
        for (QComboBox *combo : {m_ui->cbStartTime, m_ui->cbEndTime}) {
            combo->addItem(tr("%1:00").arg(hourText));
            combo->addItem(tr("%1:30").arg(hourText));
        }
    }
    fillCombo(m_ui->cbMonthWeekDay, weekdayItems);
    fillCombo(m_ui->cbYearWeekDay, weekdayItems);
    fillCombo(m_ui->cbMonthWhichDay, ordinalItems);
    fillCombo(m_ui->cbYearWhichDay, ordinalItems);
    fillCombo(m_ui->cbYearMonth, monthItems);
    fillCombo(m_ui->cbYearWhichMonth, monthItems);
}

void Recurrence::connectControls()
{
    connect(m_ui->cbStartTime, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &Recurrence::startTimeChanged);
    connect(m_ui->cbEndTime, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &Recurrence::endTimeChanged);
    connect(m_ui->pbOk, &QPushButton::clicked, this, &Recurrence::okClicked);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->pushButton_3, &QPushButton::clicked, this, &Recurrence::removeRecurrenceClicked);
    connect(m_ui->rbDaily, &QRadioButton::clicked, this, &Recurrence::dailyClicked);
    connect(m_ui->rbWeekly, &QRadioButton::clicked, this, &Recurrence::weeklyClicked);
    connect(m_ui->rbMonthly, &QRadioButton::clicked, this, &Recurrence::monthlyClicked);
    connect(m_ui->rbYearly, &QRadioButton::clicked, this, &Recurrence::yearlyClicked);
    connect(m_ui->cbWholeDay, &QCheckBox::clicked, this, &Recurrence::wholeDayClicked);
}

void Recurrence::propose()
{
    const QDate startDate = m_start.date();
    selectTime(m_ui->cbStartTime, m_start.time());
    selectTime(m_ui->cbEndTime, m_end.time());
    // Without a valid start date there is no weekday, day or month to derive a proposal from.
    if (!startDate.isValid())
        return;

    // Qt counts weekdays from Monday as 1, the boxes from 0.
    weekdayBox(startDate.dayOfWeek() - 1)->setChecked(true);
    const QString day = QString::number(startDate.day());
    m_ui->leMonthDay->setText(day);
    m_ui->leYearDay->setText(day);
    // One bit for each weekday from Monday on: a Wednesday is day 3 and gives 1 << 2, which is 4.
    const int weekdayBit = 1 << (startDate.dayOfWeek() - 1);
    selectValue(m_ui->cbMonthWeekDay, weekdayBit);
    selectValue(m_ui->cbYearWeekDay, weekdayBit);
    // Last is preferred where it applies. In March 2024 the Mondays fall on 4, 11, 18 and 25: the
    // 25th is proposed as Last though it is also the fourth, the 18th as the third.
    const int ordinal = AppointmentData::isLastOfWeekdayInMonth(startDate)
                            ? AppointmentData::Last
                            : AppointmentData::ordinalInMonth(startDate);
    selectValue(m_ui->cbMonthWhichDay, ordinal);
    selectValue(m_ui->cbYearWhichDay, ordinal);
    selectValue(m_ui->cbYearWhichMonth, startDate.month());
    selectValue(m_ui->cbYearMonth, startDate.month());
    m_ui->deRangeStart->setDate(startDate);
    // `addMonths` stays within the target month: from 31 December 2023 two months lead to 29
    // February 2024.
    m_ui->deRangeEndBy->setDate(startDate.addMonths(proposedEndByMonths));
}

void Recurrence::showAppointment()
{
    if (m_appointment) {
        selectTime(m_ui->cbStartTime, m_appointment->start().time());
        selectTime(m_ui->cbEndTime, m_appointment->end().time());
    }
    if (m_allDay) {
        m_ui->cbWholeDay->setChecked(true);
        // `setChecked` does not send `clicked`, so the slot is called by hand to lock the time
        // combos and mark the appointment.
        wholeDayClicked(true);
    }
    // For a single appointment the proposal stands as it is.
    if (!m_appointment || !m_appointment->isRecurring())
        return;
    const AppointmentData &appointment = *m_appointment;
    // The series as the server holds it, whole, though typing holds the fields to less.

    switch (appointment.recurrenceType()) {
    case AppointmentData::Daily:
        choosePattern(DailyPage);
        if (appointment.everyWeekday()) {
            // The unused interval gets a valid number, ready for a user who switches from weekdays
            // to a number of days.
            m_ui->leEveryDays->setText(QStringLiteral("1"));
            m_ui->rbEveryWeekday->setChecked(true);
        } else {
            m_ui->rbDailyDays->setChecked(true);
            storedfield::fill(m_ui->leEveryDays, QString::number(appointment.dailyInterval()));
        }
        break;
    case AppointmentData::Weekly:
        choosePattern(WeeklyPage);
        storedfield::fill(m_ui->leWeekly, QString::number(appointment.weeklyInterval()));
        // The days are a bit mask from Monday on: 5 ticks Monday and Wednesday. Each of the seven
        // boxes is set, which also clears the proposed day if the series does not have it. An
        // empty mask keeps the proposal.
        if (appointment.weeklyDays() >= 1) {
            for (int index = 0; index < daysPerWeek; ++index)
                weekdayBox(index)->setChecked(appointment.weeklyDays() & (1 << index));
        }
        break;
    case AppointmentData::Monthly:
        choosePattern(MonthlyPage);
        if (appointment.monthlyOnDay()) {
            m_ui->rbMonthDay->setChecked(true);
            storedfield::fill(m_ui->leMonthDay, QString::number(appointment.monthlyDay()));
            storedfield::fill(m_ui->leEveryMonth, QString::number(appointment.monthlyInterval()));
        } else {
            m_ui->rbMonthSpecialDay->setChecked(true);
            selectValue(m_ui->cbMonthWhichDay, appointment.monthlyOrdinal());
            selectValue(m_ui->cbMonthWeekDay, appointment.monthlyWeekDays());
            storedfield::fill(m_ui->leEveryLastMonth,
                              QString::number(appointment.monthlyOrdinalInterval()));
        }
        break;
    case AppointmentData::Yearly:
        choosePattern(YearlyPage);
        storedfield::fill(m_ui->leEveryYear, QString::number(appointment.yearlyInterval()));
        if (appointment.yearlyOnDate()) {
            m_ui->rbYearDay->setChecked(true);
            storedfield::fill(m_ui->leYearDay, QString::number(appointment.yearlyDay()));
            selectValue(m_ui->cbYearMonth, appointment.yearlyMonth());
        } else {
            m_ui->rbYearSpecialDay->setChecked(true);
            selectValue(m_ui->cbYearWhichDay, appointment.yearlyOrdinal());
            selectValue(m_ui->cbYearWeekDay, appointment.yearlyWeekDays());
            selectValue(m_ui->cbYearWhichMonth, appointment.yearlyOrdinalMonth());
        }
        break;
    default:
        break;
    }

    // A series carries its last date in its end. The field is filled for each range type, not just
    // for a series that ends by date.
    m_ui->deRangeEndBy->setDate(appointment.end().date());
    switch (appointment.rangeType()) {
    case AppointmentData::NoEnd:
        m_ui->rbNoEndDate->setChecked(true);
        break;
    case AppointmentData::EndAfterCount:
        m_ui->rbEndAfter->setChecked(true);
        storedfield::fill(m_ui->leEndAfter, QString::number(appointment.occurrences()));
        break;
    case AppointmentData::EndByDate:
        m_ui->rbEndBy->setChecked(true);
        break;
    default:
        break;
    }
}

// Sets the button and the page together, so that the two cannot disagree. The value of `Page`
// indexes both, so the buttons here must stand in the order of the pages.
void Recurrence::choosePattern(Page page)
{
    QRadioButton *const buttons[] = {m_ui->rbDaily, m_ui->rbWeekly, m_ui->rbMonthly,
                                     m_ui->rbYearly};
    buttons[page]->setChecked(true);
    m_ui->swPattern->setCurrentIndex(page);
}

void Recurrence::startTimeChanged(int)
{
    const QTime time = QTime::fromString(m_ui->cbStartTime->currentText(), timeFormat);
    // Replaces the time of day and keeps the date. Text that is no time, such as that of an empty
    // combo, leaves `m_start` alone.
    if (time.isValid())
        m_start = withTime(m_start, time);
}

void Recurrence::endTimeChanged(int)
{
    const QTime time = QTime::fromString(m_ui->cbEndTime->currentText(), timeFormat);
    // Here too the date stays, even if the new end time lies before the start time; `applyTo`
    // settles the end date.
    if (time.isValid())
        m_end = withTime(m_end, time);
}

void Recurrence::durationChanged(int iIndex)
{
    startTimeChanged(iIndex);
}

// A click can only switch a pattern on: the clicked button stays checked.
void Recurrence::dailyClicked(bool)
{
    choosePattern(DailyPage);
}

void Recurrence::weeklyClicked(bool)
{
    choosePattern(WeeklyPage);
}

void Recurrence::monthlyClicked(bool)
{
    choosePattern(MonthlyPage);
}

void Recurrence::yearlyClicked(bool)
{
    choosePattern(YearlyPage);
}

void Recurrence::wholeDayClicked(bool b)
{
    m_ui->cbStartTime->setEnabled(!b);
    m_ui->cbEndTime->setEnabled(!b);
    // The mark goes to the appointment straight away, as `applyTo` does not write it but reads it
    // when a series is removed.
    if (m_appointment)
        m_appointment->setAllDay(b);
}

void Recurrence::okClicked()
{
    // An empty text means that nothing was found; otherwise the dialog stays open with the input
    // as typed.
    const QString problem = inputProblem();
    if (problem.isEmpty()) {
        accept();
        return;
    }
    QMyMessageBox::critical(this, tr("Vistrel"), problem, QMessageBox::Ok, QMessageBox::NoButton);
}

void Recurrence::removeRecurrenceClicked()
{
    // Tells `applyTo` to leave the pattern controls aside. The dialog closes without
    // `inputProblem`, since what they hold no longer matters.
    m_removed = true;
    if (m_appointment)
        m_appointment->clearRecurrence();
    accept();
}

// Lists the number fields that the chosen pattern uses, with their rules. Fields of other patterns
// are left out, so a bad number on a hidden page does not block OK.
QVector<fieldtable::Field> Recurrence::patternFields() const
{
    using fieldcheck::Rule;
    const auto count = [](const QString &field) { return Rule::whole(field, 1, mostRepeats); };
    switch (m_ui->swPattern->currentIndex()) {
    case DailyPage:
        if (m_ui->rbDailyDays->isChecked())
            return {{count(tr("Every day(s)")), m_ui->leEveryDays}};
        // A series on every weekday has no number to check.
        break;
    case WeeklyPage:
        return {{count(tr("Recur every week(s)")), m_ui->leWeekly}};
    case MonthlyPage:
        if (m_ui->rbMonthDay->isChecked())
            return {{count(tr("Every month(s)")), m_ui->leEveryMonth},
                    {Rule::whole(tr("Day"), 1, largestDayOfMonth), m_ui->leMonthDay}};
        return {{count(tr("Every month(s)")), m_ui->leEveryLastMonth}};
    case YearlyPage: {
        QVector<fieldtable::Field> fields{{count(tr("Recur every year(s)")), m_ui->leEveryYear}};
        if (m_ui->rbYearDay->isChecked()) {
            // The limit is the length of the chosen month in the year the series starts: for
            // February 28 in 2023 and 29 in 2024.
            const int length =
                QDate(m_start.date().year(), valueOf(m_ui->cbYearMonth), 1).daysInMonth();
            fields.append({Rule::whole(tr("On day"), 1, length), m_ui->leYearDay});
        }
        return fields;
    }
    default:
        break;
    }
    return {};
}

QVector<fieldtable::Field> Recurrence::rangeFields() const
{
    // The count matters for a series that ends after a number of occurrences; for the other ranges
    // its field is not checked.
    if (!m_ui->rbEndAfter->isChecked())
        return {};
    return {{fieldcheck::Rule::whole(tr("End after occurrences"), 1, mostRepeats),
             m_ui->leEndAfter}};
}

// Reports one problem at a time, in the order pattern numbers, weekdays, end date, number of
// occurrences.
QString Recurrence::inputProblem() const
{
    if (const QString refusal = fieldtable::refusal(patternFields()); !refusal.isEmpty())
        return refusal;
    if (m_ui->swPattern->currentIndex() == WeeklyPage && checkedWeekdays() == 0)
        return tr("Check at least one day");
    // Compares dates without times, so a series may end on the very day it starts.
    if (m_ui->rbEndBy->isChecked() && m_ui->deRangeEndBy->date() < m_start.date())
        return tr("Enddate should be greater than startdate");
    return fieldtable::refusal(rangeFields());
}

// Reads the controls without checking them, so it belongs after the dialog was accepted. The
// appointment written to is the one passed in, which need not be the one the dialog was opened
// with.
void Recurrence::applyTo(AppointmentData &appointment) const
{
    if (m_removed) {
        appointment.clearRecurrence();
        // A series' end carries its last date: the single appointment that remains is its
        // first occurrence.
        QDateTime end = m_end;
        if (m_wasSeries) {
            // An end time at or before the start time belongs to the next day. A series from 4
            // March 22:00 to 06:00 leaves an appointment ending 5 March 06:00; from 08:00 to 16:00
            // it ends on 4 March. Equal times give 24 hours, except for whole days, which stay on
            // the start date.
            const bool overnight = !appointment.isAllDay() && m_end.time() <= m_start.time();
            end = QDateTime(m_start.date().addDays(overnight ? 1 : 0), m_end.time());
        }
        appointment.setTimes(m_start, end);
        return;
    }

    // Start, range and pattern are set before the end, because the last date of a counted series
    // is asked from the appointment further down.
    appointment.setStart(m_start);
    if (m_ui->rbNoEndDate->isChecked())
        appointment.setRange(AppointmentData::NoEnd, 0, {});
    else if (m_ui->rbEndAfter->isChecked())
        appointment.setRange(AppointmentData::EndAfterCount, number(m_ui->leEndAfter), {});
    else
        appointment.setRange(AppointmentData::EndByDate, 0, m_ui->deRangeEndBy->date());

    switch (m_ui->swPattern->currentIndex()) {
    case DailyPage:
        if (m_ui->rbDailyDays->isChecked())
            appointment.setDaily(number(m_ui->leEveryDays), false);
        else
            appointment.setDaily(0, true);
        // With every weekday chosen, the interval is passed as 0 and whatever stands in its field
        // is ignored.
        break;
    case WeeklyPage:
        appointment.setWeekly(number(m_ui->leWeekly), checkedWeekdays());
        break;
    case MonthlyPage:
        // The arguments of the variant not chosen are passed as 0, so its controls have no
        // influence.
        if (m_ui->rbMonthDay->isChecked())
            appointment.setMonthly(true, number(m_ui->leMonthDay), number(m_ui->leEveryMonth), 0, 0,
                                   0);
        else
            appointment.setMonthly(false, 0, 0, valueOf(m_ui->cbMonthWhichDay),
                                   valueOf(m_ui->cbMonthWeekDay), number(m_ui->leEveryLastMonth));
        break;
    case YearlyPage: {
        const int interval = number(m_ui->leEveryYear);
        if (m_ui->rbYearDay->isChecked())
            appointment.setYearly(true, interval, number(m_ui->leYearDay),
                                  valueOf(m_ui->cbYearMonth), 0, 0, 0);
        else
            appointment.setYearly(false, interval, 0, 0, valueOf(m_ui->cbYearWhichDay),
                                  valueOf(m_ui->cbYearWeekDay), valueOf(m_ui->cbYearWhichMonth));
        break;
    }
    default:
        break;
    }

    QDateTime end = m_end;
    QDate lastDate;
    // Just the date of the end is replaced: 16:00 with an end-by date of 30 June gives 30 June
    // 16:00. A series without an end keeps the date of `m_end`, and so does a counted one for
    // which `seriesEndDate` reports failure.
    if (m_ui->rbEndAfter->isChecked() && appointment.seriesEndDate(lastDate))
        end = withDate(m_end, lastDate);
    else if (m_ui->rbEndBy->isChecked())
        end = withDate(m_end, m_ui->deRangeEndBy->date());
    appointment.setEnd(end);
}

// The index runs from 0 for Monday to 6 for Sunday and is not checked. It is also the bit position
// of the day in the weekday masks.
QCheckBox *Recurrence::weekdayBox(int index) const
{
    QCheckBox *const boxes[daysPerWeek] = {m_ui->cbMonday,   m_ui->cbTuesday, m_ui->cbWednesday,
                                           m_ui->cbThursday, m_ui->cbFriday,  m_ui->cbSaturday,
                                           m_ui->cbSunday};
    return boxes[index];
}

// The reverse of ticking the boxes in `showAppointment`: Monday, Wednesday and Friday give 1 + 4 +
// 16 = 21. The result 0 means no day, which `inputProblem` refuses for a weekly series.
int Recurrence::checkedWeekdays() const
{
    int bits = 0;
    for (int index = 0; index < daysPerWeek; ++index) {
        if (weekdayBox(index)->isChecked())
            bits |= 1 << index;
    }
    return bits;
}

int Recurrence::number(const QLineEdit *edit)
{
    // Text that is no whole number gives 0. Spaces around the number are allowed.
    return edit->text().trimmed().toInt();
}

void Recurrence::selectTime(QComboBox *combo, const QTime &time)
{
    // The combos hold full and half hours. A time such as 08:15 has no item, so the selection
    // stays and no change signal touches `m_start` or `m_end`.
    const int index = combo->findText(time.toString(timeFormat));
    if (index >= 0)
        combo->setCurrentIndex(index);
}

void Recurrence::selectValue(QComboBox *combo, int value)
{
    // Looks for the stored number, not the position. A value without an item, such as a mask of
    // several weekdays, leaves the current selection in place.
    const int index = combo->findData(value);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

int Recurrence::valueOf(const QComboBox *combo)
{
    // A combo without a current item gives 0.
    return combo->currentData().toInt();
}
