// Copyright (c) Vistrel developers
#include "shell/modulefactory.h"

#include <QDialog>
#include <QWidget>

namespace {
// Indexed by Module.
const char *const windowNames[] = {
    "SmartAlarmWidget",
    "SmartEventWidget",
    "SmartTrendWidget",
    "TrendWidget",
    "ChannelWidget",
    "AlarmPrioWidget",
    "AlarmSuspendWidget",
    "BlockWidget",
    "CommunicatieWidget",
    "NorloMonitorWidget",
    "AlarmMonitorWidget",
    "DutyRosterCalendar",
    "DutyRosterWidget",
    "AnalyseToolDesignWidget",
    "AnalyseToolWidget",
    "ReportTemplateWidget",
    "ReportModuleWidget",
    "FeltrixWidget",
    "OpvolgTijdWidget",
    "LumaExportWebWidget",
    "WeatherInfoWidget",
    "ValidationWidget",
    "BluePrintConfigWidget",
    "BluePrintWidget",
    "LumaDataWebWidget",
    "LumaDataWidget",
    "SMS function",
    "Dashboard",
    "SvgWidget",
    "tofWidget",
};
// This ties the table's length to the enum, so a module added without a name does not compile. The
// order is not checked: a module inserted in the middle of the enum needs its name at the same
// place here.
static_assert(std::size(windowNames) == size_t(Module::Count), "one name per module");

// Indexed by ModuleDialog.
const char *const dialogNames[] = {"Options", "UserSettings", "UserRoles"};
// Options is 0, so Count is 3 and matches the three names.
static_assert(std::size(dialogNames) == size_t(ModuleDialog::Count), "one name per dialog");
} // namespace

void ModuleFactory::add(Module module, WindowCreator creator)
{
    // A second registration for the same module replaces the first. Count is one past the last
    // slot and must not be passed.
    m_windows[size_t(module)] = std::move(creator);
}

void ModuleFactory::add(ModuleDialog dialog, DialogCreator creator)
{
    m_dialogs[size_t(dialog)] = std::move(creator);
}

void ModuleFactory::add(StationDialog dialog, StationDialogCreator creator)
{
    m_stationDialogs[size_t(dialog)] = std::move(creator);
}

QWidget *ModuleFactory::create(Module module, const ModuleRequest &request) const
{
    const WindowCreator &creator = m_windows[size_t(module)];
    // Calling an empty std::function throws, so an unregistered module is answered with null. The
    // pointer is raw: the caller has to give the window an owner, which openModule does by putting
    // it in the MDI area.
    return creator ? creator(request) : nullptr;
}

std::unique_ptr<QDialog> ModuleFactory::create(ModuleDialog dialog, MainWindow &window) const
{
    const DialogCreator &creator = m_dialogs[size_t(dialog)];
    // The caller owns the dialog, and a missing creator gives an empty pointer.
    return creator ? creator(window) : nullptr;
}

std::unique_ptr<QDialog> ModuleFactory::create(StationDialog dialog, MainWindow &window,
                                               int station) const
{
    const StationDialogCreator &creator = m_stationDialogs[size_t(dialog)];
    return creator ? creator(window, station) : nullptr;
}

const char *ModuleFactory::name(Module module)
{
    // The index is not range-checked, so the module must lie below Count.
    return windowNames[size_t(module)];
}

const char *ModuleFactory::name(ModuleDialog dialog)
{
    return dialogNames[size_t(dialog)];
}
