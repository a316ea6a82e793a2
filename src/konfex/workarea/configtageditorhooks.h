// Copyright (c) Vistrel developers
#pragma once
#include <functional>

class QObject;
class QWidget;
class StationConfiguration;

namespace konfex {

/// Builds and refreshes the first tab of a station's configuration window in XML configuration
/// mode: the editors area sets them, the stations area's window uses them; without them the tab
/// is a placeholder.
struct ConfigTagEditorHooks
{
    std::function<QWidget *(const StationConfiguration &, QObject *mainWindow, QWidget *parent)>
        create;
    std::function<void(QWidget *editor, const StationConfiguration &)> update;
};

/// The hooks in use; set once by the editors area (tests set their own).
inline ConfigTagEditorHooks &configTagEditorHooks()
{
    static ConfigTagEditorHooks hooks;
    return hooks;
}

} // namespace konfex
