// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

/// The demo's sub-stations and station links, as the configuration program's station window
/// reads and saves them: each station's DG ini rows ("|"-separated fields, ";" between rows)
/// and the stations it pumps to. Who pumps into a station is worked out from the others' links.
class DemoSubStations
{
public:
    DemoSubStations();

    /// The DG ini text of a station reference; empty for a station without sub-stations.
    QString dgIni(const QString &stationRef) const;
    /// Applies the changed rows ("key|six fields", ";"-separated); 1, or -1 when an entry does
    /// not read (nothing is changed then).
    int saveDgIni(const QString &stationRef, const QString &rows);

    /// "station;pumps to;pumped from", the last part the references of the stations that pump
    /// to this one and its own free text.
    QString link(int station) const;
    /// Keeps a saved description; 1, or -3 when it is not this station's.
    int saveLink(int station, const QString &description);

private:
    struct Link
    {
        QStringList pumpsTo; ///< references and free texts
        QString pumpedFromText;
    };

    QMap<QString, QStringList> m_rows;
    QMap<int, Link> m_links;
};
