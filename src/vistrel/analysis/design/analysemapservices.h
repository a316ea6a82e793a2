// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class GeoServiceProvider;
class QObject;

/// Where the analysis designer finds its map services: the platform's list and providers by
/// name. Tests install their own registry to list and record what the designer asks for.
class AnalyseMapServices
{
public:
    using Parameters = QMap<QString, QVariant>;

    virtual ~AnalyseMapServices();
    virtual QStringList availableServiceProviders() const;
    virtual GeoServiceProvider *create(const QString &name, const Parameters &parameters,
                                       QObject *parent);

    static AnalyseMapServices &instance();
    /// Installs a registry (not owned); nullptr restores the platform's.
    static void install(AnalyseMapServices *services);
};
