// Copyright (c) Vistrel developers
#pragma once
#include <QPointer>
#include <QRectF>
#include <QRegion>
#include <QVector>
#include <QWidget>

class DBMemory;

namespace vsvg {
class QSvgNode;
class QSvgRenderer;
} // namespace vsvg

/// The view of one live SVG picture inside its picture window: the picture's view box scaled
/// onto the whole widget around the picture's middle, a pointing hand over elements with
/// actions, live tooltips over elements with a tooltip source, and `nodeClicked` for a
/// released click on an element with actions. It repaints only what the window reports changed.
class EmbeddedSvgViewer : public QWidget
{
    Q_OBJECT
public:
    /// Mouse moves closer together than this are ignored (milliseconds).
    static constexpr qint64 moveThrottleMs = 50;

    /// `owner` is the picture window; tooltips read the tag values of `dataStore` (without
    /// either, the tooltip source is shown as it is).
    EmbeddedSvgViewer(QObject *owner, DBMemory *dataStore);
    ~EmbeddedSvgViewer() override;

    /// Loads the picture; false when the bytes hold none (the view is then empty).
    bool load(const QByteArray &picture);
    vsvg::QSvgRenderer *renderer() const { return m_renderer; }
    /// The document's node of that id; null without a document or such a node.
    vsvg::QSvgNode *nodeById(const QString &id) const;

    /// The part of the picture shown, in picture units.
    QRectF viewRect() const { return m_viewRect; }
    /// Picture units per widget pixel: the larger of the two axes' ratios, times the zoom.
    void fitView();

    /// A node whose shape changed since the last paint, with the area it covered at that paint
    /// (device pixels); `placed` is false for a node that had covered none.
    struct ChangedNode
    {
        const vsvg::QSvgNode *node = nullptr;
        QRect before;
        bool placed = false;
    };
    /// Repaints `oldAreas` (device pixels) and, once that paint has moved the nodes, also
    /// where they drew anew outside them.
    void repaintChanged(const QVector<QRect> &oldAreas, const QVector<ChangedNode> &nodes);
    /// The tooltip text shown at the last processed move; empty when none.
    QString shownTooltip() const { return m_shownTooltip; }

signals:
    /// An element with actions was clicked (its id); the picture window runs them.
    void nodeClicked(const QString &nodeId);

public slots:
    void setZoom(int percent);
    void doUpdate();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void centreView();
    vsvg::QSvgNode *actionNodeAt(const QPoint &position) const;
    QString tooltipText(const vsvg::QSvgNode *node) const;

    QPointer<QObject> m_owner;
    DBMemory *m_dataStore;
    vsvg::QSvgRenderer *m_renderer;
    int m_pictureWidth = -1;
    int m_pictureHeight = -1;
    double m_zoom = 1.0;
    QRectF m_viewRect;
    double m_viewWidth = -1.0;
    double m_viewHeight = -1.0;
    QPointF m_centre;
    QPoint m_pressPos;
    QPoint m_movePos;
    qint64 m_lastMoveMs = 0; ///< Clock seam, monotonic
    bool m_moveClockStarted = false;
    /// Compared only, never followed: the document may have changed since.
    const vsvg::QSvgNode *m_hoveredActionNode = nullptr;
    const vsvg::QSvgNode *m_tooltipNode = nullptr;
    QString m_shownTooltip;
    /// Nodes whose shape changed since the last paint, each with the area it covered then.
    QVector<ChangedNode> m_movedNodes;
};
