// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geotilesource.h"

#include <QHash>

/// Tiles of a slippy-map server: an address template per map type in which {z}, {x} and {y}
/// stand for the level, the column and the row. A map type without a template of its own takes
/// the default one; an empty template draws offline tiles.
class XyzTileSource : public GeoTileSource
{
public:
    XyzTileSource(const QString &provider, const QString &defaultTemplate,
                  const QHash<int, QString> &templatesByType = {});

    GeoTileAddress address(const GeoTileKey &key) const override;

private:
    /// Empty: offline tiles; "!": an unusable template, no tiles.
    QString checkedTemplate(const QString &pattern) const;

    QString m_provider;
    QString m_default;
    QHash<int, QString> m_byType;
};
