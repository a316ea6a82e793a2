// Copyright (c) Vistrel developers
#pragma once
#include "records/alarmcodecalendar.h"
#include "records/alarmprogramrow.h"
#include "records/dutyrosterentry.h"

#include <QDateTime>
#include <QMap>
#include <QMultiMap>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

/// The evaluation of an alarm program: which duty groups an alarm of a code reaches at a
/// moment, and which groups a code or region can reach at all. Duty groups are DutyRosterEntry
/// records named by their first text (the group number, 1000 or more).
namespace records {

/// `trueValue` when the row's condition holds for the alarm's `urgency` at `moment`, else
/// `falseValue`. Conditions, their prefix in any letter case: "URG1" to "URG4" (urgency 1, 2,
/// 4 or 8), or a letter and a calendar key: "A" working week, "B" office hours of the day,
/// "C" a holiday, "D" the period, "E" reporting times. Unreadable times and dates, unknown
/// keys and any other condition do not hold. `jump` is not used.
QString evaluateCondition(const QString &urgency, const QDateTime &moment,
                          const QMap<QString, AlarmCodeCalendar> &calendars, const QString &jump,
                          const QString &condition, const QString &trueValue,
                          const QString &falseValue);

/// Appends the rows of `code` (exact text) in program order and returns how many.
int rowsForCode(const std::multimap<QString, AlarmProgramRow> &rowsByCode, const QString &code,
                std::vector<AlarmProgramRow> &rows);

/// Follows the program from `code` (from "1" when it is not a number above 0) for an alarm of
/// `urgency` at `moment`: every row of a code is evaluated, jumps lead to the rows of the next
/// code, and each group value adds a copy of that group to `groupsOut`. No row is evaluated
/// twice, so jump cycles end. Returns the number of groups appended.
int routeAlarm(std::vector<DutyRosterEntry> &groupsOut, const std::vector<DutyRosterEntry> &groups,
               const std::vector<AlarmCodeCalendar> &calendars,
               const std::vector<AlarmProgramRow> &rows, const QString &code,
               const QString &urgency, const QDateTime &moment);

/// Appends to `groupsOut`, once each in the order found, every group number the program can
/// reach from `code` whatever the conditions: both values of each row count, 101 to 999
/// jumping and 1000 and above naming a group. Returns 0.
int reachableGroups(const std::vector<AlarmProgramRow> &rows, const QString &code,
                    QStringList &groupsOut);

/// Adds a (region, group number) pair to `regionGroups` for every group reachable from each
/// region of the program (rows whose code is 1 to 99, once per row). Returns 1.
int groupsByRegion(const std::vector<AlarmProgramRow> &rows,
                   QMultiMap<QString, QString> &regionGroups);

} // namespace records
