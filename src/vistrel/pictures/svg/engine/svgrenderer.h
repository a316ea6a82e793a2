// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/pictureresources.h"

#include <QObject>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include <memory>

class QPainter;
class QTimer;
class QXmlStreamReader;

namespace vsvg {

class QSvgTinyDocument;

/// Loads one SVG picture (bytes, a file or a stream; gzip-compressed or not), drives its
/// animation and draws it, whole or one element by id, into any painter. Its document answers
/// the hit tests of the last paint. Pictures, picture objects and maps draw through it.
///
/// Images named "cache:<file>" are read through an image source: the renderer's own when one is
/// set before a load, else the default the program installs.
class QSvgRenderer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QRectF viewBox READ viewBox WRITE setViewBox)
    Q_PROPERTY(int framesPerSecond READ framesPerSecond WRITE setFramesPerSecond)
    Q_PROPERTY(int currentFrame READ currentFrame WRITE setCurrentFrame)

public:
    static constexpr int defaultFramesPerSecond = 30;

    explicit QSvgRenderer(QObject *parent = nullptr);
    QSvgRenderer(const QString &fileName, QObject *parent = nullptr);
    QSvgRenderer(const QByteArray &contents, QObject *parent = nullptr);
    QSvgRenderer(QXmlStreamReader *reader, QObject *parent = nullptr);
    ~QSvgRenderer() override;

    /// The source of "cache:" images for every renderer without one of its own.
    static void setDefaultImageSource(const ImageSource &source);
    /// This renderer's source of "cache:" images, for its next loads.
    void setImageSource(const ImageSource &source);

    /// The loaded document, or null; the renderer keeps it.
    QSvgTinyDocument *document() const { return m_document.get(); }
    bool isValid() const { return m_document != nullptr; }
    /// The picture's size in pixels; (-1, -1) without one.
    QSize defaultSize() const;
    QRect viewBoxRect() const;
    void setViewBoxRect(const QRect &viewBox);
    QRectF viewBox() const;
    void setViewBox(const QRectF &viewBox);
    bool isAnimated() const;
    int framesPerSecond() const { return m_framesPerSecond; }
    /// Kept for the next load; a negative rate is refused.
    void setFramesPerSecond(int framesPerSecond);
    int currentFrame() const;
    void setCurrentFrame(int frame);
    /// Milliseconds; 0 without a document.
    int animationDuration() const;
    QRectF boundsOnElement(const QString &id) const;
    bool elementExists(const QString &id) const;
    QTransform matrixForElement(const QString &id) const;

public slots:
    bool load(const QString &fileName);
    bool load(const QByteArray &contents);
    bool load(QXmlStreamReader *reader);
    void render(QPainter *painter);
    void render(QPainter *painter, const QRectF &bounds);
    void render(QPainter *painter, const QString &elementId, const QRectF &bounds = QRectF());

signals:
    /// After every load and on every animation tick.
    void repaintNeeded();

private:
    template<typename Source>
    bool loadDocument(const Source &source);
    PictureResources resources() const;

    std::unique_ptr<QSvgTinyDocument> m_document;
    QTimer *m_timer = nullptr; // made on the first animated load
    int m_framesPerSecond = defaultFramesPerSecond;
    ImageSource m_imageSource;
};

} // namespace vsvg
