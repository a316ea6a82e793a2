// Copyright (c) Vistrel developers
#pragma once
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

/// What the plot area's hover boxes and measuring rulers share: a text, where it is laid out and
/// the point the item stands at. A plain copyable record.
struct PlotItem
{
    QString text;
    QRectF textRect;  ///< where the text is drawn (value boxes only)
    QRectF frameRect; ///< the box's outline (value boxes only)
    QPointF position; ///< the pointer a box points at, or the ruler's place
    QFont font;       ///< measures the text; a default font, never changed
};
