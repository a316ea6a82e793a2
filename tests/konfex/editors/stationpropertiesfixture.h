// Copyright (c) Vistrel developers
// The station properties dialog's lists and the station editor it steps through.
#pragma once
#include "editorhostdouble.h"

#include "data/dbmemory.h"
#include "editors/configstationeditor.h"
#include "records/stationconfiguration.h"

#include <QMap>
#include <QStringList>

#include <memory>

namespace stationpropertiesfixture {

inline const QMap<QString, QStringList> propertyTemplates{
    {QStringLiteral("ALPHA"), {QStringLiteral("PUMP"), QStringLiteral("GEMAAL")}},
    {QStringLiteral("CSV"), {QStringLiteral("STD")}}};
inline const QStringList propertyGroups{QStringLiteral("Main"), QStringLiteral("Polders")};

inline StationConfiguration alphaStation(int id, const QString &name)
{
    StationConfiguration station;
    station.setId(id);
    station.setName(name);
    station.setProtocol("ALPHA");
    station.setScadaId(std::to_string(id));
    return station;
}

/// The station editor over a store of stations 1 "Een" and 2 "Twee".
struct TwoStationEditor
{
    TwoStationEditor()
    {
        store.setConfigStation(1, alphaStation(1, QStringLiteral("Een")));
        store.setConfigStation(2, alphaStation(2, QStringLiteral("Twee")));
        editor = std::make_unique<konfex::ConfigStationEditor>(&host, &store);
    }

    EditorHostDouble host;
    konfex::DBMemory store;
    std::unique_ptr<konfex::ConfigStationEditor> editor;
};

} // namespace stationpropertiesfixture
