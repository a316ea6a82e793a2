// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgnode.h"

#include "pictures/svg/engine/logging.h"
#include "pictures/svg/engine/svganimatecolor.h"
#include "pictures/svg/engine/svganimatetransform.h"
#include "pictures/svg/engine/svgcompopstyle.h"
#include "pictures/svg/engine/svgdrawstates.h"
#include "pictures/svg/engine/svgfillstyle.h"
#include "pictures/svg/engine/svgfontstyle.h"
#include "pictures/svg/engine/svggradientstyle.h"
#include "pictures/svg/engine/svgopacitystyle.h"
#include "pictures/svg/engine/svgsolidcolorstyle.h"
#include "pictures/svg/engine/svgstrokestyle.h"
#include "pictures/svg/engine/svgtinydocument.h"
#include "pictures/svg/engine/svgtransformstyle.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace vsvg {

namespace {
// Gives picture nodes their common behaviour: style slots, property lookup through the parent
// chain, and geometry remembered from the last paint. A draw applies the style set, paints, calls
// recordPaint() while the styles are still in force, then reverts; coveredDeviceRect() and
// toPaintCoordinates() later answer from that record without a painter. Applying styles changes
// the painter and the draw states, so it must be paired with a revert, ancestors first on the way
// in and last on the way out. Bounds are computed under the same styles and kept once they have an
// area.
constexpr double zeroPenWidth = 1e-12;
// Antialiased edges reach into the next device pixel.
constexpr double antialiasMargin = 1;
// A square cap reaches half the width times the square root of two past the end point.
constexpr double squareCapFactor = 1.4143;
} // namespace

// Picks the colour for content drawn through a `use`. A colour set inside the used subtree, its
// root included, stays as it was read; one set further out, or with a null origin, gives way to
// the colour of the `use`. Outside a `use` the colour that was read stands.
QColor currentColorAt(const QColor &read, const QSvgNode *origin, const QSvgDrawStates &states)
{
    if (!states.useRoot)
        return read;
    for (const QSvgNode *node = origin; node; node = node->parent()) {
        if (node == states.useRoot)
            return read;
    }
    return states.useColor;
}

QSvgStyleSet::QSvgStyleSet() = default;
QSvgStyleSet::~QSvgStyleSet() = default;

QSvgNode::QSvgNode(QSvgNode *parent)
    : m_parent(parent)
{
}

QSvgNode::~QSvgNode() = default;

QRectF QSvgNode::bounds(QPainter *, QSvgDrawStates &) const
{
    return {};
}

// The caller must already have applied the ancestors' styles, since this adds just the node's own
// and takes them off again.
QRectF QSvgNode::mappedBounds(QPainter *painter, QSvgDrawStates &states) const
{
    applyStyleSet(painter, states);
    const QRectF result = bounds(painter, states);
    revertStyleSet(painter, states);
    return result;
}

QRectF QSvgNode::coveredDeviceRect() const
{
    if (!m_lastPaint.painted || m_lastPaint.area.isNull())
        return {};
    QTransform transform = m_lastPaint.transform;
    if (std::abs(m_lastPaint.rotation) > minimumRotation) {
        QTransform rotation;
        rotation.translate(m_lastPaint.pivot.x(), m_lastPaint.pivot.y());
        rotation.rotate(m_lastPaint.rotation);
        rotation.translate(-m_lastPaint.pivot.x(), -m_lastPaint.pivot.y());
        // Qt applies the left factor first, so the area turns about the pivot in user coordinates
        // and is then mapped to the device.
        transform = rotation * transform;
    }
    // Added after mapping, because both parts are in device pixels and must not scale with the
    // picture.
    const double margin = m_lastPaint.deviceMargin + antialiasMargin;
    return transform.mapRect(m_lastPaint.area).adjusted(-margin, -margin, margin, margin);
}

QSvgTinyDocument *QSvgNode::document() const
{
    for (const QSvgNode *node = this; node; node = node->m_parent) {
        if (node->kind() == Kind::Document)
            return static_cast<QSvgTinyDocument *>(const_cast<QSvgNode *>(node));
    }
    return nullptr;
}

bool QSvgNode::isStructure(const QSvgNode *node)
{
    if (!node)
        return false;
    switch (node->kind()) {
    case Kind::Document:
    case Kind::Group:
    case Kind::Defs:
    case Kind::Switch:
        return true;
    default:
        return false;
    }
}

QSvgStyleProperty *QSvgNode::findProperty(QSvgStyleProperty::Kind kind) const
{
    using K = QSvgStyleProperty::Kind;
    // The search starts at the node itself, so its own property wins over an inherited one. The
    // nearest node with a filled slot ends it; for animated transforms that gives the first of
    // that node's list.
    for (const QSvgNode *node = this; node; node = node->m_parent) {
        const QSvgStyleSet &style = node->m_style;
        QSvgStyleProperty *found = nullptr;
        switch (kind) {
        case K::Fill: found = style.fill.get(); break;
        case K::Font: found = style.font.get(); break;
        case K::Stroke: found = style.stroke.get(); break;
        case K::SolidColor: found = style.solidColor.get(); break;
        case K::Gradient: found = style.gradient.get(); break;
        case K::Transform: found = style.transform.get(); break;
        case K::AnimateColor: found = style.animateColor.get(); break;
        case K::AnimateTransform:
            found = style.animateTransforms.empty() ? nullptr
                                                    : style.animateTransforms.front().get();
            break;
        case K::Opacity: found = style.opacity.get(); break;
        case K::CompOp: found = style.compOp.get(); break;
        case K::Quality:
        case K::ViewportFill:
            break;
        }
        if (found)
            return found;
    }
    return nullptr;
}

QSvgFillStyleProperty *QSvgNode::findNamedFill(const QString &id) const
{
    const QSvgTinyDocument *doc = document();
    if (!doc)
        return nullptr;
    // Names are looked up without the leading hash, so "#a" and "a" find the same style.
    return doc->namedStyle(id.startsWith(QLatin1Char('#')) ? id.mid(1) : id);
}

void QSvgNode::appendProperty(QSvgStyleProperty *property, const QString &id)
{
    // Holds the property for this call, so that one no slot takes is released.
    const QSvgRefPtr<QSvgStyleProperty> hold(property);
    if (!property)
        return;
    using K = QSvgStyleProperty::Kind;
    switch (property->kind()) {
    case K::Fill: m_style.fill = static_cast<QSvgFillStyle *>(property); break;
    case K::Font: m_style.font = static_cast<QSvgFontStyle *>(property); break;
    case K::Stroke: m_style.stroke = static_cast<QSvgStrokeStyle *>(property); break;
    case K::Transform: m_style.transform = static_cast<QSvgTransformStyle *>(property); break;
    case K::AnimateColor:
        m_style.animateColor = static_cast<QSvgAnimateColor *>(property);
        markAnimated();
        break;
    case K::Opacity: m_style.opacity = static_cast<QSvgOpacityStyle *>(property); break;
    case K::CompOp: m_style.compOp = static_cast<QSvgCompOpStyle *>(property); break;
    case K::AnimateTransform:
        // Animated transforms accumulate in document order, whereas the other slots keep just the
        // property appended last.
        m_style.animateTransforms.emplace_back(static_cast<QSvgAnimateTransform *>(property));
        markAnimated();
        break;
    case K::SolidColor:
    case K::Gradient: {
        auto *server = static_cast<QSvgFillStyleProperty *>(property);
        if (property->kind() == K::SolidColor)
            m_style.solidColor = static_cast<QSvgSolidColorStyle *>(property);
        else
            m_style.gradient = static_cast<QSvgGradientStyle *>(property);
        if (!id.isEmpty()) {
            // The document is reached through the parent chain, so the node needs its parent
            // before a named style is appended; otherwise the style fills its slot but gets no
            // name.
            if (QSvgTinyDocument *doc = document())
                doc->addNamedStyle(id, server);
        }
        break;
    }
    case K::Quality:
    case K::ViewportFill:
        qCDebug(lcSvg, "QSvgNode: Trying to append unknown property!");
        break;
    }
}

void QSvgNode::markAnimated()
{
    if (QSvgTinyDocument *doc = document())
        doc->setAnimated(true);
}

// The order matters: the animated colour comes after fill and stroke because it replaces the brush
// or pen they set. The solid colour and gradient slots are not applied here; they are there for
// lookup.
void QSvgNode::applyStyleSet(QPainter *painter, QSvgDrawStates &states) const
{
    const QSvgStyleSet &style = m_style;
    if (style.fill)
        style.fill->apply(painter, this, states);
    if (style.font)
        style.font->apply(painter, this, states);
    if (style.stroke)
        style.stroke->apply(painter, this, states);
    if (style.transform)
        style.transform->apply(painter, this, states);
    if (style.animateColor)
        style.animateColor->apply(painter, this, states);
    if (!style.animateTransforms.empty()) {
        const double elapsed = animationElapsed();
        // The last active animation that replaces the static transform, and those after it.
        int first = int(style.animateTransforms.size()) - 1;
        // Searched from the back, so the latest active replacement wins. With an active
        // replacement, an active additive and an inactive replacement, the search stops at index 0
        // and the first two are applied.
        for (; first >= 0; --first) {
            const QSvgAnimateTransform &animation = *style.animateTransforms[first];
            if (animation.isActive(elapsed)
                && animation.additiveType() == QSvgAnimateTransform::Additive::Replace) {
                if (style.transform)
                    style.transform->revert(painter, states);
                break;
            }
        }
        // If no active replacement was found, `first` is -1 and is raised to 0, so the active
        // animations all add to the static transform.
        for (std::size_t i = std::max(first, 0); i < style.animateTransforms.size(); ++i) {
            if (style.animateTransforms[i]->isActive(elapsed))
                style.animateTransforms[i]->apply(painter, this, states);
        }
    }
    if (style.opacity)
        style.opacity->apply(painter, this, states);
    if (style.compOp)
        style.compOp->apply(painter, this, states);
}

void QSvgNode::revertStyleSet(QPainter *painter, QSvgDrawStates &states) const
{
    // Exactly the reverse of applying: the animated colour must give back the brush or pen
    // that the fill or stroke set, before those give back the inherited ones.
    const QSvgStyleSet &style = m_style;
    if (style.compOp)
        style.compOp->revert(painter, states);
    if (style.opacity)
        style.opacity->revert(painter, states);
    bool revertedAnimation = false;
    // The first applied animation is the one that met the painter before the others changed it, so
    // its revert has to stand for the whole list. The marks are cleared on all of them, ready for
    // the next apply.
    for (const QSvgRefPtr<QSvgAnimateTransform> &animation : style.animateTransforms) {
        if (!revertedAnimation && animation->isApplied()) {
            animation->revert(painter, states);
            revertedAnimation = true;
        }
        animation->clearApplied();
    }
    if (style.animateColor)
        style.animateColor->revert(painter, states);
    if (style.transform)
        style.transform->revert(painter, states);
    if (style.stroke)
        style.stroke->revert(painter, states);
    if (style.font)
        style.font->revert(painter, states);
    if (style.fill)
        style.fill->revert(painter, states);
}

QRectF QSvgNode::cachedMappedBounds()
{
    // A box without area does not count as cached and is computed again on the next call.
    if (m_cachedBounds.width() > 0 && m_cachedBounds.height() > 0)
        return m_cachedBounds;

    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    QSvgDrawStates states;
    // The pen has a width but no brush, so effectivePenWidth() gives 0 until some stroke style
    // supplies a brush.
    QPen pen(Qt::NoBrush, 1, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    pen.setMiterLimit(4);
    painter.setPen(pen);

    std::vector<const QSvgNode *> ancestors;
    for (const QSvgNode *node = m_parent; node; node = node->m_parent)
        ancestors.push_back(node);
    // The list was gathered from the parent upwards, so it is walked backwards to let inner styles
    // override outer ones.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
        (*it)->applyStyleSet(&painter, states);
    // Drops the ancestors' transforms but keeps their pen, brush and font, which leaves the result
    // in the parent's user space.
    painter.resetTransform();
    m_cachedBounds = mappedBounds(&painter, states);
    // Reverted all the same, so that no ancestor's animation stays marked as applied.
    for (const QSvgNode *ancestor : ancestors)
        ancestor->revertStyleSet(&painter, states);
    return m_cachedBounds;
}

QRectF QSvgNode::cachedMappedBounds(QPainter *painter, QSvgDrawStates &states)
{
    if (m_cachedBounds.width() > 0 && m_cachedBounds.height() > 0)
        return m_cachedBounds;
    const QTransform world = painter->worldTransform();
    // Only the world transform: an opacity layer's painter keeps its window.
    painter->setWorldTransform(QTransform());
    // With the world transform at identity this gives the parent's user space, as the scratch
    // version does, so both can share one cache.
    m_cachedBounds = mappedBounds(painter, states);
    painter->setWorldTransform(world);
    return m_cachedBounds;
}

QRectF QSvgNode::layerReach(QPainter *painter, QSvgDrawStates &states)
{
    // The cached bounds follow the present transform, while the last covered area adds what they
    // leave out, such as a line's own rotation.
    return painter->worldTransform().mapRect(cachedMappedBounds(painter, states)) |
           coveredDeviceRect();
}

double QSvgNode::effectivePenWidth(QPainter *painter)
{
    const QPen &pen = painter->pen();
    // A cosmetic pen counts as 0 because its width is in device pixels and cannot widen a shape in
    // user units.
    if (pen.style() == Qt::NoPen || pen.brush().style() == Qt::NoBrush || pen.isCosmetic())
        return 0;
    return pen.widthF();
}

double QSvgNode::animationElapsed() const
{
    const QSvgTinyDocument *doc = document();
    return doc ? double(doc->animationElapsed()) : 0;
}

QRectF QSvgNode::fillLevelRect(const QRectF &rect, double fraction, int direction)
{
    const double f = qBound(0.0, fraction, 1.0);
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    switch (direction) {
    // Since y grows downwards, filling from the bottom moves the top edge: for a height of 40 at y
    // 0, a fraction of 0.25 gives y 30 and height 10.
    case BottomUp: return {x, y + h * (1 - f), w, h * f};
    case TopDown: return {x, y, w, h * f};
    case LeftRight: return {x, y, w * f, h};
    case RightLeft: return {x + w * (1 - f), y, w * f, h};
    default: return rect;
    }
}

// The fraction is used as it stands, so callers must check isMoveSet() first: noMove, 1.1, would
// otherwise count as a point past the end of the move.
QPointF QSvgNode::moveOffset(const QRectF &referenceRect) const
{
    const QPointF c = referenceRect.center();
    const double f = m_moveFraction;
    return {(c.x() - m_moveFrom.x()) + f * (m_moveTo.x() - m_moveFrom.x()),
            (m_moveFrom.y() - c.y()) + f * (m_moveTo.y() - m_moveFrom.y())};
}

void QSvgNode::beginRotation(QPainter *painter, const QPointF &referencePoint) const
{
    if (std::abs(m_rotation) <= minimumRotation)
        return;
    // The offset's y points up while the painter's points down, hence the subtraction.
    const QPointF pivot(referencePoint.x() + m_rotationCenter.x(),
                        referencePoint.y() - m_rotationCenter.y());
    painter->save();
    painter->translate(pivot);
    painter->rotate(m_rotation);
    painter->translate(-pivot);
}

void QSvgNode::endRotation(QPainter *painter) const
{
    // Must make the same decision as beginRotation(), so the rotation may not change between the
    // two calls, or save and restore no longer pair up.
    if (std::abs(m_rotation) <= minimumRotation)
        return;
    painter->restore();
}

void QSvgNode::applyStrokeProgress(QPainter *, double outlineLength) const
{
    if (m_strokeProgress <= -1)
        return;
    // The stroke may be inherited from an ancestor, in which case other nodes sharing it see the
    // new dashes too.
    auto *stroke = static_cast<QSvgStrokeStyle *>(findProperty(QSvgStyleProperty::Kind::Stroke));
    if (!stroke)
        return;
    // The shared property changes, so this shows from the next paint on.
    stroke->setDashArray({outlineLength, outlineLength});
    // Dash and gap are both as long as the outline, and the offset skips the hidden part of the
    // dash. For a length of 200 and a progress of 0.25 the offset is 150, so 50 units show before
    // the gap covers the rest.
    stroke->setDashOffset((1 - m_strokeProgress) * outlineLength);
}

void QSvgNode::recordPaint(QPainter *painter, const QRectF &area, const QPointF &referencePoint,
                           bool rotated)
{
    // Taken after endRotation() has restored the painter, so the node's own rotation is not in it
    // and is stored separately with its pivot.
    m_lastPaint.transform = painter->worldTransform();
    m_lastPaint.rotation = 0;
    if (rotated && std::abs(m_rotation) > minimumRotation) {
        m_lastPaint.rotation = m_rotation;
        m_lastPaint.pivot = QPointF(referencePoint.x() + m_rotationCenter.x(),
                                    referencePoint.y() - m_rotationCenter.y());
    }
    const QPen &pen = painter->pen();
    const bool stroked = pen.style() != Qt::NoPen && pen.brush().style() != Qt::NoBrush
                         && pen.widthF() > 0;
    const double halfStroke = stroked ? pen.widthF() / 2 : 0;
    // A cosmetic stroke keeps its width on the device, so its margin is added after mapping; any
    // other stroke grows the area in user units and scales with it.
    m_lastPaint.deviceMargin = pen.isCosmetic() ? halfStroke * squareCapFactor : 0;
    const double margin = pen.isCosmetic() ? 0 : strokeMargin(painter);
    // An area counts as null when width and height are both zero; a flat one is kept and grown.
    m_lastPaint.area = area.isNull() ? QRectF()
                                     : area.normalized().adjusted(-margin, -margin, margin, margin);
    m_lastPaint.painted = true;
}

bool QSvgNode::toPaintCoordinates(const QPoint &devicePoint, QPointF *local) const
{
    if (!m_lastPaint.painted)
        return false;
    bool invertible = false;
    // A transform that flattens the plane, such as a scale of 0, has no inverse; `local` is then
    // left untouched. The node's own rotation is not undone in the mapped point.
    const QTransform inverse = m_lastPaint.transform.inverted(&invertible);
    if (!invertible)
        return false;
    *local = inverse.map(QPointF(devicePoint));
    return true;
}

QRectF QSvgNode::shapeBounds(QPainter *painter, const QPainterPath &shape)
{
    const double width = effectivePenWidth(painter);
    if (std::abs(width) <= zeroPenWidth)
        return painter->worldTransform().map(shape).boundingRect();
    QPainterPathStroker stroker;
    // The outline is widened in user units before mapping, so a scaled or skewed transform
    // distorts the stroke along with the shape.
    stroker.setWidth(width);
    return painter->worldTransform().map(stroker.createStroke(shape)).boundingRect();
}

double QSvgNode::strokeMargin(QPainter *painter)
{
    const QPen &pen = painter->pen();
    if (pen.style() == Qt::NoPen || pen.brush().style() == Qt::NoBrush || pen.widthF() <= 0)
        return 0;
    const bool miter = pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin;
    // A mitred corner can reach the miter limit times the half width, but a square cap may reach
    // further when the limit is small. A pen 4 wide with limit 4 gives 8; with round joins it
    // gives about 2.83.
    const double factor = miter ? std::max(pen.miterLimit(), squareCapFactor) : squareCapFactor;
    return pen.widthF() / 2 * factor;
}

} // namespace vsvg
