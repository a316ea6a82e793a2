// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/cssadapter.h"
#include "pictures/svg/engine/pictureresources.h"
#include "pictures/svg/engine/svgrefcounted.h"
#include "pictures/svg/engine/svgvaluereaders.h"

#include <QColor>
#include <QHash>
#include <QStringView>
#include <QVector>

#include <memory>

class QIODevice;
class QXmlStreamAttributes;
class QXmlStreamReader;

namespace vsvg {

class QSvgNode;
class QSvgStyleProperty;
class QSvgTinyDocument;
enum class WhitespaceMode;

/// The reader of one picture: one pass over the XML tokens that builds the document, its nodes,
/// their style properties and the SVG fonts as each start tag is read. It also offers the
/// services the value layer calls while reading: the colour stack that "currentColor" refers
/// to, the default length unit, the style attribute splitter and the style sheets.
///
/// Problems of the picture are warnings that never stop the read; it is refused only when its
/// first element is not `svg`, and fails when the XML is not well formed.
class QSvgHandler
{
public:
    /// Elements nested deeper are skipped with everything inside them.
    static constexpr int maximumDepth = 512;
    /// The nodes that `use` elements may draw again, all together.
    static constexpr int maximumUseExpansion = 100000;

    /// A handler that reads nothing: its value services alone.
    QSvgHandler();
    /// Reads from the device, the bytes or a caller's stream reader at once. A caller's reader
    /// is left after the end tag of the first `svg` element that closes.
    QSvgHandler(QIODevice *device, const PictureResources &resources);
    QSvgHandler(const QByteArray &contents, const PictureResources &resources);
    QSvgHandler(QXmlStreamReader *reader, const PictureResources &resources);
    QSvgHandler(const QSvgHandler &) = delete;
    QSvgHandler &operator=(const QSvgHandler &) = delete;
    /// Never deletes the document: whoever takes it owns it, also a partial one.
    ~QSvgHandler();

    QSvgTinyDocument *document() const { return m_document; }
    /// A document was built and the XML had no error.
    bool ok() const;
    QString errorString() const;
    qint64 lineNumber() const;
    /// The largest end time (ms) of the animations read.
    int animationDuration() const { return m_animationEnd; }

    /// The colour of the nearest element that set one; opaque black when none did.
    QColor currentColor() const;
    /// The node whose `color` that is; null for the default and for a gradient's colour.
    const QSvgNode *currentColorOrigin() const;
    /// An element replaces its share of its parent's colour by its own (`origin`: its node).
    void pushColor(const QColor &color, const QSvgNode *origin = nullptr);
    /// An element starts sharing its parent's colour.
    void inheritColor();
    /// An element ends: its share (or its own colour) is given back.
    void popColor();

    LengthUnit defaultLengthUnit() const { return m_defaultUnit; }
    void setDefaultLengthUnit(LengthUnit unit) { m_defaultUnit = unit; }
    /// Inside a `style` element of type text/css.
    void setInStyle(bool inStyle) { m_inStyle = inStyle; }
    bool inStyle() const { return m_inStyle; }
    void noteAnimationEnd(int startMs, int endMs);

    /// Splits a `style` attribute into (name, value) declarations.
    void splitStyleAttribute(const QString &style, QVector<CssDeclaration> *declarations);
    /// The CSS machinery of this read: the `style` splitter and the style sheets.
    CssAdapter &css() { return m_css; }
    const PictureResources &resources() const { return m_resources; }

    /// Whether one more `use` of `link` stays within the expansion all uses may reach; if so,
    /// the use's share is counted.
    bool admitUse(const QSvgNode *link);

private:
    struct OpenNode
    {
        QSvgNode *node;
        bool detached; // hung nowhere: deleted when it closes
    };
    enum class Record { Skipped, Node, Other };

    void parse();
    bool startElement(QStringView name, const QXmlStreamAttributes &attributes);
    void endElement(QStringView name);
    void characters(QStringView text);
    void processingInstruction(QStringView target, QStringView data);
    void resolvePaintLinks(QSvgNode *node);

    struct CoreAttributes;
    /// `space` is the `xml:space` value, null when the element has none.
    void pushWhitespaceMode(QStringView space);
    /// Hangs a node the graphics table made; false when its parent refuses it (deleted).
    bool hangGraphicsNode(QSvgNode *parent, QSvgNode *node, const QString &id);
    /// Core attributes, style sheets, then the element's own presentation attributes.
    void applyAttributes(QSvgNode *node, const CoreAttributes &core,
                         const QXmlStreamAttributes &attributes);
    void applyStyleSheets(QSvgNode *node);
    void discardDetached(QSvgNode *node);
    /// What drawing `node` costs: nodes drawn and levels of nesting, uses followed.
    struct Expansion
    {
        int size;
        int depth;
    };
    Expansion expansion(const QSvgNode *node);

    QSvgTinyDocument *m_document = nullptr;
    QVector<OpenNode> m_nodes;
    QVector<Record> m_records;
    QVector<WhitespaceMode> m_whitespace;
    QSvgRefPtr<QSvgStyleProperty> m_style; // the open style element's property
    LengthUnit m_defaultUnit = LengthUnit::Px;
    QVector<QColor> m_colorStack;
    QVector<const QSvgNode *> m_colorOrigins; // the node of each colour
    QVector<int> m_colorShares; // open elements sharing each colour
    bool m_inStyle = false;
    int m_animationEnd = 0;
    QXmlStreamReader *m_reader = nullptr;
    std::unique_ptr<QXmlStreamReader> m_ownReader;
    CssAdapter m_css;
    PictureResources m_resources;
    QHash<const QSvgNode *, Expansion> m_expansions; // of closed subtrees uses link to
    int m_useExpansion = 0;
};

} // namespace vsvg
