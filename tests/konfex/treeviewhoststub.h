// Copyright (c) Vistrel developers
// A host of the configuration tree that does nothing; a test's double overrides what it records.
#pragma once
#include "shell/treeviewhost.h"

// Gives the host's calls empty bodies and answers that no configuration actions are pending, so a
// tree can be driven without a main window behind it. A derived double overrides the calls it
// wants to observe; the others vanish without trace. The override markers make a signature changed
// in TreeViewHost a compile error here instead of a silently separate method.
class TreeViewHostStub : public konfex::TreeViewHost
{
public:
    bool configurationActionsPending() const override { return false; }
    void mainScreenFactory(const QString &, int, bool) override {}
    void updateProgressBar(int) override {}
    void stationWizard(int, bool, const QString &) override {}
    void deleteStation(quint16) override {}
    void deleteStationWindows(const QString &) override {}
    void deleteConfigStationWindows(qint16) override {}
    void deleteConfigStationWindows(qint16, const QString &, const QString &) override {}
    void exportStationToXml(qint16, const QString &, qint16) override {}
    void requestStationTags(quint16) override {}
    void requestAddStation(const QString &) override {}
    void requestRequeryStation(const QString &) override {}
    void commandUpdateStation(const QString &) override {}
    void commandSpocStatus(qint16, const QByteArray &) override {}
    void templateList(qint16, const QByteArray &) override {}
    void message(const QString &, int) override {}
};
