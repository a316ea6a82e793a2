// Copyright (c) Vistrel developers
#include "shell/wmslayer.h"

#include <QDomElement>
#include <QDomNode>

#include <cmath>

namespace {
// Turns a layer element of the DOM into an unchanging record. The constructor fills a fresh record
// from the element's attributes, then from its direct children one at a time, and last publishes
// it as const, so copies of the layer can share it. A nested layer element runs the same
// constructor, which builds the tree by recursion. The static text, URL and keyword readers depend
// on no layer, so other readers of the document can call them too.
const QString hrefAttribute = QStringLiteral("xlink:href");

// Searches descendants at any depth, not just children, and takes the first in document order.
// With no match, item(0) is a null node and the result a null element, so callers can test isNull.
QDomElement firstBelow(const QDomElement &element, const QString &name)
{
    return element.elementsByTagName(name).item(0).toElement();
}

/// Absent or not a number: 0.
double decimal(const QDomElement &element, const QString &attribute)
{
    // The conversion uses the C locale whatever the user's settings: "1.5" reads as 1.5
    // everywhere, while "1,5" is no number and gives 0.
    return element.attribute(attribute).toDouble();
}

/// A flag written as a number: true when not 0; text that is no integer is false.
bool flag(const QString &text)
{
    return text.toInt() != 0;
}
} // namespace

// Walks the children in document order and descends into elements, so text split by inner elements
// or CDATA sections comes out joined, with nothing put between the pieces. Comments are skipped. A
// null node has no children and gives an empty string.
QString WmsLayer::textOf(const QDomNode &node)
{
    QString text;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isText() || child.isCDATASection())
            text += child.toCharacterData().data();
        else if (child.isElement())
            text += textOf(child);
    }
    return text;
}

// Both parts are looked up at any depth below the element and independently of each other, so one
// may be found while the other stays empty. The link is matched by its written name with the xlink
// prefix, not by namespace.
WmsResourceUrl WmsLayer::readResourceUrl(const QDomElement &element)
{
    WmsResourceUrl url;
    const QDomElement format = firstBelow(element, QStringLiteral("Format"));
    if (!format.isNull())
        url.format = textOf(format);
    const QDomElement resource = firstBelow(element, QStringLiteral("OnlineResource"));
    if (!resource.isNull())
        url.href = resource.attribute(hrefAttribute);
    return url;
}

WmsGraphicUrl WmsLayer::readGraphicUrl(const QDomElement &element)
{
    WmsGraphicUrl url;
    url.width = decimal(element, QStringLiteral("width"));
    url.height = decimal(element, QStringLiteral("height"));
    const WmsResourceUrl resource = readResourceUrl(element);
    url.href = resource.href;
    url.format = resource.format;
    return url;
}

// Goes by position, not by tag: each direct child element with text counts as a keyword, in
// document order and with duplicates kept.
QStringList WmsLayer::readKeywords(const QDomElement &list)
{
    QStringList keywords;
    for (QDomElement child = list.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString text = textOf(child);
        if (!text.isEmpty())
            keywords.append(text);
    }
    return keywords;
}

// A node that is no element converts to a null one, which has no attributes or children. The layer
// then holds the defaults of Record, and d is set all the same, as the getters need.
WmsLayer::WmsLayer(const QDomNode &node)
{
    auto record = std::make_shared<Record>();
    const QDomElement element = node.toElement();
    readAttributes(element, *record);
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        readChild(child, *record);
    // From here on the record is reachable just through a pointer to const. All filling must be
    // done before this line.
    d = std::move(record);
}

// Absent attributes leave the defaults of Record. One that is present but unreadable becomes 0 or
// false through the failed conversion.
void WmsLayer::readAttributes(const QDomElement &element, Record &record)
{
    const auto has = [&element](const char *name) {
        return element.hasAttribute(QLatin1String(name));
    };
    const auto text = [&element](const char *name) {
        return element.attribute(QLatin1String(name));
    };
    if (has("queryable"))
        record.queryable = flag(text("queryable"));
    if (has("cascaded"))
        record.cascaded = text("cascaded").toInt();
    if (has("noSubsets"))
        record.noSubsets = flag(text("noSubsets"));
    if (has("opaque"))
        record.opaque = flag(text("opaque"));
    // Read as a decimal and cut towards zero, so "256.0" and "256.9" both give 256; a direct
    // integer conversion would reject them and give 0.
    if (has("fixedWidth"))
        record.fixedWidth = int(std::trunc(text("fixedWidth").toDouble()));
    if (has("fixedHeight"))
        record.fixedHeight = int(std::trunc(text("fixedHeight").toDouble()));
}

// Picks the field by the exact, case-sensitive tag name and ignores unknown tags. List fields grow
// with each matching element, while for single fields such as the name or title a repeated element
// overwrites the earlier one.
void WmsLayer::readChild(const QDomElement &child, Record &record)
{
    const QString tag = child.tagName();
    const auto is = [&tag](const char *name) { return tag == QLatin1String(name); };
    if (is("Name")) {
        record.name = textOf(child);
    } else if (is("Title")) {
        record.title = textOf(child);
    } else if (is("Abstract")) {
        record.abstract = textOf(child);
    } else if (is("KeywordList")) {
        record.keywords += readKeywords(child);
    } else if (is("SRS")) {
        // Each element adds one entry with its whole text; a text naming several systems is not
        // split.
        record.srs.append(textOf(child));
    } else if (is("LatLonBoundingBox")) {
        // QGeoRectangle takes the top left and bottom right corners, and QGeoCoordinate takes
        // latitude before longitude, hence y before x. With minx -10, miny 40, maxx 5 and maxy 60
        // the corners are (60, -10) and (40, 5).
        record.latLonBoundingBox = QGeoRectangle(
            QGeoCoordinate(decimal(child, QStringLiteral("maxy")),
                           decimal(child, QStringLiteral("minx"))),
            QGeoCoordinate(decimal(child, QStringLiteral("miny")),
                           decimal(child, QStringLiteral("maxx"))));
    } else if (is("BoundingBox")) {
        WmsBoundingBox box;
        box.srs = child.attribute(QStringLiteral("SRS"));
        box.minx = decimal(child, QStringLiteral("minx"));
        box.miny = decimal(child, QStringLiteral("miny"));
        box.maxx = decimal(child, QStringLiteral("maxx"));
        box.maxy = decimal(child, QStringLiteral("maxy"));
        if (child.hasAttribute(QStringLiteral("resx")))
            box.resx = decimal(child, QStringLiteral("resx"));
        if (child.hasAttribute(QStringLiteral("resy")))
            box.resy = decimal(child, QStringLiteral("resy"));
        record.boundingBoxes.append(box);
    } else if (is("Dimension")) {
        // The braces fill the record by position. All its fields are strings, so a changed order
        // would still compile and put values in the wrong fields; the same holds for the other
        // brace-filled records below.
        record.dimensions.append({child.attribute(QStringLiteral("name")),
                                  child.attribute(QStringLiteral("units")),
                                  child.attribute(QStringLiteral("unitSymbol"))});
    } else if (is("Extent")) {
        record.extents.append({child.attribute(QStringLiteral("name")),
                               child.attribute(QStringLiteral("default")), textOf(child)});
    } else if (is("Attribution")) {
        // Looks at direct children here, not at any depth: the logo element has an OnlineResource
        // of its own, which a deeper search could return as the attribution's link.
        record.attribution.title = textOf(child.firstChildElement(QStringLiteral("Title")));
        record.attribution.href = child.firstChildElement(QStringLiteral("OnlineResource"))
                                      .attribute(hrefAttribute);
        const QDomElement logo = child.firstChildElement(QStringLiteral("LogoURL"));
        if (!logo.isNull())
            record.attribution.logo = readGraphicUrl(logo);
    } else if (is("AuthorityURL")) {
        record.authorityUrls.append({child.attribute(QStringLiteral("name")),
                                     child.firstChildElement(QStringLiteral("OnlineResource"))
                                         .attribute(hrefAttribute)});
    } else if (is("Identifier")) {
        // WMS 1.1.1 names the authority in the attribute "authority".
        record.identifiers.append({textOf(child), child.attribute(QStringLiteral("authority"))});
    } else if (is("MetadataURL")) {
        // The URL reader gives link and format; the type is an attribute of the element itself and
        // is added here.
        const WmsResourceUrl url = readResourceUrl(child);
        record.metadataUrls.append({url.href, url.format, child.attribute(QStringLiteral("type"))});
    } else if (is("DataURL")) {
        record.dataUrls.append(readResourceUrl(child));
    } else if (is("FeatureListURL")) {
        record.featureListUrls.append(readResourceUrl(child));
    } else if (is("Style")) {
        // Collected in a local value and appended after the loop, so the parts may come in any
        // order and missing ones stay empty.
        WmsStyle style;
        for (QDomElement part = child.firstChildElement(); !part.isNull();
             part = part.nextSiblingElement()) {
            const QString name = part.tagName();
            if (name == QLatin1String("Name"))
                style.name = textOf(part);
            else if (name == QLatin1String("Title"))
                style.title = textOf(part);
            else if (name == QLatin1String("Abstract"))
                style.abstract = textOf(part);
            else if (name == QLatin1String("LegendURL"))
                style.legendUrl = readGraphicUrl(part);
            else if (name == QLatin1String("StyleSheetURL"))
                style.styleSheetUrl = readResourceUrl(part);
            else if (name == QLatin1String("StyleURL"))
                style.styleUrl = readResourceUrl(part);
        }
        record.styles.append(style);
    } else if (is("Layer")) {
        // Recursion into the constructor: the sub-layer is complete, with its own sub-layers,
        // before it is appended. Siblings keep their document order.
        record.layers.append(WmsLayer(child));
    }
}
