// Copyright (c) Vistrel developers
#pragma once
#include <QElapsedTimer>

#include <algorithm>
#include <functional>

/// The shortest of `rounds` runs in milliseconds: the run least disturbed by the machine.
inline double bestTimeMs(int rounds, const std::function<void()> &run)
{
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}
