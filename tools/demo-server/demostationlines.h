// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QStringList>

class DemoNetwork;

/// The lines to the stations of the demo network, as the station tool bar drives them: the
/// connection request (COM.nnn.AVB, field 12) brings the line up (COM.nnn.STAT), a data
/// collection request (COM.nnn.HIST, field 22) fetches the history for a few steps and then
/// reports it collected, a disconnect or a reset drops all three.
class DemoStationLines
{
public:
    /// The history state while data is being fetched, and once it is collected.
    static constexpr int fetching = 10;
    static constexpr int collected = 9;
    /// The line state of a connected line.
    static constexpr int lineUp = 3;
    /// Steps (of the network's three seconds) a data collection lasts.
    static constexpr int fetchSteps = 3;

    explicit DemoStationLines(DemoNetwork &network);

    /// Carries out the station field setpoints ("L" and station × 10000 + field code, "|"
    /// and the value) among the items; the changes as `DemoNetwork::step` gives them.
    QStringList applySetpoints(const QStringList &items);
    /// Drops the station's line, as a reset of its connection asks.
    QStringList reset(int station);
    /// Moves the running data collections one step on.
    QStringList step();

private:
    QStringList request(int station, bool connect);
    QStringList collect(int station, bool start);

    DemoNetwork &m_network;
    QMap<int, int> m_fetchStepsLeft; ///< by station number
};
