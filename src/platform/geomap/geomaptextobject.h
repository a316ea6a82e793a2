// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geomapshapeobject.h"

#include <QFont>
#include <QGeoCoordinate>
#include <QPainterPath>
#include <QPoint>

/// One line of text at a geographic point, its glyphs filled with the brush and outlined with
/// the pen (black, no outline, at first). The alignment says which side or middle of the text box
/// lies on the point (the baseline too); `offset` moves it on by pixels. Hit inside the text box.
class GeoMapTextObject : public GeoMapShapeObject
{
    Q_OBJECT
public:
    explicit GeoMapTextObject(QObject *parent = nullptr);

    QGeoCoordinate coordinate() const { return m_coordinate; }
    void setCoordinate(const QGeoCoordinate &coordinate);
    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    QPoint offset() const { return m_offset; }
    void setOffset(const QPoint &offset);

    QRectF worldBounds(double worldSize) const override;
    void paint(QPainter *painter, const GeoPaintFrame &frame) const override;
    bool contains(const QPointF &worldPoint, double worldSize) const override;

private:
    void rebuildGlyphs();
    /// The text box in world pixels; null without a valid point or text.
    QRectF worldBox(double worldSize) const;

    QGeoCoordinate m_coordinate;
    QPointF m_point; ///< normalised
    QString m_text;
    QFont m_font;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    QPoint m_offset;
    QPainterPath m_glyphs; ///< the text with its box's top-left corner at (0, 0)
    QSizeF m_boxSize;
    qreal m_ascent = 0;
};
