// Copyright (c) Vistrel developers
#pragma once
#include "roster/dutygrouprecord.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QMap>

#include <memory>

namespace Ui {
class PlanDutygroup;
}
class Appointment;
class Calendar;
class QTableWidgetItem;
class UserRecord;

/// Plans one roster appointment: its period or whole days, a whole duty group or one member
/// with the channels used for that member, and, through the recurrence dialog, a series. It
/// writes into the working copy it is given on OK and sends nothing.
class PlanDutyGroup : public QDialog
{
    Q_OBJECT
public:
    /// Notification channel columns of the person table, after the name.
    enum PersonColumn {
        UserColumn,
        SmsColumn,
        TravelTextColumn,
        EmailColumn,
        WvkColumn,
        VoiceColumn,
        PersonColumnCount
    };

    /// The maps, the calendars and the appointment stay the caller's and must outlive it.
    PlanDutyGroup(const QMap<QString, DutyGroupRecord> &groups,
                  const QMap<quint16, UserRecord> &users, const QList<Calendar *> &calendars,
                  Appointment *appointment, bool allDay, QWidget *parent = nullptr);
    ~PlanDutyGroup() override;

    /// Without the right to change the roster the dialog only shows the appointment: OK is
    /// disabled.
    void setEditable(bool editable);

    /// Stays open, saying why, while the period ends before it starts.
    void accept() override;

public slots:
    void toggleAllDay(bool b);
    void recurrenceClicked();
    void personDutygroupClicked(bool b);
    void dutyGroupClicked(bool b);
    void dutyGroupChanged(int iIndex);
    void dutyGroupsChanged(int);
    void personDutyGroupChanged(QTableWidgetItem *item);
    void acceptSettings();

private:
    Calendar *calendarOf(const QString &idText) const;
    void planInto(const QString &idText);
    void showPeriod();
    void showRecurrence();
    QString memberName(const DutyGroupMember &member) const;
    /// Why the period cannot be planned, empty when it can.
    QString periodProblem() const;

    std::unique_ptr<Ui::PlanDutygroup> m_ui;
    const QMap<QString, DutyGroupRecord> &m_groups;
    const QMap<quint16, UserRecord> &m_users;
    QList<Calendar *> m_calendars;
    Appointment *m_appointment = nullptr;
    bool m_allDay = false;
    QDateTime m_openingStart;
    QDateTime m_openingEnd;
    DutyGroupRecord m_noGroup;
};
