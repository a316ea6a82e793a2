// Copyright (c) Vistrel developers
#pragma once
#include <QString>

class StationEntry;

/// The texts by which module windows name their station in titles and filters. A station is
/// absent when its entry has no name.
namespace stationtitle {

/// The reference number in three digits, a blank and the name: the station preset of the list
/// windows; "000 " for an absent station.
QString filterText(const StationEntry &station);
/// `prefix` followed by the station's name; the prefix alone for an absent station.
QString withName(const QString &prefix, const StationEntry &station);
/// "012 - NOORD [pomp]": the reference number in three digits, the name in upper case and the
/// plain title before its first "." in lower case. An absent station shows as 000 - UNKNOWN.
QString pictureTitle(const StationEntry &station, const QString &plainTitle);

} // namespace stationtitle
