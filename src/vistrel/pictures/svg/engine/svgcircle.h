// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgellipse.h"

namespace vsvg {

/// A `circle`: an ellipse over a square.
class QSvgCircle : public QSvgEllipse
{
public:
    QSvgCircle(QSvgNode *parent, const QRectF &rect) : QSvgEllipse(parent, rect) {}
    Kind kind() const override { return Kind::Circle; }
};

} // namespace vsvg
