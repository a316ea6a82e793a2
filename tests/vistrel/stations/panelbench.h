// Copyright (c) Vistrel developers
#pragma once
#include "calllog.h"
#include "data/dbmemory.h"
#include "fakeserver.h"
#include "displaylinkbench.h"
#include "mainwindowdouble.h"

#include <QIcon>

/// The surroundings of a station panel under test: the main window double, a data store and a
/// server link to a scripted server.
class PanelBench : public HostedLinkBench<MainWindowDouble>
{
public:
    /// The widget reference a request carries first.
    static qint16 referenceOf(const fake::ReceivedRequest &request);
};

/// Which of the resource icons the icon shows, told apart by its pixels at 16 by 16 (drawn from
/// the resource, or from its pixmap scaled to that height); "none" for an empty icon, "other"
/// for one that matches none of them.
QString iconName(const QIcon &icon, const QStringList &names);
