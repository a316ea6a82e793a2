// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>

class DemoNetwork;

/// The tag lists of the demo stations as the configuration program reads and enrols them: level,
/// flow and the two pumps of each station until an enrolment replaces them, kept while the demo
/// server runs.
class DemoKonfexTags
{
public:
    explicit DemoKonfexTags(const DemoNetwork &network);

    /// The station's tag lines as answer 120 carries them.
    QByteArray tagLines(quint16 station) const;
    /// Applies an enrolled tag list (message 161): its lines with a record number above 0 become
    /// the station's tags. Returns the payloads of the status answers (193) that report it.
    QList<QByteArray> enrol(quint16 station, const QByteArray &csvText, const QDateTime &now);

private:
    QByteArray defaultTags(quint16 station) const;

    const DemoNetwork &m_network;
    QMap<quint16, QByteArray> m_enrolled;
};
