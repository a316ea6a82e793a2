// Copyright (c) Vistrel developers
#include "web/enginestartcheck.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <unistd.h>

namespace {
const char sandboxVariable[] = "QTWEBENGINE_DISABLE_SANDBOX";
const char switchesVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
const char noSandboxSwitch[] = "--no-sandbox";
} // namespace

EngineStartCheck::Situation EngineStartCheck::current()
{
    Situation situation;
    // Either id is enough, so a program whose real and effective users differ counts as root when
    // one of them is.
    situation.runsAsRoot = geteuid() == 0 || getuid() == 0;
    // Only the presence of the variable counts, so an empty value is taken as set too.
    situation.sandboxVariableSet = qEnvironmentVariableIsSet(sandboxVariable);
    // The engine takes its switches from the variable when it is set, else from the program's
    // arguments.
    situation.engineSwitches =
        qEnvironmentVariableIsSet(switchesVariable)
            ? qEnvironmentVariable(switchesVariable).split(QLatin1Char(' '), Qt::SkipEmptyParts)
            : QCoreApplication::arguments();
    return situation;
}

QString EngineStartCheck::problem(const Situation &situation)
{
    // The switch must be a whole entry of the list; a longer argument that merely contains the
    // text does not match.
    const bool sandboxOff = situation.sandboxVariableSet ||
                            situation.engineSwitches.contains(QLatin1String(noSandboxSwitch));
    if (situation.runsAsRoot && !sandboxOff)
        return QCoreApplication::translate(
            "EngineStartCheck",
            "Web pages cannot be shown: the web engine does not run as the root user with its "
            "sandbox. Start the display as an ordinary user, or run it with "
            "QTWEBENGINE_DISABLE_SANDBOX=1 (scripts/run-demo and scripts/run-vistrel do so for "
            "root).");
    return {};
}

QString EngineStartCheck::problem()
{
    // Worked out on the first call and kept, so later changes to the environment are not seen.
    // That call needs the application object to exist, since the arguments may be read from it.
    static const QString found = problem(current());
    return found;
}
