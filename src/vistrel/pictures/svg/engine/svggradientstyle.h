// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgfillstyleproperty.h"

#include <QGradient>
#include <QString>
#include <QTransform>

namespace vsvg {

/// A `linearGradient` or `radialGradient` paint server. A gradient may take its stops from
/// another one named by id; that link is resolved once, at the first use as a brush.
class QSvgGradientStyle : public QSvgFillStyleProperty
{
public:
    explicit QSvgGradientStyle(const QGradient &gradient);

    Kind kind() const override { return Kind::Gradient; }
    QBrush brush(QPainter *painter, QSvgDrawStates &states) override;

    QGradient *qgradient() { return &m_gradient; }
    const QGradient *qgradient() const { return &m_gradient; }
    void setMatrix(const QTransform &matrix) { m_matrix = matrix; }
    QTransform matrix() const { return m_matrix; }
    /// The gradient whose stops this one takes, looked up through `node`'s document.
    void setStopLink(const QString &id, QSvgNode *node);
    QString stopLink() const { return m_stopLink; }
    void setStopsSet(bool set) { m_stopsSet = set; }
    bool stopsSet() const { return m_stopsSet; }
    void resolveStops();

private:
    QGradient m_gradient;
    QTransform m_matrix;
    QSvgNode *m_stopLinkNode = nullptr;
    QString m_stopLink;
    bool m_stopsSet = false;
};

} // namespace vsvg
