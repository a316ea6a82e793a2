// Copyright (c) Vistrel developers
#pragma once
#include <QHash>
#include <QString>

/// Which stations changed on the server since the work area last built their windows: the
/// configuration tree raises a station's flag, the work area lowers it when it rebuilds. One set
/// for the whole program. Keys are station numbers as decimal text without leading zeros.
class StationRefreshFlags
{
public:
    /// The program's one set, made on first use and never deleted.
    static StationRefreshFlags *instance();

    /// False for a station never flagged; adds no entry.
    bool isSet(const QString &stationKey) const { return m_flags.value(stationKey, false); }
    void set(const QString &stationKey, bool changed) { m_flags.insert(stationKey, changed); }

private:
    StationRefreshFlags() = default;

    // Set for every station of each tree that is built: looked up by hash, not by order.
    QHash<QString, bool> m_flags;
};
