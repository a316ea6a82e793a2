// Copyright (c) Vistrel developers
// The main window as the station list editor's tests play it: stations, rights, actions and the
// requests sent, all set and read by the test.
#pragma once
#include "lists/stationlisthost.h"

#include <QStringList>

class StationListHostDouble : public StationListHost
{
public:
    QMap<int, StationRecord> stationMap;
    bool writeRight = true;
    bool allAreas = true;
    int highestStation = 999;
    bool pending = false;
    QStringList failed;
    QMap<QString, QStringList> templates;
    bool linked = true;
    /// "140:<text>" or "255:<text>" per request, in order.
    QStringList sent;
    int openActions = 0;

    QMap<int, StationRecord> stations() const override { return stationMap; }
    bool hasPrivilege(int privilege, int level) const override
    {
        return writeRight && privilege == 31 && level <= 2;
    }
    bool userKindIsZero() const override { return allAreas; }
    int maxStation() const override { return highestStation; }
    bool configurationActionsPending() const override { return pending; }
    QStringList failedConfigurationStations() const override { return failed; }
    QStringList templatesForProtocol(const QString &protocol) const override
    {
        return templates.value(protocol);
    }
    bool updateStations(const QString &lines) override
    {
        if (!linked)
            return false;
        sent.append(QStringLiteral("140:") + lines);
        ++openActions;
        return true;
    }
    bool enrollStations(const QString &references, bool countsAsOpenAction) override
    {
        sent.append(QStringLiteral("255:") + references);
        openActions += countsAsOpenAction ? 1 : 0;
        return linked;
    }
};

/// A station as the tests need it: number, name and protocol, the rest empty.
inline StationRecord listStation(int number, const QString &name,
                                 const QString &protocol = QStringLiteral("COMLI"))
{
    StationRecord record;
    record.setRecordNumber(number);
    record.setName(name);
    record.setProtocol(protocol);
    record.setPlantNumber(QString::number(number * 100));
    return record;
}
