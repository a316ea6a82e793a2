// Copyright (c) Vistrel developers
#pragma once
#include <QDate>
#include <QMap>
#include <QString>

/// The demo server's duty roster calendar: three duty groups of demo users and a year of
/// appointments around today (a weekly stand-by series, a weekday series, a night duty and a
/// few single appointments). Saves and removals from the display are kept while it runs.
class DemoCalendar
{
public:
    explicit DemoCalendar(const QDate &today);

    /// 382: the duty group texts joined by ";".
    QString groups() const;
    /// 384: the appointments that may occur in the year, joined by ";".
    QString appointments(int year) const;

    /// 385: stores the appointment, giving a new one (number 0 or below) the next number;
    /// answers the stored text, empty when it does not read.
    QString saveAppointment(const QString &text);
    /// 388: forgets the appointment of that text's number.
    void removeAppointment(const QString &text);
    /// 389: as for appointments; 392 removes.
    QString saveGroup(const QString &text);
    void removeGroup(const QString &text);

private:
    static int numberOf(const QString &text);
    static QString withNumber(const QString &text, int number, QChar separator);
    /// Files the text under its number, a new one (0 or below) under `next`, which moves on.
    static QString store(QMap<int, QString> &records, int &next, const QString &text);

    QMap<int, QString> m_groups;
    QMap<int, QString> m_appointments;
    int m_nextAppointment = 1000;
    int m_nextGroup = 100;
};
