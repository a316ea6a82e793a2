// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgfillstyleproperty.h"

#include <QColor>

namespace vsvg {

/// A `solidColor` paint server.
class QSvgSolidColorStyle : public QSvgFillStyleProperty
{
public:
    explicit QSvgSolidColorStyle(const QColor &color) : m_color(color) {}
    Kind kind() const override { return Kind::SolidColor; }
    QBrush brush(QPainter *, QSvgDrawStates &) override { return QBrush(m_color); }
    QColor color() const { return m_color; }

private:
    QColor m_color;
};

} // namespace vsvg
