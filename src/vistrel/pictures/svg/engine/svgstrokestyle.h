// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgfillstyleproperty.h"

#include <QPen>
#include <QString>
#include <QVector>

namespace vsvg {

/// The stroke of an element: brush or paint server, width, dashes, caps, joins, opacity and
/// non-scaling stroke, each applied only when the element set it. Inherited dashes keep their
/// length in user units when the width changes.
class QSvgStrokeStyle : public QSvgStyleProperty
{
public:
    Kind kind() const override { return Kind::Stroke; }
    void apply(QPainter *painter, const QSvgNode *node, QSvgDrawStates &states) override;
    void revert(QPainter *painter, QSvgDrawStates &states) override;

    /// A plain brush for the outline; forgets any paint server.
    void setStroke(const QBrush &brush);
    void setPaintServer(QSvgFillStyleProperty *server);
    void setWidth(double width);
    /// Lengths in user units; stored in pen widths when this property sets a width.
    void setDashArray(const QVector<double> &dashes);
    void setDashArrayNone();
    void setDashOffset(double offset);
    void setLineCap(Qt::PenCapStyle cap);
    void setLineJoin(Qt::PenJoinStyle join);
    void setMiterLimit(double limit);
    void setOpacity(double opacity);
    void setVectorEffect(bool nonScalingStroke);
    void setPaintLinkId(const QString &id) { m_paintLinkId = id; }
    QString paintLinkId() const { return m_paintLinkId; }
    void setLinkResolved(bool resolved) { m_linkResolved = resolved; }
    bool isLinkResolved() const { return m_linkResolved; }

    const QPen &qpen() const { return m_stroke; }
    QSvgFillStyleProperty *paintServer() const { return m_paintServer.get(); }
    double strokeOpacity() const { return m_strokeOpacity; }
    double dashOffset() const { return m_dashOffset; }
    bool isStrokeSet() const { return m_strokeSet; }
    bool isWidthSet() const { return m_widthSet; }
    bool isDashArraySet() const { return m_dashArraySet; }
    bool isDashOffsetSet() const { return m_dashOffsetSet; }

private:
    QPen m_stroke;
    QPen m_oldStroke;
    double m_strokeOpacity = 1.0;
    double m_oldStrokeOpacity = 0;
    double m_dashOffset = 0;
    double m_oldDashOffset = 0;
    QSvgRefPtr<QSvgFillStyleProperty> m_paintServer;   // counted: see QSvgFillStyle
    QString m_paintLinkId;
    bool m_linkResolved = true;
    bool m_vectorEffect = false;
    bool m_oldVectorEffect = false;
    bool m_strokeSet = false;
    bool m_dashArraySet = false;
    bool m_dashOffsetSet = false;
    bool m_lineCapSet = false;
    bool m_lineJoinSet = false;
    bool m_miterLimitSet = false;
    bool m_opacitySet = false;
    bool m_widthSet = false;
    bool m_vectorEffectSet = false;
};

} // namespace vsvg
