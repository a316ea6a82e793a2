// Copyright (c) Vistrel developers
#pragma once
#include "roster/calendargeometry.h"

#include <QDate>
#include <QGraphicsView>
#include <QList>
#include <QPointF>

#include <array>
#include <memory>

class Appointment;
class Calendar;
class CalendarItem;
class CalendarStyle;
class WeekDayHeaderItem;
class WeekItem;

/// The calendar area of the duty roster calendar: a run of days as week rows, collapsed to
/// month cells with appointment bars or one week expanded to a scrolling 24-hour grid. It
/// owns its scene, items and style; the duty groups it draws belong to the caller.
class QuickCalendarView : public QGraphicsView
{
    Q_OBJECT
public:
    using DisplayMode = calendargeometry::DisplayMode;

    explicit QuickCalendarView(QWidget *parent = nullptr);
    ~QuickCalendarView() override;

    const CalendarStyle &style() const { return *m_style; }
    DisplayMode displayMode() const { return m_displayMode; }
    QDate firstDate() const { return m_range.firstDate; }
    QDate lastDate() const { return m_range.lastDate; }
    QDate requestedStart() const { return m_range.requestedStart; }
    QDate requestedEnd() const { return m_range.requestedEnd; }
    QDate expandedDate() const { return m_expandedDate; }
    int weekCount() const { return m_weeks.size(); }
    const QList<WeekItem *> &weeks() const { return m_weeks; }
    /// Counted from 1 at the first shown column; 0 when no day is expanded.
    int expandedDay() const { return m_expandedDay; }
    WeekItem *expandedWeek() const { return m_expandedWeek; }
    /// ISO week number of the expanded week's first date; 0 when none is expanded.
    int expandedWeekNumber() const;
    /// Width of a day column, 0 outside the 21 columns.
    int columnWidth(int column) const;
    CalendarItem *headerItem() const { return m_headerItem; }
    const QList<Calendar *> &calendars() const { return *m_calendars; }

signals:
    void dateExpanded(QDate date);
    void appointmentProperties(Appointment *appointment);
    void appointmentContextMenu(QPointF pos, Appointment *ptrAppointment);

public slots:
    void setRange(QDate start, QDate end);
    void setMonth(int year, int month);
    void setDisplayMode(QuickCalendarView::DisplayMode mode);
    /// Stores the list only; `dataChanged` and `layoutChanged` redraw.
    void setCalendars(QList<Calendar *> *calendars);
    void expandDate(QDate date);
    void collapseDate();
    void expandDayOfWeek(int dayOfWeek);
    void expandWeek(int weekNumber);
    void expandWeek(WeekItem *week);
    void collapseAll();
    void dataChanged();
    void layoutChanged();
    void showAppointmentForm(Appointment *appointment);
    void showAppointmentContextMenu(QPointF pos, Appointment *ptrAppointment);

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onFormClosed(Appointment *appointment);

private:
    void collapse();
    void scrollExpandedToMorning();
    void clearWeeks();

    std::unique_ptr<CalendarStyle> m_style;
    QGraphicsScene *m_scene = nullptr;
    DisplayMode m_displayMode = DisplayMode::WholeWeeks;
    calendargeometry::ShownRange m_range;
    QDate m_expandedDate;
    CalendarItem *m_headerItem = nullptr;
    CalendarItem *m_weeksItem = nullptr;
    QList<WeekDayHeaderItem *> m_headers;
    QList<WeekItem *> m_weeks;
    int m_expandedDay = 0;
    WeekItem *m_expandedWeek = nullptr;
    std::array<int, calendargeometry::columnCount> m_columnWidths{};
    QList<Calendar *> m_ownCalendars;
    QList<Calendar *> *m_calendars = &m_ownCalendars;
};
