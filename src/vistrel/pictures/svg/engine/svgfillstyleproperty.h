// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgstyleproperty.h"

#include <QBrush>

namespace vsvg {

/// A paint server (solid colour or gradient): fill and stroke properties take their brush
/// from it. It changes nothing by itself.
class QSvgFillStyleProperty : public QSvgStyleProperty
{
public:
    void apply(QPainter *, const QSvgNode *, QSvgDrawStates &) override {}
    void revert(QPainter *, QSvgDrawStates &) override {}
    virtual QBrush brush(QPainter *painter, QSvgDrawStates &states) = 0;
};

} // namespace vsvg
