// Copyright (c) Vistrel developers
#pragma once
#include "fakeserver.h"
#include "scriptedprompter.h"

#include <functional>
#include <memory>

class MainWindow;
class WorkingFolder;

/// The real main window as the picture areas' tests open pictures in: a fresh working folder,
/// a scripted prompter, an empty file cache, station 7 ("Pompkelder") and user 42 with the
/// write right on setpoints, linked to a scripted server that gives each subscribed tag the
/// reference "R.<tag>" and the value 0 and takes setpoints (107) and releases (113) in silence.
class PictureAreaBench
{
public:
    /// The user the setpoints carry.
    static constexpr quint16 userId = 42;

    PictureAreaBench();
    ~PictureAreaBench();

    /// Builds the main window, registers the area with it and connects; false on a failure.
    bool start(const std::function<void(MainWindow &)> &registerArea);

    std::unique_ptr<WorkingFolder> folder;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<fake::FakeServer> server;
    std::unique_ptr<MainWindow> window;
};
