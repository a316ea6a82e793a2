// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// One row of an alarm program: for the alarm code (above 99) or region (1 to 99) in `code`, a
/// condition and what to do when it holds (`trueValue`) and when not (`falseValue`). A value of
/// 0 or empty does nothing, 1 to 999 jumps to the rows of that code, 1000 and above calls that
/// duty group. `jump` is the editor's column; the evaluation does not use it.
class AlarmProgramRow
{
public:
    AlarmProgramRow() = default;
    AlarmProgramRow(const QString &code, const QString &jump, const QString &condition,
                    const QString &trueValue, const QString &falseValue)
        : m_code(code)
        , m_jump(jump)
        , m_condition(condition)
        , m_trueValue(trueValue)
        , m_falseValue(falseValue)
    {}

    const QString &code() const { return m_code; }
    const QString &jump() const { return m_jump; }
    /// "URG1" to "URG4", or a calendar letter "A" to "E" and the calendar's key.
    const QString &condition() const { return m_condition; }
    const QString &trueValue() const { return m_trueValue; }
    const QString &falseValue() const { return m_falseValue; }

private:
    QString m_code;
    QString m_jump;
    QString m_condition;
    QString m_trueValue;
    QString m_falseValue;
};
