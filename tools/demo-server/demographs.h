// Copyright (c) Vistrel developers
#pragma once
#include "demonetwork.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

/// The graph configurations the demo server keeps by name while it runs: each station's graph
/// ("GRAPHMODULE 001" ...) and its shared default trend ("*001_Default trend" ...) from the
/// start, and every graph a display saves.
class DemoGraphs
{
public:
    explicit DemoGraphs(const DemoNetwork &network);

    /// The configuration text (Latin-1, not packed); empty for a name never stored.
    QByteArray text(const QString &name) const { return m_graphs.value(name); }
    /// Stores a graph; false for an empty name.
    bool store(const QString &name, const QByteArray &text);
    /// Forgets a graph, as the station tree deletes it; false for a name never stored.
    bool remove(const QString &name) { return m_graphs.remove(name) > 0; }
    /// The names of the shared graphs (those beginning with "*"), as answer 315 lists them.
    QStringList sharedNames() const;

    /// The shared default trend of a station.
    static QString defaultTrendName(int station);

private:
    QMap<QString, QByteArray> m_graphs;
};
