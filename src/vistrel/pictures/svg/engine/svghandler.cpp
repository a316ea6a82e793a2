// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svghandler.h"

#include <algorithm>

namespace vsvg {

QSvgHandler::QSvgHandler() = default;
QSvgHandler::~QSvgHandler() = default;

QColor QSvgHandler::currentColor() const
{
    return m_colorStack.isEmpty() ? QColor(0, 0, 0) : m_colorStack.last();
}

void QSvgHandler::pushColor(const QColor &color)
{
    m_colorStack.append(color);
    m_colorShares.append(1);
}

void QSvgHandler::inheritColor()
{
    if (m_colorShares.isEmpty()) {
        pushColor(QColor(0, 0, 0));
        return;
    }
    ++m_colorShares.last();
}

void QSvgHandler::popColor()
{
    if (m_colorShares.isEmpty())
        return;
    if (--m_colorShares.last() > 0)
        return;
    m_colorShares.removeLast();
    m_colorStack.removeLast();
}

void QSvgHandler::noteAnimationEnd(int, int endMs)
{
    m_animationEnd = std::max(m_animationEnd, endMs);
}

void QSvgHandler::splitStyleAttribute(const QString &style,
                                      QVector<CssDeclaration> *declarations)
{
    m_css.splitDeclarations(style, declarations);
}

} // namespace vsvg
