// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgfillstyleproperty.h"

#include <QBrush>
#include <QString>

namespace vsvg {

/// The fill of an element: brush or paint server, fill rule and fill opacity, each applied only
/// when the element set it. The picture evaluation changes the brush for live colours.
class QSvgFillStyle : public QSvgStyleProperty
{
public:
    Kind kind() const override { return Kind::Fill; }
    void apply(QPainter *painter, const QSvgNode *node, QSvgDrawStates &states) override;
    void revert(QPainter *painter, QSvgDrawStates &states) override;

    void setFillRule(Qt::FillRule rule);
    void setFillOpacity(double opacity);
    /// Takes the brush from a gradient or solid colour from now on.
    void setPaintServer(QSvgFillStyleProperty *server);
    /// A plain brush; forgets any paint server.
    void setBrush(const QBrush &brush);
    void setPaintLinkId(const QString &id) { m_paintLinkId = id; }
    QString paintLinkId() const { return m_paintLinkId; }
    void setLinkResolved(bool resolved) { m_linkResolved = resolved; }
    bool isLinkResolved() const { return m_linkResolved; }

    QBrush qbrush() const { return m_fill; }
    QSvgFillStyleProperty *paintServer() const { return m_paintServer.get(); }
    Qt::FillRule fillRule() const { return m_fillRule; }
    double fillOpacity() const { return m_fillOpacity; }
    bool isFillSet() const { return m_fillSet; }
    bool isFillRuleSet() const { return m_fillRuleSet; }
    bool isFillOpacitySet() const { return m_fillOpacitySet; }

private:
    QBrush m_fill;
    QBrush m_oldFill;
    // Counted, so that a paint server replaced in the document's table under the same id
    // cannot leave this fill pointing at a deleted object.
    QSvgRefPtr<QSvgFillStyleProperty> m_paintServer;
    Qt::FillRule m_fillRule = Qt::WindingFill;
    Qt::FillRule m_oldFillRule = Qt::WindingFill;
    double m_fillOpacity = 1.0;
    double m_oldFillOpacity = 1.0;
    QString m_paintLinkId;
    bool m_linkResolved = true;
    bool m_fillRuleSet = false;
    bool m_fillOpacitySet = false;
    bool m_fillSet = false;
};

} // namespace vsvg
