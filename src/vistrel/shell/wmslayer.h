// Copyright (c) Vistrel developers
#pragma once
#include "shell/wmsrecords.h"

#include <QGeoRectangle>
#include <QList>
#include <QStringList>

#include <memory>

class QDomElement;
class QDomNode;

/// One layer of a WMS capabilities document with its sub-layers, as its element says (nothing
/// is inherited from the parent layer). Copies share one record that nothing changes.
class WmsLayer
{
public:
    /// Reads a "Layer" element, its sub-layers to any depth.
    explicit WmsLayer(const QDomNode &node);

    QString abstract() const { return d->abstract; }
    WmsAttribution attribution() const { return d->attribution; }
    QList<WmsAuthorityUrl> authorityUrls() const { return d->authorityUrls; }
    QList<WmsBoundingBox> boundingBoxes() const { return d->boundingBoxes; }
    int cascaded() const { return d->cascaded; }
    QList<WmsResourceUrl> dataUrls() const { return d->dataUrls; }
    QList<WmsDimension> dimensions() const { return d->dimensions; }
    QList<WmsExtent> extents() const { return d->extents; }
    QList<WmsResourceUrl> featureListUrls() const { return d->featureListUrls; }
    int fixedHeight() const { return d->fixedHeight; }
    int fixedWidth() const { return d->fixedWidth; }
    QList<WmsIdentifier> identifiers() const { return d->identifiers; }
    QStringList keywords() const { return d->keywords; }
    QGeoRectangle latLonBoundingBox() const { return d->latLonBoundingBox; }
    QList<WmsLayer> layers() const { return d->layers; }
    QList<WmsMetadataUrl> metadataUrls() const { return d->metadataUrls; }
    QString name() const { return d->name; }
    bool noSubsets() const { return d->noSubsets; }
    bool opaque() const { return d->opaque; }
    bool queryable() const { return d->queryable; }
    QStringList srs() const { return d->srs; }
    QList<WmsStyle> styles() const { return d->styles; }
    QString title() const { return d->title; }

    /// The text of all text nodes below the node.
    static QString textOf(const QDomNode &node);
    /// "Format" text and "xlink:href" of the first such elements below the element.
    static WmsResourceUrl readResourceUrl(const QDomElement &element);
    /// As a resource URL, with "width" and "height".
    static WmsGraphicUrl readGraphicUrl(const QDomElement &element);
    /// The keyword elements whose text is not empty.
    static QStringList readKeywords(const QDomElement &list);

private:
    struct Record
    {
        QString abstract;
        WmsAttribution attribution;
        QList<WmsAuthorityUrl> authorityUrls;
        QList<WmsBoundingBox> boundingBoxes;
        int cascaded = 0;
        QList<WmsResourceUrl> dataUrls;
        QList<WmsDimension> dimensions;
        QList<WmsExtent> extents;
        QList<WmsResourceUrl> featureListUrls;
        int fixedHeight = 0;
        int fixedWidth = 0;
        QList<WmsIdentifier> identifiers;
        QStringList keywords;
        QGeoRectangle latLonBoundingBox;
        QList<WmsLayer> layers;
        QList<WmsMetadataUrl> metadataUrls;
        QString name;
        bool noSubsets = false;
        bool opaque = false;
        bool queryable = false;
        QStringList srs;
        QList<WmsStyle> styles;
        QString title;
    };
    static void readAttributes(const QDomElement &element, Record &record);
    static void readChild(const QDomElement &child, Record &record);

    std::shared_ptr<const Record> d;
};
