// Copyright (c) Vistrel developers
#pragma once
#include "roster/rostertables.h"

#include <QByteArray>
#include <QDate>
#include <QString>

/// Reading the duty roster answers into the window's tables and writing the texts the window
/// sends back. The answers are outside input: every index is bounded before it is used.
namespace rostertext {

/// The key of a month text: "yyyyMM" and the slot in two digits.
QString monthKey(const QDate &month, int slot);
/// Slots of the month: daysInMonth × 48.
int monthSlots(const QDate &month);

/// 127, duty groups: 28-field records fill a slot, one-field records mark a slot "No access".
void readDutyGroups(const QString &text, RosterTables &tables);
/// 127, members: user id, member number, name; colours from the roster users.
void readMembers(const QString &text, RosterTables &tables);
/// 127, alarm codes: 40-field records; empty fields keep what the record held.
void readAlarmCodes(const QString &text, QVector<QStringList> &alarmCodes);
/// 127, alarm program: records of five or more fields fill rows from row 0 on.
void readAlarmProgram(const QString &text, QVector<AlarmProgramLine> &program);
/// 127, month texts, read as bytes by their structure (month, "|", "DGnn.txt|", count, "|",
/// the month's bytes, then ";" or the end), so member bytes 59 and 71 keep their duties.
void readMonthTexts(const QByteArray &payload, QMap<QString, QByteArray> &monthTexts);
/// 214 and 344: user id, name, colour (empty colour gives "#000000").
void readUsers(const QString &text, QMap<quint16, RosterUser> &users);
/// 206: "|"-separated entries, each ";"-separated.
void readDutyRosterEntries(const QString &text, QMap<QString, DutyRosterEntry> &entries);

/// 162 for every slot 1 to 99, each record of 28 fields ending with ";".
QString allGroupsText(const QVector<DutyGroupSlot> &groups);
/// 162 for one slot: the slot's record (keep) or its empty record, without ";".
QString groupText(const QVector<DutyGroupSlot> &groups, int slot, bool keep);
/// 203 before compression: month, "|DGnn.txt|", the count in four digits, "|", the data.
QByteArray monthUpload(const QString &month, int slot, int count, const QByteArray &data);
/// 188 before compression: code, code, fields 2 to 34, then "||||" (40 fields).
QString alarmCodeText(int code, const QStringList &fields);
/// 284 before compression: 1000 records, free rows as " | | | ".
QString alarmProgramText(const QVector<AlarmProgramLine> &program);

/// Makes room at the row (0 to 999) with an "OK" row; row 999's content drops out.
void insertProgramRow(QVector<AlarmProgramLine> &program, int row);
/// Moves the rows after it up; row 999 keeps its content until the caller empties it.
void deleteProgramRow(QVector<AlarmProgramLine> &program, int row);

} // namespace rostertext
