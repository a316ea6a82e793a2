// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgnode.h"

#include <QVector>

namespace vsvg {

/// `xml:space` of text: default collapses white space, preserve keeps it.
enum class WhitespaceMode { Default, Preserve };

/// The `x`, `y`, `dx` and `dy` lists of a text or span (user units): the n-th entry places its
/// n-th character, absolutely or relative to where the previous one ended.
struct QSvgTextPositions
{
    QVector<double> x;
    QVector<double> y;
    QVector<double> dx;
    QVector<double> dy;
};

/// One chunk of a text: a `tspan` element or a run of plain character data. Its text node
/// lays it out and paints it.
class QSvgTspan : public QSvgNode
{
public:
    QSvgTspan(QSvgNode *parent, bool isTspan);

    void draw(QPainter *, QSvgDrawStates &) override {}
    Kind kind() const override { return Kind::Tspan; }
    bool contains(const QPoint &) const override { return false; }
    QRectF paintedRect() const override { return {}; }
    QRectF localRect() const override { return {}; }

    void addText(const QString &text) { m_text += text; }
    void setText(const QString &text) { m_text = text; }
    QString text() const { return m_text; }
    void setWhitespaceMode(WhitespaceMode mode) { m_mode = mode; }
    WhitespaceMode whitespaceMode() const { return m_mode; }
    bool isTspan() const { return m_isTspan; }
    void setPositions(const QSvgTextPositions &positions) { m_positions = positions; }
    const QSvgTextPositions &positions() const { return m_positions; }

private:
    QSvgTextPositions m_positions;
    QString m_text;
    WhitespaceMode m_mode = WhitespaceMode::Default;
    bool m_isTspan;
};

} // namespace vsvg
