// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/cssadapter.h"
#include "pictures/svg/engine/svgnode.h"

#include <QPainter>
#include <QStringView>
#include <QVector>

class QXmlStreamAttributes;

namespace vsvg {

class QSvgHandler;

/// An element's presentation attributes gathered from its `style` attribute and its XML
/// attributes (the XML attribute wins), and their application to its node. The id and the
/// four picture attributes (actions, tooltipsource, movefrom, moveto) come only from XML
/// attributes. The fields view the attribute texts: the set lives no longer than they do.
class QSvgAttributeSet
{
public:
    QSvgAttributeSet(const QXmlStreamAttributes &attributes, QSvgHandler *handler);
    QSvgAttributeSet(const QSvgAttributeSet &) = delete;
    QSvgAttributeSet &operator=(const QSvgAttributeSet &) = delete;

    /// The presentation steps in their fixed order: colour, fill, stroke, font, transform,
    /// visibility, opacity, composition, then the picture attributes and display.
    void applyTo(QSvgNode *node, QSvgHandler *handler) const;

    QStringView id;
    QStringView color;
    QStringView colorOpacity;
    QStringView fill;
    QStringView fillRule;
    QStringView fillOpacity;
    QStringView stroke;
    QStringView strokeDashArray;
    QStringView strokeDashOffset;
    QStringView strokeLineCap;
    QStringView strokeLineJoin;
    QStringView strokeMiterLimit;
    QStringView strokeOpacity;
    QStringView strokeWidth;
    QStringView vectorEffect;
    QStringView fontFamily;
    QStringView fontSize;
    QStringView fontStyle;
    QStringView fontWeight;
    QStringView fontVariant;
    QStringView textAnchor;
    QStringView transform;
    QStringView visibility;
    QStringView opacity;
    QStringView compOp;
    QStringView display;
    QStringView offset;
    QStringView stopColor;
    QStringView stopOpacity;
    QStringView actions;
    QStringView tooltipSource;
    QStringView moveFrom;
    QStringView moveTo;

private:
    QStringView *presentationField(QStringView name);
    void applyFill(QSvgNode *node, QSvgHandler *handler) const;
    void applyStroke(QSvgNode *node, QSvgHandler *handler) const;
    void applyFont(QSvgNode *node, QSvgHandler *handler) const;
    void applyPictureAttributes(QSvgNode *node) const;

    QVector<CssDeclaration> m_declarations;        // the split `style` attribute
};

/// A `comp-op` keyword; source over for one that is not implemented.
QPainter::CompositionMode readCompositionMode(QStringView keyword);
/// A `display` keyword; block for any other text.
QSvgNode::DisplayMode readDisplayMode(QStringView keyword);

} // namespace vsvg
