// Copyright (c) Vistrel developers
#pragma once
#include "host/stationtreehandle.h"

/// A station tree that does nothing: a test's own stand-in for the tree derives from it (and
/// from QWidget, with Q_INTERFACES(StationTreeHandle)) and overrides what it looks at.
class StationTreeHandleStub : public StationTreeHandle
{
public:
    int currentStationNumber() const override { return 0; }
    void findAndSelectStation(int, const QString &) override {}
    void findAndSelectNextOrPrevStation(int, bool) override {}
    void updateDetailsIfSelected(const QString &) override {}
    void clearTree() override {}
    void FetchAndAddStations() override {}
    void stationTypesReceived() override {}
};
