// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgstyleproperty.h"

#include <QPainter>
#include <QTransform>

namespace vsvg {

/// The `transform` attribute: applied before the transform in force.
class QSvgTransformStyle : public QSvgStyleProperty
{
public:
    explicit QSvgTransformStyle(const QTransform &transform) : m_transform(transform) {}
    Kind kind() const override { return Kind::Transform; }
    void apply(QPainter *painter, const QSvgNode *, QSvgDrawStates &) override
    {
        // The whole matrix is saved because a transform such as a scale by 0 has no inverse to
        // undo it with. There is one slot, so each apply() needs its revert() before the next.
        m_oldWorldTransform = painter->worldTransform();
        painter->setWorldTransform(m_transform, true);
    }
    void revert(QPainter *painter, QSvgDrawStates &) override
    {
        // Replaces the matrix outright, which also drops changes made to it since apply().
        painter->setWorldTransform(m_oldWorldTransform);
    }
    const QTransform &transform() const { return m_transform; }

private:
    QTransform m_transform;
    QTransform m_oldWorldTransform;
};

} // namespace vsvg
