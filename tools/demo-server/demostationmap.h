// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>

class DemoNetwork;

/// The stations on the demo's map: the map information (answer 119) names a small map picture
/// for Gemaal Oosterkade (its basin, pump 1 and an alarm lamp that blinks while the station is
/// in alarm) and one data group beside it; the other stations have no map picture and show as
/// status markers.
namespace demostationmap {

/// The file name of the map picture, as the map information names it.
constexpr char pictureName[] = "OKDKAART";

/// Answer 119 before packing: "key|picture" per station, data groups after the picture.
QByteArray mapInfo(const DemoNetwork &network);
/// Answer 358 before packing (a server of the DLL kind): the station types
/// "name|label|information|picture|station keys..." joined by ";". The stations in the group
/// "Polders" are polder pumping stations, the others sewage pumping stations; both types show
/// the small map picture on the map's "Station types" layer.
QByteArray stationTypes(const DemoNetwork &network);
/// The map's own files by upper-case name; the colour tables it names are the pump cellar's.
QMap<QString, QByteArray> files();

} // namespace demostationmap
