// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <array>
#include <string>

/// The condition calendars of one alarm code: a number and 39 texts holding its key and name,
/// office hours per weekday, the working week, a period, ten holidays, reporting times and
/// further settings of the editor. Times are "HH:mm", days "yyyyMMdd".
class AlarmCodeCalendar
{
public:
    static constexpr int textCount = 39;
    static constexpr int holidayCount = 10;

    int number() const { return m_number; }
    void setNumber(int value) { m_number = value; }
    /// Text 0 to 38; an empty text for any other index.
    const QString &text(int index) const;
    void setText(int index, const QString &value);

    /// The key that conditions name.
    const QString &key() const { return text(KeyText); }
    const QString &name() const { return text(NameText); }
    /// Office hours of a weekday, Monday 1 to Sunday 7.
    const QString &officeHoursStart(int dayOfWeek) const;
    const QString &officeHoursEnd(int dayOfWeek) const;
    const QString &workingWeekStart() const { return text(WorkingWeekStartText); }
    const QString &workingWeekEnd() const { return text(WorkingWeekStartText + 1); }
    const QString &periodFirstDay() const { return text(PeriodFirstDayText); }
    const QString &periodLastDay() const { return text(PeriodFirstDayText + 1); }
    /// Holiday 0 to 9.
    const QString &holiday(int index) const;
    const QString &reportingStart() const { return text(ReportingStartText); }
    const QString &reportingEnd() const { return text(ReportingStartText + 1); }

    /// The number and the 39 texts joined with ";". An empty text when a text holds ";", with
    /// the reason in `errorMessage`.
    static std::string toText(const AlarmCodeCalendar &calendar, QString *errorMessage = nullptr);

    // Where the texts stand.
    enum TextIndex {
        KeyText = 0,
        NameText = 1,
        OfficeHoursText = 2, // start and end per weekday, Monday first
        WorkingWeekStartText = 16,
        PeriodFirstDayText = 18,
        FirstHolidayText = 20,
        ReportingStartText = 30,
        FirstSettingText = 32
    };

private:
    int m_number = 0;
    std::array<QString, textCount> m_texts;
};
