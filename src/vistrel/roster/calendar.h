// Copyright (c) Vistrel developers
#pragma once
#include <QColor>
#include <QString>
#include <QVector>

class Appointment;
class QDate;

/// One duty group as the duty roster calendar shows it: number, name, colour, whether its
/// appointments are drawn, and the list of its appointments (not owned: the window owns them).
class Calendar
{
public:
    explicit Calendar(int id)
        : m_id(id)
    {}

    int id() const { return m_id; }
    /// The group number as decimal text, the key of the window's maps.
    const QString &idText() const { return m_idText; }
    void setIdText(const QString &text) { m_idText = text; }
    /// The group's check box in the group list: its appointments are drawn.
    bool isShown() const { return m_shown; }
    void setShown(bool shown) { m_shown = shown; }
    const QColor &color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    bool isStandBy() const { return m_standBy; }
    void setStandBy(bool standBy) { m_standBy = standBy; }
    /// In the order added.
    const QVector<Appointment *> &appointments() const { return m_appointments; }
    int nextKey() const { return m_nextKey; }

    /// Gives an appointment without a key the next key and this calendar, then lists it; false
    /// when it is listed already. The first appointment of a calendar keeps key 0.
    bool addAppointment(Appointment *appointment);
    /// Takes the appointment out of the list (its key and calendar stay); false when not listed.
    bool removeAppointment(Appointment *appointment);
    /// The first appointment with that number, or none.
    Appointment *findAppointment(int id) const;
    /// The smallest appointment number, never above 0: temporary numbers count down from it.
    int smallestId() const;
    /// The appointments that occur on `date`, in list order.
    QVector<Appointment *> appointmentsOn(const QDate &date) const;
    /// The appointments that cover any part of `date`, night duties begun the day before
    /// included, in list order.
    QVector<Appointment *> appointmentsCovering(const QDate &date) const;

private:
    int m_id = 0;
    QString m_idText;
    bool m_shown = false;
    QColor m_color{255, 0, 0};
    QString m_name;
    QVector<Appointment *> m_appointments;
    int m_nextKey = 0;
    bool m_standBy = false;
};
