// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgstyleproperty.h"

#include <QPainter>

namespace vsvg {

/// The `comp-op` composition mode.
class QSvgCompOpStyle : public QSvgStyleProperty
{
public:
    explicit QSvgCompOpStyle(QPainter::CompositionMode mode) : m_mode(mode) {}
    Kind kind() const override { return Kind::CompOp; }
    void apply(QPainter *painter, const QSvgNode *, QSvgDrawStates &) override
    {
        // Saved on each apply, not once at construction, since the mode to put back is whatever
        // surrounds this node's painting. There is one slot, so a second apply before the revert
        // would overwrite it.
        m_oldMode = painter->compositionMode();
        painter->setCompositionMode(m_mode);
    }
    void revert(QPainter *painter, QSvgDrawStates &) override
    {
        painter->setCompositionMode(m_oldMode);
    }
    QPainter::CompositionMode compositionMode() const { return m_mode; }

private:
    QPainter::CompositionMode m_mode;
    // Source over is QPainter's own default, so a revert without an earlier apply sets that.
    QPainter::CompositionMode m_oldMode = QPainter::CompositionMode_SourceOver;
};

} // namespace vsvg
