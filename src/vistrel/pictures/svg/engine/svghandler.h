// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/cssadapter.h"
#include "pictures/svg/engine/svgvaluereaders.h"

#include <QColor>
#include <QVector>

namespace vsvg {

/// The reader of one picture and the services its value layer calls while reading: the stack
/// of colours that "currentColor" refers to, the default length unit, the style attribute
/// splitter and the animation end.
class QSvgHandler
{
public:
    QSvgHandler();
    QSvgHandler(const QSvgHandler &) = delete;
    QSvgHandler &operator=(const QSvgHandler &) = delete;
    ~QSvgHandler();

    /// The colour of the nearest element that set one; opaque black when none did.
    QColor currentColor() const;
    /// An element replaces its share of its parent's colour by its own.
    void pushColor(const QColor &color);
    /// An element starts sharing its parent's colour.
    void inheritColor();
    /// An element ends: its share (or its own colour) is given back.
    void popColor();

    LengthUnit defaultLengthUnit() const { return m_defaultUnit; }
    void setDefaultLengthUnit(LengthUnit unit) { m_defaultUnit = unit; }
    /// Inside a `style` element of type text/css.
    void setInStyle(bool inStyle) { m_inStyle = inStyle; }
    bool inStyle() const { return m_inStyle; }
    /// The largest end time (ms) of the animations read so far.
    void noteAnimationEnd(int startMs, int endMs);
    int animationDuration() const { return m_animationEnd; }

    /// Splits a `style` attribute into (name, value) declarations.
    void splitStyleAttribute(const QString &style, QVector<CssDeclaration> *declarations);
    CssAdapter &css() { return m_css; }

private:
    QVector<QColor> m_colorStack;
    QVector<int> m_colorShares;                    // open elements sharing each colour
    LengthUnit m_defaultUnit = LengthUnit::Px;
    bool m_inStyle = false;
    int m_animationEnd = 0;
    CssAdapter m_css;
};

} // namespace vsvg
