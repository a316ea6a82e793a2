// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgtinydocument.h"

#include "core/clock.h"
#include "pictures/svg/engine/svgfillstyleproperty.h"
#include "pictures/svg/engine/svgfont.h"

#include <QPainter>

namespace vsvg {

QSvgTinyDocument::QSvgTinyDocument()
    : QSvgStructureNode(nullptr)
{
}

QSvgTinyDocument::~QSvgTinyDocument()
{
    // The tables go before the children: nothing in them is needed to delete a node.
    m_fonts.clear();
    m_namedNodes.clear();
    m_namedStyles.clear();
}

void QSvgTinyDocument::draw(QPainter *painter, QSvgDrawStates &)
{
    startAnimationClock();
    if (displayMode() == DisplayMode::None)
        return;
    applyStyleSet(painter, m_states);
    drawChildren(painter, m_states);
    revertStyleSet(painter, m_states);
}

void QSvgTinyDocument::setWidth(int length, bool percent)
{
    m_width = length;
    m_widthPercent = percent;
}

void QSvgTinyDocument::setHeight(int length, bool percent)
{
    m_height = length;
    m_heightPercent = percent;
}

QSize QSvgTinyDocument::size()
{
    if (m_width <= 0 || m_height <= 0)
        return viewBox().size().toSize();
    return {m_width, m_height};
}

QRectF QSvgTinyDocument::viewBox()
{
    if (m_viewBox.width() == 0 && m_viewBox.height() == 0)
        m_viewBox = cachedMappedBounds();
    return m_viewBox;
}

void QSvgTinyDocument::addSvgFont(QSvgFont *font)
{
    m_fonts.insert(font->familyName(), font);
}

QSvgFont *QSvgTinyDocument::svgFont(const QString &family) const
{
    return m_fonts.value(family).get();
}

void QSvgTinyDocument::addNamedNode(const QString &id, QSvgNode *node)
{
    m_namedNodes.insert(id, node);
}

QSvgNode *QSvgTinyDocument::namedNode(const QString &id) const
{
    return m_namedNodes.value(id);
}

void QSvgTinyDocument::addNamedStyle(const QString &id, QSvgFillStyleProperty *style)
{
    m_namedStyles.insert(id, style);
}

QSvgFillStyleProperty *QSvgTinyDocument::namedStyle(const QString &id) const
{
    return m_namedStyles.value(id).get();
}

void QSvgTinyDocument::keepDetachedNode(QSvgNode *node)
{
    m_detachedNodes.emplace_back(node);
}

void QSvgTinyDocument::startAnimationClock()
{
    if (!m_clockStart.isValid())
        m_clockStart = Clock::instance().now();
}

void QSvgTinyDocument::restartAnimation()
{
    m_clockStart = Clock::instance().now();
}

qint64 QSvgTinyDocument::animationElapsed() const
{
    if (!m_clockStart.isValid())
        return 0;
    return m_clockStart.msecsTo(Clock::instance().now());
}

void QSvgTinyDocument::setAnimationElapsed(qint64 milliseconds)
{
    m_clockStart = Clock::instance().now().addMSecs(-milliseconds);
}

} // namespace vsvg
