// Copyright (c) Vistrel developers
#include "trend/clickablelabel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

namespace {
constexpr int squareSide = 7;    ///< pixels, outline included
constexpr int squareSpan = 8;    ///< the square's height with its spacing
constexpr int textLeft = 11;     ///< pixels from the left edge to the text
const QLatin1String markerStyle("background-color: rgba(255, 255, 255, 0);\ncolor: rgb(0, 0, 0);");
} // namespace

ClickableLabel::ClickableLabel(const QString &text, const QString &rulerText,
                               const QColor &color, QWidget *parent)
    : QLabel(parent)
    , m_text(text)
    , m_color(color)
    , m_rulerText(rulerText)
{
    setStyleSheet(markerStyle);
    redraw();
}

void ClickableLabel::setTextAndColor(const QString &text, const QColor &color)
{
    m_text = text;
    m_color = color;
    redraw();
}

void ClickableLabel::setColor(const QColor &color)
{
    m_color = color;
    redraw();
}

void ClickableLabel::setShowRulerText(bool show)
{
    m_showRulerText = show;
    redraw();
}

void ClickableLabel::setRulerValues(const QString &value1, const QString &value2)
{
    m_rulerText = QStringLiteral("[1:%1 2:%2]").arg(value1, value2);
    redraw();
}

QPixmap ClickableLabel::renderPixmap() const
{
    // The application's metrics, not the label's: the markers line up whatever style they get.
    const QFontMetrics metrics(QApplication::font());
    const bool withRuler = m_showRulerText && !m_rulerText.isEmpty();
    const QString shown = withRuler ? m_text + m_rulerText : m_text;
    const int width = metrics.horizontalAdvance(shown);
    const int height = metrics.height();
    QPixmap pixmap(width + textLeft, qMax(height, squareSpan));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const int top = qMax((height - squareSpan) / 2 + 1, 0);
    QColor fill = m_color;
    if (!m_active)
        fill.setAlpha(0);
    painter.setBrush(QBrush(fill, Qt::SolidPattern));
    // The default pen draws the outline one pixel beyond the rectangle's right and bottom.
    painter.drawRect(0, top, squareSide - 1, squareSide - 1);
    painter.drawText(QRect(QPoint(textLeft, 0), QPoint(width + textLeft - 1, height - 1)), 0,
                     shown);
    painter.end();
    return pixmap;
}

void ClickableLabel::mousePressEvent(QMouseEvent *)
{
    m_active = !m_active;
    redraw();
    emit clicked(m_active);
}

void ClickableLabel::redraw()
{
    setPixmap(renderPixmap());
}
