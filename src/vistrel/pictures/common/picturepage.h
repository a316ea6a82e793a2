// Copyright (c) Vistrel developers
#pragma once
#include <QRectF>
#include <QString>

class QPainter;
class QPaintDevice;
class QWidget;

/// One printed page of a picture window: a title, a date and time stamp, the picture and, when
/// the window has a station graph, the graph in the lower third. TOF and SVG pictures print
/// through it alike.
class PicturePage
{
public:
    /// Runs the print dialog (A4, landscape, high resolution) through the prompter and prints
    /// the page; false when the operator cancels.
    static bool print(QWidget *parent, const QString &title, QWidget *picture, QWidget *graph);
    /// Draws the page on a painter open on `device`.
    static void paint(QPainter &painter, QPaintDevice &device, const QString &title,
                      QWidget *picture, QWidget *graph);
    /// The band of the graph on a page of that size: from two thirds of the height, the last
    /// third less 40 units.
    static QRectF graphBand(qreal width, qreal height);
    /// The picture's area under a title `titleHeight` high (height and font descent); it ends
    /// above the graph band when there is a graph.
    static QRectF pictureArea(qreal width, qreal height, qreal titleDepth, bool withGraph);
};
