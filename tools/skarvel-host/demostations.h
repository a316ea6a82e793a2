// Copyright (c) Vistrel developers
#pragma once
#include <skarvel/skarvel.h>

#include <QMap>
#include <QString>

/// The demo network's four pumping stations in their groups, keyed by number as the dashboard
/// expects: Gemaal Noorderpolder (1) and Gemaal Oosterkade (2) in "Polders|Noord", Gemaal
/// Zuiderdijk (3) in "Polders|Zuid", Rioolgemaal Havenweg (4) in "Riolering".
QMap<QString, Station> demoStations();

/// The deepest group of a station's path: the group name its report rows carry.
QString groupNameOf(const Station &station);
