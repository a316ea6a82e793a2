// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgstructurenode.h"

#include "pictures/svg/engine/opacitylayer.h"
#include "pictures/svg/engine/svgtinydocument.h"

namespace vsvg {

// Owns child nodes, unites their bounds and draws the visible ones in list order, so later
// children cover earlier ones. Names are not kept here: they are registered and looked up in the
// document. drawStyledChildren() is the full path for a group: it decides on an opacity layer,
// applies the styles, draws the children and reverts.
QSvgStructureNode::QSvgStructureNode(QSvgNode *parent)
    : QSvgNode(parent)
{
}

QSvgStructureNode::~QSvgStructureNode()
{
    // The node deletes its children, so a child may be appended to one parent only.
    qDeleteAll(m_children);
}

QRectF QSvgStructureNode::bounds(QPainter *painter, QSvgDrawStates &states) const
{
    QRectF united;
    for (const QSvgNode *child : m_children)
        united |= child->mappedBounds(painter, states);
    return united;
}

QRectF QSvgStructureNode::coveredDeviceRect() const
{
    QRectF united;
    for (const QSvgNode *child : m_children)
        united |= child->coveredDeviceRect();
    return united;
}

void QSvgStructureNode::appendChild(QSvgNode *child, const QString &id)
{
    m_children.append(child);
    // A child without an id is still owned and drawn; it just cannot be found by name.
    if (id.isEmpty())
        return;
    if (QSvgTinyDocument *doc = document())
        doc->addNamedNode(id, child);
}

QSvgNode *QSvgStructureNode::findNamedNode(const QString &id) const
{
    const QSvgTinyDocument *doc = document();
    return doc ? doc->namedNode(id) : nullptr;
}

QSvgNode *QSvgStructureNode::childBefore(const QSvgNode *child) const
{
    QSvgNode *before = nullptr;
    for (QSvgNode *candidate : m_children) {
        if (candidate == child)
            return before;
        before = candidate;
    }
    // A node that is not in the list gets the last child, or null when the list is empty. The
    // first child also gets null.
    return before;
}

bool QSvgStructureNode::needsOpacityLayer() const
{
    if (!styleSet().opacity)
        return false;
    const QSvgNode *first = nullptr;
    for (const QSvgNode *child : m_children) {
        if (!child->isVisible() || child->displayMode() == DisplayMode::None)
            continue;
        // The second child that would be drawn settles the answer, so the loop stops there. The
        // last argument tells isNeeded() whether there are several such children or just one.
        if (first)
            return OpacityLayer::isNeeded(*this, first, true);
        first = child;
    }
    return first && OpacityLayer::isNeeded(*this, first, false);
}

void QSvgStructureNode::drawStyledChildren(QPainter *painter, QSvgDrawStates &states)
{
    const bool layered = needsOpacityLayer();
    // The reach is taken before applyStyleSet() changes the painter and the states.
    const QRectF reach = layered ? layerReach(painter, states) : QRectF();
    applyStyleSet(painter, states);
    if (layered) {
        // The children must draw to target, the painter handed in by the layer, and not to the
        // outer painter.
        OpacityLayer::draw(painter, *this, reach,
                           [&](QPainter *target) { drawChildren(target, states); });
    } else {
        drawChildren(painter, states);
    }
    revertStyleSet(painter, states);
}

void QSvgStructureNode::drawChildren(QPainter *painter, QSvgDrawStates &states) const
{
    for (QSvgNode *child : m_children) {
        // needsOpacityLayer() counts children by this same test; the two must stay in step, or the
        // layer decision would rest on children that are not drawn.
        if (child->isVisible() && child->displayMode() != DisplayMode::None)
            child->draw(painter, states);
    }
}

} // namespace vsvg
