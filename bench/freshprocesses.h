// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

/// Runs `measure` in `count` fresh processes of this benchmark, one after another, and returns
/// each of its figures at its lowest over them; empty when a process failed. `seen`, when given,
/// hears each process's figures as they come.
///
/// Best-of rounds inside one process cannot see past how the process itself came out: on a
/// shared virtual machine a process now and then runs its whole life with memory-heavy work
/// about one and a half times slower, every round alike, while the next process of the same
/// binary does not. Taking each figure's best over a few processes measures the code, as the
/// best round does within one.
///
/// In the processes it starts, `measure` runs, its figures go to the standard output, and the
/// process ends there: call this before anything that only the first process should do.
inline std::vector<double>
bestInFreshProcesses(int count, const std::function<std::vector<double>()> &measure,
                     const std::function<void(const std::vector<double> &)> &seen = {})
{
    static const char childVariable[] = "VISTREL_BENCH_MEASURING_CHILD";
    static const char figuresTag[] = "figures:";
    if (qEnvironmentVariableIsSet(childVariable)) {
        const std::vector<double> figures = measure();
        std::fflush(stdout);
        std::printf("%s", figuresTag);
        for (const double figure : figures)
            std::printf(" %.17g", figure);
        std::printf("\n");
        std::fflush(stdout);
        std::_Exit(0);
    }

    std::vector<double> best;
    for (int i = 0; i < count; ++i) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0)
            return {};
        std::vector<double> figures;
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            if (!line.startsWith(figuresTag))
                continue;
            for (const QByteArray &word :
                 line.mid(int(sizeof figuresTag) - 1).simplified().split(' '))
                figures.push_back(word.toDouble());
        }
        if (figures.empty() || (!best.empty() && figures.size() != best.size()))
            return {};
        if (seen)
            seen(figures);
        if (best.empty())
            best = figures;
        for (size_t k = 0; k < best.size(); ++k)
            best[k] = std::min(best[k], figures[k]);
    }
    return best;
}
