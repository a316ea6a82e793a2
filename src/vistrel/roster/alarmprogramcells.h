// Copyright (c) Vistrel developers
#pragma once
#include "roster/rostertables.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

/// How the alarm programming table shows its rows, and the row editor's choices: pure
/// functions over the window's tables, so the dialogs only place what these compute.
namespace alarmprogram {

enum Column { CodeColumn, JumpColumn, ConditionColumn, TrueColumn, FalseColumn, ColumnCount };

/// A cell: its text, the value it stands for (what the save reads) and its background
/// (invalid: none).
struct Cell
{
    QString text;
    QString stored;
    QColor background;
};
using RowCells = std::array<std::optional<Cell>, ColumnCount>;

/// The lookup lists of the table dialog: listed groups (name, code) and named alarm codes.
struct Lookups
{
    QStringList groupNames;
    QStringList groupCodes;
    QStringList codeNames;
    QStringList codeNumbers;
};
Lookups lookups(const QVector<DutyGroupSlot> &groups, const QVector<QStringList> &alarmCodes);

/// Key ("URG1" .. "URG4", "A" .. "E") to translated name.
QMap<QString, QString> conditionNames();
QString noAccessText();
QString noActionText();
QString jumpText();

/// The cells of a stored row; a row without a positive code has none.
RowCells displayRow(const AlarmProgramLine &line, const QVector<DutyGroupSlot> &groups,
                    const QVector<QStringList> &alarmCodes, const QMap<QString, QString> &names);
QString conditionText(const QString &condition, const QMap<QString, QString> &names);
/// An action cell; falseColumn shows every value of four or more characters as a group.
Cell actionCell(const QString &action, bool falseColumn, const QVector<DutyGroupSlot> &groups);

/// What the save does with a cell's stored value (empty values change nothing).
void writeBack(AlarmProgramLine &line, int column, const QString &stored);

/// The row editor's lists.
QStringList codeChoices(const Lookups &lookups);
QStringList conditionChoices(const Lookups &lookups, const QMap<QString, QString> &names);
QStringList actionChoices(const Lookups &lookups);
/// The entry texts to preselect for a row's values.
QString conditionChoice(const QString &condition, const Lookups &lookups,
                        const QMap<QString, QString> &names);
QString actionChoice(const QString &action, const Lookups &lookups);

/// The cells for an editor's choice; code: none when the row is emptied.
std::optional<std::array<Cell, 2>> codeCells(const QString &choice);
Cell conditionCell(const QString &choice, const QMap<QString, QString> &names);
Cell chosenActionCell(const QString &choice, const Lookups &lookups);

} // namespace alarmprogram
