// Copyright (c) Vistrel developers
#include "roster/calendar.h"

#include "roster/appointment.h"

#include <algorithm>

// Keeps one group's appointments as a list of pointers in the order added and answers its queries
// by scanning that list from the front. Adding hands out the key and refuses an appointment that
// is listed already, so removing the first match takes it out completely. The date queries leave
// the decision to each appointment and only collect those that say yes.
bool Calendar::addAppointment(Appointment *appointment)
{
    if (!appointment)
        return false;
    if (appointment->key() == 0) {
        appointment->setKey(m_nextKey++);
        appointment->setCalendar(this);
    }
    if (m_appointments.contains(appointment))
        return false;
    m_appointments.append(appointment);
    return true;
}

bool Calendar::removeAppointment(Appointment *appointment)
{
    return m_appointments.removeOne(appointment);
}

Appointment *Calendar::findAppointment(int id) const
{
    const auto found = std::find_if(m_appointments.cbegin(), m_appointments.cend(),
                                    [id](const Appointment *entry) { return entry->id() == id; });
    return found == m_appointments.cend() ? nullptr : *found;
}

int Calendar::smallestId() const
{
    // Starting from 0 instead of the first number keeps the result at 0 or below: 5 and 12 give 0,
    // 5 and -3 give -3.
    int smallest = 0;
    for (const Appointment *appointment : m_appointments)
        smallest = std::min(smallest, appointment->id());
    return smallest;
}

QVector<Appointment *> Calendar::appointmentsOn(const QDate &date) const
{
    QVector<Appointment *> found;
    for (Appointment *appointment : m_appointments) {
        if (appointment->occursOn(date))
            found.append(appointment);
    }
    return found;
}

QVector<Appointment *> Calendar::appointmentsCovering(const QDate &date) const
{
    QVector<Appointment *> found;
    for (Appointment *appointment : m_appointments) {
        if (appointment->coversDate(date))
            found.append(appointment);
    }
    return found;
}
