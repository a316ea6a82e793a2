// Copyright (c) Vistrel developers
#pragma once
#include "roster/clickablecalendaritem.h"

#include <QFont>
#include <QLinearGradient>
#include <QPen>

class QuickCalendarView;

/// The name of one weekday above the day columns; a click expands that day of the expanded
/// week.
class WeekDayHeaderItem : public ClickableCalendarItem
{
public:
    WeekDayHeaderItem(QuickCalendarView *view, int dayOfWeek, QGraphicsItem *parent = nullptr);

    const QString &text() const { return m_text; }
    int alignment() const { return m_alignment; }
    int dayOfWeek() const { return m_dayOfWeek; }

    void layoutChanged() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

protected:
    void clicked() override;

private:
    QuickCalendarView *m_view = nullptr;
    int m_dayOfWeek = 1;
    QString m_text;
    int m_alignment = Qt::AlignCenter;
    QLinearGradient m_gradient;
    QPen m_pen;
    QFont m_font;
};
