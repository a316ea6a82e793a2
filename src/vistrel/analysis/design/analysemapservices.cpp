// Copyright (c) Vistrel developers
#include "analysis/design/analysemapservices.h"

#include "geomap/geoserviceprovider.h"

namespace {
// Routes requests for map services through one replaceable registry: instance() gives the
// installed one, or a built-in default that asks GeoServiceProvider directly.
AnalyseMapServices *installedServices = nullptr;
} // namespace

AnalyseMapServices::~AnalyseMapServices() = default;

QStringList AnalyseMapServices::availableServiceProviders() const
{
    return GeoServiceProvider::availableServiceProviders();
}

GeoServiceProvider *AnalyseMapServices::create(const QString &name, const Parameters &parameters,
                                               QObject *parent)
{
    return new GeoServiceProvider(name, parameters, parent);
}

AnalyseMapServices &AnalyseMapServices::instance()
{
    static AnalyseMapServices platform;
    return installedServices ? *installedServices : platform;
}

void AnalyseMapServices::install(AnalyseMapServices *services)
{
    // The bare pointer is kept, so install nullptr before the registry it points to is destroyed.
    installedServices = services;
}
