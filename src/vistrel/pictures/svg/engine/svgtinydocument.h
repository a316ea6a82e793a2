// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgdrawstates.h"
#include "pictures/svg/engine/svgrefcounted.h"
#include "pictures/svg/engine/svgstructurenode.h"

#include <QDateTime>
#include <QHash>
#include <QSize>

#include <memory>
#include <vector>

namespace vsvg {

class QSvgFillStyleProperty;
class QSvgFont;

/// The root node of a picture and its document-wide data: size and view box, the nodes and
/// paint servers named by id, the SVG fonts and the animation clock.
class QSvgTinyDocument : public QSvgStructureNode
{
public:
    static constexpr int defaultFramesPerSecond = 30;

    QSvgTinyDocument();
    ~QSvgTinyDocument() override;

    /// Draws the children with the document's own draw states.
    void draw(QPainter *painter, QSvgDrawStates &states) override;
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

    /// Replaces an earlier font of the same family.
    void addSvgFont(QSvgFont *font);
    QSvgFont *svgFont(const QString &family) const;
    /// Not owning: the tree owns its nodes.
    void addNamedNode(const QString &id, QSvgNode *node);
    QSvgNode *namedNode(const QString &id) const;
    void addNamedStyle(const QString &id, QSvgFillStyleProperty *style);
    QSvgFillStyleProperty *namedStyle(const QString &id) const;
    /// Keeps a subtree that could not be hung into the tree alive as long as the document,
    /// since the names of its nodes may already be registered.
    void keepDetachedNode(QSvgNode *node);

    void setAnimated(bool animated) { m_animated = animated; }
    bool isAnimated() const { return m_animated; }
    void setAnimationDuration(int milliseconds) { m_animationDuration = milliseconds; }
    int animationDuration() const { return m_animationDuration; }
    void setFramesPerSecond(int framesPerSecond) { m_framesPerSecond = framesPerSecond; }
    int framesPerSecond() const { return m_framesPerSecond; }
    /// Starts the animation clock unless it runs; the first draw does this.
    void startAnimationClock();
    void restartAnimation();
    bool isAnimationClockStarted() const { return m_clockStart.isValid(); }
    /// Milliseconds since the clock started, read from the Clock seam; 0 before the start.
    qint64 animationElapsed() const;
    /// Moves the clock so that `milliseconds` have elapsed.
    void setAnimationElapsed(qint64 milliseconds);

    QSvgDrawStates &states() { return m_states; }

private:
    int m_width = -1;
    int m_height = -1;
    bool m_widthPercent = false;
    bool m_heightPercent = false;
    QRectF m_viewBox;
    QHash<QString, QSvgRefPtr<QSvgFont>> m_fonts;
    QHash<QString, QSvgNode *> m_namedNodes;
    QHash<QString, QSvgRefPtr<QSvgFillStyleProperty>> m_namedStyles;
    std::vector<std::unique_ptr<QSvgNode>> m_detachedNodes;
    QDateTime m_clockStart;
    bool m_animated = false;
    int m_animationDuration = 0;
    int m_framesPerSecond = defaultFramesPerSecond;
    QSvgDrawStates m_states;
};

} // namespace vsvg
