// Copyright (c) Vistrel developers
#pragma once
#include <QStringView>

class QXmlStreamAttributes;

namespace vsvg {

class QSvgHandler;
class QSvgNode;
class QSvgStyleProperty;

/// The five groups of known elements, in the order the reader looks them up.
enum class ElementGroup { Structure, Graphics, Utility, Style, StyleUtility };

/// Makes a node on `parent` (null for the root), or nothing.
using NodeFactory = QSvgNode *(*)(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                                  QSvgHandler *handler);
/// Changes the parent node or the handler; false refuses the element.
using UtilityParser = bool (*)(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                               QSvgHandler *handler);
/// Makes a style property for `parent`, or nothing.
using StyleFactory = QSvgStyleProperty *(*)(QSvgNode *parent,
                                            const QXmlStreamAttributes &attributes,
                                            QSvgHandler *handler);
/// Changes the open style element's property; false refuses the element.
using StyleUtilityParser = bool (*)(QSvgStyleProperty *style,
                                    const QXmlStreamAttributes &attributes, QSvgHandler *handler);

/// A known element: its group and the one function of that group that reads it.
struct SvgElement
{
    ElementGroup group;
    NodeFactory node = nullptr; // structure and graphics
    UtilityParser utility = nullptr;
    StyleFactory style = nullptr;
    StyleUtilityParser styleUtility = nullptr;
};

/// The element of that exact, case-sensitive name; null for an unknown one.
const SvgElement *findSvgElement(QStringView name);

} // namespace vsvg
