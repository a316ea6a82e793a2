// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgstyleproperty.h"

#include <QPainter>

namespace vsvg {

/// Group opacity: multiplies the painter's opacity (0 to 1).
class QSvgOpacityStyle : public QSvgStyleProperty
{
public:
    explicit QSvgOpacityStyle(double opacity) : m_opacity(opacity) {}
    Kind kind() const override { return Kind::Opacity; }
    // Opacity nests by multiplication: 0.5 inside 0.5 paints at 0.25. The object holds a single
    // saved value, so each apply() needs its revert() before the next apply() on the same object.
    void apply(QPainter *painter, const QSvgNode *, QSvgDrawStates &) override
    {
        m_oldOpacity = painter->opacity();
        painter->setOpacity(m_oldOpacity * m_opacity);
    }
    // Restores the saved value; dividing back would fail for opacity 0.
    void revert(QPainter *painter, QSvgDrawStates &) override { painter->setOpacity(m_oldOpacity); }
    double opacity() const { return m_opacity; }

private:
    double m_opacity;
    double m_oldOpacity = 0;
};

} // namespace vsvg
