// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgrenderer.h"

#include "pictures/svg/engine/logging.h"
#include "pictures/svg/engine/svgfactories.h"
#include "pictures/svg/engine/svgtinydocument.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vsvg {

namespace {

// Loads a picture into a document, runs a timer while that document animates, and forwards drawing
// and queries to it. The load() overloads and the loading constructors all end in loadDocument(),
// which replaces the document, sets the timer and announces a repaint. Calls made without a
// document do nothing or return a neutral value, so callers need no check of their own.
constexpr int timerMillisecondsPerSecond = 1000;

// The static is built on first use, so it is ready even when another static object's constructor
// asks for it. The reference lets setDefaultImageSource() replace the one shared value.
ImageSource &defaultImageSource()
{
    static ImageSource source;
    return source;
}

} // namespace

QSvgRenderer::QSvgRenderer(QObject *parent)
    : QObject(parent)
{}

QSvgRenderer::QSvgRenderer(const QString &fileName, QObject *parent)
    : QObject(parent)
{
    load(fileName);
}

QSvgRenderer::QSvgRenderer(const QByteArray &contents, QObject *parent)
    : QObject(parent)
{
    load(contents);
}

QSvgRenderer::QSvgRenderer(QXmlStreamReader *reader, QObject *parent)
    : QObject(parent)
{
    load(reader);
}

QSvgRenderer::~QSvgRenderer() = default;

void QSvgRenderer::setDefaultImageSource(const ImageSource &source)
{
    defaultImageSource() = source;
}

void QSvgRenderer::setImageSource(const ImageSource &source)
{
    m_imageSource = source;
}

// Called once per load, so changing either source later affects the next load and not the document
// already held.
PictureResources QSvgRenderer::resources() const
{
    PictureResources resources;
    resources.setImageSource(m_imageSource ? m_imageSource : defaultImageSource());
    return resources;
}

bool QSvgRenderer::load(const QString &fileName)
{
    return loadDocument(fileName);
}

bool QSvgRenderer::load(const QByteArray &contents)
{
    return loadDocument(contents);
}

bool QSvgRenderer::load(QXmlStreamReader *reader)
{
    return loadDocument(reader);
}

template<typename Source>
bool QSvgRenderer::loadDocument(const Source &source)
{
    // A failed load leaves no document: the old one goes first.
    m_document.reset();
    // resources() is evaluated here, which is why setImageSource() has to come before the load. A
    // null result leaves m_document empty and makes the load report false.
    m_document.reset(QSvgTinyDocument::load(source, resources()));
    // An animation of no length never changes the picture: no timer for it.
    const bool animates = m_document && m_document->isAnimated() &&
                          m_document->animationDuration() > 0 && m_framesPerSecond > 0;
    if (animates) {
        m_document->setFramesPerSecond(m_framesPerSecond);
        if (!m_timer) {
            // The timer is made and connected once, then reused. Connecting on every load would
            // emit repaintNeeded() several times per tick.
            m_timer = new QTimer(this);
            connect(m_timer, &QTimer::timeout, this, &QSvgRenderer::repaintNeeded);
        }
        // Integer division sets the interval: 30 frames give 33 ms. Above 1000 frames it would
        // give 0, so 1 ms is the floor. The rate cannot be zero here, because animates requires it
        // to be positive.
        m_timer->start(std::max(1, timerMillisecondsPerSecond / m_framesPerSecond));
    } else if (m_timer) {
        // A timer left from an earlier animated picture would otherwise keep asking for repaints
        // of a still or failed one.
        m_timer->stop();
    }
    // Emitted after a failed load too, so that views stop showing the picture that was just
    // dropped.
    emit repaintNeeded();
    return m_document != nullptr;
}

void QSvgRenderer::render(QPainter *painter)
{
    render(painter, QRectF());
}

void QSvgRenderer::render(QPainter *painter, const QRectF &bounds)
{
    // A null painter is tolerated like a missing document: nothing is drawn.
    if (m_document && painter)
        m_document->draw(painter, bounds);
}

void QSvgRenderer::render(QPainter *painter, const QString &elementId, const QRectF &bounds)
{
    if (m_document && painter)
        m_document->draw(painter, elementId, bounds);
}

QSize QSvgRenderer::defaultSize() const
{
    return m_document ? m_document->size() : QSize(-1, -1);
}

QRect QSvgRenderer::viewBoxRect() const
{
    if (!m_document)
        return {};
    const QRectF box = m_document->viewBox();
    // Rounded as QRectF does it while the corners fit an int, saturated beyond.
    constexpr double largest = std::numeric_limits<int>::max() / 2;
    // With both corners below half the int range, their difference fits an int as well: corners
    // near -1073741823 and 1073741823 are under 2147483647 apart. NaN fails the comparison and so
    // takes the saturating path.
    const auto fits = [](double value) { return std::abs(value) < largest; };
    if (fits(box.left()) && fits(box.top()) && fits(box.right()) && fits(box.bottom()))
        return box.toRect();
    return {saturatedInt(box.x()), saturatedInt(box.y()), saturatedInt(box.width()),
            saturatedInt(box.height())};
}

void QSvgRenderer::setViewBoxRect(const QRect &viewBox)
{
    // Without a document the box is dropped, not kept for the next load.
    if (m_document)
        m_document->setViewBox(viewBox);
}

QRectF QSvgRenderer::viewBox() const
{
    return m_document ? m_document->viewBox() : QRectF();
}

void QSvgRenderer::setViewBox(const QRectF &viewBox)
{
    if (m_document)
        m_document->setViewBox(viewBox);
}

bool QSvgRenderer::isAnimated() const
{
    return m_document && m_document->isAnimated();
}

void QSvgRenderer::setFramesPerSecond(int framesPerSecond)
{
    if (framesPerSecond < 0) {
        qCWarning(lcSvg, "QSvgRenderer::setFramesPerSecond: Cannot set negative value %d",
                  framesPerSecond);
        return;
    }
    // Zero is accepted and leaves the next load without a timer. A timer already running keeps its
    // interval.
    m_framesPerSecond = framesPerSecond;
}

int QSvgRenderer::currentFrame() const
{
    return m_document ? m_document->currentFrame() : 0;
}

void QSvgRenderer::setCurrentFrame(int frame)
{
    if (m_document)
        m_document->setCurrentFrame(frame);
}

int QSvgRenderer::animationDuration() const
{
    return m_document ? m_document->animationDuration() : 0;
}

QRectF QSvgRenderer::boundsOnElement(const QString &id) const
{
    return m_document ? m_document->boundsOnElement(id) : QRectF();
}

bool QSvgRenderer::elementExists(const QString &id) const
{
    return m_document && m_document->elementExists(id);
}

QTransform QSvgRenderer::matrixForElement(const QString &id) const
{
    return m_document ? m_document->matrixForElement(id) : QTransform();
}

} // namespace vsvg
