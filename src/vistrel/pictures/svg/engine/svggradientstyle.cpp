// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svggradientstyle.h"

#include "pictures/svg/engine/logging.h"
#include "pictures/svg/engine/svgnode.h"

#include <utility>

namespace vsvg {

QSvgGradientStyle::QSvgGradientStyle(const QGradient &gradient)
    : m_gradient(gradient)
{
}

QBrush QSvgGradientStyle::brush(QPainter *, QSvgDrawStates &)
{
    if (!m_stopLink.isEmpty())
        resolveStops();
    if (!m_stopsSet) {
        // A gradient without stops paints with transparent black.
        m_gradient.setStops({{0.0, QColor(0, 0, 0, 0)}});
        m_stopsSet = true;
    }
    QBrush brush(m_gradient);
    if (!m_matrix.isIdentity())
        brush.setTransform(m_matrix);
    return brush;
}

void QSvgGradientStyle::setStopLink(const QString &id, QSvgNode *node)
{
    m_stopLink = id;
    m_stopLinkNode = node;
}

void QSvgGradientStyle::resolveStops()
{
    if (m_stopLink.isEmpty() || !m_stopLinkNode)
        return;
    // Emptied before following it, so that gradients linking in a circle end.
    const QString link = std::exchange(m_stopLink, QString());
    QSvgFillStyleProperty *linked = m_stopLinkNode->findNamedFill(link);
    if (!linked) {
        qCWarning(lcSvg, "Could not resolve property : %s", qPrintable(link));
        return;
    }
    if (linked->kind() != Kind::Gradient)
        return;
    auto *source = static_cast<QSvgGradientStyle *>(linked);
    source->resolveStops();
    m_gradient.setStops(source->m_gradient.stops());
    m_stopsSet = source->m_stopsSet;
}

} // namespace vsvg
