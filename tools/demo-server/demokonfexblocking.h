// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>

class DemoNetwork;

/// The alarm-blocking rules of the demo network as the configuration program reads and saves
/// them: station 1 blocks itself on a high level, station 2 raises an alarm and blocks station 3.
/// Saves replace rules by number and remove those sent without station, while the server runs.
class DemoKonfexBlocking
{
public:
    explicit DemoKonfexBlocking(const DemoNetwork &network);

    /// The rules as answer 299 carries them: their text forms joined by ";".
    QByteArray rules() const;
    /// Applies a save (message 300); false when a rule is not a rule's text form, and then
    /// nothing changes.
    bool save(const QByteArray &text);

private:
    QMap<int, QString> m_rules;
};
