// Copyright (c) Vistrel developers
#pragma once
#include "data/grouphierarchy.h"
#include "data/userrecord.h"
#include "net/widgetregistration.h"
#include "roster/appointmentdata.h"
#include "roster/dutygrouprecord.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <deque>
#include <memory>
#include <vector>

namespace Ui {
class DutyRosterCalendar;
}
class Appointment;
class Calendar;
class CalendarTableModel;
class DBMemory;
class QListWidgetItem;
class QMenu;
class QuickCalendarView;
class TcpClient;

/// The duty roster calendar of a DLL server: a month calendar to pick dates, the duty groups
/// with a check box each, and the calendar view of their appointments. It loads groups, users
/// and appointments in one chain of requests, sends every change at once and follows the
/// server's confirmations. It owns its calendars and appointments.
class DutyRosterCalendar : public QWidget
{
    Q_OBJECT
public:
    DutyRosterCalendar(TcpClient *tcpClient, DBMemory *dbMemory, int iconSize,
                       QWidget *parent = nullptr);
    ~DutyRosterCalendar() override;

    QuickCalendarView *view() const { return m_view; }
    const QList<Calendar *> &calendars() const { return m_calendars; }
    const QMap<QString, DutyGroupRecord> &groups() const { return m_groups; }
    const QMap<quint16, UserRecord> &users() const { return m_users; }
    const QMap<QString, QString> &priorityTexts() const { return m_priorityTexts; }
    QMenu *groupMenu() const { return m_groupMenu; }
    QMenu *appointmentMenu() const { return m_appointmentMenu; }
    /// Years whose appointments were asked for.
    const QSet<int> &requestedYears() const { return m_requestedYears; }
    /// Whether the logged-on user may change the roster (privilege 16, write), asked anew.
    bool canChangeRoster() const;
    int iconSize() const { return m_iconSize; }

public slots:
    void showDutyGroupContextMenu(QPoint point);
    void newDutyGroup();
    void removeDutyGroup();
    void propertiesDutyGroup();
    void setIconSize(QSize size);
    void appointmentContextMenu(QPointF pos, Appointment *app);
    void toggleDayButton(bool b);
    void toggleWeekButton(bool b);
    void toggleMonthButton(bool b);
    void toggleScheduleButton(bool b);
    void toggleWorkWeekButton(bool b);
    void newAppointmentClicked();
    void todayButton();
    void selectedDateChanged();
    void dateChanged();
    void selectedDatePageChanged(int year, int month);
    void itemChanged(QListWidgetItem *item);
    void ResponseAllUsers(QByteArray userList);
    void responseAlarmPrioDescription(qint16 iCompressie, QByteArray baDesc);
    void ResponseGroupList(QByteArray grouplist);
    void dataChanged(QModelIndex topLeft, QModelIndex bottomRight);
    void appointmentProperties(Appointment *app);
    void dateExpanded(QDate date);
    void responseAlarmAppointmentUpdate(quint16 iUser, qint16 iStatus);
    void commandAlarmAppointmentUpdate(qint16 iPrevId, qint16 iCompressie, QByteArray baApp);
    void responseAlarmGroupList(qint16 iCompressie, QByteArray alarmGroupList);
    void responseAlarmAppointmentList(qint16 iCompressie, QByteArray alarmAppointmentList);
    void responseAlarmGroupUpdate(quint16 iUser, qint16 iStatus);
    void commandAlarmGroupUpdate(qint16 iPrevId, qint16 iCompression, QByteArray baApp);
    void removeAlarmAppointment();
    void propertiesAlarmAppointment();

private:
    /// An appointment change sent with 385 and not answered yet, with what to go back to.
    struct SentEdit
    {
        Appointment *appointment = nullptr;
        bool wasNew = false;
        AppointmentData before;
        Calendar *calendarBefore = nullptr;
        QString textBefore;
    };

    TcpClient *client() const;
    bool refuseChange();
    void requestAppointments(int year);
    void ensureYearLoaded(const QDate &date);
    void sendPayload(quint16 number, const QString &text);
    QString payloadText(qint16 compression, const QByteArray &payload) const;
    QString labelFor(const QDate &date) const;
    void setViewButtons(bool day, bool workWeek, bool week, bool month, bool schedule);
    void refreshView();
    void resizeGroupColumns();
    Calendar *calendarOfGroup(int groupId) const;
    Calendar *addCalendar(const DutyGroupRecord &record, bool shown);
    void describe(Calendar *calendar, const DutyGroupRecord &record) const;
    QString displayText(const Calendar *calendar, const Appointment &appointment) const;
    Appointment *adopt(std::unique_ptr<Appointment> appointment);
    bool owns(const Appointment *appointment) const;
    /// Takes the appointment out of every calendar, lets the view forget it and deletes it.
    void dropAppointment(Appointment *appointment);
    void dropCalendar(Calendar *calendar);
    int temporaryAppointmentId() const;
    /// The group of a list row, by its number; null when the row holds none.
    const DutyGroupRecord *groupOfRow(const QModelIndex &index) const;
    bool editGroup(DutyGroupRecord &record, bool editable);

    std::unique_ptr<Ui::DutyRosterCalendar> m_ui;
    WidgetRegistration m_registration;
    QPointer<DBMemory> m_dbMemory;
    QPointer<QWidget> m_mainWindow;
    qint16 m_compression = -1;
    int m_iconSize = 0;
    QuickCalendarView *m_view = nullptr;
    QMap<quint16, UserRecord> m_users;
    CalendarTableModel *m_tableModel = nullptr;
    QList<Calendar *> m_calendars;
    std::vector<std::unique_ptr<Calendar>> m_ownedCalendars;
    std::vector<std::unique_ptr<Appointment>> m_ownedAppointments;
    QMap<QString, DutyGroupRecord> m_groups;
    QMap<QString, QString> m_priorityTexts;
    QMenu *m_groupMenu = nullptr;
    QAction *m_newGroupAction = nullptr;
    QAction *m_groupPropertiesAction = nullptr;
    QAction *m_removeGroupAction = nullptr;
    QModelIndex m_groupIndex;
    QMenu *m_appointmentMenu = nullptr;
    QAction *m_appointmentPropertiesAction = nullptr;
    QAction *m_removeAppointmentAction = nullptr;
    Appointment *m_currentAppointment = nullptr;
    /// The appointment whose plan dialog is open, and whether an answer dropped it meanwhile.
    Appointment *m_editing = nullptr;
    bool m_editingDropped = false;
    GroupHierarchy hierarchy;
    std::deque<SentEdit> m_sentEdits;
    QSet<int> m_requestedYears;
    bool m_loaded = false;
};
