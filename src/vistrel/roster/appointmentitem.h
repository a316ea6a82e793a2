// Copyright (c) Vistrel developers
#pragma once
#include "roster/appointmentdata.h"
#include "roster/calendaritem.h"

#include <QColor>
#include <QFont>

class Appointment;
class DayItem;

/// The block of one appointment in a day's hour grid: a rounded rectangle in its duty group's
/// colour, hatched for stand-by groups, with times, text and a symbol for series. A night duty
/// has one block on each day it covers; `span` says which part of the day this one is.
class AppointmentItem : public CalendarItem
{
public:
    AppointmentItem(Appointment *appointment, DayItem *day, const SlotSpan &span,
                    QGraphicsItem *parent = nullptr);

    Appointment *appointment() const { return m_appointment; }
    const SlotSpan &span() const { return m_span; }
    int column() const { return m_column; }
    int columnSpan() const { return m_columnSpan; }
    void setColumns(int column, int span);
    const QColor &color() const { return m_color; }
    /// The text the block shows at its current width, and its text flags.
    QString blockText() const;
    int textFlags() const;

    void layoutChanged() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

private:
    void refreshToolTip();

    Appointment *m_appointment = nullptr;
    DayItem *m_day = nullptr;
    SlotSpan m_span;
    QColor m_color;
    QFont m_font;
    QString m_text;
    int m_column = 1;
    int m_columnSpan = 1;
};
