// Copyright (c) Vistrel developers
#pragma once
#include "smarttrend/draggablechartitem.h"

#include <QColor>
#include <QFont>
#include <QMap>

/// One row of the ruler info box: a curve's values at both rulers and their difference.
struct RulerInfoEntry
{
    QColor color;
    QString valueAtFirst;
    QString valueAtSecond;
    QString difference;
    bool visible = true;
};

/// The ruler info box of the smart trend view: per curve, in trend-number order, its value at
/// the first ruler, at the second and the absolute difference, in the curve's colour. Dragged
/// within the view; lives in chart coordinates as a child of the chart item.
class SmartRulerInfo : public DraggableChartItem
{
public:
    /// Width of the text area, pixels; the box adds 5 on every side.
    static constexpr qreal textWidth = 150;
    static constexpr qreal boxMargin = 5;

    explicit SmartRulerInfo(QGraphicsItem *parent = nullptr);

    void setViewRect(const QRectF &rect) { m_viewRect = rect; }
    void setPosition(const QPointF &position);
    /// The box in its parent's coordinates.
    QRectF frameRect() const;
    void setRulerStyles(const QColor &firstColor, int firstPenStyle, const QColor &secondColor,
                        int secondPenStyle);

    void addTrendEntry(int nr, const QColor &color, const QString &valueAtFirst,
                       const QString &valueAtSecond, const QString &difference, bool visible);
    void removeTrendEntry(int nr);
    void setTrendValues(int nr, const QString &valueAtFirst, const QString &valueAtSecond,
                        const QString &difference);
    void setTrendColor(int nr, const QColor &color);
    void setTrendVisible(int nr, bool visible);
    void clearEntries();
    const QMap<int, RulerInfoEntry> &entries() const { return m_entries; }
    QPointF position() const { return m_position; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

protected:
    /// Keeps the box inside the plot area.
    void dragTo(const QPointF &position) override;

private:
    /// The row of a number; one made for it is visible.
    RulerInfoEntry &entry(int nr);

    QPointF m_position;
    QFont m_font;
    QRectF m_viewRect;
    QColor m_firstColor{Qt::black};
    QColor m_secondColor{Qt::black};
    int m_firstPenStyle = Qt::SolidLine;
    int m_secondPenStyle = Qt::SolidLine;
    QMap<int, RulerInfoEntry> m_entries;
};
