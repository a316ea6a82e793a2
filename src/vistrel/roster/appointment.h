// Copyright (c) Vistrel developers
#pragma once
#include "roster/appointmentdata.h"

class Calendar;

/// An appointment as the duty roster calendar shows it: the record and, behind it, its key in
/// its duty group's `Calendar`, that calendar, the text it is shown with and where the month
/// view drew its bar. The calendar window owns it; a calendar only lists it.
class Appointment : public AppointmentData
{
public:
    Appointment() = default;
    explicit Appointment(const AppointmentData &data)
        : AppointmentData(data)
    {}

    const AppointmentData &data() const { return *this; }

    /// 0 until added to a calendar, then that calendar's running number.
    int key() const { return m_key; }
    void setKey(int key) { m_key = key; }
    /// The calendar that lists the appointment (not owned); none until added.
    Calendar *calendar() const { return m_calendar; }
    void setCalendar(Calendar *calendar) { m_calendar = calendar; }
    /// The planned user or the duty group, as the window names them.
    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    /// Top of the bar in a month-view day cell, in pixels; -1 when not placed.
    int barTop() const { return m_barTop; }
    void setBarTop(int top) { m_barTop = top; }

    /// Ordering by start moment, earlier first, for sorting a day's appointments.
    static bool startsEarlier(const Appointment *first, const Appointment *second)
    {
        return first->startsBefore(*second);
    }

private:
    int m_key = 0;
    Calendar *m_calendar = nullptr;
    QString m_text;
    int m_barTop = -1;
};
