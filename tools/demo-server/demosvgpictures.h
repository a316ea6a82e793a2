// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>

/// The live SVG pictures of the demo's stations, GEMAAL001.SVG to GEMAAL004.SVG: one design
/// whose "XXX" tags each station fills in, with the station files DG001.INI to DG004.INI and the
/// water board's logo. Each shows the basin level as a fill level, the pumps coloured and
/// described by their state, an alarm lamp that blinks while the station is in alarm, an
/// impeller turned by the flow, tooltips with live values, a button that starts pump 1 and one
/// that opens the TOF pump cellar. The colour and string tables are the TOF pictures' own.
class DemoSvgPictures
{
public:
    /// The files by upper-case name.
    static QMap<QString, QByteArray> files();
};
