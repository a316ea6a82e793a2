// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgtinydocument.h"

#include "core/clock.h"
#include "pictures/svg/engine/gzipinflate.h"
#include "pictures/svg/engine/logging.h"
#include "pictures/svg/engine/svgfactories.h"
#include "pictures/svg/engine/svgfillstyleproperty.h"
#include "pictures/svg/engine/svgfont.h"
#include "pictures/svg/engine/svghandler.h"
#include "pictures/svg/engine/svgtransformstyle.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace vsvg {

namespace {

constexpr double animationMillisecondsPerSecond = 1000;
// The two bytes a gzip stream starts with; the terminating zero lets startsWith() take them as a C
// string.
constexpr char gzipMagic[] = "\x1f\x8b";
constexpr double defaultMiterLimit = 4;

// Nothing is stroked until a style gives the pen a brush, but width, cap, join and miter limit are
// already in place for that moment. Shapes fill black by default.
void setDefaultPaint(QPainter *painter)
{
    QPen pen(Qt::NoBrush, 1, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    pen.setMiterLimit(defaultMiterLimit);
    painter->setPen(pen);
    painter->setBrush(Qt::black);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
}

// The name alone decides, without a look at the content.
bool isGzipFileName(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".svgz"), Qt::CaseInsensitive) ||
           fileName.endsWith(QLatin1String(".svg.gz"), Qt::CaseInsensitive);
}

// The document of a finished read, or null; a partial document is not kept.
QSvgTinyDocument *takeDocument(QSvgHandler &handler)
{
    // Owned from here on, so that a failed read deletes whatever the handler had built.
    std::unique_ptr<QSvgTinyDocument> document(handler.document());
    if (!handler.ok())
        return nullptr;
    document->setAnimationDuration(handler.animationDuration());
    return document.release();
}

// The action and tooltip hit tests: the node itself when it qualifies, else, for groups only,
// the topmost qualifying descendant.
template<typename Qualifies>
QSvgNode *findNodeAt(QSvgNode *node, const QPoint &point, const Qualifies &qualifies)
{
    // Ends the search for the whole subtree, so children of a hidden group are not asked.
    if (!node->isVisible() || node->displayMode() == QSvgNode::DisplayMode::None)
        return nullptr;
    // Tested before the children: a qualifying group that contains the point wins over its own
    // descendants.
    if (qualifies(node) && node->contains(point))
        return node;
    // Also guards the cast below. A nested document reports Kind::Document, so the search does not
    // enter it.
    if (node->kind() != QSvgNode::Kind::Group)
        return nullptr;
    const QList<QSvgNode *> &children = static_cast<QSvgStructureNode *>(node)->children();
    // Later children paint over earlier ones, so walking backwards meets the topmost first.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (QSvgNode *found = findNodeAt(*it, point, qualifies))
            return found;
    }
    return nullptr;
}

// Starts at the children because findNodeAt() descends into groups only and would stop at the
// document itself.
template<typename Qualifies>
QSvgNode *findTopmost(const QList<QSvgNode *> &children, const QPoint &point,
                      const Qualifies &qualifies)
{
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (QSvgNode *found = findNodeAt(*it, point, qualifies))
            return found;
    }
    return nullptr;
}

} // namespace

QSvgTinyDocument::QSvgTinyDocument()
    : QSvgStructureNode(nullptr)
{}

QSvgTinyDocument::~QSvgTinyDocument()
{
    // The tables go before the children: nothing in them is needed to delete a node.
    m_fonts.clear();
    m_namedNodes.clear();
    m_namedStyles.clear();
}

QSvgTinyDocument *QSvgTinyDocument::load(const QString &fileName, const PictureResources &resources)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSvg, "Cannot open file '%s', because: %s", qPrintable(fileName),
                  qPrintable(file.errorString()));
        return nullptr;
    }
    // A picture read from a file may name files of its own folder.
    PictureResources local = resources;
    // Set on the copy, so the caller's resources keep their own folder setting.
    local.setLocalFolder(QFileInfo(fileName).absolutePath());
    if (isGzipFileName(fileName)) {
        bool tooLarge = false;
        const QByteArray contents = inflateGzipData(&file, maximumInflatedSize, &tooLarge);
        // The layer just removed counts as the first, which leaves loadBytes() at most three more
        // of the four allowed.
        return tooLarge ? nullptr : loadBytes(contents, local, 1);
    }
    QSvgHandler handler(&file, local);
    if (QSvgTinyDocument *document = takeDocument(handler))
        return document;
    qCWarning(lcSvg, "Cannot read file '%s', because: %s (line %lld)", qPrintable(fileName),
              qPrintable(handler.errorString()), static_cast<long long>(handler.lineNumber()));
    return nullptr;
}

QSvgTinyDocument *QSvgTinyDocument::load(const QByteArray &contents,
                                         const PictureResources &resources)
{
    return loadBytes(contents, resources, 0);
}

QSvgTinyDocument *QSvgTinyDocument::load(QXmlStreamReader *reader,
                                         const PictureResources &resources)
{
    QSvgHandler handler(reader, resources);
    return takeDocument(handler);
}

QSvgTinyDocument *QSvgTinyDocument::loadBytes(const QByteArray &contents,
                                              const PictureResources &resources, int gzipLayers)
{
    // Ends the recursion: bytes without the gzip start are parsed as the picture itself.
    if (!contents.startsWith(gzipMagic)) {
        QSvgHandler handler(contents, resources);
        return takeDocument(handler);
    }
    // Checked before inflating, so a fifth layer is refused without being unpacked. The size limit
    // holds for one layer; this one bounds the recursion.
    if (gzipLayers >= maximumGzipLayers) {
        qCWarning(lcSvg, "Cannot read the picture: it has more than %d gzip layers",
                  maximumGzipLayers);
        return nullptr;
    }
    QBuffer buffer;
    buffer.setData(contents);
    bool tooLarge = false;
    const QByteArray inflated = inflateGzipData(&buffer, maximumInflatedSize, &tooLarge);
    return tooLarge ? nullptr : loadBytes(inflated, resources, gzipLayers + 1);
}

void QSvgTinyDocument::draw(QPainter *painter, QSvgDrawStates &)
{
    if (displayMode() == DisplayMode::None)
        return;
    // Each beginFrame() needs its endFrame(): a depth left above 0 would keep animationElapsed()
    // at the time of an old frame. The display test comes first so that its return leaves nothing
    // open.
    beginFrame();
    drawStyledChildren(painter, m_states);
    endFrame();
}

void QSvgTinyDocument::draw(QPainter *painter, const QRectF &bounds)
{
    if (displayMode() == DisplayMode::None)
        return;
    beginFrame();
    painter->save();
    // Done inside save() and restore(), so neither the mapping nor the default paint reaches the
    // caller's painter.
    mapSourceToTarget(painter, bounds);
    setDefaultPaint(painter);
    drawStyledChildren(painter, m_states);
    painter->restore();
    endFrame();
}

void QSvgTinyDocument::draw(QPainter *painter, const QString &id, const QRectF &bounds)
{
    QSvgNode *node = namedNode(id);
    if (!node) {
        qCDebug(lcSvg, "Couldn't find node %s. Skipping rendering.", qPrintable(id));
        return;
    }
    if (node->displayMode() == DisplayMode::None)
        return;
    beginFrame();
    painter->save();
    // Measured before any ancestor's style is applied to the painter.
    mapSourceToTarget(painter, bounds, node->cachedMappedBounds());
    // Kept so that the element can be drawn under the mapping alone, once the ancestors'
    // transforms have been applied along with their other styles.
    const QTransform mapping = painter->worldTransform();
    setDefaultPaint(painter);

    std::vector<QSvgNode *> ancestors;
    for (QSvgNode *ancestor = node->parent(); ancestor; ancestor = ancestor->parent())
        ancestors.push_back(ancestor);
    // The list runs from parent to root, so it is applied in reverse: the outermost style first,
    // with inner ones overriding it.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
        (*it)->applyStyleSet(painter, m_states);
    // The ancestors style the element, but their transforms do not move it.
    const QTransform styled = painter->worldTransform();
    painter->setWorldTransform(mapping);
    node->draw(painter, m_states);
    // The styles are reverted under the transform they left behind, innermost first, in the
    // opposite order to their application.
    painter->setWorldTransform(styled);
    for (QSvgNode *ancestor : ancestors)
        ancestor->revertStyleSet(painter, m_states);
    painter->restore();
    endFrame();
}

void QSvgTinyDocument::mapSourceToTarget(QPainter *painter, const QRectF &targetRect,
                                         const QRectF &sourceRect)
{
    QRectF target = targetRect;
    // A target without extent falls back to the device, and without a usable device to the
    // source's own size, which gives a scale of 1 unless that size is rounded.
    if (target.width() == 0 && target.height() == 0) {
        const QPaintDevice *device = painter->device();
        target = device ? QRectF(0, 0, device->width(), device->height()) : QRectF();
        if (target.width() == 0 && target.height() == 0)
            target =
                QRectF(QPointF(0, 0), sourceRect.isNull() ? QSizeF(size()) : sourceRect.size());
    }
    const QRectF source = sourceRect.isNull() ? viewBox() : sourceRect;
    // Equal rectangles need no mapping, and an empty source would lead to a division by zero
    // below.
    if (source == target || source.isEmpty())
        return;
    // Each axis takes its own scale: the aspect ratio is not kept.
    const double sx = target.width() / source.width();
    const double sy = target.height() / source.height();
    // The source's origin is scaled too and has to be taken off. Source (10, 10, 100 x 50) on
    // target (0, 0, 200 x 200) scales by 2 and 4, so its corner maps to (20, 40) and the painter
    // moves by (-20, -40). Moving before scaling keeps that offset in target units.
    const QRectF mapped = QTransform::fromScale(sx, sy).mapRect(source);
    painter->translate(target.x() - mapped.x(), target.y() - mapped.y());
    painter->scale(sx, sy);
}

void QSvgTinyDocument::setWidth(int length, bool percent)
{
    m_width = length;
    m_widthPercent = percent;
}

void QSvgTinyDocument::setHeight(int length, bool percent)
{
    m_height = length;
    m_heightPercent = percent;
}

QSize QSvgTinyDocument::size()
{
    // One missing length discards both: width 200 without a height, on a 100 x 50 view box, gives
    // 100 x 50.
    if (m_width <= 0 || m_height <= 0) {
        // A view box may be far larger than any picture; its size saturates like width does.
        const QSizeF box = viewBox().size();
        return {saturatedInt(std::round(box.width())), saturatedInt(std::round(box.height()))};
    }
    return {m_width, m_height};
}

QRectF QSvgTinyDocument::viewBox()
{
    // The measured bounds are stored as the view box, so later changes to the content do not alter
    // it. While they have no extent, each call measures again.
    if (m_viewBox.width() == 0 && m_viewBox.height() == 0)
        m_viewBox = cachedMappedBounds();
    return m_viewBox;
}

QSizeF QSvgTinyDocument::viewportSize() const
{
    if (!m_viewBox.isEmpty())
        return m_viewBox.size();
    // Percentages are shares of a surrounding viewport that is not known here, so they do not
    // count as a size.
    if (m_width > 0 && m_height > 0 && !m_widthPercent && !m_heightPercent)
        return QSizeF(m_width, m_height);
    return {};
}

void QSvgTinyDocument::addSvgFont(QSvgFont *font)
{
    // The table holds a counted reference, which keeps the font alive while it is listed.
    m_fonts.insert(font->familyName(), font);
}

QSvgFont *QSvgTinyDocument::svgFont(const QString &family) const
{
    // An unknown family yields null. The plain pointer carries no reference of its own, so it must
    // not outlive the font's other holders.
    return m_fonts.value(family).get();
}

void QSvgTinyDocument::addNamedNode(const QString &id, QSvgNode *node)
{
    // An id met twice names the later node. The pointer is plain, so forgetNamedNodes() has to run
    // before a named node is deleted.
    m_namedNodes.insert(id, node);
}

QSvgNode *QSvgTinyDocument::namedNode(const QString &id) const
{
    return m_namedNodes.value(id);
}

void QSvgTinyDocument::addNamedStyle(const QString &id, QSvgFillStyleProperty *style)
{
    m_namedStyles.insert(id, style);
}

QSvgFillStyleProperty *QSvgTinyDocument::namedStyle(const QString &id) const
{
    return m_namedStyles.value(id).get();
}

void QSvgTinyDocument::forgetNamedNodes(const QSet<const QSvgNode *> &nodes)
{
    // Searches by node, not by id, so every name of a node goes. erase() already returns the next
    // entry, hence the step only in the other branch.
    for (auto it = m_namedNodes.begin(); it != m_namedNodes.end();) {
        if (nodes.contains(it.value()))
            it = m_namedNodes.erase(it);
        else
            ++it;
    }
}

QRectF QSvgTinyDocument::boundsOnElement(const QString &id)
{
    QSvgNode *node = namedNode(id);
    return node ? node->cachedMappedBounds() : cachedMappedBounds();
}

QTransform QSvgTinyDocument::matrixForElement(const QString &id) const
{
    const QSvgNode *node = namedNode(id);
    if (!node) {
        qCDebug(lcSvg, "Couldn't find node %s. Skipping rendering.", qPrintable(id));
        return {};
    }
    QTransform matrix;
    // Starts at the parent, so the element's own transform is left out. Inner transforms act
    // first: with a parent scaling by 2 and a grandparent moving by 10, x = 3 becomes 6, then 16.
    for (const QSvgNode *ancestor = node->parent(); ancestor; ancestor = ancestor->parent()) {
        if (const QSvgTransformStyle *transform = ancestor->styleSet().transform.get())
            matrix *= transform->transform();
    }
    return matrix;
}

QSvgNode *QSvgTinyDocument::actionNodeAt(const QPoint &devicePoint) const
{
    // A disabled element does not block the point: the search goes on to what lies beneath it.
    return findTopmost(children(), devicePoint, [](const QSvgNode *node) {
        return node->hasActions() && node->isEnabled();
    });
}

QSvgNode *QSvgTinyDocument::tooltipNodeAt(const QPoint &devicePoint) const
{
    return findTopmost(children(), devicePoint,
                       [](const QSvgNode *node) { return node->hasTooltip(); });
}

void QSvgTinyDocument::startAnimationClock()
{
    if (!m_clockStarted)
        restartAnimation();
}

void QSvgTinyDocument::restartAnimation()
{
    m_clockStartMs = Clock::instance().monotonicMs();
    m_clockStarted = true;
}

int QSvgTinyDocument::currentFrame() const
{
    if (m_animationDuration <= 0 || m_framesPerSecond <= 0)
        return 0;
    // Stops at the last frame: 2000 ms at 30 frames per second stay at frame 60, even after 5000
    // ms. Fractions are cut off, so 1999 ms is still frame 59.
    const double elapsed = std::min<double>(animationElapsed(), m_animationDuration);
    return int(elapsed * m_framesPerSecond / animationMillisecondsPerSecond);
}

void QSvgTinyDocument::setCurrentFrame(int frame)
{
    if (m_animationDuration <= 0 || m_framesPerSecond <= 0)
        return;
    setAnimationElapsed(qint64(double(frame) * animationMillisecondsPerSecond / m_framesPerSecond));
}

void QSvgTinyDocument::setAnimated(bool animated)
{
    m_animated = animated;
    // Only true travels outwards, since the enclosing picture may have other animations. The
    // enclosing document must be set before this call for it to be reached.
    if (animated && m_enclosing)
        m_enclosing->setAnimated(true);
}

void QSvgTinyDocument::beginFrame()
{
    // The depth is counted before the other tests, so that endFrame() can lower it
    // unconditionally. Only the outermost draw reads the clock, and a nested document leaves that
    // to the enclosing one.
    if (m_frameDepth++ > 0 || !m_animated || m_enclosing)
        return;
    startAnimationClock();
    m_frameElapsed = clockElapsed();
}

qint64 QSvgTinyDocument::animationElapsed() const
{
    // Goes up to the outermost picture, so nested ones share its clock and its frozen frame time.
    if (m_enclosing)
        return m_enclosing->animationElapsed();
    return m_frameDepth > 0 ? m_frameElapsed : clockElapsed();
}

qint64 QSvgTinyDocument::clockElapsed() const
{
    return m_clockStarted ? Clock::instance().monotonicMs() - m_clockStartMs : 0;
}

void QSvgTinyDocument::setAnimationElapsed(qint64 milliseconds)
{
    // Back-dates the start, and the clock runs on from there: at 10000 with 500 ms elapsed, the
    // start becomes 9500. During an animated draw, the new time shows from the next frame on.
    m_clockStartMs = Clock::instance().monotonicMs() - milliseconds;
    m_clockStarted = true;
}

} // namespace vsvg
