// Copyright (c) Vistrel developers
#pragma once
#include "roster/calendaritem.h"

/// The hour scale to the left of an expanded week's grid, 40 pixels an hour.
class ClockBar : public CalendarItem
{
public:
    explicit ClockBar(QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
};
