// Copyright (c) Vistrel developers
#include "pictures/svg/embeddedsvgviewer.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "pictures/svg/engine/svgnode.h"
#include "pictures/svg/engine/svgrenderer.h"
#include "pictures/svg/engine/svgtinydocument.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {
constexpr int fullZoomPercent = 100;
constexpr double percent = 100.0;
constexpr int substituteOnly = 1;
// Past this many rectangles a repaint goes over their bounding rectangle.
constexpr int manyAreas = 32;

// The union of the areas. A region takes a rectangle below or to the right of all it holds
// at once, anything else by a merge through all its rectangles: added top to bottom and left
// to right, the areas cost no more than a list.
QRegion regionOf(QVector<QRect> areas)
{
    std::sort(areas.begin(), areas.end(), [](const QRect &a, const QRect &b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    QRegion region;
    for (const QRect &area : qAsConst(areas))
        region += area;
    return region;
}

QRect boundingRectOf(const QVector<QRect> &areas)
{
    QRect bounds;
    for (const QRect &area : areas)
        bounds |= area;
    return bounds;
}
} // namespace

EmbeddedSvgViewer::EmbeddedSvgViewer(QObject *owner, DBMemory *dataStore)
    : m_owner(owner)
    , m_dataStore(dataStore)
    , m_renderer(new vsvg::QSvgRenderer)
{
    // "cache:" images come from the window's own store, whichever store that is.
    if (dataStore) {
        m_renderer->setImageSource([dataStore](const QString &name) {
            QByteArray bytes;
            dataStore->readCachedFile(name, true, bytes);
            return bytes;
        });
    }
}

EmbeddedSvgViewer::~EmbeddedSvgViewer()
{
    delete m_renderer;
}

bool EmbeddedSvgViewer::load(const QByteArray &picture)
{
    m_movedNodes.clear();
    m_hoveredActionNode = nullptr;
    m_tooltipNode = nullptr;
    const bool loaded = m_renderer->load(picture);
    const QRect box = m_renderer->viewBoxRect();
    m_pictureWidth = box.width();
    m_pictureHeight = box.height();
    m_centre = QPointF(m_pictureWidth * 0.5, m_pictureHeight * 0.5);
    setZoom(fullZoomPercent);
    fitView();
    setMouseTracking(true);
    m_lastMoveMs = Clock::instance().monotonicMs();
    m_moveClockStarted = true;
    if (m_renderer->isAnimated())
        connect(m_renderer, &vsvg::QSvgRenderer::repaintNeeded, this,
                &EmbeddedSvgViewer::doUpdate, Qt::UniqueConnection);
    return loaded;
}

vsvg::QSvgNode *EmbeddedSvgViewer::nodeById(const QString &id) const
{
    vsvg::QSvgTinyDocument *document = m_renderer->document();
    return document ? document->namedNode(id) : nullptr;
}

void EmbeddedSvgViewer::fitView()
{
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    const double ratio = std::max(double(m_pictureWidth) / w, double(m_pictureHeight) / h);
    const double scale = m_zoom * ratio;
    m_viewWidth = w * scale;
    m_viewHeight = h * scale;
}

void EmbeddedSvgViewer::centreView()
{
    m_viewRect = QRectF(m_centre.x() - m_viewWidth / 2, m_centre.y() - m_viewHeight / 2,
                        m_viewWidth, m_viewHeight);
}

void EmbeddedSvgViewer::setZoom(int percentage)
{
    m_zoom = percentage / percent;
    fitView();
    centreView();
    QWidget::update();
}

void EmbeddedSvgViewer::doUpdate()
{
    QWidget::update();
}

void EmbeddedSvgViewer::repaintChanged(const QVector<QRect> &oldAreas,
                                       const QVector<ChangedNode> &nodes)
{
    m_movedNodes += nodes;
    // A node not drawn before (hidden until now) has no area yet: only a whole paint finds it.
    const bool unplaced = std::any_of(nodes.cbegin(), nodes.cend(),
                                      [](const ChangedNode &changed) { return !changed.placed; });
    if (unplaced)
        QWidget::update();
    else if (oldAreas.size() > manyAreas)
        // Each fill-level clip is intersected with the repainted area: over an area of many
        // rectangles that costs a pass over all of them per element, and merging thousands of
        // them into a region costs as much again. Everything is drawn anyway; the bounding
        // rectangle only lets more pixels through.
        QWidget::update(boundingRectOf(oldAreas));
    else if (!oldAreas.isEmpty())
        QWidget::update(regionOf(oldAreas));
}

void EmbeddedSvgViewer::paintEvent(QPaintEvent *event)
{
    const QRegion painted = event->region();
    QPainter painter(this);
    m_renderer->setViewBox(m_viewRect);
    m_renderer->render(&painter);
    painter.end();
    // A node that moved, turned or appeared drew where the old areas did not reach. One that
    // covers what it covered before drew inside the repainted old area.
    QRegion missed;
    for (const ChangedNode &changed : qAsConst(m_movedNodes)) {
        const QRect covered = changed.node->coveredDeviceRect().toAlignedRect();
        if (covered != changed.before)
            missed += QRegion(covered).subtracted(painted);
    }
    m_movedNodes.clear();
    if (!missed.isEmpty())
        QWidget::update(missed);
}

void EmbeddedSvgViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitView();
    centreView();
}

vsvg::QSvgNode *EmbeddedSvgViewer::actionNodeAt(const QPoint &position) const
{
    const vsvg::QSvgTinyDocument *document = m_renderer->document();
    return document ? document->actionNodeAt(position) : nullptr;
}

QString EmbeddedSvgViewer::tooltipText(const vsvg::QSvgNode *node) const
{
    if (!m_owner || !m_dataStore)
        return node->tooltipSource();
    return m_dataStore->evaluateExpression(node->tooltipSource(), substituteOnly);
}

void EmbeddedSvgViewer::mouseMoveEvent(QMouseEvent *event)
{
    const qint64 now = Clock::instance().monotonicMs();
    if (m_moveClockStarted && now - m_lastMoveMs <= moveThrottleMs)
        return;
    m_movePos = event->pos();
    const vsvg::QSvgTinyDocument *document = m_renderer->document();
    if (!document)
        return;
    if (const vsvg::QSvgNode *node = document->actionNodeAt(m_movePos)) {
        if (m_hoveredActionNode && m_hoveredActionNode != node)
            setCursor(Qt::ArrowCursor);
        m_hoveredActionNode = node;
        setCursor(Qt::PointingHandCursor);
    } else if (m_hoveredActionNode) {
        setCursor(Qt::ArrowCursor);
        m_hoveredActionNode = nullptr;
    }
    if (const vsvg::QSvgNode *tip = document->tooltipNodeAt(m_movePos)) {
        m_tooltipNode = tip;
        const QString text = tooltipText(tip);
        if (!text.isEmpty()) {
            m_shownTooltip = text;
            // Tag values are shown as they are, never read as markup.
            QToolTip::showText(event->globalPos(), QStringLiteral("<qt>") + text.toHtmlEscaped(),
                               this);
        }
    } else if (m_tooltipNode) {
        m_tooltipNode = nullptr;
        m_shownTooltip.clear();
        QToolTip::hideText();
    }
    m_lastMoveMs = now;
    m_moveClockStarted = true;
}

void EmbeddedSvgViewer::mousePressEvent(QMouseEvent *event)
{
    m_pressPos = event->pos();
    if (actionNodeAt(m_pressPos))
        setCursor(Qt::ClosedHandCursor);
}

void EmbeddedSvgViewer::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressPos = event->pos();
    const vsvg::QSvgNode *node = actionNodeAt(m_pressPos);
    if (!node)
        return;
    setCursor(Qt::PointingHandCursor);
    emit nodeClicked(node->id());
}
