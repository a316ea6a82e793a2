// Copyright (c) Vistrel developers
#pragma once
#include "records/dutyrosterentry.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace roster {

constexpr int groupSlotCount = 101; ///< slots 0 to 100; the server fills 0 to 99
constexpr int firstGroupSlot = 1;
constexpr int lastGroupSlot = 99;
constexpr int groupCodeBase = 1000; ///< a group's code is its slot plus this
constexpr int memberPlaces = 24;
constexpr int memberLimit = 255; ///< member numbers are bytes of the month texts, 1 to 254
constexpr int alarmCodeCount = 100;
constexpr int alarmCodeFields = 40;
constexpr int programRowCount = 1000;
constexpr int slotsPerDay = 48; ///< half hours

} // namespace roster

/// One duty group place of the roster window, named by its slot; code is slot + 1000 while the
/// slot holds a group, 0 or less while it is free.
struct DutyGroupSlot
{
    enum Mode { AlwaysActive = 0, ByPerson = 1, ByGroup = 2 };
    QString name;
    int code = 0;
    int mode = AlwaysActive;
    std::array<int, roster::memberPlaces> members{};
    int extra = 0;
};

/// A person who can be put on duty; the number is the byte the month texts hold.
struct RosterMember
{
    QString name;
    QString colour; ///< #rrggbb
    int number = 0;
};

/// One user as the roster answers name him: id, name and duty-roster colour.
struct RosterUser
{
    int id = 0;
    QString name;
    QString colour = QStringLiteral("#000000");
};

/// One row of the alarm routing program as the roster window keeps and sends it (the routing
/// record of the shared records library has a jump field and no access marker instead).
struct AlarmProgramLine
{
    QString marker; ///< "NA" no access, "OK" inserted here, else as received
    QString code;
    QString condition;
    QString trueAction;
    QString falseAction;
    bool operator==(const AlarmProgramLine &o) const
    {
        return marker == o.marker && code == o.code && condition == o.condition &&
               trueAction == o.trueAction && falseAction == o.falseAction;
    }
};

/// 100 records of 40 empty fields.
QVector<QStringList> emptyAlarmCodes();

/// Every table of the duty roster window, as the server's answers fill them.
struct RosterTables
{
    QVector<DutyGroupSlot> dutyGroups = QVector<DutyGroupSlot>(roster::groupSlotCount);
    QMap<QString, qint16> groupSlotByName;
    QMap<quint16, RosterMember> rosterMembers;
    QMap<quint16, RosterUser> rosterUsers;
    QMap<quint16, RosterUser> conditionUsers;
    /// By "yyyyMM" + two-digit slot: one byte per half hour, the member on duty.
    QMap<QString, QByteArray> monthTexts;
    QByteArray monthTextPayload;
    QVector<QStringList> alarmCodes = emptyAlarmCodes();
    QVector<AlarmProgramLine> alarmProgram = QVector<AlarmProgramLine>(roster::programRowCount);
    QMap<QString, DutyRosterEntry> dutyRosterEntries;
};
