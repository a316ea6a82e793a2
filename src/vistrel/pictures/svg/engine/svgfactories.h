// Copyright (c) Vistrel developers
// The functions that read each known element: node factories, utility parsers, style factories
// and style-utility parsers. Only the element table calls them.
#pragma once
#include "core/saturated.h"
#include "pictures/svg/engine/svgelements.h"

#include <QString>

namespace vsvg {

// Structure and graphics nodes (svgnodefactories.cpp).
QSvgNode *createSvgNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                        QSvgHandler *handler);
// The attributes and the handler stay in the signature, though unnamed, because the table stores
// each node function as a NodeFactory.
QSvgNode *createGNode(QSvgNode *parent, const QXmlStreamAttributes &, QSvgHandler *);
QSvgNode *createDefsNode(QSvgNode *parent, const QXmlStreamAttributes &, QSvgHandler *);
QSvgNode *createSwitchNode(QSvgNode *parent, const QXmlStreamAttributes &, QSvgHandler *);
// QSvgCircle takes a rectangle, not a centre and a radius: centre 50,50 with radius 10 corresponds
// to the square at 40,40 with side 20.
QSvgNode *createCircleNode(QSvgNode *parent, const QXmlStreamAttributes &attributes, QSvgHandler *);
QSvgNode *createEllipseNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                            QSvgHandler *);
QSvgNode *createImageNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                          QSvgHandler *handler);
QSvgNode *createLineNode(QSvgNode *parent, const QXmlStreamAttributes &attributes, QSvgHandler *);
QSvgNode *createPathNode(QSvgNode *parent, const QXmlStreamAttributes &attributes, QSvgHandler *);
QSvgNode *createPolygonNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                            QSvgHandler *);
QSvgNode *createPolylineNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                             QSvgHandler *);
QSvgNode *createRectNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                         QSvgHandler *handler);
QSvgNode *createTextNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                         QSvgHandler *handler);
QSvgNode *createTextAreaNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                             QSvgHandler *handler);
QSvgNode *createTspanNode(QSvgNode *parent, const QXmlStreamAttributes &attributes, QSvgHandler *);
QSvgNode *createUseNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                        QSvgHandler *handler);
// Serves `animation` and `video`. Both have a table row, so the lookup finds them as graphics
// elements instead of answering null as for an unknown name. A NodeFactory may make nothing, so
// its caller has to accept a null node.
QSvgNode *createNoNode(QSvgNode *, const QXmlStreamAttributes &, QSvgHandler *);

// Utility elements (svgutilityparsers.cpp).
bool parseAnimateColorNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                           QSvgHandler *handler);
bool parseAnimateTransformNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                               QSvgHandler *handler);
// The table files `style` under the utility group, not the style group: the answer is a bool, and
// no style property is returned to the caller.
bool parseStyleNode(QSvgNode *, const QXmlStreamAttributes &attributes, QSvgHandler *handler);
bool parseTbreakNode(QSvgNode *parent, const QXmlStreamAttributes &, QSvgHandler *);
// Shared by fifteen table rows, from `a` to `title`, so a change here affects them all. To read
// one of them, give its row a parser of its own.
bool parseIgnoredNode(QSvgNode *, const QXmlStreamAttributes &, QSvgHandler *);

// Style and style-utility elements (svgstylefactories.cpp).
QSvgStyleProperty *createFontNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                                  QSvgHandler *);
QSvgStyleProperty *createLinearGradientNode(QSvgNode *parent,
                                            const QXmlStreamAttributes &attributes,
                                            QSvgHandler *handler);
QSvgStyleProperty *createRadialGradientNode(QSvgNode *parent,
                                            const QXmlStreamAttributes &attributes,
                                            QSvgHandler *handler);
QSvgStyleProperty *createSolidColorNode(QSvgNode *, const QXmlStreamAttributes &attributes,
                                        QSvgHandler *handler);
// Works on the property of the open style element, not on a node, so a `font-face` depends on the
// enclosing `font` having made its property first.
bool parseFontFaceNode(QSvgStyleProperty *style, const QXmlStreamAttributes &attributes,
                       QSvgHandler *);
bool parseFontFaceNameNode(QSvgStyleProperty *style, const QXmlStreamAttributes &attributes,
                           QSvgHandler *);
// Serves both `glyph` and `missing-glyph`, and no parameter says which name was read. The
// difference matters to QSvgFont, which keeps the missing glyph under character 0 and falls back
// to it.
bool parseGlyphNode(QSvgStyleProperty *style, const QXmlStreamAttributes &attributes,
                    QSvgHandler *);
// The property comes as the base type, and the table doesn't tie `stop` to gradients, so its kind
// has to be checked before it is used as one.
bool parseStopNode(QSvgStyleProperty *style, const QXmlStreamAttributes &attributes,
                   QSvgHandler *handler);
// Serves `font-face-src` and `font-face-uri`; separate from parseIgnoredNode because a style
// utility takes a style property where a utility takes a node.
bool parseIgnoredStyleNode(QSvgStyleProperty *, const QXmlStreamAttributes &, QSvgHandler *);

/// The element id: `id`, else `xml:id`.
QString elementId(const QXmlStreamAttributes &attributes);
} // namespace vsvg
