// Copyright (c) Vistrel developers
#include "pictures/tof/tofhtml.h"

#include "host/pictureobjectowner.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

namespace {
// Shows a text file as formatted text inside the object's rectangle. Initialising fetches the file
// through the owning view and keeps it as HTML, converting plain text first; painting lays that
// HTML out anew each time. While there is no text, a plain rectangle in the current colours stands
// in for it.
constexpr int htmlFontSize = 2;

/// A document that loads nothing a text names: no images, style sheets or other files, local
/// or remote. Pictures come from the server; their texts only format.
class InertTextDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    // An empty result leaves the requested resource unloaded, whatever address the text gives.
    QVariant loadResource(int, const QUrl &) override { return {}; }
};
} // namespace

tofHtml::tofHtml(QObject *owner)
    : tofObject(owner)
{
    kind = HtmlKind;
    lineColor = QColor(0, 0, 0, 255);
    fillColor = defaultGrey;
}

QString tofHtml::textAsHtml(const QString &text)
{
    QString html = text;
    // Matching is case-sensitive, so only tags in capitals are converted: "<VET>a</VET>" followed
    // by a line break becomes "<b>a</b><BR>".
    static const std::pair<const char *, const char *> tags[] = {
        {"<VET>", "<b>"},      {"</VET>", "</b>"},      {"<GROOT>", "<BIG>"},
        {"</GROOT>", "</BIG>"}, {"<KLEIN>", "<SMALL>"}, {"</KLEIN>", "</SMALL>"},
        {"\n", "<BR>"}};
    for (const auto &tag : tags)
        html.replace(QLatin1String(tag.first), QLatin1String(tag.second), Qt::CaseSensitive);
    return html;
}

void tofHtml::initialize()
{
    // The view reads the cached file; the model does not know the view's class.
    const auto *view = qobject_cast<PictureObjectOwner *>(owner.data());
    QString text;
    // If the read fails, the previous text stays. The lookup uses the name in capitals, while the
    // ending below is tested in either case.
    if (!view || !view->readTextFile(fileName.toUpper(), &text))
        return;
    html = fileName.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) ? textAsHtml(text)
                                                                           : text;
}

void tofHtml::copyFrom(const tofHtml &other)
{
    copyCommonFields(other);
    html = other.html;
}

void tofHtml::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!visibleState)
        return;
    QColor line;
    QColor fill;
    currentColors(line, fill);
    const QRect area = integerRect();
    painter->save();
    if (html.isEmpty()) {
        Qt::PenStyle penStyle = Qt::SolidLine;
        Qt::BrushStyle brushStyle = Qt::SolidPattern;
        penAndBrushStyle(penStyle, brushStyle);
        painter->setPen(QPen(line, std::max(1, lineWidth), penStyle));
        painter->setBrush(QBrush(fill, brushStyle));
        painter->drawRect(area);
        painter->restore();
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Rebuilding the colour from its three parts drops any transparency, so the background is
    // opaque.
    painter->fillRect(area, QColor(fill.red(), fill.green(), fill.blue()));
    InertTextDocument document;
    document.setDocumentMargin(0);
    // The text is inserted last, so a "%1" inside it is not taken for a placeholder.
    document.setHtml(QStringLiteral("<font face=\"%1\" size=%2>%3</font>")
                         .arg(fontName.toHtmlEscaped())
                         .arg(htmlFontSize)
                         .arg(html));
    document.setTextWidth(area.width());
    painter->translate(area.topLeft());
    // The clip is in the shifted coordinates, so it must follow the translation; text taller than
    // the rectangle is cut off.
    painter->setClipRect(QRect(QPoint(0, 0), area.size()));
    document.drawContents(painter, QRectF(QPointF(0, 0), QSizeF(area.size())));
    painter->restore();
}
