// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>
#include <QStringList>
#include <QString>

#include <array>

/// A part of one day that an appointment covers, in quarter-hour slots: from `first` up to (not
/// including) `last`, 0 to 96.
struct SlotSpan
{
    int first = 0;
    int last = 0;
};

/// The parts of one day that an appointment covers, earliest first: at most the morning of an
/// occurrence begun the day before and the occurrence that begins on the day. A value without
/// allocation, since the calendar asks for it for every appointment and shown day.
class SlotSpans
{
public:
    int size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    const SlotSpan &at(int index) const { return m_spans.at(std::size_t(index)); }
    const SlotSpan *begin() const { return m_spans.data(); }
    const SlotSpan *end() const { return m_spans.data() + m_count; }
    void append(int first, int last) { m_spans.at(std::size_t(m_count++)) = {first, last}; }

private:
    std::array<SlotSpan, 2> m_spans{};
    int m_count = 0;
};

/// One appointment of the duty roster: a duty group, or one member of it, on duty for a period
/// that may recur daily, weekly, monthly or yearly, with a range of no end, a count or an end
/// date. The server keeps and routes alarms by its 29-field "|" text.
///
/// Moments are wall-clock times: a date and a time of day, local. A moment counts as set when
/// its date and its time are valid, even in the spring-forward hour, where Qt 5 calls the
/// QDateTime itself invalid; never compare or step moments as QDateTimes. Series are computed
/// from calendar dates and times of day alone, so summer time never moves an occurrence.
///
/// The date rules are closed-form: what they need of the start, the pattern and the range is
/// derived once per change, so `occursOn` and `slotSpans` are a few operations per date.
class AppointmentData
{
public:
    enum RecurrenceType { Daily = 1, Weekly = 2, Monthly = 3, Yearly = 4 };
    enum RangeType { NoEnd = 0, EndAfterCount = 1, EndByDate = 2 };
    /// Bit (d − 1) for ISO weekday d.
    enum WeekdayBit {
        MondayBit = 0x01,
        TuesdayBit = 0x02,
        WednesdayBit = 0x04,
        ThursdayBit = 0x08,
        FridayBit = 0x10,
        SaturdayBit = 0x20,
        SundayBit = 0x40
    };
    enum Ordinal { First = 1, Second = 2, Third = 3, Fourth = 4, Last = 5 };
    /// Quarter-hour slots in a day.
    static constexpr int slotsPerDay = 96;
    static constexpr int textFieldCount = 29;

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    int groupId() const { return m_groupId; }
    void setGroupId(int groupId) { m_groupId = groupId; }
    /// The planned member's `entryId` in the duty group; 0 or less plans the whole group.
    int personId() const { return m_personId; }
    void setPersonId(int personId) { m_personId = personId; }
    /// For a series: the first date and the start time of day.
    const QDateTime &start() const { return m_start; }
    void setStart(const QDateTime &start);
    /// For a series: the end time of day and, with an end-date range, the last date.
    const QDateTime &end() const { return m_end; }
    void setEnd(const QDateTime &end);
    /// start = a; end = b, or a when b is earlier than a.
    void setTimes(const QDateTime &a, const QDateTime &b);
    bool isAllDay() const { return m_allDay; }
    void setAllDay(bool allDay);
    /// Notification channels of the planned member, with a member's channel bits.
    quint16 notifyFlags() const { return m_notifyFlags; }
    void setNotifyFlags(quint16 flags) { m_notifyFlags = flags; }

    // The series. Every field below counts only while `isRecurring`.
    bool isRecurring() const { return m_series.recurring; }
    int recurrenceType() const { return m_series.recurrenceType; }
    bool noEndDate() const { return m_series.noEndDate; }
    int dailyInterval() const { return m_series.dailyInterval; }
    bool everyWeekday() const { return m_series.everyWeekday; }
    int weeklyInterval() const { return m_series.weeklyInterval; }
    int weeklyDays() const { return m_series.weeklyDays; }
    /// How the series was chosen; the date rules decide by `monthlyDay` (0: ordinal form).
    bool monthlyOnDay() const { return m_series.monthlyOnDay; }
    int monthlyDay() const { return m_series.monthlyDay; }
    int monthlyInterval() const { return m_series.monthlyInterval; }
    int monthlyOrdinal() const { return m_series.monthlyOrdinal; }
    int monthlyWeekDays() const { return m_series.monthlyWeekDays; }
    int monthlyOrdinalInterval() const { return m_series.monthlyOrdinalInterval; }
    bool yearlyOnDate() const { return m_series.yearlyOnDate; }
    int yearlyInterval() const { return m_series.yearlyInterval; }
    int yearlyDay() const { return m_series.yearlyDay; }
    int yearlyMonth() const { return m_series.yearlyMonth; }
    int yearlyOrdinal() const { return m_series.yearlyOrdinal; }
    int yearlyWeekDays() const { return m_series.yearlyWeekDays; }
    int yearlyOrdinalMonth() const { return m_series.yearlyOrdinalMonth; }
    int rangeType() const { return m_series.rangeType; }
    int occurrences() const { return m_series.occurrences; }

    // Each series setter answers 1 when accepted and -1, changing nothing, when refused; an
    // accepted one makes the appointment a series of its type.

    /// Every `interval` days, or with `interval` 0 or less and `everyWeekday`, Monday to Friday.
    int setDaily(int interval, bool everyWeekday);
    int setWeekly(int interval, int days);
    /// On day `day` every `interval` months, or (`day` 0) on the `ordinal` weekday of `days`
    /// every `ordinalInterval` months.
    int setMonthly(bool onDay, int day, int interval, int ordinal, int days, int ordinalInterval);
    int setYearly(bool onDate, int interval, int day, int month, int ordinal, int days,
                  int ordinalMonth);
    /// A range of `RangeType`: with `EndAfterCount` of `count` repetitions, with `EndByDate`
    /// ending on `date` (the end keeps its time of day). Answers 1, or 0 for another type.
    int setRange(int type, int count, const QDate &date);
    /// Makes the appointment single again: not recurring, every series field 0, range 0.
    void clearRecurrence();

    /// Whether an occurrence begins on `date`; a single appointment occurs on every date from
    /// its start date to its end date.
    bool occursOn(const QDate &date) const;
    /// The last date on which a series may occur, into `date`; false when it has none. A count
    /// range of c ends with the c-th repetition of the pattern, counted in days, weeks, months
    /// or years from the start's own.
    bool seriesEndDate(QDate &date) const;
    /// The parts of `date` the appointment covers. An occurrence runs from its start to its end
    /// time of day, on into the next day when the end time is at or before the start time.
    SlotSpans slotSpans(const QDate &date) const;
    /// Whether the appointment covers any part of `date`: an occurrence begins on it, or one
    /// begun the day before runs into it.
    bool coversDate(const QDate &date) const { return !slotSpans(date).isEmpty(); }
    /// First and last slot of the latest part of `date` that the appointment covers (for a
    /// series, the occurrence that begins on the date when there is one); -1 when it covers
    /// none. `slotSpans` gives every part.
    int firstSlot(const QDate &date) const;
    int lastSlot(const QDate &date) const;
    /// Ordering by start moment, earlier first.
    bool startsBefore(const AppointmentData &other) const;

    /// The 29-field "|" text of the appointment; a field keeps the text it was read from while
    /// the appointment holds what it read as, and fields after the 29th come back as they came.
    QString toText() const;
    /// Reads a text of at least 29 fields and answers true; a shorter text answers false and
    /// leaves the record unchanged. A moment field that does not read keeps its moment.
    bool fromText(const QString &text);

    /// The series as one English sentence, "Every 2 weeks on monday, friday".
    QString recurrenceText() const;

    /// 0 (Monday) to 6 (Sunday): the highest weekday bit of `bits`, 0 when none from Tuesday on.
    static int weekDayIndex(int bits);
    /// The how-manieth of its weekday `date` is in its month, 1 to 5.
    static int ordinalInMonth(const QDate &date);
    /// Whether no later day of the month falls on the weekday of `date`.
    static bool isLastOfWeekdayInMonth(const QDate &date);
    /// The quarter-hour slot of a time of day, 0 to 95.
    static int slotOf(const QTime &time);

private:
    /// What the date rules need, derived from the fields whenever one of them changes.
    struct Rule
    {
        bool hasStart = false;
        qint64 startDay = 0; ///< Julian day of the start date
        qint64 endDay = 0;   ///< single appointments: Julian day of the end date
        qint64 lastDay = 0;  ///< series: the last day an occurrence may begin on
        qint64 startMonday = 0;
        int startMonth = 0; ///< 12 × year + month − 1
        int startYear = 0;
        int startSlot = 0;
        int endSlot = 0;
        bool overnight = false;
    };

    /// The series fields: all of them go together when the appointment becomes single again.
    struct Series
    {
        bool noEndDate = false;
        bool recurring = false;
        int recurrenceType = 0;
        int dailyInterval = 0;
        bool everyWeekday = false;
        int weeklyInterval = 0;
        int weeklyDays = 0;
        bool monthlyOnDay = false;
        int monthlyDay = 0;
        int monthlyInterval = 0;
        int monthlyOrdinal = 0;
        int monthlyWeekDays = 0;
        int monthlyOrdinalInterval = 0;
        bool yearlyOnDate = false;
        int yearlyInterval = 0;
        int yearlyDay = 0;
        int yearlyMonth = 0;
        int yearlyOrdinal = 0;
        int yearlyWeekDays = 0;
        int yearlyOrdinalMonth = 0;
        int rangeType = 0;
        int occurrences = 0;
    };

    void refreshRule();
    bool matchesPattern(const QDate &date, qint64 day) const;

    int m_id = 0;
    int m_groupId = 0;
    int m_personId = 0;
    QDateTime m_start;
    QDateTime m_end;
    Series m_series;
    bool m_allDay = false;
    quint16 m_notifyFlags = 0;
    /// The fields of the text last read.
    QStringList m_readFields;

    Rule m_rule;
};
