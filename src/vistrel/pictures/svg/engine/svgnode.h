// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgrefcounted.h"
#include "pictures/svg/engine/svgstyleproperty.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <vector>

class QPainter;
class QPoint;

namespace vsvg {

class QSvgAnimateColor;
class QSvgAnimateTransform;
class QSvgCompOpStyle;
class QSvgFillStyle;
class QSvgFillStyleProperty;
class QSvgFontStyle;
class QSvgGradientStyle;
class QSvgOpacityStyle;
class QSvgSolidColorStyle;
class QSvgStrokeStyle;
class QSvgTinyDocument;
class QSvgTransformStyle;
struct QSvgDrawStates;

/// The style properties attached to one node, one per kind (animate transforms: a list in
/// document order). Quality and viewport fill are never created; their slots are kept out.
struct QSvgStyleSet
{
    QSvgStyleSet();
    QSvgStyleSet(const QSvgStyleSet &) = delete;
    QSvgStyleSet &operator=(const QSvgStyleSet &) = delete;
    ~QSvgStyleSet();

    QSvgRefPtr<QSvgFillStyle> fill;
    QSvgRefPtr<QSvgFontStyle> font;
    QSvgRefPtr<QSvgStrokeStyle> stroke;
    QSvgRefPtr<QSvgSolidColorStyle> solidColor;
    QSvgRefPtr<QSvgGradientStyle> gradient;
    QSvgRefPtr<QSvgTransformStyle> transform;
    QSvgRefPtr<QSvgAnimateColor> animateColor;
    std::vector<QSvgRefPtr<QSvgAnimateTransform>> animateTransforms;
    QSvgRefPtr<QSvgOpacityStyle> opacity;
    QSvgRefPtr<QSvgCompOpStyle> compOp;
};

/// Base of every node of a picture: its style set, its place in the tree, the attributes the
/// reader gives it and the live state the picture evaluation sets (visible, enabled, move,
/// rotation, stroke progress). Nodes answer hit tests and their covered area in device pixels
/// from their last paint.
class QSvgNode
{
public:
    /// The numbers are fixed: other parts of the program compare them.
    enum class Kind {
        Document = 0,
        Group,
        Defs,
        Switch,
        Animation,
        Arc,
        Circle,
        Ellipse,
        Image,
        Line,
        Path,
        Polygon,
        Polyline,
        Rect,
        Text,
        TextArea,
        Tspan,
        Use,
    };

    /// CSS 2 `display`; only None has an effect.
    enum class DisplayMode {
        Inline = 0,
        Block,
        ListItem,
        RunIn,
        Compact,
        Marker,
        Table,
        InlineTable,
        TableRowGroup,
        TableHeaderGroup,
        TableFooterGroup,
        TableRow,
        TableColumnGroup,
        TableColumn,
        TableCell,
        TableCaption,
        None,
        Inherit,
    };

    /// Directions of a fill level; any other value shows the whole element.
    enum FillDirection { BottomUp = 0, TopDown = 1, LeftRight = 2, RightLeft = 3 };

    /// Move fraction that means "no move set".
    static constexpr double noMove = 1.1;
    /// Rotations of this size or less (degrees) are not applied.
    static constexpr double minimumRotation = 0.01;

    explicit QSvgNode(QSvgNode *parent = nullptr);
    QSvgNode(const QSvgNode &) = delete;
    QSvgNode &operator=(const QSvgNode &) = delete;
    virtual ~QSvgNode();

    virtual void draw(QPainter *painter, QSvgDrawStates &states) = 0;
    virtual Kind kind() const = 0;
    /// Bounds in the painter's device coordinates, with this node's style not applied.
    virtual QRectF bounds(QPainter *painter, QSvgDrawStates &states) const;
    /// Bounds with this node's style applied.
    virtual QRectF mappedBounds(QPainter *painter, QSvgDrawStates &states) const;
    /// Whether a device pixel lies in the area the node covered at its last paint.
    virtual bool contains(const QPoint &devicePoint) const = 0;
    /// The rectangle, in device pixels, recorded at the last paint.
    virtual QRectF paintedRect() const = 0;
    /// The node's own rectangle in user coordinates.
    virtual QRectF localRect() const = 0;
    /// The device rectangle the node's pixels covered at its last paint (strokes and
    /// antialiasing included); empty before the first paint. Mapped when asked.
    virtual QRectF coveredDeviceRect() const;

    QSvgNode *parent() const { return m_parent; }
    QSvgTinyDocument *document() const;
    /// Whether `node` (null or not) owns children: the document, `g`, `defs` or `switch`.
    static bool isStructure(const QSvgNode *node);

    QSvgStyleProperty *findProperty(QSvgStyleProperty::Kind kind) const;
    QSvgFillStyleProperty *findNamedFill(const QString &id) const;
    /// Puts the property into the slot of its kind; solid colours and gradients with an id are
    /// also named in the document. A property no slot takes is released.
    void appendProperty(QSvgStyleProperty *property, const QString &id);
    const QSvgStyleSet &styleSet() const { return m_style; }
    void applyStyleSet(QPainter *painter, QSvgDrawStates &states) const;
    void revertStyleSet(QPainter *painter, QSvgDrawStates &states) const;
    /// Bounds in the parent's user space, computed once on a scratch painter. Not for use
    /// while the node's ancestors are being painted: it applies their styles.
    QRectF cachedMappedBounds();
    /// The same, computed when needed on a painter that is drawing the node's parent (its
    /// ancestors' styles applied, the node's own not), so that no shared property is applied
    /// twice at once.
    QRectF cachedMappedBounds(QPainter *painter, QSvgDrawStates &states);
    static double effectivePenWidth(QPainter *painter);
    /// Where the node's content may reach in device pixels, for an opacity layer: its bounds
    /// through the painter's transform, and where it drew last. Asked before the node's own
    /// style is applied.
    QRectF layerReach(QPainter *painter, QSvgDrawStates &states);

    // Conditional processing lists (SVG Tiny 1.2).
    void setRequiredFeatures(const QStringList &list) { m_requiredFeatures = list; }
    QStringList requiredFeatures() const { return m_requiredFeatures; }
    void setRequiredExtensions(const QStringList &list) { m_requiredExtensions = list; }
    QStringList requiredExtensions() const { return m_requiredExtensions; }
    void setRequiredLanguages(const QStringList &list) { m_systemLanguages = list; }
    QStringList requiredLanguages() const { return m_systemLanguages; }
    void setRequiredFormats(const QStringList &list) { m_requiredFormats = list; }
    QStringList requiredFormats() const { return m_requiredFormats; }
    void setRequiredFonts(const QStringList &list) { m_requiredFonts = list; }
    QStringList requiredFonts() const { return m_requiredFonts; }

    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void setHasActions(bool hasActions) { m_hasActions = hasActions; }
    bool hasActions() const { return m_hasActions; }
    void setHasTooltip(bool hasTooltip) { m_hasTooltip = hasTooltip; }
    bool hasTooltip() const { return m_hasTooltip; }
    void setTooltipSource(const QString &source) { m_tooltipSource = source; }
    QString tooltipSource() const { return m_tooltipSource; }
    void setId(const QString &id) { m_id = id; }
    QString id() const { return m_id; }
    void setClassName(const QString &className) { m_className = className; }
    QString className() const { return m_className; }
    void setDisplayMode(DisplayMode mode) { m_displayMode = mode; }
    DisplayMode displayMode() const { return m_displayMode; }

    void setMoveFrom(const QPointF &point) { m_moveFrom = point; }
    QPointF moveFrom() const { return m_moveFrom; }
    void setMoveTo(const QPointF &point) { m_moveTo = point; }
    QPointF moveTo() const { return m_moveTo; }
    /// 0 to 1 along the move; noMove when none is set.
    void setMoveFraction(double fraction) { m_moveFraction = fraction; }
    double moveFraction() const { return m_moveFraction; }
    bool isMoveSet() const { return m_moveFraction != noMove; }
    /// Degrees, clockwise on screen.
    void setRotation(double degrees) { m_rotation = degrees; }
    double rotation() const { return m_rotation; }
    /// Offset of the pivot from the reference point: x to the right, y up.
    void setRotationCenter(const QPointF &offset) { m_rotationCenter = offset; }
    QPointF rotationCenter() const { return m_rotationCenter; }
    /// 0 to 1 of the outline to show; -1 or below when not set.
    void setStrokeProgress(double progress) { m_strokeProgress = progress; }
    double strokeProgress() const { return m_strokeProgress; }

    /// Elapsed milliseconds of the document's animation clock; 0 without a document.
    double animationElapsed() const;

    /// The part of `rect` that a fill level of `fraction` (0 to 1) shows.
    static QRectF fillLevelRect(const QRectF &rect, double fraction, int direction);
    QPointF moveOffset(const QRectF &referenceRect) const;
    void beginRotation(QPainter *painter, const QPointF &referencePoint) const;
    void endRotation(QPainter *painter) const;
    void applyStrokeProgress(QPainter *painter, double outlineLength) const;

protected:
    /// Remembers where the node painted: `area` in the coordinates of the painter's world
    /// transform now in force, and the node's rotation about `referencePoint` if it had one.
    void recordPaint(QPainter *painter, const QRectF &area,
                     const QPointF &referencePoint = QPointF(), bool rotated = false);
    bool wasPainted() const { return m_lastPaint.painted; }
    /// World transform of the last paint, without the node's own rotation.
    const QTransform &paintTransform() const { return m_lastPaint.transform; }
    /// Maps a device point into the user coordinates of the last paint.
    bool toPaintCoordinates(const QPoint &devicePoint, QPointF *local) const;
    /// Bounds of `shape` through the painter's transform, stroked with the painter's pen.
    static QRectF shapeBounds(QPainter *painter, const QPainterPath &shape);
    /// The half stroke a painted area grows by, in user units.
    static double strokeMargin(QPainter *painter);

private:
    /// A node with an animation makes its picture animated.
    void markAnimated();

    struct PaintRecord
    {
        QTransform transform;
        QRectF area;
        QPointF pivot;
        double rotation = 0;
        double deviceMargin = 0;
        bool painted = false;
    };

    QSvgStyleSet m_style;
    double m_moveFraction = noMove;
    double m_rotation = 0;
    QPointF m_rotationCenter;
    double m_strokeProgress = -1;
    QPointF m_moveFrom;
    QPointF m_moveTo;
    QSvgNode *m_parent;
    QStringList m_requiredFeatures;
    QStringList m_requiredExtensions;
    QStringList m_systemLanguages;
    QStringList m_requiredFormats;
    QStringList m_requiredFonts;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_hasActions = false;
    bool m_hasTooltip = false;
    QString m_tooltipSource;
    QString m_id;
    QString m_className;
    DisplayMode m_displayMode = DisplayMode::Block;
    QRectF m_cachedBounds;
    PaintRecord m_lastPaint;
};

} // namespace vsvg
