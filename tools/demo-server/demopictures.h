// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>

/// The TOF pictures of the demo network and the files they name: the pump cellar of station 2
/// (POMPKELDER.TOF) with its colour tables, its string table and the station's ini file.
/// The picture shows the basin whose level follows the station's level tag, the pumps coloured
/// by their state, value texts, an alarm lamp that blinks while the station is in alarm, a
/// button that starts pump 1 and, to the right, its instruments: a gauge of the basin level, a
/// meter of the flow, a drawing of the station (GEMAAL.SVG) and a mini trend chart of the last
/// two hours of level and flow. Dials follow their fill source as a filled shape does and read
/// their settings from action entries ("KEY==value"); the trend lines name their tag by its
/// reference (5: 002.NIVEAU, 6: 002.DEBIET). The pictures are files in the demo's resources.
class DemoPictures
{
public:
    DemoPictures();

    /// The file under its upper-case name; empty when the demo has none. A picture asked for by
    /// its tree path ("G001_POLDERS|...|POMPKELDER.TOF") is found by its last part.
    QByteArray file(const QString &name) const
    {
        return m_files.value(name.section(QLatin1Char('|'), -1).toUpper());
    }

private:
    QMap<QString, QByteArray> m_files;
};
