// Copyright (c) Vistrel developers
#include "records/alarmprogram.h"

namespace records {

namespace {

// Values: up to 0 nothing, then jumps to a code, then duty groups.
constexpr int firstGroupValue = 1000;
constexpr int firstCodeValue = 101; // what the editor offers as a jump; regions lie below
constexpr int lastRegion = 99;
constexpr int shortestTimeText = 5; // "HH:mm"
constexpr int shortestDayText = 8;  // "yyyyMMdd"
constexpr int urgencyPrefixLength = 3;
// Lower than every time of day, so an unreadable text compares as earlier than any moment.
constexpr int beforeMidnight = -1;

const QString timeFormat = QStringLiteral("HH:mm");
const QString dayFormat = QStringLiteral("yyyyMMdd");

// Milliseconds after midnight of an "HH:mm" text; beforeMidnight when it does not read.
int timeOfDay(const QString &text)
{
    const QTime time = QTime::fromString(text, timeFormat);
    return time.isValid() ? time.msecsSinceStartOfDay() : beforeMidnight;
}

// Both ends must be "HH:mm" texts; the moment's time lies between them, both included.
bool withinTimes(const QString &start, const QString &end, const QTime &time)
{
    if (start.size() < shortestTimeText || end.size() < shortestTimeText)
        return false;
    const int startMs = timeOfDay(start);
    const int endMs = timeOfDay(end);
    const int now = time.msecsSinceStartOfDay();
    // The span does not wrap past midnight: "22:00" to "06:00" never holds. The end is exact to
    // the millisecond, so with "17:00" the moment 17:00:30 is already outside.
    return startMs != beforeMidnight && endMs != beforeMidnight && startMs <= now && now <= endMs;
}

QDate day(const QString &text)
{
    // Gives an invalid date for a text that is too short or does not read; callers check isValid()
    // before they compare.
    return text.size() < shortestDayText ? QDate() : QDate::fromString(text, dayFormat);
}

bool holdsUrgency(const QString &condition, const QString &urgency)
{
    // URG4 to URG1 stand for the urgency bits 8, 4, 2 and 1.
    const int level = condition.mid(urgencyPrefixLength).toInt();
    const int bits = urgency.toInt();
    constexpr int highestLevel = 4;
    // The level is checked before the shift, and an unreadable one counts as 0 and fails. The bits
    // must match exactly: URG3 gives 1 << 2 = 4, so urgency "4" holds but "6" does not.
    return level >= 1 && level <= highestLevel && bits == 1 << (level - 1);
}

bool holdsCalendar(QChar kind, const AlarmCodeCalendar &calendar, const QDateTime &moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    constexpr int friday = 5;
    switch (kind.toUpper().unicode()) {
    case 'A':
        // Qt counts Monday as 1, so Saturday and Sunday fail whatever the times say.
        return date.dayOfWeek() <= friday &&
               withinTimes(calendar.workingWeekStart(), calendar.workingWeekEnd(), time);
    case 'B': {
        // A start that does not read counts from midnight; an end that does not read never
        // holds, and neither does a short text on either side.
        const QString &start = calendar.officeHoursStart(date.dayOfWeek());
        const QString &end = calendar.officeHoursEnd(date.dayOfWeek());
        if (start.size() < shortestTimeText || end.size() < shortestTimeText)
            return false;
        const int now = time.msecsSinceStartOfDay();
        return timeOfDay(start) <= now && now <= timeOfDay(end);
    }
    case 'C':
        for (int index = 0; index < AlarmCodeCalendar::holidayCount; ++index) {
            const QDate holiday = day(calendar.holiday(index));
            // Empty or unreadable holidays are skipped; the others may stand in any order.
            if (holiday.isValid() && holiday == date)
                return true;
        }
        return false;
    case 'D': {
        const QDate first = day(calendar.periodFirstDay());
        const QDate last = day(calendar.periodLastDay());
        // Both the first and the last day belong to the period.
        return first.isValid() && last.isValid() && first <= date && date <= last;
    }
    case 'E':
        // Unlike A, this applies on every day of the week.
        return withinTimes(calendar.reportingStart(), calendar.reportingEnd(), time);
    default:
        return false;
    }
}

// A condition is either "URG" and a level, or a kind letter followed by a calendar key: "Bwork"
// asks kind B of the calendar "work". Prefix and letter ignore case, but the key must match
// exactly. An unknown key or kind does not hold, so the row yields its false value.
bool holds(const QString &condition, const QString &urgency, const QDateTime &moment,
           const QMap<QString, AlarmCodeCalendar> &calendars)
{
    if (condition.startsWith(QLatin1String("URG"), Qt::CaseInsensitive))
        return holdsUrgency(condition, urgency);
    // A letter alone names no calendar.
    if (condition.size() < 2)
        return false;
    const auto calendar = calendars.constFind(condition.mid(1));
    return calendar != calendars.constEnd() &&
           holdsCalendar(condition.at(0), calendar.value(), moment);
}

QString startCode(const QString &code)
{
    // An empty, non-numeric, zero or negative code starts the walk at "1".
    return code.toInt() > 0 ? code : QStringLiteral("1");
}

// The rows of a program by code, walked wave by wave from a code: each row is visited at most
// once, so a jump back to a code already visited ends there.
class ProgramWalk
{
public:
    // Keeps a reference to the rows, which must outlive the walk and stay unchanged. The visited
    // marks are never cleared, so each walk needs a new object.
    explicit ProgramWalk(const std::vector<AlarmProgramRow> &rows)
        : m_rows(rows)
        , m_visited(rows.size(), false)
    {
        for (std::size_t index = 0; index < rows.size(); ++index)
            m_rowsByCode.emplace(rows[index].code(), index);
    }

    /// `visit(row)` returns the codes whose rows join the next wave.
    template<typename Visit>
    void walk(const QString &code, Visit visit)
    {
        std::vector<std::size_t> wave;
        appendRows(code, wave);
        while (!wave.empty()) {
            std::vector<std::size_t> next;
            for (const std::size_t index : wave) {
                // Two rows of a wave can jump to the same code and queue its rows twice, so the
                // check belongs here rather than where rows are appended.
                if (m_visited[index])
                    continue;
                // Marking the row before its jumps are queued makes a jump to its own code
                // harmless.
                m_visited[index] = true;
                for (const QString &jump : visit(m_rows[index]))
                    appendRows(jump, next);
            }
            wave = std::move(next);
        }
    }

private:
    // A code without rows adds nothing, which ends that branch of the walk.
    void appendRows(const QString &code, std::vector<std::size_t> &wave) const
    {
        const auto range = m_rowsByCode.equal_range(code);
        for (auto it = range.first; it != range.second; ++it)
            wave.push_back(it->second);
    }

    const std::vector<AlarmProgramRow> &m_rows;
    std::vector<bool> m_visited;
    std::multimap<QString, std::size_t> m_rowsByCode; // equal codes keep program order
};

} // namespace

QString evaluateCondition(const QString &urgency, const QDateTime &moment,
                          const QMap<QString, AlarmCodeCalendar> &calendars, const QString &jump,
                          const QString &condition, const QString &trueValue,
                          const QString &falseValue)
{
    Q_UNUSED(jump)
    return holds(condition, urgency, moment, calendars) ? trueValue : falseValue;
}

// Appends to `rows` without clearing it, and counts only the rows added by this call.
int rowsForCode(const std::multimap<QString, AlarmProgramRow> &rowsByCode, const QString &code,
                std::vector<AlarmProgramRow> &rows)
{
    const auto range = rowsByCode.equal_range(code);
    int count = 0;
    for (auto it = range.first; it != range.second; ++it, ++count)
        rows.push_back(it->second);
    return count;
}

// Follows just the branch each condition selects at the given moment, and appends the groups met
// in walk order. A group reached by two rows is added and counted twice. `groupsOut` must not be
// the vector passed as `groups`, because growing it would invalidate the pointers kept below.
int routeAlarm(std::vector<DutyRosterEntry> &groupsOut, const std::vector<DutyRosterEntry> &groups,
               const std::vector<AlarmCodeCalendar> &calendars,
               const std::vector<AlarmProgramRow> &rows, const QString &code,
               const QString &urgency, const QDateTime &moment)
{
    QMap<QString, AlarmCodeCalendar> calendarsByKey;
    // With equal keys, the later calendar replaces the earlier one.
    for (const AlarmCodeCalendar &calendar : calendars)
        calendarsByKey.insert(calendar.key(), calendar);
    QMap<QString, const DutyRosterEntry *> groupsByNumber;
    for (const DutyRosterEntry &group : groups)
        groupsByNumber.insert(group.texts().at(0), &group);

    int count = 0;
    ProgramWalk program(rows);
    program.walk(startCode(code), [&](const AlarmProgramRow &row) {
        const QString value = evaluateCondition(urgency, moment, calendarsByKey, row.jump(),
                                                row.condition(), row.trueValue(), row.falseValue());
        // "1005" names a group, "205" jumps to the rows of code 205, and "0", an empty or a
        // non-numeric text ends the branch.
        const int number = value.toInt();
        if (number >= firstGroupValue) {
            // The lookup uses the text, not the number, so "01005" does not find group "1005"; a
            // group missing from the roster is passed over.
            const DutyRosterEntry *group = groupsByNumber.value(value);
            if (group) {
                groupsOut.push_back(*group);
                ++count;
            }
        }
        return number >= 1 && number < firstGroupValue ? QStringList(value) : QStringList();
    });
    return count;
}

// Follows both values of every row, whatever its condition, so the result covers any urgency and
// moment. Numbers are not checked against a roster.
int reachableGroups(const std::vector<AlarmProgramRow> &rows, const QString &code,
                    QStringList &groupsOut)
{
    QStringList found;
    ProgramWalk program(rows);
    program.walk(startCode(code), [&found](const AlarmProgramRow &row) {
        QStringList jumps;
        for (const QString &value : {row.trueValue(), row.falseValue()}) {
            const int number = value.toInt();
            if (number >= firstGroupValue)
                found.append(value);
            else if (number >= firstCodeValue)
                jumps.append(value);
        }
        return jumps;
    });
    // Removes repeats among this call's finds only; entries already in `groupsOut` stay and may
    // recur.
    found.removeDuplicates();
    groupsOut += found;
    return 0;
}

int groupsByRegion(const std::vector<AlarmProgramRow> &rows,
                   QMultiMap<QString, QString> &regionGroups)
{
    for (const AlarmProgramRow &row : rows) {
        const int region = row.code().toInt();
        // Codes that do not read as numbers count as 0 and are skipped as well.
        if (region < 1 || region > lastRegion)
            continue;
        QStringList groups;
        // Starts a fresh walk for each region row. As only jumps from 101 up are followed, a
        // region never collects groups through another region's rows.
        reachableGroups(rows, row.code(), groups);
        for (const QString &group : qAsConst(groups))
            regionGroups.insert(row.code(), group);
    }
    return 1;
}

} // namespace records
