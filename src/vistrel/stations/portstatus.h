// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>

/// The state of one communication port of the server's communicator, read from the value of
/// the port's tag: fields separated by ";" — occupied marker, station number, state number,
/// history marker, (unused), description. Missing fields are empty, missing numbers 0.
class PortStatus
{
public:
    explicit PortStatus(const QString &value);

    /// "Free", "Occupied", "Connecting", "Actualise", "Connection", "Disconnecting" or
    /// "Historical", translated.
    QString stateText() const;
    /// Every text `stateText` can give, translated.
    static QStringList stateTexts();
    /// The station the port is busy with in three digits; empty for none.
    QString stationText() const;
    const QString &description() const { return m_description; }

private:
    int m_fieldCount = 0;
    QString m_occupied;
    int m_station = 0;
    int m_state = 0;
    int m_history = 0;
    QString m_description;
};
