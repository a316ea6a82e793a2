// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgstrokestyle.h"

#include "pictures/svg/engine/svgdrawstates.h"

#include <QPainter>

namespace vsvg {

namespace {

// Applies an element's stroke settings on top of the inherited pen and puts the old pen and states
// back afterwards. The setters store values with a flag or an optional, and apply() changes only
// what was set. Much of the work is units: Qt counts dashes and dash offsets in pen widths, while
// the picture gives them in user units, so a change of width means rescaling. setWidth() must come
// before setDashArray(), which divides by the width known at that moment.
bool isDashed(const QPen &pen)
{
    return pen.style() != Qt::SolidLine && pen.style() != Qt::NoPen;
}

QVector<qreal> scaledPattern(QVector<qreal> pattern, double factor)
{
    for (qreal &entry : pattern)
        entry *= factor;
    return pattern;
}

} // namespace

void QSvgStrokeStyle::apply(QPainter *painter, const QSvgNode *, QSvgDrawStates &states)
{
    // There is one slot for the old values, so each apply() needs its revert() before the same
    // object is applied again.
    m_oldStroke = painter->pen();
    m_oldStrokeOpacity = states.strokeOpacity;
    m_oldDashOffset = states.strokeDashOffset;
    m_oldVectorEffect = states.vectorEffect;

    QPen pen = painter->pen();
    double oldWidth = pen.widthF();
    double width = m_stroke.widthF();
    // Qt draws a width of 0 one pixel wide. Counting it as 1 here and below also keeps the
    // divisions defined.
    if (oldWidth == 0)
        oldWidth = 1;
    if (width == 0)
        width = 1;
    // Converts dash lengths from old to new pen widths. Going from width 2 to 4 gives 0.5: a dash
    // of 6 widths becomes 3, and both are 12 units long.
    const double scale = oldWidth / width;

    if (m_strokeOpacity)
        states.strokeOpacity = *m_strokeOpacity;
    if (m_vectorEffect)
        states.vectorEffect = *m_vectorEffect;
    if (isPaintSet())
        pen.setBrush(paintBrush(painter, states));
    if (m_widthSet)
        pen.setWidthF(m_stroke.widthF());

    bool setDashOffset = false;
    if (m_dashOffset) {
        states.strokeDashOffset = *m_dashOffset;
        setDashOffset = true;
    }
    if (m_dashArraySet) {
        // A solid m_stroke with the dash flag set means dashes were turned off explicitly, so
        // inherited ones are removed.
        if (m_stroke.style() == Qt::SolidLine) {
            pen.setStyle(Qt::SolidLine);
        } else if (m_widthSet || oldWidth == 1) {
            // The pattern is used as stored: setDashArray() has already divided it by the
            // element's own width, or the inherited width is 1 and units equal widths.
            pen.setDashPattern(m_stroke.dashPattern());
            setDashOffset = true;
        } else {
            // The pattern was stored in user units; the inherited pen counts in its own width.
            pen.setDashPattern(scaledPattern(m_stroke.dashPattern(), 1 / oldWidth));
            setDashOffset = true;
        }
    } else if (m_widthSet && isDashed(pen) && scale != 1) {
        // Inherited dashes keep their length in user units under the new width.
        pen.setDashPattern(scaledPattern(pen.dashPattern(), scale));
        setDashOffset = true;
    }

    if (m_lineCapSet)
        pen.setCapStyle(m_stroke.capStyle());
    if (m_lineJoinSet)
        pen.setJoinStyle(m_stroke.joinStyle());
    if (m_miterLimitSet)
        pen.setMiterLimit(m_stroke.miterLimit());

    // The offset is in user units too: 6 under a width of 2 becomes 3. A solid pen is skipped
    // because setDashOffset() would turn it into a custom dash line.
    if (setDashOffset && isDashed(pen)) {
        const double penWidth = pen.widthF() == 0 ? 1 : pen.widthF();
        pen.setDashOffset(states.strokeDashOffset / penWidth);
    }
    pen.setCosmetic(states.vectorEffect);
    painter->setPen(pen);
}

void QSvgStrokeStyle::revert(QPainter *painter, QSvgDrawStates &states)
{
    painter->setPen(m_oldStroke);
    states.strokeOpacity = m_oldStrokeOpacity;
    states.strokeDashOffset = m_oldDashOffset;
    states.vectorEffect = m_oldVectorEffect;
}

// An outline unset is black, as a default pen is.
QSvgStrokeStyle::QSvgStrokeStyle()
    : QSvgPaintStyle(QPen().brush())
{
}

QPen QSvgStrokeStyle::qpen() const
{
    QPen pen = m_stroke;
    pen.setBrush(plainPaint());
    return pen;
}

void QSvgStrokeStyle::setWidth(double width)
{
    m_stroke.setWidthF(width);
    m_widthSet = true;
}

void QSvgStrokeStyle::setDashArray(const QVector<double> &dashes)
{
    const double width = m_stroke.widthF();
    // With a width of 4 set, a dash of 12 is stored as 3. Without an own width it stays 12, and
    // apply() divides by the inherited width.
    const bool inPenWidths = m_widthSet && width != 0 && width != 1;
    QVector<qreal> pattern;
    pattern.reserve(dashes.size());
    for (const double dash : dashes)
        pattern.append(inPenWidths ? dash / width : dash);
    m_stroke.setDashPattern(pattern);
    m_dashArraySet = true;
}

void QSvgStrokeStyle::setDashArrayNone()
{
    m_stroke.setStyle(Qt::SolidLine);
    m_dashArraySet = true;
}

void QSvgStrokeStyle::setLineCap(Qt::PenCapStyle cap)
{
    m_stroke.setCapStyle(cap);
    m_lineCapSet = true;
}

void QSvgStrokeStyle::setLineJoin(Qt::PenJoinStyle join)
{
    m_stroke.setJoinStyle(join);
    m_lineJoinSet = true;
}

void QSvgStrokeStyle::setMiterLimit(double limit)
{
    m_stroke.setMiterLimit(limit);
    m_miterLimitSet = true;
}

} // namespace vsvg
