// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgdrawstates.h"
#include "pictures/svg/engine/svgfillstyleproperty.h"

#include <QBrush>
#include <QString>

namespace vsvg {

/// What a fill and a stroke share: their paint, a plain brush or a paint server (gradient or
/// solid colour), and the link to a server not read yet, resolved when the document is.
class QSvgPaintStyle : public QSvgStyleProperty
{
public:
    /// `plain` is the brush until the element sets one.
    explicit QSvgPaintStyle(const QBrush &plain = QBrush())
        : m_plain(plain)
    {
    }

    /// Takes the brush from a gradient or solid colour from now on.
    void setPaintServer(QSvgFillStyleProperty *server)
    {
        m_paintServer = server;
        m_paintSet = true;
    }
    /// A plain brush; forgets any paint server.
    void setPaint(const QBrush &brush)
    {
        m_plain = brush;
        m_paintServer = nullptr;
        m_paintSet = true;
        m_currentColor = false;
    }
    /// "currentColor": `color` as read, the colour of `origin` (null: the picture's default).
    /// Drawn through a `use`, a colour from outside the used element gives way to the use's.
    void setCurrentColor(const QColor &color, const QSvgNode *origin)
    {
        setPaint(QBrush(color));
        m_currentColor = true;
        m_colorOrigin = origin;
    }
    /// A plain solid colour, as setPaint(QBrush(colour)) sets it; a tick rewrites the same
    /// colour far more often than it changes one, and building the brush costs an allocation.
    void setPaintColor(const QColor &color)
    {
        if (m_paintSet && !m_paintServer && !m_currentColor &&
            m_plain.style() == Qt::SolidPattern && m_plain.color() == color &&
            m_plain.transform().isIdentity())
            return;
        setPaint(QBrush(color));
    }
    void setPaintLinkId(const QString &id) { m_paintLinkId = id; }
    QString paintLinkId() const { return m_paintLinkId; }
    void setLinkResolved(bool resolved) { m_linkResolved = resolved; }
    bool isLinkResolved() const { return m_linkResolved; }

    QSvgFillStyleProperty *paintServer() const { return m_paintServer.get(); }
    bool isPaintSet() const { return m_paintSet; }

protected:
    const QBrush &plainPaint() const { return m_plain; }
    /// The brush to paint with: the paint server's, else the plain one.
    QBrush paintBrush(QPainter *painter, QSvgDrawStates &states) const
    {
        if (m_paintServer)
            return m_paintServer->brush(painter, states);
        if (m_currentColor && states.useRoot) {
            const QColor color = currentColorAt(m_plain.color(), m_colorOrigin, states);
            if (color != m_plain.color())
                return QBrush(color);
        }
        return m_plain;
    }

private:
    QBrush m_plain;
    // Counted, so that a paint server replaced in the document's table under the same id
    // cannot leave this paint pointing at a deleted object.
    QSvgRefPtr<QSvgFillStyleProperty> m_paintServer;
    QString m_paintLinkId;
    const QSvgNode *m_colorOrigin = nullptr; // not owned; the tree outlives its properties' use
    bool m_linkResolved = true;
    bool m_paintSet = false;
    bool m_currentColor = false;
};

} // namespace vsvg
