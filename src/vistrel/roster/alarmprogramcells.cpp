// Copyright (c) Vistrel developers
// The alarm programming table's cell texts and colours, and the row editor's choices.
#include "roster/alarmprogramcells.h"

#include <QCoreApplication>

namespace {

// Turns stored routing rows into coloured table cells, and texts picked in the row editor back
// into stored values. For display, displayRow builds a row's cells through conditionText and
// actionCell. For editing, the list functions build the entries, conditionChoice and actionChoice
// rebuild the entry text for a row's current values, and codeCells, conditionCell and
// chosenActionCell parse the picked text into yellow cells. writeBack then copies a cell's stored
// value into the line. Nothing is kept between calls, so the entry formats are a contract between
// the functions that build them and those that parse them.
constexpr int cellBase = 10;
constexpr int firstJump = 100;
constexpr int lastJump = 999;
constexpr int lastCode = 99;
constexpr int lastGroupCode = roster::groupCodeBase + roster::lastGroupSlot;
constexpr int codeNameField = 2;
constexpr int groupActionLength = 3; ///< longer actions name a group
const QColor noAccessColour(233, 233, 255);
const QStringList urgencyKeys = {QStringLiteral("URG1"), QStringLiteral("URG2"),
                                 QStringLiteral("URG3"), QStringLiteral("URG4")};
const QStringList letterKeys = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                QStringLiteral("D"), QStringLiteral("E")};

QString programText(const char *text)
{
    return QCoreApplication::translate("Alarmprog", text);
}

// Text that is not wholly a number gives 0, so an empty string and "7 / Fire" both read as 0.
// codeCells relies on this.
int cellNumber(const QString &text)
{
    return text.toInt(nullptr, cellBase);
}

QString groupName(int value, const QVector<DutyGroupSlot> &groups)
{
    // The slot is the distance from the group code base. It is checked on both sides, because a
    // stored code can lie below the base or past the end of the table.
    const int slot = value - roster::groupCodeBase;
    if (slot < 0 || slot >= groups.size())
        return programText("Unknown group %1").arg(value);
    return groups.at(slot).name;
}

} // namespace

namespace alarmprogram {

Lookups lookups(const QVector<DutyGroupSlot> &groups, const QVector<QStringList> &alarmCodes)
{
    Lookups result;
    for (int slot = 0; slot <= roster::lastGroupSlot && slot < groups.size(); ++slot) {
        const DutyGroupSlot &group = groups.at(slot);
        if (group.name.isEmpty() || group.name == QLatin1String("No access"))
            continue;
        // Name and code are appended together, so an index found in one list is valid in the
        // other. The same holds for the two code lists below.
        result.groupNames << group.name;
        result.groupCodes << QString::number(group.code);
    }
    // An alarm code's number is its position in the table. value() gives an empty name for an
    // entry with too few fields, which is then skipped.
    for (int code = 0; code < alarmCodes.size(); ++code) {
        const QString name = alarmCodes.at(code).value(codeNameField);
        if (name.isEmpty())
            continue;
        result.codeNames << name;
        result.codeNumbers << QString::number(code);
    }
    return result;
}

QMap<QString, QString> conditionNames()
{
    // The single letters are separate keys from the alarm classes in the names: key "A" is the
    // working week, while the A alarms are under "URG4".
    return {{QStringLiteral("URG1"), programText("D-Alarmen (URG1)")},
            {QStringLiteral("URG2"), programText("C-Alarmen (URG2)")},
            {QStringLiteral("URG3"), programText("B-Alarmen (URG3)")},
            {QStringLiteral("URG4"), programText("A-Alarmen (URG4)")},
            {QStringLiteral("A"), programText("Working week")},
            {QStringLiteral("B"), programText("Office")},
            {QStringLiteral("C"), programText("Holidays")},
            {QStringLiteral("D"), programText("Period")},
            {QStringLiteral("E"), programText("Reporting times")}};
}

QString noAccessText()
{
    return programText("No access");
}

QString noActionText()
{
    return programText("No action!");
}

QString jumpText()
{
    return programText("JUMP ");
}

QString conditionText(const QString &condition, const QMap<QString, QString> &names)
{
    // URG keys are looked up whole. Other conditions are a letter followed by digits, and only the
    // letter is a key: "B12" becomes "Office ( B12)".
    if (condition.startsWith(QLatin1Char('U')))
        return names.value(condition);
    return names.value(condition.left(1)) + QStringLiteral(" ( ") + condition +
           QLatin1Char(')');
}

Cell actionCell(const QString &action, bool falseColumn, const QVector<DutyGroupSlot> &groups)
{
    const int value = cellNumber(action);
    // Length is tested as well as value: "250" has three characters and is shown as a jump in
    // either column, while a longer text in the false column is treated as a group whatever its
    // number.
    const bool group = action.size() > groupActionLength &&
                       (falseColumn || value > roster::groupCodeBase);
    if (group) {
        const int slot = value - roster::groupCodeBase;
        const bool known = slot >= 0 && slot < groups.size();
        return {groupName(value, groups), action, known ? QColor(Qt::green) : QColor(Qt::red)};
    }
    if (value == 0)
        return {noActionText(), action, QColor(Qt::red)};
    return {jumpText() + action, action, QColor(Qt::cyan)};
}

RowCells displayRow(const AlarmProgramLine &line, const QVector<DutyGroupSlot> &groups,
                    const QVector<QStringList> &alarmCodes, const QMap<QString, QString> &names)
{
    RowCells cells;
    if (line.marker == QLatin1String("NA")) {
        // The stored value stays empty, so writeBack skips these cells and the line keeps its
        // values.
        for (auto &cell : cells)
            cell = Cell{noAccessText(), QString(), noAccessColour};
        return cells;
    }
    const int code = cellNumber(line.code);
    if (code <= 0)
        return cells;
    // Codes 1 to 99 fill the code column and those from 100 the jump column; the other of the two
    // stays without a cell. Code 7 named Fire shows "7 / Fire" but stores "7".
    if (code < firstJump) {
        const QString name = alarmCodes.value(code).value(codeNameField);
        cells[CodeColumn] = Cell{line.code + QStringLiteral(" / ") + name, line.code, QColor()};
    } else {
        cells[JumpColumn] = Cell{line.code, line.code, QColor(Qt::cyan)};
    }
    cells[ConditionColumn] = Cell{conditionText(line.condition, names), line.condition, QColor()};
    cells[TrueColumn] = actionCell(line.trueAction, false, groups);
    cells[FalseColumn] = actionCell(line.falseAction, true, groups);
    return cells;
}

void writeBack(AlarmProgramLine &line, int column, const QString &stored)
{
    if (stored.isEmpty())
        return;
    switch (column) {
    case CodeColumn:
    case JumpColumn: {
        // A code picked in the editor is stored as its whole entry text, so "7 / Fire" is cut at
        // the first blank to "7". A jump such as "250" has no blank and is taken whole. Both
        // columns write the same field, which works because codeCells gives them the same stored
        // value.
        const int blank = stored.indexOf(QLatin1Char(' '));
        line.code = blank > 0 ? stored.left(blank) : stored;
        break;
    }
    case ConditionColumn:
        line.condition = stored;
        break;
    case TrueColumn:
        line.trueAction = stored;
        break;
    case FalseColumn:
        line.falseAction = stored;
        break;
    }
}

QStringList codeChoices(const Lookups &lookups)
{
    // The empty first entry stands for an emptied row; codeCells returns no cells for it. It also
    // makes an entry's index equal its number, so "250" is at index 250.
    QStringList choices{QString()};
    for (int code = 1; code <= lastCode; ++code) {
        const int index = lookups.codeNumbers.indexOf(QString::number(code));
        // An unnamed code still gets a blank and a slash, as in "7 /", so it parses like a named
        // one.
        choices << (index >= 0 ? QString::number(code) + QStringLiteral(" / ") +
                                     lookups.codeNames.at(index)
                               : QString::number(code) + QStringLiteral(" /"));
    }
    for (int jump = firstJump; jump <= lastJump; ++jump)
        choices << QString::number(jump);
    return choices;
}

namespace {

QString codeName(int code, const Lookups &lookups)
{
    const int index = lookups.codeNumbers.indexOf(QString::number(code));
    return index >= 0 ? lookups.codeNames.at(index) : QString();
}

QString letterChoice(const QString &letter, const QString &digits, const Lookups &lookups,
                     const QMap<QString, QString> &names)
{
    // The part before the equals sign is the value conditionCell stores. Letter B with digits 12,
    // where code 12 is named Fire, gives "B12 = Office 12 / (Fire)". Building list entries and
    // preselected text here keeps the two identical.
    QString text = letter + digits + QStringLiteral(" = ") + names.value(letter) +
                   QLatin1Char(' ') + digits;
    const QString name = codeName(cellNumber(digits), lookups);
    if (!name.isEmpty())
        text += QStringLiteral(" / (") + name + QLatin1Char(')');
    return text;
}

} // namespace

QStringList conditionChoices(const Lookups &lookups, const QMap<QString, QString> &names)
{
    QStringList choices;
    // These entries are the other way round, with the key after the equals sign: "D-Alarmen (URG1)
    // = URG1". conditionCell tells the two forms apart by "= URG".
    for (const QString &key : urgencyKeys)
        choices << names.value(key) + QStringLiteral(" = ") + key;
    // Alarm code 99 is a code like any other; it is offered too.
    for (int code = 1; code <= lastCode; ++code) {
        for (const QString &letter : letterKeys)
            choices << letterChoice(letter, QString::number(code), lookups, names);
    }
    return choices;
}

QStringList actionChoices(const Lookups &lookups)
{
    QStringList choices{noActionText()};
    for (int value = firstJump; value <= lastGroupCode; ++value) {
        const QString code = QString::number(value);
        bool named = false;
        // The search goes on after a match, so groups sharing a code are all offered.
        for (int i = 0; i < lookups.groupCodes.size(); ++i) {
            if (lookups.groupCodes.at(i) == code) {
                choices << lookups.groupNames.value(i);
                named = true;
            }
        }
        // A number below the group base that no listed group uses is offered as a jump. From the
        // base upwards, a number without a listed group is left out.
        if (!named && value < roster::groupCodeBase)
            choices << jumpText() + code;
    }
    return choices;
}

QString conditionChoice(const QString &condition, const Lookups &lookups,
                        const QMap<QString, QString> &names)
{
    if (condition.startsWith(QLatin1Char('U')))
        return names.value(condition) + QStringLiteral(" = ") + condition;
    return letterChoice(condition.left(1), condition.mid(1), lookups, names);
}

QString actionChoice(const QString &action, const Lookups &lookups)
{
    // Groups are tried before jumps, in line with actionChoices, which offers a group's name in
    // place of a jump with the same number.
    const int group = lookups.groupCodes.indexOf(action);
    if (group >= 0)
        return lookups.groupNames.at(group);
    const int value = cellNumber(action);
    if (value >= firstJump && value <= lastJump)
        return jumpText() + action;
    if (action == QLatin1String("0"))
        return noActionText();
    // A value with no matching form, such as an unlisted group code, is returned as it stands.
    return action;
}

std::optional<std::array<Cell, 2>> codeCells(const QString &choice)
{
    if (choice.isEmpty())
        return std::nullopt;
    const Cell shown{choice, choice, QColor(Qt::yellow)};
    const Cell other{QString(), choice, QColor(Qt::yellow)};
    // Only a bare number parses here, so "250" goes to the jump column while "7 / Fire" reads as 0
    // and goes to the code column. The cell without text carries the choice too.
    if (cellNumber(choice) >= firstJump)
        return std::array<Cell, 2>{other, shown};
    return std::array<Cell, 2>{shown, other};
}

Cell conditionCell(const QString &choice, const QMap<QString, QString> &names)
{
    QString value = choice;
    const int equals = choice.indexOf(QLatin1Char('='));
    // "D-Alarmen (URG1) = URG1" yields "URG1", and "B12 = Office 12" yields "B12". Text without an
    // equals sign is itself the value.
    if (choice.contains(QLatin1String("= URG")))
        value = choice.mid(equals + 1).trimmed();
    else if (equals >= 0)
        value = choice.left(equals).trimmed();
    return {conditionText(value, names), value, QColor(Qt::yellow)};
}

Cell chosenActionCell(const QString &choice, const Lookups &lookups)
{
    QString value = choice;
    if (choice.contains(jumpText(), Qt::CaseInsensitive))
        value = choice.mid(choice.indexOf(QLatin1Char(' ')) + 1);
    else if (choice == noActionText())
        value = QStringLiteral("0");
    // A group's name is replaced by its code, because the line stores codes. "JUMP 250" has
    // already been cut to "250" by now.
    const int group = lookups.groupNames.indexOf(value);
    if (group >= 0)
        value = lookups.groupCodes.value(group);
    const int shown = cellNumber(value);
    QString text = choice;
    // The text follows from the resolved value. A group code above 999 matches neither case, so
    // the picked name stays as the text.
    if (shown >= firstJump && shown <= lastJump)
        text = jumpText() + value;
    else if (shown == 0)
        text = noActionText();
    return {text, value, QColor(Qt::yellow)};
}

} // namespace alarmprogram
