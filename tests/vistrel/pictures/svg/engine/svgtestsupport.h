// Copyright (c) Vistrel developers
// Small helpers of the engine tests: styling nodes through the attribute layer, rendering a
// document into an image and reading its pixels.
#pragma once
#include "pictures/svg/engine/svgattributeset.h"
#include "pictures/svg/engine/svghandler.h"
#include "pictures/svg/engine/svgstructurenode.h"
#include "pictures/svg/engine/svgtinydocument.h"

#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QPolygonF>
#include <QStringList>
#include <QXmlStreamAttributes>

#include <initializer_list>
#include <utility>

namespace svgtest {

using Attributes = std::initializer_list<std::pair<const char *, const char *>>;

inline QXmlStreamAttributes xmlAttributes(Attributes attributes)
{
    QXmlStreamAttributes result;
    for (const auto &attribute : attributes)
        result.append(QString::fromUtf8(attribute.first), QString::fromUtf8(attribute.second));
    return result;
}

/// Applies presentation attributes to a node as the reader does.
inline void style(vsvg::QSvgNode *node, vsvg::QSvgHandler &handler, Attributes attributes)
{
    const QXmlStreamAttributes xml = xmlAttributes(attributes);
    const vsvg::QSvgAttributeSet set(xml, &handler);
    set.applyTo(node, &handler);
}

/// Makes a node under `parent` (a group or the document) and appends it there under the id.
template<typename Node, typename... Args>
Node *add(vsvg::QSvgStructureNode *parent, const QString &id, Args &&...args)
{
    auto *node = new Node(parent, std::forward<Args>(args)...);
    parent->appendChild(node, id);
    return node;
}

/// Makes a node under `parent`, appends it without an id and applies the presentation
/// attributes to it as the reader does.
template<typename Node, typename... Args>
Node *addStyled(vsvg::QSvgStructureNode *parent, vsvg::QSvgHandler &handler, Attributes attributes,
                Args &&...args)
{
    Node *node = add<Node>(parent, QString(), std::forward<Args>(args)...);
    style(node, handler, attributes);
    return node;
}

/// The pen and brush a document starts its drawing with.
inline void setDefaultPaint(QPainter &painter)
{
    QPen pen(Qt::NoBrush, 1, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    pen.setMiterLimit(4);
    painter.setPen(pen);
    painter.setBrush(Qt::black);
    painter.setRenderHint(QPainter::Antialiasing);
}

/// Draws the document once into a white image of that size, at scale 1.
inline QImage render(vsvg::QSvgTinyDocument &document, const QSize &size = QSize(200, 200))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    setDefaultPaint(painter);
    document.draw(&painter, document.states());
    return image;
}

/// Draws a renderer's picture (ours or QtSvg's) into a white image of that size.
template<typename Renderer>
QImage renderPicture(Renderer &renderer, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

/// Whether the pixel is within `tolerance` of the colour in every channel.
inline bool near(const QImage &image, int x, int y, const QColor &expected, int tolerance = 8)
{
    const QColor actual = image.pixelColor(x, y);
    return qAbs(actual.red() - expected.red()) <= tolerance
           && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

inline QPolygonF polygon(std::initializer_list<QPointF> points)
{
    return QPolygonF(QVector<QPointF>(points));
}

inline bool isWhite(const QImage &image, int x, int y)
{
    return near(image, x, y, Qt::white);
}

/// Collects the engine's warnings and debug lines while it lives.
class MessageLog
{
public:
    MessageLog()
    {
        s_current = this;
        QLoggingCategory::setFilterRules(QStringLiteral("pictures.svg.debug=true"));
        m_previous = qInstallMessageHandler(&MessageLog::collect);
    }
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;
    ~MessageLog()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        s_current = nullptr;
    }

    const QStringList &messages() const { return m_messages; }
    int count(const QString &message) const { return m_messages.count(message); }
    void clear() { m_messages.clear(); }

private:
    static void collect(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (s_current)
            s_current->m_messages.append(message);
    }

    static inline MessageLog *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_messages;
};

} // namespace svgtest
