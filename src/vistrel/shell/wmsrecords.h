// Copyright (c) Vistrel developers
#pragma once
#include <QString>

// The small value records of a WMS 1.1.1 capabilities document.

struct WmsResourceUrl
{
    QString href;
    QString format;
};

struct WmsGraphicUrl
{
    QString href;
    QString format;
    double width = 0;  ///< pixels
    double height = 0; ///< pixels
};

struct WmsAttribution
{
    QString title;
    QString href;
    WmsGraphicUrl logo;
};

struct WmsBoundingBox
{
    QString srs;
    double minx = 0;
    double miny = 0;
    double maxx = 0;
    double maxy = 0;
    // Resolution along x in the units of the box's reference system; 0 when the element does not
    // state it.
    double resx = 0;
    double resy = 0;
};

struct WmsDimension
{
    // WmsLayer fills this by position, so the order of the fields is part of the contract.
    QString name;
    QString units;
    QString unitSymbol;
};

struct WmsExtent
{
    QString name;
    QString defaultValue;
    QString value;
};

struct WmsAuthorityUrl
{
    QString name;
    QString href;
};

struct WmsIdentifier
{
    // The element's text comes first, then its authority attribute, in the order of the
    // initialiser in WmsLayer.
    QString value;
    QString authority;
};

struct WmsMetadataUrl
{
    // Link, format, type: filled by position.
    QString href;
    QString format;
    QString type;
};

struct WmsStyle
{
    QString name;
    QString title;
    QString abstract;
    WmsResourceUrl styleUrl;
    WmsResourceUrl styleSheetUrl;
    WmsGraphicUrl legendUrl;
};
