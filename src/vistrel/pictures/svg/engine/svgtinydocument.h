// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/pictureresources.h"
#include "pictures/svg/engine/svgdrawstates.h"
#include "pictures/svg/engine/svgrefcounted.h"
#include "pictures/svg/engine/svgstructurenode.h"

#include <QHash>
#include <QSet>
#include <QSize>

class QXmlStreamReader;

namespace vsvg {

class QSvgFillStyleProperty;
class QSvgFont;

/// The root node of a picture and its document-wide data: size and view box, the nodes and
/// paint servers named by id, the SVG fonts and the animation clock. It draws the picture, whole
/// or one element, mapped onto a target, and tells which element with actions or a tooltip
/// lies under a device pixel of its last paint.
class QSvgTinyDocument : public QSvgStructureNode
{
public:
    static constexpr int defaultFramesPerSecond = 30;
    /// gzip layers peeled off one picture at most.
    static constexpr int maximumGzipLayers = 4;
    /// Bytes one gzip layer may inflate to at most.
    static constexpr qint64 maximumInflatedSize = qint64(64) << 20;

    QSvgTinyDocument();
    ~QSvgTinyDocument() override;

    /// Reads a picture file, inflated when its name ends in ".svgz" or ".svg.gz"; it may read
    /// plain names in its own folder. Null (with a warning) when it cannot be read.
    static QSvgTinyDocument *load(const QString &fileName, const PictureResources &resources);
    /// Reads a picture from bytes, gzip layers peeled first. Null when it cannot be read.
    static QSvgTinyDocument *load(const QByteArray &contents, const PictureResources &resources);
    /// Reads a picture from a caller's stream reader, which is left after its `svg` element.
    static QSvgTinyDocument *load(QXmlStreamReader *reader, const PictureResources &resources);

    /// A nested `svg`: draws the children where it stands, in the paint of its parents, rather
    /// than stretched over the whole device.
    void draw(QPainter *painter, QSvgDrawStates &states) override;
    /// Draws the picture with its view box mapped onto `bounds` (empty: the painter's device).
    void draw(QPainter *painter, const QRectF &bounds = QRectF());
    /// Draws the element of that id, its bounds mapped onto `bounds`, styled by its ancestors
    /// but not moved by their transforms.
    void draw(QPainter *painter, const QString &id, const QRectF &bounds = QRectF());
    Kind kind() const override { return Kind::Document; }

    void setWidth(int length, bool percent);
    void setHeight(int length, bool percent);
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool widthPercent() const { return m_widthPercent; }
    bool heightPercent() const { return m_heightPercent; }
    /// (width, height), or the view box size when either is 0 or less.
    QSize size();
    /// The view box; the content bounds when none was set (computed once).
    QRectF viewBox();
    void setViewBox(const QRectF &viewBox) { m_viewBox = viewBox; }
    /// The viewport in user units as far as the root element tells it, computing nothing: the
    /// view box size, else width and height; empty when neither is known.
    QSizeF viewportSize() const;

    /// Replaces an earlier font of the same family.
    void addSvgFont(QSvgFont *font);
    QSvgFont *svgFont(const QString &family) const;
    /// Not owning: the tree owns its nodes.
    void addNamedNode(const QString &id, QSvgNode *node);
    QSvgNode *namedNode(const QString &id) const;
    void addNamedStyle(const QString &id, QSvgFillStyleProperty *style);
    QSvgFillStyleProperty *namedStyle(const QString &id) const;
    /// Drops the names of nodes about to be deleted.
    void forgetNamedNodes(const QSet<const QSvgNode *> &nodes);
    /// The bounds of the element of that id in its parent's user space; the picture's bounds
    /// when no element has it.
    QRectF boundsOnElement(const QString &id);
    bool elementExists(const QString &id) const { return m_namedNodes.contains(id); }
    /// The transforms of the element's ancestors, combined; the identity for an unknown id.
    QTransform matrixForElement(const QString &id) const;

    /// The topmost element with actions, enabled, under a device pixel of the last paint.
    QSvgNode *actionNodeAt(const QPoint &devicePoint) const;
    /// The topmost element with a tooltip under a device pixel of the last paint.
    QSvgNode *tooltipNodeAt(const QPoint &devicePoint) const;

    /// A nested `svg` runs on the clock of the picture around it (not owned, outlives it).
    void setEnclosingDocument(QSvgTinyDocument *document) { m_enclosing = document; }
    /// Marks the enclosing pictures animated too, so that their timer drives the nested one.
    void setAnimated(bool animated);
    bool isAnimated() const { return m_animated; }
    void setAnimationDuration(int milliseconds) { m_animationDuration = milliseconds; }
    int animationDuration() const { return m_animationDuration; }
    void setFramesPerSecond(int framesPerSecond) { m_framesPerSecond = framesPerSecond; }
    int framesPerSecond() const { return m_framesPerSecond; }
    /// The frame the clock stands at, counted at the frame rate and stopped at the end; 0
    /// without an animation.
    int currentFrame() const;
    /// Moves the clock to the frame; nothing without an animation.
    void setCurrentFrame(int frame);
    /// Starts the animation clock unless it runs; the first draw of an animated picture does
    /// this.
    void startAnimationClock();
    void restartAnimation();
    bool isAnimationClockStarted() const { return m_clockStarted; }
    /// Milliseconds since the clock started, read from the Clock seam's monotonic time (the time
    /// of day may jump); 0 before the start.
    /// During a draw, the time read when the draw began: all animations show one moment.
    qint64 animationElapsed() const;
    /// Moves the clock so that `milliseconds` have elapsed.
    void setAnimationElapsed(qint64 milliseconds);

    QSvgDrawStates &states() { return m_states; }

private:
    /// Brackets one draw; only an animated picture reads the clock.
    void beginFrame();
    void endFrame() { --m_frameDepth; }
    qint64 clockElapsed() const;
    static QSvgTinyDocument *loadBytes(const QByteArray &contents,
                                       const PictureResources &resources, int gzipLayers);
    /// Scales and moves the painter so that `source` (empty: the view box) fills `target`.
    void mapSourceToTarget(QPainter *painter, const QRectF &target,
                           const QRectF &source = QRectF());

    int m_width = -1;
    int m_height = -1;
    bool m_widthPercent = false;
    bool m_heightPercent = false;
    QRectF m_viewBox;
    QHash<QString, QSvgRefPtr<QSvgFont>> m_fonts;
    QHash<QString, QSvgNode *> m_namedNodes;
    QHash<QString, QSvgRefPtr<QSvgFillStyleProperty>> m_namedStyles;
    qint64 m_clockStartMs = 0; // monotonic
    bool m_clockStarted = false;
    qint64 m_frameElapsed = 0;
    int m_frameDepth = 0; // draws under way
    bool m_animated = false;
    int m_animationDuration = 0;
    int m_framesPerSecond = defaultFramesPerSecond;
    QSvgDrawStates m_states;
    QSvgTinyDocument *m_enclosing = nullptr;
};

} // namespace vsvg
