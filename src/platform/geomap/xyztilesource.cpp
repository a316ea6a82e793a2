// Copyright (c) Vistrel developers
#include "geomap/xyztilesource.h"

#include "geomap/logging.h"

namespace {
// Fills address templates with a tile's level, column and row. The constructor checks each
// template once and stores one of three forms: empty for offline tiles, this marker for an
// unusable template, or the trimmed template. For each key, address() picks the form by map type
// and acts on it without checking again.
const QString unusable = QStringLiteral("!");
} // namespace

// m_provider must be initialised before m_default, because checkedTemplate() reads it.
XyzTileSource::XyzTileSource(const QString &provider, const QString &defaultTemplate,
                             const QHash<int, QString> &templatesByType)
    : m_provider(provider)
    , m_default(checkedTemplate(defaultTemplate))
{
    for (auto it = templatesByType.cbegin(); it != templatesByType.cend(); ++it)
        m_byType.insert(it.key(), checkedTemplate(it.value()));
}

QString XyzTileSource::checkedTemplate(const QString &pattern) const
{
    const QString trimmed = pattern.trimmed();
    if (trimmed.isEmpty())
        return {};
    // The template is checked with sample numbers in place of the placeholders, as the
    // braces themselves are no valid address characters.
    QString sample = trimmed;
    sample.replace(QLatin1String("{z}"), QLatin1String("1"))
        .replace(QLatin1String("{x}"), QLatin1String("1"))
        .replace(QLatin1String("{y}"), QLatin1String("1"));
    if (serviceAddress(sample, {}, m_provider).isEmpty())
        return unusable;
    return trimmed;
}

GeoTileAddress XyzTileSource::address(const GeoTileKey &key) const
{
    // The default applies only to types without an entry; a type whose own template is empty or
    // unusable does not fall back to it.
    const QString pattern = m_byType.value(key.mapType, m_default);
    GeoTileAddress address;
    if (pattern.isEmpty()) {
        address.kind = GeoTileAddress::Kind::Offline;
        return address;
    }
    if (pattern == unusable)
        return address;
    QString filled = pattern;
    filled.replace(QLatin1String("{z}"), QString::number(key.zoom))
        .replace(QLatin1String("{x}"), QString::number(key.x))
        .replace(QLatin1String("{y}"), QString::number(key.y));
    address.kind = GeoTileAddress::Kind::Network;
    address.url = QUrl(filled);
    return address;
}
