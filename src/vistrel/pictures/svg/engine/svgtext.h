// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgnode.h"
#include "pictures/svg/engine/svgtspan.h"

#include <QSizeF>

#include <vector>

namespace vsvg {

/// A `text` (one line, coord on its baseline) or a `textArea` (wrapped into a box, coord at
/// its top left), made of chunks. The picture evaluation puts a live value into one chunk.
class QSvgText : public QSvgNode
{
public:
    QSvgText(QSvgNode *parent, const QPointF &coord);
    ~QSvgText() override;

    void draw(QPainter *painter, QSvgDrawStates &states) override;
    Kind kind() const override { return m_textArea ? Kind::TextArea : Kind::Text; }
    bool contains(const QPoint &) const override { return false; }
    QRectF paintedRect() const override { return {}; }
    QRectF localRect() const override { return {}; }

    /// Makes this a text area of that width and height (user units, 0 for unbounded).
    void setTextArea(const QSizeF &size);
    QSizeF size() const { return m_size; }
    QPointF coord() const { return m_coord; }
    /// Takes ownership; null stands for a line break (`tbreak`).
    void addTspan(QSvgTspan *tspan);
    /// A new chunk of plain character data in the text's white-space mode.
    void addText(const QString &text);
    void setWhitespaceMode(WhitespaceMode mode) { m_mode = mode; }
    WhitespaceMode whitespaceMode() const { return m_mode; }
    const std::vector<QSvgTspan *> &tspans() const { return m_tspans; }
    /// Replaces the value chunk: the only one of 1, the second of 3, the fourth of 5.
    void setValueText(const QString &text);
    /// The text's own character positions; its first x and y are its coord.
    void setPositions(const QSvgTextPositions &positions) { m_positions = positions; }
    const QSvgTextPositions &positions() const { return m_positions; }

private:
    struct Paragraph;
    /// Whether a character of the text is placed by a list: it is then drawn in runs.
    bool hasCharacterPositions() const;
    /// Draws the text run by run, each run starting where a list places a character; returns
    /// the rectangle covered, in the painter's (scaled) coordinates.
    QRectF drawPositioned(QPainter *painter, const Paragraph &paragraph, double scale,
                          Qt::Alignment anchor) const;

    QSvgTextPositions m_positions;
    QPointF m_coord;
    std::vector<QSvgTspan *> m_tspans;
    bool m_textArea = false;
    QSizeF m_size{0, 0};                            // 0: unbounded
    WhitespaceMode m_mode = WhitespaceMode::Default;
};

} // namespace vsvg
